// Costs of the room model's heavy operations: parsing a room file, taking an undo snapshot and
// stepping back, on a 32 x 24 room. The neighbours of the model (script host, representations,
// sound) are the light stand-ins of the room tests, unless the real ones are linked in.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "data/data_stream.h"
#include "doubles.h"
#include "room/active_room.h"
#include "room/history/room_history.h"
#include "room/model/critter.h"
#include "room/model/room.h"

namespace {

constexpr int kWidth = 32;
constexpr int kHeight = 24;

// A walled 32 x 24 room with the given number of objects in all: items of 1 x 1 to 3 x 2 cells
// and every seventh one a critter.
std::unique_ptr<CRoom> MakeRoom(int objectCount) {
    auto room = std::make_unique<CRoom>(kWidth, kHeight, 30, 30);
    room->CreateWalls(true, false);
    room->SetFileName("Rooms/bench.txt");
    for (int i = 1; i < objectCount; ++i) {
        const int x = 1 + (i * 3) % (kWidth - 4), y = 1 + (i / 10) % (kHeight - 3);
        std::unique_ptr<CRoomObject> object;
        if (i % 7 == 0) {
            auto critter = std::make_unique<CCritter>(i % 2 ? ct_small_fish : ct_big_crab, room.get());
            critter->SetCritClass(i % 2 ? cc_fish : cc_crab);
            object = std::move(critter);
            object->CreateShape(1, 1);
        } else {
            object = std::make_unique<CRoomObject>(room.get());
            object->SetType(rot_item);
            object->SetWeight(ow_normal + i % 2);
            object->CreateShape(1 + i % 3, 1 + i % 2);
        }
        object->GetShape()->FillRect(0, 0, object->GetShape()->GetXSize(), object->GetShape()->GetYSize());
        object->SetName("object" + std::to_string(i));
        CRoomObject* placed = object.get();
        room->AddObject(std::move(object));
        room->PlaceObjectXY(placed, x, y);
    }
    room->RebuildCritterList();
    return room;
}

std::string RoomText(int objectCount) {
    CStrDataStream s;
    MakeRoom(objectCount)->SaveToStream(s, "actRoom");
    return s.GetText();
}

void ParseRoom(benchmark::State& state) {
    doubles::Install();
    const std::string text = RoomText(int(state.range(0)));
    for (auto _ : state) {
        CStrDataStream s;
        s.SetText(text);
        std::string type, key, value;
        s.ReadItem(type, key, value);
        CRoom room(s);
        benchmark::DoNotOptimize(room.GetObjectsCount());
    }
    state.SetComplexityN(state.range(0));
    doubles::Uninstall();
}
BENCHMARK(ParseRoom)->Arg(50)->Arg(100)->Arg(500)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);

// The active room of 100 objects, with a history of the given length.
void StartHistory(int snapshots) {
    doubles::Install();
    g_ActRoom = MakeRoom(100);
    g_RoomHistory.SetInitial();
    for (int i = 0; i < snapshots; ++i) {
        g_ActRoom->gameTime = i;
        g_RoomHistory.Snapshot();
    }
}

void EndHistory() {
    g_ActRoom.reset();
    g_RoomHistory.Shutdown();
    doubles::Uninstall();
}

void Snapshot(benchmark::State& state) {
    StartHistory(0);
    int taken = 0;
    for (auto _ : state) {
        g_RoomHistory.Snapshot();
        if (++taken == CRoomHistory::kMaxSnapshots) {
            state.PauseTiming();
            g_RoomHistory.Clear();
            taken = 0;
            state.ResumeTiming();
        }
    }
    EndHistory();
}
BENCHMARK(Snapshot)->Unit(benchmark::kMicrosecond);

void StepBack(benchmark::State& state) {
    StartHistory(int(state.range(0)));
    for (auto _ : state) {
        g_RoomHistory.StepBack(1);
        // A new move forgets the undone step, so the history keeps its length.
        state.PauseTiming();
        g_RoomHistory.Snapshot();
        state.ResumeTiming();
    }
    EndHistory();
}
BENCHMARK(StepBack)->Arg(10)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
