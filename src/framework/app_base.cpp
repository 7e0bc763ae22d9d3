/*
 * Runs the application's main loop and keeps the display, the widget manager and the open dialogs
 * in step with one another. Each turn of the loop handles input, runs an update step if one is due
 * and, once the steps have caught up, lets the widget manager draw into the display's frame, which
 * is then presented. Init must come before Start, since it creates the frame that the widgets are
 * sized for. Shutdown merely sets a flag that the loops test, so the display stays open until
 * FinishRun.
 */
#include "framework/app_base.h"

#include <algorithm>

#include "framework/dialog.h"
#include "framework/image.h"
#include "framework/widget.h"
#include "framework/widget_manager.h"
#include "framework/window_message_box.h"
#include "platform/clock.h"
#include "platform/message_box.h"

namespace Sexy {

SexyAppBase::SexyAppBase()
    : mDDInterface(std::make_unique<DDInterface>()), mWidgetManager(std::make_unique<WidgetManager>()) {
    // Widgets ask the manager for a cursor; the display shows it.
    mWidgetManager->SetCursorHandler([this](int cursorKind) { mDDInterface->SetCursor(cursorKind); });
}

SexyAppBase::~SexyAppBase() {
    // Dialogs go before the manager, the manager before the display.
    while (!mDialogs.empty()) {
        // The entry leaves the list before the widget is destroyed, so code run by its destructor
        // finds no half-dead dialog there.
        std::unique_ptr<Widget> dialog = std::move(mDialogs.back().mDialog);
        mDialogs.pop_back();
        dialog.reset();
    }
    mWidgetManager.reset();
    mDDInterface.reset();
}

void SexyAppBase::Init() {
    InstallWindowMessageBoxes();
    DDInterface::Config config;
    config.mWidth = mWidth;
    config.mHeight = mHeight;
    config.mWindowed = mIsWindowed;
    config.mX = mPreferredX;
    config.mY = mPreferredY;
    config.mHostWindow = mHostWindow;
    config.mCaption = mTitle;
    config.mMinWidth = mMinWidth;
    config.mMinHeight = mMinHeight;
    // The minimum applies to an own window; a host window keeps the configured size.
    if (mHostWindow == 0) {
        config.mWidth = std::max(config.mWidth, mMinWidth);
        config.mHeight = std::max(config.mHeight, mMinHeight);
    }
    mDDInterface->Init(config);
    // The display may have made the frame smaller than asked.
    mWidth = mDDInterface->GetScreenImage().GetWidth();
    mHeight = mDDInterface->GetScreenImage().GetHeight();
    mWidgetManager->SetSize(mWidth, mHeight);
    mInitialized = true;
    mShutdown = false;
}

namespace {

constexpr int64_t kMicrosecondsPerSecond = 1'000'000;
constexpr int64_t kMicrosecondsPerMs = 1'000;

}  // namespace

void SexyAppBase::Start(bool runLoop) {
    mNextUpdateMs = platform::NowMs();
    if (!runLoop)
        return;
    const int refreshRate = mDDInterface->GetRefreshRate();
    mDrawRate = refreshRate > 0 ? refreshRate : kDefaultRefreshRate;
    // The first draw is due at once.
    mNextDrawUs = mNextUpdateMs * kMicrosecondsPerMs;
    while (!mShutdown) {
        bool updated = false;
        UpdateAppStep(&updated);
        // Draw once the steps have caught up, so that a slow frame does not slow the game down.
        if (!updated || mShutdown)
            continue;
        const int64_t now = platform::NowMs();
        if (now < mNextUpdateMs && IsDrawDue(now) && DrawScreen())
            ScheduleNextDraw(now);
    }
}

bool SexyAppBase::IsDrawDue(int64_t nowMs) const {
    return nowMs * kMicrosecondsPerMs >= mNextDrawUs;
}

// At 60 Hz the interval is 1,000,000 / 60 = 16,666 us. A draw due at 1,000,000 us but made at
// 1,003 ms puts the next at 1,016,666, so lateness does not add up. Made at 1,100 ms, that time
// has already passed, and the next is 1,116,666.
void SexyAppBase::ScheduleNextDraw(int64_t nowMs) {
    // Draws keep to the screen's pace on average; after a pause (nothing was dirty) the pace starts anew
    // rather than drawing the missed frames.
    const int64_t intervalUs = kMicrosecondsPerSecond / mDrawRate;
    mNextDrawUs += intervalUs;
    if (mNextDrawUs <= nowMs * kMicrosecondsPerMs)
        mNextDrawUs = nowMs * kMicrosecondsPerMs + intervalUs;
}

void SexyAppBase::Shutdown() {
    mShutdown = true;
}

void SexyAppBase::FinishRun() {
    if (mDDInterface)
        mDDInterface->Shutdown();
    mInitialized = false;
}

bool SexyAppBase::UpdateApp() {
    bool updated = false;
    while (!mShutdown && !updated)
        UpdateAppStep(&updated);
    return !mShutdown;
}

// A true result does not mean that an update ran: a turn that comes too early also returns true,
// and `updated` tells the two apart.
bool SexyAppBase::UpdateAppStep(bool* updated, bool mayWait) {
    if (updated)
        *updated = false;
    ProcessEvents();
    // An event handled just above may have shut the application down, and then no further update
    // may run.
    if (mShutdown)
        return false;
    int64_t now = platform::NowMs();
    if (now < mNextUpdateMs) {
        if (mayWait)
            WaitForNextStep(mNextUpdateMs - now);
        return true;
    }
    // A step due at 1000 ms and reached at 1200 is 200 late, so 21 steps run back to back until
    // the due time is 1210. Reached at 1300, it is 300 late: one step runs and the next is due at
    // 1310.
    if (now - mNextUpdateMs > kMaxUpdateLagMs)
        mNextUpdateMs = now;
    mNextUpdateMs += kUpdateIntervalMs;
    UpdateFrames();
    // Must follow UpdateFrames: delivered earlier, the release would hide a quick tap from widgets
    // that read held keys.
    DeliverHeldBackReleases();
    ++mUpdateCount;
    if (updated)
        *updated = true;
    return !mShutdown;
}

void SexyAppBase::UpdateFrames() {
    mWidgetManager->UpdateFrame();
}

bool SexyAppBase::DrawScreen() {
    // When nothing was drawn there is no present, and the false result keeps Start from moving the
    // draw schedule.
    if (!mWidgetManager->DrawScreen(mDDInterface->GetScreenImage()))
        return false;
    mDDInterface->Present();
    return true;
}

void SexyAppBase::Redraw(const Rect* /*clip*/) {
    mWidgetManager->MarkAllDirty();
    DrawScreen();
}

void SexyAppBase::ReinitDisplay() {
    const MemoryImage& frame = mDDInterface->GetScreenImage();
    // The old size is copied before Reconfigure changes the frame, and comes from the frame
    // because mWidth and mHeight may already hold the new size.
    const int oldWidth = frame.GetWidth(), oldHeight = frame.GetHeight();
    mDDInterface->Reconfigure(mWidth, mHeight, mIsWindowed, mPreferredX, mPreferredY);
    LayOutForFrame(oldWidth, oldHeight);
}

void SexyAppBase::FollowWindowSize(int width, int height) {
    if (width <= 0 || height <= 0)
        return;
    const int oldWidth = mWidth, oldHeight = mHeight;
    // With a minimum of 640 x 480, a window of 500 x 700 gets a frame of 640 x 700.
    mWidth = std::max(width, mMinWidth);
    mHeight = std::max(height, mMinHeight);
    if (mWidth != oldWidth || mHeight != oldHeight) {
        mDDInterface->ResizeFrame(mWidth, mHeight);
        LayOutForFrame(oldWidth, oldHeight);
    }
    // The window's surface is new, and a frame that keeps its size is letterboxed into another window.
    mWidgetManager->MarkAllDirty();
    mDDInterface->Present(DDInterface::Repaint::kWhole);
}

void SexyAppBase::LayOutForFrame(int oldWidth, int oldHeight) {
    mWidgetManager->SetSize(mWidth, mHeight);
    mWidgetManager->MarkAllDirty();
    // Dialogs are placed around the window's middle, and stay so.
    const int dx = mWidth / 2 - oldWidth / 2, dy = mHeight / 2 - oldHeight / 2;
    // From 800 x 600 to 1024 x 768 the shift is 512 - 400 = 112 and 384 - 300 = 84. Halving each
    // size before subtracting keeps rounding from building up over many small resizes.
    for (DialogEntry& entry : mDialogs) {
        Widget& dialog = *entry.mDialog;
        dialog.Resize(dialog.mX + dx, dialog.mY + dy, dialog.mWidth, dialog.mHeight);
    }
    // Called last, so that an override finds the dialogs already moved.
    WindowResized(mWidth, mHeight);
}

void SexyAppBase::SwitchScreenMode(bool windowed, bool /*is3D*/, bool force) {
    if (windowed == mIsWindowed && !force)
        return;
    mIsWindowed = windowed;
    ReinitDisplay();
}

void SexyAppBase::SetCursor(int cursorKind) {
    mWidgetManager->SetCursor(cursorKind);
}

int SexyAppBase::GetCursor() const {
    return mDDInterface->GetCursor();
}

void SexyAppBase::SetTitle(const std::string& title) {
    mTitle = title;
    mDDInterface->SetCaption(title);
}

std::vector<DisplayMode> SexyAppBase::GetDisplayModes() const {
    return mDDInterface->GetDisplayModes();
}

ScreenMetrics SexyAppBase::GetScreenMetrics() const {
    return mDDInterface->GetScreenMetrics();
}

void SexyAppBase::SetGammaOffset(int gammaOffset) {
    mDDInterface->SetGammaOffset(gammaOffset);
    // DrawScreen presents after a draw, so without this the new gamma would not show until
    // something else became dirty.
    mWidgetManager->MarkDirty();
}

std::unique_ptr<MemoryImage> SexyAppBase::GetImage(const std::string& name, bool /*commitBits*/) {
    return LoadImageFile(name);
}

MemoryImage* SexyAppBase::GetScreenImage() {
    return &mDDInterface->GetScreenImage();
}

// ---- dialogs --------------------------------------------------------------------------------

Widget* SexyAppBase::AddDialog(int dialogId, std::unique_ptr<Widget> dialog, bool modal) {
    if (!dialog)
        return nullptr;
    // Removing the old dialog first keeps ids unique in the list, which the lookups by id rely on.
    KillDialog(dialogId);
    Widget* shown = dialog.get();
    // The list owns the dialog; the manager is handed a plain pointer.
    mDialogs.push_back({dialogId, std::move(dialog)});
    mWidgetManager->AddWidget(shown);
    if (modal)
        mWidgetManager->AddBaseModal(shown);
    return shown;
}

Dialog* SexyAppBase::AddDialog(std::unique_ptr<Dialog> dialog) {
    if (!dialog)
        return nullptr;
    // Id and modality are read while `dialog` still owns the object, as release() empties it.
    const int dialogId = dialog->GetId();
    const bool modal = dialog->IsModal();
    return static_cast<Dialog*>(AddDialog(dialogId, std::unique_ptr<Widget>(dialog.release()), modal));
}

Widget* SexyAppBase::GetDialog(int dialogId) const {
    auto it = std::find_if(mDialogs.begin(), mDialogs.end(),
                           [dialogId](const DialogEntry& entry) { return entry.mId == dialogId; });
    return it == mDialogs.end() ? nullptr : it->mDialog.get();
}

bool SexyAppBase::KillDialog(int dialogId) {
    auto it = std::find_if(mDialogs.begin(), mDialogs.end(),
                           [dialogId](const DialogEntry& entry) { return entry.mId == dialogId; });
    if (it == mDialogs.end())
        return false;
    // Ownership is taken out before the erase, which would otherwise destroy the widget on the
    // spot, perhaps inside its own handler. From the erase on, GetDialog no longer finds it and
    // the id is free again.
    std::unique_ptr<Widget> dialog = std::move(it->mDialog);
    mDialogs.erase(it);
    mWidgetManager->RemoveBaseModal(dialog.get());
    mWidgetManager->SafeDeleteWidget(std::move(dialog));
    return true;
}

// ---- messages -------------------------------------------------------------------------------

void SexyAppBase::Popup(const std::string& text) {
    platform::ShowMessageBox(mTitle, text);
}

void SexyAppBase::ShowFatalMessage(const std::string& text) {
    platform::ShowMessageBox("Fatal Error", text);
    // This returns to the caller, so code after a fatal message still runs until the loop sees the
    // flag.
    Shutdown();
}

}  // namespace Sexy
