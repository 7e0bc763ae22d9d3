// The critters drawn from the sample game's generated art (build/game, made by the art generator):
// the kinds, poses to show them in, drawing their layers, and a fixture that skips without the art.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "draw_fixture.h"
#include "framework/graphics.h"
#include "framework/image.h"
#include "graphics/graphics.h"
#include "graphics/representation/gr_representation.h"
#include "representation_fixture.h"
#include "room/model/critter.h"
#include "room/model/room.h"

namespace crittertest {

inline const std::filesystem::path kGame = std::filesystem::path(QP2_BUILD_DIR) / "game";

inline constexpr ECritterType kKinds[] = {ct_small_fish, ct_big_fish, ct_seahorse, ct_sea_turtle,
                                          ct_small_crab, ct_big_crab, ct_snail};

// An animation state shown half-way through, with the talking face or without.
struct SPose {
    const char* name;
    int state, dir, duration;
    bool talk;
};

// Crabs alone jump sideways, and the snail alone crawls round outer corners.
inline bool HasPose(int kind, const SPose& pose) {
    const bool crab = kind == ct_small_crab || kind == ct_big_crab;
    return (pose.state != as_jumping_side || crab) && (pose.state != as_rotating_outer || kind == ct_snail);
}

// Starts the pose at `time` and sets the room's clock half-way into it.
inline void StartPose(CRoom& room, CCritter& critter, const SPose& pose, int time) {
    room.gameTime = time;
    critter.GetGrRepres()->SetFaceState(pose.talk ? fcs_talk : fcs_none);
    critter.GetGrRepres()->StartAnimStateDir(pose.state, pose.dir, pose.duration, time);
    room.gameTime = time + pose.duration / 2;
}

// Draws the critter's four layers at the time into the screen.
inline void DrawLayers(CCritter& critter, Sexy::MemoryImage& screen, int time) {
    Sexy::Graphics context(&screen);
    gfxtest::NoBoardView board;
    CGraphics graphics(&board);
    graphics.SetGraphics(&context);
    for (int layer = -1; layer <= 2; ++layer)
        critter.GetGrRepres()->Draw(true, layer, time);
}

class CritterArtTest : public reprtest::RoomTest {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kGame / "Graphics/Critters/x30"))
            GTEST_SKIP() << "no generated art in " << kGame;
    }
};

}  // namespace crittertest
