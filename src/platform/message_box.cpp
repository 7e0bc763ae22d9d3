/*
 * Passes a message to the installed handler and falls back to standard error and a default answer
 * when there is none or it returns false.
 */
#include "platform/message_box.h"

#include <cstdio>
#include <mutex>

namespace platform {
namespace {
std::mutex g_handlerMutex;
MessageBoxHandler g_handler;

MessageAnswer DefaultAnswer(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::kYesNo:
            return MessageAnswer::kNo;
        case MessageButtons::kAbortRetryIgnore:
            return MessageAnswer::kIgnore;
        case MessageButtons::kOk:
            break;
    }
    return MessageAnswer::kOk;
}
}  // namespace

void SetMessageBoxHandler(MessageBoxHandler handler) {
    std::lock_guard lock(g_handlerMutex);
    g_handler = std::move(handler);
}

MessageAnswer ShowMessageBox(const std::string& title, const std::string& text, MessageButtons buttons) {
    MessageBoxHandler handler;
    {
        // The handler is copied under the lock and called after its release, so it may itself show
        // a box or replace the handler without deadlock.
        std::lock_guard lock(g_handlerMutex);
        handler = g_handler;
    }
    MessageAnswer answer = DefaultAnswer(buttons);
    if (handler && handler(title, text, buttons, answer))
        return answer;
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    // Worked out afresh, since a handler may have changed `answer` before it returned false.
    return DefaultAnswer(buttons);
}

}  // namespace platform
