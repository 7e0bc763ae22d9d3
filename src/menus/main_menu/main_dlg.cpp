// The main menu dialog's life: construction, opening, the animated page transitions, the per-frame
// update, the mouse-down handling and the layout of the current tick.
#include "menus/main_menu/main_dlg.h"

#include <cstdlib>

#include "app/app.h"
#include "app/board.h"
#include "app/settings.h"
#include "data/fatal_error.h"
#include "data/folders.h"
#include "data/geometry.h"
#include "data/packet_tools.h"
#include "data/string_utils.h"
#include "framework/slider.h"
#include "framework/widget_manager.h"
#include "graphics/graphics.h"
#include "graphics/image.h"
#include "menus/campaign/campaign.h"
#include "menus/main_menu/campaign_choice.h"
#include "menus/main_menu/main_menu.h"
#include "menus/main_menu/menu_look.h"
#include "menus/online/online_service.h"
#include "menus/profile/profile.h"

// Read by OpenMainMenu to open the gallery or the custom page instead of the main page, and set
// back to 0 there so that it counts once.
int32_t g_MenuReturnPage = 0;
// Raised to ask for the gallery; the next Update that gets to it clears it and sets
// g_BonusPageFromCampaign.
bool g_BonusPageRequest = false;
// While this is set, every Update that runs to its end cuts the current transition phase short.
bool g_BonusPageFromCampaign = false;
bool g_QuitConfirmed = false;
// g_CustomMissionName is defined beside the dialogue player, which reads the mission's lines by it.

namespace {

// The interface images, in the order of EMenuImage.
constexpr const char* kMenuImagePaths[mi_count] = {
    "Graphics/Iface/ramecek/horni_linka_tile.png",
    "Graphics/Iface/ramecek/leva_linka_tile.png",
    "Graphics/Iface/ramecek/prava_linka_tile.png",
    "Graphics/Iface/ramecek/spodni_linka_tile.png",
    "Graphics/Iface/ramecek/levy_horni_roh.png",
    "Graphics/Iface/ramecek/pravy_horni_roh.png",
    "Graphics/Iface/ramecek/levy_dolni_roh.png",
    "Graphics/Iface/ramecek/pravy_dolni_roh.png",
    "Graphics/Iface/menu_bg.png",
    "Graphics/Iface/Button/button.png",
    "Graphics/Iface/Button/button_over.png",
    "Graphics/Iface/Button/button_press.png",
    "Graphics/Iface/Tab/tab.png",
    "Graphics/Iface/Tab/tab_over.png",
    "Graphics/Iface/Tab/tab_press.png",
    "Graphics/Iface/Tab/tab_disabled.png",
    "Graphics/Iface/Edit/front.png",
    "Graphics/Iface/Edit/back.png",
    "Graphics/Iface/Edit2/front.png",
    "Graphics/Iface/Edit2/back.png",
    "Graphics/Iface/Edit2/front_dis.png",
    "Graphics/Iface/Edit2/back_dis.png",
    "Graphics/Iface/Listbox/listbox_back.png",
    "Graphics/Iface/Listbox/listbox_front.png",
    "Graphics/Iface/scrollbar/sipka_nahoru_default.png",
    "Graphics/Iface/scrollbar/sipka_nahoru_over.png",
    "Graphics/Iface/scrollbar/sipka_nahoru_press.png",
    "Graphics/Iface/scrollbar/sipka_dolu_default.png",
    "Graphics/Iface/scrollbar/sipka_dolu_over.png",
    "Graphics/Iface/scrollbar/sipka_dolu_press.png",
    "Graphics/Iface/scrollbar/slider_default.png",
    "Graphics/Iface/scrollbar/slider_over.png",
    "Graphics/Iface/scrollbar/slider_press.png",
    "Graphics/Iface/scrollbar/spojnice.png",
    "Graphics/Iface/Slider/slider.png",
    "Graphics/Iface/Slider/slider_thumb.png",
    "Graphics/Iface/Slider/slider_over.png",
    "Graphics/Iface/Slider/slider_press.png",
    "Graphics/Iface/LockSlider/slider.png",
    "Graphics/Iface/LockSlider/slider_thumb.png",
    "Graphics/Iface/LockSlider/slider_over.png",
    "Graphics/Iface/LockSlider/slider_press.png",
    "Graphics/Iface/Dialog/dlg_component.png",
    "Graphics/Iface/CheckBox/checkbox.png",
    "Graphics/Iface/CheckBox/checkboxYes.png",
    "Graphics/Iface/GroupBox/component.png",
    "Graphics/Iface/GroupBox/line.png",
    "Graphics/Iface/GroupBox/line_end.png",
    "Graphics/Iface/GroupBox/component_off.png",
    "Graphics/Iface/GroupBox/line_off.png",
    "Graphics/Iface/GroupBox/line_end_off.png",
    "Graphics/Iface/Thumbnail/over.png",
    "Graphics/Campaign/starGained.png",
    "Graphics/Campaign/starNotGained.png",
};

constexpr const char* kBonusTabIconPaths[kBonusTabCount] = {
    "Graphics/bonus_icons/ic-all.png",    "Graphics/bonus_icons/ic-video.png",
    "Graphics/bonus_icons/ic-puzzle.png", "Graphics/bonus_icons/ic-making_of.png",
    "Graphics/bonus_icons/ic-rooms.png",  "Graphics/bonus_icons/ic-features.png",
};

// Without these the menu cannot work: its sliders and message boxes need them.
constexpr EMenuImage kRequiredImages[] = {mi_slider_thumb, mi_lock_slider_thumb, mi_dialog_frame};
constexpr const char* kMissingGraphicsMessage = "Missing important graphics. The application will shut down";

// Margins of the dialog inside which its children are clipped.
const Sexy::Insets kChildClipInsets(8, 42, 8, 8);

// The collapsed bar between two pages, and how long a phase lasts: 22 ticks per 376 pixels of
// the height of the page it starts from or leads to.
constexpr int kCollapsedHeight = 66;
constexpr int kPhaseTicksPerHeight = 22;
constexpr int kPhaseHeightUnit = 376;
constexpr int kCollapsedHeaderWide = 130;  // when the options or the gallery take part
constexpr int kCollapsedHeaderNarrow = 65;
// The title is shifted right on the tabbed pages so that it ends this far from the right edge.
constexpr int kHeaderRightMargin = 20;
constexpr int kHeaderY = 16;
constexpr int kHeaderHeight = 41;
constexpr int kHeaderTextOffset = 16;
constexpr int kHeaderTextColorIndex = 2;

// The tab rows at rest and collapsed (x from the dialog's centre).
constexpr int kTabWidth = 100;
// Neighbours are 100 apart, exactly kTabWidth, so the tabs touch without overlapping.
constexpr int kOptionsTabRest[kOptionsTabCount] = {-280, -180, -80, 20};
constexpr int kBonusTabRest[kBonusTabCount] = {-380, -280, -180, -80, 20, 120};
// All tabs of a collapsed row lie on one another: 65 wide from -32, they cover -32 to 33 and so
// sit on the dialog's centre.
constexpr int kCollapsedTabX = -32;
constexpr int kCollapsedTabWidth = 65;
constexpr int kTabHeight = 41;
// Tabs that slide under the title sink by up to 20 pixels.
constexpr int kTabLiftRange = 160;
constexpr int kTabLiftDivisor = 8;

// Title colours: at rest, and at the turning point between the phases.
constexpr int kTitleLit[3] = {107, 191, 255};
constexpr int kTitleDark[3] = {29, 54, 74};

constexpr int kPanelAlphaMainMenu = 128;
constexpr int kPanelAlphaInRoom = 192;

constexpr int kKeyboardScrollStep = 5;
// The gallery opens with the first locked overview row mid-area.

// Custom content is offered when one of these holds anything.
struct SCustomProbe {
    const char* folder;
    const char* mask;
};
constexpr SCustomProbe kCustomProbes[] = {
    {kDownloadedPacketsFolder, "*.q2p"},
    {kCampaignsFolder, "*.*"},
    {kMissionsFolder, "*.*"},
};

// Eased interpolation for whole pixels; the result is cut toward zero and not rounded.
int Interp(int a, int b, int t0, int t1, int t) {
    return int(InterpolateSinus(float(a), float(b), t0, t1, float(t)));
}

int InterpLinear(int a, int b, int t0, int t1, int t) {
    return int(InterpolateLinear(float(a), float(b), t0, t1, float(t)));
}

// Clears the lowest bit, so 377 becomes 376, and halving the result for centring loses no pixel.
// The mask also drops everything above 16 bits, so the value must lie between 0 and 65535.
constexpr int EvenBelow(int value) {
    return value & 0xFFFE;
}

// Fills the ends of a row's animation in the layout that LayoutTabRow reads: slot 0 is the first
// tab's x, slot 1 the width shared by the row, and slot k from 2 on the x of tab k - 1. The
// options row at rest becomes -280, 100, -180, -80, 20. The two flags choose the resting or the
// collapsed value for each end: true, false collapses the row and false, true spreads it.
template <size_t N, size_t M>
void SetTabRow(std::array<SAnimPair, N>& pairs, const int (&rest)[M], bool fromRest, bool toRest) {
    static_assert(N == M + 1, "a tab row holds tab 0, the width and the other tabs");
    auto restAt = [&](size_t k) { return k == 0 ? rest[0] : k == 1 ? kTabWidth : rest[k - 1]; };
    auto collapsedAt = [](size_t k) { return k == 1 ? kCollapsedTabWidth : kCollapsedTabX; };
    for (size_t k = 0; k < N; ++k) {
        pairs[k].from = fromRest ? restAt(k) : collapsedAt(k);
        pairs[k].to = toRest ? restAt(k) : collapsedAt(k);
    }
}

}  // namespace

// The pictures are loaded first, because the title field is dressed with them and the check below
// looks for the ones the menu cannot do without.
CMainDlg::CMainDlg(CMainMenu* holder) : mMainMenu(holder) {
    mClipInsets = kChildClipInsets;
    LoadInterfaceImages();
    MakeHeaderField();
    for (EMenuImage required : kRequiredImages) {
        if (!Image(required))
            FatalError(kMissingGraphicsMessage);
    }
    BuildBonusGallery();
    ProbeCustomContent();
}

CMainDlg::~CMainDlg() {
    // The controls are owned here and detach themselves as they go; taking them off first keeps
    // the dialog from seeing them go one by one.
    RemoveAllWidgets();
    ReleaseMenuCampaign();
}

void CMainDlg::LoadInterfaceImages() {
    // The tables are indexed by the enum value, so their order must follow the enum. A path too
    // many does not compile, but one too few goes unnoticed by the compiler and leaves a null path
    // at the end.
    for (int i = 0; i < mi_count; ++i)
        mImages[size_t(i)].reset(CImage_GetImageAdopt(kMenuImagePaths[i], true));
    for (int i = 0; i < kBonusTabCount; ++i)
        mBonusTabIcons[size_t(i)].reset(CImage_GetImageAdopt(kBonusTabIconPaths[i], true));
}

void CMainDlg::MakeHeaderField() {
    // Serves only to show the page title, hence no listener and read-only.
    mHeaderEdit = std::make_unique<Sexy::EditWidget>(mc_header, nullptr);
    mHeaderEdit->mReadOnly = true;
    mHeaderEdit->mTextOffset = kHeaderTextOffset;
    // The title sits in the top margin, outside the area the children are clipped to.
    mHeaderEdit->mClipToParentInsets = false;
    menu_look::ApplyEditLook(*mHeaderEdit, menu_look::StyleFont(ts_normal), Image(mi_edit_back), Image(mi_edit_front));
    AddWidget(mHeaderEdit.get());
}

void CMainDlg::ProbeCustomContent() {
    for (const SCustomProbe& probe : kCustomProbes) {
        // One hit is enough, so the remaining folders are not searched after it.
        if (mHasCustomContent)
            break;
        mHasCustomContent = FolderHasFiles(FormatString("%s/%s", probe.folder, probe.mask));
    }
}

// ---- opening ----

void CMainDlg::Open(CGameInterface* gameInterface) {
    // A non-null interface means the menu was opened over a running room, and only then does it
    // start on the options page. The drag and key states are reset because a key still marked as
    // held would make KeyboardScroll move the page on its own.
    mGameInterface = gameInterface;
    mDragging = false;
    mUpHeld = false;
    mDownHeld = false;
    mDragStartX = mDragStartY = 0;
    mLastMouseX = mLastMouseY = 0;
    if (gameInterface)
        OpenInRoomMenu();
    else
        OpenMainMenu();
}

// Opens at rest: every animated pair gets equal ends, so LayoutPage yields the same layout at
// whatever tick it is called.
void CMainDlg::OpenInRoomMenu() {
    mPage = mTargetPage = pg_options;
    mCollapsing = false;
    mHeaderEdit->SetText(GetHeaderText(pg_options));
    mPanelAlpha = kPanelAlphaInRoom;
    mAnimStart = mAnimEnd = 0;
    mInTransition = false;

    const int width = kPageWidth[pg_options];
    const int height = kPageHeight[pg_options];
    mWidthFrom = mWidthTo = width;
    mHeightFrom = mHeightTo = height;
    Resize(mX, mY, width, height);
    const int headerWidth = GetHeaderWidth(pg_options);
    mHeaderWidthFrom = mHeaderWidthTo = headerWidth;
    mHeaderEdit->Resize(mHeaderEdit->mX, mHeaderEdit->mY, headerWidth, mHeaderEdit->mHeight);
    // The shift is counted from the centred position. For a page 800 wide and a title 200 wide it
    // is 400 - 100 - 20 = 280, so the title starts at 300 + 280 = 580 and ends at 780, which is 20
    // short of the edge.
    mShiftFrom = mShiftTo = width / 2 - headerWidth / 2 - kHeaderRightMargin;
    SetTabRow(mOptionsTabAnim, kOptionsTabRest, true, true);

    SaveOptionValues();
    BuildMenuPage();
    // Has to follow BuildMenuPage: LoadOptionControls returns at once while there is no OK button.
    LoadOptionControls();
}

// Picks the first page from the state of the profiles and then opens it without animation. Without
// an active name the player goes to the profile list, or to the new profile page if there are no
// profiles at all. With one, a return request decides, and the main page is the default.
void CMainDlg::OpenMainMenu() {
    const std::string activeName = g_ActProfile ? g_ActProfile->GetName() : std::string();
    int page = pg_main;
    // An empty name counts as no active profile, even if the profile object itself exists.
    if (activeName.empty()) {
        const bool anyProfile = g_ActProfile && !g_ActProfile->GetProfileNames().empty();
        page = anyProfile ? pg_profiles : pg_new_profile;
        // GoToPage normally notes where the new profile page was entered from; this way in
        // bypasses it.
        if (!anyProfile)
            mReturnPage = pg_main;
    } else if (g_MenuReturnPage == kReturnToBonusPage) {
        // The request is not cleared yet, because the title and tab setup further down tests it
        // again.
        page = pg_bonus;
    } else if (g_MenuReturnPage == kReturnToCustomPage) {
        page = pg_custom;
        g_MenuReturnPage = 0;
        // The best results may have changed while a mission was played, so the lines are made
        // anew.
        RefreshCustomMissionsList();
    }
    mPage = mTargetPage = page;
    mCollapsing = false;
    mHeaderEdit->SetText(GetHeaderText(page));

    mForbiddenHintStart = mProfileExistsHintStart = -1;
    mAnimStart = mAnimEnd = 0;
    mShiftFrom = mShiftTo = 0;
    mInTransition = false;

    const int width = kPageWidth[page];
    const int height = kPageHeight[page];
    mWidthFrom = mWidthTo = width;
    mHeightFrom = mHeightTo = height;
    Resize(mX, mY, width, height);
    const int headerWidth = GetHeaderWidth(page);
    mHeaderWidthFrom = mHeaderWidthTo = headerWidth;
    mHeaderEdit->Resize(mHeaderEdit->mX, mHeaderEdit->mY, headerWidth, mHeaderEdit->mHeight);
    mPanelAlpha = kPanelAlphaMainMenu;

    if (g_MenuReturnPage == kReturnToBonusPage) {
        mShiftFrom = mShiftTo = width / 2 - headerWidth / 2 - kHeaderRightMargin;
        SetTabRow(mBonusTabAnim, kBonusTabRest, true, true);
        g_MenuReturnPage = 0;
    }

    // The campaign is evaluated before the gallery's counts and statistics are refreshed, and the
    // page is built last; StartExpansion keeps the same order.
    if (g_Campaign)
        g_Campaign->Evaluate();
    RefreshBonusCounts();
    LoadBonusStats();
    BuildMenuPage();

    if (mPage == pg_profiles)
        RefreshProfileList();
    else if (mPage == pg_new_profile)
        FocusNameField();
}

// Does nothing without the field or before the dialog has a manager, so it can be called both at
// opening and at the end of a transition.
void CMainDlg::FocusNameField() {
    if (!mProfileNameEdit)
        return;
    if (Sexy::WidgetManager* manager = GetWidgetManager())
        manager->SetFocus(mProfileNameEdit.get());
}

void CMainDlg::FocusRoomView() {
    CBoard* board = mMainMenu ? mMainMenu->GetBoard() : nullptr;
    if (!board)
        return;
    if (Sexy::WidgetManager* manager = board->GetWidgetManager())
        manager->SetFocus(board);
}

// Null whenever the menu, its board or the board's application is absent, so callers test the
// result.
Sexy::SexyAppBase* CMainDlg::App() const {
    CBoard* board = mMainMenu ? mMainMenu->GetBoard() : nullptr;
    return board ? board->GetApp() : nullptr;
}

CBoard* CMainDlg::Board() const {
    return mMainMenu ? mMainMenu->GetBoard() : nullptr;
}

void CMainDlg::LoadOptionControls() {
    const CGameSettings* settings = g_Settings;
    if (!settings || !mOptionsOkButton)
        return;
    const Sexy::SexyAppBase* app = App();
    // Without an application the display counts as windowed, which leaves the fullscreen box
    // unchecked.
    const bool windowed = app ? app->mIsWindowed : true;
    menu_look::SetChecked(mSmoothAnimsCheckbox.get(), settings->smoothAnims);
    // A level of 0, 1 or 2 becomes a slider position of 0, 0.5 or 1; the game speed and the chat
    // amount use the same scale.
    menu_look::SetSliderValue(mDetailSlider.get(), settings->bgDetailLevel * 0.5);
    // Maps -30000..30000 to 0..1, so a gamma correction of 0 puts the slider in the middle at 0.5.
    menu_look::SetSliderValue(mGammaSlider.get(), (settings->gammaCor + 30000) * (1.0 / 60000));
    menu_look::SetSliderValue(mGameSpeedSlider.get(), settings->gameSpeed * 0.5);
    menu_look::SetChecked(mAutoSendCheckbox.get(), settings->autoSend);
    menu_look::SetSliderValue(mSfxVolumeSlider.get(), Sexy::SliderValueOfVolume(settings->sfxVolume));
    menu_look::SetSliderValue(mSpeechVolumeSlider.get(), Sexy::SliderValueOfVolume(settings->speechVolume));
    menu_look::SetSliderValue(mMusicVolumeSlider.get(), Sexy::SliderValueOfVolume(settings->musicVolume));
    menu_look::SetChecked(mFullscreenCheckbox.get(), !windowed);
    // The state now shown by the box; FollowWindowedState compares with it to notice a later
    // change.
    mWasWindowed = windowed;
    menu_look::SetSliderValue(mChatAmountSlider.get(), settings->chatAmount * 0.5);
    // Everything the page can change is loaded again, so that an OK after a cancelled visit
    // applies nothing of the cancelled edits.
    menu_look::SetChecked(mSubtitlesCheckbox.get(), settings->subtitled);
    menu_look::SetChecked(mStepMeterCheckbox.get(), settings->stepMeter);
    LoadProxyControls();
    RefreshDisplayModeList();
}

// ---- transitions ----

void CMainDlg::GoToPage(int target) {
    if (target == pg_quit) {
        if (mMainMenu)
            mMainMenu->Quit();
        return;
    }
    if (target < pg_main || target > pg_custom)
        return;
    if (target == pg_new_profile)
        mReturnPage = mPage;
    if (target == pg_custom)
        RefreshCustomMissionsList();

    mAnimStart = mMenuTick;
    // Multiplies before dividing, as 22 / 376 alone would be 0 in integers. A page 500 high takes
    // 11000 / 376 = 29 ticks.
    mAnimEnd = mMenuTick + kPageHeight[mPage] * kPhaseTicksPerHeight / kPhaseHeightUnit;
    // Starts from the size on screen and not from the page's nominal size, so a change begun
    // during another transition does not jump.
    mWidthFrom = mWidth;
    // Covers half of the change in width, and StartExpansion does the rest: from 800 to 400 the
    // bar is 600 wide at the turning point.
    mWidthTo = (kPageWidth[target] + mWidth) / 2;
    mHeightFrom = mHeight;
    mHeightTo = kCollapsedHeight;
    const int headerWidth = mHeaderEdit->mWidth;
    mHeaderWidthFrom = headerWidth;
    const bool tabbed = mPage == pg_options || mPage == pg_bonus;
    // The condition takes in the whole chain of tests, so one tabbed page at either end is enough
    // for the wide title.
    mHeaderWidthTo =
        tabbed || target == pg_options || target == pg_bonus ? kCollapsedHeaderWide : kCollapsedHeaderNarrow;
    if (tabbed) {
        mShiftFrom = mWidth / 2 - headerWidth / 2 - kHeaderRightMargin;
        mShiftTo = 0;
        if (mPage == pg_options)
            SetTabRow(mOptionsTabAnim, kOptionsTabRest, true, false);
        else
            SetTabRow(mBonusTabAnim, kBonusTabRest, true, false);
    } else {
        mShiftFrom = mShiftTo = 0;
    }

    mInTransition = true;
    mCollapsing = true;
    mTargetPage = target;
    // Leaving a page drops an upload that was requested but has not started.
    mUploadRequested = false;
    if (target == pg_send) {
        mAutoSendLogin = false;
        mUploadItems.clear();
        mUploadLines.clear();
    }
    // Called after the transition flags are set, so that it works with the new state;
    // EndTransition does the same after clearing mInTransition.
    UpdateControlStates();
}

// The turning point: the dialog is a bar now, so the page can be exchanged and the second half,
// the growth to the new page, set up. Data are refreshed before BuildMenuPage and the controls are
// filled after it.
void CMainDlg::StartExpansion() {
    // Kept because the steps below depend on the page that was left, and mPage is overwritten
    // next.
    const int previous = mPage;
    mPage = mTargetPage;
    mCollapsing = false;
    if (mPage == pg_bonus || previous == pg_profiles) {
        // The star counts and the solved items may have changed with the profile.
        if (g_Campaign)
            g_Campaign->Evaluate();
        RefreshBonusCounts();
        LoadBonusStats();
    }
    BuildMenuPage();

    switch (mPage) {
        case pg_profiles:
            if (previous != pg_new_profile)
                RefreshProfileList();
            menu_look::ScrollSelectionIntoView(mProfileList.get());
            break;
        case pg_options:
            LoadOptionControls();
            break;
        case pg_new_profile:
            if (mProfileNameEdit)
                mProfileNameEdit->SetText("");
            break;
        default:
            break;
    }

    mAnimStart = mMenuTick;
    // This phase lasts by the height of the new page, whereas the collapse was timed by the old
    // one.
    mAnimEnd = mMenuTick + kPageHeight[mPage] * kPhaseTicksPerHeight / kPhaseHeightUnit;
    const int width = kPageWidth[mPage];
    mWidthFrom = mWidth;
    mWidthTo = width;
    mHeightFrom = mHeight;
    mHeightTo = kPageHeight[mPage];
    const int headerWidth = GetHeaderWidth(mPage);
    mHeaderWidthFrom = mHeaderEdit->mWidth;
    mHeaderWidthTo = headerWidth;

    if (mPage == pg_options || mPage == pg_bonus) {
        mShiftFrom = 0;
        mShiftTo = width / 2 - headerWidth / 2 - kHeaderRightMargin;
        if (mPage == pg_options) {
            SetTabRow(mOptionsTabAnim, kOptionsTabRest, false, true);
        } else {
            SetTabRow(mBonusTabAnim, kBonusTabRest, false, true);
            // Each star gained moves the list up by one row. With an area of 400, rows of 50 and
            // three stars, the offset is 200 - 150 = 50, so row 3, the first locked one, starts
            // mid-area at 50 + 150 = 200.
            mAllBonusScroll = kBonusScrollArea / 2 - kOverviewRowHeight * mStarsGained;
            mPuzzleScroll = mRoomsScroll = mFeatureScroll = 0;
            // The offset just computed can lie beyond the ends of the list when very few or very
            // many rows are unlocked.
            ClampScroll();
        }
    } else {
        mShiftFrom = mShiftTo = 0;
    }
    mSendScroll = 0;
    // Places the freshly built controls within this same tick instead of leaving them unplaced
    // until the next update.
    LayoutPage();
}

// Settles the new page. Update lays out only the ticks before mAnimEnd, so the final sizes are set
// by the LayoutPage call here.
void CMainDlg::EndTransition() {
    mInTransition = false;
    UpdateControlStates();
    if (mPage == pg_new_profile)
        FocusNameField();
    if (mPage == pg_profiles)
        mSelectedProfileName = g_ActProfile ? g_ActProfile->GetName() : std::string();
    LayoutPage();
}

// ---- update ----

void CMainDlg::Update() {
    ++mMenuTick;

    // The install runs to its end inside this call and holds up the menu, so it waits until a
    // frame has been drawn after the request. The unpacking dialog is closed only when the work is
    // done. The upload below waits for its frame in the same manner.
    if (mInstallRequested && mInstallFrameDrawn) {
        mInstallRequested = mInstallFrameDrawn = false;
        if (g_PacketTools)
            g_PacketTools->InstallDownloadedPackets();
        if (Sexy::SexyAppBase* app = App())
            app->KillDialog(dlg_unpacking);
        GoToPage(pg_custom);
    }
    if (mUploadRequested && mUploadFrameDrawn)
        UploadSolutions(true);

    if (g_QuitConfirmed) {
        // Answered once, acted on once: a menu opened again later does not quit at once.
        g_QuitConfirmed = false;
        if (mMainMenu)
            mMainMenu->Quit();
        return;
    }
    if (g_BonusPageRequest) {
        g_BonusPageRequest = false;
        g_BonusPageFromCampaign = true;
        mBonusTab = bt_overview;
        GoToPage(pg_bonus);
        // Ends the collapse at the tick it began: the test below finds the phase over and calls
        // StartExpansion within this same update.
        mAnimEnd = mMenuTick;
    }

    // A phase that has reached its end leads either to the growth or, if that was the growth, to
    // rest. Key scrolling is left for the resting page.
    if (mInTransition) {
        if (mMenuTick < mAnimEnd)
            LayoutPage();
        else if (mCollapsing)
            StartExpansion();
        else
            EndTransition();
    } else {
        KeyboardScroll();
    }

    FollowWindowedState();

    // The gallery opened from the campaign map comes and goes without animation.
    if (g_BonusPageFromCampaign) {
        // An end at the current tick is already past at the next one, so the growth is finished by
        // the very next update.
        mAnimStart = 0;
        mAnimEnd = mMenuTick;
    }
}

// Returns the address of the offset, so the caller changes the member itself. Null means that the
// current page or tab has nothing to scroll.
int32_t* CMainDlg::CurrentScrollOffset() {
    if (mPage == pg_send)
        return &mSendScroll;
    if (mPage != pg_bonus)
        return nullptr;
    switch (mBonusTab) {
        case bt_overview:
            return &mAllBonusScroll;
        case bt_puzzles:
            return &mPuzzleScroll;
        case bt_rooms:
            return &mRoomsScroll;
        case bt_features:
            return &mFeatureScroll;
        default:
            return nullptr;
    }
}

void CMainDlg::KeyboardScroll() {
    // With both keys held, or neither, the page stands still.
    if (mUpHeld == mDownHeld)
        return;
    int32_t* offset = CurrentScrollOffset();
    if (!offset)
        return;
    *offset += mUpHeld ? kKeyboardScrollStep : -kKeyboardScrollStep;
    // A step can overshoot either end of the content, so the offset is limited straight after it.
    ClampScroll();
}

void CMainDlg::FollowWindowedState() {
    // The display may change by other means than the page, such as a key of the framework.
    if (mPage != pg_options || mOptionsTab != ot_graphics || !mFullscreenCheckbox)
        return;
    const Sexy::SexyAppBase* app = App();
    if (!app || app->mIsWindowed == mWasWindowed)
        return;
    mWasWindowed = app->mIsWindowed;
    menu_look::SetChecked(mFullscreenCheckbox.get(), !mWasWindowed);
}

// ---- mouse ----

void CMainDlg::MouseDown(int x, int y, int /*button*/, int /*clicks*/) {
    if (mPage == pg_bonus && mBonusTab == bt_overview) {
        // Only the unlocked rows lead to their tab; a locked row shows what is still to come.
        // Items of an unknown kind have no tab.
        const int rows = std::min<int>(int(mOverviewRows.size()), mOverviewUnlockedRows);
        for (int i = 0; i < rows; ++i) {
            const SOverviewRow& row = mOverviewRows[size_t(i)];
            // The stored number serves directly as the tab number. One outside bt_videos to
            // bt_features is skipped, and such a press falls through to the drag.
            const int tab = row.kindPlusOne;
            if (tab < bt_videos || tab > bt_features)
                continue;
            // The lower edge is excluded, so a press on the border of two rows belongs to just one
            // of them. Across, only the strip between the mark and the caption reacts.
            if (y >= row.top && y < row.top + kOverviewRowHeight && x >= row.markX && x < row.captionX) {
                mBonusTab = tab;
                BuildMenuPage();
                return;
            }
        }
    }
    mDragging = true;
    mDragStartX = mLastMouseX = x;
    mDragStartY = mLastMouseY = y;
    if (ShowsDragPointer()) {
        if (CBoard* board = Board())
            board->SetCursorKind(ck_dragging);
    }
}

bool CMainDlg::ShowsDragPointer() const {
    if (mPage == pg_send)
        return true;
    return mPage == pg_bonus && (mBonusTab == bt_overview || mBonusTab == bt_puzzles || mBonusTab == bt_rooms);
}

void CMainDlg::MouseDrag(int x, int y) {
    MouseMove(x, y);
}

// ---- layout ----

void CMainDlg::LayoutPage() {
    const int t = mMenuTick;
    auto s = [&](int from, int to) { return Interp(from, to, mAnimStart, mAnimEnd, t); };
    const int width = EvenBelow(s(mWidthFrom, mWidthTo));
    const int height = EvenBelow(s(mHeightFrom, mHeightTo));
    const int headerWidth = EvenBelow(s(mHeaderWidthFrom, mHeaderWidthTo));
    const int shift = s(mShiftFrom, mShiftTo);

    // The title darkens while the dialog collapses and lights up again while it grows.
    const int t0 = mCollapsing ? mAnimStart : mAnimEnd;
    const int t1 = mCollapsing ? mAnimEnd : mAnimStart;
    const Sexy::Color titleColor(InterpLinear(kTitleLit[0], kTitleDark[0], t0, t1, t),
                                 InterpLinear(kTitleLit[1], kTitleDark[1], t0, t1, t),
                                 InterpLinear(kTitleLit[2], kTitleDark[2], t0, t1, t));
    mHeaderEdit->SetColor(kHeaderTextColorIndex, titleColor);

    // Tab positions are stored relative to this centre, which is why the rows need no change when
    // the width is animated.
    const int c = width / 2;
    LayoutControls(width);
    if (mPage == pg_options) {
        Sexy::ButtonWidget* tabs[kOptionsTabCount] = {mGfxTab.get(), mSfxTab.get(), mNetTab.get(), mGameTab.get()};
        LayoutTabRow(c, shift, mOptionsTabAnim.data(), kOptionsTabCount, tabs);
    } else if (mPage == pg_bonus) {
        Sexy::ButtonWidget* tabs[kBonusTabCount];
        for (int i = 0; i < kBonusTabCount; ++i)
            tabs[i] = mBonusTabs[size_t(i)].get();
        LayoutTabRow(c, shift, mBonusTabAnim.data(), kBonusTabCount, tabs);
    }

    mHeaderEdit->Resize((width - headerWidth) / 2 + shift, kHeaderY, headerWidth, kHeaderHeight);
    const CBoard* board = Board();
    // Without a board the view is taken to be as large as the dialog itself, which puts it at (0,
    // 0).
    const int viewWidth = board ? board->mWidth : width;
    const int viewHeight = board ? board->mHeight : height;
    Resize((viewWidth - width) / 2, (viewHeight - height) / 2, width, height);
}

// Places one row from the slots filled by SetTabRow. The lift is taken from the first tab alone
// and applied to all, so the row sinks and rises as one.
void CMainDlg::LayoutTabRow(int c, int shift, const SAnimPair* pairs, int tabCount, Sexy::ButtonWidget* const* tabs) {
    const int t = mMenuTick;
    auto s = [&](const SAnimPair& pair) { return Interp(pair.from, pair.to, mAnimStart, mAnimEnd, t); };
    const int firstX = s(pairs[0]);
    const int tabWidth = s(pairs[1]);
    // The distance between the centres of the first tab and the title, both measured from the
    // middle of the dialog. At 160 or more the lift is 0, at 80 it is 10, and with the two centred
    // on each other it reaches 20.
    const int d = tabWidth / 2 - shift + firstX;
    const int distance = std::abs(d);
    const int lift = distance < kTabLiftRange ? (kTabLiftRange - distance) / kTabLiftDivisor : 0;
    for (int i = 0; i < tabCount; ++i) {
        if (!tabs[i])
            continue;
        // Slot 1 holds the width, so every tab after the first reads one slot further on: tab 1
        // uses slot 2.
        const int x = i == 0 ? firstX : s(pairs[i + 1]);
        // What is added to the top is taken off the height, so the bottom edge stays at 41 while
        // the tab sinks.
        tabs[i]->Resize(x + c, lift, tabWidth, kTabHeight - lift);
    }
}
