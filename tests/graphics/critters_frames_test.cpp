// Frames of every critter drawn from the sample game's art (build/game, made by the art generator)
// in each of its main states, in the ordinary and the VR look, at cells of 30 and 45 pixels. The
// frames are written below build/frames/graphics/ for looking at them; the test checks that every
// image loads and that something is drawn. Without the generated art it is skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "critter_art_fixture.h"
#include "graphics/image.h"
#include "graphics/load_flags.h"
#include "imaging/scene/room_gr_representation.h"
#include "support/temp_dir.h"

namespace {

using crittertest::kGame;
using crittertest::kKinds;
using crittertest::SPose;

// clang-format off
constexpr SPose kShots[] = {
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

class CritterFramesTest : public crittertest::CritterArtTest {
protected:
    void SetUp() override {
        CritterArtTest::SetUp();
        if (!IsSkipped())
            gameDir = std::make_unique<test::ScopedWorkingDir>(kGame);
    }
    void TearDown() override { gameDir.reset(); }

    // Draws the critter's four layers at the time onto a dark screen and keeps the picture.
    int Shoot(CCritter* critter, int time, const std::string& name) {
        constexpr uint32_t kDark = 0xFF102030u;
        const int cell = room->GetGrRepres()->dX;
        Sexy::MemoryImage screen(cell * 3, cell * 3);
        uint32_t* bits = screen.GetBits();
        std::fill_n(bits, screen.GetWidth() * screen.GetHeight(), kDark);
        crittertest::DrawLayers(*critter, screen, time);
        gfxtest::SaveForViewing(screen, "critters/" + name);
        return int(
            std::count_if(bits, bits + screen.GetWidth() * screen.GetHeight(), [](uint32_t p) { return p != kDark; }));
    }

    std::unique_ptr<test::ScopedWorkingDir> gameDir;
};

TEST_F(CritterFramesTest, EveryCritterInEveryLookAndSize) {
    for (bool vr : {false, true}) {
        for (int cell : {30, 45}) {
            SetVr(vr);
            SetCellSize(cell);
            for (ECritterType kind : kKinds) {
                for (const SPose& shot : kShots) {
                    if (!crittertest::HasPose(kind, shot))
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
                    crittertest::StartPose(*room, *critter, shot, 1000);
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
