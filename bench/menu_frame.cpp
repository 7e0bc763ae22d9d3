// A frame of the main menu at 1024 x 768: one host pass (the menu's update, with its background
// mid-way through a cross-fade, then the whole screen drawn) on the gallery's video tab showing
// 24 thumbnails. The sample game's data is found from any working folder (game_folder.h).
#include <benchmark/benchmark.h>

#include "app/app.h"
#include "app/board.h"
#include "hosted_menu.h"
#include "menus/main_menu/main_menu.h"
#include "platform/clock.h"

namespace {

using bench::HostedMenu;

void BM_MenuFramePass(benchmark::State& state) {
    HostedMenu hosted;
    if (hosted.shownThumbnails != CMainDlgInspector::kThumbnails) {
        state.SkipWithError("the gallery's video tab did not show its thumbnails");
        return;
    }
    // Into the middle of a cross-fade; the passes go on through the following ones.
    for (int i = 0; i < CMainMenu::kUpdatesPerFrame / 2; ++i)
        g_MainMenu->Update();
    for (auto _ : state) {
        platform::StepClock(CBoard::kRoomStepMs);
        PerformAppMainLoopPass(*hosted.app);
    }
    state.counters["thumbnails"] = hosted.shownThumbnails;
}
BENCHMARK(BM_MenuFramePass)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
