// A crowded room: 20,000 one-cell items of every falling weight, stacked 100 high in 200 columns,
// half of them under water, with a fish on top. Each iteration enters game mode and runs ten
// settling ticks, each of which tests the fall down and up over the whole room. The counters give
// the peak resident memory of the process.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/settings.h"
#include "doubles.h"
#include "graphics/representation/gr_representation.h"
#include "room/active_room.h"
#include "room/history/room_history.h"
#include "room/model/critter.h"
#include "room/model/room.h"
#include "room/rules/rules_support.h"
#include "support/memory_use.h"

namespace {

constexpr int kColumns = 200;
constexpr int kRows = 100;
constexpr int kWidth = kColumns + 2;
constexpr int kHeight = kRows + 12;
constexpr int kWater = kHeight - kRows / 2;
constexpr int kPasses = 10;
constexpr int kWeights[] = {ow_normal, ow_heavy, ow_floating, ow_neutral, ow_normal};

void AddItem(CRoom& room, int weight, int x, int y) {
    auto item = std::make_unique<CRoomObject>(&room);
    item->SetType(rot_item);
    item->SetWeight(weight);
    item->CreateShape(1, 1);
    item->GetShape()->SetField(0, 0);
    CRoomObject* observed = item.get();
    room.AddObject(std::move(item));
    room.PlaceObjectXY(observed, x, y);
}

std::unique_ptr<CRoom> MakeCrowdedRoom() {
    auto room = std::make_unique<CRoom>(kWidth, kHeight, 30, 30);
    room->CreateWalls(true, false);
    room->waterLevel = kWater;
    for (int x = 1; x <= kColumns; ++x)
        for (int row = 0; row < kRows; ++row)
            AddItem(*room, kWeights[(x + row) % std::size(kWeights)], x, kHeight - 2 - row);
    auto fish = std::make_unique<CCritter>(ct_small_fish, room.get());
    fish->SetCritClass(cc_fish);
    fish->SetWeight(ow_swim);
    fish->CreateShape(1, 1);
    fish->GetShape()->SetField(0, 0);
    CCritter* observed = fish.get();
    room->AddObject(std::move(fish));
    room->PlaceObjectXY(observed, 1, 1);
    room->RebuildCritterList();
    return room;
}

void BM_CrowdedRoomEntersPlayAndRunsTenPasses(benchmark::State& state) {
    doubles::Install();
    auto settings = std::make_unique<CGameSettings>();
    settings->chatAmount = 0;
    g_ReplayStep = -1;
    for (auto _ : state) {
        state.PauseTiming();
        g_ActRoom = MakeCrowdedRoom();
        g_RoomHistory.SetInitial();
        state.ResumeTiming();
        g_ActRoom->EnterGameMode(false, false, false, false);
        for (int i = 0; i < kPasses; ++i) {
            g_ActRoom->motionKind = as_moving_freely;
            g_ActRoom->motionStart = g_ActRoom->motionEnd = g_ActRoom->gameTime;
            g_ActRoom->Update();
        }
        state.PauseTiming();
        state.counters["objects"] = double(g_ActRoom->GetObjectsCount());
        g_ActRoom.reset();
        g_RoomHistory.Shutdown();
        state.ResumeTiming();
    }
    state.counters["peak_MiB"] = double(test::PeakResidentBytes()) / double(1 << 20);
    doubles::Uninstall();
}
BENCHMARK(BM_CrowdedRoomEntersPlayAndRunsTenPasses)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
