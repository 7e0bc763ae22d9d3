// The map grammar, the tree layout and the look-ups of the campaign model.
#include <cmath>

#include "campaign_fixture.h"
#include "data/data_stream.h"
#include "data/text_table.h"
#include "graphics/image.h"
#include "menus/campaign/map_limits.h"

namespace {

using MapTest = CampaignTest;

TEST_F(MapTest, ChainsBranchesAndClusterProperties) {
    CCampaign& c = Load(R"(CLUSTER Reef
{
   POS 10 100
   ROOM a
   {
   }
   BRANCH
   {
      ROOM x
      {
         KEY Trench
         INTRO Hello
         INTRO World
      }
      ROOM y
      {
      }
   }
   ROOM b
   {
   }
   COLOR 16711680
   SYMBOL star.png 66536
}
CLUSTER Trench
{
   ROOM t
   {
   }
   COLOR 0
   RADIUS 40
   ANGLES 10 50
}
ROOT 12 -7
)");
    ASSERT_TRUE(mapLoaded);
    ASSERT_EQ(c.clusters.size(), 2u);
    EXPECT_EQ(c.rootX, 12);
    EXPECT_EQ(c.rootY, -7);
    const CCampaignCluster& reef = *c.clusters[0];
    EXPECT_EQ(reef.posX, 10);
    EXPECT_EQ(reef.radius, kDefaultClusterRadius);
    EXPECT_EQ(reef.innerAngle, kDefaultClusterAngle);
    EXPECT_EQ(reef.color, CColor(255, 0, 0, 255));
    EXPECT_EQ(reef.symbolX, 0);  // 66536 = 1 * 65536 + 1000
    EXPECT_EQ(reef.symbolY, -999);
    const CMissionNode& a = *reef.root;
    ASSERT_EQ(a.children.size(), 2u);
    EXPECT_EQ(a.children[0]->name, "x");  // the branch stands before "b"
    EXPECT_EQ(a.children[1]->name, "b");
    EXPECT_EQ(a.children[0]->slot, -1);
    EXPECT_EQ(a.children[1]->slot, 1);
    const CMissionNode& x = *a.children[0];
    ASSERT_EQ(x.children.size(), 1u);
    EXPECT_EQ(x.children[0]->name, "y");
    EXPECT_EQ(x.children[0]->depth, 2);
    EXPECT_EQ(x.keys, (std::vector<std::string>{"Trench"}));
    EXPECT_EQ(x.intros, (std::vector<std::string>{"Hello", "World"}));
    EXPECT_EQ(reef.ringCount, 2);
    const CCampaignCluster& trench = *c.clusters[1];
    EXPECT_EQ(trench.color, CColor(0, 0, 0, 255));
    EXPECT_EQ(trench.radius, 40);
    EXPECT_EQ(trench.outerAngle, 50);
}

TEST_F(MapTest, AChainIsOneRingAfterAnother) {
    CCampaign& c = Load("CLUSTER C\n{\nPOS 0 100\nROOM a\n{\n}\nROOM b\n{\n}\nROOM c\n{\n}\n}\n");
    ASSERT_TRUE(mapLoaded);
    const CMissionNode& a = *c.clusters[0]->root;
    const CMissionNode& cNode = *a.children[0]->children[0];
    EXPECT_EQ(cNode.depth, 2);
    EXPECT_EQ(cNode.slot, 0);
    // Straight out from map point (0, 0): 0 degrees points to +y.
    EXPECT_FLOAT_EQ(cNode.angle, 0.0f);
    EXPECT_NEAR(cNode.mapX, 0.0f, 1e-4);
    EXPECT_NEAR(cNode.mapY, 100.0f + 2 * kDefaultClusterRadius, 1e-4);
    c.originX = 300.7f;
    c.originY = 200.2f;
    EXPECT_EQ(cNode.GetScreenX(), 300 + int(std::sin(0.34906587) * 220.0));
    EXPECT_EQ(cNode.GetScreenY(), 200 + int(-std::cos(0.34906587) * 220.0 * 0.6));
}

TEST_F(MapTest, ABranchSpreadsOverTheAngles) {
    CCampaign& c =
        Load("CLUSTER C\n{\nPOS 100 0\nANGLES 20 40\nROOM a\n{\n}\nBRANCH\n{\nROOM x\n{\n}\n}\nROOM b\n{\n}\n}\n");
    const CMissionNode& a = *c.clusters[0]->root;
    // y position 0: base angle 0; depth 1 of 2 rings: (40 - 20) / 2 + 20 = 30 degrees per slot of 2.
    EXPECT_FLOAT_EQ(a.children[0]->angle, -15.0f);
    EXPECT_FLOAT_EQ(a.children[1]->angle, 15.0f);
    EXPECT_NEAR(a.children[1]->mapX, 100.0f + std::sin(15.0f * 0.017453292f) * 60.0f, 1e-3);
}

TEST_F(MapTest, MalformedMapsAreRefusedKeepingTheClustersReadBefore) {
    const std::string good = "CLUSTER Good\n{\nROOM g\n{\n}\n}\n";
    const char* bad[] = {
        "CLUSTER Bad\n{\nROOM a\n}\n",                      // a room without its block
        "CLUSTER Bad\n{\nBRANCH\n{\nROOM a\n{\n}\n}\n}\n",  // a branch with nothing to fork from
        "CLUSTER Bad\n{\nKEY a\n}\n",                       // a room keyword in the cluster block
        "CLUSTER Bad\n{\nROOM a\n{\nPOS 1 2\n}\n}\n",       // a cluster keyword in a room block
        "CLUSTER Bad\n{\nROOM a\n{\n}\nWHAT\n}\n",
        "NOPE\n",
        "CLUSTER Bad\n{\nROOM a\n{\nKEY k\n",  // the file ends inside the block
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        CCampaign& c = Load(good + text);
        EXPECT_FALSE(mapLoaded);
        ASSERT_FALSE(c.clusters.empty());
        EXPECT_EQ(c.clusters[0]->name, "Good");
        for (const auto& cluster : c.clusters)
            EXPECT_NE(cluster->name, "Bad");
    }
}

std::string Chain(int rooms, const std::string& properties = "") {
    std::string text = "CLUSTER Long\n{\nPOS 0 100\n" + properties;
    for (int i = 0; i < rooms; ++i)
        text += "ROOM r" + std::to_string(i) + "\n{\n}\n";
    return text + "}\n";
}

// A room with three children, the third of which forks again: the slots multiply by three a ring.
std::string Forks(int rings) {
    std::string text = "CLUSTER Wide\n{\nPOS 0 100\nRADIUS 1\n";
    for (int i = 0; i < rings; ++i)
        text += "ROOM s" + std::to_string(i) + "\n{\n}\nBRANCH\n{\nROOM x" + std::to_string(i) +
                "\n{\n}\n}\nBRANCH\n{\nROOM y" + std::to_string(i) + "\n{\n}\n}\n";
    return text + "}\n";
}

std::string Clusters(int count, const std::string& block) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "CLUSTER C" + std::to_string(i) + "\n{\n" + block + "}\n";
    return text;
}

std::string Nested(int branches) {
    std::string text = "CLUSTER Deep\n{\nRADIUS 1\nROOM a\n{\n}\n";
    for (int i = 0; i < branches; ++i)
        text += "BRANCH\n{\nROOM b" + std::to_string(i) + "\n{\n}\n";
    for (int i = 0; i < branches; ++i)
        text += "}\n";
    return text + "}\n";
}

// Downloaded maps that would make images of gigabytes, trees past any integer, or nesting past
// the stack are refused as a malformed map is, each with a line in the log.
TEST_F(MapTest, MapsBeyondTheBoundsAreRefusedWithALogLine) {
    const std::string good = "CLUSTER Good\n{\nROOM g\n{\n}\n}\n";
    const std::string two = "ROOM a\n{\n}\nROOM b\n{\n}\n}\n";
    const std::string beyond[] = {
        "CLUSTER Bad\n{\nRADIUS 100000\n" + two,
        "CLUSTER Bad\n{\nRADIUS 30000\n" + two,
        "CLUSTER Bad\n{\nRADIUS 4000\n" + two,  // in range, but the image would be too tall
        "CLUSTER Bad\n{\nPOS 1e30 5\n" + two,
        "CLUSTER Bad\n{\nPOS 0 1.#INF\n" + two,
        "CLUSTER Bad\n{\nANGLES 30 1.#INF\n" + two,
        "ROOT 2147483647 0\n",
        "ROOT 0 -16385\n",
        Chain(2000, "RADIUS 1\n"),
        Chain(60, "RADIUS 100\n"),
        Forks(30),
        Nested(kMaxBranchNesting + 1),
    };
    // The clusters before the one that crosses a bound of the whole map stay.
    const std::string tooMany = Clusters(kMaxMapClusters, "");
    // Each of these images is within the bounds, but twenty of them are not.
    const std::string tooLarge = Clusters(20, "RADIUS 2000\n" + two.substr(0, two.size() - 2));
    for (const std::string& text : {tooMany, tooLarge}) {
        testing::internal::CaptureStderr();
        CCampaign& c = Load(good + text);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("refused"), std::string::npos);
        EXPECT_FALSE(mapLoaded);
        EXPECT_LT(c.clusters.size(), size_t(1 + (text == tooMany ? kMaxMapClusters : 20)));
    }
    for (const std::string& text : beyond) {
        SCOPED_TRACE(text.substr(0, 60));
        testing::internal::CaptureStderr();
        CCampaign& c = Load(good + text);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(mapLoaded);
        EXPECT_NE(log.find("refused"), std::string::npos) << log;
        ASSERT_FALSE(c.clusters.empty());
        EXPECT_EQ(c.clusters.size(), 1u);
        EXPECT_EQ(c.clusters[0]->name, "Good");
    }
}

TEST_F(MapTest, MapsAtTheBoundsAreRead) {
    for (const std::string& text :
         {Chain(kMaxMapNodes - 1, "RADIUS 1\n"), Nested(kMaxBranchNesting), Forks(9), Clusters(kMaxMapClusters - 1, ""),
          Clusters(15, "RADIUS 2000\n" + std::string("ROOM a\n{\n}\nROOM b\n{\n}\n"))}) {
        SCOPED_TRACE(text.substr(0, 60));
        CCampaign& c = Load("CLUSTER One\n{\nROOM o\n{\n}\n}\nROOT -16384 16384\n" + text);
        EXPECT_TRUE(mapLoaded);
        EXPECT_GE(c.clusters.size(), 2u);
    }
    // The missions of all clusters count together.
    CCampaign& c = Load(Chain(kMaxMapNodes / 2, "RADIUS 1\n") + Chain(kMaxMapNodes / 2 + 1, "RADIUS 1\n"));
    EXPECT_FALSE(mapLoaded);
    EXPECT_EQ(c.clusters.size(), 1u);
}

TEST_F(MapTest, AMapThatIsNotThereLeavesAnEmptyMap) {
    campaign = std::make_unique<CCampaign>("Nowhere", &host);
    EXPECT_FALSE(campaign->LoadMap());
    EXPECT_TRUE(campaign->clusters.empty());
    campaign = std::make_unique<CCampaign>("missions", &host);
    EXPECT_FALSE(campaign->LoadMap());
}

// A map that did not load is told to the player on the map screen, once for each load, as the game
// tells a missing room file; a map that loads, and the missions campaign without a map, say nothing.
TEST_F(MapTest, AMapThatDidNotLoadIsToldToThePlayerOnce) {
    WriteFile("strings.txt", "MAPREFUSED Bad map:\n");
    CTextTable texts;
    ASSERT_EQ(texts.LoadStringTable("strings.txt"), 1);
    host.mainDialog = true;
    const std::string good = "CLUSTER Good\n{\nROOM g\n{\n}\n}\n";
    const struct {
        const char* what;
        std::string map;  // nothing: no map file
        size_t told;
    } cases[] = {
        {"beyond the bounds", good + "ROOT 0 -16385\n", 1},
        {"beyond the bounds of the whole map", good + Clusters(kMaxMapClusters, ""), 1},
        {"malformed", good + "NOPE\n", 1},
        {"missing", "", 1},
        {"read whole", good, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host.messages.clear();
        std::filesystem::remove_all(dir.path() / "Custom");
        testing::internal::CaptureStderr();
        if (c.map.empty())
            Reopen();
        else
            Load(c.map);
        testing::internal::GetCapturedStderr();
        for (int update = 0; update < 3; ++update)
            campaign->Update();
        ASSERT_EQ(host.messages.size(), c.told);
        if (c.told) {
            EXPECT_EQ(host.messages[0].text, "Bad map: Custom/Campaigns/Deep/map.txt");
            EXPECT_EQ(host.messages[0].dialogId, CCampaign::kMapRefusedDialog);
        }
    }
    campaign = std::make_unique<CCampaign>("missions", &host);
    EXPECT_FALSE(campaign->LoadMap());
    campaign->Update();
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(MapTest, TheHeadingLineAndTabsAndCarriageReturns) {
    // The heading is read and ignored: a heading "{" takes the first item with it.
    WriteFile("Custom/Campaigns/Deep/map.txt", "float version 0.070103\r\n{\r\nCLUSTER Lost\r\n{\r\n}\r\n");
    campaign = std::make_unique<CCampaign>("Deep", &host);
    campaign->LoadMap();
    EXPECT_EQ(campaign->FindCluster("Lost"), nullptr);
    CCampaign& c = Load("CLUSTER T\r\n{\r\n\tROOM a\r\n\t{\r\n\t\tKEY T\r\n\t}\r\n}\r\n");
    EXPECT_TRUE(mapLoaded);
    EXPECT_EQ(Node("a").keys, (std::vector<std::string>{"T"}));
    EXPECT_EQ(c.clusters.size(), 1u);
}

TEST_F(MapTest, ClusterNamesIgnoreCaseNodeNamesDoNot) {
    CCampaign& c = Load("CLUSTER Reef\n{\nROOM Cave\n{\n}\nROOM cave\n{\n}\n}\nCLUSTER REEF\n{\nROOM z\n{\n}\n}\n");
    EXPECT_EQ(c.FindCluster("reef"), c.clusters[0].get());
    EXPECT_EQ(c.FindNode("cave"), c.clusters[0]->root->children[0].get());
    EXPECT_EQ(c.FindNode("Cave"), c.clusters[0]->root.get());
    EXPECT_EQ(c.FindNode("CAVE"), nullptr);
}

TEST_F(MapTest, HitTestsFindTheNodeUnderThePoint) {
    AddRooms({"a", "b"});
    CCampaign& c = Load("CLUSTER C\n{\nPOS 0 100\nROOM a\n{\n}\nROOM b\n{\n}\n}\n");
    CMissionNode& b = Node("b");
    EXPECT_EQ(c.NodeAt(b.GetScreenX() + 14, b.GetScreenY()), &b);
    EXPECT_EQ(c.NodeAt(b.GetScreenX() + 15, b.GetScreenY()), nullptr);
    EXPECT_EQ(c.NodeAt(Node("a").GetScreenX(), Node("a").GetScreenY()), &Node("a"));
}

TEST_F(MapTest, ScrollIsClampedToTheBackground) {
    CCampaign& c = Load("");
    c.background = std::make_unique<CImage>();
    c.background->Create(2000, 400);
    c.scrollX = 50;
    c.scrollY = -2048;
    c.ClampScroll();
    EXPECT_EQ(c.scrollX, 0);
    EXPECT_EQ(c.scrollY, 100);  // smaller than the 600 pixels of the screen: centred
    c.scrollX = -5000;
    c.ClampScroll();
    EXPECT_EQ(c.scrollX, -1200);
}

}  // namespace
