// A new player's way through the built-in campaign, driven only by the map's input and the rooms'
// ends: the intro room, a solved mission with its star, the hints, a key that opens a cluster and a
// dropped joker. Everything is then read back in a new profile and campaign, as after a restart,
// and a right click replays the stored solution.
#include <algorithm>

#include "app/settings.h"
#include "campaign_fixture.h"
#include "data/data_file.h"
#include "framework/image.h"
#include "graphics/graphics.h"
#include "room/active_room.h"
#include "room/doubles.h"
#include "room/history/room_history.h"
#include "room/model/move_replay.h"
#include "room/model/room.h"

namespace {

// Start: tutorial0 (after the intro room "hello"; holds the key to Deep) - tutorial4 - Ubercritter.
const char kMap[] = R"(CLUSTER Start
{
   ROOM tutorial0
   {
      INTRO hello
      KEY Deep
   }
   ROOM tutorial4
   {
   }
   ROOM Ubercritter
   {
   }
}
CLUSTER Deep
{
   POS 300 100
   ROOM d
   {
   }
}
)";

class CampaignStoryTest : public CampaignTest {
protected:
    void SetUp() override {
        doubles::Install();
        CampaignTest::SetUp();
        g_ReplayStep = -1;
        host.mainDialog = true;
        host.jokers = 1;
        for (const char* name : {"tutorial0", "tutorial4", "Ubercritter", "hello", "d"}) {
            CRoom room(21, 16, 30, 30);
            CFileStrDataStream s;
            room.SaveToStream(s, name);
            std::filesystem::create_directories(dir.path() / "Rooms");
            ASSERT_TRUE(s.Save(std::string("Rooms/") + name + ".txt"));
        }
        Sexy::MemoryImage joker(20, 20);
        std::fill(joker.GetBits(), joker.GetBits() + 400, 0xFFFFD700u);
        std::filesystem::create_directories(dir.path() / "Graphics/Campaign");
        ASSERT_TRUE(Sexy::WritePng(joker, (dir.path() / "Graphics/Campaign/joker.png").string()));
    }
    void TearDown() override {
        g_ActRoom.reset();
        g_RoomHistory.Shutdown();
        CampaignTest::TearDown();
        doubles::Uninstall();
        g_ReplayStep = -1;
    }

    // What the room view does while the map or a loading screen is shown.
    void Frame() {
        campaign->Draw();
        campaign->Update();
    }
    // Frames until the map shows a hint (at most ten seconds); its text key, answered at once.
    std::string NextHint() {
        const size_t before = host.messages.size();
        for (int i = 0; i < 1000 && host.messages.size() == before; ++i)
            Frame();
        if (host.messages.size() == before)
            return "";
        const SShownMessage shown = host.messages.back();
        shown.listener->DialogButtonDepress(shown.dialogId, 0);
        return shown.text;
    }
    void Click(CMissionNode& node, int button) {
        campaign->HandleMouseDown(node.GetScreenX(), node.GetScreenY());
        campaign->HandleMouseUp(node.GetScreenX(), node.GetScreenY(), button);
    }
    // The room ends solved after `moves` moves and the given play time, with its one star taken.
    void SolveRoom(int moves, const std::string& record, int stars) {
        ASSERT_NE(g_ActRoom, nullptr);
        g_ActRoom->moves = moves;
        g_ActRoom->movesRecord = record;
        g_ActRoom->collectedStars = stars;
        g_ActProfile->GetCurrentRoomStats()->time = 4000;
        g_ActRoom->SetSolved(0);
        campaign->LeaveRoom(true, false);
    }

    CGraphics graphics{nullptr};
    CGameSettings settings;
};

TEST_F(CampaignStoryTest, ANewPlayersProgressIsPlayedSavedAndReadBackAfterARestart) {
    CCampaign& c = Load(kMap, "default");
    ASSERT_TRUE(mapLoaded);
    c.LoadImages();  // as the main menu does when it opens the map
    // A new player goes from the menu straight into the first mission, its intro room first.
    c.Enter(true);
    Frame();
    ASSERT_NE(g_ActRoom, nullptr);
    ASSERT_EQ(g_CurrentMissionNode->name, "hello");
    EXPECT_TRUE(g_CurrentMissionNode->intro);
    g_ActRoom->SetSolved(0);
    c.LeaveRoom(true, false);
    // The first mission of the game waits for the intro video, then starts.
    for (int i = 0; i < 3 && !g_ActRoom; ++i)
        Frame();
    ASSERT_NE(g_ActRoom, nullptr);
    ASSERT_EQ(g_CurrentMissionNode, &Node("tutorial0"));
    ASSERT_EQ(host.videos.size(), 1u);
    EXPECT_NE(host.videos[0].find("intro.ogg"), std::string::npos);
    SolveRoom(5, "rrdl", 1);
    EXPECT_EQ(g_ActRoom, nullptr);
    EXPECT_EQ(host.modes.back(), sm_campaign);

    // The star counts, the next mission and the cluster behind the key open.
    EXPECT_EQ(c.starsGained, 1);
    EXPECT_EQ(host.starsGained, 1);
    EXPECT_TRUE(Node("tutorial0").IsSolved());
    EXPECT_TRUE(Node("tutorial4").IsAccessible());
    EXPECT_TRUE(c.FindCluster("Deep")->IsUnlocked());
    EXPECT_TRUE(Node("d").IsAccessible());
    c.Enter(false);
    EXPECT_FALSE(NextHint().empty());

    // A joker dropped on the next mission opens the one behind it.
    EXPECT_FALSE(Node("Ubercritter").IsAccessible());
    c.HandleMouseDown(10, 10);
    ASSERT_EQ(c.draggedJoker, 1);
    c.HandleMouseUp(Node("tutorial4").GetScreenX(), Node("tutorial4").GetScreenY(), 1);
    EXPECT_EQ(c.jokerPlacements.at(1), &Node("tutorial4"));
    EXPECT_TRUE(Node("Ubercritter").IsAccessible());

    // A restart: the profile saves as it closes, and everything is read back from its files.
    campaign.reset();
    profile.reset();
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "Profiles/Ann"));
    profile = std::make_unique<CProfile>(&host);
    g_ActProfile = profile.get();
    CCampaign& again = Reopen("default");
    again.LoadImages();
    const CRoomStats* record = profile->GetRoomStats("tutorial0.txt", false, false);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->bestStars, 1);
    EXPECT_EQ(record->bestSolution, "*rrdl");
    EXPECT_EQ(again.starsGained, 1);
    EXPECT_TRUE(again.FindCluster("Deep")->IsUnlocked());
    EXPECT_EQ(again.jokerPlacements.at(1), &Node("tutorial4"));
    EXPECT_TRUE(Node("Ubercritter").IsAccessible());
    // The hints already seen stay seen.
    const std::vector<std::string> seenBefore = [&] {
        std::vector<std::string> keys;
        for (const SShownMessage& m : host.messages)
            keys.push_back(m.text);
        return keys;
    }();
    again.Enter(false);
    const std::string hint = NextHint();
    EXPECT_TRUE(std::find(seenBefore.begin(), seenBefore.end(), hint) == seenBefore.end() || hint.empty()) << hint;

    // A right click on the solved mission replays its solution, recording nothing.
    host.bonuses = {"replay"};
    Click(Node("tutorial0"), -1);
    ASSERT_EQ(again.replayQueue.size(), 1u);
    Frame();
    ASSERT_NE(g_ActRoom, nullptr);
    EXPECT_EQ(g_ReplayStep, 0);
    EXPECT_EQ(g_ActRoom->movesRecord, "rrdl");
    again.LeaveRoom(false, false);
    EXPECT_EQ(profile->GetRoomStats("tutorial0.txt", false, false)->attempts, 1);
}

}  // namespace
