// A frame of the room view as the editor host drives it: one host pass (room steps for 10 ms of
// time, then the whole view drawn) of the first tutorial room at 1024 x 768, and the draw alone.
// The sample game's data is found in build/game below the working folder, or in game/.
#include <benchmark/benchmark.h>

#include "app/app.h"
#include "app/board.h"
#include "hosted_app.h"
#include "platform/clock.h"
#include "room/active_room.h"
#include "room/model/room.h"

namespace {

// The first tutorial room in play.
class HostedRoom {
public:
    HostedRoom() {
        loaded = host.app && LoadRoomFile("Rooms/tutorial0.txt");
        if (loaded)
            g_ActRoom->EnterGameMode(true, false, false, false);
    }

    bench::HostedApp host;
    CQuelpin2App* const app = host.app.get();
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
