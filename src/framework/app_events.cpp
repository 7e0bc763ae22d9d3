// Translation of the window system's events into the widget manager's input.
#include <SDL.h>

#include <algorithm>

#include "framework/app_base.h"
#include "framework/key_map.h"
#include "framework/widget_manager.h"
#include "platform/clock.h"
#include "platform/text_encoding.h"

namespace Sexy {
namespace {

// The characters that the keyboard types besides text: Windows reports these keys as characters
// too, and the game's text fields rely on it.
int ControlCharacterOf(const SDL_KeyboardEvent& key) {
    // These keys return before the modifiers are looked at, so Backspace gives 8 with or without
    // Ctrl.
    switch (key.keysym.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return '\r';
        case SDLK_BACKSPACE:
            return 8;
        case SDLK_TAB:
            return '\t';
        case SDLK_ESCAPE:
            return 27;
        default:
            break;
    }
    bool control = (key.keysym.mod & KMOD_CTRL) != 0;
    bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    // SDL's letter symbols are consecutive ASCII codes, so Ctrl+A gives 1, Ctrl+C gives 3 and
    // Ctrl+Z gives 26. Ctrl together with Alt is left out because Windows reports AltGr that way,
    // and AltGr types text of its own.
    if (control && !alt && key.keysym.sym >= SDLK_a && key.keysym.sym <= SDLK_z)
        return 1 + (key.keysym.sym - SDLK_a);
    // Zero stands for "no character"; ProcessEvents tests for it before calling KeyChar.
    return 0;
}

int ClickCountOfEvent(const SDL_MouseButtonEvent& button) {
    // A count of 0 is raised to 1, so a press or release is at least a single click.
    int clicks = std::max<int>(button.clicks, 1);
    switch (button.button) {
        case SDL_BUTTON_RIGHT:
            return ClickCountOf(kMouseButtonRight, clicks);
        case SDL_BUTTON_MIDDLE:
            return ClickCountOf(kMouseButtonMiddle, clicks);
        default:
            break;
    }
    // Triple and further clicks count as double clicks.
    return ClickCountOf(kMouseButtonLeft, clicks >= 2 ? 2 : 1);
}

// ProcessEvents calls this before it hands on a key or a button, so the widget manager already
// holds the modifiers that belong to that event.
void SyncModifiers(WidgetManager& wm, Uint16 mod) {
    wm.SetModifiers((mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0);
}

// Quit and window events are not in the list, so under a host window they are still handled while
// these types are dropped.
bool IsInputEvent(Uint32 type) {
    switch (type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
            return true;
        default:
            return false;
    }
}

}  // namespace

void SexyAppBase::ProcessEvents() {
    // Returning here comes before the display interface and the widget manager are dereferenced.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return;
    uint32_t ownWindow = mDDInterface->GetWindowEventId();
    // A host forwards its window's input itself; taking it here as well would deliver it twice.
    bool takeInput = !mDDInterface->IsHostWindow();
    WidgetManager& wm = *mWidgetManager;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (!takeInput && IsInputEvent(event.type))
            continue;
        switch (event.type) {
            case SDL_QUIT:
                CloseRequested();
                break;
            case SDL_WINDOWEVENT:
                // Window events need an exact match of the id. The input cases below are looser:
                // an own id of 0 lets input from every window through.
                if (event.window.windowID != ownWindow)
                    break;
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        mHasFocus = true;
                        GotFocus();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        mHasFocus = false;
                        // A key or button let go while another window has the focus may send no
                        // release here, so everything held is released now, before LostFocus runs.
                        wm.ReleaseAllInput();
                        LostFocus();
                        break;
                    case SDL_WINDOWEVENT_LEAVE:
                        wm.MouseExit();
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                        mDDInterface->Present(DDInterface::Repaint::kWhole);
                        break;
                    case SDL_WINDOWEVENT_MOVED:
                        // For a move, data1 and data2 are the new x and y. They are remembered
                        // only in windowed mode, so going full screen does not overwrite the
                        // preferred position.
                        if (mIsWindowed && !mDDInterface->IsHostWindow()) {
                            mPreferredX = event.window.data1;
                            mPreferredY = event.window.data2;
                        }
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // A full screen keeps the frame's size and letterboxes it.
                        if (mIsWindowed)
                            FollowWindowSize(event.window.data1, event.window.data2);
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        CloseRequested();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (event.key.windowID != ownWindow && ownWindow != 0)
                    break;
                KeyCode code = KeyCodeFromSymbol(event.key.keysym.sym);
                // The modifiers are updated even when the key has no code of its own.
                SyncModifiers(wm, event.key.keysym.mod);
                if (event.type == SDL_KEYUP) {
                    if (code != KEYCODE_UNKNOWN)
                        KeyReleased(code);
                    break;
                }
                // SDL repeats SDL_KEYDOWN while a key is held, and repeats are not filtered out,
                // so a held key gives repeated KeyDown and KeyChar calls.
                if (code != KEYCODE_UNKNOWN)
                    KeyPressed(code);
                // The character follows its key: Backspace gives KeyDown first and then
                // KeyChar(8). SDL sends no text event for such characters.
                if (int c = ControlCharacterOf(event.key))
                    wm.KeyChar(char(c));
                break;
            }
            case SDL_TEXTINPUT:
                if (event.text.windowID != ownWindow && ownWindow != 0)
                    break;
                // One text event can hold several characters in UTF-8. An accented letter such as
                // é takes two bytes there but one in code page 1252, so it arrives as one KeyChar
                // call.
                for (char c : platform::Utf8ToCp1252(event.text.text))
                    wm.KeyChar(c);
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.windowID != ownWindow && ownWindow != 0)
                    break;
                wm.MouseMove(event.motion.x, event.motion.y);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (event.button.windowID != ownWindow && ownWindow != 0)
                    break;
                // Side buttons stop here; ClickCountOfEvent would otherwise count them as left
                // clicks through its default case.
                if (event.button.button != SDL_BUTTON_LEFT && event.button.button != SDL_BUTTON_RIGHT &&
                    event.button.button != SDL_BUTTON_MIDDLE)
                    break;
                int clickCount = ClickCountOfEvent(event.button);
                // SDL's button events carry no modifiers, unlike its key events, so the current
                // state is asked for.
                SyncModifiers(wm, Uint16(SDL_GetModState()));
                if (event.type == SDL_MOUSEBUTTONDOWN)
                    wm.MouseDown(event.button.x, event.button.y, clickCount);
                else
                    wm.MouseUp(event.button.x, event.button.y, clickCount);
                break;
            }
            case SDL_MOUSEWHEEL: {
                if (event.wheel.windowID != ownWindow && ownWindow != 0)
                    break;
                int notches = event.wheel.y;
                // A flipped wheel reports the opposite sign: -1 becomes 1 here, so the same sign
                // means the same direction on either setting.
                if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
                    notches = -notches;
                // A purely horizontal scroll has y = 0 and is dropped.
                if (notches != 0)
                    wm.MouseWheel(notches);
                break;
            }
            default:
                break;
        }
        // Tested after each event, so once shutdown is set the events still queued are left
        // unread.
        if (mShutdown)
            break;
    }
}

void SexyAppBase::KeyPressed(KeyCode key) {
    // Pressed again, the key is held: its earlier release is dropped, as it lies between two presses of one batch.
    std::erase(mHeldBackReleases, key);
    // Key repeat brings the same key here many times; it is listed once.
    if (std::find(mPressedSinceUpdate.begin(), mPressedSinceUpdate.end(), key) == mPressedSinceUpdate.end())
        mPressedSinceUpdate.push_back(key);
    mWidgetManager->KeyDown(key);
}

// A key pressed and released between two calls of DeliverHeldBackReleases gets its KeyDown at
// once, but its KeyUp only at the next such call, so that a quick tap is seen as held in between.
// A key pressed before the last call gets its KeyUp immediately.
void SexyAppBase::KeyReleased(KeyCode key) {
    const bool unseen =
        std::find(mPressedSinceUpdate.begin(), mPressedSinceUpdate.end(), key) != mPressedSinceUpdate.end();
    if (!unseen) {
        mWidgetManager->KeyUp(key);
        return;
    }
    if (std::find(mHeldBackReleases.begin(), mHeldBackReleases.end(), key) == mHeldBackReleases.end())
        mHeldBackReleases.push_back(key);
}

void SexyAppBase::DeliverHeldBackReleases() {
    mPressedSinceUpdate.clear();
    // The list is moved out first, so a KeyUp handler that leads back to KeyReleased cannot change
    // the vector being walked.
    std::vector<KeyCode> releases = std::move(mHeldBackReleases);
    mHeldBackReleases.clear();
    for (KeyCode key : releases)
        mWidgetManager->KeyUp(key);
}

void SexyAppBase::WaitForNextStep(int64_t ms) {
    // A stepped clock only advances when asked; the real one waits for input or the next step.
    if (platform::IsClockStepped() || SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        platform::SleepMs(ms);
        return;
    }
    // With a null event pointer SDL leaves the event in the queue, where ProcessEvents finds it.
    // The cap at one update interval also keeps a large wait within int.
    SDL_WaitEventTimeout(nullptr, int(std::min<int64_t>(ms, kUpdateIntervalMs)));
}

}  // namespace Sexy
