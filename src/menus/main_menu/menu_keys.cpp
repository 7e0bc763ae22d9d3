// What connects the main menu dialog's controls with each other: its keys, the click sound, the
// choice of a line in its lists, the profile list, which controls are usable, the message boxes
// of the menus and the answers they give.
#include <algorithm>

#include "app/app.h"
#include "app/board.h"
#include "app/settings.h"
#include "app/sound/sound_system.h"
#include "data/string_utils.h"
#include "framework/dialog.h"
#include "framework/key_codes.h"
#include "framework/widget_manager.h"
#include "graphics/graphics.h"
#include "graphics/image.h"
#include "menus/main_menu/login_dialog.h"
#include "menus/main_menu/main_dlg.h"
#include "menus/main_menu/menu_look.h"
#include "menus/main_menu/message_text.h"
#include "menus/online/online_service.h"
#include "menus/profile/profile.h"
#include "platform/text_encoding.h"

namespace {

using menu_look::Img;

// Handles input that does not come from a plain button press, and the state that ties the controls
// together. Keys and double clicks are turned into control ids and handed to ButtonDepress, so
// they take the same path as the buttons. UpdateControlStates derives what is usable from the
// page, the tab and the running transition. ShowMessage builds a box whose answer returns through
// DialogButtonDepress; that method runs the matching answer first and closes the box afterwards.
// The login answers lead on to the solution upload or to LoginFailureStep.
constexpr const char* kClickSound = "Sounds/Interface/click.wav";

// Escape presses the back button of the page.
constexpr int kBackButtons[kMenuPageCount] = {
    mc_exit, mc_profiles_cancel, mc_create_cancel, mc_options_cancel, mc_return_bonus, mc_send_cancel, mc_custom_cancel,
};
// Distance that one press of Page Up or Page Down moves the bonus gallery, before ClampScroll
// limits it.
constexpr int kPageScrollStep = 500;

// Fixed width of a message box; its height follows from the text in ShowMessage.
constexpr int kMessageWidth = 320;
const Sexy::Color kMessageBlack(0, 0, 0, 255);
const Sexy::Color kMessageText(107, 191, 255, 255);

// Accepts null, since the controls of a page may not exist. The flag is inverted because the
// widget stores "disabled".
void Enable(Sexy::Widget* widget, bool enabled) {
    if (widget)
        widget->SetDisabled(!enabled);
}

// Gives one state to a group of controls; null entries in the list are skipped by Enable.
void EnableAll(std::initializer_list<Sexy::Widget*> widgets, bool enabled) {
    for (Sexy::Widget* widget : widgets)
        Enable(widget, enabled);
}

}  // namespace

// ---- keys ----

void CMainDlg::KeyDown(int key, bool /*shift*/, bool /*control*/, bool /*alt*/) {
    // Escape, the arrows and the paging keys act here; other keys are ignored.
    switch (key) {
        case Sexy::KEYCODE_ESCAPE:
            // Besides blocking the key during a transition, this keeps mPage inside kBackButtons,
            // which has one entry for each of the seven pages. pg_quit is 7 and would read past
            // its end.
            if (mInTransition || mPage < pg_main || mPage >= kMenuPageCount)
                return;
            // The very first profile must be made: that page has no way back.
            if (mPage == pg_new_profile && mReturnPage == pg_main)
                return;
            // The table is indexed by page, so its order must follow EMenuPage: pg_options is 3
            // and gives mc_options_cancel. ButtonDepress is called without ButtonPress, so Escape
            // makes no click sound.
            ButtonDepress(kBackButtons[mPage]);
            break;
        case Sexy::KEYCODE_UP:
            // The arrow keys are only noted as held; no scrolling happens in this method.
            mUpHeld = true;
            break;
        case Sexy::KEYCODE_DOWN:
            mDownHeld = true;
            break;
        case Sexy::KEYCODE_PRIOR:
        case Sexy::KEYCODE_NEXT: {
            if (mPage != pg_bonus)
                return;
            // Points at the offset of the current view, which is changed in place. Null means
            // there is nothing to scroll. Page Up adds 500 and Page Down subtracts 500, and
            // ClampScroll must follow because the step itself checks no limit.
            int32_t* offset = CurrentScrollOffset();
            if (!offset)
                return;
            *offset += key == Sexy::KEYCODE_PRIOR ? kPageScrollStep : -kPageScrollStep;
            ClampScroll();
            break;
        }
        default:
            break;
    }
}

// ---- the click ----

void CMainDlg::PlayClickSound() {
    // The click is optional: without a sound system the callers go on silently.
    if (!g_SoundSystem)
        return;
    const int sound = g_SoundSystem->LoadSoundFile(kClickSound, false, kSoundCategoryInterface);
    // Falls back to the default volume while no settings are loaded.
    const int volume = g_Settings ? g_Settings->sfxVolume : kDefaultSfxVolume;
    g_SoundSystem->PlayBuffer(sound, volume, false, false, 0, 0, 0, 1.0f);
}

// Plays the click for whichever button is pressed, as the ignored id shows; the action itself
// belongs to ButtonDepress.
void CMainDlg::ButtonPress(int /*id*/) {
    PlayClickSound();
}

// ---- lists ----

void CMainDlg::ListClicked(int listId, int index, int clickCount) {
    // Exactly two clicks count as a double click; a count of three just selects the line again.
    const bool doubleClick = clickCount == 2;
    switch (listId) {
        case mc_profile_list:
            if (!mProfileList)
                return;
            // The line must be selected before ButtonDepress runs, because mc_use_profile takes
            // its profile from the list's selection and not from an argument.
            mProfileList->SetSelect(index);
            // List clicks do not pass through ButtonPress here, so the sound is played explicitly.
            PlayClickSound();
            if (doubleClick)
                ButtonDepress(mc_use_profile);
            break;
        case mc_display_mode_list:
            // The mode takes effect on OK.
            if (!mDisplayModeList)
                return;
            mDisplayModeList->SetSelect(index);
            PlayClickSound();
            break;
        case mc_campaign_list:
        case mc_mission_list: {
            // At most one custom campaign or mission is chosen.
            Sexy::ListWidget* chosen = listId == mc_campaign_list ? mCampaignList.get() : mMissionList.get();
            Sexy::ListWidget* other = listId == mc_campaign_list ? mMissionList.get() : mCampaignList.get();
            if (!chosen)
                return;
            // Clearing the other list matters to PlaySelectedCustomContent, which looks at the
            // campaigns first: a leftover campaign choice would win over the mission just clicked.
            if (other)
                other->SetSelect(-1);
            chosen->SetSelect(index);
            PlayClickSound();
            if (doubleClick)
                ButtonDepress(mc_play_custom);
            break;
        }
        default:
            break;
    }
}

// Rebuilds the list from the profile names and selects the active profile. Any earlier selection
// is lost, so a caller that wants to keep it has to set it again, as AnswerDeleteProfile does.
void CMainDlg::RefreshProfileList() {
    if (!mProfileList)
        return;
    mProfileList->RemoveAll();
    if (!g_ActProfile)
        return;
    std::vector<std::string> names = g_ActProfile->GetProfileNames();
    // The stable sort keeps names that differ only in case in the order they were delivered.
    std::stable_sort(names.begin(), names.end(), platform::LessIgnoringCase);
    for (const std::string& name : names)
        mProfileList->AddLine(name, false);
    const std::string active = g_ActProfile->GetName();
    // Stays -1, no selection, when no line matches. With the lines "Anna" and "bob" and the active
    // name "BOB", the loop stops at 1.
    int selected = -1;
    for (int i = 0; i < mProfileList->GetLineCount(); ++i) {
        if (EqualNoCase(mProfileList->GetStringAt(i), active)) {
            selected = i;
            break;
        }
    }
    mProfileList->SetSelect(selected);
}

// ---- enabled states ----

void CMainDlg::UpdateControlStates() {
    // A page's controls work only while it is the current page and no transition runs, so during a
    // page change this is false for every page.
    auto pageEnabled = [this](int page) { return mPage == page && !mInTransition; };

    const bool main = pageEnabled(pg_main);
    EnableAll({mStartButton.get(), mBonusButton.get(), mOptionsButton.get(), mExitButton.get(), mProfilesButton.get(),
               mCreditsButton.get(), mOnlineButton.get(), mCustomButton.get()},
              main);

    // One button stands for the whole page: while it is null, the page's block is skipped. The
    // blocks below use the same test.
    if (mNewProfileButton) {
        const bool profiles = pageEnabled(pg_profiles);
        EnableAll({mNewProfileButton.get(), mDeleteProfileButton.get(), mUseProfileButton.get(), mProfileList.get(),
                   mProfileScrollbar.get()},
                  profiles);
        // Without a profile to return to there is nothing to cancel to.
        const bool canReturn = !mSelectedProfileName.empty() || !ActiveProfileName().empty();
        Enable(mProfilesCancelButton.get(), profiles && canReturn);
    }

    if (mConfirmCreateButton)
        EnableAll({mConfirmCreateButton.get(), mCreateCancelButton.get(), mProfileNameEdit.get()},
                  pageEnabled(pg_new_profile));

    if (mOptionsOkButton) {
        const bool options = pageEnabled(pg_options);
        EnableAll({mOptionsOkButton.get(), mOptionsCancelButton.get()}, options);
        // The order must match EOptionsTab, because UpdateTabRow compares the position in this
        // array with mOptionsTab.
        Sexy::ButtonWidget* tabs[kOptionsTabCount] = {mGfxTab.get(), mSfxTab.get(), mNetTab.get(), mGameTab.get()};
        UpdateTabRow(tabs, kOptionsTabCount, mOptionsTab, options);
        // Controls of the other tabs are disabled even while the options page is open.
        auto tabEnabled = [&](int tab) { return options && mOptionsTab == tab; };
        EnableAll({mDisplayModeList.get(), mDisplayModeScrollbar.get(), mFullscreenCheckbox.get(),
                   mSmoothAnimsCheckbox.get(), mDetailSlider.get(), mGammaSlider.get()},
                  tabEnabled(ot_graphics));
        EnableAll(
            {mSfxVolumeSlider.get(), mMusicVolumeSlider.get(), mSpeechVolumeSlider.get(), mSubtitlesCheckbox.get()},
            tabEnabled(ot_sound));
        EnableAll({mAutoSendCheckbox.get(), mProxyGroupBox.get()}, tabEnabled(ot_network));
        EnableAll({mChatAmountSlider.get(), mGameSpeedSlider.get(), mStepMeterCheckbox.get()}, tabEnabled(ot_game));
    }

    if (mReturnBonusButton) {
        const bool bonus = pageEnabled(pg_bonus);
        Enable(mReturnBonusButton.get(), bonus);
        Sexy::ButtonWidget* tabs[kBonusTabCount];
        for (int i = 0; i < kBonusTabCount; ++i)
            tabs[i] = mBonusTabs[size_t(i)].get();
        UpdateTabRow(tabs, kBonusTabCount, mBonusTab, bonus);
        for (const auto& thumb : mVideoThumbs)
            Enable(thumb.get(), bonus && mBonusTab == bt_videos);
        // The position of a thumbnail is also its number among the bonus items of the puzzle kind,
        // so both must be kept in the same order.
        for (size_t i = 0; i < mPuzzleThumbs.size(); ++i) {
            Sexy::ThumbnailWidget& thumb = *mPuzzleThumbs[i];
            Enable(&thumb, bonus && mBonusTab == bt_puzzles);
            // A solved puzzle shows its finished picture.
            auto item = FindBonusItemOfKind(SBonusItem::k_puzzle, int(i));
            if (item == mBonusItems.end())
                continue;
            // Chosen anew on each call, so a puzzle solved since the last one changes its picture.
            // If the chosen picture is missing, the thumbnail keeps the one it has.
            CImage* picture = mSolvedBonuses.count(item->name) ? item->solvedImage : item->image;
            if (picture)
                thumb.mImage = Img(picture);
        }
        for (const auto& thumb : mMakingOfThumbs)
            Enable(thumb.get(), bonus);
        for (const auto& thumb : mRoomThumbs)
            Enable(thumb.get(), bonus);
    }

    if (mSendButton)
        EnableAll({mSendButton.get(), mSendCancelButton.get()}, pageEnabled(pg_send));

    if (mPlayCustomButton)
        EnableAll({mPlayCustomButton.get(), mCustomCancelButton.get(), mCampaignList.get(), mCampaignScrollbar.get(),
                   mMissionList.get(), mMissionScrollbar.get()},
                  pageEnabled(pg_custom));
}

// Shared by the options and the bonus tabs. With the page enabled and tab 2 current, tab 2 is
// disabled and wears mi_tab_disabled, while the others can be pressed and wear mi_tab. With the
// page disabled, all are disabled and wear mi_tab.
void CMainDlg::UpdateTabRow(Sexy::ButtonWidget* const* tabs, int count, int current, bool pageEnabled) {
    // The current tab cannot be pressed again; it wears the look of the page below it.
    const bool images = Image(mi_tab) && Image(mi_tab_disabled);
    for (int i = 0; i < count; ++i) {
        Sexy::ButtonWidget* tab = tabs[i];
        if (!tab)
            continue;
        tab->SetDisabled(!pageEnabled || i == current);
        if (images) {
            Sexy::Image* look = Img(Image(pageEnabled && i == current ? mi_tab_disabled : mi_tab));
            // Both images get the same look, so the appearance depends on the current tab and not
            // on the button's disabled state, which is also set during a transition.
            tab->mButtonImage = look;
            tab->mDisabledImage = look;
        }
    }
}

// ---- message boxes ----

void CMainDlg::ShowMessage(const std::string& text, const std::string& firstButton, const std::string& secondButton,
                           bool modal, int dialogId, Sexy::DialogListener* listener) {
    Sexy::SexyAppBase* app = App();
    if (!app)
        return;
    // The labels decide the buttons: no first label gives none, as for the unpacking message; a
    // first label alone gives one footer button; two give a YES and NO pair.
    int mode = Sexy::Dialog::BUTTONS_NONE;
    if (!firstButton.empty())
        mode = secondButton.empty() ? Sexy::Dialog::BUTTONS_FOOTER : Sexy::Dialog::BUTTONS_YES_NO;
    auto dialog = std::make_unique<Sexy::Dialog>(Img(Image(mi_dialog_frame)), nullptr, dialogId, modal, std::string(),
                                                 text, std::string(), mode);
    dialog->SetColors(
        {kMessageBlack, kMessageText, kMessageBlack, kMessageBlack, kMessageBlack, kMessageBlack, kMessageBlack});

    const bool buttonImages = Image(mi_button) && Image(mi_button_over) && Image(mi_button_press);
    // Leaves a button alone when it does not exist or has no label, so it can be called for both
    // buttons in any mode.
    auto dress = [&](Sexy::ButtonWidget* button, const std::string& label) {
        if (!button || label.empty())
            return;
        button->mLabel = label;
        menu_look::ApplyButtonLook(*button, Image(mi_button), Image(mi_button_over), Image(mi_button_press));
        if (buttonImages)
            dialog->mButtonHeight = Image(mi_button)->GetHeight();
    };
    dress(dialog->mYesButton.get(), firstButton);
    dress(dialog->mNoButton.get(), secondButton);

    // The font, the labels and the button height are set before the height is asked for, because
    // the preferred height depends on them.
    dialog->SetFont(menu_look::StyleFont(ts_normal));
    const int height = dialog->GetPreferredHeight(kMessageWidth);
    const CBoard* board = Board();
    // Centres the box on the room view, or on the application without one. In a view 800 wide the
    // left edge is (800 - 320) / 2 = 240.
    const int viewWidth = board ? board->mWidth : app->mWidth;
    const int viewHeight = board ? board->mHeight : app->mHeight;
    dialog->Resize((viewWidth - kMessageWidth) / 2, (viewHeight - height) / 2, kMessageWidth, height);
    // Must be set before the next line, which hands the ownership of the box to the application
    // and leaves the local pointer empty.
    dialog->mDialogListener = listener ? listener : this;
    app->AddDialog(std::move(dialog));
}

// A notice needs no handling of its answer: dlg_message has no case in DialogButtonDepress, so OK
// just closes the box.
void CMainDlg::ShowNotice(const std::string& textKey) {
    ShowMessage(MenuText(textKey), MenuText("OK"), std::string(), true, dlg_message, nullptr);
}

// ---- answers ----

void CMainDlg::DialogButtonDepress(int dialogId, int result) {
    switch (dialogId) {
        case dlg_delete_profile:
            if (result == da_yes)
                AnswerDeleteProfile();
            break;
        case dlg_quit:
            // Only records the confirmation; the box is still closed below like the others.
            if (result == da_yes)
                g_QuitConfirmed = true;
            break;
        case dlg_login:
            // An answer of a login dialog that is gone reads nothing and removes nothing.
            if (!AnswerLogin(result))
                return;
            break;
        case dlg_online_profile:
            AnswerOnlineProfile(result);
            break;
        default:
            break;
    }
    // Closing comes after the answer because AnswerLogin reads the text fields of the login box. A
    // box opened by the answer has another id, such as dlg_online_profile after dlg_login, so it
    // stays open.
    if (Sexy::SexyAppBase* app = App())
        app->KillDialog(dialogId);
    FocusRoomView();
}

void CMainDlg::AnswerDeleteProfile() {
    if (!mProfileList || !g_ActProfile)
        return;
    const int selected = mProfileList->GetSelect();
    if (selected >= 0 && selected < mProfileList->GetLineCount()) {
        const std::string victim = mProfileList->GetStringAt(selected);
        // After a failed deletion the user is told, and the list is still rebuilt from the names
        // that exist.
        if (!g_ActProfile->DeleteProfile(victim))
            ShowNotice("COULDNOTREMOVEPROFILE");
    }
    RefreshProfileList();
    // The selection stays where it was, on the new last line when the list became shorter.
    if (selected >= 0)
        mProfileList->SetSelect(std::min(selected, mProfileList->GetLineCount() - 1));
}

// Returns whether a login box was there to answer, not whether the login succeeded: a cancelled or
// refused login also returns true, so that the box is closed.
bool CMainDlg::AnswerLogin(int result) {
    Sexy::SexyAppBase* app = App();
    auto* login = app ? dynamic_cast<CLoginDlg*>(app->GetDialog(dlg_login)) : nullptr;
    if (!login)
        return false;
    // Anything but CONTINUE counts as cancelling, and the settings keep their earlier name and
    // password.
    if (result != da_login_continue) {
        LoginFailureStep();
        return true;
    }
    // The typed values are stored before the service is asked, since Login gets neither name nor
    // password as an argument.
    if (g_Settings) {
        g_Settings->onLineName = login->mNameEdit->GetText();
        g_Settings->onLinePasswd = login->mPasswordEdit->GetText();
        g_Settings->rememberOnLinePasswd = login->mRememberCheckbox->IsChecked();
    }
    COnlineService service;
    // Filled by Login and needed only for or_bad_profile, where the question names it.
    std::string serviceProfile;
    switch (service.Login(serviceProfile)) {
        case or_cannot_connect:
            ShowNotice("CANNOTCONNECT");
            LoginFailureStep();
            break;
        case or_server_error:
            ShowNotice("SERVERERR");
            LoginFailureStep();
            break;
        case or_logged_in:
            PrepareSolutionUpload();
            break;
        case or_not_logged_in:
            ShowMessage(MenuText("WRONGINFO") + " " + MenuText("RETRIEVEPASSWD"), MenuText("OK"), std::string(), true,
                        dlg_message, nullptr);
            LoginFailureStep();
            break;
        case or_bad_profile: {
            // The translated text is data: only its placeholders are filled. They name the
            // profile the account knows, the local one twice, and the account.
            const std::string local = ActiveProfileName();
            const std::string account = g_Settings ? g_Settings->onLineName : std::string();
            const std::string question =
                FillPlaceholders(MenuText("BAD_PROFILE"), {serviceProfile, local, local, account});
            ShowMessage(question, MenuText("YES"), MenuText("NO"), true, dlg_online_profile, this);
            break;
        }
        default:
            break;
    }
    return true;
}

// Handles the answer to a differing profile name. NO keeps the service's profile and goes on to
// the upload; YES resets the profile first, and the upload is prepared only if that succeeds.
void CMainDlg::AnswerOnlineProfile(int result) {
    if (result != da_yes) {
        PrepareSolutionUpload();
        return;
    }
    COnlineService service;
    switch (service.ResetProfile()) {
        case or_profile_reset:
            PrepareSolutionUpload();
            break;
        case or_cannot_connect:
            ShowNotice("CANNOTCONNECT");
            LoginFailureStep();
            break;
        case or_server_error:
            ShowNotice("SERVERERR");
            LoginFailureStep();
            break;
        default:
            break;
    }
}
