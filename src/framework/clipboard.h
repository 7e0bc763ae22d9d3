// The system clipboard, in Windows-1252 text (converted from and to UTF-8 at the edge).
#pragma once

#include <string>

namespace Sexy {

// Empty when the clipboard holds no text or there is no display.
std::string GetClipboard();
// False when the text could not be placed on the clipboard.
bool SetClipboard(const std::string& text);

}  // namespace Sexy
