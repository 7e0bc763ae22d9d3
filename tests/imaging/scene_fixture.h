// A room with its graphic representation, drawn into a screen in memory, with the caches and
// settings the application makes and a private working folder for art files.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/settings.h"
#include "framework/graphics.h"
#include "framework/image.h"
#include "graphics/graphics.h"
#include "graphics/sprite.h"
#include "graphics/sprite_set.h"
#include "imaging/scene/room_gr_representation.h"
#include "room/active_room.h"
#include "room/model/room.h"
#include "support/temp_dir.h"

namespace scenetest {

// Writes a PNG of w x h below the working folder: a pattern whose every pixel differs from its
// neighbours (so shifts and blends show), of the given alpha.
void WritePatternPng(const std::string& path, int w, int h, int alpha = 255);
void WriteSolidPng(const std::string& path, int w, int h, uint32_t argb);

class SceneTest : public ::testing::Test {
protected:
    explicit SceneTest(int roomW = 10, int roomH = 8, int screenW = 320, int screenH = 260);
    ~SceneTest() override;

    CRoom& Room() { return *g_ActRoom; }
    CRoomGrRepresentation& Rep() { return *g_ActRoom->GetGrRepres(); }
    // The whole room drawn at room time t; the screen's pixels.
    std::vector<uint32_t> DrawAt(int t, bool wholeRoom = true);
    uint32_t Screen(int x, int y) const { return screen.GetBits()[y * screen.GetWidth() + x]; }
    // Writes the screen below the build folder's "frames/" to look at it.
    void SaveScreen(const std::string& name) const;

    test::TempDir dir;
    test::ScopedWorkingDir workingDir{dir.path()};
    CSpriteCache spriteCache;
    CSpriteSetCache setCache;
    CGameSettings settings;
    Sexy::MemoryImage screen;
    Sexy::Graphics context;
    CGraphics graphics{nullptr};
};

// A background rectangle of the image at (x, y) cells, w x h cells.
SBgRect ImageRect(const std::string& image, int x, int y, int w, int h);

}  // namespace scenetest
