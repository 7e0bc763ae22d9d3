// The display modes of the graphics tab and the options page's OK: every option goes into the
// settings, the display changes when its size or full-screen state did, and the settings are saved.
#include "app/app.h"
#include "app/board.h"
#include "app/game_interface.h"
#include "app/settings.h"
#include "app/sound/sound_system.h"
#include "framework/app_base.h"
#include "framework/checkbox.h"
#include "framework/edit_widget.h"
#include "framework/list_widget.h"
#include "framework/slider.h"
#include "framework/widget_manager.h"
#include "menus/campaign/campaign.h"
#include "menus/main_menu/display_modes.h"
#include "menus/main_menu/login_dialog.h"
#include "menus/main_menu/main_dlg.h"
#include "menus/main_menu/option_values.h"
#include "menus/profile/profile.h"
#include "menus/widgets/group_box.h"

// The options offer no size below the one that the window keeps at least.
static_assert(kMinDisplayWidth == CQuelpin2App::kMinViewWidth && kMinDisplayHeight == CQuelpin2App::kMinViewHeight);

namespace {

// A checkbox that does not exist yields the fallback; ApplyOptions passes the current setting,
// which is thus written back unchanged.
bool Checked(const Sexy::Checkbox* box, bool fallback) {
    return box ? box->IsChecked() : fallback;
}

// The fallback is a stored level, scaled to the slider's range: level 1 becomes 0.5, which
// SliderLevel turns back into 1.
float SliderValue(const Sexy::Slider* slider, int fallbackLevel) {
    return slider ? float(slider->GetValue()) : float(fallbackLevel) * 0.5f;
}

std::string EditText(const Sexy::EditWidget* edit, const std::string& fallback) {
    return edit ? edit->GetText() : fallback;
}

}  // namespace

// Without an app the modes stay as they are, but the list is still refreshed from them.
void CMainDlg::BuildDisplayModes() {
    if (const Sexy::SexyAppBase* app = App())
        EnumerateDisplayModes(app->GetDisplayModes(), mDisplayModes, mDisplaySizes);
    RefreshDisplayModeList();
}

bool CMainDlg::AddDisplayMode(const SDisplayMode& mode) {
    return OfferDisplaySize(mDisplaySizes, mode);
}

// Rebuilds the lines from mDisplayModes and selects the one for the app's current size. Without an
// app the selection is -1, which ApplyOptions takes as no choice of size.
void CMainDlg::RefreshDisplayModeList() {
    if (!mDisplayModeList)
        return;
    mDisplayModeList->RemoveAll();
    for (const std::string& line : DisplayModeLines(mDisplayModes))
        mDisplayModeList->AddLine(line, false);
    const Sexy::SexyAppBase* app = App();
    mDisplayModeList->SetSelect(app ? DisplayModeLineOf(mDisplayModes, app->mWidth, app->mHeight) : -1);
}

// Collects the controls, stores them, then brings the display in line and saves. Without settings
// nothing happens; without an app the options are still stored and saved, but the login and
// display steps are skipped.
void CMainDlg::ApplyOptions() {
    CGameSettings* settings = g_Settings;
    if (!settings)
        return;
    SOptionControls controls;
    controls.detail = SliderValue(mDetailSlider.get(), settings->bgDetailLevel);
    controls.smoothAnims = Checked(mSmoothAnimsCheckbox.get(), settings->smoothAnims);
    controls.gameSpeed = SliderValue(mGameSpeedSlider.get(), settings->gameSpeed);
    controls.chatAmount = SliderValue(mChatAmountSlider.get(), settings->chatAmount);
    controls.autoSend = Checked(mAutoSendCheckbox.get(), settings->autoSend);
    controls.fullscreen = Checked(mFullscreenCheckbox.get(), settings->fullscreen);
    controls.subtitles = Checked(mSubtitlesCheckbox.get(), settings->subtitled);
    controls.useProxy = mProxyGroupBox ? !mProxyGroupBox->IsOff() : settings->useProxy;
    controls.proxyHost = EditText(mProxyHostEdit.get(), settings->proxyHost);
    // The stored port goes through text so that it takes the same path as a typed one;
    // ParsePortField turns it back into a number.
    controls.proxyPort = EditText(mProxyPortEdit.get(), std::to_string(settings->proxyPort));
    controls.proxyUser = EditText(mProxyUserEdit.get(), settings->proxyUser);
    controls.proxyPassword = EditText(mProxyPasswordEdit.get(), settings->proxyPasswd);

    const SOptionsApplied applied = ApplyOptionControls(controls, *settings);
    Sexy::SexyAppBase* app = App();
    if (applied.autoSendSwitchedOn && app) {
        // Automatic sending needs the player's online name first; the answer starts the upload.
        app->AddDialog(dlg_login,
                       std::make_unique<CLoginDlg>(dlg_login, &settings->onLineName, &settings->onLinePasswd,
                                                   settings->rememberOnLinePasswd, this),
                       true);
        mAutoSendLogin = true;
    }

    bool displayChanged = false;
    if (app) {
        // The selected row leads to a map key and the key to a mode. With no selection, or a key
        // that is not in the map, the app keeps its present size.
        if (mDisplayModeList && mDisplayModeList->GetSelect() >= 0) {
            const int key = MapKeyAt(mDisplayModeList->GetSelect());
            if (const auto mode = mDisplayModes.find(key); mode != mDisplayModes.end()) {
                app->mWidth = int(mode->second.width);
                app->mHeight = int(mode->second.height);
            }
        }
        if (app->mWidgetManager)
            app->mWidgetManager->SetSize(app->mWidth, app->mHeight);
        if (CBoard* board = Board())
            board->Resize(0, 0, app->mWidth, app->mHeight);
        // The old size must be compared before the lines below overwrite it. The last test is true
        // when the screen state has to switch: full screen is wanted while the app is windowed, or
        // the reverse.
        displayChanged = settings->wndXRes != app->mWidth || settings->wndYRes != app->mHeight ||
                         controls.fullscreen == app->mIsWindowed;
        settings->wndXRes = app->mWidth;
        settings->wndYRes = app->mHeight;
    }

    if (settings->musicVolume == 0 && g_SoundSystem)
        g_SoundSystem->StopMusic();

    // The flag is set only where an app exists, so app needs no further null check in this block.
    if (displayChanged) {
        if (!controls.fullscreen) {
            const Sexy::ScreenMetrics screen = app->GetScreenMetrics();
            // Centres the window, then moves it left and up by the frame: a 1024 wide window on a
            // 1920 wide screen with a frame width of 4 gets (1920 - 1024) / 2 - 4 = 444.
            app->mPreferredX = (screen.mScreenWidth - app->mWidth) / 2 - screen.mFrameWidth;
            app->mPreferredY = (screen.mScreenHeight - app->mHeight) / 2 - screen.mFrameHeight;
        }
        // The first argument asks for windowed mode, hence the negated checkbox value.
        app->SwitchScreenMode(!controls.fullscreen, app->Is3DAccelerated(), true);
    }

    // The in-room menu closes; the room is fitted to the view again when its look or size changed.
    if (mGameInterface)
        mGameInterface->HideMenu(applied.detailChanged || displayChanged);
    if (displayChanged && g_Campaign)
        g_Campaign->ResetMapScroll();

    // The name is kept only for an active profile that can be written; otherwise an empty string
    // replaces the earlier name.
    settings->lastProfile = g_ActProfile && g_ActProfile->CanWrite() ? g_ActProfile->GetName() : std::string();
    // Saving comes last so that the display size and profile name set above are included.
    settings->Save();
}
