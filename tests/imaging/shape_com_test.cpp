// Shape composition and sprite-set compositions: open sides, edges per cell, covered intervals and
// pixels, descriptions, and choosing a sequence of pieces for a stretch of edge.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "framework/random.h"
#include "graphics/cell_view.h"
#include "graphics/sprite_set.h"
#include "imaging/builder/img_builder.h"
#include "imaging/builder/shape_com.h"
#include "imaging/builder/sprite_set_comps.h"
#include "room/model/shape.h"
#include "scene_fixture.h"
#include "support/temp_dir.h"

namespace {

// Working cell size in pixels. The art below is made for 30-pixel cells, so its measures grow by
// 36 / 30 = 1.2.
constexpr int D = 36;

// The first row sets the width, so there must be at least one row and none may be longer than the
// first.
std::unique_ptr<CShape> ShapeOf(const std::vector<std::string>& rows) {
    auto shape = std::make_unique<CShape>(int(rows[0].size()), int(rows.size()));
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x)
            if (rows[y][x] == '#')
                shape->SetField(int(x), int(y));
    return shape;
}

// Merging comes before the perimeters are built, so a straight side over several cells becomes one
// segment: the top of a three-cell bar is a single edge of 108 pixels.
std::vector<SImgPerimeter> Outline(const CShape& shape) {
    std::vector<SSegment> segments = CImgBuilder::ShapeEdgeSegments(shape, D, D);
    CImgBuilder::MergeSegments(segments);
    return CImgBuilder::BuildPerimeters(std::move(segments));
}

// The working geometry of 36-pixel cells, without a room.
class ShapeCom : public ::testing::Test {
protected:
    ShapeCom() {
        g_CellDX = g_CellDY = D;
        g_SpriteSetCache = &setCache;
    }
    ~ShapeCom() override {
        // The compositions hold sprite sets of the cache, so they are cleared while the cache and
        // its global pointer still stand. The cell size is global too and goes back to the default
        // for the tests that follow.
        comps.Clear();
        setCache.Clear();
        g_SpriteSetCache = nullptr;
        g_CellDX = g_CellDY = kDefaultCellSize;
    }
    std::unique_ptr<CShapeCom> Make(const std::vector<std::string>& rows) {
        // Shape and perimeters live in the fixture so that they outlast the composition, which is
        // given a pointer to the perimeters. A second call replaces both, so a test should work
        // with one composition at a time.
        shape = ShapeOf(rows);
        perimeters = Outline(*shape);
        return std::make_unique<CShapeCom>(*shape, &perimeters);
    }
    // A composition folder of frames w x h drawn for 30-pixel cells, with the description text.
    std::string Folder(const std::string& name, int w, int h, const std::string& description) {
        const std::string folder = "Graphics/t/x30/" + name;
        scenetest::WriteSolidPng(folder + "/0000.png", w, h, 0xFF808080u);
        if (!description.empty())
            std::ofstream(folder + "/description") << description;
        return folder;
    }

    test::TempDir dir;
    test::ScopedWorkingDir workingDir{dir.path()};
    CSpriteSetCache setCache;
    CSpriteSetComps comps;
    std::unique_ptr<CShape> shape;
    std::vector<SImgPerimeter> perimeters;
};

TEST_F(ShapeCom, ASingleCellIsOpenEverywhereAndHoldsItsFourEdges) {
    auto sc = Make({"#"});
    SShapeCell* c = sc->GetCell(0, 0);
    // 63 is all six side bits: the four single sides and the two opposite pairs, left-right and
    // top-bottom.
    EXPECT_EQ(c->openSides, 63);
    EXPECT_EQ(c->edges.size(), 4u);
    EXPECT_EQ(c->coverMask.size(), size_t(D * D));
    std::vector<SShapeCell*> corners, narrow;
    sc->GetCornerCells(corners);
    sc->GetNarrowCells(narrow);
    EXPECT_EQ(corners.size(), 1u);
    EXPECT_EQ(narrow.size(), 1u);
    // A position outside the shape's grid gives null, unlike an empty cell inside it, which has an
    // object of its own.
    EXPECT_EQ(sc->GetCell(1, 0), nullptr);
}

TEST_F(ShapeCom, ABarHasNarrowCellsWithOppositeEdgesAndEmptyCellsKeepTheirPlace) {
    auto sc = Make({"...", "###", "..."});
    std::vector<SShapeCell*> corners, narrow;
    sc->GetCornerCells(corners);
    sc->GetNarrowCells(narrow);
    ASSERT_EQ(corners.size(), 2u);
    EXPECT_EQ(corners[0]->x, 0);
    EXPECT_EQ(corners[1]->x, 2);
    EXPECT_EQ(narrow.size(), 3u);
    SShapeCell* middle = sc->GetCell(1, 1);
    // The neighbours close the left and right sides. With top and bottom both open the pair bit is
    // set as well, and the cell counts as narrow.
    EXPECT_EQ(middle->openSides, os_top | os_bottom | os_top_bottom);
    SShapeEdge* top = nullptr;
    SShapeEdge* bottom = nullptr;
    middle->GetOppositeEdges(top, bottom);
    ASSERT_NE(top, nullptr);
    ASSERT_NE(bottom, nullptr);
    // The outline runs clockwise on the screen, so a top edge goes right and the bottom edge
    // facing it goes left.
    EXPECT_EQ(top->seg.GetDirection(), dir_right);
    EXPECT_EQ(bottom->seg.GetDirection(), dir_left);
    std::vector<SInterval> common;
    top->GetCommonUncovered(common, bottom);
    // Nothing is covered yet, so the two edges share their full length of three cells, 3 * 36 =
    // 108.
    EXPECT_EQ(common, (std::vector<SInterval>{{0, 108}}));

    SShapeCell* empty = sc->CellAtPixel(-20, 10);  // truncation towards zero: column 0
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->openSides, 0);
    EXPECT_TRUE(empty->coverMask.empty());
    EXPECT_EQ(sc->MinDepthAlongSegment(top->seg), float(D));
}

TEST_F(ShapeCom, CoveredIntervalsMergeClampAndLeaveTheGaps) {
    // A bottom edge along y = 36 from x = 0 to 108. MarkCovered takes x, y, width and height, and
    // only the part of the rectangle along the edge is recorded.
    SShapeEdge e{SSegment{0, 36, 108, 36}, {}};
    e.MarkCovered(0, 0, 10, 33);  // 2 px short of the line
    EXPECT_TRUE(e.covered.empty());
    // A rectangle that ends at y = 34 still counts for the edge at y = 36, while the one above,
    // ending at 33, does not.
    e.MarkCovered(0, 0, 10, 34);
    EXPECT_EQ(e.covered, (std::vector<SInterval>{{0, 10}}));
    e.MarkCovered(10, 36, 26, 5);   // touching: merged
    e.MarkCovered(-50, 36, 20, 5);  // wholly outside: dropped
    e.MarkCovered(72, 30, 80, 5);   // clamped to the edge
    // The spans 0..10 and 10..36 have joined, and 72..152 was cut at the edge's end, 108.
    EXPECT_EQ(e.covered, (std::vector<SInterval>{{0, 36}, {72, 108}}));
    std::vector<SInterval> open;
    e.GetUncoveredIntervals(open);
    EXPECT_EQ(open, (std::vector<SInterval>{{36, 72}}));

    SShapeEdge up{SSegment{0, 108, 0, 0}, {}};
    up.MarkCovered(-1, 50, 10, 20);
    up.GetUncoveredIntervals(open);
    // For an edge that runs upwards the intervals still count from the smaller coordinate, so the
    // rectangle at y 50..70 leaves 0..50 and 70..108. The list from the first edge is replaced,
    // not added to.
    EXPECT_EQ(open, (std::vector<SInterval>{{0, 50}, {70, 108}}));
    SSegment part;
    up.seg.SubSegment(part, open[1]);
    EXPECT_EQ(part.y0, 108);  // keeps its direction
    EXPECT_EQ(part.y1, 70);
}

TEST_F(ShapeCom, DescriptionsGiveFlagsAndMeasuresAndBadFoldersAreDropped) {
    // The description is the border, then six side flags starting with left and top, then four
    // measures: scale variation, rotation in degrees, and jitter across and along the edge. All
    // but the rotation are percentages.
    comps.AddComp(Folder("stones", 30, 30, "2 1 1 0 0 0 0 30 10 20 50"), false);
    comps.AddComp(Folder("across", 30, 30, "0 0 0 0 0 1"), false);
    comps.AddComp(Folder("short", 30, 30, "0 1 x 1 1 1 1"), false);
    comps.AddComp(Folder("undescribed", 30, 30, ""), false);
    // A border of 15 on both sides uses up the whole width of 30, so the folder is dropped
    // although 10 pixels of height remain.
    comps.AddComp(Folder("all-border", 30, 40, "15 1 1 1 1"), false);  // nothing left inside
    comps.AddComp("Graphics/t/x30/absent", false);
    ASSERT_EQ(comps.GetCount(), 3u);
    const SSpriteSetComp* stones = comps.GetAt(0);
    EXPECT_EQ(stones->border, 2);
    EXPECT_EQ(stones->flags, os_left | os_top);
    EXPECT_FLOAT_EQ(stones->scaleVariation, 0.3f);
    EXPECT_FLOAT_EQ(stones->maxRotation, 10 * 0.017453292f);
    EXPECT_FLOAT_EQ(stones->perpJitter, 0.2f);
    EXPECT_FLOAT_EQ(stones->alongJitter, 0.5f);
    // The border is taken off both sides before scaling: 30 - 2 * 2 = 26, times 1.2.
    EXPECT_EQ(stones->GetWidth(), 26 * 1.2f);
    // Only the left-right flag is given, yet it brings the left and right flags with it.
    EXPECT_EQ(comps.GetAt(1)->flags, os_left | os_right | os_left_right);
    EXPECT_EQ(comps.GetAt(2)->flags, os_left);  // reading stops at the text
    EXPECT_EQ(comps.CompsFor(3).size(), 1u);
    EXPECT_EQ(comps.CompsFor(4).size(), 1u);
    EXPECT_EQ(comps.CompsFor(0).size(), 3u);
    // A composition fits when it has all the sides asked for, so left finds all three, and a
    // request for no side does too.
    EXPECT_EQ(comps.CompsFor(os_left).size(), 3u);
    // The dropped folders' sets went back to the cache.
    for (int i = 0; i < setCache.GetCount(); ++i)
        if (setCache.GetAt(i)->GetIdent().find("border") != std::string::npos ||
            setCache.GetAt(i)->GetIdent().find("undescribed") != std::string::npos) {
            EXPECT_EQ(setCache.GetAt(i)->GetRegCount(), 0);
        }
}

TEST_F(ShapeCom, ThirtyPixelArtMeasuresExactlyOneWorkingCell) {
    comps.AddComp(Folder("cell", 30, 30, "0 1 1 1 1"), false);
    auto sc = Make({"###", "##."});
    // 30 x 36/30 in float32 is 36 exactly: a piece on one cell reaches no other cell.
    EXPECT_EQ(comps.GetAt(0)->GetWidth(), 36.0f);
    EXPECT_EQ(sc->Coverage(comps.GetAt(0), 36, 36, 1, 1), 0.0f);
    EXPECT_EQ(sc->Coverage(comps.GetAt(0), 72, 36, 1, 1), CShapeCom::kPenalty);  // the empty cell
    sc->GetCell(1, 1)->MarkRect(36, 36, 18, 36);                                 // columns 36..54 of the cell
    // The marked span includes its last column, so a width of 18 marks 19 of the 36 columns, about
    // 0.53 of the piece.
    EXPECT_FLOAT_EQ(sc->Coverage(comps.GetAt(0), 36, 36, 1, 1), 19.0f * 36 / (36 * 36));
    EXPECT_EQ(sc->Coverage(comps.GetAt(0), 0, 0, 1, 1), 0.0f);
}

TEST_F(ShapeCom, ASequenceCoversTheLengthWithTheLeastOvershoot) {
    comps.AddComp(Folder("cell", 30, 30, "0 1 1 1 1 0 0 40"), false);
    std::vector<SSpriteSetComp*> seq;
    std::vector<float> sx, sy;
    float total = 0;
    const auto& candidates = comps.CompsFor(0);
    // Without scaling, two pieces reach only 72 of the 100 pixels, so a third is needed and the
    // total is 108.
    CSpriteSetComps::ChooseSequence(seq, sx, sy, total, candidates, 100, true, false, 0);
    EXPECT_EQ(seq.size(), 3u);
    EXPECT_EQ(total, 108);
    EXPECT_EQ(sx, (std::vector<float>{1, 1, 1}));
    Sexy::SeedRandom(9);
    CSpriteSetComps::ChooseSequence(seq, sx, sy, total, candidates, 100, true, true, 0);
    ASSERT_EQ(sx.size(), seq.size());
    EXPECT_GE(total, 100);
    float sum = 0;
    for (float s : sx) {
        // The description's 40 percent variation allows scales down to 1 - 0.4 = 0.6. The random
        // choice is checked by its bounds and its sum, not by exact values.
        EXPECT_GE(s, 0.6f);
        sum += 36 * s;
    }
    EXPECT_FLOAT_EQ(sum, total);
    CSpriteSetComps::ChooseSequence(seq, sx, sy, total, candidates, 0, true, true, 0);
    // A length of zero must also empty the lists and total left over from the call before.
    EXPECT_TRUE(seq.empty());
    EXPECT_EQ(total, 0);
}

}  // namespace
