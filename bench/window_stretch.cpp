// The frame of 1024 x 768 stretched into the letterbox of a 1280 x 1024 screen (1280 x 960), with the
// software renderer's linear filter: the whole frame by ours and by SDL's own stretch in the same run,
// and an update of the window after a change of a few sprites' worth of the frame.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <random>
#include <vector>

#include "framework/window_stretch.h"

namespace {

constexpr int kFrameW = 1024, kFrameH = 768, kOutW = 1280, kOutH = 960;

std::vector<uint32_t> RandomFrame() {
    std::mt19937 random(7);
    std::vector<uint32_t> frame(size_t(kFrameW) * kFrameH);
    for (uint32_t& p : frame)
        p = uint32_t(random()) | 0xFF000000u;
    return frame;
}

void BM_StretchWholeFrameOurs(benchmark::State& state) {
    std::vector<uint32_t> frame = RandomFrame();
    std::vector<uint32_t> out(size_t(kOutW) * kOutH);
    for (auto _ : state) {
        Sexy::StretchLinear(frame.data(), kFrameW, kFrameH, out.data(), kOutW, Sexy::Rect(0, 0, kOutW, kOutH));
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_StretchWholeFrameOurs)->Unit(benchmark::kMillisecond);

void BM_StretchWholeFrameSdl(benchmark::State& state) {
    std::vector<uint32_t> frame = RandomFrame();
    SDL_Surface* from =
        SDL_CreateRGBSurfaceWithFormatFrom(frame.data(), kFrameW, kFrameH, 32, kFrameW * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, kOutW, kOutH, 32, SDL_PIXELFORMAT_ARGB8888);
    for (auto _ : state) {
        SDL_SoftStretchLinear(from, nullptr, to, nullptr);
        benchmark::DoNotOptimize(to->pixels);
    }
    SDL_FreeSurface(to);
    SDL_FreeSurface(from);
}
BENCHMARK(BM_StretchWholeFrameSdl)->Unit(benchmark::kMillisecond);

// Every pixel of the frame changes between two presents (as under a cross-fade), or a few boxes of
// 64 x 64 pixels do (sprites moving in a resting room).
void BM_FrameStretchUpdate(benchmark::State& state) {
    const int boxes = int(state.range(0));
    std::vector<uint32_t> frame = RandomFrame();
    std::vector<uint32_t> out(size_t(kOutW) * kOutH);
    Sexy::FrameStretch stretch;
    const Sexy::Rect to(0, 0, kOutW, kOutH);
    stretch.Stretch(frame.data(), kFrameW, kFrameH, nullptr, out.data(), kOutW, to);
    uint32_t tick = 0;
    for (auto _ : state) {
        ++tick;
        if (boxes == 0) {
            for (uint32_t& p : frame)
                p ^= 0x00010101u;
        } else {
            for (int b = 0; b < boxes; ++b) {
                const int x0 = (b * 197) % (kFrameW - 64), y0 = (b * 131) % (kFrameH - 64);
                for (int y = y0; y < y0 + 64; ++y)
                    for (int x = x0; x < x0 + 64; ++x)
                        frame[size_t(y) * kFrameW + size_t(x)] ^= tick;
            }
        }
        benchmark::DoNotOptimize(stretch.Stretch(frame.data(), kFrameW, kFrameH, nullptr, out.data(), kOutW, to));
    }
}
BENCHMARK(BM_FrameStretchUpdate)->Arg(0)->Arg(8)->ArgName("boxes")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
