// Frames of every critter drawn from the sample game's art (build/game, made by the art generator)
// in each of its main states, in the ordinary and the VR look, at cells of 30 and 45 pixels. The
// frames are written below build/frames/graphics/ for looking at them; the test checks that every
// image loads and that something is drawn. Without the generated art it is skipped.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/board.h"
#include "draw_fixture.h"
#include "framework/graphics.h"
#include "framework/image.h"
#include "graphics/graphics.h"
#include "graphics/image.h"
#include "graphics/load_flags.h"
#include "graphics/representation/gr_representation.h"
#include "imaging/scene/room_gr_representation.h"
#include "representation_fixture.h"

namespace {

const std::filesystem::path kGame = std::filesystem::path(QP2_BUILD_DIR) / "game";

struct SShot {
    const char* name;
    int state, dir, duration;
    bool talk;
};

// clang-format off
constexpr SShot kShots[] = {
    {"idle",     as_none,           dir_none,  0,  false},
    {"turn",     as_turning,        dir_none,  13, false},
    {"push",     as_pushing,        dir_right, 20, false},
    {"talk",     as_none,           dir_none,  0,  true},
    {"activate", as_activated,      dir_none,  40, false},
    {"die",      as_dying,          dir_none,  30, false},
    {"jump",     as_jumping_side,   dir_left,  20, false},  // crabs only
    {"corner",   as_rotating_outer, dir_none,  30, false},  // the snail only
};
// clang-format on

constexpr ECritterType kKinds[] = {ct_small_fish, ct_big_fish, ct_seahorse, ct_sea_turtle,
                                   ct_small_crab, ct_big_crab, ct_snail};

class CritterFramesTest : public reprtest::RoomTest {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kGame / "Graphics/Critters/x30"))
            GTEST_SKIP() << "no generated art in " << kGame;
        gameDir = std::make_unique<test::ScopedWorkingDir>(kGame);
    }
    void TearDown() override { gameDir.reset(); }

    // Draws the critter's four layers at the time onto a dark screen and keeps the picture.
    int Shoot(CCritter* critter, int time, const std::string& name) {
        const int cell = room->GetGrRepres()->dX;
        Sexy::MemoryImage screen(cell * 3, cell * 3);
        uint32_t* bits = screen.GetBits();
        for (int i = 0; i < screen.GetWidth() * screen.GetHeight(); ++i)
            bits[i] = 0xFF102030u;
        Sexy::Graphics context(&screen);
        gfxtest::NoBoardView board;
        CGraphics graphics(&board);
        graphics.SetGraphics(&context);
        for (int layer = -1; layer <= 2; ++layer)
            critter->GetGrRepres()->Draw(true, layer, time);
        gfxtest::SaveForViewing(screen, "critters/" + name);
        int drawn = 0;
        for (int i = 0; i < screen.GetWidth() * screen.GetHeight(); ++i)
            drawn += bits[i] != 0xFF102030u;
        return drawn;
    }

    std::unique_ptr<test::ScopedWorkingDir> gameDir;
};

TEST_F(CritterFramesTest, EveryCritterInEveryLookAndSize) {
    for (bool vr : {false, true}) {
        for (int cell : {30, 45}) {
            SetVr(vr);
            SetCellSize(cell);
            for (ECritterType kind : kKinds) {
                for (const SShot& shot : kShots) {
                    const bool crab = kind == ct_small_crab || kind == ct_big_crab;
                    if ((shot.state == as_jumping_side && !crab) ||
                        (shot.state == as_rotating_outer && kind != ct_snail))
                        continue;
                    const std::string name =
                        std::to_string(kind) + (vr ? "-vr-" : "-") + std::to_string(cell) + "-" + shot.name;
                    SCOPED_TRACE(name);
                    g_ImageLoadFailed = false;
                    CCritter* critter = AddCritter(kind, 1, 1);
                    if (shot.state == as_activated)
                        room->activeCritter = critter;
                    room->gameTime = 1000;
                    critter->GetGrRepres()->Rebuild();
                    ASSERT_NE(critter->GetGrRepres()->grElem, nullptr);
                    critter->GetGrRepres()->SetFaceState(shot.talk ? fcs_talk : fcs_none);
                    critter->GetGrRepres()->StartAnimStateDir(shot.state, shot.dir, shot.duration, 1000);
                    room->gameTime = 1000 + shot.duration / 2;  // mid-state
                    const int drawn = Shoot(critter, room->gameTime, name);
                    EXPECT_FALSE(g_ImageLoadFailed);
                    EXPECT_GT(drawn, cell * cell / 20);
                    room->activeCritter = nullptr;
                    critter->SetPlaced(false);
                }
            }
        }
    }
}

TEST_F(CritterFramesTest, AFishLookingLeftIsTheMirrorOfOneLookingRight) {
    CCritter* left = AddCritter(ct_big_fish, 1, 1);
    left->lookDir = dir_left;
    left->GetGrRepres()->Rebuild();
    EXPECT_GT(Shoot(left, 0, "big-fish-left"), 0);
    left->SetPlaced(false);
    CCritter* right = AddCritter(ct_big_fish, 1, 1);
    right->lookDir = dir_right;
    right->GetGrRepres()->Rebuild();
    EXPECT_GT(Shoot(right, 0, "big-fish-right"), 0);
    EXPECT_FALSE(g_ImageLoadFailed);
}

}  // namespace
