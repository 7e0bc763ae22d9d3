// A frame of the room view as the editor host drives it: one host pass (room steps for 10 ms of
// time, then the whole view drawn) of the first tutorial room at 1024 x 768, and the draw alone;
// and ten passes of a room of 20,000 objects.
// The sample game's data is found from any working folder (game_folder.h).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/app.h"
#include "app/board.h"
#include "data/data_file.h"
#include "framework/filter_cache.h"
#include "hosted_app.h"
#include "platform/clock.h"
#include "platform/temp_folder.h"
#include "room/active_room.h"
#include "room/model/critter.h"
#include "room/model/room.h"
#include "support/memory_use.h"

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

// keptKiB: the filtered rows and source copies that the room's draws keep.
void BM_RoomViewPass(benchmark::State& state) {
    Sexy::ThreadFilterCache().Forget();  // nothing kept from the benchmark before
    HostedRoom hosted;
    if (!hosted.loaded) {
        state.SkipWithError("the sample room did not load");
        return;
    }
    for (auto _ : state) {
        platform::StepClock(CBoard::kRoomStepMs);
        PerformAppMainLoopPass(*hosted.app);
    }
    state.counters["keptKiB"] = double(Sexy::ThreadFilterCache().KeptBytes()) / 1024;
}
BENCHMARK(BM_RoomViewPass)->Unit(benchmark::kMillisecond);

void BM_RoomViewDraw(benchmark::State& state) {
    Sexy::ThreadFilterCache().Forget();  // nothing kept from the benchmark before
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
    state.counters["keptKiB"] = double(Sexy::ThreadFilterCache().KeptBytes()) / 1024;
}
BENCHMARK(BM_RoomViewDraw)->Unit(benchmark::kMillisecond);

// A crowded room file: 20,000 one-cell items of every falling weight, stacked 100 high in 200
// columns, half of them under water, with a fish on top. Each iteration loads it, enters game mode
// and runs ten host passes (room steps and the whole view drawn). The counter gives the peak
// resident memory of the process.
std::string CrowdedRoomFile() {
    constexpr int kColumns = 200, kRows = 100;
    constexpr int kWidth = kColumns + 2, kHeight = kRows + 12;
    constexpr int kWeights[] = {ow_normal, ow_heavy, ow_floating, ow_neutral, ow_normal};
    CRoom room(kWidth, kHeight, 30, 30);
    room.CreateWalls(true, false);
    room.waterLevel = kHeight - kRows / 2;
    const auto add = [&room](std::unique_ptr<CRoomObject> object, int weight, int x, int y) {
        object->SetWeight(weight);
        object->CreateShape(1, 1);
        object->GetShape()->SetField(0, 0);
        CRoomObject* placed = object.get();
        room.AddObject(std::move(object));
        room.PlaceObjectXY(placed, x, y);
    };
    for (int x = 1; x <= kColumns; ++x)
        for (int row = 0; row < kRows; ++row) {
            auto item = std::make_unique<CRoomObject>(&room);
            item->SetType(rot_item);
            add(std::move(item), kWeights[size_t(x + row) % std::size(kWeights)], x, kHeight - 2 - row);
        }
    auto fish = std::make_unique<CCritter>(ct_small_fish, &room);
    fish->SetCritClass(cc_fish);
    add(std::move(fish), ow_swim, 1, 1);
    room.RebuildCritterList();
    const std::string path = (platform::PrivateTempFolder() / "crowded.txt").string();
    CFileStrDataStream file;
    room.SaveToStream(file, "crowded");
    return file.Save(path) ? path : std::string();
}

void BM_CrowdedRoomLoadsAndRunsTenPasses(benchmark::State& state) {
    bench::HostedApp host;
    const std::string path = host.app ? CrowdedRoomFile() : std::string();
    if (path.empty()) {
        state.SkipWithError("the crowded room was not written");
        return;
    }
    for (auto _ : state) {
        if (!LoadRoomFile(path)) {
            state.SkipWithError("the crowded room did not load");
            return;
        }
        g_ActRoom->EnterGameMode(true, false, false, false);
        for (int pass = 0; pass < 10; ++pass) {
            platform::StepClock(CBoard::kRoomStepMs);
            PerformAppMainLoopPass(*host.app);
        }
        state.counters["objects"] = double(g_ActRoom->GetObjectsCount());
    }
    state.counters["peak_MiB"] = double(test::PeakResidentBytes()) / double(1 << 20);
}
BENCHMARK(BM_CrowdedRoomLoadsAndRunsTenPasses)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
