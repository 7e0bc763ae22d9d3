// The application base: owns the display, the widget manager and the main loop.
//
// Standalone, Start(true) runs the loop: 100 update steps a second on platform::NowMs(), each
// reading the pending input; a draw whenever the steps have caught up and something is dirty, at
// most as often as the screen refreshes (a screen shows no more frames than that); and sleep
// (waiting for input) in between. Embedded in a host, Start(false) only prepares; the host then calls UpdateApp once
// per pass, which runs update steps until one has happened, and DrawScreen to draw and present.
//
// The lifecycle: set the public configuration fields, Init, Start, ... , Shutdown, FinishRun.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/cursor.h"
#include "framework/key_codes.h"
#include "framework/rect.h"
#include "framework/window_display.h"

namespace Sexy {

class Dialog;
class MemoryImage;
class Widget;
class WidgetManager;

inline constexpr int kUpdatesPerSecond = 100;
inline constexpr int64_t kUpdateIntervalMs = 1000 / kUpdatesPerSecond;
// A loop further behind than this gives up the missed steps instead of racing to catch up.
inline constexpr int64_t kMaxUpdateLagMs = 250;
// The refresh rate assumed for a screen that does not tell its own.
inline constexpr int kDefaultRefreshRate = 60;

class SexyAppBase {
public:
    SexyAppBase();
    virtual ~SexyAppBase();
    SexyAppBase(const SexyAppBase&) = delete;
    SexyAppBase& operator=(const SexyAppBase&) = delete;

    // Opens (or adopts) the window, creates the frame and the widget manager, and installs the
    // message boxes of the window system.
    virtual void Init();
    // Prepares the timers; with `runLoop` also runs the loop until Shutdown.
    virtual void Start(bool runLoop = true);
    // Asks the loop to end (it finishes the current step).
    virtual void Shutdown();
    bool IsShutdown() const { return mShutdown; }
    // Closes the display once the loop has ended.
    virtual void FinishRun();

    // One pass for a host: update steps (waiting for the next one when it is not due yet) until
    // one update has run. Returns false once the application is shut down.
    virtual bool UpdateApp();
    // One turn of the loop: pending input, then one update step when due, else a sleep (unless
    // `mayWait` is false). Sets `updated` when an update ran; returns false once shut down.
    bool UpdateAppStep(bool* updated, bool mayWait = true);
    // The work of one update step; the base updates the widget tree.
    virtual void UpdateFrames();
    // Draws what is dirty and presents the frame; returns whether it drew.
    virtual bool DrawScreen();
    // Redraws everything at once (the rectangle is accepted for the whole window).
    void Redraw(const Rect* clip = nullptr);
    // Handles every pending event of the window system.
    void ProcessEvents();

    // The window became active or inactive.
    virtual void GotFocus() {}
    virtual void LostFocus() {}
    // The frame took the size (width, height): the window manager resized the window, or the display was re-created
    // at another size. The widget manager already has the new size and the dialogs kept their places from the
    // window's middle.
    virtual void WindowResized(int /*width*/, int /*height*/) {}
    // The window's close button; the base shuts down.
    virtual void CloseRequested() { Shutdown(); }

    // Re-creates the display at mWidth x mHeight with the current window state.
    virtual void ReinitDisplay();
    // The window manager resized the window to (width, height): the frame takes that size, but not less than the
    // minimum (a smaller window shows it scaled down), and everything is laid out for it.
    void FollowWindowSize(int width, int height);
    // Changes between windowed and full screen (re-created also when unchanged with `force`).
    virtual void SwitchScreenMode(bool windowed, bool is3D = false, bool force = false);
    // Drawing is in software.
    bool Is3DAccelerated() const { return false; }

    void SetCursor(int cursorKind);
    int GetCursor() const;
    // The caption, in Windows-1252.
    void SetTitle(const std::string& title);
    std::vector<DisplayMode> GetDisplayModes() const;
    ScreenMetrics GetScreenMetrics() const;
    // The gamma offset, kMinGammaOffset..kMaxGammaOffset, applied when presenting.
    void SetGammaOffset(int gammaOffset);

    // Dialogs are owned by the application while shown. A modal one blocks input to everything
    // behind it. Adding a dialog under an id in use replaces (kills) the old one.
    Widget* AddDialog(int dialogId, std::unique_ptr<Widget> dialog, bool modal);
    // A Dialog under its own id and modality.
    Dialog* AddDialog(std::unique_ptr<Dialog> dialog);
    Widget* GetDialog(int dialogId) const;
    // Takes the dialog off at once and deletes it once no handler runs (so a dialog may kill
    // itself from its own handler). False for an unknown id.
    bool KillDialog(int dialogId);
    int GetDialogCount() const { return int(mDialogs.size()); }

    // A message box (to standard error without a display).
    void Popup(const std::string& text);
    // A fatal error: tells the user and shuts down.
    void ShowFatalMessage(const std::string& text);

    // The application's image loader: a new image from a file (".png" or ".jpg" tried when the
    // name has no extension), or null. The flag is accepted for callers that pass it; images
    // always keep their pixels in memory.
    virtual std::unique_ptr<MemoryImage> GetImage(const std::string& name, bool commitBits = true);

    // The frame the widgets are drawn into.
    MemoryImage* GetScreenImage();
    int64_t GetUpdateCount() const { return mUpdateCount; }
    // Frames a second that the standalone loop draws at most: the screen's refresh rate.
    int GetDrawRate() const { return mDrawRate; }

    // Configuration, read by Init and the display calls.
    std::string mTitle;
    int mWidth = 800;
    int mHeight = 600;
    bool mIsWindowed = true;
    // Preferred top-left corner of an own window; negative centres it. Updated as the window moves.
    int mPreferredX = -1;
    int mPreferredY = -1;
    // The smallest frame that the application can lay out, and the smallest size its own window offers; 0 for none.
    int mMinWidth = 0;
    int mMinHeight = 0;
    // The X11 window id of a host window to draw into; 0 opens an own window. The host forwards
    // its window's input (to the widget manager or its widgets); the window system's input
    // events for that window are not taken.
    uint64_t mHostWindow = 0;

    std::unique_ptr<DDInterface> mDDInterface;
    std::unique_ptr<WidgetManager> mWidgetManager;

private:
    struct DialogEntry {
        int mId;
        std::unique_ptr<Widget> mDialog;
    };

    // After the frame changed from (oldWidth, oldHeight) to mWidth x mHeight.
    void LayOutForFrame(int oldWidth, int oldHeight);
    void WaitForNextStep(int64_t ms);
    // Whether the loop may draw at `nowMs`, and the time of the next draw once it has drawn.
    bool IsDrawDue(int64_t nowMs) const;
    void ScheduleNextDraw(int64_t nowMs);
    // A key released before any update saw it pressed: its release waits for the next update, so that widgets which
    // read held keys during the update see a quick tap once.
    void KeyReleased(KeyCode key);
    void KeyPressed(KeyCode key);
    void DeliverHeldBackReleases();

    std::vector<DialogEntry> mDialogs;
    bool mShutdown = false;
    bool mInitialized = false;
    bool mHasFocus = true;
    int64_t mNextUpdateMs = 0;
    int64_t mUpdateCount = 0;
    int mDrawRate = kDefaultRefreshRate;
    // In microseconds: a draw interval of a 60 Hz screen is not a whole number of milliseconds.
    int64_t mNextDrawUs = 0;
    std::vector<KeyCode> mPressedSinceUpdate;
    std::vector<KeyCode> mHeldBackReleases;
};

}  // namespace Sexy
