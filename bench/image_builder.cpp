// Cost of generating a cave wall of 40 x 30 cells at 36-pixel cells from cold: tile, fluffy edges,
// mask cuts, bevel and commit, as the wall recipe drives the builder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "framework/image.h"
#include "graphics/cell_view.h"
#include "imaging/builder/img_builder.h"
#include "room/model/shape.h"
#include "support/temp_dir.h"
#include "support/wall_recipe.h"

namespace {

constexpr int kCell = 36;
constexpr int kW = 40, kH = 30;
constexpr const char* kTile = "Graphics/Envir/x30/cave/tile.png";
constexpr test::SWallLook kCaveLook = {11, 5, {5, 4, 3, 3, 4, 4, 4, 4}, {8, 3, 10, 3, 10, 3, 10, 3}};

void WriteTile() {
    Sexy::MemoryImage tile(120, 120);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x)
            tile.GetBits()[y * 120 + x] = 0xFF000000u | uint32_t(80 + (x * 7 + y * 3) % 90) << 16 |
                                          uint32_t(60 + (x ^ y) % 70) << 8 | uint32_t(40 + y % 30);
    std::filesystem::create_directories(std::filesystem::path(kTile).parent_path());
    Sexy::WritePng(tile, kTile);
}

// A cave: a frame of rock two to five cells thick with pillars and ledges inside.
std::unique_ptr<CShape> CaveShape() {
    auto shape = std::make_unique<CShape>(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const int border = 2 + (x * 7 + y * 3) % 4;
            const bool frame = x < border || y < border || x >= kW - border || y >= kH - border;
            const bool pillar = (x % 11 == 5 && y > 8) || (y % 9 == 4 && x % 13 < 5);
            if (frame || pillar)
                shape->SetField(x, y);
        }
    return shape;
}

void BM_CaveWallCold(benchmark::State& state) {
    test::TempDir dir;
    test::ScopedWorkingDir working(dir.path());
    WriteTile();
    g_CellDX = g_CellDY = kCell;
    for (auto _ : state) {
        CImgBuilder b;
        test::BuildWall(b, CaveShape(), 4242, kTile, kCaveLook);
        benchmark::DoNotOptimize(b.GetBaseImage().GetBits());
    }
    g_CellDX = g_CellDY = kDefaultCellSize;
}
BENCHMARK(BM_CaveWallCold)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
