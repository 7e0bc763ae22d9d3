// Starting missions from the queues, leaving and restarting them, and the start of the automatic
// sending of a new best solution.
#include <algorithm>
#include <cstdlib>

#include "app/settings.h"
#include "campaign_fixture.h"
#include "data/data_file.h"
#include "data/text_table.h"
#include "graphics/animator.h"
#include "graphics/graphics.h"
#include "imaging/scene/room_gr_representation.h"
#include "online_standin.h"
#include "platform/missing_files.h"
#include "room/active_room.h"
#include "room/doubles.h"
#include "room/history/room_history.h"
#include "room/model/move_replay.h"
#include "room/model/room.h"
#include "scripting/script_host.h"

namespace {

// Takes missions from the map into the room and back again. The running room, the room history and
// the replay step are globals, so the fixture resets them around each test; a g_ReplayStep of -1
// stands for normal play, 0 for a replay at its first step.
class MissionTest : public CampaignTest {
protected:
    void SetUp() override {
        doubles::Install();
        CampaignTest::SetUp();
        g_ReplayStep = -1;
    }
    // Undoes SetUp in reverse: the room and the history go while the campaign and the doubles
    // still stand, and the doubles, installed first, leave last.
    void TearDown() override {
        g_ActRoom.reset();
        g_RoomHistory.Shutdown();
        CampaignTest::TearDown();
        doubles::Uninstall();
        g_ReplayStep = -1;
    }
    // Real room files that the room model loads.
    void AddRoomFiles(std::initializer_list<const char*> rooms, const std::string& folder) {
        // The files are written by the room's own SaveToStream, so they have the form the loader
        // reads. The folder must end in a slash, because the path is joined as text: "Rooms/" and
        // "a" give "Rooms/a.txt", relative to the working folder.
        for (const char* name : rooms) {
            CRoom room(21, 16, 30, 30);
            CFileStrDataStream s;
            room.SaveToStream(s, name);
            std::filesystem::create_directories(dir.path() / folder);
            ASSERT_TRUE(s.Save(folder + name + ".txt"));
        }
    }
    // One update after one drawn frame: what the room view does while the map is shown.
    void Frame() {
        // The order matters: Update starts a queued mission only once the loading screen has been
        // drawn, so an update without a draw before it leaves the queue waiting.
        campaign->Draw();
        campaign->Update();
    }
    bool Called(const std::string& call) const {
        return std::find(doubles::g_ScriptCalls.begin(), doubles::g_ScriptCalls.end(), call) !=
               doubles::g_ScriptCalls.end();
    }

    CGraphics graphics{nullptr};
    // The campaign works on these settings without being handed them: tests switch autoSend on
    // here and read here that a dialog's answer has switched it off.
    CGameSettings settings;
};

// A chain of two missions, so passing "a" opens "b". No test writes a room file for the intro
// "gone"; which of the other files exist is up to each test.
const char kMap[] = R"(CLUSTER Reef
{
   ROOM a
   {
      INTRO hello
      INTRO gone
      INTRO bye
   }
   ROOM b
   {
   }
}
)";

TEST_F(MissionTest, IntroRoomsRunBeforeTheirMissionAndMissingOnesAreSkipped) {
    AddRoomFiles({"a", "b", "hello", "bye"}, "Custom/Campaigns/Deep/Rooms/");
    CCampaign& c = Load(kMap);
    c.QueueMission(&Node("a"));
    // "hello", "bye" and "a" itself: the intro without a file is dropped while queueing, not when
    // its turn comes, or there would be four entries.
    ASSERT_EQ(c.playQueue.size(), 3u);
    c.Update();  // no loading screen drawn yet: nothing starts
    EXPECT_EQ(g_ActRoom, nullptr);
    // The grid of the room before fades no further into the new one.
    g_FadeValue.SetValue(0.5f);
    g_FadeAnimator = std::make_unique<CAnimator>();
    Frame();
    ASSERT_NE(g_ActRoom, nullptr);
    EXPECT_EQ(g_FadeAnimator, nullptr);
    EXPECT_EQ(g_FadeValue.PeekValue(), 0.0f);
    EXPECT_TRUE(g_FadeValue.changed);
    EXPECT_EQ(g_CurrentMissionNode->name, "hello");
    EXPECT_TRUE(g_CurrentMissionNode->intro);
    EXPECT_EQ(host.modes.back(), sm_room);
    EXPECT_EQ(host.caption, "hello");
    // An intro is told from a mission in three places: the host's interface is off, the room takes
    // no control from the player, and the statistics carry the intro flag.
    EXPECT_FALSE(host.interfaceActive);
    EXPECT_TRUE(g_ActRoom->ControlDisabled());
    EXPECT_TRUE(profile->GetCurrentRoomStats()->intro);

    c.LeaveRoom(true, false);
    EXPECT_EQ(host.modes.back(), sm_campaign);
    EXPECT_EQ(g_ActRoom, nullptr);
    // Reset by hand, so that the second start again depends on the draw inside Frame.
    c.loadingScreenDrawn = false;
    Frame();
    EXPECT_EQ(g_CurrentMissionNode->name, "bye");
    // The queue moves on whichever value the first argument has: true after "hello", false here.
    c.LeaveRoom(false, false);
    Frame();
    // Compared by address, because the mission is the map's own node. The intros are temporary
    // nodes, which is why they are checked by name.
    EXPECT_EQ(g_CurrentMissionNode, &Node("a"));
    EXPECT_TRUE(c.playQueue.empty());
}

TEST_F(MissionTest, LeavingASolvedRoomRecordsTheAttemptAndMayEnterTheNext) {
    AddRoomFiles({"a", "b"}, "Custom/Campaigns/Deep/Rooms/");
    CCampaign& c = Load(kMap);
    // StartMission enters the room at once, past the queue and the loading screen.
    ASSERT_TRUE(c.StartMission(&Node("a"), false));
    // Moves and record are filled in by hand, so no real solution has to be played in an empty
    // room.
    g_ActRoom->moves = 7;
    g_ActRoom->movesRecord = "xyz";
    g_ActRoom->SetSolved(0);
    g_ActRoom->autoEnterNextRoom = true;
    c.LeaveRoom(true, false);
    const CRoomStats* record = profile->GetRoomStats("a.txt", false, false);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->attempts, 1);
    // The stored solution is the room's move record behind an asterisk: "xyz" becomes "*xyz".
    EXPECT_EQ(record->bestSolution, "*xyz");
    EXPECT_TRUE(Node("b").IsAccessible());
    // Leaving only queues the next mission; a later update, after a draw, would start it.
    ASSERT_EQ(c.playQueue.size(), 1u);
    EXPECT_EQ(c.playQueue.front(), &Node("b"));

    // With the next mission passed already, the map comes back.
    c.playQueue.clear();
    Solve("b");
    ASSERT_TRUE(c.StartMission(&Node("a"), false));
    g_ActRoom->SetSolved(0);
    g_ActRoom->autoEnterNextRoom = true;
    c.LeaveRoom(true, false);
    EXPECT_TRUE(c.playQueue.empty());
}

TEST_F(MissionTest, ARestartReloadsTheRoomAfterTheScriptSnapshot) {
    AddRoomFiles({"a"}, "Custom/Campaigns/Deep/Rooms/");
    CCampaign& c = Load(kMap);
    ASSERT_TRUE(c.StartMission(&Node("a"), false));
    // Forgets the modes of the first start, so the check at the end sees the restart alone: a
    // single sm_room, with no visit to the map in between.
    host.modes.clear();
    // Where the sanitizers' checks link the real script host into this program, its events are
    // not logged here; the real host's restart event is tested with the scripts themselves.
    doubles::g_ScriptCalls.clear();
    if (g_ScriptHost)
        g_ScriptHost->RaiseScriptEvent(0, {});
    const bool eventsLogged = !doubles::g_ScriptCalls.empty();
    doubles::g_ScriptCalls.clear();
    c.RestartRoom();
    ASSERT_NE(g_ActRoom, nullptr);
    // The start and the restart make one attempt together; the run begun anew has not added its
    // own yet.
    EXPECT_EQ(profile->GetCurrentRoomStats()->attempts, 1);
    const auto& calls = doubles::g_ScriptCalls;
    const auto saved = std::find(calls.begin(), calls.end(), "SaveScriptSnapshot");
    const auto loaded = std::find(calls.begin(), calls.end(), "LoadScriptSnapshot");
    // A call that was not logged gives end(), so this holds only if both were logged and the save
    // came first.
    EXPECT_TRUE(saved < loaded && loaded != calls.end());
    if (eventsLogged) {
        // The scripts hear of the restart only after their saved state is back, so a handler's
        // changes are not overwritten by the load.
        const auto restartEvent = std::find(calls.begin(), calls.end(), "Event:26");
        EXPECT_TRUE(loaded < restartEvent && restartEvent != calls.end());
    }
    EXPECT_EQ(host.modes, (std::vector<int>{sm_room}));
}

// The room file names the film shown once the room is solved: a name that leaves the game's
// folders is a missing film (a device such as /dev/zero would be read for ever).
TEST_F(MissionTest, ASuccessFilmNamedOutsideTheGameFoldersIsMissingAndNotPlayed) {
    std::vector<std::string> missing;
    platform::SetMissingFileObserver([&](const std::string& name) { missing.push_back(name); });
    // An absolute path is refused even though it leads into the game's own Video folder.
    const std::string outside = (dir.path() / "Video/won.ogg").string();
    // Only the first name is accepted. The backslashes spell the same device as the name before
    // them, and the fifth name starts in Video but climbs two levels, one above the working
    // folder, before it comes down again.
    for (const std::string& film : std::vector<std::string>{"Video/won.ogg", "/dev/zero", "\\dev\\zero", "../won.ogg",
                                                            "Video/../../Deep/Video/won.ogg", outside}) {
        CRoom room(21, 16, 30, 30);
        room.successVideo = film;
        CFileStrDataStream s;
        room.SaveToStream(s, "a");
        std::filesystem::create_directories(dir.path() / "Custom/Campaigns/Deep/Rooms");
        ASSERT_TRUE(s.Save("Custom/Campaigns/Deep/Rooms/a.txt"));
        CCampaign& c = Load(kMap);
        ASSERT_TRUE(c.StartMission(&Node("a"), false));
        // The name survives saving and loading unchanged, so the refusal happens when the film is
        // due and not when the room is read.
        ASSERT_EQ(g_ActRoom->successVideo, film);
        host.videos.clear();
        missing.clear();
        g_ActRoom->SetSolved(0);
        c.LeaveRoom(true, false);
        const bool inside = film == "Video/won.ogg";
        // Each name lands in exactly one of the two lists, spelt as in the room file: asked of the
        // host, or reported missing.
        EXPECT_EQ(host.videos, inside ? std::vector<std::string>{film} : std::vector<std::string>{}) << film;
        EXPECT_EQ(missing, inside ? std::vector<std::string>{} : std::vector<std::string>{film}) << film;
    }
    // The observer refers to the local list, so it is removed before that list goes out of scope.
    platform::SetMissingFileObserver({});
}

TEST_F(MissionTest, AReplayPlaysTheStoredSolutionAndRecordsNothing) {
    AddRoomFiles({"a"}, "Custom/Campaigns/Deep/Rooms/");
    CCampaign& c = Load(kMap);
    Solve("a");
    c.replayQueue.push_back(&Node("a"));
    Frame();
    ASSERT_NE(g_ActRoom, nullptr);
    EXPECT_EQ(g_ReplayStep, 0);
    // The replay takes its moves from the stored solution, here the "abc" that Solve left in the
    // profile.
    EXPECT_EQ(g_ActRoom->movesRecord, "abc");
    EXPECT_TRUE(g_ReplayRunning);
    c.LeaveRoom(false, false);
    // The one attempt is the one from Solve; the replay adds none.
    EXPECT_EQ(profile->GetRoomStats("a.txt", false, false)->attempts, 1);
}

TEST_F(MissionTest, AReplayOfAMissingRoomLeavesNormalPlay) {
    AddRoomFiles({"b"}, "Custom/Campaigns/Deep/Rooms/");
    CCampaign& c = Load(kMap);
    // With a stored solution in place, the missing room file is the only thing that can stop the
    // replay.
    Solve("a");
    c.replayQueue.push_back(&Node("a"));
    Frame();
    EXPECT_EQ(g_ActRoom, nullptr);
    EXPECT_EQ(g_ReplayStep, -1);
    // The failed entry leaves the queue, so later updates do not try it again.
    EXPECT_TRUE(c.replayQueue.empty());
}

TEST_F(MissionTest, QueuedSingleRoomsOutliveLaterQueues) {
    AddRoomFiles({"a", "b", "hello"}, "Custom/Campaigns/Deep/Rooms/");
    AddRoomFiles({"bonus"}, "Bonuses/");
    CCampaign& c = Load(kMap);
    EXPECT_FALSE(c.QueueSingleRoom("Bonuses/none.txt"));
    ASSERT_TRUE(c.QueueSingleRoom("Bonuses/bonus.txt"));
    c.QueueMission(&Node("a"));  // drops only the temporary nodes that nobody holds
    // The bonus room, "hello" and "a"; the intros "gone" and "bye" have no file here.
    ASSERT_EQ(c.playQueue.size(), 3u);
    EXPECT_EQ(c.playQueue.front()->name, "Bonuses/bonus.txt");
    // The bonus room and "hello"; "a" belongs to the map and is not counted.
    EXPECT_EQ(c.temporaryNodes.size(), 2u);
    Frame();
    ASSERT_NE(g_ActRoom, nullptr);
    // A single room keeps its whole path as file name and as key of its record, where a mission of
    // the map is recorded as just "a.txt".
    EXPECT_EQ(g_ActRoom->GetFileName(), "Bonuses/bonus.txt");
    EXPECT_NE(profile->GetRoomStats("Bonuses/bonus.txt", false, false), nullptr);
}

TEST_F(MissionTest, OnlyANewBestOfTheBuiltInCampaignIsSent) {
    settings.autoSend = true;
    AddRoomFiles({"a", "b", "hello"}, "Rooms/");
    CCampaign& c = Load(kMap, "default");
    // Starts from an empty queue, so that the front taken in the lambda below is the intro queued
    // by this test.
    c.playQueue.clear();
    const auto play = [&](const char* room, int moves) {
        // An intro is no node of the map, so FindNode gives null for "hello" and the node comes
        // from the front of the queue.
        ASSERT_TRUE(c.StartMission(c.FindNode(room) ? c.FindNode(room) : c.playQueue.front(), false));
        g_ActRoom->moves = moves;
        g_ActRoom->SetSolved(0);
        c.LeaveRoom(true, false);
    };
    play("a", 10);
    EXPECT_TRUE(c.sendingActive);
    EXPECT_EQ(c.sendingRecord, profile->GetRoomStats("a.txt", false, false));
    // Cleared by hand, or the flag left by the first solution would hide whether the second one
    // sets it.
    c.sendingActive = false;
    play("a", 12);  // more moves, same stars
    EXPECT_FALSE(c.sendingActive);

    // An intro room is never sent.
    c.QueueMission(&Node("a"));
    // A first solution, which would count as a new best if "hello" were a mission.
    play("hello", 1);
    EXPECT_FALSE(c.sendingActive);

    // Any answer to a failure message turns the sending off.
    c.sendingActive = c.messageOpen = true;
    c.DialogButtonDepress(CCampaign::kSendingDialog, 0);
    EXPECT_FALSE(settings.autoSend);
    EXPECT_FALSE(c.sendingActive);
    EXPECT_FALSE(c.messageOpen);
}

// The overlay is drawn first; the next update logs in and posts. A refused solution is told with
// the room's title and the update goes on behind the message; a failed login ends the update.
// Any answer turns the sending off.
TEST_F(MissionTest, AFailedSendingShowsOneMessageAndTurnsTheSendingOff) {
    for (const char* v : {"https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        unsetenv(v);
    test::OnlineStandIn standIn(dir.path() / "standin");
    ASSERT_TRUE(standIn.Running()) << "the stand-in did not start (python3 and openssl are needed)";
    setenv("SSL_CERT_FILE", standIn.AuthorityFile().c_str(), 1);
    // Login and logout succeed and only the post is refused, so the first message can come from
    // nothing but the solution.
    standIn.Answer("/q2/_clientlogin.php", "ok;SID42");
    standIn.Answer("/q2/_post.php", "solver_ko");
    standIn.Answer("/q2/_logout.php", "ok");
    settings.serverAddress = "127.0.0.1/q2";
    settings.serverPort = standIn.Port();
    settings.autoSend = true;
    // The refusal text is a format: %s takes the room's title and %% prints one percent sign, so
    // "(100%%)" is shown as "(100%)".
    WriteFile("strings.txt",
              "SOLUTION_NOT_ACCEPTED %s was refused (100%%)\nDISABLING_AUTOSEND Off.\n"
              "CANNOTCONNECT No line.\n");
    // The room "Arch" gets the title "Coral Arch", which lets the message show that it uses the
    // title and not the file name.
    WriteFile("rooms.txt", "r Arch Coral Arch\n");
    CTextTable texts;
    ASSERT_EQ(texts.LoadStringTable("strings.txt"), 3);
    ASSERT_EQ(texts.LoadRoomTable("rooms.txt"), 1);
    host.mainDialog = true;
    AddRoomFiles({"Arch", "Cove"}, "Rooms/");
    CCampaign& c = Load("CLUSTER Reef\n{\nROOM Arch\n{\n}\nROOM Cove\n{\n}\n}\n", "default");
    c.playQueue.clear();
    // Brings the campaign to the point just before sending: the room is solved and left, the
    // overlay is drawn, and nothing is posted until the next Update.
    const auto solve = [&](const char* room) {
        ASSERT_TRUE(c.StartMission(&Node(room), false));
        g_ActRoom->SetSolved(0);
        c.LeaveRoom(true, false);
        ASSERT_TRUE(c.sendingActive);
        c.Draw();  // the overlay
    };

    solve("Arch");
    int marks = host.dirtyMarks;
    c.Update();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Coral Arch was refused (100%) Off.");
    EXPECT_EQ(host.messages[0].dialogId, CCampaign::kSendingDialog);
    EXPECT_TRUE(c.messageOpen);
    EXPECT_GT(host.dirtyMarks, marks) << "the map's update runs behind the message";
    // Login, post and logout, in this order: a refused post still closes the session.
    ASSERT_EQ(standIn.Requests().size(), 3u);
    EXPECT_NE(standIn.Requests()[2].find("/_logout.php"), std::string::npos) << "logged out after the post";
    c.DialogButtonDepress(CCampaign::kSendingDialog, 0);
    EXPECT_FALSE(settings.autoSend);
    EXPECT_FALSE(c.sendingActive);

    // The answer to the first message switched this off, and nothing is sent without it.
    settings.autoSend = true;
    settings.serverPort = 1;  // nothing listens there
    // Another room than before: "Arch" has its record already, and solving it again with no better
    // result would not be sent.
    solve("Cove");
    marks = host.dirtyMarks;
    c.Update();
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[1].text, "No line. Off.");
    EXPECT_EQ(host.dirtyMarks, marks) << "a failed login ends the update";
    EXPECT_TRUE(c.sendingActive) << "the overlay stays while the message is open";
    unsetenv("SSL_CERT_FILE");
}

TEST_F(MissionTest, AViewingOnlyProfileSendsNothing) {
    settings.autoSend = true;
    AddRoomFiles({"a"}, "Rooms/");
    // The only difference from a case that does send: the campaign is the built-in one, autoSend
    // is on and the solution is the first for its room.
    profile->SetActiveProfile("Ann", false);
    CCampaign& c = Load(kMap, "default");
    c.playQueue.clear();
    ASSERT_TRUE(c.StartMission(&Node("a"), false));
    g_ActRoom->SetSolved(0);
    c.LeaveRoom(true, false);
    EXPECT_FALSE(c.sendingActive);
}

}  // namespace
