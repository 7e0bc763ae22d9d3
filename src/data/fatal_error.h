// The end of the process on a broken invariant.
#pragma once

#include <string>

// Shows the message in a message box with an OK button (standard error where there is no display),
// then ends the process with exit code 1.
[[noreturn]] void FatalError(const std::string& message);
