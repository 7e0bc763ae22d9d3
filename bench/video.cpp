// A 640x480 video decoded, converted and stretched to a 1024x768 screen, frame by frame.
#include <benchmark/benchmark.h>

#include <fstream>

#include "app/video/movie_player.h"
#include "graphics/image.h"
#include "platform/clock.h"
#include "platform/temp_folder.h"
#include "support/video_files.h"

namespace {

constexpr int kFrames = 48;
constexpr int kFps = 24;

const std::string& VideoPath() {
    static const std::string path = [] {
        // A moving gradient, so that every frame carries new detail for the decoder.
        std::string clip = test::MakeTheoraVideo(640, 480, kFrames, kFps, [](int f, int x, int y) {
            return uint32_t(((x + 4 * f) & 255) << 16 | ((y + 2 * f) & 255) << 8 | ((x ^ y) & 255));
        });
        std::string file = platform::TempFilePath("bench.ogv").string();
        std::ofstream(file, std::ios::binary) << clip;
        return file;
    }();
    return path;
}

void BM_VideoFrameToScreen(benchmark::State& state) {
    platform::UseSteppedClock(1000);
    CImage screen;
    screen.Create(1024, 768);
    int64_t frames = 0;
    for (auto _ : state) {
        if (!CMoviePlayer::IsPlaying()) {
            state.PauseTiming();
            CMoviePlayer::Open(VideoPath(), "");
            state.ResumeTiming();
        }
        // One frame interval: the step decodes, reads and converts the frame that is due.
        platform::StepClock(1000 / kFps + 1);
        CMoviePlayer::Update();
        if (CImage* frame = CMoviePlayer::GetFrameImage())
            screen.BltStretched(frame, 0, 0, 1024, 768, CColor(255, 255, 255, 255), 0, false);
        ++frames;
    }
    state.SetItemsProcessed(frames);
    CMoviePlayer::RequestStop();
    CMoviePlayer::Update();
    platform::UseSystemClock();
}
BENCHMARK(BM_VideoFrameToScreen)->Unit(benchmark::kMillisecond);

// The parts of a frame: decoding and converting alone, and the stretch alone.
void BM_VideoFrameDecodeOnly(benchmark::State& state) {
    platform::UseSteppedClock(1000);
    for (auto _ : state) {
        if (!CMoviePlayer::IsPlaying()) {
            state.PauseTiming();
            CMoviePlayer::Open(VideoPath(), "");
            state.ResumeTiming();
        }
        platform::StepClock(1000 / kFps + 1);
        CMoviePlayer::Update();
    }
    CMoviePlayer::RequestStop();
    CMoviePlayer::Update();
    platform::UseSystemClock();
}
BENCHMARK(BM_VideoFrameDecodeOnly)->Unit(benchmark::kMillisecond);

void BM_VideoStretchOnly(benchmark::State& state) {
    CImage frame, screen;
    frame.Create(640, 481);
    screen.Create(1024, 768);
    std::fill_n(frame.GetBits(), 640 * 481, 0xFF336699u);
    for (auto _ : state)
        screen.BltStretched(&frame, 0, 0, 1024, 768, CColor(255, 255, 255, 255), 0, false);
}
BENCHMARK(BM_VideoStretchOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
