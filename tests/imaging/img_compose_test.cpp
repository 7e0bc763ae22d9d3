// A cave wall dressed with the sample game's art, as a generation script drives the builder: a
// tiled rock, exact edge frames, stones and coral laid along the outline, scattered reef pieces
// with sand covers, and the commit.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "framework/image.h"
#include "framework/random.h"
#include "imaging/builder/img_builder.h"
#include "imaging/builder/sprite_set_comps.h"
#include "room/model/room_object.h"
#include "room/model/selection.h"
#include "room/model/shape.h"
#include "scene_fixture.h"

namespace {

constexpr const char* kArt = "Graphics/Envir/x30/";

// The wall grown by a margin of one cell, as the element builder hands shapes to the builder: a
// block with a bay, two one-cell-wide legs and a one-cell bar on top.
std::unique_ptr<CShape> Wall() {
    const std::vector<std::string> rows{
        "..........",  //
        "....##....",  //
        ".########.",  //
        ".########.",  //
        ".###..###.",  //
        ".#......#.",  //
        "..........",
    };
    auto shape = std::make_unique<CShape>(int(rows[0].size()), int(rows.size()));
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x)
            if (rows[y][x] == '#')
                shape->SetField(int(x), int(y));
    return shape;
}

class ComposeRecipe : public scenetest::SceneTest {
protected:
    ComposeRecipe() : SceneTest(14, 10) { object.SetPos(SPos(2, 1)); }

    // The recipe's base image at the room's current cell size.
    std::vector<uint32_t> Build(uint32_t seed, CImgBuilder& b, bool compose = true, bool scatter = true) {
        const std::string art = kArt;
        b.SetShape(Wall());
        b.SetSourceObject(&object);
        b.SetImageOffset(Rep().GetDX(), Rep().GetDY());
        b.CreateShapeSizedImage();
        Sexy::SeedRandom(seed);
        b.CreateWorkingImage();
        b.SetTiling(11, 5, tb_tile);
        b.CreateTile(art + "rock/rock-tile.png", false, 255, 255, 255);
        b.ComposeEdgesExact(art + "rock/edges", art + "rock/corners", 3, false, 255, 255, 255);
        b.CutMaskByShape(CImgBuilder::kMaskHalf);
        if (compose) {
            b.AddSSetComp(art + "comp/stones", true);
            b.AddSSetComp(art + "comp/coral", true);
            b.ComposeEdges(true, true, true, true);
        }
        if (scatter) {
            b.RegStringParam(0, art + "scatter/reef");
            b.RegStringParam(1, art + "cover/sand");
            b.RndSpritesToList(0.3f);
            b.CoverListBottoms();
            b.AddSpritesListUpDown();
        }
        b.CommitWorkingImage();
        const CImage& base = b.GetBaseImage();
        return std::vector<uint32_t>(base.GetBits(), base.GetBits() + base.GetWidth() * base.GetHeight());
    }
    void Save(CImgBuilder& b, const std::string& name) {
        const std::filesystem::path frames = std::filesystem::path(QP2_BUILD_DIR) / "frames";
        std::filesystem::create_directories(frames);
        Sexy::WritePng(*b.GetBaseImage().GetMemoryImage(), (frames / (name + ".png")).string());
    }

    test::ScopedWorkingDir gameDir{std::filesystem::path(QP2_BUILD_DIR) / "game"};
    CRoomObject object{&Room()};
};

TEST_F(ComposeRecipe, TheWallIsDressedAlongItsOutlineAndRepeatsForItsSeed) {
    CImgBuilder builder, plain;
    const auto wall = Build(21, builder);
    Save(builder, "compose_wall");
    EXPECT_EQ(Rep().GetDX(), 30);  // the working geometry is left again
    EXPECT_EQ(Rep().GetDY(), 30);
    ASSERT_NE(builder.GetSSetComps(), nullptr);
    EXPECT_EQ(builder.GetSSetComps()->GetCount(), 2u);

    // The composition painted along the edges: against the same recipe without it, pixels differ
    // near the outline and nowhere outside the shape (the mask cuts there).
    const auto bare = Build(21, plain, false);
    ASSERT_EQ(bare.size(), wall.size());
    const int w = 10 * 30;
    int changed = 0;
    for (size_t i = 0; i < wall.size(); ++i) {
        if (wall[i] != bare[i])
            ++changed;
        const int x = int(i) % w, y = int(i) / w;
        if (!builder.GetShape()->GetField(x / 30, y / 30)) {
            EXPECT_EQ(wall[i] >> 24, 0u) << x << "," << y;
        }
    }
    EXPECT_GT(changed, 2000);

    CImgBuilder again, other;
    EXPECT_EQ(Build(21, again), wall);
    EXPECT_NE(Build(22, other), wall);
}

TEST_F(ComposeRecipe, NarrowPassagesAtOtherCellSizesAreComposedInTheirOwnGeometry) {
    for (int cell : {20, 36, 45}) {
        Rep().SetDX(cell);
        Rep().SetDY(cell);
        CImgBuilder builder, plain;
        const auto wall = Build(4, builder);
        EXPECT_EQ(Rep().GetDX(), cell);
        ASSERT_EQ(wall.size(), size_t(10 * cell * 7 * cell));
        EXPECT_NE(wall, Build(4, plain, false)) << cell;
        if (cell == 20)
            Save(builder, "compose_wall_20");
    }
}

TEST_F(ComposeRecipe, SelectionComponentsLimitThePiecesToTheirArea) {
    // The room's cells 0 to 5 across: the image's first four cells (its origin is room cell 1).
    auto left = std::make_unique<CSelection>("Left", CColor());
    for (SPosF p : {SPosF(0, 0), SPosF(5, 0), SPosF(5, 10), SPosF(0, 10)})
        left->AddPointTo(left->VertexCount(), p);
    Room().AddSelection(std::move(left));
    Room().UpdateSelectionBounds();
    CImgBuilder limited, bare;
    limited.SetSourceObject(&object);  // selections are the source object's room's
    limited.AddSelComp("left");
    ASSERT_EQ(limited.selComps.size(), 1u);
    const auto wall = Build(6, limited, true, false);
    const auto plain = Build(6, bare, false, false);
    Save(limited, "compose_wall_left");
    const int w = 10 * 30;
    int inside = 0;
    for (size_t i = 0; i < wall.size(); ++i) {
        if (wall[i] == plain[i])
            continue;
        const int x = int(i) % w;
        // A piece lies wholly inside; turning and jitter may carry its pixels a little further.
        EXPECT_LT(x, 4 * 30 + 8) << x << "," << int(i) / w;
        ++inside;
    }
    EXPECT_GT(inside, 500);
}

TEST_F(ComposeRecipe, WithoutCompositionsOrSourceNothingIsComposedAndTheSetsGoBack) {
    CImgBuilder b;
    b.SetShape(Wall());
    b.CreateShapeSizedImage();
    CImage* work = b.CreateWorkingImage();
    b.AddSSetComp(std::string(kArt) + "comp/stones", false);
    b.ComposeEdges(false, false, false, false);  // no source object
    EXPECT_EQ(work->GetBits()[2 * 30 * 300 + 45], 0u);
    const int sets = setCache.GetCount();
    ASSERT_GT(sets, 0);
    b.ClearSSetComp();
    EXPECT_EQ(b.GetSSetComps(), nullptr);
    for (int i = 0; i < sets; ++i)
        EXPECT_EQ(setCache.GetAt(i)->GetRegCount(), 0);
}

}  // namespace
