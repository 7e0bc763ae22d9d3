// A frame of the room view as the editor host drives it: one host pass (room steps for 10 ms of
// time, then the whole view drawn) of the first tutorial room at 1024 x 768, and the draw alone.
// The sample game's data is found in build/game below the working folder, or in game/.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/app.h"
#include "app/board.h"
#include "platform/clock.h"
#include "room/active_room.h"
#include "room/model/room.h"
#include "support/temp_dir.h"

namespace {

class HostedRoom {
public:
    HostedRoom() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("ALSOFT_DRIVERS", "null", 0);
        setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
        previous = std::filesystem::current_path();
        for (const char* data : {"build/game", "game"})
            if (std::filesystem::is_directory(data)) {
                std::filesystem::current_path(data);
                break;
            }
        platform::UseSteppedClock();
        app = StartHostedApp(0, 1);
        loaded = app && LoadRoomFile("Rooms/tutorial0.txt");
        if (loaded)
            g_ActRoom->EnterGameMode(true, false, false, false);
    }
    ~HostedRoom() {
        CloseHostedApp(std::move(app));
        platform::UseSystemClock();
        std::filesystem::current_path(previous);
    }

    test::TempDir config;
    std::filesystem::path previous;
    std::unique_ptr<CQuelpin2App> app;
    bool loaded = false;
};

void BM_RoomViewPass(benchmark::State& state) {
    HostedRoom hosted;
    if (!hosted.loaded) {
        state.SkipWithError("the sample room did not load");
        return;
    }
    for (auto _ : state) {
        platform::StepClock(CBoard::kRoomStepMs);
        PerformAppMainLoopPass(*hosted.app);
    }
}
BENCHMARK(BM_RoomViewPass)->Unit(benchmark::kMillisecond);

void BM_RoomViewDraw(benchmark::State& state) {
    HostedRoom hosted;
    if (!hosted.loaded) {
        state.SkipWithError("the sample room did not load");
        return;
    }
    PerformAppMainLoopPass(*hosted.app);
    for (auto _ : state) {
        hosted.app->GetBoard()->MarkDirty();
        benchmark::DoNotOptimize(hosted.app->DrawScreen());
    }
}
BENCHMARK(BM_RoomViewDraw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
