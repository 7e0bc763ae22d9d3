// The menu's answers to its login dialog and to the question about the account's profile, with
// the online service's local stand-in where a login runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "framework/button_widget.h"
#include "framework/checkbox.h"
#include "framework/dialog.h"
#include "framework/edit_widget.h"
#include "framework/graphics.h"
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

// The label of a button under the pointer turns lime green on the dark face of its pointer-over look: on the menu's
// pages, in its message boxes and in the login.
TEST_F(MenuLoginTest, AButtonUnderThePointerHasALimeLabel) {
    CLoginDlg& login = OpenLogin("diver", "secret");
    dlg->ShowMessage("Really?", "YES", "NO", true, dlg_quit, nullptr);
    auto* box = dynamic_cast<Sexy::Dialog*>(app->GetDialog(dlg_quit));
    ASSERT_NE(box, nullptr);
    Sexy::ButtonWidget* loginButton = nullptr;
    for (Sexy::Widget* child : login.GetChildren()) {
        if (!loginButton)
            loginButton = dynamic_cast<Sexy::ButtonWidget*>(child);
    }
    ASSERT_NE(loginButton, nullptr);
    struct Case {
        const char* name;
        Sexy::ButtonWidget* button;
    };
    const Case cases[] = {
        {"page", dynamic_cast<Sexy::ButtonWidget*>(dlg->GetControl(mc_send_cancel))},
        {"message box", box->mYesButton.get()},
        {"login", loginButton},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.button, nullptr) << c.name;
        // Over the whole button, faded in fully.
        c.button->mIsOver = true;
        for (int i = 0; i < 20; ++i)
            c.button->Update();
        Sexy::MemoryImage drawn(c.button->mWidth, c.button->mHeight);
        Sexy::Graphics g(&drawn);
        c.button->Draw(&g);
        c.button->mIsOver = false;
        int lime = 0;
        for (int i = 0; i < c.button->mWidth * c.button->mHeight; ++i) {
            const uint32_t p = drawn.GetBits()[i];
            const int r = (p >> 16) & 255, gr = (p >> 8) & 255, b = p & 255;
            lime += gr >= 180 && r < 140 && b < 60;
        }
        EXPECT_GE(lime, 8) << c.name;
    }
}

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
