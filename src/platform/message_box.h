// Message boxes: shown by the window layer when there is a display, else written to standard error.
#pragma once

#include <functional>
#include <string>

namespace platform {

enum class MessageButtons { kOk, kYesNo, kAbortRetryIgnore };
enum class MessageAnswer { kOk, kYes, kNo, kAbort, kRetry, kIgnore };

// Installed by the window layer; returns false when it could not show the box (no display).
using MessageBoxHandler =
    std::function<bool(const std::string& title, const std::string& text, MessageButtons, MessageAnswer&)>;
void SetMessageBoxHandler(MessageBoxHandler handler);

// Without a handler, or when it fails, the text goes to standard error and the answer is the
// first non-destructive one (Ok, No or Ignore).
MessageAnswer ShowMessageBox(const std::string& title, const std::string& text,
                             MessageButtons buttons = MessageButtons::kOk);

}  // namespace platform
