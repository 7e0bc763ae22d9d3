// The pages of the main menu dialog and their controls: which controls each page shows, how each
// is made and looks, and where it lies. Controls are made the first time their page is shown and
// afterwards only put on and taken off the dialog.
#include <algorithm>

#include "app/app.h"
#include "app/settings.h"
#include "data/string_utils.h"
#include "graphics/graphics.h"
#include "graphics/image.h"
#include "menus/campaign/campaign.h"
#include "menus/main_menu/main_dlg.h"
#include "menus/main_menu/menu_look.h"
#include "menus/main_menu/message_text.h"

namespace {

using menu_look::Img;

// A control placed from the dialog's centre c: (c + dx, y, w, h). A size of 0 only moves it; a
// dx of kCentred puts a moved control's middle at c (plus `extra`).
struct SPlacement {
    int id;
    // Counted from the middle, so a page keeps its shape and stays centred at any dialog width.
    int dx;
    int y;
    int w;
    int h;
};
constexpr int kButtonHeight = 41;

// Two columns mirror each other about the centre: the left runs from -186 to -32, the right from
// 32 to 186. START and EXIT are 154 wide and begin at -77, which centres them.
constexpr SPlacement kMainPage[] = {
    {mc_start, -77, 82, 154, kButtonHeight},      {mc_bonus, -186, 146, 154, kButtonHeight},
    {mc_profiles, -186, 194, 154, kButtonHeight}, {mc_online, -186, 242, 154, kButtonHeight},
    {mc_custom, 32, 146, 154, kButtonHeight},     {mc_options, 32, 194, 154, kButtonHeight},
    {mc_credits, 32, 242, 154, kButtonHeight},    {mc_exit, -77, 306, 154, kButtonHeight},
};
// The two lower buttons fill the same span as the main page's columns: -186 to -12 and 52 to 186.
// The list's scroll bar is not in the table, as PlaceScrollbar derives it from the list.
constexpr SPlacement kProfilesPage[] = {
    {mc_new_profile, -186, 80, 154, kButtonHeight},
    {mc_delete_profile, -186, 128, 154, kButtonHeight},
    {mc_use_profile, -186, 332, 174, kButtonHeight},
    {mc_profiles_cancel, 52, 332, 134, kButtonHeight},
    {mc_profile_list, 0, 64, 200, 228},
};
constexpr SPlacement kNewProfilePage[] = {
    {mc_profile_name, -125, 96, 250, kButtonHeight},
    {mc_confirm_create, -186, 156, 174, kButtonHeight},
    {mc_create_cancel, 52, 156, 134, kButtonHeight},
};
constexpr SPlacement kOptionsPage[] = {
    {mc_options_ok, -186, 432, 174, kButtonHeight},
    {mc_options_cancel, 52, 432, 134, kButtonHeight},
};
// The list ends at -40 and its scroll bar takes -36 to -16, which leaves a gap before the sliders
// at 40.
constexpr SPlacement kGraphicsTab[] = {
    {mc_display_mode_list, -230, 134, 190, 198},
    {mc_gamma_slider, 40, 144, 200, 27},
    {mc_detail_slider, 40, 249, 200, 27},
};
constexpr SPlacement kSoundTab[] = {
    {mc_speech_volume, -90, 174, 256, 20},
    {mc_sfx_volume, -90, 224, 256, 20},
    {mc_music_volume, -90, 274, 256, 20},
};
// 420 wide from -210, so centred. The fields inside are missing here because they are placed
// relative to the group.
constexpr SPlacement kNetworkTab[] = {
    {mc_proxy_group, -210, 172, 420, 200},
};
constexpr SPlacement kGameTab[] = {
    {mc_game_speed, -100, 144, 200, 27},
    {mc_chat_amount, -100, 254, 200, 27},
};
constexpr SPlacement kBonusPage[] = {
    {mc_return_bonus, 220, 534, 154, kButtonHeight},
};
constexpr SPlacement kSendPage[] = {
    {mc_send, -186, 336, 174, kButtonHeight},
    {mc_send_cancel, 52, 336, 134, kButtonHeight},
};
// Each list is 200 wide and its bar adds a gap of 4 and 20 more. The left pair therefore ends at
// 4, clear of the second list at 20.
constexpr SPlacement kCustomPage[] = {
    {mc_campaign_list, -220, 134, 200, 200},
    {mc_mission_list, 20, 134, 200, 200},
    {mc_play_custom, -186, 366, 174, kButtonHeight},
    {mc_custom_cancel, 52, 366, 134, kButtonHeight},
};

// Check boxes keep their size and are moved: x = c - w / 2 + dx, w the box's own width.
struct SBoxPlacement {
    int id;
    int dx;
    int y;
};
// Subtitles and step meter can share one position because they belong to different tabs. Each id
// appears once.
constexpr SBoxPlacement kBoxPlacements[] = {
    {mc_fullscreen, -120, 364}, {mc_smooth_anims, 140, 334}, {mc_subtitles, 0, 344},
    {mc_auto_send, 0, 114},     {mc_step_meter, 0, 344},
};

// The proxy fields, inside the group box: host, user and password in a column, the port beside
// the host.
struct SProxyField {
    int id;
    int x;
    int y;
    int w;
    int maxChars;
};
constexpr int kProxyFieldHeight = 36;
// The port begins at 330, which is 20 past the end of the host field, and ends at 390, within the
// group's width of 420.
constexpr SProxyField kProxyFields[] = {
    {mc_proxy_host, 100, 44, 210, 128},
    {mc_proxy_port, 100 + 210 + 20, 44, 60, 4},
    {mc_proxy_user, 100, 89, 210, 64},
    {mc_proxy_password, 100, 134, 210, 32},
};

// A scroll bar lies beside its list.
constexpr int kScrollbarGap = 4;
constexpr int kScrollbarWidth = 20;

// Gallery grids.
constexpr int kVideoColumns = 5;
constexpr int kPuzzleColumns = 4;
constexpr int kThumbTop = 154;

// BuildMainPage picks these by number, so a change of order here needs the same change there.
constexpr const char* kMainLabels[] = {"START",   "BONUS",  "OPTIONS", "PROFILESBUTTON",
                                       "CREDITS", "ONLINE", "EXIT",    "CUSTOM"};
// Label i belongs to the tab with id mc_bonus_tab_first + i, so the order must follow the tab ids.
constexpr const char* kBonusTabLabels[kBonusTabCount] = {"BONUS_TAB",    "VIDEO_TAB", "PUZZLE_TAB",
                                                         "MAKINGOF_TAB", "ROOMS_TAB", "FEATURE_TAB"};
constexpr int kTabLabelInset = 13;
// Slower than the other buttons: the highlight needs 20 updates to fade in instead of 14.
constexpr double kOnlineFadeInSpeed = 0.05;
constexpr int kNameMaxChars = 64;
constexpr int kNameTextOffset = 16;
constexpr int kProxyTextOffset = 6;
constexpr int kListInset = 6;
// The positions lie at 0, 0.5 and 1, which is why levels 0 to 2 are halved for these sliders.
constexpr int kThreePositions = 3;
// Title check box of the proxy group: left margin, title y offset, gap.
constexpr int kGroupLeftMargin = 4;
constexpr int kGroupTitleY = -8;
constexpr int kGroupGap = 4;

Sexy::Color Rgb(int r, int g, int b) {
    return Sexy::Color(r, g, b, 255);
}

// GetControl gives null for controls whose page has not been shown yet, and those are passed over.
void Place(Sexy::Widget* widget, int c, const SPlacement& p) {
    if (widget)
        widget->Resize(c + p.dx, p.y, p.w, p.h);
}

// Reads the list's present position and size, so the list must be placed first. A list at x 100
// that is 200 wide puts its bar at 304.
void PlaceScrollbar(Sexy::ScrollbarWidget* bar, const Sexy::Widget* list) {
    if (bar && list)
        bar->Resize(list->mX + list->mWidth + kScrollbarGap, list->mY, kScrollbarWidth, list->mHeight);
}

// Adding a control that is already there, or removing one that is not, changes nothing; null
// controls (not made yet) are skipped.
void Show(Sexy::WidgetContainer& parent, Sexy::Widget* widget, bool shown) {
    if (!widget)
        return;
    // Taking a control off does not destroy it: the dialog's members own the controls, and the
    // container gets plain pointers.
    if (shown)
        parent.AddWidget(widget);
    else
        parent.RemoveWidget(widget);
}

void ShowAll(Sexy::WidgetContainer& parent, std::initializer_list<Sexy::Widget*> widgets, bool shown) {
    for (Sexy::Widget* widget : widgets)
        Show(parent, widget, shown);
}

// The counts of items per kind are made once per change of the two star counts.
struct SBonusCounts {
    // Serves only as an identity: it is compared with the address of the dialog's item list and
    // never followed.
    const void* items = nullptr;
    size_t itemCount = 0;
    // Star counts of -1 mark the cache as empty, so the first call counts.
    int starsTotal = -1;
    int starsGained = -1;
    // The first index chooses the range: 0 for items within the total of stars, 1 for items the
    // gained stars have reached, 2 for all items.
    int counts[3][SBonusItem::kCountedKinds] = {};
};
// One cache for the whole program. It relies on the kinds of the items staying the same while the
// list's size and the star counts do.
SBonusCounts g_BonusCounts;

}  // namespace

// ---- lookups ----

Sexy::Widget* CMainDlg::GetControl(int id) const {
    // The link between the placement tables and the members: a control needs a case here before a
    // table can place it. mc_list_scrollbar has none, since two bars share that id and are placed
    // through their members. A control not made yet gives null, the same as an unknown id.
    switch (id) {
        case mc_header:
            return mHeaderEdit.get();
        case mc_start:
            return mStartButton.get();
        case mc_bonus:
            return mBonusButton.get();
        case mc_options:
            return mOptionsButton.get();
        case mc_profiles:
            return mProfilesButton.get();
        case mc_credits:
            return mCreditsButton.get();
        case mc_online:
            return mOnlineButton.get();
        case mc_exit:
            return mExitButton.get();
        case mc_custom:
            return mCustomButton.get();
        case mc_new_profile:
            return mNewProfileButton.get();
        case mc_delete_profile:
            return mDeleteProfileButton.get();
        case mc_use_profile:
            return mUseProfileButton.get();
        case mc_profiles_cancel:
            return mProfilesCancelButton.get();
        case mc_profile_list:
            return mProfileList.get();
        case mc_confirm_create:
            return mConfirmCreateButton.get();
        case mc_create_cancel:
            return mCreateCancelButton.get();
        case mc_profile_name:
            return mProfileNameEdit.get();
        case mc_options_ok:
            return mOptionsOkButton.get();
        case mc_options_cancel:
            return mOptionsCancelButton.get();
        case mc_gfx_tab:
            return mGfxTab.get();
        case mc_sfx_tab:
            return mSfxTab.get();
        case mc_net_tab:
            return mNetTab.get();
        case mc_game_tab:
            return mGameTab.get();
        case mc_display_mode_list:
            return mDisplayModeList.get();
        case mc_fullscreen:
            return mFullscreenCheckbox.get();
        case mc_smooth_anims:
            return mSmoothAnimsCheckbox.get();
        case mc_detail_slider:
            return mDetailSlider.get();
        case mc_gamma_slider:
            return mGammaSlider.get();
        case mc_sfx_volume:
            return mSfxVolumeSlider.get();
        case mc_music_volume:
            return mMusicVolumeSlider.get();
        case mc_speech_volume:
            return mSpeechVolumeSlider.get();
        case mc_subtitles:
            return mSubtitlesCheckbox.get();
        case mc_auto_send:
            return mAutoSendCheckbox.get();
        case mc_proxy_group:
            return mProxyGroupBox.get();
        case mc_proxy_host:
            return mProxyHostEdit.get();
        case mc_proxy_port:
            return mProxyPortEdit.get();
        case mc_proxy_user:
            return mProxyUserEdit.get();
        case mc_proxy_password:
            return mProxyPasswordEdit.get();
        case mc_chat_amount:
            return mChatAmountSlider.get();
        case mc_game_speed:
            return mGameSpeedSlider.get();
        case mc_step_meter:
            return mStepMeterCheckbox.get();
        case mc_return_bonus:
            return mReturnBonusButton.get();
        case mc_send:
            return mSendButton.get();
        case mc_send_cancel:
            return mSendCancelButton.get();
        case mc_play_custom:
            return mPlayCustomButton.get();
        case mc_custom_cancel:
            return mCustomCancelButton.get();
        case mc_campaign_list:
            return mCampaignList.get();
        case mc_campaign_scrollbar:
            return mCampaignScrollbar.get();
        case mc_mission_list:
            return mMissionList.get();
        case mc_mission_scrollbar:
            return mMissionScrollbar.get();
        default:
            // The gallery tabs have consecutive ids, so the distance from the first is the index
            // into mBonusTabs.
            if (id >= mc_bonus_tab_first && id <= mc_bonus_tab_last)
                return mBonusTabs[size_t(id - mc_bonus_tab_first)].get();
            return nullptr;
    }
}

// An item's position in mBonusItems is its price: item i is reached once more than i stars are
// gained. With 3 stars gained of 8, a puzzle at position 5 counts for `which` 0 and 2 but not for
// 1. An invalid argument gives -1, which callers must not take for a count.
int CMainDlg::CountBonusItems(int kind, int which) {
    if (which < 0 || which > 2 || kind < 0 || kind >= SBonusItem::kCountedKinds)
        return -1;
    SBonusCounts& cache = g_BonusCounts;
    // Compares everything the counts depend on, and a difference in one value is enough to count
    // again.
    if (cache.starsTotal != mStarsTotal || cache.starsGained != mStarsGained || cache.items != &mBonusItems ||
        cache.itemCount != mBonusItems.size()) {
        // Resets all counters to 0 first, because the loop below only adds to them.
        cache = SBonusCounts{};
        cache.items = &mBonusItems;
        cache.itemCount = mBonusItems.size();
        cache.starsTotal = mStarsTotal;
        cache.starsGained = mStarsGained;
        for (size_t i = 0; i < mBonusItems.size(); ++i) {
            const int itemKind = mBonusItems[i].kind;
            // Kinds without a counter are skipped, which also keeps the index inside the table.
            if (itemKind < 0 || itemKind >= SBonusItem::kCountedKinds)
                continue;
            if (int(i) < mStarsTotal)
                ++cache.counts[0][itemKind];
            if (int(i) < mStarsGained)
                ++cache.counts[1][itemKind];
            ++cache.counts[2][itemKind];
        }
    }
    return cache.counts[which][kind];
}

// Compares names without regard to case and returns the first match, or end() when there is none.
// Callers have to test for end() before using the result.
std::vector<SBonusItem>::iterator CMainDlg::FindBonusItem(const std::string& name) {
    return std::find_if(mBonusItems.begin(), mBonusItems.end(),
                        [&](const SBonusItem& item) { return EqualNoCase(item.name, name); });
}

// Finds the n-th item of a kind, counted from 0 among that kind alone. A negative n or too few
// items gives end().
std::vector<SBonusItem>::iterator CMainDlg::FindBonusItemOfKind(int kind, int n) {
    if (n < 0)
        return mBonusItems.end();
    for (auto it = mBonusItems.begin(); it != mBonusItems.end(); ++it) {
        // n goes down only on items of the right kind, because && stops before it for the others.
        // For puzzle, room, puzzle and n = 1, the first puzzle lowers n to 0, the room leaves it,
        // and the third item is returned.
        if (it->kind == kind && n-- == 0)
            return it;
    }
    return mBonusItems.end();
}

// ---- making controls ----

std::unique_ptr<Sexy::ButtonWidget> CMainDlg::MakeButton(int id, const char* labelKey) {
    // The dialog is the listener and tells its buttons apart by id. The new button is not on the
    // dialog yet: the page builders add it through Show, and LayoutControls gives it its place.
    auto button = std::make_unique<Sexy::ButtonWidget>(id, this);
    button->mId = id;
    button->mLabel = MenuText(labelKey);
    menu_look::ApplyButtonLook(*button, Image(mi_button), Image(mi_button_over), Image(mi_button_press),
                               id == mc_online ? kOnlineFadeInSpeed : menu_look::kFadeInSpeed);
    return button;
}

// Differs from MakeButton in its colours, its clipping and a fourth image for the disabled state.
std::unique_ptr<Sexy::ButtonWidget> CMainDlg::MakeTab(int id, const char* labelKey) {
    auto tab = std::make_unique<Sexy::ButtonWidget>(id, this);
    tab->mId = id;
    tab->mLabel = MenuText(labelKey);
    // The three nulls keep the normal button images off the tab. The call has to come before the
    // colours below, since it sets the label colours itself and would overwrite them.
    menu_look::ApplyButtonLook(*tab, nullptr, nullptr, nullptr);
    tab->SetColor(Sexy::ButtonWidget::COLOR_LABEL, Rgb(107, 191, 255));
    tab->SetColor(Sexy::ButtonWidget::COLOR_LABEL_HILITE, Rgb(114, 255, 0));
    // The tabs stand in the top margin, above the area the dialog clips its children to.
    tab->mClip = false;
    tab->mClipToParentInsets = false;
    tab->mLabelInset = kTabLabelInset;
    // All four or none, so that a tab does not lose its picture when its state changes.
    if (Image(mi_tab) && Image(mi_tab_over) && Image(mi_tab_press) && Image(mi_tab_disabled)) {
        tab->mButtonImage = Img(Image(mi_tab));
        tab->mOverImage = Img(Image(mi_tab_over));
        tab->mDownImage = Img(Image(mi_tab_press));
        tab->mDisabledImage = Img(Image(mi_tab_disabled));
    }
    return tab;
}

// The list comes without a scroll bar. MakeScrollbar has to be called with it afterwards to join
// the two.
std::unique_ptr<Sexy::ListWidget> CMainDlg::MakeList(int id) {
    auto list = std::make_unique<Sexy::ListWidget>(id, menu_look::StyleFont(ts_small_bold), this);
    list->mId = id;
    // Matched by position, like the colours of the edit fields, so their order must stay.
    list->SetColors(
        {Rgb(0, 0, 0), Rgb(0, 0, 0), Rgb(55, 105, 151), Rgb(114, 255, 0), Rgb(55, 105, 151), Rgb(107, 191, 255)});
    list->mInsetX = list->mInsetY = kListInset;
    if (Image(mi_list_back) && Image(mi_list_front)) {
        list->mBackImage = Img(Image(mi_list_back));
        list->mFrontImage = Img(Image(mi_list_front));
    }
    return list;
}

// Joins bar and list both ways: the bar reports to the list, and the list is handed a plain
// pointer to the bar. The caller gets the ownership and has to keep both alive together.
std::unique_ptr<Sexy::ScrollbarWidget> CMainDlg::MakeScrollbar(int id, Sexy::ListWidget* list) {
    auto bar = std::make_unique<Sexy::ScrollbarWidget>(id, list);
    bar->mId = id;
    // A list whose rows all fit shows no bar, so callers need not check the length.
    bar->SetInvisIfNoScroll(true);
    // The casts bring both arrows to the common button type, which the braced list needs.
    for (Sexy::ButtonWidget* arrow : {static_cast<Sexy::ButtonWidget*>(bar->mUpButton.get()),
                                      static_cast<Sexy::ButtonWidget*>(bar->mDownButton.get())}) {
        arrow->mOverAlphaSpeed = menu_look::kFadeOutSpeed;
        arrow->mOverAlphaFadeInSpeed = menu_look::kFadeInSpeed;
    }
    // Only the six arrow images decide whether the bar is dressed. Thumb and track are not tested
    // here: Img turns a missing one into null.
    const bool arrows = Image(mi_scroll_up) && Image(mi_scroll_up_over) && Image(mi_scroll_up_press) &&
                        Image(mi_scroll_down) && Image(mi_scroll_down_over) && Image(mi_scroll_down_press);
    if (arrows) {
        auto dress = [this](Sexy::ButtonWidget& arrow, EMenuImage normal, EMenuImage over, EMenuImage press) {
            arrow.mButtonImage = Img(Image(normal));
            arrow.mOverImage = Img(Image(over));
            arrow.mDownImage = Img(Image(press));
            // There is no picture of its own for a disabled arrow, so the normal one is used
            // again.
            arrow.mDisabledImage = Img(Image(normal));
        };
        dress(*bar->mUpButton, mi_scroll_up, mi_scroll_up_over, mi_scroll_up_press);
        dress(*bar->mDownButton, mi_scroll_down, mi_scroll_down_over, mi_scroll_down_press);
        bar->mThumbImage = Img(Image(mi_scroll_thumb));
        bar->mThumbHoverImage = Img(Image(mi_scroll_thumb_over));
        bar->mThumbPressedImage = Img(Image(mi_scroll_thumb_press));
        bar->mTrackImage = Img(Image(mi_scroll_track));
    }
    if (list)
        list->SetScrollbar(bar.get());
    return bar;
}

// With `listened` false the box has no listener, and a click changes only the box itself. Such a
// setting is not written at once and has to be read from the box later.
std::unique_ptr<Sexy::Checkbox> CMainDlg::MakeCheckbox(int id, const char* labelKey, bool checked, bool listened) {
    auto box = std::make_unique<Sexy::Checkbox>(nullptr, nullptr, id, listened ? this : nullptr);
    box->mId = id;
    // Set quietly, so that making a listened box does not write the setting it has just been
    // given.
    box->SetChecked(checked, false);
    menu_look::ApplyCheckboxLook(*box, MenuText(labelKey), Image(mi_checkbox), Image(mi_checkbox_checked));
    return box;
}

// The three-position kind uses its own set of images and starts at `value`. For a smooth slider
// `value` is ignored, and its position has to be set separately.
std::unique_ptr<Sexy::Slider> CMainDlg::MakeSlider(int id, bool threePositions, double value) {
    const EMenuImage track = threePositions ? mi_lock_slider_track : mi_slider_track;
    const EMenuImage thumb = threePositions ? mi_lock_slider_thumb : mi_slider_thumb;
    const EMenuImage over = threePositions ? mi_lock_slider_thumb_over : mi_slider_thumb_over;
    const EMenuImage press = threePositions ? mi_lock_slider_thumb_press : mi_slider_thumb_press;
    // The thumb image is handed over even when others are missing, while track, hover and drag
    // images are set below only when all four exist.
    auto slider = std::make_unique<Sexy::Slider>(nullptr, Img(Image(thumb)), id, this);
    slider->mId = id;
    if (Image(track) && Image(thumb) && Image(over) && Image(press)) {
        slider->mTrackImage = Img(Image(track));
        slider->mThumbHoverImage = Img(Image(over));
        slider->mThumbDragImage = Img(Image(press));
    }
    if (threePositions) {
        // Turns the smooth slider into one with three stops. The levels 0, 1 and 2 arrive as the
        // values 0, 0.5 and 1.
        slider->mSteps = kThreePositions;
        slider->SetValue(value, false);
    }
    return slider;
}

// `small` chooses the look of the proxy fields, with its own font, text offset and disabled
// images. Otherwise it is the large name field.
std::unique_ptr<Sexy::EditWidget> CMainDlg::MakeEdit(int id, bool small, int maxChars, const std::string& text) {
    auto edit = std::make_unique<Sexy::EditWidget>(id, this);
    edit->mId = id;
    edit->mMaxChars = maxChars;
    edit->mTextOffset = small ? kProxyTextOffset : kNameTextOffset;
    if (small) {
        // Nulls are passed because this look has four images and ApplyEditLook knows only two.
        // They are set right below, all or none.
        menu_look::ApplyEditLook(*edit, menu_look::StyleFont(ts_small_bold), nullptr, nullptr);
        if (Image(mi_edit2_back) && Image(mi_edit2_front) && Image(mi_edit2_back_disabled) &&
            Image(mi_edit2_front_disabled)) {
            edit->mBackgroundImage = Img(Image(mi_edit2_back));
            edit->mFrameImage = Img(Image(mi_edit2_front));
            edit->mDisabledBackgroundImage = Img(Image(mi_edit2_back_disabled));
            edit->mDisabledFrameImage = Img(Image(mi_edit2_front_disabled));
        }
    } else {
        menu_look::ApplyEditLook(*edit, menu_look::StyleFont(ts_normal), Image(mi_edit_back), Image(mi_edit_front));
    }
    edit->SetText(text);
    return edit;
}

// Runs when the options page is first shown and makes the controls of all four tabs at once. Check
// boxes, three-position sliders and proxy fields take their values from the settings here, while
// gamma and the volumes start without one. Later visits reuse these controls, so values that have
// changed since need a refresh such as LoadProxyControls.
void CMainDlg::CreateOptionsControls() {
    // The application makes its settings before any screen; without them the page stays empty.
    if (!g_Settings)
        return;
    const CGameSettings& settings = *g_Settings;
    const Sexy::SexyAppBase* app = App();
    // Without an application a window is assumed, and the full-screen box starts unchecked.
    const bool windowed = app ? app->mIsWindowed : true;

    mOptionsOkButton = MakeButton(mc_options_ok, "OK");
    mOptionsCancelButton = MakeButton(mc_options_cancel, "CANCEL");
    mGfxTab = MakeTab(mc_gfx_tab, "GFX_TAB");
    mSfxTab = MakeTab(mc_sfx_tab, "SFX_TAB");
    mNetTab = MakeTab(mc_net_tab, "NET_TAB");
    mGameTab = MakeTab(mc_game_tab, "GAME_TAB");
    mDisplayModeList = MakeList(mc_display_mode_list);
    // The list must exist first, since the bar takes a pointer to it.
    mDisplayModeScrollbar = MakeScrollbar(mc_list_scrollbar, mDisplayModeList.get());
    BuildDisplayModes();

    mFullscreenCheckbox = MakeCheckbox(mc_fullscreen, "FULLSCREEN", !windowed, false);
    // Keeps the window mode from which the full-screen box started.
    mWasWindowed = windowed;
    // Level 1 becomes 0.5, the middle stop. SliderVal turns it back into 1.
    mDetailSlider = MakeSlider(mc_detail_slider, true, settings.bgDetailLevel * 0.5);
    // The 0 is ignored for a smooth slider and is not the gamma value.
    mGammaSlider = MakeSlider(mc_gamma_slider, false, 0);
    mSmoothAnimsCheckbox = MakeCheckbox(mc_smooth_anims, "SMOOTHANIMS", settings.smoothAnims, false);
    mSfxVolumeSlider = MakeSlider(mc_sfx_volume, false, 0);
    mSpeechVolumeSlider = MakeSlider(mc_speech_volume, false, 0);
    mMusicVolumeSlider = MakeSlider(mc_music_volume, false, 0);
    mSubtitlesCheckbox = MakeCheckbox(mc_subtitles, "SUBTITLES", settings.subtitled, true);
    mAutoSendCheckbox = MakeCheckbox(mc_auto_send, "AUTOSEND", settings.autoSend, false);

    // The box in this group works the other way round from the setting: it is checked when the
    // proxy is not used.
    mProxyGroupBox = std::make_unique<Sexy::GroupBox>(mc_proxy_group, this);
    Sexy::GroupBox& group = *mProxyGroupBox;
    group.mId = mc_proxy_group;
    group.SetFont(menu_look::StyleFont(ts_normal));
    group.SetLabelColors(Rgb(107, 191, 255), Rgb(133, 133, 133));
    // The images for the switched-on and the switched-off state are two separate sets, each taken
    // only when complete.
    if (Image(mi_group_component) && Image(mi_group_line) && Image(mi_group_line_end)) {
        group.mOnBoxImage = Img(Image(mi_group_component));
        group.mOnStripImage = Img(Image(mi_group_line));
        group.mOnCapImage = Img(Image(mi_group_line_end));
    }
    if (Image(mi_group_component_off) && Image(mi_group_line_off) && Image(mi_group_line_end_off)) {
        group.mOffBoxImage = Img(Image(mi_group_component_off));
        group.mOffStripImage = Img(Image(mi_group_line_off));
        group.mOffCapImage = Img(Image(mi_group_line_end_off));
    }
    // The box is made without images and then gets both or neither, so a checked and an unchecked
    // box always match.
    group.CreateCheckbox(nullptr, nullptr);
    if (Image(mi_checkbox) && Image(mi_checkbox_checked))
        group.SetCheckboxImages(Img(Image(mi_checkbox)), Img(Image(mi_checkbox_checked)));
    group.SetLabel(MenuText("USEPROXY"));
    group.SetLayout(kGroupLeftMargin, kGroupTitleY, kGroupGap);

    // One pass per field: the first switch picks the setting's text, the field is made and placed,
    // and the second switch hands it to its member. In both switches the default is the password,
    // so a new row in the table needs a case in each.
    for (const SProxyField& field : kProxyFields) {
        std::string text;
        switch (field.id) {
            case mc_proxy_host:
                text = settings.proxyHost;
                break;
            case mc_proxy_port:
                text = FormatString("%d", settings.proxyPort);
                break;
            case mc_proxy_user:
                text = settings.proxyUser;
                break;
            default:
                text = settings.proxyPasswd;
                break;
        }
        auto edit = MakeEdit(field.id, true, field.maxChars, text);
        // Relative to the group, which becomes the field's parent in BuildOptionsTabs. This is the
        // only place that positions the fields: LayoutControls moves just the group, and they go
        // with it.
        edit->Resize(field.x, field.y, field.w, kProxyFieldHeight);
        switch (field.id) {
            case mc_proxy_host:
                mProxyHostEdit = std::move(edit);
                break;
            case mc_proxy_port:
                mProxyPortEdit = std::move(edit);
                break;
            case mc_proxy_user:
                mProxyUserEdit = std::move(edit);
                break;
            default:
                // The field shows a star for each character, while its text stays the real one.
                edit->mPasswordChar = '*';
                mProxyPasswordEdit = std::move(edit);
                break;
        }
    }
    // The group shows the setting without telling anybody, and starts at rest.
    group.SetChecked(!settings.useProxy, false);
    group.mFade = 0;

    // Both sliders have no case in SliderVal, so moving them changes no setting by itself.
    mGameSpeedSlider = MakeSlider(mc_game_speed, true, settings.gameSpeed * 0.5);
    mChatAmountSlider = MakeSlider(mc_chat_amount, true, settings.chatAmount * 0.5);
    mStepMeterCheckbox = MakeCheckbox(mc_step_meter, "SHOWSTEPMETER", settings.stepMeter, true);
}

// Overwrites whatever was typed into the proxy fields with the stored settings. Before the options
// page has been made there is no group, and nothing happens.
void CMainDlg::LoadProxyControls() {
    const CGameSettings* settings = g_Settings;
    if (!settings || !mProxyGroupBox)
        return;
    // Quiet, so GroupBoxChecked is not called and the focus stays where it is.
    mProxyGroupBox->SetChecked(!settings->useProxy, false);
    // Ends a running fade at once, so the group appears in its final state.
    mProxyGroupBox->mFade = 0;
    if (mProxyHostEdit)
        mProxyHostEdit->SetText(settings->proxyHost);
    if (mProxyPortEdit)
        mProxyPortEdit->SetText(FormatString("%d", settings->proxyPort));
    if (mProxyUserEdit)
        mProxyUserEdit->SetText(settings->proxyUser);
    if (mProxyPasswordEdit)
        mProxyPasswordEdit->SetText(settings->proxyPasswd);
}

// ---- building pages ----

void CMainDlg::BuildMenuPage() {
    // All builders run each time, whatever the page: each shows its controls if mPage is its own
    // and takes them off otherwise. Leaving a page thus needs no step of its own, but mPage and
    // the two tab members must be set before.
    BuildMainPage();
    BuildProfilesPage();
    BuildNewProfilePage();
    BuildOptionsPage();
    // Comes after BuildOptionsPage, which makes the controls that this call shows.
    BuildOptionsTabs();
    BuildBonusPage();
    BuildSendPage();
    BuildCustomPage();

    // After all builders, because controls added later would lie over the header.
    BringToFront(mHeaderEdit.get());
    SetHeaderText();
    // A control made a moment ago has no place until now, so the layout must follow the builders.
    LayoutPage();
    UpdateControlStates();
}

// The start button stands for the whole set: all eight are made together, so one null test is
// enough. The other builders use the same pattern with their own first control.
void CMainDlg::BuildMainPage() {
    const bool shown = mPage == pg_main;
    if (shown && !mStartButton) {
        // Made in this order; their ids say where they lie.
        mStartButton = MakeButton(mc_start, kMainLabels[0]);
        // The numbers are positions in kMainLabels, which has a different order from the calls
        // here.
        mBonusButton = MakeButton(mc_bonus, kMainLabels[1]);
        mOptionsButton = MakeButton(mc_options, kMainLabels[2]);
        mCreditsButton = MakeButton(mc_credits, kMainLabels[4]);
        mExitButton = MakeButton(mc_exit, kMainLabels[6]);
        mProfilesButton = MakeButton(mc_profiles, kMainLabels[3]);
        mOnlineButton = MakeButton(mc_online, kMainLabels[5]);
        mCustomButton = MakeButton(mc_custom, kMainLabels[7]);
    }
    // The gallery belongs to the built-in campaign.
    const bool bonus = mStarsTotal != 0 && g_Campaign && g_Campaign->IsDefault();
    Show(*this, mStartButton.get(), shown);
    // Made like the others but shown only when the gallery is open, so the button can appear later
    // without being made again.
    Show(*this, mBonusButton.get(), shown && bonus);
    Show(*this, mOptionsButton.get(), shown);
    Show(*this, mCreditsButton.get(), shown);
    Show(*this, mExitButton.get(), shown);
    Show(*this, mProfilesButton.get(), shown);
    Show(*this, mOnlineButton.get(), shown);
    // Without custom content the button stays off, and its place on the page remains empty.
    Show(*this, mCustomButton.get(), shown && mHasCustomContent);
}

void CMainDlg::BuildProfilesPage() {
    const bool shown = mPage == pg_profiles;
    if (shown && !mNewProfileButton) {
        mNewProfileButton = MakeButton(mc_new_profile, "CREATENEWPROFILE");
        mDeleteProfileButton = MakeButton(mc_delete_profile, "DELETEPROFILE");
        mUseProfileButton = MakeButton(mc_use_profile, "USESELECTEDPROFILE");
        mProfilesCancelButton = MakeButton(mc_profiles_cancel, "CANCEL");
        mProfileList = MakeList(mc_profile_list);
        // Shares its id with the bar of the display modes, so it is reached through its member and
        // not by id.
        mProfileScrollbar = MakeScrollbar(mc_list_scrollbar, mProfileList.get());
    }
    ShowAll(*this,
            {mNewProfileButton.get(), mDeleteProfileButton.get(), mUseProfileButton.get(), mProfilesCancelButton.get(),
             mProfileList.get(), mProfileScrollbar.get()},
            shown);
}

// The name field is empty when it is made. Shown again, it still holds its last text unless
// something else clears it.
void CMainDlg::BuildNewProfilePage() {
    const bool shown = mPage == pg_new_profile;
    if (shown && !mConfirmCreateButton) {
        mConfirmCreateButton = MakeButton(mc_confirm_create, "CONFIRMCREATE");
        mCreateCancelButton = MakeButton(mc_create_cancel, "CANCEL");
        mProfileNameEdit = MakeEdit(mc_profile_name, false, kNameMaxChars, std::string());
    }
    Show(*this, mConfirmCreateButton.get(), shown);
    Show(*this, mCreateCancelButton.get(), shown);
    Show(*this, mProfileNameEdit.get(), shown);
}

void CMainDlg::BuildOptionsPage() {
    const bool shown = mPage == pg_options;
    // Without settings this makes nothing and the pointers stay null, so the next visit tries
    // again.
    if (shown && !mOptionsOkButton)
        CreateOptionsControls();
    ShowAll(*this,
            {mOptionsOkButton.get(), mOptionsCancelButton.get(), mGfxTab.get(), mSfxTab.get(), mNetTab.get(),
             mGameTab.get()},
            shown);
    // On other pages the order of the tabs does not matter.
    if (!shown)
        return;
    // The current tab is drawn over its neighbours.
    switch (mOptionsTab) {
        case ot_graphics:
            BringToFront(mGfxTab.get());
            break;
        case ot_sound:
            BringToFront(mSfxTab.get());
            break;
        case ot_network:
            BringToFront(mNetTab.get());
            break;
        default:
            BringToFront(mGameTab.get());
            break;
    }
}

// A tab's controls are shown only if both the page and the tab are current. Each group is handled
// on every call, so changing the tab takes the old controls off in the same pass that adds the new
// ones.
void CMainDlg::BuildOptionsTabs() {
    const bool options = mPage == pg_options;
    const bool graphics = options && mOptionsTab == ot_graphics;
    ShowAll(*this,
            {mDisplayModeList.get(), mDisplayModeScrollbar.get(), mFullscreenCheckbox.get(), mDetailSlider.get(),
             mGammaSlider.get(), mSmoothAnimsCheckbox.get()},
            graphics);

    const bool sound = options && mOptionsTab == ot_sound;
    ShowAll(*this,
            {mSfxVolumeSlider.get(), mSpeechVolumeSlider.get(), mMusicVolumeSlider.get(), mSubtitlesCheckbox.get()},
            sound);

    const bool network = options && mOptionsTab == ot_network;
    Show(*this, mAutoSendCheckbox.get(), network);
    Show(*this, mProxyGroupBox.get(), network);
    // The fields are children of the group and not of the dialog. The test is needed because the
    // group itself is dereferenced, which Show cannot catch.
    if (mProxyGroupBox)
        ShowAll(*mProxyGroupBox,
                {mProxyHostEdit.get(), mProxyPortEdit.get(), mProxyUserEdit.get(), mProxyPasswordEdit.get()}, network);

    const bool game = options && mOptionsTab == ot_game;
    Show(*this, mGameSpeedSlider.get(), game);
    Show(*this, mChatAmountSlider.get(), game);
    // The step meter is a bonus: its box appears only once that bonus is available.
    Show(*this, mStepMeterCheckbox.get(), game && IsBonusAvailable("StepMeter", false));
}

// Tabs and return button are made on the first visit, whereas the thumbnails already stand in
// their vectors and are only shown or taken off here.
void CMainDlg::BuildBonusPage() {
    const bool shown = mPage == pg_bonus;
    if (shown && !mReturnBonusButton) {
        mReturnBonusButton = MakeButton(mc_return_bonus, "RETURNBONUS");
        for (int i = 0; i < kBonusTabCount; ++i) {
            // The loop index gives both id and label, and the same index stores the tab, which is
            // what GetControl relies on.
            auto tab = MakeTab(mc_bonus_tab_first + i, kBonusTabLabels[i]);
            // The icon takes the label's place; without it the label shows.
            tab->mIconImage = Img(mBonusTabIcons[size_t(i)].get());
            mBonusTabs[size_t(i)] = std::move(tab);
        }
    }

    // Videos are tested one by one by name, so there can be gaps between the shown ones. The other
    // kinds are shown from the front up to a count.
    const bool videos = shown && mBonusTab == bt_videos;
    for (const auto& thumb : mVideoThumbs)
        Show(*this, thumb.get(), videos && IsVideoAvailable(thumb->mName));
    // Relies on the thumbnails having the same order as the items of their kind. With 2 of 5
    // reached, the first two are shown and the rest taken off.
    auto showFirst = [&](std::vector<std::unique_ptr<Sexy::ThumbnailWidget>>& thumbs, int tab, int kind) {
        // A count of 0 for a tab that is not current removes all its thumbnails.
        const int available = shown && mBonusTab == tab ? CountBonusItems(kind, 1) : 0;
        for (size_t i = 0; i < thumbs.size(); ++i)
            Show(*this, thumbs[i].get(), int(i) < available);
    };
    showFirst(mPuzzleThumbs, bt_puzzles, SBonusItem::k_puzzle);
    showFirst(mMakingOfThumbs, bt_making_of, SBonusItem::k_making_of);
    showFirst(mRoomThumbs, bt_rooms, SBonusItem::k_room);

    for (const auto& tab : mBonusTabs)
        Show(*this, tab.get(), shown);
    Show(*this, mReturnBonusButton.get(), shown);
    if (shown) {
        // Scrolled thumbnails move up behind the tabs. Thumbnails added just now would otherwise
        // lie over tabs that have been on the dialog for longer, so the tabs are raised on every
        // call.
        for (const auto& tab : mBonusTabs)
            BringToFront(tab.get());
    }
    // Last of all, so that the return button also stays above thumbnails scrolled beneath it.
    BringToFront(mReturnBonusButton.get());
}

// The uploaded lines are no controls: the page itself has only these two buttons.
void CMainDlg::BuildSendPage() {
    const bool shown = mPage == pg_send;
    if (shown && !mSendButton) {
        mSendButton = MakeButton(mc_send, "SEND");
        mSendCancelButton = MakeButton(mc_send_cancel, "CANCEL");
    }
    Show(*this, mSendButton.get(), shown);
    Show(*this, mSendCancelButton.get(), shown);
}

// The two bars have ids of their own here, unlike those of the other lists.
void CMainDlg::BuildCustomPage() {
    const bool shown = mPage == pg_custom;
    if (shown && !mPlayCustomButton) {
        mPlayCustomButton = MakeButton(mc_play_custom, "PLAYCUSTOM");
        mCustomCancelButton = MakeButton(mc_custom_cancel, "CANCEL");
        mCampaignList = MakeList(mc_campaign_list);
        mCampaignScrollbar = MakeScrollbar(mc_campaign_scrollbar, mCampaignList.get());
        mMissionList = MakeList(mc_mission_list);
        mMissionScrollbar = MakeScrollbar(mc_mission_scrollbar, mMissionList.get());
        // Called once, when both lists exist. Content that changes later needs another call from
        // elsewhere.
        FillCustomLists();
    }
    ShowAll(*this,
            {mPlayCustomButton.get(), mCustomCancelButton.get(), mCampaignList.get(), mCampaignScrollbar.get(),
             mMissionList.get(), mMissionScrollbar.get()},
            shown);
}

// ---- positions ----

void CMainDlg::LayoutControls(int width) {
    // The centre from which all tables count. An odd width is rounded down.
    const int c = width / 2;
    // Generic, because each table is an array of a different length and so a different type.
    auto placeAll = [&](const auto& table) {
        for (const SPlacement& p : table)
            Place(GetControl(p.id), c, p);
    };
    // A box is as wide as its label, which depends on the text, so it can be centred only once it
    // exists. With a width of 150, the full-screen box goes to c - 75 - 120 = c - 195.
    auto moveBox = [&](int id) {
        Sexy::Widget* box = GetControl(id);
        if (!box)
            return;
        for (const SBoxPlacement& p : kBoxPlacements) {
            if (p.id == id)
                box->Move(c - box->mWidth / 2 + p.dx, p.y);
        }
    };

    // Places only the controls of the current page and tab. The others keep their old places until
    // they are shown, so each change of page, tab or width needs a new layout.
    switch (mPage) {
        case pg_main:
            placeAll(kMainPage);
            break;
        case pg_profiles:
            placeAll(kProfilesPage);
            PlaceScrollbar(mProfileScrollbar.get(), mProfileList.get());
            break;
        case pg_new_profile:
            placeAll(kNewProfilePage);
            break;
        case pg_options:
            placeAll(kOptionsPage);
            switch (mOptionsTab) {
                case ot_graphics:
                    placeAll(kGraphicsTab);
                    // After placeAll, because the bar is derived from the list's new position.
                    PlaceScrollbar(mDisplayModeScrollbar.get(), mDisplayModeList.get());
                    moveBox(mc_fullscreen);
                    moveBox(mc_smooth_anims);
                    break;
                case ot_sound:
                    placeAll(kSoundTab);
                    moveBox(mc_subtitles);
                    break;
                case ot_network:
                    moveBox(mc_auto_send);
                    placeAll(kNetworkTab);
                    break;
                default:
                    placeAll(kGameTab);
                    moveBox(mc_step_meter);
                    break;
            }
            break;
        case pg_bonus:
            placeAll(kBonusPage);
            // Thumbnails have no entries in the tables: their places follow from their index and
            // the scroll offset.
            LayoutThumbnails(width);
            break;
        case pg_send:
            placeAll(kSendPage);
            break;
        case pg_custom:
            placeAll(kCustomPage);
            PlaceScrollbar(mCampaignScrollbar.get(), mCampaignList.get());
            PlaceScrollbar(mMissionScrollbar.get(), mMissionList.get());
            break;
        default:
            break;
    }
}

void CMainDlg::LayoutThumbnails(int width) {
    // Every thumbnail of the tab has its cell, shown or not: a video not yet available leaves
    // its cell empty.
    const int c = width / 2;
    // The overview and feature tabs have no thumbnails and fall through to the default.
    switch (mBonusTab) {
        case bt_videos:
            for (size_t i = 0; i < mVideoThumbs.size(); ++i) {
                const int n = int(i);
                // Five cells of 120 at a step of 144 span 4 * 144 + 120 = 696, and half of that is
                // the 348. Index 7 falls in column 2 of row 1, at x = c - 60 and y = 268.
                mVideoThumbs[i]->Resize(c - 348 + 144 * (n % kVideoColumns), kThumbTop + 114 * (n / kVideoColumns), 120,
                                        90);
            }
            break;
        case bt_puzzles:
            for (size_t i = 0; i < mPuzzleThumbs.size(); ++i) {
                const int n = int(i);
                // Four cells span 3 * 184 + 160 = 712, half of which is 356. Index 5 goes to x = c
                // - 172 and y = 298 plus the offset. The row step of 144 must equal kPuzzleRow in
                // ClampScroll, or the scroll limit would not fit the content.
                mPuzzleThumbs[i]->Resize(c - 356 + 184 * (n % kPuzzleColumns),
                                         kThumbTop + 144 * (n / kPuzzleColumns) + mPuzzleScroll, 160, 120);
            }
            break;
        case bt_making_of:
            for (size_t i = 0; i < mMakingOfThumbs.size(); ++i) {
                const int n = int(i);
                // The same grid as the puzzles but without an offset: this tab does not scroll,
                // and ClampScroll has no case for it either.
                mMakingOfThumbs[i]->Resize(c - 356 + 184 * (n % kPuzzleColumns), kThumbTop + 144 * (n / kPuzzleColumns),
                                           160, 120);
            }
            break;
        case bt_rooms:
            for (size_t i = 0; i < mRoomThumbs.size(); ++i)
                mRoomThumbs[i]->Resize((width - 800) / 2 + 60, kThumbTop + 140 * int(i) + mRoomsScroll, 160, 120);
            break;
        default:
            break;
    }
}
