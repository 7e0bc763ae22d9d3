// The standard looks of objects without construction commands, drawn by the image builder from
// the sample game's art: ice for floating objects, pipes for heavy ones, the dummy for the rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "graphics/el_sprite.h"
#include "graphics/element.h"
#include "graphics/image.h"
#include "graphics/representation/el_builder.h"
#include "graphics/representation/gr_representation.h"
#include "graphics/sprite.h"
#include "room/model/room_object.h"
#include "room/model/shape.h"
#include "scene_fixture.h"

namespace {

namespace fs = std::filesystem;

// The art the looks are drawn from, as the art generator makes it for the game's data folder.
const char* kArtFolders[] = {"Graphics/Envir/x30/ice", "Graphics/Objects/x30/pipe", "Graphics/Objects/x30/VR-pipe"};

class StandardLooksTest : public scenetest::SceneTest {
protected:
    void SetUp() override {
        const fs::path game = fs::path(QP2_BUILD_DIR) / "game";
        for (const char* folder : kArtFolders) {
            if (!fs::is_directory(game / folder))
                GTEST_SKIP() << "the game's art is not built: " << folder;
            fs::create_directories(dir.path() / folder);
            fs::copy(game / folder, dir.path() / folder, fs::copy_options::recursive);
        }
    }

    // An object of the weight at (x, y) whose shape is the rows of text ('#' a filled cell).
    CRoomObject* Add(int weight, int x, int y, std::initializer_list<const char*> rows) {
        auto object = std::make_unique<CRoomObject>(&Room());
        CRoomObject* o = object.get();
        o->SetType(rot_item);
        o->SetWeight(weight);
        o->CreateShape(int(std::strlen(*rows.begin())), int(rows.size()));
        int row = 0;
        for (const char* text : rows) {
            for (int col = 0; text[col]; ++col)
                if (text[col] == '#')
                    o->GetShape()->SetField(col, row);
            ++row;
        }
        o->randSeed = 1234;
        Room().AddObject(std::move(object));
        Room().PlaceObjectXY(o, x, y);
        o->GetGrRepres()->Rebuild();
        return o;
    }
    void RemoveAll() {
        while (Room().GetObjectsCount() > 0)
            Room().RemoveObject(Room().GetObject(0));
        Room().removedObjects.clear();
    }
    static CImage* Image(CRoomObject* o) {
        CGrElement* root = o->GetGrRepres()->grElem;
        CGrElSprite* sprite = root ? root->AsGrElSprite() : nullptr;
        return sprite ? sprite->GetImage() : nullptr;
    }
    static int Opaque(CImage* image) {
        int n = 0;
        for (int i = 0; i < image->GetWidth() * image->GetHeight(); ++i)
            n += (image->GetBits()[i] >> 24) != 0;
        return n;
    }
};

TEST_F(StandardLooksTest, IcePipesAndDummiesShowAtEveryCellSize) {
    for (int cell : {20, 36}) {
        for (bool vr : {false, true}) {
            RemoveAll();
            Rep().SetDX(cell);
            Rep().SetDY(cell);
            Rep().SetRoomVR(vr);
            CRoomObject* ice = Add(ow_floating, 1, 1, {"###", "#.."});
            CRoomObject* pipe = Add(ow_heavy, 5, 1, {"###", "..#"});
            CRoomObject* block = Add(ow_normal, 1, 4, {"##", "##"});
            for (CRoomObject* o : {ice, pipe, block})
                ASSERT_NE(Image(o), nullptr);
            // Ice and dummies are drawn at the room's cells, pipes at their own 30-pixel ones; each
            // image has a cell of margin all round.
            EXPECT_EQ(Image(ice)->GetWidth(), 5 * cell);
            EXPECT_EQ(Image(pipe)->GetWidth(), 5 * 30);
            EXPECT_EQ(Image(block)->GetWidth(), 4 * cell);
            // Each covers about its cells: ice less what its fluffy edge cuts, pipes their round
            // frames within them, the dummy exactly them.
            EXPECT_GT(Opaque(Image(ice)), 4 * cell * cell / 2);
            EXPECT_LT(Opaque(Image(ice)), 4 * cell * cell * 3 / 2);
            EXPECT_GT(Opaque(Image(pipe)), 4 * 30 * 30 / 2);
            EXPECT_LE(Opaque(Image(pipe)), 4 * 30 * 30);
            EXPECT_EQ(Opaque(Image(block)), 4 * cell * cell);

            DrawAt(0);
            SaveScreen("standard_looks_" + std::to_string(cell) + (vr ? "_vr" : ""));
            const uint32_t water = Screen(8 * cell + cell / 2 + 1, 6 * cell + cell / 2 + 1);  // an empty cell
            EXPECT_NE(Screen(1 * cell + cell / 2 + 1, 1 * cell + cell / 2 + 1), water);       // ice
            EXPECT_NE(Screen(5 * cell + cell / 2 + 1, 1 * cell + cell / 2 + 1), water);       // pipe
            EXPECT_NE(Screen(1 * cell + cell / 2 + 1, 4 * cell + cell / 2 + 1), water);       // block
        }
    }
}

// The ice follows from the object's seed alone: redrawn into an empty cache it is the same to the
// pixel, and another seed draws another edge.
TEST_F(StandardLooksTest, IceIsTheSameForItsSeedOnEveryBuild) {
    CRoomObject* ice = Add(ow_floating, 1, 1, {"###", "#.."});
    std::vector<uint32_t> first(Image(ice)->GetBits(),
                                Image(ice)->GetBits() + Image(ice)->GetWidth() * Image(ice)->GetHeight());
    RemoveAll();
    spriteCache.PurgeGroup(sg_room);
    ASSERT_EQ(spriteCache.GetCount(), 0);
    ice = Add(ow_floating, 1, 1, {"###", "#.."});
    EXPECT_TRUE(std::equal(first.begin(), first.end(), Image(ice)->GetBits()));
    CRoomObject* other = Add(ow_floating, 5, 1, {"###", "#.."});
    other->randSeed = 99;
    other->GetGrRepres()->Rebuild();
    EXPECT_FALSE(std::equal(first.begin(), first.end(), Image(other)->GetBits()));
}

}  // namespace
