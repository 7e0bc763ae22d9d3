// The main menu dialog over the sample game's data: which page it opens on, its page changes,
// the controls of every page, keys, message boxes and lists, driven through the framework's input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/checkbox.h"
#include "framework/dialog.h"
#include "framework/edit_widget.h"
#include "framework/graphics.h"
#include "framework/image.h"
#include "framework/key_codes.h"
#include "framework/list_widget.h"
#include "framework/widget_manager.h"
#include "main_menu_fixture.h"
#include "menus/main_menu/menu_look.h"
#include "menus/widgets/group_box.h"

namespace {

// A missing control gives a default rectangle, so a comparison with the expected position fails as
// an ordinary mismatch instead of dereferencing null.
Sexy::Rect RectOf(const Sexy::Widget* widget) {
    return widget ? widget->GetRect() : Sexy::Rect();
}

// Existing and being shown are separate things: GetControl can return a control that the current
// page has not put on the dialog. Checking only for null would therefore miss a control left over
// from another page or tab, so the parent link is tested as well.
bool OnDialog(CMainDlg& dlg, int id) {
    Sexy::Widget* control = dlg.GetControl(id);
    return control && dlg.HasWidget(control);
}

// No profile is made before the menu opens, which is what selects this page. The dialog must
// already have its full size, without a transition to wait for.
TEST_F(MainMenuTest, FirstStartOpensTheNewProfilePageAtOnce) {
    CMainDlg& dlg = OpenMenu();
    EXPECT_EQ(dlg.GetPage(), pg_new_profile);
    EXPECT_FALSE(dlg.IsInTransition());
    EXPECT_EQ(dlg.mWidth, 500);
    EXPECT_EQ(dlg.mHeight, 242);
    // Centred in the room view.
    EXPECT_EQ(dlg.mX, (board->mWidth - 500) / 2);
    EXPECT_EQ(dlg.mY, (board->mHeight - 242) / 2);
    EXPECT_EQ(Input().GetFocus(), dlg.GetControl(mc_profile_name));
    EXPECT_TRUE(OnDialog(dlg, mc_confirm_create));
    EXPECT_FALSE(OnDialog(dlg, mc_start));
}

TEST_F(MainMenuTest, ProfilesWithoutAnActiveOneOpenTheProfilesPage) {
    // The false leaves the three profiles without an active one. The names are out of order and of
    // mixed case: a plain byte comparison would put "bob" after "Ann" and "cy" but would sort
    // capitals first, so the input order has to change for the check to pass.
    MakeProfiles({"bob", "Ann", "cy"}, false);
    CMainDlg& dlg = OpenMenu();
    ASSERT_EQ(dlg.GetPage(), pg_profiles);
    auto* list = static_cast<Sexy::ListWidget*>(dlg.GetControl(mc_profile_list));
    ASSERT_NE(list, nullptr);
    // Alphabetical without regard to case.
    EXPECT_EQ(list->mLines, (std::vector<std::string>{"Ann", "bob", "cy"}));
    EXPECT_EQ(list->GetSelect(), -1);
    // Nobody to go back to: the cancel button is off.
    EXPECT_TRUE(dlg.GetControl(mc_profiles_cancel)->mDisabled);
}

TEST_F(MainMenuTest, MainPageShowsItsButtonsWhereTheyBelong) {
    MakeProfiles({"Ann"});
    CMainDlg& dlg = OpenMenu();
    ASSERT_EQ(dlg.GetPage(), pg_main);
    EXPECT_EQ(dlg.mWidth, 500);
    EXPECT_EQ(dlg.mHeight, 376);
    // The single buttons are centred: (500 - 154) / 2 = 173. The paired ones leave equal gaps of
    // 64: the left ends at 64 + 154 = 218, the right starts at 282 and ends at 436, 64 short of
    // the dialog's width.
    EXPECT_EQ(RectOf(dlg.GetControl(mc_start)), Sexy::Rect(173, 82, 154, 41));
    EXPECT_EQ(RectOf(dlg.GetControl(mc_exit)), Sexy::Rect(173, 306, 154, 41));
    EXPECT_EQ(RectOf(dlg.GetControl(mc_profiles)), Sexy::Rect(64, 194, 154, 41));
    EXPECT_EQ(RectOf(dlg.GetControl(mc_credits)), Sexy::Rect(282, 242, 154, 41));
    for (int id : {mc_start, mc_options, mc_profiles, mc_credits, mc_online, mc_exit}) {
        EXPECT_TRUE(OnDialog(dlg, id)) << id;
        EXPECT_FALSE(dlg.GetControl(id)->mDisabled) << id;
    }
    // No campaign, so no stars: no BONUS. The sample game brings a custom campaign: CUSTOM.
    EXPECT_FALSE(OnDialog(dlg, mc_bonus));
    EXPECT_TRUE(OnDialog(dlg, mc_custom));
    // The header names the active profile.
    CMainDlgInspector inspect(dlg);
    // Only the tail of the title is compared, so the wording before the name may change without
    // breaking the test.
    EXPECT_NE(inspect.Header()->GetText().find(" : Ann"), std::string::npos);
}

TEST_F(MainMenuTest, PageChangeCollapsesThenGrowsWithEvenSizes) {
    MakeProfiles({"Ann"});
    CMainDlg& dlg = OpenMenu();
    CMainDlgInspector inspect(dlg);
    // The transition is timed in menu ticks, so the expected end is measured from the tick at
    // which the page change was asked for.
    const int start = dlg.GetMenuTick();
    dlg.GoToPage(pg_options);
    EXPECT_TRUE(dlg.IsInTransition());
    EXPECT_EQ(inspect.AnimEnd(), start + 22);
    // Every control is off while the dialog moves.
    EXPECT_TRUE(dlg.GetControl(mc_start)->mDisabled);

    bool sawDarkTitle = false;
    // Starts above every height the dialog takes here, so the first update already replaces it and
    // the loop ends with the smallest height seen.
    int collapsedHeight = 1000;
    // GetPage keeps naming the old page while the dialog collapses and changes at the turn, so the
    // loop stops on the very update that swaps the pages. The sizes checked after it are those of
    // that moment.
    while (dlg.GetPage() == pg_main) {
        dlg.Update();
        // The dialog is centred by halving the space left over. Even sizes keep that remainder's
        // parity constant, so both edges move by the same amount at each step instead of jumping
        // by a pixel.
        EXPECT_EQ(dlg.mWidth % 2, 0);
        EXPECT_EQ(dlg.mHeight % 2, 0);
        collapsedHeight = std::min(collapsedHeight, dlg.mHeight);
        // Ends the test if the page never changes, which would otherwise loop forever.
        ASSERT_LT(dlg.GetMenuTick(), start + 100);
    }
    // The turn: the bar is 66 high and (600 + 500) / 2 wide, its title dark.
    EXPECT_EQ(dlg.GetMenuTick(), start + 22);
    EXPECT_EQ(collapsedHeight, 66);
    EXPECT_EQ(dlg.mWidth, 550);
    const Sexy::Color dark = inspect.Header()->GetColor(Sexy::EditWidget::COLOR_TEXT);
    sawDarkTitle = dark == Sexy::Color(29, 54, 74, 255);
    EXPECT_TRUE(sawDarkTitle);
    // Growing takes longer for a taller page: 22 ticks scaled by the new height over the old, 516
    // * 22 / 376 = 30 in whole numbers, so the end is start + 52. The multiplication must come
    // first, as 22 / 376 alone would be 0.
    EXPECT_EQ(inspect.AnimEnd(), start + 22 + 516 * 22 / 376);

    FinishTransition(dlg);
    EXPECT_EQ(dlg.GetPage(), pg_options);
    EXPECT_EQ(dlg.mWidth, 600);
    EXPECT_EQ(dlg.mHeight, 516);
    EXPECT_EQ(inspect.Header()->GetColor(Sexy::EditWidget::COLOR_TEXT), Sexy::Color(107, 191, 255, 255));
    EXPECT_FALSE(dlg.GetControl(mc_options_ok)->mDisabled);
}

// The target equals the current page, so GetPage cannot tell when the change is over; the test
// waits for the transition itself. The controls switched off for the movement must come back on.
TEST_F(MainMenuTest, GoingToTheShownPageGrowsItAgain) {
    MakeProfiles({"Ann"});
    CMainDlg& dlg = OpenMenu();
    dlg.GoToPage(pg_main);
    FinishTransition(dlg);
    EXPECT_EQ(dlg.GetPage(), pg_main);
    EXPECT_EQ(dlg.mHeight, 376);
    EXPECT_EQ(dlg.mWidth, 500);
    EXPECT_FALSE(dlg.GetControl(mc_start)->mDisabled);
}

TEST_F(MainMenuTest, OptionsPageShowsTheCurrentTabOnly) {
    MakeProfiles({"Ann"});
    CMainDlg& dlg = OpenMenu();
    dlg.GoToPage(pg_options);
    FinishTransition(dlg);
    // All 25 controls are made, the common six and the graphics tab's are on the dialog.
    for (int id : {mc_options_ok, mc_options_cancel, mc_gfx_tab, mc_sfx_tab, mc_net_tab, mc_game_tab,
                   mc_display_mode_list, mc_fullscreen, mc_smooth_anims, mc_detail_slider, mc_gamma_slider})
        EXPECT_TRUE(OnDialog(dlg, id)) << id;
    for (int id : {mc_sfx_volume, mc_subtitles, mc_auto_send, mc_proxy_group, mc_game_speed}) {
        EXPECT_NE(dlg.GetControl(id), nullptr) << id;
        EXPECT_FALSE(OnDialog(dlg, id)) << id;
    }
    EXPECT_EQ(RectOf(dlg.GetControl(mc_display_mode_list)), Sexy::Rect(70, 134, 190, 198));
    EXPECT_EQ(RectOf(dlg.GetControl(mc_gamma_slider)), Sexy::Rect(340, 144, 200, 27));
    // The tab row at rest, and the current tab cannot be pressed again.
    EXPECT_EQ(RectOf(dlg.GetControl(mc_gfx_tab)).mX, 300 - 280);
    EXPECT_EQ(RectOf(dlg.GetControl(mc_game_tab)).mX, 300 + 20);
    EXPECT_TRUE(dlg.GetControl(mc_gfx_tab)->mDisabled);
    EXPECT_FALSE(dlg.GetControl(mc_sfx_tab)->mDisabled);

    // The network tab puts its proxy fields inside the group box.
    CMainDlgInspector(dlg).OptionsTab() = ot_network;
    dlg.BuildMenuPage();
    EXPECT_FALSE(OnDialog(dlg, mc_display_mode_list));
    EXPECT_TRUE(OnDialog(dlg, mc_proxy_group));
    Sexy::Widget* group = dlg.GetControl(mc_proxy_group);
    EXPECT_TRUE(group->HasWidget(dlg.GetControl(mc_proxy_host)));
    // The port field's position is relative to the group box, its parent, not to the dialog: it
    // ends at 390 by 80, within the box's 420 by 200. The box itself is centred on the page, (600
    // - 420) / 2 = 90.
    EXPECT_EQ(RectOf(dlg.GetControl(mc_proxy_port)), Sexy::Rect(330, 44, 60, 36));
    EXPECT_EQ(RectOf(group), Sexy::Rect(90, 172, 420, 200));
}

TEST_F(MainMenuTest, OptionsReloadEverySettingTheyCanChange) {
    MakeProfiles({"Ann"});
    CMainDlg& dlg = OpenMenu();
    dlg.GoToPage(pg_options);
    FinishTransition(dlg);
    // These pointers are taken once and used again after two page changes, so the test also
    // depends on the controls outliving the page that shows them.
    auto* subtitles = static_cast<Sexy::Checkbox*>(dlg.GetControl(mc_subtitles));
    auto* proxy = static_cast<Sexy::GroupBox*>(dlg.GetControl(mc_proxy_group));
    auto* host = static_cast<Sexy::EditWidget*>(dlg.GetControl(mc_proxy_host));
    // Edits that were cancelled: the controls differ from the settings.
    g_Settings->subtitled = true;
    g_Settings->useProxy = false;
    g_Settings->proxyHost = "proxy.example";
    subtitles->SetChecked(false, false);
    proxy->SetChecked(false, false);
    host->SetText("typed.example");

    // The reload happens on entering the options page, so the test leaves it and comes back. Each
    // transition is finished before the next page is asked for.
    dlg.GoToPage(pg_main);
    FinishTransition(dlg);
    dlg.GoToPage(pg_options);
    FinishTransition(dlg);
    EXPECT_TRUE(subtitles->IsChecked());
    EXPECT_TRUE(proxy->IsOff());
    EXPECT_EQ(host->GetText(), "proxy.example");
}

// On a first start there is no page to return to and the key must do nothing. The test then sets a
// return page by hand and tries the key both during and after a transition.
TEST_F(MainMenuTest, EscapeGoesBackOnlyWhenThereIsAWayBack) {
    CMainDlg& dlg = OpenMenu();
    ASSERT_EQ(dlg.GetPage(), pg_new_profile);
    board->HandleKeyDown(Sexy::KEYCODE_ESCAPE, false, false, false);
    EXPECT_FALSE(dlg.IsInTransition());

    CMainDlgInspector(dlg).ReturnPage() = pg_profiles;
    dlg.GoToPage(pg_new_profile);
    // Not while the page changes.
    board->HandleKeyDown(Sexy::KEYCODE_ESCAPE, false, false, false);
    // The dialog is moving either way, so the target page is what shows that the key was ignored:
    // had it been taken, the target would be the profiles page.
    EXPECT_EQ(dlg.GetTargetPage(), pg_new_profile);
    FinishTransition(dlg);
    board->HandleKeyDown(Sexy::KEYCODE_ESCAPE, false, false, false);
    EXPECT_TRUE(dlg.IsInTransition());
    EXPECT_EQ(dlg.GetTargetPage(), pg_profiles);
}

TEST_F(MainMenuTest, ArrowKeysScrollTheSendListWithinItsLimits) {
    MakeProfiles({"Ann"});
    CMainDlg& dlg = OpenMenu();
    dlg.GoToPage(pg_send);
    FinishTransition(dlg);
    CMainDlgInspector inspect(dlg);
    inspect.UploadLines().assign(12, "Room - better");  // 196 - 12 * 18 = -20 at most
    // The key press only marks the key as held; the list moves in Update, by 5 pixels each time.
    board->HandleKeyDown(Sexy::KEYCODE_DOWN, false, false, false);
    dlg.Update();
    EXPECT_EQ(inspect.SendScroll(), -5);
    // Ten more updates would reach -55 without a limit, so this shows the scroll stopping at -20.
    for (int i = 0; i < 10; ++i)
        dlg.Update();
    EXPECT_EQ(inspect.SendScroll(), -20);
    // Both held: nothing moves.
    board->HandleKeyDown(Sexy::KEYCODE_UP, false, false, false);
    dlg.Update();
    EXPECT_EQ(inspect.SendScroll(), -20);
    // Up is still held from before, so releasing down leaves one direction and the list moves back
    // by 5.
    board->HandleKeyUp(Sexy::KEYCODE_DOWN, false, false, false);
    dlg.Update();
    EXPECT_EQ(inspect.SendScroll(), -15);
    // One wheel notch is 50 pixels.
    board->HandleMouseWheel(-1, false, false, false);
    // From -15 a full notch would lead to -65, so the limit applies to the wheel too. No update
    // runs in between: the wheel acts at once, unlike the keys.
    EXPECT_EQ(inspect.SendScroll(), -20);
}

TEST_F(MainMenuTest, MessageBoxAnswersComeBackToTheMenu) {
    MakeProfiles({"Ann"});
    CMainDlg& dlg = OpenMenu();
    // The id given here decides what the answer does and is also the key for finding the box again
    // through the app.
    dlg.ShowMessage("Really?", "YES", "NO", true, dlg_quit, nullptr);
    auto* box = dynamic_cast<Sexy::Dialog*>(app->GetDialog(dlg_quit));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->mWidth, 320);
    EXPECT_EQ(box->mX, (board->mWidth - 320) / 2);
    ASSERT_NE(box->mYesButton, nullptr);
    ASSERT_NE(box->mNoButton, nullptr);
    EXPECT_EQ(box->mYesButton->mLabel, "YES");

    // NO: nothing happens but the box goes.
    ClickOn(*box->mNoButton);
    EXPECT_EQ(app->GetDialog(dlg_quit), nullptr);
    EXPECT_FALSE(g_QuitConfirmed);

    dlg.ShowMessage("Really?", "YES", "NO", true, dlg_quit, nullptr);
    // The first box went with its answer, so the pointer must be fetched anew before it is used.
    box = dynamic_cast<Sexy::Dialog*>(app->GetDialog(dlg_quit));
    ClickOn(*box->mYesButton);
    EXPECT_EQ(app->GetDialog(dlg_quit), nullptr);
    // The answer only sets the flag; the menu is still there until its next update acts on it.
    // This keeps the two steps apart, so each can be checked.
    EXPECT_TRUE(g_QuitConfirmed);
    // The keyboard goes back to the room view.
    EXPECT_EQ(Input().GetFocus(), board);
    // The next update quits.
    dlg.Update();
    EXPECT_FALSE(g_MainMenu->IsShown());
    EXPECT_TRUE(app->IsShutdown());
}

// A window that the window manager resizes lays the menu out as the options' change of size does: the page and a
// message over it are centred in the view, which is never smaller than the gallery's page.
TEST_F(MainMenuTest, AResizedWindowKeepsThePageAndItsMessageCentred) {
    MakeProfiles({"Ann"});
    CMainDlg& dlg = OpenMenu();
    app->mMinWidth = CQuelpin2App::kMinViewWidth;
    app->mMinHeight = CQuelpin2App::kMinViewHeight;
    app->FollowWindowSize(1024, 768);
    dlg.ShowMessage("Really?", "YES", "NO", true, dlg_quit, nullptr);
    // One box stays open through all the sizes, so the loop proves that an existing message is
    // moved, not merely that a new one opens in the centre.
    const Sexy::Widget* box = app->GetDialog(dlg_quit);
    ASSERT_NE(box, nullptr);
    for (const Sexy::Point window : {Sexy::Point{800, 600}, Sexy::Point{640, 480}, Sexy::Point{480, 360},
                                     Sexy::Point{1280, 1024}, Sexy::Point{1024, 768}}) {
        app->FollowWindowSize(window.mX, window.mY);
        // Windows under the minimum keep a view of 800 by 600. At 480 by 360 the 320 wide box
        // therefore still stands at (800 - 320) / 2 = 240. The list shrinks, grows and ends at the
        // starting size, so both directions are covered.
        const int width = std::max(window.mX, 800), height = std::max(window.mY, 600);
        EXPECT_EQ(board->mWidth, width);
        EXPECT_EQ(board->mHeight, height);
        EXPECT_EQ(dlg.mX, (width - dlg.mWidth) / 2) << window.mX;
        EXPECT_EQ(dlg.mY, (height - dlg.mHeight) / 2) << window.mX;
        EXPECT_EQ(box->mX, (width - box->mWidth) / 2) << window.mX;
        EXPECT_EQ(box->mY, (height - box->mHeight) / 2) << window.mX;
    }
}

TEST_F(MainMenuTest, NoticesHaveOneButtonAndWaitMessagesNone) {
    MakeProfiles({"Ann"});
    CMainDlg& dlg = OpenMenu();
    dlg.ShowNotice("CANNOTCONNECT");
    auto* notice = dynamic_cast<Sexy::Dialog*>(app->GetDialog(dlg_message));
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->IsModal());
    EXPECT_NE(notice->mYesButton, nullptr);
    EXPECT_EQ(notice->mNoButton, nullptr);
    // Empty labels are what leave out the buttons. The notice is still open at this point; the two
    // boxes have different ids and can be looked up separately.
    dlg.ShowMessage("Unpacking", "", "", true, dlg_unpacking, nullptr);
    auto* wait = dynamic_cast<Sexy::Dialog*>(app->GetDialog(dlg_unpacking));
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->mYesButton, nullptr);
    EXPECT_EQ(wait->mNoButton, nullptr);
}

// A list's lines are steel blue, the one under the pointer lime green, and the selected one light blue on a steel
// blue box.
TEST_F(MainMenuTest, AListsLinesTakeTheirColoursFromPointerAndSelection) {
    MakeProfiles({"Ann", "bob", "Cy"});
    CMainDlg& dlg = OpenMenu();
    dlg.GoToPage(pg_profiles);
    FinishTransition(dlg);
    auto* list = static_cast<Sexy::ListWidget*>(dlg.GetControl(mc_profile_list));
    ASSERT_EQ(list->GetSelect(), 0);
    const int lh = list->GetLineHeight();
    const Sexy::Point at = list->GetAbsPos();
    // Puts the pointer in the middle of the third line, in absolute coordinates as the input
    // expects. The first line is selected and the second is neither, so one drawing shows all
    // three states.
    Input().MouseMove(at.mX + 20, at.mY + list->mInsetY + lh * 2 + lh / 2);
    Sexy::MemoryImage drawn(list->mWidth, list->mHeight);
    Sexy::Graphics g(&drawn);
    list->Draw(&g);
    // The pixels of a line's band in a colour.
    const auto count = [&](int line, uint32_t rgb) {
        int n = 0;
        for (int y = list->mInsetY + lh * line; y < list->mInsetY + lh * (line + 1); ++y)
            for (int x = list->mInsetX; x < list->mWidth - list->mInsetX; ++x)
                n += (drawn.GetBits()[y * list->mWidth + x] & 0xFFFFFFu) == rgb;
        return n;
    };
    constexpr uint32_t kSteel = 0x376997, kLightBlue = 0x6BBFFF, kLime = 0x72FF00;
    // The selected line's box fills an area and must give far more pixels than text does, hence
    // the higher bound of 100 against 5.
    EXPECT_GT(count(0, kSteel), 100) << "the selected line's box";
    EXPECT_GT(count(0, kLightBlue), 5) << "the selected line's text";
    EXPECT_GT(count(1, kSteel), 5) << "a line's text";
    EXPECT_EQ(count(1, kLightBlue) + count(1, kLime), 0);
    EXPECT_GT(count(2, kLime), 5) << "the line under the pointer";
    EXPECT_EQ(count(2, kSteel), 0);
}

TEST_F(MainMenuTest, DeletingTheLastProfileKeepsTheSelectionOnTheNewLastLine) {
    MakeProfiles({"Ann", "bob", "Cy"});
    CMainDlg& dlg = OpenMenu();
    dlg.GoToPage(pg_profiles);
    FinishTransition(dlg);
    auto* list = static_cast<Sexy::ListWidget*>(dlg.GetControl(mc_profile_list));
    ASSERT_EQ(list->GetLineCount(), 3);
    EXPECT_EQ(list->GetSelect(), 0);  // the active profile
    // A click chooses the line.
    const Sexy::Point at = list->GetAbsPos();
    // Two whole lines down and 2 pixels further lands inside the third line, "Cy".
    Click(at.mX + 20, at.mY + list->mInsetY + list->GetLineHeight() * 2 + 2);
    ASSERT_EQ(list->GetSelect(), 2);

    // The question is opened directly, without the page's delete button. The YES answer finds the
    // profile to delete from the list's selection, so the click above has to come first.
    dlg.ShowMessage("Delete?", "YES", "NO", true, dlg_delete_profile, nullptr);
    ClickOn(*dynamic_cast<Sexy::Dialog*>(app->GetDialog(dlg_delete_profile))->mYesButton);
    EXPECT_FALSE(std::filesystem::exists(profiles.path() / "Cy"));
    EXPECT_EQ(list->mLines, (std::vector<std::string>{"Ann", "bob"}));
    EXPECT_EQ(list->GetSelect(), 1);
}

TEST_F(MainMenuTest, OneCustomCampaignOrMissionIsChosenAtATime) {
    MakeProfiles({"Ann"});
    CMainDlg& dlg = OpenMenu();
    dlg.GoToPage(pg_custom);
    FinishTransition(dlg);
    auto* campaigns = static_cast<Sexy::ListWidget*>(dlg.GetControl(mc_campaign_list));
    auto* missions = static_cast<Sexy::ListWidget*>(dlg.GetControl(mc_mission_list));
    ASSERT_NE(campaigns, nullptr);
    ASSERT_NE(missions, nullptr);
    // Both lists are emptied and given one known line each, so index 0 is valid whatever the
    // sample game provides.
    campaigns->RemoveAll();
    missions->RemoveAll();
    campaigns->AddLine("Deep");
    missions->AddLine("Reef");
    // The handler is called as the list would call it, with the list's id, the line and the click
    // count. It must set the selection in its own list and, as the next call shows, clear the one
    // in the other.
    dlg.ListClicked(mc_campaign_list, 0, 1);
    EXPECT_EQ(campaigns->GetSelect(), 0);
    dlg.ListClicked(mc_mission_list, 0, 1);
    EXPECT_EQ(missions->GetSelect(), 0);
    EXPECT_EQ(campaigns->GetSelect(), -1);
    // Leaving the page takes all six controls off.
    dlg.GoToPage(pg_main);
    FinishTransition(dlg);
    for (int id : {mc_play_custom, mc_custom_cancel, mc_campaign_list, mc_campaign_scrollbar, mc_mission_list,
                   mc_mission_scrollbar})
        EXPECT_FALSE(OnDialog(dlg, id)) << id;
}

}  // namespace
