// Text inside the engine is bytes in Windows-1252; these convert at the edges (fonts, typed
// characters, the window caption).
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Unicode code point of one Windows-1252 byte (undefined bytes map to themselves).
char32_t Cp1252ToCodePoint(unsigned char c);
// The Windows-1252 byte of a code point, or '?' when it has none.
char CodePointToCp1252(char32_t cp);

std::string Cp1252ToUtf8(std::string_view text);
std::string Utf8ToCp1252(std::string_view text);

// ASCII-only case folding, independent of the locale.
char AsciiToLower(char c);
std::string AsciiToLower(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
// Byte order after folding ASCII letters to lower case: the order of sorted lists and listings.
bool LessIgnoringCase(std::string_view a, std::string_view b);

}  // namespace platform
