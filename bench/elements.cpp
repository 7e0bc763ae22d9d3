// Drawing a room's worth of element trees: 60 objects of two sprites each and 7 cross-fading
// sprite-set critters, at 45-pixel cells (a scale of 1.5 from the 30-pixel art), all four layer passes,
// onto an opaque screen as in play (the room's background is drawn first), and onto a clear layer;
// at rest, and moving.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/filter_cache.h"
#include "framework/graphics.h"
#include "graphics/cell_view.h"
#include "graphics/el_sprite.h"
#include "graphics/el_sprite_set.h"
#include "graphics/graphics.h"
#include "graphics/sprite.h"
#include "graphics/sprite_set.h"

namespace {

constexpr int kObjects = 60;
constexpr int kCritters = 7;
constexpr int kArtCell = 30;
constexpr int kShownCell = 45;
constexpr uint32_t kSeaColour = 0xFF1C4A6E;

std::unique_ptr<CImage> Gradient(int w, int h, uint32_t seed) {
    auto image = std::make_unique<CImage>();
    image->Create(w, h);
    uint32_t* bits = image->GetBits();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            bits[y * w + x] =
                0xFF000000u | ((uint32_t(x * 4) + seed) & 255u) << 16 | (uint32_t(y * 4) & 255u) << 8 | (seed & 255u);
    image->BitsChanged();
    return image;
}

SCellView ShownCells() {
    return SCellView{kShownCell, kShownCell, false};
}

struct Scene {
    explicit Scene(bool opaqueScreen) : screen(1280, 720), context(&screen), graphics(nullptr) {
        if (opaqueScreen)
            std::fill_n(screen.GetBits(), 1280 * 720, kSeaColour);
        g_SpriteCache = &sprites;
        g_SpriteSetCache = &sets;
        g_SmoothAnimations = true;
        SetCellViewProvider(ShownCells);
        graphics.SetGraphics(&context);

        for (int i = 0; i < kObjects; ++i) {
            auto root = std::make_unique<CGrElContainer>();
            root->AppendTransform(new CGrTrTranslation(float(40 + (i % 12) * 100), float(40 + (i / 12) * 130)));
            for (int part = 0; part < 2; ++part) {
                const std::string name = "gen/x30/x30/bench/" + std::to_string(i) + "/" + std::to_string(part);
                sprites.Add(std::make_unique<CSprite>(*Gradient(60, 60, uint32_t(i * 7 + part))), sg_room, name);
                auto* sprite = new CGrElSprite(sprites.Find(name), kArtCell, kArtCell);
                sprites.Release(sprite->GetImage());
                sprite->SetLayer(part);
                root->AddElement(sprite);
            }
            trees.push_back(std::move(root));
        }
        for (int i = 0; i < kCritters; ++i) {
            auto set = std::make_unique<CSpriteSet>();
            set->SetIdent("bench/critter/" + std::to_string(i));
            for (int frame = 0; frame < 8; ++frame)
                set->AddFrame(Gradient(90, 60, uint32_t(frame * 30 + i)));
            CSpriteSet* cached = sets.Add(std::move(set));
            auto root = std::make_unique<CGrElContainer>();
            root->AppendTransform(new CGrTrTranslation(float(100 + i * 160), 650));
            auto* critter = new CGrElSpriteSet(cached, kArtCell, kArtCell);
            critter->SetAnimation(true, 83.0f, 0);  // frame positions are fractional nearly always
            root->AddElement(critter);
            trees.push_back(std::move(root));
        }
    }
    ~Scene() {
        trees.clear();
        SetCellViewProvider(nullptr);
        g_SpriteCache = nullptr;
        g_SpriteSetCache = nullptr;
    }

    // The whole room shifted right by `shift` pixels.
    void Draw(int time, float shift) {
        CGrTransformAcc place;
        place.matrix.Translate(shift, 0);
        for (int layer : kLayerPasses)
            for (auto& tree : trees)
                tree->Draw(place, layer, time);
    }

    Sexy::MemoryImage screen;
    Sexy::Graphics context;
    CSpriteCache sprites;
    CSpriteSetCache sets;
    CGraphics graphics;
    std::vector<std::unique_ptr<CGrElContainer>> trees;
};

// A resting room draws its objects at the same places in every frame; a moving one (every frame at
// another fraction of a pixel, 1,000 places in turn) filters every sprite anew.
// keptKiB: the filtered rows and source copies that the room's draws keep.
void BM_DrawRoomElements(benchmark::State& state, bool opaqueScreen, bool moving,
                         size_t capacity = Sexy::FilterCache::kDefaultCapacity) {
    Sexy::FilterCache& kept = Sexy::ThreadFilterCache();
    kept.Forget();  // nothing kept from the benchmark before
    kept.SetCapacity(capacity);
    Scene scene(opaqueScreen);
    int time = 0, frame = 0;
    for (auto _ : state) {
        scene.Draw(time, moving ? float(frame % 1000) * 0.013f : 0.0f);
        time += 2;
        ++frame;
        benchmark::ClobberMemory();
    }
    state.counters["keptKiB"] = double(kept.KeptBytes()) / 1024;
}
BENCHMARK_CAPTURE(BM_DrawRoomElements, OntoScreen, true, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawRoomElements, OntoClearLayer, false, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawRoomElements, OntoScreenMoving, true, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawRoomElements, OntoScreenOverCapacity, true, false, size_t(2) << 20)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
