// Entering play loads every frame that a critter shows while it moves and talks: once the room is
// in play, the working folder is swapped for an empty one, and any frame still read from disk
// would fail to load. Uses the sample game's generated art (build/game); skipped without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "critter_art_fixture.h"
#include "graphics/load_flags.h"
#include "imaging/scene/room_gr_representation.h"
#include "room/active_room.h"
#include "support/temp_dir.h"

namespace {

using crittertest::kGame;
using crittertest::kKinds;
using crittertest::SPose;

// clang-format off
constexpr SPose kMotions[] = {
    {"idle",   as_none,           dir_none,  0,  false},
    {"turn",   as_turning,        dir_none,  13, false},
    {"swim",   as_moving_freely,  dir_right, 20, false},
    {"push",   as_pushing,        dir_left,  20, false},
    {"fall",   as_falling,        dir_down,  10, false},
    {"talk",   as_none,           dir_none,  0,  true},
    {"jump",   as_jumping_side,   dir_left,  20, false},  // crabs only
    {"corner", as_rotating_outer, dir_none,  30, false},  // the snail only
};
// clang-format on

class CritterPlayTest : public crittertest::CritterArtTest {
protected:
    // Draws the critter's layers at the time; false when no pixel was drawn.
    static bool Draws(CCritter* critter, int time) {
        Sexy::MemoryImage screen(21 * 45, 16 * 45);
        crittertest::DrawLayers(*critter, screen, time);
        const uint32_t* bits = screen.GetBits();
        return std::any_of(bits, bits + screen.GetWidth() * screen.GetHeight(), [](uint32_t p) { return p != 0; });
    }
};

TEST_F(CritterPlayTest, MovingAndTalkingAfterEnteringPlayOpensNoFrameFile) {
    for (bool vr : {false, true}) {
        SCOPED_TRACE(vr ? "vr" : "plain");
        g_ActRoom.reset();
        setCache.Clear();
        g_ActRoom = std::make_unique<CRoom>(21, 16, 30, 30);
        room = g_ActRoom.get();
        SetVr(vr);
        room->GetGrRepres()->SetRoomVR(vr);
        int x = 1;
        for (ECritterType kind : kKinds) {
            AddCritter(kind, x, 2);
            x += 3;
        }
        {
            test::ScopedWorkingDir game(kGame);
            room->EnterGameMode(true, false, false, false);
        }
        test::TempDir empty;
        test::ScopedWorkingDir nowhere(empty.path());
        g_ImageLoadFailed = false;
        int time = 1000;
        for (CCritter* critter : room->critters) {
            for (const SPose& motion : kMotions) {
                if (!crittertest::HasPose(critter->GetCritType(), motion))
                    continue;
                SCOPED_TRACE(std::to_string(critter->GetCritType()) + " " + motion.name);
                crittertest::StartPose(*room, *critter, motion, time);
                EXPECT_TRUE(Draws(critter, room->gameTime));
                EXPECT_FALSE(g_ImageLoadFailed);
                g_ImageLoadFailed = false;
                time += 100;
            }
        }
    }
}

}  // namespace
