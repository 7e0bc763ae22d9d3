// What the menu's buttons do, pressed through the running application.
#include <gtest/gtest.h>

#include "data/text_table.h"
#include "framework/dialog.h"
#include "framework/edit_widget.h"
#include "framework/list_widget.h"
#include "main_menu_fixture.h"

namespace {

// Presses menu buttons, by id through ButtonDepress or with a click on the control, and reads the
// outcome from the application's dialogs, the menu's pages and a few globals. Tests that need
// another page than the new-profile one make their profiles before the menu opens, because a menu
// without any profile starts there. OpenOn then waits for the page change to end, since buttons
// are ignored while one runs. GetTargetPage tells where a running change leads, so it can be
// checked right after a press.
class MenuActionsTest : public MainMenuTest {
protected:
    std::string Lines(int dialogId) const {
        auto* dialog = dynamic_cast<Sexy::Dialog*>(app->GetDialog(dialogId));
        return dialog ? dialog->mDialogLines : std::string("<none>");
    }
    static std::string Text(const char* key) { return g_TextTable ? g_TextTable->GetText(key) : std::string(); }
    CMainDlg& OpenOn(int page) {
        CMainDlg& dlg = OpenMenu();
        FinishTransition(dlg);
        if (page != pg_main) {
            dlg.GoToPage(page);
            FinishTransition(dlg);
        }
        return dlg;
    }
};

TEST_F(MenuActionsTest, ButtonsWithoutAnActionSaySoAndATransitionIgnoresEveryButton) {
    MakeProfiles({"Ann"});
    CMainDlg& dlg = OpenOn(pg_main);
    for (int id : {13, 17, 30, 54, 999, 5000, 0, -3}) {
        dlg.ButtonDepress(id);
        EXPECT_EQ(Lines(dlg_message), Text("UNDERCONSTRUCTIONDLG")) << id;
        // Each id has to open its own box; one left over from the round before would hide an id
        // that did nothing.
        app->KillDialog(dlg_message);
    }
    dlg.GoToPage(pg_options);
    ASSERT_TRUE(dlg.IsInTransition());
    // During a change an id with an action and one without are both dropped: the target stays the
    // options page and no message opens.
    dlg.ButtonDepress(mc_options_cancel);
    dlg.ButtonDepress(999);
    EXPECT_EQ(dlg.GetTargetPage(), pg_options);
    EXPECT_EQ(app->GetDialog(dlg_message), nullptr);
}

TEST_F(MenuActionsTest, ExitOnlyAsks) {
    MakeProfiles({"Ann"});
    CMainDlg& dlg = OpenOn(pg_main);
    ClickOn(*dlg.GetControl(mc_exit));
    auto* question = dynamic_cast<Sexy::Dialog*>(app->GetDialog(dlg_quit));
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->mDialogLines, Text("WANNAQUIT"));
    EXPECT_NE(question->mNoButton, nullptr);
    EXPECT_FALSE(g_QuitConfirmed);
}

TEST_F(MenuActionsTest, ProfilesAreChosenOnlyFromTheList) {
    MakeProfiles({"Ann", "Bob", "Cy"});
    CMainDlg& dlg = OpenOn(pg_profiles);
    auto* list = static_cast<Sexy::ListWidget*>(dlg.GetControl(mc_profile_list));
    // Index -1 clears the selection. Using a profile then explains itself in a message, while
    // deleting stays silent.
    list->SetSelect(-1);
    dlg.ButtonDepress(mc_use_profile);
    EXPECT_EQ(Lines(dlg_message), Text("SELECTPROFILEFIRST"));
    app->KillDialog(dlg_message);
    dlg.ButtonDepress(mc_delete_profile);
    EXPECT_EQ(app->GetDialog(dlg_delete_profile), nullptr) << "no selection, no question";

    list->SetSelect(2);
    dlg.ButtonDepress(mc_use_profile);
    EXPECT_EQ(profile->GetName(), "Cy");
    EXPECT_EQ(dlg.GetTargetPage(), pg_main);
}

TEST_F(MenuActionsTest, ANewProfileNeedsAFreeNameThatCanBeAFolder) {
    MakeProfiles({"Ann"});
    CMainDlg& dlg = OpenOn(pg_new_profile);
    auto* name = static_cast<Sexy::EditWidget*>(dlg.GetControl(mc_profile_name));
    const int before = int(profile->GetProfileNames().size());
    CMainDlgInspector inspect(dlg);

    // A hint keeps the menu tick it started at. No update runs between press and check, so a hint
    // started by this press carries the current tick.
    name->SetText("aNN");
    dlg.ButtonDepress(mc_confirm_create);
    EXPECT_EQ(inspect.ProfileExistsHintStart(), dlg.GetMenuTick()) << "names compare without regard to case";
    // As a folder name ".." means the parent folder, so it can never be a profile's own.
    name->SetText("..");
    dlg.ButtonDepress(mc_confirm_create);
    EXPECT_EQ(inspect.ForbiddenHintStart(), dlg.GetMenuTick());
    name->SetText("");
    dlg.ButtonDepress(mc_confirm_create);
    EXPECT_FALSE(dlg.IsInTransition());
    EXPECT_EQ(int(profile->GetProfileNames().size()), before) << "nothing was created";

    name->SetText("Dora");
    dlg.ButtonDepress(mc_confirm_create);
    EXPECT_EQ(profile->GetName(), "Dora");
    EXPECT_TRUE(profile->HasProfileName("Dora"));
    EXPECT_EQ(dlg.GetTargetPage(), pg_main) << "back to the page it was opened from";
}

TEST_F(MenuActionsTest, TheFirstProfileCannotBeSkipped) {
    CMainDlg& dlg = OpenMenu();
    ASSERT_EQ(dlg.GetPage(), pg_new_profile);
    dlg.ButtonDepress(mc_create_cancel);
    EXPECT_EQ(Lines(dlg_message), Text("MUSTCREATEPROFILE"));
    EXPECT_EQ(dlg.GetPage(), pg_new_profile);
    EXPECT_FALSE(dlg.IsInTransition());
}

TEST_F(MenuActionsTest, CustomWithNothingDownloadedGoesToTheCustomPageAtTheNextUpdate) {
    MakeProfiles({"Ann"});
    CMainDlg& dlg = OpenOn(pg_main);
    dlg.ButtonDepress(mc_custom);
    EXPECT_EQ(app->GetDialog(dlg_unpacking), nullptr) << "no wait message without packets";
    // One update is enough here; with packets waiting, the wait message must be drawn between two
    // updates.
    dlg.Update();
    EXPECT_EQ(dlg.GetTargetPage(), pg_custom);
}

TEST_F(MenuActionsTest, GalleryReturnGoesBackWhereItWasOpenedFrom) {
    MakeProfiles({"Ann"});
    CMainDlg& dlg = OpenOn(pg_bonus);
    // A tab's button id is the first tab id plus the tab's number.
    dlg.ButtonDepress(int(mc_bonus_tab_first) + int(bt_rooms));
    EXPECT_EQ(CMainDlgInspector(dlg).BonusTab(), bt_rooms);
    dlg.ButtonDepress(mc_return_bonus);
    EXPECT_EQ(dlg.GetTargetPage(), pg_main);

    FinishTransition(dlg);
    // With this flag set the return button hides the menu instead of changing its page, and clears
    // the flag.
    g_BonusPageFromCampaign = true;
    dlg.GoToPage(pg_bonus);
    FinishTransition(dlg);
    dlg.ButtonDepress(mc_return_bonus);
    EXPECT_FALSE(g_BonusPageFromCampaign);
    EXPECT_FALSE(g_MainMenu->IsShown()) << "the menu leaves for the campaign map";
    EXPECT_EQ(dlg.GetTargetPage(), pg_bonus) << "not to the main page";
}

}  // namespace
