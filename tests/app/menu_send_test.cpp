// Sending solutions from the running menu to the online service's local stand-in: by the ONLINE
// button and the send page, and by switching automatic sending on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "data/text_table.h"
#include "framework/button_widget.h"
#include "framework/checkbox.h"
#include "framework/dialog.h"
#include "framework/edit_widget.h"
#include "main_menu_fixture.h"
#include "menus/main_menu/login_dialog.h"
#include "menus/online/online_service.h"
#include "menus/online_standin.h"
#include "menus/posted_solution.h"

namespace {

class MenuSendTest : public MainMenuTest {
protected:
    void SetUp() override {
        MainMenuTest::SetUp();
        for (const char* v : {"https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            unsetenv(v);
        standIn = std::make_unique<test::OnlineStandIn>(config.path() / "standin");
        // A fatal failure in SetUp makes the test framework skip the test body.
        ASSERT_TRUE(standIn->Running()) << "the stand-in did not start (python3 and openssl are needed)";
        setenv("SSL_CERT_FILE", standIn->AuthorityFile().c_str(), 1);
        g_Settings->serverAddress = "127.0.0.1/q2";
        g_Settings->serverPort = standIn->Port();
        standIn->Answer("/q2/_clientlogin.php", "ok;SID5");
        // This entry matches the 10 moves and 3 stars that Solved records, so Held counts as known
        // and only Cave and Reef remain to be sent.
        standIn->Answer("/q2/_roomlist.php", "Held;10;3;");
        standIn->Answer("/q2/_post.php", "solver_ok");
        standIn->Answer("/q2/_logout.php", "ok");
        // The session id is global, and one left by an earlier test must not carry over into this
        // login.
        g_OnlineSessionId.clear();
        MakeProfiles({"Ann"});
        Solved("Cave", "RRUL");
        Solved("Reef", "LLDD");
        Solved("Held", "UU");  // the service holds this one as it is
    }
    void TearDown() override {
        unsetenv("SSL_CERT_FILE");
        MainMenuTest::TearDown();
    }
    // Writes into the current profile, so MakeProfiles has to run first. The room is given without
    // its extension, which is also how it appears in the posts.
    void Solved(const std::string& room, const std::string& solution) {
        CRoomStats* r = profile->GetRoomStats(room + ".txt", true, false);
        r->bestStars = 3;
        r->bestSolveMoves = 10;
        r->bestTime = 100;
        r->bestSolution = solution;
    }
    // Types into the login dialog and continues.
    void LogIn() {
        // The cast gives null both when no login is open and when the dialog has another type, and
        // the assert covers both.
        auto* login = dynamic_cast<CLoginDlg*>(app->GetDialog(dlg_login));
        ASSERT_NE(login, nullptr);
        login->mNameEdit->SetText("diver");
        login->mPasswordEdit->SetText("secret");
        ClickOn(*login->mContinueButton);
    }
    // The menu opened and the ONLINE button pressed: the send page, with the login dialog over it.
    CMainDlg& OpenSendPage() {
        CMainDlg& dlg = OpenMenu();
        FinishTransition(dlg);
        ClickOn(*dlg.GetControl(mc_online));
        FinishTransition(dlg);
        return dlg;
    }
    // The options' automatic sending ticked and confirmed, and the login that it asks for given.
    void SwitchAutomaticSendingOn() {
        CMainDlg& dlg = OpenMenu();
        FinishTransition(dlg);
        dlg.GoToPage(pg_options);
        FinishTransition(dlg);
        ClickOn(*dlg.GetControl(mc_net_tab));
        ClickOn(*dlg.GetControl(mc_auto_send));
        // OK opens the login at once, so LogIn can find it without a frame in between.
        ClickOn(*dlg.GetControl(mc_options_ok));
        LogIn();
    }
    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        // Cuts out the text between "/_" and ".php": in "/q2/_post.php" these stand at 3 and 9, so
        // 9 - 3 - 2 = 4 characters from position 5 give "post".
        for (const std::string& r : standIn->Requests())
            paths.push_back(r.substr(r.find("/_") + 2, r.find(".php") - r.find("/_") - 2));
        return paths;
    }
    std::vector<std::pair<std::string, std::string>> Posted() const {
        std::vector<std::pair<std::string, std::string>> posted;
        for (const std::string& r : standIn->Requests())
            if (r.find("_post.php") != std::string::npos)
                posted.push_back(test::PostedSolution(r));
        return posted;
    }
    std::string Notice() const {
        auto* notice = dynamic_cast<Sexy::Dialog*>(app->GetDialog(dlg_message));
        return notice ? notice->mDialogLines : std::string("<none>");
    }

    std::unique_ptr<test::OnlineStandIn> standIn;
};

using Posts = std::vector<std::pair<std::string, std::string>>;

TEST_F(MenuSendTest, OnlineButtonLogsInListsWhatIsNewAndSendPostsItFrameByFrame) {
    CMainDlg& dlg = OpenSendPage();
    EXPECT_EQ(dlg.GetPage(), pg_send);
    LogIn();
    EXPECT_EQ(app->GetDialog(dlg_login), nullptr);
    EXPECT_EQ(CMainDlgInspector(dlg).UploadLines().size(), 2u) << "the rooms the service lacks";
    // Listing is a session of its own that ends with a logout; sending logs in again.
    EXPECT_EQ(Paths(), (std::vector<std::string>{"clientlogin", "roomlist", "logout"}));
    EXPECT_EQ(test::FormField(standIn->Requests()[0], "username"), "diver");

    ClickOn(*dlg.GetControl(mc_send));
    // The loop ends when the page starts to leave; the limit of 10 frames turns a stuck upload
    // into failed checks instead of a hang.
    for (int i = 0; i < 10 && dlg.GetPage() == pg_send && !dlg.IsInTransition(); ++i)
        Pass();
    EXPECT_EQ(Posted(), (Posts{{"Cave", "RRUL"}, {"Reef", "LLDD"}})) << "the stand-in decrypts both";
    EXPECT_EQ(Paths().back(), "logout");
    EXPECT_EQ(Notice(), g_TextTable ? g_TextTable->GetText("NOTHING_TO_UPLOAD") : "");
    EXPECT_EQ(dlg.GetTargetPage(), pg_main);
}

TEST_F(MenuSendTest, SendGoesOnWhenTheAccountBelongsToAnotherProfile) {
    CMainDlg& dlg = OpenSendPage();
    LogIn();
    // Replaced only after the listing has logged in, so it is the login made for sending that
    // meets this answer.
    standIn->Answer("/q2/_clientlogin.php", "bad_profile:Reefer;SID6");
    ClickOn(*dlg.GetControl(mc_send));
    for (int i = 0; i < 10 && !dlg.IsInTransition(); ++i)
        Pass();
    EXPECT_EQ(Posted().size(), 2u);
}

TEST_F(MenuSendTest, SwitchingAutomaticSendingOnPostsBehindTheProgressDialog) {
    g_Settings->autoSend = false;
    SwitchAutomaticSendingOn();
    EXPECT_NE(app->GetDialog(dlg_upload_progress), nullptr);
    for (int i = 0; i < 10 && app->GetDialog(dlg_upload_progress); ++i)
        Pass();
    EXPECT_EQ(app->GetDialog(dlg_upload_progress), nullptr);
    EXPECT_EQ(Posted(), (Posts{{"Cave", "RRUL"}, {"Reef", "LLDD"}}));
    // Here one login serves the list and both posts, unlike the send page, where the listing logs
    // out before anything is sent.
    EXPECT_EQ(Paths(), (std::vector<std::string>{"clientlogin", "roomlist", "post", "post", "logout"}));
    EXPECT_TRUE(g_Settings->autoSend);
    EXPECT_EQ(app->GetDialog(dlg_message), nullptr) << "a good automatic upload shows nothing";
}

TEST_F(MenuSendTest, AFailedRoomListSwitchesAutomaticSendingOffAgain) {
    // Status 500 fails the second request, after the login has succeeded.
    standIn->Answer("/q2/_roomlist.php", "", 500);
    g_Settings->autoSend = false;
    SwitchAutomaticSendingOn();
    // No frame is run before these checks: the failure is handled by the time the login click
    // returns.
    EXPECT_FALSE(g_Settings->autoSend);
    EXPECT_EQ(app->GetDialog(dlg_upload_progress), nullptr);
    EXPECT_EQ(Notice(), g_TextTable ? g_TextTable->GetText("SERVERERR") : "");
    EXPECT_EQ(Paths(), (std::vector<std::string>{"clientlogin", "roomlist"})) << "no logout on failure";
}

TEST_F(MenuSendTest, AutomaticSendingGoesThroughAnAuthenticatingProxy) {
    // The password contains a percent sequence on purpose. Placed unescaped in a proxy URL, "%41"
    // would be decoded to "A", and the proxy would be offered "pAss" instead.
    test::ProxyStandIn proxy(config.path() / "proxy", "ann", "p%41ss");
    ASSERT_TRUE(proxy.Running());
    CGameSettings& s = *g_Settings;
    s.autoSend = false;
    s.useProxy = true;
    s.proxyHost = "127.0.0.1";
    s.proxyPort = proxy.Port();
    s.proxyUser = "ann";
    s.proxyPasswd = "p%41ss";
    SwitchAutomaticSendingOn();
    for (int i = 0; i < 10 && app->GetDialog(dlg_upload_progress); ++i)
        Pass();
    EXPECT_EQ(Posted(), (Posts{{"Cave", "RRUL"}, {"Reef", "LLDD"}})) << "the stand-in decrypts both";
    // Each connection is challenged once and then let through with the credentials.
    const std::vector<std::string> seen = proxy.Requests();
    const auto admitted = std::count_if(seen.begin(), seen.end(),
                                        [](const std::string& r) { return r.find("\tgood") != std::string::npos; });
    EXPECT_EQ(size_t(admitted), standIn->Requests().size()) << "every request went through the proxy";
}

}  // namespace
