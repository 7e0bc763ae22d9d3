// The main menu dialog: the one widget that shows the main menu and the in-room menu, page by
// page, with an animated change between pages (the dialog shrinks to a bar, the new page's
// controls are put in place, and it grows to the new page's size).
//
// The class is large and spread over files by topic:
//   main_dlg.cpp         construction, opening, page transitions, update, mouse-down, layout
//   menu_pages.cpp       the pages' controls as tables: creation, look, positions (BuildMenuPage)
//   menu_listeners.cpp   edit, slider, check box and group box listeners; scrolling; hints;
//                        the option snapshot; star counts; display-mode keys
//   main_dlg_draw.cpp    the panel, page texts, frame and page headers
//   menu_keys.cpp        keys, click sound, lists, control states, message boxes and their answers
//   menu_actions.cpp     what every button does (ButtonDepress)
//   bonus_gallery.cpp    the gallery's items and thumbnails (BuildBonusGallery)
//   bonus_stats.cpp      which bonus items are available, and the solved ones per profile
//   options_apply.cpp    display modes and the options OK (ApplyOptions)
//   custom_lists.cpp     the custom campaigns and missions lists
//   solution_upload.cpp  preparing and posting solutions to the online service
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/button_listener.h"
#include "framework/checkbox_listener.h"
#include "framework/dialog_listener.h"
#include "framework/edit_listener.h"
#include "framework/list_listener.h"
#include "framework/slider_listener.h"
#include "framework/widget.h"
#include "menus/main_menu/menu_ids.h"
#include "menus/widgets/group_box_listener.h"

class CBoard;
class CGameInterface;
class CImage;
class CMainMenu;
struct SSolutionItem;

namespace Sexy {
class SexyAppBase;
class ButtonWidget;
class Checkbox;
class EditWidget;
class GroupBox;
class ListWidget;
class ScrollbarWidget;
class Slider;
class ThumbnailWidget;
}  // namespace Sexy

// Height of one row of the bonus gallery's overview, in pixels.
constexpr int kOverviewRowHeight = 30;
// The bonus page's scrolled area, and the overview's first row below its top, in pixels.
constexpr int kBonusScrollArea = 550;
constexpr int kOverviewTop = 139;

// One item of the bonus gallery. Items are copied by value; their pictures belong to the dialog.
struct SBonusItem {
    enum EKind : int32_t { k_video = 0, k_puzzle = 1, k_making_of = 2, k_room = 3, k_feature = 4, k_unknown = 5 };
    static constexpr int kCountedKinds = 5;  // kinds 0 to 4 are counted; an unknown kind is not

    int32_t kind = k_unknown;
    std::string name;  // also the key under which the item is unlocked and solved
    std::string text;
    std::vector<std::string> lines;  // puzzles: the grid size; rooms and features: wrapped description
    CImage* image = nullptr;         // observed; null when missing
    CImage* solvedImage = nullptr;   // puzzles only
};

// A screen size offered on the graphics tab.
struct SDisplayMode {
    uint32_t width = 0;
    uint32_t height = 0;
};

// What the draw of the overview tab leaves for the mouse-down handler: one row per item shown.
struct SOverviewRow {
    int32_t top = 0;
    int32_t kindPlusOne = 0;
    int32_t captionX = 0;
    int32_t markX = 0;
};

// The dialog's interface images, in loading order.
enum EMenuImage : int32_t {
    mi_frame_top,
    mi_frame_left,
    mi_frame_right,
    mi_frame_bottom,
    mi_frame_top_left,
    mi_frame_top_right,
    mi_frame_bottom_left,
    mi_frame_bottom_right,
    mi_menu_background,
    mi_button,
    mi_button_over,
    mi_button_press,
    mi_tab,
    mi_tab_over,
    mi_tab_press,
    mi_tab_disabled,
    mi_edit_front,
    mi_edit_back,
    mi_edit2_front,
    mi_edit2_back,
    mi_edit2_front_disabled,
    mi_edit2_back_disabled,
    mi_list_back,
    mi_list_front,
    mi_scroll_up,
    mi_scroll_up_over,
    mi_scroll_up_press,
    mi_scroll_down,
    mi_scroll_down_over,
    mi_scroll_down_press,
    mi_scroll_thumb,
    mi_scroll_thumb_over,
    mi_scroll_thumb_press,
    mi_scroll_track,
    mi_slider_track,
    mi_slider_thumb,
    mi_slider_thumb_over,
    mi_slider_thumb_press,
    mi_lock_slider_track,
    mi_lock_slider_thumb,
    mi_lock_slider_thumb_over,
    mi_lock_slider_thumb_press,
    mi_dialog_frame,
    mi_checkbox,
    mi_checkbox_checked,
    mi_group_component,
    mi_group_line,
    mi_group_line_end,
    mi_group_component_off,
    mi_group_line_off,
    mi_group_line_end_off,
    mi_thumbnail_over,
    mi_star_gained,
    mi_star_not_gained,
    mi_count,
};

// A value that a transition phase animates: from its start to its end.
struct SAnimPair {
    int32_t from = 0;
    int32_t to = 0;
};

class CMainDlg : public Sexy::Widget,
                 public Sexy::ButtonListener,
                 public Sexy::EditListener,
                 public Sexy::ListListener,
                 public Sexy::DialogListener,
                 public Sexy::SliderListener,
                 public Sexy::GroupBoxListener,
                 public Sexy::CheckboxListener {
public:
    // Page sizes at rest.
    static constexpr int kPageWidth[kMenuPageCount] = {500, 500, 500, 600, 800, 600, 540};
    static constexpr int kPageHeight[kMenuPageCount] = {376, 416, 242, 516, 600, 416, 446};

    // ---- main_dlg.cpp ----
    explicit CMainDlg(CMainMenu* holder);
    ~CMainDlg() override;
    CMainDlg(const CMainDlg&) = delete;
    CMainDlg& operator=(const CMainDlg&) = delete;

    // Opens on the page the player's situation asks for, without animation: the main menu with a
    // null interface, the in-room menu (options page only) with the interface whose menu it is.
    void Open(CGameInterface* gameInterface);
    // Starts a transition to the page; page 7 quits the game at once.
    void GoToPage(int target);
    // Places the title, the current page's controls and the dialog itself for the current tick.
    void LayoutPage();

    void Update() override;
    void MouseDown(int x, int y, int button, int clicks) override;
    void MouseDrag(int x, int y) override;

    // ---- menu_pages.cpp ----
    // Puts the controls of the current page and tab on the dialog, creating them on first use,
    // and takes every other control off.
    void BuildMenuPage();
    // Items of `kind` among the first mStarsTotal (which 0), the first mStarsGained (1) or all
    // items (2); -1 for another `which`.
    int CountBonusItems(int kind, int which);
    // The first item named so (case ignored), or the end of the list.
    std::vector<SBonusItem>::iterator FindBonusItem(const std::string& name);
    // The n-th item of that kind (from 0), or the end of the list.
    std::vector<SBonusItem>::iterator FindBonusItemOfKind(int kind, int n);

    // ---- menu_listeners.cpp ----
    void EditWidgetText(int id, const std::string& text) override;
    bool AllowKey(int id, int key) override;
    bool AllowChar(int id, char c) override;
    bool AllowText(int id, const std::string& text) override;
    void GroupBoxChecked(int id, bool checked) override;
    void SliderVal(int id, double value) override;
    void CheckboxChecked(int id, bool checked) override;
    void KeyUp(int key, bool shift, bool control, bool alt);
    void MouseMove(int x, int y) override;
    void MouseUp(int x, int y, int button, int clicks) override;
    void MouseWheel(int delta, bool shift, bool control, bool alt);
    void ClampScroll();
    void StartForbiddenHint();
    void StartProfileExistsHint();
    void SaveOptionValues();
    void RestoreOptionValues();
    void RefreshBonusCounts();
    // The key of the index-th display mode in key order, -1 when there is none.
    int MapKeyAt(int index) const;

    // ---- main_dlg_draw.cpp ----
    void Draw(Sexy::Graphics* g) override;
    std::string GetHeaderText(int page) const;
    // The header's width in text style 0 plus the field's margins.
    int GetHeaderWidth(int page) const;
    void SetHeaderText();

    // ---- menu_keys.cpp ----
    void KeyDown(int key, bool shift, bool control, bool alt);
    void ButtonPress(int id) override;
    void ListClicked(int listId, int index, int clickCount) override;
    void RefreshProfileList();
    void UpdateControlStates();
    // Opens a message box over the menu; its answer goes to `listener` (the dialog when null).
    void ShowMessage(const std::string& text, const std::string& firstButton, const std::string& secondButton,
                     bool modal, int dialogId, Sexy::DialogListener* listener);
    void DialogButtonDepress(int dialogId, int result) override;
    // A modal notice (dialog 64) with the text of a key and an "OK" button.
    void ShowNotice(const std::string& textKey);
    // The interface click, at the effects volume.
    static void PlayClickSound();

    // ---- menu_actions.cpp ----
    void ButtonDepress(int id) override;

    // ---- bonus_gallery.cpp ----
    void BuildBonusGallery();
    // Splits a text into lines no wider than `widthLimit` in text style 0, at word boundaries.
    static std::vector<std::string> WrapText(const std::string& text, int widthLimit);

    // ---- bonus_stats.cpp ----
    bool IsBonusAvailable(const std::string& name, bool flag);
    bool IsVideoAvailable(const std::string& name);
    int CountJokers();
    void LoadBonusStats();
    void SaveBonusStats();
    bool IsBonusUnlocked(const std::string& name) const;
    void SetBonusUnlocked(const std::string& name, bool done);

    // ---- options_apply.cpp ----
    void BuildDisplayModes();
    bool AddDisplayMode(const SDisplayMode& mode);
    void RefreshDisplayModeList();
    void ApplyOptions();

    // ---- custom_lists.cpp ----
    void FillCustomLists();
    void RefreshCustomMissionsList();

    // ---- solution_upload.cpp ----
    void PrepareSolutionUpload();
    // One upload step; with `waitForFrame` only after the menu was drawn since the last post.
    void UploadSolutions(bool waitForFrame);

    // A control by its id (null when it is not made yet, or for the scroll bars sharing id 14).
    Sexy::Widget* GetControl(int id) const;

    // Read by the holder, the in-room interface and tests.
    CMainMenu* GetMainMenu() const { return mMainMenu; }
    CGameInterface* GetGameInterface() const { return mGameInterface; }
    int GetPage() const { return mPage; }
    int GetTargetPage() const { return mTargetPage; }
    bool IsInTransition() const { return mInTransition; }
    int GetMenuTick() const { return mMenuTick; }

private:
    friend class CMainDlgInspector;  // tests look at the controls

    // ---- main_dlg.cpp ----
    // The room view that the holder shows the dialog on, and its application (null in neither
    // case once the menu runs; tests may build a dialog without them).
    CBoard* Board() const;
    Sexy::SexyAppBase* App() const;
    // Gives the keyboard focus to the room view, where keys reach the menu through the holder.
    void FocusRoomView();
    void FocusNameField();
    void LoadInterfaceImages();
    void MakeHeaderField();
    void ProbeCustomContent();
    void OpenInRoomMenu();
    void OpenMainMenu();
    void StartExpansion();
    void EndTransition();
    // The option controls take the settings' values, without telling their listeners.
    void LoadOptionControls();
    // The scroll offset of the current page and tab, or null when it does not scroll.
    int32_t* CurrentScrollOffset();
    void KeyboardScroll();
    void FollowWindowedState();
    bool ShowsDragPointer() const;
    void LoadProxyControls();
    CImage* Image(EMenuImage which) const { return mImages[which].get(); }

    // ---- menu_pages.cpp ----
    void BuildMainPage();
    void BuildProfilesPage();
    void BuildNewProfilePage();
    void BuildOptionsPage();
    void BuildOptionsTabs();
    void BuildBonusPage();
    void BuildSendPage();
    void BuildCustomPage();
    void CreateOptionsControls();
    void LayoutControls(int width);
    void LayoutThumbnails(int width);
    void LayoutTabRow(int c, int shift, const SAnimPair* pairs, int tabCount, Sexy::ButtonWidget* const* tabs);
    std::unique_ptr<Sexy::ButtonWidget> MakeButton(int id, const char* labelKey);
    std::unique_ptr<Sexy::ButtonWidget> MakeTab(int id, const char* labelKey);
    std::unique_ptr<Sexy::ListWidget> MakeList(int id);
    std::unique_ptr<Sexy::ScrollbarWidget> MakeScrollbar(int id, Sexy::ListWidget* list);
    std::unique_ptr<Sexy::Checkbox> MakeCheckbox(int id, const char* labelKey, bool checked, bool listened);
    std::unique_ptr<Sexy::Slider> MakeSlider(int id, bool threePositions, double value);
    std::unique_ptr<Sexy::EditWidget> MakeEdit(int id, bool small, int maxChars, const std::string& text);

    // ---- main_dlg_draw.cpp ----
    void DrawOptionsTexts(int c);
    void DrawNewProfileHint(int c);
    void DrawBonusTexts(int c);
    void DrawOverviewRows(int c, int scroll);
    void DrawRoomTexts(int scroll);
    void DrawFeatureTexts(int scroll);
    void DrawSendList(int c);
    void DrawFrame();

    // ---- solution_upload.cpp ----
    // After a failed or cancelled login: automatic sending goes off again when the login was
    // for it, otherwise the menu returns to its main page.
    void LoginFailureStep();

    // ---- menu_keys.cpp ----
    // False when the login dialog is gone (nothing is read then).
    bool AnswerLogin(int result);
    void AnswerOnlineProfile(int result);
    void AnswerDeleteProfile();
    void UpdateTabRow(Sexy::ButtonWidget* const* tabs, int count, int current, bool pageEnabled);

    // ---- menu_actions.cpp ----
    void PlaySelectedCustomContent();
    void RestoreDefaultCampaign();

    // Members in declaration order; every one has its first value here, and Open gives those
    // that depend on the situation.
    CMainMenu* mMainMenu = nullptr;
    CGameInterface* mGameInterface = nullptr;
    int32_t mMenuTick = 0;
    int32_t mAnimStart = 0;
    int32_t mAnimEnd = 0;
    int32_t mWidthFrom = 0;
    int32_t mWidthTo = 0;
    int32_t mHeightFrom = 0;
    int32_t mHeightTo = 0;
    int32_t mHeaderWidthFrom = 0;
    int32_t mHeaderWidthTo = 0;
    int32_t mShiftFrom = 0;
    int32_t mShiftTo = 0;
    bool mDragging = false;
    int32_t mDragStartX = 0;
    int32_t mDragStartY = 0;
    int32_t mLastMouseX = 0;
    int32_t mLastMouseY = 0;
    int32_t mPanelAlpha = 0;
    bool mWasWindowed = false;
    int32_t mPage = pg_main;
    int32_t mTargetPage = pg_main;
    bool mInTransition = false;

    std::array<std::unique_ptr<CImage>, mi_count> mImages;
    std::unique_ptr<Sexy::EditWidget> mHeaderEdit;

    // main page
    std::unique_ptr<Sexy::ButtonWidget> mStartButton;
    std::unique_ptr<Sexy::ButtonWidget> mBonusButton;
    std::unique_ptr<Sexy::ButtonWidget> mOptionsButton;
    std::unique_ptr<Sexy::ButtonWidget> mExitButton;
    std::unique_ptr<Sexy::ButtonWidget> mProfilesButton;
    std::unique_ptr<Sexy::ButtonWidget> mCreditsButton;
    std::unique_ptr<Sexy::ButtonWidget> mOnlineButton;
    std::unique_ptr<Sexy::ButtonWidget> mCustomButton;
    // profiles
    std::unique_ptr<Sexy::ButtonWidget> mNewProfileButton;
    std::unique_ptr<Sexy::ButtonWidget> mDeleteProfileButton;
    std::unique_ptr<Sexy::ButtonWidget> mUseProfileButton;
    std::unique_ptr<Sexy::ButtonWidget> mProfilesCancelButton;
    std::unique_ptr<Sexy::ListWidget> mProfileList;
    std::unique_ptr<Sexy::ScrollbarWidget> mProfileScrollbar;

    std::string mSelectedProfileName;
    int32_t mReturnPage = pg_main;
    int32_t mForbiddenHintStart = -1;
    int32_t mProfileExistsHintStart = -1;

    // new profile
    std::unique_ptr<Sexy::ButtonWidget> mConfirmCreateButton;
    std::unique_ptr<Sexy::ButtonWidget> mCreateCancelButton;
    std::unique_ptr<Sexy::EditWidget> mProfileNameEdit;
    // options, on every tab
    std::unique_ptr<Sexy::ButtonWidget> mOptionsOkButton;
    std::unique_ptr<Sexy::ButtonWidget> mOptionsCancelButton;
    std::unique_ptr<Sexy::ButtonWidget> mGfxTab;
    std::unique_ptr<Sexy::ButtonWidget> mSfxTab;
    std::unique_ptr<Sexy::ButtonWidget> mNetTab;
    std::unique_ptr<Sexy::ButtonWidget> mGameTab;

    int32_t mOptionsTab = ot_graphics;
    // The options tab row: x of tab 0, the tab width, x of tabs 1 to 3 (x from the dialog's centre).
    std::array<SAnimPair, 5> mOptionsTabAnim{};

    // options, graphics tab
    std::unique_ptr<Sexy::ListWidget> mDisplayModeList;
    std::unique_ptr<Sexy::ScrollbarWidget> mDisplayModeScrollbar;
    std::unique_ptr<Sexy::Checkbox> mFullscreenCheckbox;
    std::unique_ptr<Sexy::Checkbox> mSmoothAnimsCheckbox;
    std::unique_ptr<Sexy::Slider> mDetailSlider;
    std::unique_ptr<Sexy::Slider> mGammaSlider;
    // sound tab
    std::unique_ptr<Sexy::Slider> mSfxVolumeSlider;
    std::unique_ptr<Sexy::Slider> mSpeechVolumeSlider;
    std::unique_ptr<Sexy::Slider> mMusicVolumeSlider;
    std::unique_ptr<Sexy::Checkbox> mSubtitlesCheckbox;
    // network tab
    std::unique_ptr<Sexy::Checkbox> mAutoSendCheckbox;
    std::unique_ptr<Sexy::GroupBox> mProxyGroupBox;
    std::unique_ptr<Sexy::EditWidget> mProxyHostEdit;
    std::unique_ptr<Sexy::EditWidget> mProxyPortEdit;
    std::unique_ptr<Sexy::EditWidget> mProxyUserEdit;
    std::unique_ptr<Sexy::EditWidget> mProxyPasswordEdit;
    // game tab
    std::unique_ptr<Sexy::Slider> mGameSpeedSlider;
    std::unique_ptr<Sexy::Slider> mChatAmountSlider;
    std::unique_ptr<Sexy::Checkbox> mStepMeterCheckbox;

    // What the options page had when it opened, for its cancel.
    int32_t mPendingDetailLevel = 0;
    int32_t mSavedGamma = 0;
    int32_t mSavedSfxVolume = 0;
    int32_t mSavedSpeechVolume = 0;
    int32_t mSavedMusicVolume = 0;
    bool mSavedSubtitles = false;
    bool mSavedStepMeter = false;
    // The display modes offered, by enumeration index, and the sizes already offered.
    std::map<int, SDisplayMode> mDisplayModes;
    std::set<std::pair<unsigned, unsigned>> mDisplaySizes;

    // bonus gallery
    std::unique_ptr<Sexy::ButtonWidget> mReturnBonusButton;
    std::array<std::unique_ptr<Sexy::ButtonWidget>, kBonusTabCount> mBonusTabs;

    int32_t mBonusTab = bt_overview;
    // The bonus tab row: x of tab 0, the tab width, x of tabs 1 to 5.
    std::array<SAnimPair, 7> mBonusTabAnim{};
    std::array<std::unique_ptr<CImage>, kBonusTabCount> mBonusTabIcons;

    // Scroll offsets of the overview, puzzle, room and feature tabs: 0 at the top, negative below.
    int32_t mAllBonusScroll = 0;
    int32_t mPuzzleScroll = 0;
    int32_t mRoomsScroll = 0;
    int32_t mFeatureScroll = 0;
    int32_t mFeatureTextHeight = 0;

    std::vector<SBonusItem> mBonusItems;
    std::vector<SBonusItem> mVideoItems;
    // Owns the pictures of both item lists (a feature item shows a tab icon instead).
    std::vector<std::unique_ptr<CImage>> mGalleryImages;
    std::vector<std::unique_ptr<Sexy::ThumbnailWidget>> mVideoThumbs;
    std::vector<std::unique_ptr<Sexy::ThumbnailWidget>> mPuzzleThumbs;
    std::vector<std::unique_ptr<Sexy::ThumbnailWidget>> mMakingOfThumbs;
    std::vector<std::unique_ptr<Sexy::ThumbnailWidget>> mRoomThumbs;

    int32_t mStarsTotal = 0;
    int32_t mStarsGained = 0;
    std::set<std::string> mSolvedBonuses;

    int32_t mSendScroll = 0;

    // send page
    std::unique_ptr<Sexy::ButtonWidget> mSendButton;
    std::unique_ptr<Sexy::ButtonWidget> mSendCancelButton;
    // custom content
    std::unique_ptr<Sexy::ButtonWidget> mPlayCustomButton;
    std::unique_ptr<Sexy::ButtonWidget> mCustomCancelButton;
    std::unique_ptr<Sexy::ListWidget> mCampaignList;
    std::unique_ptr<Sexy::ScrollbarWidget> mCampaignScrollbar;
    std::unique_ptr<Sexy::ListWidget> mMissionList;
    std::unique_ptr<Sexy::ScrollbarWidget> mMissionScrollbar;

    bool mHasCustomContent = false;
    // Installing downloaded packets waits for a drawn frame that shows the wait message.
    bool mInstallRequested = false;
    bool mInstallFrameDrawn = false;
    std::vector<std::string> mCustomMissionNames;
    bool mUpHeld = false;
    bool mDownHeld = false;
    // Pending solutions: one display line per item to post, in step.
    std::vector<std::string> mUploadLines;
    std::vector<SSolutionItem> mUploadItems;
    bool mUploadRequested = false;
    bool mUploadFrameDrawn = true;
    bool mAutoSendLogin = false;

    // Written by the overview tab's draw, hit-tested by the mouse-down handler.
    std::vector<SOverviewRow> mOverviewRows;
    int32_t mOverviewUnlockedRows = 0;
    // The running phase is the collapse (also towards the page already shown, which then grows
    // again); false while the dialog grows.
    bool mCollapsing = false;
};

// Page the main menu reopens on after a single room or puzzle started from it: 1 custom content,
// 2 bonus gallery, 0 none; consumed by CMainDlg::Open.
inline constexpr int32_t kReturnToCustomPage = 1;
inline constexpr int32_t kReturnToBonusPage = 2;
extern int32_t g_MenuReturnPage;
// The campaign map asks the menu for its bonus gallery.
extern bool g_BonusPageRequest;
// The gallery was opened at the campaign map's request; its return button goes back there.
extern bool g_BonusPageFromCampaign;
// The quit question was answered YES.
extern bool g_QuitConfirmed;
// The custom mission being played.
extern std::string g_CustomMissionName;
