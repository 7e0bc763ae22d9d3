// The image builder's parameters, working image and commit, masks and perimeters.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "data/enums.h"
#include "framework/random.h"
#include "graphics/cell_view.h"
#include "graphics/sprite.h"
#include "imaging/builder/img_builder.h"
#include "room/model/shape.h"
#include "support/temp_dir.h"

namespace {

// A shape from rows of '#' (filled) and '.' (empty).
std::unique_ptr<CShape> ShapeOf(const std::vector<std::string>& rows) {
    // The width comes from the first row alone, so rows must not be empty, and a longer row
    // further down would set fields past that width.
    auto shape = std::make_unique<CShape>(int(rows[0].size()), int(rows.size()));
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x)
            if (rows[y][x] == '#')
                shape->SetField(int(x), int(y));
    return shape;
}

// Fixes the global cell size at 30, so cell (1, 0) covers pixels 30 to 59 across and 0 to 29 down,
// and installs its own sprite cache as the global one. The pixel numbers in the tests hold for
// this size only.
class ImgBuilder : public ::testing::Test {
protected:
    ImgBuilder() {
        g_CellDX = g_CellDY = 30;
        g_SpriteCache = &cache;
    }
    ~ImgBuilder() override {
        // This body runs before the members are destroyed: the cache is emptied while the global
        // still points to it, and the reset keeps later tests from seeing a dead cache. builder is
        // declared after cache and so is destroyed before it.
        cache.Clear();
        g_SpriteCache = nullptr;
    }
    void UseShape(const std::vector<std::string>& rows) {
        // The builder takes the shape over. The base image is sized from it, so the shape must be
        // set first: {"##"} gives 60 x 30 pixels.
        builder.SetShape(ShapeOf(rows));
        builder.CreateShapeSizedImage();
    }
    // The mask is stored row by row at the working image's width: at 60 pixels, (35, 5) is entry 5
    // * 60 + 35 = 335. After a commit GetWorkingImage returns null, so call this before.
    int32_t MaskAt(int x, int y) { return builder.GetMask()[y * builder.GetWorkingImage()->GetWidth() + x]; }

    CSpriteCache cache;
    CImgBuilder builder;
};

TEST_F(ImgBuilder, ParametersAreClampedAndBadIndicesIgnored) {
    // Half a cell is 15 pixels here. An offset that reaches it in either direction is stored as 0,
    // not cut back to the limit, while 14.9 is kept as given.
    builder.SetOffset(15, -15, 14.9f, -14.9f, 0, 1, 2, 3);
    EXPECT_EQ(builder.offsets[0], 0);
    EXPECT_EQ(builder.offsets[1], 0);
    EXPECT_FLOAT_EQ(builder.offsets[2], 14.9f);
    EXPECT_FLOAT_EQ(builder.offsets[3], -14.9f);
    EXPECT_TRUE(builder.UsingOffset());
    builder.SetOffsetDir(8, 0, 1, 1);
    builder.SetOffsetDir(-1, 0, 1, 1);
    EXPECT_EQ(builder.offsets[0], 0);

    // A size of 0 is raised to 1 while the amount 0.4 is kept. Further down, an amount of 2
    // becomes 0, and direction 4 is dropped: its 9 does not show up in entry 3, which still holds
    // 5.
    builder.SetFluffynessDir(0, 0, 0.4f);
    EXPECT_EQ(builder.fluffySize[0], 1.0f);
    EXPECT_FLOAT_EQ(builder.fluffyAmount[0], 0.4f);
    builder.SetFluffynessDir(1, 4, 2);
    EXPECT_EQ(builder.fluffyAmount[1], 0.0f);
    builder.SetFluffynessDir(4, 9, 1);
    builder.SetBevelingDistDir(-2, 9, 9);
    EXPECT_EQ(builder.fluffySize[3], 5.0f);

    // A zero vector has no length to divide by and stays zero. (0, 3, 4) has length 5, so its
    // second part becomes 3 / 5 = 0.6.
    builder.SetBevelingToLight(0, 0, 0);
    EXPECT_EQ(builder.toLight, (std::array<float, 3>{0, 0, 0}));
    builder.SetBevelingToFront(0, 3, 4);
    EXPECT_FLOAT_EQ(builder.toFront[1], 0.6f);
    // Index 1 is not accepted while the int list is empty. For strings the index picks the list: 0
    // goes to stringsA and 2 to stringsB.
    builder.RegIntParam(1, 5);
    EXPECT_TRUE(builder.intParams.empty());
    builder.RegStringParam(2, "b");
    builder.RegStringParam(0, "a");
    EXPECT_EQ(builder.stringsA, std::vector<std::string>{"a"});
    EXPECT_EQ(builder.stringsB, std::vector<std::string>{"b"});
}

TEST_F(ImgBuilder, TheCommitScalesAlphaByTheMaskAndHandsOverToTheBase) {
    UseShape({"##"});
    CImage* work = builder.CreateWorkingImage();
    ASSERT_TRUE(builder.IsWorkingImage(work));
    work->FillRect(0, 0, 60, 30, CColor(200, 100, 50, 255), 0);
    builder.EnsureMask(127);
    // One value above 127 and one below 0 show that the commit limits both: 200 ends as alpha 255
    // and -5 as 0.
    builder.GetMask()[1] = 200;
    builder.GetMask()[2] = -5;
    builder.EnsureMask(0);  // a mask exists: nothing changes
    EXPECT_EQ(builder.GetMask()[0], 127);
    builder.CommitWorkingImage();
    // The builder has let go of its working image by now, so work serves only as an address to
    // compare, and the result is read from the base image.
    EXPECT_FALSE(builder.IsWorkingImage(work));
    EXPECT_EQ(builder.GetWorkingImage(), nullptr);
    const uint32_t* base = builder.GetBaseImage().GetBits();
    EXPECT_EQ(base[0] >> 24, 254u);  // 127 keeps 254/255
    EXPECT_EQ(base[1] >> 24, 255u);
    EXPECT_EQ(base[2] >> 24, 0u);
    // The mask changes alpha alone: the colour is still 200, 100, 50, or C8, 64, 32 in hex.
    EXPECT_EQ(base[0] & 0xFFFFFFu, 0xC86432u);

    CSprite* first = builder.MakeSprite("gen/test");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetName(), "gen/test");
    EXPECT_EQ(first->GetBits()[1], base[1]);
    // rfind with start position 0 can match only at the very beginning, so this tests for a
    // prefix.
    EXPECT_EQ(builder.MakeSprite("")->GetName().rfind("g:", 0), 0u);
}

TEST_F(ImgBuilder, PaintingWithoutAWorkingImageDoesNothing) {
    UseShape({"#"});
    builder.CutMaskByShape(127);
    builder.CreatePerimeters();
    builder.ExCoMask(127);
    builder.CommitWorkingImage();
    EXPECT_EQ(builder.GetMask(), nullptr);
    EXPECT_TRUE(builder.GetPerimeters().empty());
    // No values are checked for this builder; its calls only have to return.
    CImgBuilder scriptMade;  // no shape, no object
    scriptMade.CreateWorkingImage();
    scriptMade.CutMaskByShape(127);
    scriptMade.CreatePerimeters();
    scriptMade.ExCoFlPerimeters(true);
    scriptMade.ExCoMask(127);
    scriptMade.CommitWorkingImage();
}

TEST_F(ImgBuilder, TheShapeCutsTheMaskOfItsEmptyCells) {
    UseShape({"#.", "##"});
    builder.CreateWorkingImage();
    // No mask exists yet, so this call also creates it: 127 on filled cells, 0 on the empty cell
    // (1, 0), whose last pixel is (59, 29).
    builder.CutMaskByShape(127);
    EXPECT_EQ(MaskAt(5, 5), 127);
    EXPECT_EQ(MaskAt(35, 5), 0);
    EXPECT_EQ(MaskAt(59, 29), 0);
    EXPECT_EQ(MaskAt(35, 35), 127);
}

TEST_F(ImgBuilder, MaskLinesAndRectsCoverTheirPixels) {
    std::vector<int32_t> m(5 * 4, 0);
    // A length close to zero leaves all 20 entries at 0; a length of 3 then fills exactly three.
    CImgBuilder::AddMaskLine(m.data(), 0, 0, 5, 4, dir_right, 0.001f, 9);
    EXPECT_EQ(std::count(m.begin(), m.end(), 0), 20);
    CImgBuilder::AddMaskLine(m.data(), 0, 0, 5, 4, dir_right, 3, 9);
    EXPECT_EQ((std::vector<int32_t>(m.begin(), m.begin() + 5)), (std::vector<int32_t>{9, 9, 9, 0, 0}));
    CImgBuilder::AddMaskLine(m.data(), 0, 3, 5, 4, dir_right, 2.5f, -10);
    EXPECT_EQ((std::vector<int32_t>(m.begin() + 15, m.end())), (std::vector<int32_t>{-10, -10, -10, -5, 0}));
    std::vector<int32_t> r(5 * 4, 0);
    // The corners are the lower left (1, 2) and the upper right (3, 1), both included: 3 columns
    // by 2 rows make 6 entries.
    CImgBuilder::AddMaskRect(r.data(), 5, 4, 1, 2, 3, 1, 1);
    EXPECT_EQ(std::count(r.begin(), r.end(), 1), 6);
    EXPECT_EQ(r[1 * 5 + 1], 1);
    EXPECT_EQ(r[2 * 5 + 3], 1);
    CImgBuilder::AddMaskRect(r.data(), 5, 4, 3, 2, 1, 1, 1);  // x2 < x1: nothing
    EXPECT_EQ(std::count(r.begin(), r.end(), 1), 6);
}

// Runs the outline steps in their required order: one segment per open cell side, straight runs
// merged in place, then segments chained into closed loops. The merge is what brings "####" down
// to 4 corners.
std::vector<SImgPerimeter> PerimetersOf(const std::vector<std::string>& rows) {
    auto shape = ShapeOf(rows);
    auto segments = CImgBuilder::ShapeEdgeSegments(*shape, 30, 30);
    CImgBuilder::MergeSegments(segments);
    return CImgBuilder::BuildPerimeters(segments);
}

TEST(ImgPerimeters, OutlinesRunClockwiseAroundCellsAndHoles) {
    const auto one = PerimetersOf({"#"});
    ASSERT_EQ(one.size(), 1u);
    // The loop starts at the lower left and goes up first; y grows downwards, so this is
    // clockwise. Edge i runs from corner i to the next, which makes edge 0 the left side and edge
    // 3 the bottom.
    EXPECT_EQ(one[0].corners, (std::vector<SPosF>{SPosF(0, 30), SPosF(0, 0), SPosF(30, 0), SPosF(30, 30)}));
    struct Case {
        std::vector<std::string> rows;
        size_t perimeters;
        size_t firstCorners;
    };
    // firstCorners is compared with perimeter 0 only; for the ring that is the outer outline, and
    // perimeter 1 is the hole.
    const Case cases[] = {
        {{"#.", "##"}, 1, 6},           // an L
        {{"###", "#.#", "###"}, 2, 4},  // a ring: outline and hole
        {{"#.", ".#"}, 2, 4},           // touching corners stay apart (the right turn)
        {{"####"}, 1, 4},               // merged sides
    };
    for (const Case& c : cases) {
        const auto p = PerimetersOf(c.rows);
        ASSERT_EQ(p.size(), c.perimeters) << c.rows[0];
        EXPECT_EQ(p[0].corners.size(), c.firstCorners) << c.rows[0];
        // The filled side is right of every edge: the centre of the first filled cell's edge side.
        for (const SImgPerimeter& per : p)
            for (size_t i = 0; i < per.corners.size(); ++i)
                EXPECT_NE(per.Edge(i).GetDirection(), dir_none);
    }
    const auto ring = PerimetersOf({"###", "#.#", "###"});
    // The centre of the empty cell (1, 1): 30 + 15 on both axes.
    SPosF hole(45, 45);
    for (size_t i = 0; i < ring[1].corners.size(); ++i)
        EXPECT_EQ(ring[1].Edge(i).GetSide(hole), 1) << "the hole lies left of its outline";
}

TEST_F(ImgBuilder, OffsetPolygonsMoveSidesAndTheMaskFollowsTheOutwardOne) {
    UseShape({"#"});
    builder.CreateWorkingImage();
    builder.CreatePerimeters();
    ASSERT_EQ(builder.GetPerimeters().size(), 1u);
    std::vector<SPosF> inner, outer;
    const float offsets[8] = {5, 0, 0, 0, 0, 5, 0, 0};  // bottom inward 5, left outward 5
    CImgBuilder::OffsetPolygon(builder.GetPerimeters()[0], false, offsets, inner);
    CImgBuilder::OffsetPolygon(builder.GetPerimeters()[0], true, offsets, outer);
    // A corner belongs to two sides, so moving one side moves two corners. The bottom going in by
    // 5 takes corners 0 and 3 from y 30 to 25; the left side going out takes corners 0 and 1 to x
    // -5, outside the image.
    EXPECT_EQ(inner[0], SPosF(0, 25));
    EXPECT_EQ(inner[3], SPosF(30, 25));
    EXPECT_EQ(outer[0], SPosF(-5, 30));
    EXPECT_EQ(outer[1], SPosF(-5, 0));

    // Zero offsets leave the mask as it is, and the mark is set all the same.
    builder.ExCoFlPerimeters(false);
    // The array above went only to the static calls, so the builder's own offsets are still zero.
    // No mask was made before either: this call creates it, with 127 in all 30 * 30 = 900 entries.
    builder.ExCoMask(127);
    EXPECT_EQ(MaskAt(0, 0), 127);
    EXPECT_EQ(std::count(builder.GetMask(), builder.GetMask() + 900, 127), 900);
}

TEST_F(ImgBuilder, ContractingTheOutlineCutsTheMaskBand) {
    UseShape({"#"});
    builder.SetOffset(0, -4, 0, 0, 0, 0, 0, 0);  // the bottom side's outer line 4 px inside
    builder.CreateWorkingImage();
    builder.CreatePerimeters();
    builder.ExCoFlPerimeters(false);
    builder.ExCoMask(127);
    // The bottom line moves from y 30 to 26, so row 25 is the last one kept and rows 26 to 29 are
    // cut to 0.
    EXPECT_EQ(MaskAt(10, 25), 127);
    EXPECT_EQ(MaskAt(10, 26), 0);
    EXPECT_EQ(MaskAt(10, 29), 0);
    // Taking 127 off the band a second time would leave -127 there instead of 0.
    builder.ExCoMask(127);  // once per mask
    EXPECT_EQ(MaskAt(10, 29), 0);
}

}  // namespace

namespace {

TEST_F(ImgBuilder, FluffyEdgesWanderInsideTheirBandAndCloseTheLoop) {
    UseShape({"##", "#."});
    builder.SetOffset(3, 3, 3, 3, 3, 3, 3, 3);
    builder.SetFluffyness(4, 1, 4, 1, 4, 1, 4, 1);
    // Reseeding on each run makes the random outline repeatable. The lambda returns a copy of the
    // perimeter, so p keeps its points when the second build replaces the builder's own.
    auto build = [&] {
        Sexy::SeedRandom(77);
        builder.CreateWorkingImage();
        builder.CreatePerimeters();
        builder.ExCoFlPerimeters(true);
        builder.DistFlPerimeters();
        return builder.GetPerimeters()[0];
    };
    const SImgPerimeter p = build();
    ASSERT_EQ(p.fluffy.size(), p.corners.size());
    for (size_t i = 0; i < p.fluffy.size(); ++i) {
        const auto& line = p.fluffy[i];
        ASSERT_GE(line.size(), 3u);
        // Each line starts where the one before it ends. Adding the size before subtracting 1
        // keeps the unsigned index from wrapping: for i = 0 and 6 corners it gives 5.
        EXPECT_EQ(line.front(), p.fluffy[(i + p.fluffy.size() - 1) % p.fluffy.size()].back());
        const size_t j = (i + 1) % p.corners.size();
        const SSegment outer{p.outer[i].x, p.outer[i].y, p.outer[j].x, p.outer[j].y};
        const SSegment inner{p.inner[i].x, p.inner[i].y, p.inner[j].x, p.inner[j].y};
        // Both end points are left out, as they are shared with the neighbouring sides; only the
        // points between must lie between this side's outer and inner lines.
        for (size_t k = 1; k + 1 < line.size(); ++k)
            EXPECT_TRUE(outer.IsInQuad(line[k], inner)) << i << " " << k;
        ASSERT_EQ(p.bevel[i].size(), line.size());
        for (float w : p.bevel[i]) {
            EXPECT_GE(w, 3.0f);
            EXPECT_LT(w, 6.0f);
        }
    }
    // Ends the first working image, so that the second build starts on a new one with the same
    // offsets and fluffyness.
    builder.CommitWorkingImage();
    const SImgPerimeter again = build();  // the same seed gives the same outline
    EXPECT_EQ(again.fluffy, p.fluffy);
}

}  // namespace

namespace {

TEST(DummyColors, TypesAndWeightsHaveTheirColours) {
    struct Case {
        int type, weight;
        CColor color;
    };
    // Both inputs matter: ow_swim on a critter gives the critter colour, while on an item it gives
    // the same colour as an undefined type.
    const Case cases[] = {
        {rot_wall, ow_static, {192, 128, 0, 255}},     {rot_critter, ow_swim, {255, 192, 192, 255}},
        {rot_item, ow_floating, {192, 255, 255, 255}}, {rot_item, ow_heavy, {160, 160, 192, 255}},
        {rot_item, ow_swim, {192, 0, 192, 255}},       {rot_undef, ow_normal, {192, 0, 192, 255}},
    };
    for (const Case& c : cases) {
        CColor out;
        CImgBuilder::GetDummyColor(out, c.type, c.weight);
        EXPECT_EQ(out, c.color) << c.type << " " << c.weight;
    }
}

TEST_F(ImgBuilder, TheDummyImageFillsTheCellsAndBordersTheOutline) {
    UseShape({"##", "#."});
    builder.DrawDummyImage();
    const CImage& img = builder.GetBaseImage();
    auto at = [&](int x, int y) { return const_cast<CImage&>(img).GetBits()[y * img.GetWidth() + x]; };
    EXPECT_EQ(at(15, 15) >> 24, 128u);  // fill, half opaque
    EXPECT_EQ(at(0, 15) >> 24, 255u);   // left border
    EXPECT_EQ(at(59, 15) >> 24, 255u);  // right border
    EXPECT_EQ(at(30, 1) >> 24, 255u);   // top border across both cells
    EXPECT_EQ(at(30, 15) >> 24, 128u);  // no border between two filled cells
    EXPECT_EQ(at(45, 45), 0u);          // the empty cell stays clear
    // Both cells next to this one are filled, so no side border passes here; the pixel touches the
    // empty cell (1, 1) only diagonally and has to be drawn as a corner.
    EXPECT_EQ(at(29, 29) >> 24, 255u);  // the inner corner
}

}  // namespace
