// The menu's answers to its login dialog and to the question about the account's profile, with
// the online service's local stand-in where a login runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "framework/checkbox.h"
#include "framework/dialog.h"
#include "framework/edit_widget.h"
#include "main_menu_fixture.h"
#include "menus/main_menu/login_dialog.h"
#include "menus/online_standin.h"

namespace {

class MenuLoginTest : public MainMenuTest {
protected:
    void SetUp() override {
        MainMenuTest::SetUp();
        MakeProfiles({"Ann"});
        dlg = &OpenMenu();
        // The ONLINE button's way: the send page waits for the login's answer.
        dlg->GoToPage(pg_send);
        FinishTransition(*dlg);
    }
    CLoginDlg& OpenLogin(const std::string& name, const std::string& password) {
        auto login = std::make_unique<CLoginDlg>(dlg_login, &name, &password, true, dlg);
        CLoginDlg& shown = *login;
        app->AddDialog(std::move(login));
        return shown;
    }

    CMainDlg* dlg = nullptr;
};

TEST_F(MenuLoginTest, CancelledLoginReturnsToTheMainPage) {
    OpenLogin("diver", "secret");
    dlg->DialogButtonDepress(dlg_login, da_login_cancel);
    EXPECT_EQ(app->GetDialog(dlg_login), nullptr);
    EXPECT_TRUE(dlg->IsInTransition());
    EXPECT_EQ(dlg->GetTargetPage(), pg_main);
    EXPECT_EQ(Input().GetFocus(), board);
}

TEST_F(MenuLoginTest, CancelledLoginForAutomaticSendingSwitchesItOff) {
    g_Settings->autoSend = true;
    CMainDlgInspector(*dlg).AutoSendLogin() = true;
    OpenLogin("diver", "secret");
    // A message box's YES code is no CONTINUE of the login dialog.
    dlg->DialogButtonDepress(dlg_login, da_yes);
    EXPECT_FALSE(g_Settings->autoSend);
    EXPECT_FALSE(CMainDlgInspector(*dlg).AutoSendLogin());
    EXPECT_FALSE(dlg->IsInTransition());
    EXPECT_EQ(app->GetDialog(dlg_login), nullptr);
}

TEST_F(MenuLoginTest, AnswerOfAVanishedLoginDialogReadsNothing) {
    g_Settings->onLineName = "kept";
    dlg->DialogButtonDepress(dlg_login, da_login_continue);
    EXPECT_EQ(g_Settings->onLineName, "kept");
    EXPECT_FALSE(dlg->IsInTransition());
}

TEST_F(MenuLoginTest, AccountOfAnotherProfileAsksBeforeSending) {
    for (const char* v : {"https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        unsetenv(v);
    test::OnlineStandIn standIn(config.path() / "standin");
    ASSERT_TRUE(standIn.Running()) << "the stand-in did not start (python3 and openssl are needed)";
    setenv("SSL_CERT_FILE", standIn.AuthorityFile().c_str(), 1);
    g_Settings->serverAddress = "127.0.0.1/q2";
    g_Settings->serverPort = standIn.Port();
    standIn.Answer("/q2/_clientlogin.php", "bad_profile:Reefer;SID9");

    CLoginDlg& login = OpenLogin("diver", "secret");
    login.mNameEdit->SetText("50%s");
    login.mRememberCheckbox->SetChecked(false, false);
    dlg->DialogButtonDepress(dlg_login, da_login_continue);
    unsetenv("SSL_CERT_FILE");

    // What was typed is stored before the login runs.
    EXPECT_EQ(g_Settings->onLineName, "50%s");
    EXPECT_FALSE(g_Settings->rememberOnLinePasswd);
    EXPECT_EQ(app->GetDialog(dlg_login), nullptr);
    auto* question = dynamic_cast<Sexy::Dialog*>(app->GetDialog(dlg_online_profile));
    ASSERT_NE(question, nullptr);
    // The account's name goes in as text: its "%s" is not filled again.
    const std::string& text = question->mDialogLines;
    EXPECT_NE(text.find("\"Reefer\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"Ann\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"50%s\""), std::string::npos) << text;
    EXPECT_NE(question->mYesButton, nullptr);
    EXPECT_NE(question->mNoButton, nullptr);
}

}  // namespace
