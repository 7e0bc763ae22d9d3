// The options page's OK through the running application: every option reaches the settings file
// and comes back after a restart; the display follows the chosen mode.
#include <gtest/gtest.h>

#include "framework/checkbox.h"
#include "framework/edit_widget.h"
#include "framework/list_widget.h"
#include "framework/slider.h"
#include "main_menu_fixture.h"
#include "menus/widgets/group_box.h"

namespace {

// Drives the options page with clicks and direct control changes, then checks what OK leaves in
// g_Settings, in the settings file and in the window size. The tests make a profile, open the
// menu, go to pg_options and finish the transition before they touch a control. Starting values
// that matter are set before OpenMenu, so that a click flips a known state.
class OptionsApplyMenuTest : public MainMenuTest {
protected:
    // The cast is unchecked, so T must be the real type of the control behind the id.
    template <class T>
    T* Control(CMainDlg& dlg, int id) {
        return static_cast<T*>(dlg.GetControl(id));
    }
    // A tab's button is disabled while its tab is current, which is how the switch is confirmed. A
    // failed assert leaves only this helper, not the calling test.
    void ShowTab(CMainDlg& dlg, int tabButton) {
        ClickOn(*dlg.GetControl(tabButton));
        ASSERT_TRUE(dlg.GetControl(tabButton)->mDisabled) << "the tab is current";
    }
};

TEST_F(OptionsApplyMenuTest, OkWritesEveryOptionAndTheyComeBackAfterARestart) {
    MakeProfiles({"Ann"});
    // The clicked options start as the opposite of what the reloaded file must hold. Automatic
    // sending stays off because switching it on makes OK open the login.
    g_Settings->autoSend = false;
    g_Settings->smoothAnims = true;
    g_Settings->subtitled = true;
    g_Settings->useProxy = false;
    CMainDlg& dlg = OpenMenu();
    dlg.GoToPage(pg_options);
    FinishTransition(dlg);

    ClickOn(*dlg.GetControl(mc_smooth_anims));
    Control<Sexy::Slider>(dlg, mc_detail_slider)->SetValue(0.0);
    ShowTab(dlg, mc_sfx_tab);
    ClickOn(*dlg.GetControl(mc_subtitles));
    ShowTab(dlg, mc_net_tab);
    auto* proxy = Control<Sexy::GroupBox>(dlg, mc_proxy_group);
    proxy->SetChecked(false, true);  // the group's title check box switched on
    ASSERT_FALSE(proxy->IsOff());
    Control<Sexy::EditWidget>(dlg, mc_proxy_host)->SetText("proxy.example");
    // The click gives the field the focus, since the characters below go to the application's
    // input and not to a named control.
    ClickOn(*dlg.GetControl(mc_proxy_port));
    Control<Sexy::EditWidget>(dlg, mc_proxy_port)->SetText("");
    for (char c : std::string("812345"))
        Input().KeyChar(c);
    EXPECT_EQ(Control<Sexy::EditWidget>(dlg, mc_proxy_port)->GetText(), "8123") << "the port field takes four digits";
    Control<Sexy::EditWidget>(dlg, mc_proxy_user)->SetText("me");
    Control<Sexy::EditWidget>(dlg, mc_proxy_password)->SetText("p:w");
    ShowTab(dlg, mc_game_tab);
    // The sliders run from 0.0 to 1.0, while the file keeps whole steps: 1.0 is saved as game
    // speed 2, and 0.0 as chat amount 0.
    Control<Sexy::Slider>(dlg, mc_game_speed)->SetValue(1.0);
    Control<Sexy::Slider>(dlg, mc_chat_amount)->SetValue(0.0);

    ClickOn(*dlg.GetControl(mc_options_ok));
    EXPECT_EQ(dlg.GetTargetPage(), pg_main) << "the main menu's OK returns to the main page";

    // A second settings object reads the same file, so values that live only in g_Settings cannot
    // satisfy the checks.
    CGameSettings restarted;
    restarted.SetFile(g_Settings->GetFile());
    restarted.Load();
    EXPECT_FALSE(restarted.smoothAnims);
    EXPECT_EQ(restarted.bgDetailLevel, 0);
    EXPECT_FALSE(restarted.subtitled);
    EXPECT_TRUE(restarted.useProxy);
    EXPECT_EQ(restarted.proxyHost, "proxy.example");
    EXPECT_EQ(restarted.proxyPort, 8123);
    EXPECT_EQ(restarted.proxyUser, "me");
    EXPECT_EQ(restarted.proxyPasswd, "p:w");
    EXPECT_EQ(restarted.gameSpeed, 2);
    EXPECT_EQ(restarted.chatAmount, 0);
    EXPECT_EQ(restarted.lastProfile, "Ann");
    EXPECT_EQ(restarted.wndXRes, app->mWidth);
    EXPECT_EQ(restarted.wndYRes, app->mHeight);
}

TEST_F(OptionsApplyMenuTest, AChosenDisplayModeResizesTheView) {
    MakeProfiles({"Ann"});
    CMainDlg& dlg = OpenMenu();
    dlg.GoToPage(pg_options);
    FinishTransition(dlg);
    auto* modes = Control<Sexy::ListWidget>(dlg, mc_display_mode_list);
    // The display offers a mode of its own beside those of the test display.
    CMainDlgInspector(dlg).DisplayModes()[1000] = SDisplayMode{1152, 864};
    // The list must be rebuilt to show the mode just added; the assert below confirms that it
    // became the last line.
    dlg.RefreshDisplayModeList();
    const int other = modes->GetLineCount() - 1;
    ASSERT_EQ(modes->GetStringAt(other), "1152x864");
    const int width = 1152, height = 864;
    modes->SetSelect(other);
    dlg.ButtonDepress(mc_options_ok);
    EXPECT_EQ(app->mWidth, width);
    EXPECT_EQ(app->mHeight, height);
    EXPECT_EQ(board->mWidth, width);
    EXPECT_EQ(board->mHeight, height);
    EXPECT_EQ(g_Settings->wndXRes, width);
    EXPECT_EQ(g_Settings->wndYRes, height);
}

TEST_F(OptionsApplyMenuTest, SwitchingAutomaticSendingOnOpensTheLogin) {
    MakeProfiles({"Ann"});
    g_Settings->autoSend = false;
    CMainDlg& dlg = OpenMenu();
    dlg.GoToPage(pg_options);
    FinishTransition(dlg);
    ShowTab(dlg, mc_net_tab);
    ClickOn(*dlg.GetControl(mc_auto_send));
    dlg.ButtonDepress(mc_options_ok);
    // The setting is already on while the login still waits for its input.
    EXPECT_NE(app->GetDialog(dlg_login), nullptr);
    EXPECT_TRUE(g_Settings->autoSend);
}

}  // namespace
