// The main menu dialog's small handlers: what its edit fields accept, what its sliders and two
// check boxes write into the settings at once, the proxy group, the hints of the new-profile
// page, the option snapshot around the options page, scrolling, and two lookups.
#include <algorithm>

#include "app/app.h"
#include "app/board.h"
#include "app/game_interface.h"
#include "app/settings.h"
#include "app/sound/sound_system.h"
#include "framework/key_codes.h"
#include "framework/slider.h"
#include "framework/widget_manager.h"
#include "menus/campaign/campaign.h"
#include "menus/main_menu/main_dlg.h"
#include "menus/main_menu/menu_look.h"

namespace {

// Characters a profile name cannot hold: they have a meaning in paths.
constexpr const char kForbiddenNameChars[] = "/:*?\"<>|\\";

// A hint fades in over 100 ticks, shows for 400 and fades out over 100.
constexpr int kHintFade = 100;
// Both limits count from the hint's start tick: it is full from 100 to 500 and gone at 600.
constexpr int kHintShown = 500;
constexpr int kHintLength = 600;

// The gallery tabs' rows and their fixed parts, which scroll within kBonusScrollArea.
constexpr int kPuzzleRow = 144;
constexpr int kPuzzlesPerRow = 4;
constexpr int kRoomRow = 140;
constexpr int kTabFixed = 120;
constexpr int kSendArea = 196;
constexpr int kSendLine = 18;
constexpr int kWheelStep = 50;

// The slider's 0 to 1 maps onto -30000 to 30000, so its middle is 0, no correction.
constexpr int kGammaRange = 60000;
constexpr int kGammaLowest = -30000;

// A start of -1 means no hint. Both ends are exclusive, so a hint does not yet count as running in
// the very tick that started it.
bool HintRuns(int start, int tick) {
    return start != -1 && start < tick && tick < start + kHintLength;
}

// Restarts a hint so that it does not flicker: a shown hint stays for another 400 ticks, a
// fading one fades in again from the opacity it has reached.
int RestartHint(int start, int tick) {
    // No hint, or one that is already over, begins afresh now.
    if (start == -1 || tick > start + kHintLength)
        return tick;
    // With start 1000 and tick 1300 this gives 1200: the hint is then 100 ticks old, just past its
    // fade-in, and has 400 full ticks ahead.
    if (start + kHintFade < tick && tick < start + kHintShown)
        return tick - kHintFade;
    // With start 1000 and tick 1550, 50 ticks of the fade-out are left. The result is 1500, an age
    // of 50 in the fade-in, which has the same opacity.
    if (start + kHintShown < tick && tick < start + kHintLength)
        return 2 * tick - kHintLength - start;
    // A hint that is still fading in simply goes on.
    return start;
}

}  // namespace

// Finishing the name field takes the same path as a click on the create button, so whatever
// ButtonDepress does for that button holds for both.
void CMainDlg::EditWidgetText(int id, const std::string& /*text*/) {
    if (id == mc_profile_name)
        ButtonDepress(mc_confirm_create);
}

// Returns true on every path, so no key is kept from the field. Moving the focus is a side effect:
// Escape gives it to the room view, Tab and Enter pass it along the ring host, port, user,
// password and back to host.
bool CMainDlg::AllowKey(int id, int key) {
    if (key == Sexy::KEYCODE_ESCAPE) {
        FocusRoomView();
        return true;
    }
    if (key != Sexy::KEYCODE_TAB && key != Sexy::KEYCODE_RETURN)
        return true;
    // Tab and Enter go round the proxy fields.
    Sexy::EditWidget* next = nullptr;
    switch (id) {
        case mc_proxy_host:
            next = mProxyPortEdit.get();
            break;
        case mc_proxy_port:
            next = mProxyUserEdit.get();
            break;
        case mc_proxy_user:
            next = mProxyPasswordEdit.get();
            break;
        case mc_proxy_password:
            next = mProxyHostEdit.get();
            break;
        default:
            break;
    }
    // Fields outside the ring leave next null and keep the focus.
    if (next) {
        if (Sexy::WidgetManager* manager = GetWidgetManager())
            manager->SetFocus(next);
    }
    return true;
}

// The port takes digits only and the profile name refuses the characters listed above. Other
// fields take anything.
bool CMainDlg::AllowChar(int id, char c) {
    if (id == mc_proxy_port)
        return c >= '0' && c <= '9';
    if (id != mc_profile_name)
        return true;
    if (c == '\0' || std::string_view(kForbiddenNameChars).find(c) == std::string_view::npos)
        return true;
    // While the profile-exists hint shows, a refused character is refused silently.
    if (!HintRuns(mProfileExistsHintStart, mMenuTick))
        StartForbiddenHint();
    return false;
}

// Judges the whole text, where AllowChar sees one character. Empty text passes, so that the name
// can be cleared. A leading space is refused without a hint.
bool CMainDlg::AllowText(int id, const std::string& text) {
    if (id != mc_profile_name || text.empty())
        return true;
    if (text[0] == ' ')
        return false;
    // "." and ".." name the profiles folder and its parent, not a profile.
    if (text == "." || text == "..") {
        // StartForbiddenHint would wipe the profile-exists hint, so it is not called while that
        // one runs.
        if (!HintRuns(mProfileExistsHintStart, mMenuTick))
            StartForbiddenHint();
        return false;
    }
    return true;
}

// The group's box is checked when the proxy is not used: the pages set it from !useProxy. Checking
// it therefore moves the focus away from the proxy fields.
void CMainDlg::GroupBoxChecked(int id, bool checked) {
    if (id == mc_proxy_group && checked)
        FocusRoomView();
}

// Gamma and the volumes go into the settings and take effect while the slider moves, which is why
// cancelling needs RestoreOptionValues. The detail level only becomes pending. Game speed and chat
// amount have no case here and do nothing.
void CMainDlg::SliderVal(int id, double value) {
    CGameSettings* settings = g_Settings;
    if (!settings)
        return;
    switch (id) {
        case mc_detail_slider:
            // Rounds the three slider positions 0, 0.5 and 1 to the levels 0, 1 and 2, the reverse
            // of the level * 0.5 with which the slider is made.
            mPendingDetailLevel = int(2 * value + 0.5);
            break;
        case mc_gamma_slider:
            // The two minus signs cancel out: 0.75 gives -30000 - int(-45000) = 15000.
            settings->gammaCor = kGammaLowest - int(value * -kGammaRange);
            if (Sexy::SexyAppBase* app = App())
                app->SetGammaOffset(settings->gammaCor);
            break;
        case mc_sfx_volume:
            settings->sfxVolume = Sexy::VolumeOfSliderValue(value);
            if (g_SoundSystem)
                g_SoundSystem->SetCategoryVolume(kSoundCategoryEffects, settings->sfxVolume);
            break;
        case mc_music_volume:
            settings->musicVolume = Sexy::VolumeOfSliderValue(value);
            if (g_SoundSystem) {
                // Asked again with the new volume: 0 stops the music, more starts it again.
                const std::string music = g_SoundSystem->GetMusicName();
                g_SoundSystem->PlayMusic(music, true, settings->musicVolume);
                g_SoundSystem->SetCategoryVolume(kSoundCategoryMusic, settings->musicVolume);
            }
            break;
        case mc_speech_volume:
            settings->speechVolume = Sexy::VolumeOfSliderValue(value);
            if (g_SoundSystem)
                g_SoundSystem->SetCategoryVolume(kSoundCategorySpeech, settings->speechVolume);
            break;
        default:
            break;
    }
}

// Only the check boxes made with the dialog as listener report here. Both values are written at
// once and put back by RestoreOptionValues.
void CMainDlg::CheckboxChecked(int id, bool checked) {
    if (!g_Settings)
        return;
    if (id == mc_subtitles)
        g_Settings->subtitled = checked;
    else if (id == mc_step_meter)
        g_Settings->stepMeter = checked;
}

void CMainDlg::KeyUp(int key, bool /*shift*/, bool /*control*/, bool /*alt*/) {
    if (key == Sexy::KEYCODE_UP)
        mUpHeld = false;
    else if (key == Sexy::KEYCODE_DOWN)
        mDownHeld = false;
}

void CMainDlg::MouseMove(int x, int y) {
    if (!mDragging)
        return;
    const int dy = y - mLastMouseY;
    // The last position moves on even where nothing scrolls, so each step adds only the distance
    // since the previous event.
    mLastMouseX = x;
    mLastMouseY = y;
    if (int32_t* offset = CurrentScrollOffset()) {
        *offset += dy;
        ClampScroll();
    }
}

void CMainDlg::MouseUp(int /*x*/, int /*y*/, int /*button*/, int /*clicks*/) {
    mDragging = false;
    if (ShowsDragPointer()) {
        if (CBoard* board = Board())
            board->SetCursorKind(ck_pointer);
    }
}

// One wheel step is 50 pixels. A positive delta moves the offset towards 0, the top of the
// content.
void CMainDlg::MouseWheel(int delta, bool /*shift*/, bool /*control*/, bool /*alt*/) {
    if (int32_t* offset = CurrentScrollOffset()) {
        *offset += delta * kWheelStep;
        ClampScroll();
    }
}

// Offsets run from 0 at the top down to a negative lower limit, the visible area minus the
// content's height. Every change of an offset has to be followed by this call.
void CMainDlg::ClampScroll() {
    int32_t* offset = nullptr;
    int lowest = 0;
    bool relayout = false;
    if (mPage == pg_send) {
        offset = &mSendScroll;
        // 20 lines give 196 - 360 = -164 as the limit, while 5 lines give 106 and do not scroll.
        lowest = kSendArea - kSendLine * int(mUploadLines.size());
    } else if (mPage == pg_bonus) {
        switch (mBonusTab) {
            case bt_overview:
                offset = &mAllBonusScroll;
                lowest = kBonusScrollArea - kOverviewRowHeight * mStarsTotal - kOverviewTop;
                break;
            case bt_puzzles: {
                const int n = CountBonusItems(SBonusItem::k_puzzle, 1);
                // Rounds up to whole rows: 9 puzzles take 2 full rows and a third for the last
                // one.
                const int rows = n / kPuzzlesPerRow + (n % kPuzzlesPerRow != 0 ? 1 : 0);
                offset = &mPuzzleScroll;
                lowest = kBonusScrollArea - kPuzzleRow * rows - kTabFixed;
                relayout = true;
                break;
            }
            case bt_rooms:
                offset = &mRoomsScroll;
                lowest = kBonusScrollArea - kRoomRow * CountBonusItems(SBonusItem::k_room, 1) - kTabFixed;
                relayout = true;
                break;
            case bt_features:
                offset = &mFeatureScroll;
                lowest = kBonusScrollArea - mFeatureTextHeight - kTabFixed;
                break;
            default:
                break;
        }
    }
    if (!offset)
        return;
    // A lower limit above 0 leaves the offset at 0: the content fits.
    *offset = std::min(std::max(*offset, lowest), 0);
    // Puzzle and room thumbnails are widgets whose positions include the offset, so they must be
    // placed again after it changes.
    if (relayout)
        LayoutPage();
}

// The two hints exclude each other: starting one clears the other.
void CMainDlg::StartForbiddenHint() {
    mForbiddenHintStart = RestartHint(mForbiddenHintStart, mMenuTick);
    mProfileExistsHintStart = -1;
}

void CMainDlg::StartProfileExistsHint() {
    mProfileExistsHintStart = RestartHint(mProfileExistsHintStart, mMenuTick);
    mForbiddenHintStart = -1;
}

// Must run before the option controls can write to the settings, since RestoreOptionValues puts
// back exactly what is stored here.
void CMainDlg::SaveOptionValues() {
    const CGameSettings* settings = g_Settings;
    if (!settings)
        return;
    // The detail level needs no saved copy: its slider changes the pending value and leaves the
    // setting alone.
    mPendingDetailLevel = settings->bgDetailLevel;
    mSavedGamma = settings->gammaCor;
    mSavedMusicVolume = settings->musicVolume;
    mSavedSfxVolume = settings->sfxVolume;
    mSavedSpeechVolume = settings->speechVolume;
    mSavedSubtitles = settings->subtitled;
    mSavedStepMeter = settings->stepMeter;
}

// Undoes what the sliders and check boxes wrote at once. Values that live elsewhere as well, gamma
// in the application and volumes in the sound system, are set in both places, or they would differ
// from the settings.
void CMainDlg::RestoreOptionValues() {
    CGameSettings* settings = g_Settings;
    if (settings) {
        settings->gammaCor = mSavedGamma;
        if (Sexy::SexyAppBase* app = App())
            app->SetGammaOffset(settings->gammaCor);
        settings->musicVolume = mSavedMusicVolume;
        settings->sfxVolume = mSavedSfxVolume;
        settings->speechVolume = mSavedSpeechVolume;
        if (g_SoundSystem) {
            g_SoundSystem->SetCategoryVolume(kSoundCategoryMusic, mSavedMusicVolume);
            g_SoundSystem->SetCategoryVolume(kSoundCategoryEffects, mSavedSfxVolume);
            g_SoundSystem->SetCategoryVolume(kSoundCategorySpeech, mSavedSpeechVolume);
        }
        settings->subtitled = mSavedSubtitles;
        settings->stepMeter = mSavedStepMeter;
    }
    // Runs even without settings, so the menu is still told to hide.
    if (mGameInterface)
        mGameInterface->HideMenu(false);
}

// CountBonusItems compares these two numbers with its cached ones, so a change here makes it count
// again at its next call.
void CMainDlg::RefreshBonusCounts() {
    if (g_Campaign) {
        mStarsTotal = g_Campaign->starsTotal;
        mStarsGained = g_Campaign->starsGained;
    } else {
        mStarsTotal = mStarsGained = 0;
    }
}

// Turns a position, counted from 0 in the container's own order, into that entry's key. An index
// outside the container gives -1.
int CMainDlg::MapKeyAt(int index) const {
    if (index < 0 || index >= int(mDisplayModes.size()))
        return -1;
    return std::next(mDisplayModes.begin(), index)->first;
}
