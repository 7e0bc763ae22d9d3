// Entering play loads every frame that a critter shows while it moves and talks: once the room is
// in play, the working folder is swapped for an empty one, and any frame still read from disk
// would fail to load. Uses the sample game's generated art (build/game); skipped without it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/board.h"
#include "draw_fixture.h"
#include "framework/graphics.h"
#include "framework/image.h"
#include "graphics/graphics.h"
#include "graphics/load_flags.h"
#include "graphics/representation/gr_representation.h"
#include "imaging/scene/room_gr_representation.h"
#include "representation_fixture.h"
#include "room/active_room.h"
#include "support/temp_dir.h"

namespace {

const std::filesystem::path kGame = std::filesystem::path(QP2_BUILD_DIR) / "game";

struct SMotion {
    const char* name;
    int state, dir, duration;
    bool talk;
};

// clang-format off
constexpr SMotion kMotions[] = {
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

constexpr ECritterType kKinds[] = {ct_small_fish, ct_big_fish, ct_seahorse, ct_sea_turtle,
                                   ct_small_crab, ct_big_crab, ct_snail};

class CritterPlayTest : public reprtest::RoomTest {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kGame / "Graphics/Critters/x30"))
            GTEST_SKIP() << "no generated art in " << kGame;
    }

    // Draws the critter's layers at the time; false when no pixel was drawn.
    bool Draws(CCritter* critter, int time) {
        Sexy::MemoryImage screen(21 * 45, 16 * 45);
        Sexy::Graphics context(&screen);
        gfxtest::NoBoardView board;
        CGraphics graphics(&board);
        graphics.SetGraphics(&context);
        for (int layer = -1; layer <= 2; ++layer)
            critter->GetGrRepres()->Draw(true, layer, time);
        for (int i = 0; i < screen.GetWidth() * screen.GetHeight(); ++i)
            if (screen.GetBits()[i] != 0)
                return true;
        return false;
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
            const bool crab = critter->GetCritType() == ct_small_crab || critter->GetCritType() == ct_big_crab;
            for (const SMotion& motion : kMotions) {
                if ((motion.state == as_jumping_side && !crab) ||
                    (motion.state == as_rotating_outer && critter->GetCritType() != ct_snail))
                    continue;
                SCOPED_TRACE(std::to_string(critter->GetCritType()) + " " + motion.name);
                room->gameTime = time;
                critter->GetGrRepres()->SetFaceState(motion.talk ? fcs_talk : fcs_none);
                critter->GetGrRepres()->StartAnimStateDir(motion.state, motion.dir, motion.duration, time);
                room->gameTime = time + motion.duration / 2;
                EXPECT_TRUE(Draws(critter, room->gameTime));
                EXPECT_FALSE(g_ImageLoadFailed);
                g_ImageLoadFailed = false;
                time += 100;
            }
        }
    }
}

}  // namespace
