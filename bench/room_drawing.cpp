// Cost of one frame of room drawing at 1024 x 768: a plain 30 x 20 room (water, one background
// layer, the water surface and the grid) and the same room with every background effect, bubbles
// and a subtitle. The art is generated into a private folder first.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/settings.h"
#include "framework/filter_cache.h"
#include "framework/graphics.h"
#include "framework/image.h"
#include "graphics/graphics.h"
#include "graphics/sprite.h"
#include "graphics/sprite_set.h"
#include "imaging/scene/room_gr_representation.h"
#include "room/active_room.h"
#include "room/model/room.h"
#include "room/model/room_object.h"
#include "support/temp_dir.h"

namespace {

constexpr int kScreenW = 1024, kScreenH = 768;
constexpr int kRoomW = 30, kRoomH = 20;

// Fills each pixel from its coordinates, so every run draws identical art. The masks keep each
// colour within its byte: at x = 100, y = 10 red is 310 & 255 = 54. Relative paths land in the
// scene's working folder.
void WriteArt(const std::string& path, int w, int h, int alpha) {
    Sexy::MemoryImage image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.GetBits()[y * w + x] = uint32_t(alpha) << 24 | uint32_t((x * 3 + y) & 255) << 16 |
                                         uint32_t((x + y * 2) & 255) << 8 | uint32_t((x ^ y) & 255);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    Sexy::WritePng(image, path);
}

// Takes whole cells and stores hundredths: a width of 30 becomes 3000.
SBgRect Rect(const std::string& image, int x, int y, int w, int h) {
    SBgRect r;
    r.imgName = image;
    r.pos = SPos(x * 100, y * 100);
    r.size = SPos(w * 100, h * 100);
    return r;
}

// Binds globals to its own members and fills g_ActRoom, so only one Scene can be in use at a time.
class Scene {
public:
    explicit Scene(bool everyEffect) : screen(kScreenW, kScreenH), context(&screen) {
        g_SpriteCache = &sprites;
        g_SpriteSetCache = &sets;
        graphics.SetGraphics(&context);
        WriteArt("Graphics/Envir/x30/back.png", 450, 300, 255);
        WriteArt("Graphics/Envir/x30/rock.png", 120, 60, 255);
        WriteArt("Graphics/Envir/x30/rock_mask.png", 120, 60, 160);
        WriteArt("Graphics/Envir/x30/fish.png", 60, 30, 255);
        WriteArt("Graphics/Envir/x30/effs/water_shining.png", 32, 32, 255);
        WriteArt("Graphics/Envir/effs/bubbles.png", 16, 16, 200);
        for (int i = 0; i < 4; ++i)
            WriteArt("Graphics/Envir/x30/water surface01/000" + std::to_string(i) + ".png", 900, 30, 200);

        g_ActRoom = std::make_unique<CRoom>(kRoomW, kRoomH, 30, 30);
        // Has to come before GetGrRepres() is dereferenced below.
        g_ActRoom->InitGrRepres(30, 30);
        g_ActRoom->SetWaterLevel(2);
        g_ActRoom->gameMode = true;
        CRoomGrRepresentation& rep = *g_ActRoom->GetGrRepres();
        rep.ChangeBgRect(0, Rect("Graphics/Envir/x30/back.png", 0, 0, kRoomW, kRoomH));
        if (everyEffect)
            AddEffects(rep);
        FadeInGrid(0, 1);
    }
    ~Scene() {
        // The room is a global and would outlive this object, so it is dropped by hand while the
        // caches it draws from still exist.
        g_ActRoom.reset();
        ReleaseRoomDrawSprites();
        sprites.Clear();
        sets.Clear();
    }

    void Frame(int t) {
        // Starts each frame with fresh drawing state, so nothing set by the last frame carries
        // over. Assigning in place keeps the address given to SetGraphics valid.
        context = Sexy::Graphics(&screen);
        g_ActRoom->gameTime = t;
        // The bubble step is inside the measured time, but only for the scene with effects.
        if (bubbles)
            g_ActRoom->GetGrRepres()->UpdateBubbles();
        g_ActRoom->GetGrRepres()->Draw(kScreenW, kScreenH, true, false);
    }

private:
    void AddEffects(CRoomGrRepresentation& rep) {
        // Adds 18 rectangles in separate bands: ripples on rows 5 and 6, moving ones on rows 8 to
        // 13, masked ones on rows 14 and 15. At i = 5 a rock starts at column 25 and is 4 wide, so
        // it still fits the 30 columns.
        for (int i = 0; i < 6; ++i) {
            SBgRect masked = Rect("Graphics/Envir/x30/rock.png", i * 5, 14, 4, 2);
            masked.maskName = "Graphics/Envir/x30/rock_mask.png";
            masked.color = CColor(255, 255 - i * 20, 255, 255);
            // The current count is the next free index, so each call adds a rectangle; index 0
            // already holds the background.
            rep.ChangeBgRect(int(rep.GetBgRects().size()), masked);
            SBgRect ripple = Rect("Graphics/Envir/x30/rock.png", i * 5, 5, 4, 2);
            ripple.ripple = true;
            ripple.maskName = "Graphics/Envir/x30/rock_mask.png";
            rep.ChangeBgRect(int(rep.GetBgRects().size()), ripple);
            SBgRect moving = Rect("Graphics/Envir/x30/fish.png", i * 4, 8 + i, 2, 1);
            moving.type = 2;
            moving.mvSpeed = 0.3f + 0.1f * float(i);
            moving.mvDirection = i % 2 ? dir_right : dir_left;
            rep.ChangeBgRect(int(rep.GetBgRects().size()), moving);
        }
        SBgRect shine = Rect("", 0, 3, kRoomW, 8);
        shine.type = 1;
        rep.ChangeBgRect(int(rep.GetBgRects().size()), shine);
        auto vent = std::make_unique<CRoomObject>(g_ActRoom.get());
        // Ownership passes to the room, and vent is not used after this.
        g_ActRoom->AddObject(std::move(vent));
        rep.AddBubbleSource(0, 10, 18, 8, 1, 0, 60);
        rep.AddSubtitle("Every effect at once, and a subtitle typing in below them", CColor(255, 255, 128, 255), -1);
        bubbles = true;
    }

    // Declaration order matters: the folder is made and entered before the constructor body writes
    // art by relative path, and members are destroyed in reverse, so the folder goes last.
    test::TempDir dir;
    test::ScopedWorkingDir workingDir{dir.path()};
    CSpriteCache sprites;
    CSpriteSetCache sets;
    CGameSettings settings;
    Sexy::MemoryImage screen;
    Sexy::Graphics context;
    CGraphics graphics{nullptr};
    bool bubbles = false;
};

// keptKiB: the filtered rows and source copies that the room's draws keep.
void RunFrames(benchmark::State& state, bool everyEffect) {
    Sexy::FilterCache& kept = Sexy::ThreadFilterCache();
    kept.Forget();  // nothing kept from the benchmark before
    Scene scene(everyEffect);
    // The time runs on from the warm-up into the measured loop, which starts at 1200, so the
    // animation sees no jump.
    int t = 1000;
    for (int i = 0; i < 200; ++i)  // warm the caches and fill the bubble list
        scene.Frame(t++);
    for (auto _ : state)
        scene.Frame(t++);
    // Read while the scene is still alive, after the last measured frame.
    state.counters["keptKiB"] = double(kept.KeptBytes()) / 1024;
}

void BM_PlainRoomFrame(benchmark::State& state) {
    RunFrames(state, false);
}
BENCHMARK(BM_PlainRoomFrame)->Unit(benchmark::kMillisecond);

// Its excess over the plain room is the cost of the added layers, subtitle and bubbles, including
// the bubble update.
void BM_EveryEffectRoomFrame(benchmark::State& state) {
    RunFrames(state, true);
}
BENCHMARK(BM_EveryEffectRoomFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
