// Message boxes of the window system, for platform::ShowMessageBox.
#pragma once

namespace Sexy {

// Installs the handler (idempotent). It declines (so the text goes to standard error) when there
// is no real display: no X11 or Wayland display, or the dummy video driver.
void InstallWindowMessageBoxes();
// Whether a message box can be shown on a screen now.
bool HasRealDisplay();

}  // namespace Sexy
