/*
 * Sets up a room with its graphic representation and the global caches, draws it into an image in
 * memory, and makes the art files and rectangles that tests feed it. The constructor points the
 * application's globals at the fixture's own members, and the destructor undoes this before those
 * members go. DrawAt renders the room for a given time and hands back a copy of the pixels.
 */
#include "scene_fixture.h"

#include <filesystem>

#include "room/active_room.h"

namespace scenetest {

namespace {

void WritePng(const std::string& path, const Sexy::MemoryImage& image) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(Sexy::WritePng(image, path)) << path;
}

}  // namespace

void WritePatternPng(const std::string& path, int w, int h, int alpha) {
    Sexy::MemoryImage image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.GetBits()[y * w + x] = (uint32_t(alpha) << 24) | uint32_t((x * 37 + y * 11) & 255) << 16 |
                                         uint32_t((x * 5 + y * 53) & 255) << 8 | uint32_t((x * y * 7) & 255);
    WritePng(path, image);
}

void WriteSolidPng(const std::string& path, int w, int h, uint32_t argb) {
    Sexy::MemoryImage image(w, h);
    for (int i = 0; i < w * h; ++i)
        image.GetBits()[i] = argb;
    WritePng(path, image);
}

SceneTest::SceneTest(int roomW, int roomH, int screenW, int screenH) : screen(screenW, screenH), context(&screen) {
    g_SpriteCache = &spriteCache;
    g_SpriteSetCache = &setCache;
    graphics.SetGraphics(&context);
    g_ActRoom = std::make_unique<CRoom>(roomW, roomH, 30, 30);
    g_ActRoom->InitGrRepres(30, 30);
    // The grid's fade level outlives a room: the campaign sets it back to 0 whenever it starts a
    // room, and these tests start theirs directly.
    g_FadeAnimator.reset();
    g_FadeValue.SetValue(0.0f);
}

// The room goes first and the global pointers last, so that sprites given up on the way still find
// their caches.
SceneTest::~SceneTest() {
    g_ActRoom.reset();
    ReleaseRoomDrawSprites();
    spriteCache.Clear();
    setCache.Clear();
    g_SpriteCache = nullptr;
    g_SpriteSetCache = nullptr;
}

std::vector<uint32_t> SceneTest::DrawAt(int t, bool wholeRoom) {
    std::fill(screen.GetBits(), screen.GetBits() + screen.GetWidth() * screen.GetHeight(), 0xFF000000u);
    // Assigned in place, because graphics was given the address of this context; a new value also
    // drops drawing state left by an earlier call.
    context = Sexy::Graphics(&screen);
    Room().gameTime = t;
    Rep().Draw(screen.GetWidth(), screen.GetHeight(), false, wholeRoom);
    return std::vector<uint32_t>(screen.GetBits(), screen.GetBits() + screen.GetWidth() * screen.GetHeight());
}

void SceneTest::SaveScreen(const std::string& name) const {
    const std::filesystem::path folder = std::filesystem::path(QP2_BUILD_DIR) / "frames";
    std::filesystem::create_directories(folder);
    Sexy::WritePng(screen, (folder / (name + ".png")).string());
}

SBgRect ImageRect(const std::string& image, int x, int y, int w, int h) {
    SBgRect r;
    r.imgName = image;
    // Positions and sizes are in hundredths of a cell: x = 1 gives 100.
    r.pos = SPos(x * 100, y * 100);
    r.size = SPos(w * 100, h * 100);
    return r;
}

}  // namespace scenetest
