// Which missions may be played, which clusters open, stars, jokers, and the hints of the
// built-in campaign.
#include <algorithm>

#include "campaign_fixture.h"
#include "graphics/image.h"

namespace {

using ProgressTest = CampaignTest;

// Reef: a - b (b holds keys to Deep and Ice), a - c; Deep: d - e, needs one key; Ice: i, needs two.
const char kKeysMap[] = R"(CLUSTER Reef
{
   ROOM a
   {
   }
   BRANCH
   {
      ROOM c
      {
         KEY Ice
      }
   }
   ROOM b
   {
      KEY Deep
      KEY Ice
      KEY Nowhere
   }
}
CLUSTER Deep
{
   POS 300 100
   ROOM d
   {
   }
   ROOM e
   {
   }
}
CLUSTER Ice
{
   POS -300 100
   ROOM i
   {
   }
}
)";

// Deep needs the one key in b, Ice the two in b and c. Solving a, b and c in turn therefore takes
// Deep from hidden to visible to open, and opens Ice last. Evaluate follows each Solve so that the
// new record is carried into the map's state.
TEST_F(ProgressTest, KeysOpenClustersOnceTheirMissionsArePassed) {
    AddRooms({"a", "b", "c", "d", "e", "i"});
    CCampaign& c = Load(kKeysMap);
    CCampaignCluster& reef = *c.FindCluster("Reef");
    // The lookup ignores case, since the map spells this cluster Deep.
    CCampaignCluster& deep = *c.FindCluster("deep");
    CCampaignCluster& ice = *c.FindCluster("Ice");
    EXPECT_TRUE(reef.IsUnlocked());
    EXPECT_TRUE(Node("a").IsAccessible());
    EXPECT_FALSE(Node("b").IsAccessible());
    EXPECT_EQ(deep.keysTotal, 1);
    // The key lies in b, which stays shut until a is passed, so it is counted in the total but not
    // as reachable, and Deep stays hidden.
    EXPECT_EQ(deep.keysReachable, 0);
    EXPECT_FALSE(deep.IsVisible());
    // A node of a hidden cluster must not be found by the mouse, even at its own position.
    EXPECT_EQ(c.NodeAt(Node("d").GetScreenX(), Node("d").GetScreenY()), nullptr);

    Solve("a");
    c.Evaluate();
    EXPECT_TRUE(Node("b").IsAccessible());
    // Now that b can be played its key is within reach. That is enough to show Deep, but opening
    // it takes the key itself.
    EXPECT_TRUE(deep.IsVisible());
    EXPECT_FALSE(deep.IsUnlocked());
    EXPECT_FALSE(Node("d").IsAccessible());

    Solve("b");
    c.Evaluate();
    EXPECT_TRUE(deep.IsUnlocked());
    EXPECT_TRUE(Node("d").IsAccessible());
    // Two keys: one passed, one not.
    EXPECT_EQ(ice.keysTotal, 2);
    EXPECT_EQ(ice.keysObtained, 1);
    EXPECT_FALSE(ice.IsUnlocked());
    // c holds the second key, so Ice now has 2 of 2.
    Solve("c");
    c.Evaluate();
    EXPECT_TRUE(ice.IsUnlocked());
}

TEST_F(ProgressTest, AMissingRoomCountsAsPassedAndOpensWhatLiesBehind) {
    AddRooms({"a", "c", "d", "e", "i"});  // "b" has no file
    CCampaign& c = Load(kKeysMap);
    Solve("a");
    c.Evaluate();
    EXPECT_FALSE(Node("b").roomExists);
    // The node itself does not report being passed. Evaluation lets the player through all the
    // same and grants the keys of b, or a lost file would block Deep for good.
    EXPECT_FALSE(Node("b").IsPassed());
    EXPECT_TRUE(c.FindCluster("Deep")->IsUnlocked());
    // A room that goes missing later is noticed by the next evaluation.
    std::filesystem::remove(dir.path() / "Custom/Campaigns/Deep/Rooms/d.txt");
    c.Evaluate();
    // d was never solved, so only the loss of its file can have opened e.
    EXPECT_TRUE(Node("e").IsAccessible());
}

// The total of 5 is the 3 stars in a plus the 2 in b. The 5 stars recorded for d stay out because
// Deep is locked; counting them would give 10. The failed attempt in b adds to the total but gains
// nothing, which leaves the 1 star from a.
TEST_F(ProgressTest, StarsCountOnlyWhereThePlayerMayGo) {
    AddRooms({"a", "b", "c", "d", "e", "i"});
    CCampaign& c = Load(kKeysMap);
    Solve("a", 1, 3);
    profile->GetRoomStats("d.txt", true, false)->starsInRoom = 5;  // behind a lock
    CRoomStats* b = profile->GetRoomStats("b.txt", true, false);
    b->RecordAttempt(false, 0, 2, 1, "x");
    c.Evaluate();
    EXPECT_EQ(c.starsTotal, 5);
    EXPECT_EQ(c.starsGained, 1);
}

TEST_F(ProgressTest, AJokerOpensAMissionUntilItIsSolved) {
    AddRooms({"a", "b", "c", "d", "e", "i"});
    host.mainDialog = true;
    // The joker count must be set before Load, which takes it over into jokerCount.
    host.jokers = 2;
    CCampaign& c = Load(kKeysMap);
    EXPECT_EQ(c.jokerCount, 2);
    profile->GetRoomStats("a.txt", true, false)->joker = 2;
    profile->GetRoomStats("e.txt", true, false)->joker = 7;  // above the count: kept, placed nowhere
    c.Evaluate();
    EXPECT_EQ(c.jokerPlacements.at(2), &Node("a"));
    EXPECT_EQ(c.jokerPlacements.count(7), 0u);
    // A joker makes a mission count as passed without being solved, and that is what opens b
    // behind it.
    EXPECT_TRUE(Node("a").IsPassed());
    EXPECT_FALSE(Node("a").IsSolved());
    EXPECT_TRUE(Node("b").IsAccessible());
    Solve("a");
    c.Evaluate();
    // Solving the mission frees its joker: evaluation clears the number in the profile's record as
    // well as the placement. The 7 on e is outside the count and is left alone.
    EXPECT_EQ(profile->GetRoomStats("a.txt", false, false)->joker, 0);
    EXPECT_EQ(c.jokerPlacements.count(2), 0u);
    EXPECT_EQ(profile->GetRoomStats("e.txt", false, false)->joker, 7);
}

TEST_F(ProgressTest, ADroppedJokerNeedsAMissionThatOpensSomething) {
    AddRooms({"a", "b", "c", "d", "e", "i"});
    host.mainDialog = true;
    host.jokers = 1;
    CCampaign& c = Load(kKeysMap);
    c.starsTotal = 1;
    // An image made in memory gives the joker a size without needing a picture file.
    c.jokerImage = std::make_unique<CImage>();
    c.jokerImage->Create(20, 20);
    // Drags joker 1 from its slot to the node. The drag ends on release whether or not the joker
    // was accepted, and after a refusal the joker is free again for the next drop.
    const auto drop = [&](CMissionNode& node) {
        c.HandleMouseDown(10, 10);  // the first free slot
        EXPECT_EQ(c.draggedJoker, 1);
        c.HandleMouseUp(node.GetScreenX(), node.GetScreenY(), 1);
        EXPECT_EQ(c.draggedJoker, 0);
    };
    Solve("a");
    c.Evaluate();
    // Evaluate works out the star total from the records, so the value set by hand has to be set
    // again.
    c.starsTotal = 1;
    drop(Node("a"));  // passed already
    EXPECT_TRUE(c.jokerPlacements.empty());
    // Nothing follows c in its branch, so its key to Ice is the only thing a joker here can open.
    drop(Node("c"));  // holds a key
    EXPECT_EQ(c.jokerPlacements.at(1), &Node("c"));
    // The placement must also be in the profile's record, from which evaluation rebuilds the map's
    // placements.
    EXPECT_EQ(profile->GetRoomStats("c.txt", false, false)->joker, 1);
    // The release ends over a node, but a joker drop must not count as a click that starts the
    // mission.
    EXPECT_TRUE(c.playQueue.empty());
}

TEST_F(ProgressTest, AShortDragIsAClickThatQueuesTheMission) {
    AddRooms({"a", "b", "c", "d", "e", "i"});
    CCampaign& c = Load(kKeysMap);
    CMissionNode& a = Node("a");
    c.HandleMouseDown(a.GetScreenX(), a.GetScreenY());
    c.HandleMouseMove(a.GetScreenX() + 2, a.GetScreenY());
    c.HandleMouseUp(a.GetScreenX() + 2, a.GetScreenY(), 1);
    ASSERT_EQ(c.playQueue.size(), 1u);
    c.playQueue.clear();
    // This press and release are 3 pixels apart, against 2 in the drag above, and that is already
    // too far for a click. The queue was emptied first so that the two cases do not mix.
    c.HandleMouseDown(a.GetScreenX() - 2, a.GetScreenY());
    c.HandleMouseMove(a.GetScreenX() + 1, a.GetScreenY());
    c.HandleMouseUp(a.GetScreenX() + 1, a.GetScreenY(), 1);
    EXPECT_TRUE(c.playQueue.empty());
    // A right click replays a stored solution, with the replay bonus only.
    Solve("a");
    c.HandleMouseDown(a.GetScreenX(), a.GetScreenY());
    c.HandleMouseUp(a.GetScreenX(), a.GetScreenY(), -1);
    // A solved mission alone is not enough: without the main dialog and the replay bonus the right
    // click queues nothing.
    EXPECT_TRUE(c.replayQueue.empty());
    host.mainDialog = true;
    host.bonuses = {"replay"};
    c.HandleMouseDown(a.GetScreenX(), a.GetScreenY());
    c.HandleMouseUp(a.GetScreenX(), a.GetScreenY(), -1);
    EXPECT_EQ(c.replayQueue.size(), 1u);
}

TEST_F(ProgressTest, AReleasedDragGlidesAndBothArrowsOfAnAxisCancel) {
    CCampaign& c = Load("");
    c.background = std::make_unique<CImage>();
    // The large background and the scroll position of -1000 leave room on all sides, so that no
    // edge of the map stops the movement being measured.
    c.background->Create(4000, 4000);
    c.scrollX = -1000;
    c.scrollY = -1000;
    // Gives the map a mouse position to measure from, so that the later move to 110 yields a
    // velocity of exactly 10 in one update.
    c.HandleMouseMove(100, 100);
    c.Update();
    c.HandleMouseDown(100, 100);
    c.HandleMouseMove(110, 100);
    c.Update();
    EXPECT_EQ(c.velocityX, 10.0f);
    c.HandleMouseUp(110, 100, 1);
    const float before = c.scrollX;
    c.Update();
    // After the release each update slows the glide before applying it: 10 / 1.1 moves the map by
    // about 9.09, not by 10.
    EXPECT_FLOAT_EQ(c.scrollX, before + 10.0f / 1.1f);
    // Stops the glide, so that only the arrow keys can move the map from here on.
    c.velocityX = c.velocityY = 0;
    c.KeyDown(38);
    c.KeyDown(40);
    const float y = c.scrollY;
    c.Update();
    EXPECT_EQ(c.scrollY, y);
    // With one of the two arrows released the other acts alone, which shows that it was held all
    // along and merely cancelled.
    c.KeyUp(40);
    c.Update();
    EXPECT_GT(c.scrollY, y);
}

// The hints of the built-in campaign.
class HintTest : public CampaignTest {
protected:
    void SetUp() override {
        CampaignTest::SetUp();
        host.mainDialog = true;
        AddRooms({"tutorial0", "tutorial4", "Ubercritter", "Star"}, "Rooms/");
        profile->SetActiveProfile("Ann", true);
    }
    // The name "default" is what makes this the built-in campaign; the same load under another
    // name shows no hints.
    CCampaign& LoadDefault() {
        return Load(
            "CLUSTER Start\n{\nROOM tutorial0\n{\n}\nROOM tutorial4\n{\n}\nROOM Ubercritter\n{\n}\n"
            "ROOM Star\n{\n}\n}\n",
            "default");
    }
    // The text keys (without a text table the keys themselves) shown until no hint applies.
    std::vector<std::string> Hints() {
        host.messages.clear();
        campaign->ShowNextHint();
        // Answering a hint may bring up the next, which adds to the list during the loop, so the
        // size is read again on each pass. The limit of 20 ends the test if hints keep coming.
        for (size_t shown = 0; shown < host.messages.size() && shown < 20; ++shown)
            host.messages[shown].listener->DialogButtonDepress(host.messages[shown].dialogId, 0);
        std::vector<std::string> keys;
        for (const SShownMessage& m : host.messages)
            keys.push_back(m.text);
        return keys;
    }
};

TEST_F(HintTest, AFreshProfileSeesTheFirstHintThenTheNextThatApplies) {
    LoadDefault();
    EXPECT_EQ(Hints(), (std::vector<std::string>{"CAMPHINT_FIRST_OPT1"}));
    EXPECT_TRUE(Hints().empty());
    // A star in the record is enough for the next hint to apply, with no call to Evaluate in
    // between.
    profile->GetRoomStats("tutorial0.txt", true, false)->starsInRoom = 1;
    EXPECT_EQ(Hints(), (std::vector<std::string>{"CAMPHINT_DARK_STARFISH"}));
}

// With both missions solved before the load, the opening hint is the third variant instead of the
// first, and answering it leads straight on to the unlock hint.
TEST_F(HintTest, TheFirstHintTakesPrecedenceAndTheRestFollow) {
    Solve("tutorial0");
    Solve("tutorial4");
    LoadDefault();
    EXPECT_EQ(Hints(), (std::vector<std::string>{"CAMPHINT_FIRST_OPT3", "CAMPHINT_UNLOCK1"}));
}

TEST_F(HintTest, ExactlyEightyStarsGiveTheTotalVictoryOnly) {
    for (const int stars : {80, 79}) {
        SCOPED_TRACE(stars);
        // Each pass needs a profile of its own under another name, because hints already seen are
        // kept with the profile. The global pointer must follow at once, as the assignment
        // destroys the old object.
        profile = std::make_unique<CProfile>(&host);
        g_ActProfile = profile.get();
        profile->SetActiveProfile(stars == 80 ? "Ann" : "Bob", true);
        for (const char* room : {"tutorial0", "tutorial4", "Ubercritter"})
            Solve(room);
        Solve("Star", stars, stars);
        LoadDefault();
        const std::vector<std::string> shown = Hints();
        const std::string last = stars == 80 ? "CAMPHINT_TOTAL_VICTORY" : "CAMPHINT_VICTORY";
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), last);
        // At 80 stars the total victory replaces the plain one, so the plain hint must not appear
        // earlier in the list either.
        EXPECT_EQ(std::count(shown.begin(), shown.end(), "CAMPHINT_VICTORY"), stars == 80 ? 0 : 1);
        EXPECT_TRUE(Hints().empty());
        profile->LockStatistics();
    }
}

TEST_F(HintTest, HintsOfAViewingOnlyProfileAreNotWritten) {
    // Replaces the writable activation made in SetUp.
    profile->SetActiveProfile("Ann", false);
    LoadDefault();
    EXPECT_EQ(Hints(), (std::vector<std::string>{"CAMPHINT_FIRST_OPT1"}));
    EXPECT_TRUE(Hints().empty());  // seen for the session all the same
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "Profiles/Ann/hint_stats.bin"));
}

TEST_F(HintTest, OnlyTheBuiltInCampaignShowsHints) {
    AddRooms({"a"});
    Load("CLUSTER C\n{\nROOM a\n{\n}\n}\n");
    EXPECT_TRUE(Hints().empty());
}

}  // namespace
