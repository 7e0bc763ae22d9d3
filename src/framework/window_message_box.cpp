/*
 * Turns a message box request into a blocking SDL box and the pressed button into a platform
 * answer. One list of choices both supplies the buttons and maps the pressed id back. On a false
 * return the caller's answer is left unwritten.
 */
#include "framework/window_message_box.h"

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/message_box.h"
#include "platform/text_encoding.h"

namespace Sexy {
namespace {

using platform::MessageAnswer;
using platform::MessageButtons;

struct ButtonChoice {
    MessageAnswer mAnswer;
    const char* mLabel;
};

// Order matters: the caller gives Return to the first choice and Escape to the last, so for kYesNo
// Return means Yes and Escape means No.
std::vector<ButtonChoice> ChoicesOf(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::kYesNo:
            return {{MessageAnswer::kYes, "Yes"}, {MessageAnswer::kNo, "No"}};
        case MessageButtons::kAbortRetryIgnore:
            return {
                {MessageAnswer::kAbort, "Abort"}, {MessageAnswer::kRetry, "Retry"}, {MessageAnswer::kIgnore, "Ignore"}};
        case MessageButtons::kOk:
            break;
    }
    return {{MessageAnswer::kOk, "OK"}};
}

bool ShowWindowMessageBox(const std::string& title, const std::string& text, MessageButtons buttons,
                          MessageAnswer& answer) {
    if (!HasRealDisplay())
        return false;
    // These strings must outlive the SDL call, since the box holds only pointers into them.
    std::string utf8Title = platform::Cp1252ToUtf8(title);
    std::string utf8Text = platform::Cp1252ToUtf8(text);
    std::vector<ButtonChoice> choices = ChoicesOf(buttons);
    std::vector<SDL_MessageBoxButtonData> data;
    for (size_t i = 0; i < choices.size(); ++i) {
        Uint32 flags = 0;
        if (i == 0)
            flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        if (i + 1 == choices.size())
            flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        // The button id is the index into choices; a lone OK gets both key flags.
        data.push_back({flags, int(i), choices[i].mLabel});
    }
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = nullptr;
    box.title = utf8Title.c_str();
    box.message = utf8Text.c_str();
    box.numbuttons = int(data.size());
    box.buttons = data.data();
    // SDL reports -1 when the box is closed without a button, which counts as declined.
    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) != 0 || pressed < 0 || size_t(pressed) >= choices.size())
        return false;
    answer = choices[size_t(pressed)].mAnswer;
    return true;
}

}  // namespace

bool HasRealDisplay() {
    // Once video is running, SDL's actual driver decides; before that, only the environment can
    // tell.
    const char* driver = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0))
        return false;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

void InstallWindowMessageBoxes() {
    platform::SetMessageBoxHandler(ShowWindowMessageBox);
}

}  // namespace Sexy
