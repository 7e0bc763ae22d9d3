// Frames chosen by a cell's neighbours, beam frames, pipes, and scattered sprites with covers.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "framework/random.h"
#include "imaging/builder/img_builder.h"
#include "room/model/room_object.h"
#include "room/model/shape.h"
#include "scene_fixture.h"

namespace {

using scenetest::WriteSolidPng;

// A frame whose colour tells its set and number: red = number, green = set.
uint32_t FrameColor(int set, int number) {
    // Number and set must each stay below 256 or they would run into the next channel. Set 1,
    // number 6 gives 0xFF060140. Full alpha lets a later frame hide an earlier one, so a pixel
    // names the topmost frame.
    return 0xFF000000u | uint32_t(number) << 16 | uint32_t(set) << 8 | 0x40u;
}

void WriteFrames(const std::string& folder, int count, int set, int w = 30, int h = 30) {
    // Names are padded to four digits, so 7 becomes 0007.png and name order equals number order. A
    // number of five digits would make the padding length wrap.
    for (int i = 0; i < count; ++i)
        WriteSolidPng(folder + "/" + std::string(4 - std::to_string(i).size(), '0') + std::to_string(i) + ".png", w, h,
                      FrameColor(set, i));
}

std::unique_ptr<CShape> ShapeOf(const std::vector<std::string>& rows) {
    auto shape = std::make_unique<CShape>(int(rows[0].size()), int(rows.size()));
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x)
            if (rows[y][x] == '#')
                shape->SetField(int(x), int(y));
    return shape;
}

// Tests write single-coloured frames, call Start, run a compose step and read pixels back through
// At. The colour found tells which frame was drawn there.
class ExactEdges : public scenetest::SceneTest {
protected:
    ExactEdges() { object.SetPos(SPos(2, 1)); }
    // Frames may be written before or after this, but before the compose call that loads them.
    CImage* Start(const std::vector<std::string>& rows) {
        builder.SetShape(ShapeOf(rows));
        builder.SetSourceObject(&object);
        builder.CreateShapeSizedImage();
        return builder.CreateWorkingImage();
    }
    // Reads the working image, so it is of no use for HeavyObject, whose result goes to the base
    // image.
    uint32_t At(int x, int y) const {
        const CImage* w = builder.GetWorkingImage();
        return w->GetBits()[y * w->GetWidth() + x];
    }

    // The builder holds a pointer to object; being declared after it, the builder is destroyed
    // first.
    CRoomObject object{&Room()};
    CImgBuilder builder;
};

TEST_F(ExactEdges, EachBorderCellGetsTheFrameOfItsNeighbourCodeAndInnerCornersTheirOwn) {
    // Fifteen frames cover the neighbour codes 0 to 14. Code 15, filled on all four sides, needs
    // none.
    WriteFrames("Graphics/t/x30/edges", 15, 1);
    WriteFrames("Graphics/t/x30/corners", 4, 2, 10, 10);
    Start({"##.", "#..", "..#"});
    builder.ComposeEdgesExact("Graphics/t/x30/edges", "Graphics/t/x30/corners", 1, false, 255, 255, 255);
    // The code adds 1 for a filled cell above, 2 right, 4 below and 8 left. Cell (0, 0) has
    // neighbours right and below, so it takes frame 6.
    EXPECT_EQ(At(5, 5), FrameColor(1, 2 + 4));  // top-left cell: right and below filled
    EXPECT_EQ(At(35, 5), FrameColor(1, 8));
    EXPECT_EQ(At(5, 35), FrameColor(1, 1));
    EXPECT_EQ(At(65, 65), FrameColor(1, 0));  // isolated
    EXPECT_EQ(At(45, 45) >> 24, 0u);          // an empty cell stays clear
    // The L's corner cell has its lower-right diagonal empty between two filled neighbours.
    EXPECT_EQ(At(15, 15), FrameColor(2, 2));
    // The cell below this one is empty, so it has no inner corner and its centre still shows the
    // edge frame.
    EXPECT_EQ(At(45, 15), FrameColor(1, 8));
}

TEST_F(ExactEdges, ASurroundedCellDrawsNoEdgeFrameAndVariantsComeFromNumberedSets) {
    // The call below gets the common name "edges" and the count 2, and draws from the folders
    // edges0 and edges1, told apart by green 10 and 11.
    for (int v = 0; v < 2; ++v)
        WriteFrames("Graphics/t/x30/edges" + std::to_string(v), 15, 10 + v);
    Start({"###", "###", "###"});
    // The variant is drawn at random per cell. The fixed seed makes sure that both turn up among
    // the eight border cells.
    Sexy::SeedRandom(5);
    builder.ComposeEdgesExact("Graphics/t/x30/edges", "", 2, false, 255, 255, 255);
    EXPECT_EQ(At(45, 45) >> 24, 0u);
    std::set<uint32_t> sets;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            if (x != 1 || y != 1)
                sets.insert((At(x * 30 + 15, y * 30 + 15) >> 8) & 0xFF);
    EXPECT_EQ(sets, (std::set<uint32_t>{10, 11}));
}

TEST_F(ExactEdges, AMissingOrShortSetDrawsNothing) {
    WriteFrames("Graphics/t/x30/edges", 15, 1);
    WriteFrames("Graphics/t/x30/short", 14, 1);
    WriteFrames("Graphics/t/x30/corners", 3, 2);
    Start({"#"});
    // Edge sets need 15 frames and corner sets 4. In the last pair the edges are complete, yet the
    // short corner set stops them from being drawn too.
    for (const auto& [edges, corners] : std::vector<std::pair<std::string, std::string>>{
             {"Graphics/t/x30/short", ""},
             {"Graphics/t/x30/none", ""},
             {"Graphics/t/x30/edges", "Graphics/t/x30/corners"},
         }) {
        builder.ComposeEdgesExact(edges, corners, 1, false, 255, 255, 255);
        EXPECT_EQ(At(15, 15), 0u) << edges << " " << corners;
    }
    EXPECT_EQ(setCache.GetAt(0)->GetRegCount(), 0);  // every set loaded was given back
}

TEST_F(ExactEdges, BeamFramesDrawTheBaseOnceBelowOrOverEveryDirection) {
    // Frame 0 is the base and frames 1 to 4 are the directions, dir_left being 4.
    WriteFrames("Graphics/t/x30/beam", 5, 3);
    object.AddBeam(bt_normal, 0, 0, dir_up);
    object.AddBeam(bt_normal, 0, 0, dir_left);
    Start({"#"});
    builder.ComposeEdgesBeamsExact("Graphics/t/x30/beam", false, false, 255, 255, 255);
    EXPECT_EQ(At(15, 15), FrameColor(3, 4));  // the last direction frame lies on top
    // This paints over the result of the first call; the frames are opaque, so the base now on top
    // is all that shows.
    builder.ComposeEdgesBeamsExact("Graphics/t/x30/beam", true, false, 255, 255, 255);
    EXPECT_EQ(At(15, 15), FrameColor(3, 0));
}

TEST_F(ExactEdges, AHeavyObjectGetsPipesAtThirtyPixelCells) {
    // Pipes have 16 frames, one for each neighbour code from 0 to 15. The two cells of "##" get 2
    // (right filled) and 8 (left filled).
    WriteFrames("Graphics/Objects/x30/pipe", 16, 4);
    Rep().SetDX(20);
    Rep().SetDY(20);
    Start({"##"});
    builder.HeavyObject(true);
    const CImage& base = builder.GetBaseImage();
    // At 20 pixels the two cells were 40 x 20; the base image is made anew at 30 pixels per cell,
    // whatever the room's size is.
    ASSERT_EQ(base.GetWidth(), 60);
    ASSERT_EQ(base.GetHeight(), 30);
    EXPECT_EQ(base.GetBits()[15 * 60 + 15], FrameColor(4, 2));
    EXPECT_EQ(base.GetBits()[15 * 60 + 45], FrameColor(4, 8));
}

TEST_F(ExactEdges, AHeavyObjectsNewBaseSizeLeavesTheFluffyCutOfTheWorkingImageAlone) {
    Rep().SetDX(20);
    Rep().SetDY(20);
    auto fluffyMask = [this](CImgBuilder& b, bool heavy) {
        b.SetShape(ShapeOf({"##", "#."}));
        b.SetSourceObject(&object);
        b.CreateShapeSizedImage();
        // Both builders start from the same seed, so their outlines agree and HeavyObject is the
        // only difference between the two masks.
        Sexy::SeedRandom(8);
        b.CreateWorkingImage();
        b.SetOffset(3, 3, 3, 3, 3, 3, 3, 3);
        b.CutMaskByShape(CImgBuilder::kMaskHalf);
        b.CreatePerimeters();
        b.ExCoFlPerimeters(true);
        b.ExCoMask(CImgBuilder::kMaskHalf);
        if (heavy)
            b.HeavyObject(true);  // the base image grows to 30-pixel cells
        b.CutMaskByFluffy(CImgBuilder::kMaskHalf);
        // The mask keeps the working image's size, two cells of 20 pixels each way. Sizing it by
        // the new 60-pixel base would read past its end.
        return std::vector<int32_t>(b.GetMask(), b.GetMask() + 40 * 40);
    };
    CImgBuilder plain, heavy;
    const std::vector<int32_t> expected = fluffyMask(plain, false);
    EXPECT_EQ(fluffyMask(heavy, true), expected);
    EXPECT_EQ(heavy.GetBaseImage().GetWidth(), 60);
    EXPECT_NE(expected, std::vector<int32_t>(expected.size(), CImgBuilder::kMaskHalf));
}

TEST_F(ExactEdges, AScriptMadeBuilderWithoutShapeOrObjectDrawsNothing) {
    WriteFrames("Graphics/t/x30/edges", 15, 1);
    WriteFrames("Graphics/t/x30/rocks", 1, 5);
    CImgBuilder scriptMade;
    // Without a shape there is nothing to size the image by, so it is created directly; the calls
    // below then do have a working image to paint on.
    scriptMade.GetBaseImage().Create(30, 30);
    CImage* work = scriptMade.CreateWorkingImage();
    scriptMade.RegStringParam(0, "Graphics/t/x30/rocks");
    scriptMade.RegStringParam(1, "Graphics/t/x30/rocks");
    scriptMade.AddSSetComp("Graphics/t/x30/edges", false);
    scriptMade.ComposeEdges(true, true, true, true);
    scriptMade.ComposeEdgesExact("Graphics/t/x30/edges", "", 1, false, 255, 255, 255);
    scriptMade.ComposeEdgesBeamsExact("Graphics/t/x30/edges", false, false, 255, 255, 255);
    scriptMade.HeavyObject(true);
    scriptMade.RndSpritesToList(1);
    scriptMade.CoverListBottoms();
    EXPECT_TRUE(scriptMade.spriteList.empty());
    EXPECT_EQ(work->GetBits()[15 * 30 + 15], 0u);
    EXPECT_EQ(scriptMade.GetBaseImage().GetWidth(), 30);
}

TEST_F(ExactEdges, ScatteredSpritesStayOnFilledCellsAndCoversSitOnTheirLowerHalves) {
    WriteFrames("Graphics/t/x30/rocks", 2, 5, 60, 30);
    WriteFrames("Graphics/t/x30/sand", 1, 6, 40, 20);
    Start({"####", "####", "##.."});
    builder.RegStringParam(0, "Graphics/t/x30/rocks");
    builder.RegStringParam(1, "Graphics/t/x30/sand");
    Sexy::SeedRandom(3);
    builder.RndSpritesToList(0.6f);
    const size_t placed = builder.spriteList.size();
    ASSERT_GE(placed, 3u);  // two cells each, at least 60 % of ten cells
    SPos origin;
    // List entries are in room pixels. Subtracting the room position of the image's corner and
    // dividing by 30 gives the cell within the shape.
    builder.ImageToRoom(origin, SPos(0, 0));
    for (const SSpriteListEntry& e : builder.spriteList) {
        EXPECT_EQ(e.w, 60);
        EXPECT_EQ(e.h, 30);
        const int cx = (e.x - origin.x) / 30, cy = (e.y - origin.y) / 30;
        EXPECT_TRUE(builder.GetShape()->IsRectFilled(cx, cy, 2, 1)) << cx << "," << cy;
    }
    builder.CoverListBottoms();
    // Covers are appended behind the pieces in the same order, so the cover of entry i is entry
    // placed + i.
    ASSERT_EQ(builder.spriteList.size(), 2 * placed);
    for (size_t i = 0; i < placed; ++i) {
        const SSpriteListEntry& e = builder.spriteList[i];
        const SSpriteListEntry& c = builder.spriteList[placed + i];
        EXPECT_EQ(c.name, "Graphics/t/x30/sand/0000.png");
        EXPECT_EQ(c.w, 40);
        EXPECT_EQ(c.h, 20);
        // Narrower than the piece: shifted right by up to half the difference.
        EXPECT_GE(c.x, e.x);
        // Half of the width difference is (60 - 40) / 2 = 10, and the random shift stays below it:
        // 0 to 9.
        EXPECT_LE(c.x, e.x + 9);
        EXPECT_GE(c.y, e.y + 15);
        // The cover starts at half the piece's height, 15, plus a shift below a quarter of it: 30
        // / 4 = 7, so 0 to 6.
        EXPECT_LE(c.y, e.y + 15 + 6);
    }
    builder.AddSpritesListUpDown();
    // A cover may hang into the row below. From a piece at y 30 it starts at 51 at the latest and
    // ends at 70, so y 80 is out of its reach.
    EXPECT_EQ(At(100, 80) >> 24, 0u);  // the empty corner stays clear
}

TEST_F(ExactEdges, ScatteringGivesUpOnFramesSmallerThanACellAndOnEmptyFolders) {
    WriteFrames("Graphics/t/x30/pebbles", 2, 5, 20, 20);
    std::filesystem::create_directories("Graphics/t/x30/empty");
    Start({"##", "##"});
    // A 20-pixel frame spans no whole 30-pixel cell, so the wanted share can never be reached; the
    // search has to end by itself with an empty list.
    for (const char* folder : {"Graphics/t/x30/pebbles", "Graphics/t/x30/empty"}) {
        builder.ClearStringParams();
        builder.RegStringParam(0, folder);
        builder.RndSpritesToList(0.5f);
        EXPECT_TRUE(builder.spriteList.empty()) << folder;
    }
}

TEST_F(ExactEdges, ACoverIsShiftedByAtMostHalfTheWidthDifferenceAndAQuarterOfTheHeight) {
    WriteFrames("Graphics/t/x20/wide", 1, 7, 40, 20);  // drawn for 20-px cells: 60 x 30 at 30
    Start({"#"});
    builder.RegStringParam(1, "Graphics/t/x20/wide");
    std::set<int> xs, ys;
    for (uint32_t seed = 1; seed < 60; ++seed) {
        builder.ClearSpritesList();
        // No frame named "x" exists: the cover is placed from the piece's position and size alone.
        // Clearing the list first keeps it at one piece and one cover per seed.
        builder.AddSpriteToList("x", 100, 200, 30, 60);
        Sexy::SeedRandom(seed);
        builder.CoverListBottoms();
        ASSERT_EQ(builder.spriteList.size(), 2u);
        const SSpriteListEntry& c = builder.spriteList[1];
        EXPECT_EQ(c.w, 60);
        EXPECT_EQ(c.h, 30);
        xs.insert(c.x);
        ys.insert(c.y);
    }
    // The cover is 30 pixels wider than the piece, so it moves left, by less than 30 / 2 = 15: x
    // runs from 86 to 100.
    EXPECT_GE(*xs.begin(), 100 - 14);
    EXPECT_EQ(*xs.rbegin(), 100);
    EXPECT_GT(xs.size(), 5u);
    // Half of the piece's height gives 200 + 30 = 230, and the shift stays below 60 / 4 = 15, so
    // 244 is the largest y. The last check makes sure that the seeds use more than half of that
    // range.
    EXPECT_EQ(*ys.begin(), 230);
    EXPECT_LE(*ys.rbegin(), 244);
    EXPECT_GT(*ys.rbegin(), 238);
}

}  // namespace
