// A wall through the whole pipeline: a tile, fluffy edges cut into the mask, a bevel and the
// commit, as a generation script drives the builder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <tuple>
#include <utility>
#include <vector>

#include "framework/image.h"
#include "graphics/cell_view.h"
#include "graphics/sprite.h"
#include "imaging/builder/img_builder.h"
#include "room/model/shape.h"
#include "support/temp_dir.h"
#include "support/wall_recipe.h"

namespace {

constexpr const char* kTile = "Graphics/Envir/x30/wall/tile.png";
constexpr test::SWallLook kWallLook = {7, 3, {4, 3, 2, 2, 3, 3, 3, 3}, {6, 2, 8, 2, 8, 2, 8, 2}};

class WallRecipe : public ::testing::Test {
protected:
    WallRecipe() {
        g_CellDX = g_CellDY = 30;
        Sexy::MemoryImage tile(40, 40);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                tile.GetBits()[y * 40 + x] =
                    0xFF000000u | uint32_t(120 + (x * 3 + y) % 60) << 16 | uint32_t(90 + (x + y * 5) % 50) << 8 | 70u;
        std::filesystem::create_directories("Graphics/Envir/x30/wall");
        Sexy::WritePng(tile, kTile);
    }
    // Seeds and runs the recipe on a shape with a notch and a hole; the base image's pixels.
    std::vector<uint32_t> Build(uint32_t seed, CImgBuilder& b) {
        auto shape = std::make_unique<CShape>(5, 4);
        shape->FillRect(0, 0, 5, 4);
        shape->ClearField(4, 0);
        shape->ClearField(2, 2);
        test::BuildWall(b, std::move(shape), seed, kTile, kWallLook);
        const CImage& base = b.GetBaseImage();
        return std::vector<uint32_t>(base.GetBits(), base.GetBits() + base.GetWidth() * base.GetHeight());
    }

    test::TempDir dir;
    test::ScopedWorkingDir workingDir{dir.path()};
};

TEST_F(WallRecipe, ATiledFluffyBevelledWallIsCutToItsShapeAndRepeatsForItsSeed) {
    CImgBuilder builder;
    const auto wall = Build(12, builder);
    const std::filesystem::path frames = std::filesystem::path(QP2_BUILD_DIR) / "frames";
    std::filesystem::create_directories(frames);
    Sexy::WritePng(*builder.GetBaseImage().GetMemoryImage(), (frames / "wall_recipe.png").string());
    const int w = 150;
    auto at = [&](int x, int y) { return wall[size_t(y * w + x)]; };
    EXPECT_EQ(at(135, 15) >> 24, 0u);   // the notch
    EXPECT_EQ(at(75, 75) >> 24, 0u);    // the hole
    EXPECT_EQ(at(45, 45) >> 24, 254u);  // inside, well away from every edge
    // The rim is shaded: somewhere along the top edge the colour differs from the tile's own.
    int shaded = 0;
    for (int x = 10; x < 110; ++x)
        shaded += (at(x, 5) >> 24) != 0 && (at(x, 5) & 0xFFFFFF) != (at(x, 45) & 0xFFFFFF);
    EXPECT_GT(shaded, 0);
    // Fluffy edges: the alpha along the top is not one straight line.
    int opaqueTop = 0;
    for (int x = 0; x < 120; ++x)
        opaqueTop += (at(x, 1) >> 24) != 0;
    EXPECT_GT(opaqueTop, 0);
    EXPECT_LT(opaqueTop, 120);

    CImgBuilder again, other;
    EXPECT_EQ(Build(12, again), wall);
    EXPECT_NE(Build(13, other), wall);
}

// A 40 x 40 tile marked only at its top-left pixel shows where each copy starts. Both blits (plain
// and tinted) place the copies alike.
TEST_F(WallRecipe, TilesStartAtTheirWrappedOffsetWithOneMoreRowAndColumn) {
    CImage src;
    src.Create(40, 40);
    src.FillRect(0, 0, 1, 1, CColor(255, 255, 255, 255), 0);
    struct Case {
        int offX, offY;
        bool tinted;
        std::vector<std::pair<int, int>> starts;
    };
    const std::vector<std::pair<int, int>> plain{{0, 0}, {40, 0}, {80, 0}, {0, 40}, {40, 40}, {80, 40}};
    const std::vector<std::pair<int, int>> shifted{{10, 30}, {50, 30}, {90, 30}};  // from (-30, -10)
    for (const Case& c : {Case{0, 0, false, plain}, Case{10, -50, false, shifted}, Case{10, -50, true, shifted},
                          Case{-70, 350, false, shifted}}) {
        CImage dst;
        dst.Create(100, 60);
        CImgBuilder::TileImage(&dst, &src, 40, 40, c.offX, c.offY, false, 255, 255, c.tinted ? 254 : 255);
        std::vector<std::pair<int, int>> marked;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 100; ++x)
                if ((dst.GetBits()[y * 100 + x] >> 24) != 0)
                    marked.emplace_back(x, y);
        std::sort(marked.begin(), marked.end(),
                  [](auto a, auto b) { return std::tie(a.second, a.first) < std::tie(b.second, b.first); });
        EXPECT_EQ(marked, c.starts) << c.offX << "," << c.offY << (c.tinted ? " tinted" : "");
    }
}

TEST_F(WallRecipe, TilesOfNoSizeDrawNothing) {
    CImage dst;
    dst.Create(10, 10);
    CImage src;
    src.Create(4, 4);
    src.FillRect(0, 0, 4, 4, CColor(255, 0, 0, 255), 0);
    CImgBuilder::TileImage(&dst, &src, 0, 5, 0, 0, false, 255, 255, 255);
    CImgBuilder::TileImage(&dst, &src, 5, -1, 3, 3, true, 255, 0, 0);
    EXPECT_EQ(dst.GetBits()[0], 0u);
    CImgBuilder::TileImage(&dst, &src, 3, 3, 1000001, -77, false, 255, 255, 255);  // offsets wrap at once
    EXPECT_EQ(dst.GetBits()[55], 0xFFFF0000u);
}

}  // namespace

namespace {

TEST_F(WallRecipe, TheSpriteListIsDrawnFromTheTopDownAndItsImagesLeaveTheCache) {
    CSpriteCache cache;
    g_SpriteCache = &cache;
    Sexy::MemoryImage red(4, 4), blue(4, 4);
    std::fill(red.GetBits(), red.GetBits() + 16, 0xFFFF0000u);
    std::fill(blue.GetBits(), blue.GetBits() + 16, 0xFF0000FFu);
    Sexy::WritePng(red, "red.png");
    Sexy::WritePng(blue, "blue.png");
    CImgBuilder b;
    b.SetShape(std::make_unique<CShape>(1, 1));
    b.CreateShapeSizedImage();
    CImage* work = b.CreateWorkingImage();
    b.AddSpriteToList("blue.png", 0, 10, 20, 20);  // lower bottom: drawn last, on top
    b.AddSpriteToList("red.png", 0, 0, 20, 20);
    b.AddSpritesListUpDown();
    EXPECT_EQ(work->GetBits()[15 * 30 + 5], 0xFF0000FFu);
    EXPECT_EQ(work->GetBits()[5 * 30 + 5], 0xFFFF0000u);
    EXPECT_EQ(b.spriteList[0].name, "red.png");
    EXPECT_EQ(cache.GetCount(), 0);  // group 2 is purged afterwards

    b.RegStringParam(0, "red.png");
    b.RegIntParam(0, 20);
    b.AddSprites();  // three integers short: nothing
    EXPECT_EQ(work->GetBits()[25 * 30 + 25], 0u);
    for (int v : {20, 20, 10})
        b.RegIntParam(0, v);
    b.AddSprites();
    EXPECT_EQ(work->GetBits()[25 * 30 + 25], 0xFFFF0000u);
    g_SpriteCache = nullptr;
}

}  // namespace
