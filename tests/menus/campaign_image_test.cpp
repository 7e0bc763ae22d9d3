// Cluster images carved from the height maps, their cache beside a custom campaign's map, and the
// drawing of clusters and missions.
#include <algorithm>
#include <filesystem>

#include "campaign_fixture.h"
#include "data/geometry.h"
#include "data/text_table.h"
#include "framework/graphics.h"
#include "graphics/graphics.h"
#include "graphics/image.h"
#include "menus/campaign/cluster_relief.h"
#include "menus/campaign/map_limits.h"

namespace fs = std::filesystem;

namespace {

class ClusterImageTest : public CampaignTest {
protected:
    void SetUp() override {
        CampaignTest::SetUp();
        fs::create_directories(dir.path() / "Graphics");
        for (const char* folder : {"Graphics/Campaign", "Graphics/Fonts"})
            fs::copy(fs::path(QP2_BUILD_DIR) / "game" / folder, dir.path() / folder, fs::copy_options::recursive);
        screen.Create(800, 600);
        graphics = std::make_unique<CGraphics>(nullptr);
        frame = std::make_unique<Sexy::Graphics>(screen.GetMemoryImage());
        graphics->SetGraphics(frame.get());
        g_ClusterGenerationStep = true;
    }
    void TearDown() override {
        graphics.reset();
        CampaignTest::TearDown();
    }
    // The map's point (0, 0) lies in the middle of the screen's lower half.
    CCampaign& LoadWithImages(const std::string& body, const std::string& name = "Deep") {
        Load(body, name);
        return WithImages(*campaign);
    }
    CCampaign& WithImages(CCampaign& c) {
        c.LoadImages();
        c.rootX = 400;
        c.rootY = 500;
        c.scrollX = c.scrollY = 0;
        c.originX = 400;
        c.originY = 500;
        return c;
    }
    uint32_t Pixel(int x, int y) {
        EXPECT_TRUE(x >= 0 && y >= 0 && x < screen.GetWidth() && y < screen.GetHeight()) << x << ", " << y;
        return x >= 0 && y >= 0 && x < screen.GetWidth() && y < screen.GetHeight()
                   ? screen.GetBits()[y * screen.GetWidth() + x]
                   : 0;
    }
    // Files below the working folder written by the test's campaign code.
    std::vector<std::string> PngFiles() {
        std::vector<std::string> files;
        for (const auto& e : fs::recursive_directory_iterator(dir.path()))
            if (e.path().extension() == ".png" && e.path().string().find("Graphics/Campaign/") == std::string::npos)
                files.push_back(fs::relative(e.path(), dir.path()).string());
        return files;
    }

    CImage screen;
    std::unique_ptr<CGraphics> graphics;
    std::unique_ptr<Sexy::Graphics> frame;
};

const char kReefMap[] =
    "CLUSTER Reef\n{\nPOS 0 300\nROOM a\n{\n}\nROOM b\n{\n}\nBRANCH\n{\nROOM c\n{\n}\n}\nROOM d\n{\n}\n}\n";

TEST_F(ClusterImageTest, ACustomClusterImageIsGeneratedReusedAndMadeAnewWhenTheMapChanges) {
    AddRooms({"a", "b", "c", "d"});
    CCampaign& c = LoadWithImages(kReefMap);
    CCampaignCluster& reef = *c.clusters[0];
    c.Draw();  // the waiting message
    EXPECT_EQ(reef.image, nullptr);
    EXPECT_FALSE(g_ClusterGenerationStep);
    c.Draw();  // the generation
    ASSERT_NE(reef.image, nullptr);
    const fs::path file = dir.path() / "Custom/Campaigns/Deep/Reef.png";
    ASSERT_TRUE(fs::exists(file));
    // Carved under the missions, transparent where nothing is carved.
    const CImage& image = *reef.image;
    const CMissionNode& a = *reef.root;
    const int ax = int(MapToScreenX(a.mapX, a.mapY)) - reef.imageX;
    const int ay = int(MapToScreenY(a.mapX, a.mapY)) - reef.imageY;
    const uint32_t carved = image.GetBits()[ay * image.GetWidth() + ax];
    EXPECT_GT(carved >> 24, 0u);
    EXPECT_GT(carved & 0xFFFFFF, 0u);  // the sea floor shows through the shading
    EXPECT_EQ(image.GetBits()[0] >> 24, 0u);
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    a.GetBounds(minX, minY, maxX, maxY, true);
    EXPECT_EQ(image.GetWidth(), int(64 / 2 - minX + maxX + 8));
    EXPECT_EQ(reef.imageX, int(minX - 64 / 2 / 2 - 4));
    screen.GetMemoryImage()->Create(800, 600);  // nothing but the map's own drawing from here
    c.Draw();
    EXPECT_NE(Pixel(int(c.originX) + reef.imageX + ax, int(c.originY) + reef.imageY + ay), 0u);

    // Another run loads the file and generates nothing.
    const auto written = fs::last_write_time(file);
    CCampaign& again = WithImages(Reopen());
    EXPECT_TRUE(again.clusters[0]->LoadImage());
    again.Draw();
    EXPECT_TRUE(g_ClusterGenerationStep);
    EXPECT_EQ(fs::last_write_time(file), written);

    // A map changed after the image makes it stale.
    fs::last_write_time(dir.path() / "Custom/Campaigns/Deep/map.txt", written + std::chrono::seconds(5));
    CCampaign& changed = WithImages(Reopen());
    EXPECT_FALSE(changed.clusters[0]->LoadImage());
    changed.Draw();
    changed.Draw();
    ASSERT_NE(changed.clusters[0]->image, nullptr);
    EXPECT_GT(fs::last_write_time(file), written);
}

TEST_F(ClusterImageTest, ASingleRoomClusterIsOneHollowWide) {
    AddRooms({"a"});
    CCampaign& c = LoadWithImages("CLUSTER One\n{\nPOS 0 100\nROOM a\n{\n}\n}\n");
    c.clusters[0]->GenerateImage();
    ASSERT_NE(c.clusters[0]->image, nullptr);
    EXPECT_EQ(c.clusters[0]->image->GetWidth(), 64 / 2 + 8);
    EXPECT_EQ(c.clusters[0]->image->GetHeight(), 64 / 2 + 8);
}

// The place and size come from the tree's bounds with their fractions, truncated once.
TEST_F(ClusterImageTest, TheImageIsPlacedOnTheUnroundedBoundsOfItsTree) {
    AddRooms({"a", "b"});
    CCampaign& c = LoadWithImages("CLUSTER Two\n{\nPOS 1 40\nRADIUS 40\nROOM a\n{\n}\nROOM b\n{\n}\n}\n");
    CCampaignCluster& cluster = *c.clusters[0];
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    cluster.root->GetBounds(minX, minY, maxX, maxY, true);
    const int x = int(minX - 64 / 2 / 2 - 4);
    const int w = int(64 / 2 - minX + maxX + 8);
    ASSERT_NE(x, int(minX) - 64 / 2 / 2 - 4) << "the map's bounds must have fractions that matter";
    ASSERT_NE(w, 64 / 2 - int(minX) + int(maxX) + 8);
    cluster.GenerateImage();
    ASSERT_NE(cluster.image, nullptr);
    EXPECT_EQ(cluster.imageX, x);
    EXPECT_EQ(cluster.imageY, int(minY - 64 / 2 / 2 - 4));
    EXPECT_EQ(cluster.image->GetWidth(), w);
    EXPECT_EQ(cluster.image->GetHeight(), int(64 / 2 - minY + maxY + 8));
}

TEST_F(ClusterImageTest, AClusterNameThatLeavesTheFolderGetsNoFile) {
    AddRooms({"a"});
    CCampaign& c = LoadWithImages("CLUSTER ../../Escaped\n{\nPOS 0 100\nROOM a\n{\n}\n}\n");
    c.clusters[0]->GenerateImage();
    EXPECT_NE(c.clusters[0]->image, nullptr);  // shown all the same
    EXPECT_TRUE(PngFiles().empty());
}

// A hollow brush from a packet can be wider than any map: the cluster and its locked root then get
// the small empty image, once, instead of a relief of its size.
TEST_F(ClusterImageTest, ABrushTooLargeForTheBoundsMakesNoRelief) {
    Sexy::MemoryImage wide(2 * kMaxClusterImageSide + 64, 8);
    std::fill_n(wide.GetBits(), 8 * wide.GetWidth(), 0xFF000000u);
    ASSERT_TRUE(Sexy::WritePng(wide, (dir.path() / "Graphics/Campaign/holeHM.png").string()));
    AddRooms({"a"});
    CCampaign& c = LoadWithImages("CLUSTER One\n{\nPOS 0 100\nROOM a\n{\n}\n}\n");
    testing::internal::CaptureStderr();
    c.clusters[0]->GenerateImage();
    c.clusters[0]->root->EnsureFirstImage();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("is not made"), std::string::npos);
    for (const CImage* image : {c.clusters[0]->image.get(), c.clusters[0]->root->firstImage.get()}) {
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->GetWidth(), 8);
        EXPECT_EQ(image->GetHeight(), 8);
    }
    EXPECT_TRUE(PngFiles().empty());
}

TEST_F(ClusterImageTest, TheBuiltInCampaignWritesNoImages) {
    AddRooms({"a", "k"}, "Rooms/");
    CCampaign& c = LoadWithImages(
        "CLUSTER Start\n{\nPOS 0 100\nROOM k\n{\nKEY Locked\n}\n}\nCLUSTER Locked\n{\nPOS 200 100\nROOM a\n{\n}\n}\n",
        "default");
    for (int frame = 0; frame < 4; ++frame)
        c.Draw();
    EXPECT_EQ(c.clusters[0]->image, nullptr);
    EXPECT_TRUE(PngFiles().empty());
}

TEST_F(ClusterImageTest, ALockedRootShowsItsFirstImageAndOneLockPerKey) {
    AddRooms({"k1", "k2", "a"});
    CCampaign& c = LoadWithImages(
        "CLUSTER Start\n{\nPOS 0 100\nROOM k1\n{\nKEY Locked\n}\nBRANCH\n{\nROOM k2\n{\nKEY "
        "Locked\n}\n}\n}\nCLUSTER Locked\n{\nPOS 250 100\nROOM a\n{\n}\n}\n");
    Solve("k1");
    c.Evaluate();
    CCampaignCluster& locked = *c.FindCluster("Locked");
    EXPECT_FALSE(locked.IsUnlocked());
    EXPECT_TRUE(locked.IsVisible());
    c.tick = 1000;
    c.Draw();
    CMissionNode& root = *locked.root;
    ASSERT_NE(root.firstImage, nullptr);
    EXPECT_EQ(root.firstImage->GetWidth(), 64 / 2 + 8);
    EXPECT_TRUE(fs::exists(dir.path() / "Custom/Campaigns/Deep/Locked_first.png"));
    EXPECT_EQ(root.fadeState, CMissionNode::nf_first_image);
    EXPECT_EQ(locked.keysObtained, 1);
}

TEST_F(ClusterImageTest, MissionsAreTintedPearlsByTheirState) {
    AddRooms({"a", "b", "c"});  // "d" has no room file
    CCampaign& c = LoadWithImages(kReefMap);
    Solve("a");
    profile->GetRoomStats("b.txt", true, false)->joker = 1;
    c.Refresh();
    c.clusters[0]->image = std::make_unique<CImage>();  // no generation in this test
    c.clusters[0]->image->Create(4, 4);
    c.tick = 5;
    c.Draw();
    const auto at = [&](const char* name) {
        const CMissionNode& node = Node(name);
        return CColor(Pixel(node.GetScreenX(), node.GetScreenY()));
    };
    const CColor joker = at("b");
    EXPECT_LT(joker.r, 120);
    EXPECT_NEAR(joker.r, joker.b, 12);  // grey, as far as the pearl's own shading allows
    const CColor passed = at("a");
    EXPECT_GT(passed.r, 150);  // the white cluster colour at full strength
    const CColor missing = at("d");
    EXPECT_LT(missing.r, 120);
    EXPECT_EQ(Node("c").fadeState, CMissionNode::nf_fading_in);
    EXPECT_EQ(Node("a").fadeState, CMissionNode::nf_shown);
    Sexy::WritePng(*screen.GetMemoryImage(), (fs::path(QP2_BUILD_DIR) / "campaign_map_test.png").string());
}

// The sea floor, opaque as every loaded floor is, is copied and the view around it filled: the very
// pixels of the floor blended over a black view, wherever it lies and whatever the frame held.
TEST_F(ClusterImageTest, AnOpaqueSeaFloorGivesThePixelsOfItsBlendOverBlack) {
    AddRooms({"a", "b", "c", "d"});
    CCampaign& c = LoadWithImages(kReefMap);
    ASSERT_TRUE(c.backgroundOpaque);
    c.clusters[0]->image = std::make_unique<CImage>();  // no generation in this test
    c.clusters[0]->image->Create(4, 4);
    c.tick = 5;
    c.Draw();
    const size_t pixels = size_t(screen.GetWidth()) * size_t(screen.GetHeight());
    const auto frameOf = [&](bool opaque, float x, float y) {
        for (size_t i = 0; i < pixels; ++i)
            screen.GetBits()[i] = uint32_t(i * 2654435761u);
        c.backgroundOpaque = opaque;
        c.scrollX = x;
        c.scrollY = y;
        c.Draw();
        return std::vector<uint32_t>(screen.GetBits(), screen.GetBits() + pixels);
    };
    const int w = c.background->GetWidth(), h = c.background->GetHeight();
    // Covering the view, open on each side in turn, open on all four, and out of the view.
    const std::vector<std::pair<float, float>> places = {
        {0, 0},   {-37, -11},         {120, 0}, {0, 45}, {float(800 - w - 30), 0}, {0, float(600 - h - 20)},
        {25, 33}, {-float(w) - 10, 0}};
    for (const auto& [x, y] : places) {
        const std::vector<uint32_t> copied = frameOf(true, x, y);
        EXPECT_EQ(copied, frameOf(false, x, y)) << "floor at " << x << ", " << y;
    }
    // Under a translation and a clip, as a host's view may draw it.
    frame->mTransX = 13;
    frame->mTransY = -7;
    frame->SetClipRect(50, 40, 600, 500);
    EXPECT_EQ(frameOf(true, -20, 10), frameOf(false, -20, 10));
}

// The tooltip of a solved mission names its fewest moves; one passed with the joker was never
// solved, so it has no count to show.
TEST_F(ClusterImageTest, OnlyASolvedMissionsTooltipCountsItsMoves) {
    AddRooms({"a", "b", "c", "d"});
    CCampaign& c = LoadWithImages(kReefMap);
    Solve("a");
    profile->GetRoomStats("b.txt", true, false)->joker = 1;
    c.Refresh();
    CCampaignCluster& reef = *c.clusters[0];
    reef.image = std::make_unique<CImage>();  // covers the screen; no generation in this test
    reef.image->Create(800, 600);
    reef.imageX = -int(c.originX);
    reef.imageY = -int(c.originY);
    const auto tip = [&](const char* name) {
        const CMissionNode& node = Node(name);
        c.HandleMouseMove(node.GetScreenX(), node.GetScreenY());
        c.Draw();
        return graphics->GetToolTipText();
    };
    EXPECT_EQ(tip("a"), "a (" + std::to_string(profile->GetRoomStats("a.txt", false, false)->bestSolveMoves) + ")");
    EXPECT_EQ(tip("b"), "b");
}

// A key trail runs from a mission that shows to the root it opens: golden from a passed one,
// dark orange from one out of reach (it shows because its room is missing), white otherwise.
TEST_F(ClusterImageTest, AKeyTrailFromAMissionOutOfReachIsDarkOrange) {
    AddRooms({"a", "c", "l"});  // "b" has no room file
    CCampaign& c = LoadWithImages(
        "CLUSTER Start\n{\nPOS 0 100\nROOM a\n{\n}\nROOM b\n{\nKEY Locked\n}\nBRANCH\n{\nROOM c\n{\nKEY "
        "Locked\n}\n}\n}\nCLUSTER Locked\n{\nPOS 300 300\nROOM l\n{\n}\n}\n");
    CMissionNode& b = Node("b");
    CCampaignCluster& locked = *c.FindCluster("Locked");
    // Red and blue summed over the screen after the trail alone was drawn on black.
    const auto trail = [&] {
        graphics->SetColorizeImages(true);  // as the node's drawing leaves it
        std::fill(screen.GetBits(), screen.GetBits() + 800 * 600, 0xFF000000u);
        screen.BitsChanged();
        b.DrawConnection(*locked.root, b.angle, GetVectorAngleDeg(locked.root->mapX, -locked.root->mapY), locked,
                         c.tick);
        long long red = 0, blue = 0;
        for (int i = 0; i < 800 * 600; ++i) {
            red += screen.GetBits()[i] >> 16 & 255;
            blue += screen.GetBits()[i] & 255;
        }
        EXPECT_GT(blue, 0) << "the trail is drawn";
        return std::pair{red, blue};
    };
    ASSERT_FALSE(locked.IsUnlocked());
    ASSERT_FALSE(b.IsAccessible());
    const auto [outOfReachRed, outOfReachBlue] = trail();
    Solve("a");
    c.Evaluate();
    ASSERT_TRUE(b.IsAccessible());
    ASSERT_FALSE(locked.IsUnlocked());
    const auto [openRed, openBlue] = trail();  // the same particles, tinted white
    EXPECT_GT(double(outOfReachRed) / double(outOfReachBlue), 1.5 * double(openRed) / double(openBlue));
}

// The return button's text blinks in its blue channel, from white to yellow, and stays opaque.
TEST_F(ClusterImageTest, TheReturnTextBlinksTowardYellow) {
    WriteFile("strings.txt", "RETURNCAMPAIGN MENU\n");
    CTextTable texts;
    ASSERT_EQ(texts.LoadStringTable("strings.txt"), 1);
    CCampaign& c = LoadWithImages("");
    ASSERT_NE(c.returnImage, nullptr);
    c.tick = 75;  // the blink at its lowest: blue 128
    c.Draw();
    const int textW = graphics->GetTextStyle(ts_normal)->GetTextWidth("MENU");
    int yellow = 0;
    for (int y = 600 - 30; y < 600; ++y)
        for (int x = 800 - textW - 9; x < 800 - 9; ++x) {
            const CColor p(Pixel(x, y));
            if (p.r >= 240 && p.g >= 240 && p.b >= 110 && p.b <= 150)
                ++yellow;
        }
    EXPECT_GT(yellow, 10);
}

}  // namespace

namespace {

TEST(ReliefTest, ThePlaneBlurMatchesTheImageBlur) {
    for (const auto& [w, h] : {std::pair{37, 23}, std::pair{3, 3}, std::pair{2, 9}}) {
        SCOPED_TRACE(w);
        CImage image;
        image.Create(w, h);
        SReliefPlane plane(w, h, 0);
        uint32_t seed = 12345;
        for (int i = 0; i < w * h; ++i) {
            seed = seed * 1103515245u + 12345u;
            const uint8_t red = uint8_t(seed >> 16);
            image.GetBits()[i] = 0xFF000000u | uint32_t(red) << 16;
            plane.v[size_t(i)] = red;
        }
        for (int pass = 0; pass < 3; ++pass) {
            image.Blur();
            BlurPlane(plane);
        }
        for (int i = 0; i < w * h; ++i)
            ASSERT_EQ(plane.v[size_t(i)], (image.GetBits()[i] >> 16) & 255) << i;
    }
}

}  // namespace
