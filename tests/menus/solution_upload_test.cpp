// The menu's upload of solutions, posting to the local HTTPS stand-in of the service.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "app/settings.h"
#include "data/text_table.h"
#include "menus/main_menu/message_text.h"
#include "menus/main_menu/upload_steps.h"
#include "menus/profile/profile.h"
#include "online_standin.h"
#include "posted_solution.h"
#include "support/temp_dir.h"

namespace {

void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Stands in for the real menu by turning its callbacks into short texts, kept in call order, so
// that a test compares what was called, with which values and in which sequence. ClampScroll
// leaves no event, so the expected lists hold whether or not an upload step calls it.
class RecordingMenu : public CUploadMenu {
public:
    void ShowNotice(const std::string& text) override { events.push_back("notice " + text); }
    void GoToPage(int page) override { events.push_back("page " + std::to_string(page)); }
    bool HoldsCustomCampaign() const override { return customCampaign; }
    void OpenProgressDialog() override { events.push_back("progress open"); }
    void CloseProgressDialog() override { events.push_back("progress closed"); }
    void ClampScroll() override {}

    // Hands out the events and leaves the list empty, so each expectation sees just what happened
    // since the previous Take.
    std::vector<std::string> Take() { return std::exchange(events, {}); }

    bool customCampaign = false;
    std::vector<std::string> events;
};

class UploadTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* v : {"https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            unsetenv(v);
        settings.serverAddress = "127.0.0.1/q2";
        settings.onLineName = "diver";
        settings.onLinePasswd = "secret";
        g_OnlineSessionId = "SID7";
        g_ActProfile = &profile;
        standIn = std::make_unique<test::OnlineStandIn>(dir.path() / "standin");
        // A fatal failure here keeps the test body from running, while TearDown still runs and
        // clears the globals.
        ASSERT_TRUE(standIn->Running()) << "the stand-in did not start (python3 and openssl are needed)";
        settings.serverPort = standIn->Port();
        setenv("SSL_CERT_FILE", standIn->AuthorityFile().c_str(), 1);
        standIn->Answer("/q2/_logout.php", "ok");
    }
    void TearDown() override {
        unsetenv("SSL_CERT_FILE");
        // The profile is a member of the fixture and dies with it, so the global pointer must not
        // outlast the test.
        g_ActProfile = nullptr;
    }
    // Every room gets the same record, 20 moves and 3 stars. A room list entry such as
    // "Held;20;3;" therefore equals the local record, and that room is left out of the upload.
    void Solved(const std::string& room, const std::string& solution) {
        CRoomStats* r = profile.GetRoomStats(room + ".txt", true, false);
        r->bestStars = 3;
        r->bestSolveMoves = 20;
        r->bestSolution = solution;
    }
    // Binds the fixture's own variables to the struct the upload code works on. What a step
    // changes through the temporary is then visible in the members, which is how the tests can
    // check requested, lines and items after each call.
    SUploadFields Fields() { return {requested, frameDrawn, autoSendLogin, lines, items}; }
    // Cuts the script's name out of each request, between "/_" and ".php". In "/q2/_roomlist.php"
    // these stand at 3 and 13, so 13 - 3 - 2 = 8 characters from position 5 give "roomlist".
    std::vector<std::string> Paths() {
        std::vector<std::string> paths;
        for (const std::string& r : standIn->Requests())
            paths.push_back(r.substr(r.find("/_") + 2, r.find(".php") - r.find("/_") - 2));
        return paths;
    }
    // Runs upload steps as the menu's update does, a drawn frame before each, until the upload ends.
    void RunUpload(int maxSteps = 10) {
        // The bound turns an upload that never clears requested into a failed expectation instead
        // of an endless loop.
        for (int i = 0; i < maxSteps && requested; ++i) {
            frameDrawn = true;
            UploadSolutionStep(Fields(), menu, true);
        }
    }

    test::TempDir dir;
    CGameSettings settings;
    CProfile profile{nullptr};
    std::unique_ptr<test::OnlineStandIn> standIn;
    RecordingMenu menu;
    bool requested = false, frameDrawn = true, autoSendLogin = false;
    std::vector<std::string> lines;
    std::vector<SSolutionItem> items;
};

TEST_F(UploadTest, ManualUploadPostsEachSolutionOnceAFrameWasDrawn) {
    Solved("Cave", "RRUL");
    Solved("Reef", "LLDD");
    Solved("Held", "UU");
    standIn->Answer("/q2/_roomlist.php", "Held;20;3;");
    standIn->Answer("/q2/_post.php", "solver_ok");

    PrepareSolutionUpload(Fields(), menu);
    // Cave and Reef are listed; Held is dropped because the service already has the same result
    // for it.
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_TRUE(menu.Take().empty()) << "the send page shows the list";
    EXPECT_EQ(Paths(), (std::vector<std::string>{"roomlist", "logout"}));

    // "SEND" logged in again and started the upload.
    requested = true;
    // frameDrawn starts out true in the fixture, so this step may post at once. It sends Cave and
    // clears the flag, which is what makes the following call do nothing.
    UploadSolutionStep(Fields(), menu, true);
    EXPECT_EQ(items.size(), 1u);
    EXPECT_FALSE(frameDrawn);
    UploadSolutionStep(Fields(), menu, true);
    EXPECT_EQ(items.size(), 1u) << "the next post waits for a drawn frame";
    RunUpload();
    EXPECT_TRUE(items.empty());
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(menu.Take(), (std::vector<std::string>{"notice NOTHING_TO_UPLOAD", "page 0"}))
        << "the notice ends every manual upload";

    const std::vector<std::string> requests = standIn->Requests();
    // The five requests are the room list and the logout of the preparation, one post for each of
    // the two rooms, and the closing logout.
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_EQ(test::PostedSolution(requests[2]), (std::pair<std::string, std::string>{"Cave", "RRUL"}));
    EXPECT_EQ(test::PostedSolution(requests[3]), (std::pair<std::string, std::string>{"Reef", "LLDD"}));
    EXPECT_EQ(Paths().back(), "logout");
}

TEST_F(UploadTest, RejectedPostEndsTheUploadWithTheRoomsTitleAndNoLogout) {
    CTextTable texts;
    // The text mixes a real placeholder with "%d" and "%%" on purpose: the notice below must fill
    // in just the "%s", keep "%d" as it stands and shrink "%%" to one percent sign.
    WriteText(dir.path() / "strings.txt", "SOLUTION_NOT_ACCEPTED %s was refused (%d%%)\n");
    // Gives the room Reef a title that differs from its file name, so the notice shows which of
    // the two was used.
    WriteText(dir.path() / "rooms.txt", "c Reef Coral Reef\n");
    ASSERT_EQ(texts.LoadStringTable((dir.path() / "strings.txt").string()), 1);
    ASSERT_EQ(texts.LoadRoomTable((dir.path() / "rooms.txt").string()), 1);
    Solved("Cave", "R");
    Solved("Reef", "L");
    Solved("Wreck", "D");
    standIn->Answer("/q2/_roomlist.php", "");
    PrepareSolutionUpload(Fields(), menu);
    ASSERT_EQ(items.size(), 3u);
    standIn->Answer("/q2/_post.php", "solver_ok");
    requested = true;
    RunUpload(1);
    standIn->Answer("/q2/_post.php", "solver_ko");
    RunUpload(1);
    EXPECT_FALSE(requested);
    // The refused room leaves the list like an accepted one, so three items shrink to two and then
    // to one.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].roomName, "Wreck") << "the rest stays pending";
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(menu.Take(), (std::vector<std::string>{"notice Coral Reef was refused (%d%)"}));
    EXPECT_EQ(Paths(), (std::vector<std::string>{"roomlist", "logout", "post", "post"}));
}

TEST_F(UploadTest, AutomaticUploadRunsBehindTheProgressDialog) {
    Solved("Cave", "R");
    autoSendLogin = true;
    settings.autoSend = true;
    standIn->Answer("/q2/_roomlist.php", "");
    standIn->Answer("/q2/_post.php", "solver_ok");
    PrepareSolutionUpload(Fields(), menu);
    // With autoSendLogin set, the preparation starts the upload itself; the manual way leaves
    // requested for the "SEND" button.
    EXPECT_TRUE(requested);
    EXPECT_EQ(menu.Take(), (std::vector<std::string>{"progress open"}));
    EXPECT_EQ(Paths(), (std::vector<std::string>{"roomlist"})) << "the automatic variant keeps the session";
    for (int i = 0; i < 3 && requested; ++i)
        UploadSolutionStep(Fields(), menu, false);  // the room view steps without waiting for frames
    EXPECT_FALSE(requested);
    // The flag for this one login is spent when the upload ends, while the player's lasting
    // autoSend setting stays as it was.
    EXPECT_FALSE(autoSendLogin);
    EXPECT_TRUE(settings.autoSend);
    EXPECT_EQ(menu.Take(), (std::vector<std::string>{"progress closed"})) << "nothing is shown";
    EXPECT_EQ(Paths(), (std::vector<std::string>{"roomlist", "post", "logout"}));
}

TEST_F(UploadTest, AutomaticPreparationWithNothingToSendClosesAtTheFirstStep) {
    autoSendLogin = true;
    standIn->Answer("/q2/_roomlist.php", "");
    PrepareSolutionUpload(Fields(), menu);
    EXPECT_EQ(menu.Take(), (std::vector<std::string>{"progress open"}));
    // With an empty list the preparation still opens the dialog and leaves the closing and the
    // logout to this step, so a caller has to run at least one step after an automatic
    // preparation.
    UploadSolutionStep(Fields(), menu, false);
    EXPECT_EQ(menu.Take(), (std::vector<std::string>{"progress closed"}));
    EXPECT_EQ(Paths(), (std::vector<std::string>{"roomlist", "logout"}));
}

TEST_F(UploadTest, AutomaticServerErrorSwitchesAutoSendOff) {
    Solved("Cave", "R");
    Solved("Reef", "L");
    autoSendLogin = true;
    settings.autoSend = true;
    standIn->Answer("/q2/_roomlist.php", "");
    // This answer is neither "solver_ok" nor "solver_ko", so it counts as a server error and not
    // as a verdict on the solution.
    standIn->Answer("/q2/_post.php", "maintenance");
    PrepareSolutionUpload(Fields(), menu);
    UploadSolutionStep(Fields(), menu, false);
    EXPECT_FALSE(requested);
    EXPECT_FALSE(settings.autoSend);
    EXPECT_FALSE(autoSendLogin);
    // The entry whose post failed has already left the list; Reef is the one that remains.
    EXPECT_EQ(items.size(), 1u);
    // The dialog closes before the notice appears.
    EXPECT_EQ(menu.Take(), (std::vector<std::string>{"progress open", "progress closed", "notice SERVERERR"}));
    EXPECT_EQ(Paths(), (std::vector<std::string>{"roomlist", "post"})) << "no logout on failure";
}

TEST_F(UploadTest, FailedRoomListEndsAsAFailedLogin) {
    struct Case {
        bool automatic;
        const char* roomList;
        int status;
        std::vector<std::string> events;
    };
    // An error answer in the body and a failing HTTP status end alike. Only the manual variant
    // also goes to page 0, and no progress event appears in any case, since the dialog opens only
    // after a usable room list.
    const Case cases[] = {
        {false, "not_logged_in", 200, {"notice SERVERERR", "page 0"}},
        {true, "not_logged_in", 200, {"notice SERVERERR"}},
        {true, "", 500, {"notice SERVERERR"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.automatic);
        autoSendLogin = c.automatic;
        settings.autoSend = c.automatic;
        standIn->Answer("/q2/_roomlist.php", c.roomList, c.status);
        PrepareSolutionUpload(Fields(), menu);
        EXPECT_EQ(menu.Take(), c.events);
        EXPECT_FALSE(settings.autoSend) << "automatic sending does not stay on";
        EXPECT_FALSE(autoSendLogin);
        EXPECT_FALSE(requested);
    }
    for (const std::string& path : Paths())
        EXPECT_EQ(path, "roomlist") << "neither failure logs out";
}

TEST_F(UploadTest, AutomaticSendingUnderACustomCampaignOnlyLogsOut) {
    Solved("Cave", "R");
    autoSendLogin = true;
    menu.customCampaign = true;
    // No room list answer is set up because none is asked for: the campaign check comes before
    // that request.
    PrepareSolutionUpload(Fields(), menu);
    EXPECT_FALSE(autoSendLogin);
    EXPECT_FALSE(requested);
    EXPECT_TRUE(menu.Take().empty());
    EXPECT_EQ(Paths(), (std::vector<std::string>{"logout"}));
}

TEST_F(UploadTest, ManualPreparationWithNothingNewSaysSo) {
    Solved("Held", "UU");
    standIn->Answer("/q2/_roomlist.php", "Held;20;3;");
    PrepareSolutionUpload(Fields(), menu);
    // Here the preparation itself reports and logs out, unlike the automatic variant, which leaves
    // the ending to its first step.
    EXPECT_EQ(menu.Take(), (std::vector<std::string>{"notice NOTHING_TO_UPLOAD", "page 0"}));
    EXPECT_EQ(Paths(), (std::vector<std::string>{"roomlist", "logout"}));
}

TEST(MessageText, OnlyTextPlaceholdersAreFilled) {
    struct Case {
        const char* text;
        std::vector<std::string> args;
        const char* filled;
    };
    // Each "%s" takes the next argument in order, and one without an argument left becomes blank.
    // The text is read from left to right, so in "%%s" the pair "%%" is used up first and the "s"
    // stays plain text. Other percent sequences and a lone "%" at the end pass through unchanged.
    const Case cases[] = {
        {"Room %s was not accepted.", {"Cave"}, "Room Cave was not accepted."},
        {"100%% sure: %s", {"yes"}, "100% sure: yes"},
        {"%n%d%x%p %s", {"a"}, "%n%d%x%p a"},
        {"%s and %s and %s", {"a"}, "a and  and "},
        {"%s is %s, not %s or %s", {"Bob", "Ann", "Ann", "Bob"}, "Bob is Ann, not Ann or Bob"},
        {"ends in %", {}, "ends in %"},
        {"%%s", {"x"}, "%s"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FillPlaceholders(c.text, c.args), c.filled) << c.text;
}

}  // namespace
