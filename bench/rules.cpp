// Costs of the rules of play on a 32 x 24 room: an idle tick with twenty beams, the settling after a
// motion with 150 stacked objects, and a long move replay run at 512 ticks a frame. The neighbours
// of the room (script host, representations, sound) are the light stand-ins of the room tests.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/settings.h"
#include "doubles.h"
#include "graphics/representation/gr_representation.h"
#include "room/active_room.h"
#include "room/history/room_history.h"
#include "room/model/critter.h"
#include "room/model/room.h"
#include "room/rules/rules_support.h"

namespace {

constexpr int kWidth = 32;
constexpr int kHeight = 24;
constexpr int kWater = 3;

CRoomObject* AddItem(CRoom& room, int weight, int x, int y, int w = 1, int h = 1) {
    auto item = std::make_unique<CRoomObject>(&room);
    item->SetType(rot_item);
    item->SetWeight(weight);
    item->CreateShape(w, h);
    item->GetShape()->FillRect(0, 0, w, h);
    CRoomObject* observed = item.get();
    room.AddObject(std::move(item));
    room.PlaceObjectXY(observed, x, y);
    return observed;
}

CCritter* AddCritter(CRoom& room, ECritterType type, ECritterClass critClass, int x, int y) {
    auto critter = std::make_unique<CCritter>(type, &room);
    critter->SetCritClass(critClass);
    critter->SetWeight(ow_swim);
    critter->CreateShape(1, 1);
    critter->GetShape()->SetField(0, 0);
    CCritter* observed = critter.get();
    room.AddObject(std::move(critter));
    room.PlaceObjectXY(observed, x, y);
    return observed;
}

// Makes the room active and lets it come to rest.
CRoom& Activate(std::unique_ptr<CRoom> room) {
    room->RebuildCritterList();
    g_ActRoom = std::move(room);
    g_RoomHistory.SetInitial();
    g_ActRoom->EnterGameMode(false, false, false, false);
    for (int i = 0; i < 5000 && g_ActRoom->motionKind != as_none; ++i)
        g_ActRoom->Update();
    for (int i = 0; i < 100; ++i)
        g_ActRoom->Update();
    return *g_ActRoom;
}

std::unique_ptr<CGameSettings> g_BenchSettings;

void Setup() {
    doubles::Install();
    g_BenchSettings = std::make_unique<CGameSettings>();
    g_BenchSettings->chatAmount = 0;
    g_ReplayStep = -1;
}

void Teardown() {
    g_ReplayStep = -1;
    g_ActRoom.reset();
    g_RoomHistory.Shutdown();
    doubles::Uninstall();
    g_BenchSettings.reset();
}

// Twenty emitters on the left wall shoot across the room; one fish swims in a free row.
void BM_IdleTickWithTwentyBeams(benchmark::State& state) {
    Setup();
    auto room = std::make_unique<CRoom>(kWidth, kHeight, 30, 30);
    room->CreateWalls(true, false);
    for (int i = 0; i < 20; ++i) {
        CRoomObject* emitter = AddItem(*room, ow_static, 1, 1 + i);
        emitter->AddBeam(bt_normal, 0, 0, dir_right);
    }
    AddCritter(*room, ct_small_fish, cc_fish, 5, 22);
    CRoom& active = Activate(std::move(room));
    for (auto _ : state)
        active.Update();
    Teardown();
}
BENCHMARK(BM_IdleTickWithTwentyBeams);

// 150 objects: stacks of items on ledges and the floor, seven critters and two snails clinging to
// the stacks. Each iteration is one settling tick after a motion (nothing is left to fall).
void BM_SettleStackedRoom(benchmark::State& state) {
    Setup();
    auto room = std::make_unique<CRoom>(kWidth, kHeight, 30, 30);
    room->CreateWalls(true, false);
    room->waterLevel = kWater;
    int objects = 1;
    for (int column = 1; column < kWidth - 1 && objects < 150 - 9; column += 1)
        for (int y = kHeight - 2; y > kHeight - 2 - 5 && objects < 150 - 9; --y, ++objects)
            AddItem(*room, column % 3 == 0 ? ow_heavy : ow_normal, column, y);
    const ECritterType fish[] = {ct_small_fish, ct_big_fish, ct_small_fish, ct_big_fish, ct_seahorse, ct_sea_turtle};
    for (int i = 0; i < 6; ++i)
        AddCritter(*room, fish[i], cc_fish, 2 + 4 * i, 8);
    AddCritter(*room, ct_small_crab, cc_crab, 28, 8)->SetLookDir(dir_right);
    AddItem(*room, ow_normal, 28, 9);
    AddItem(*room, ow_static, 27, 10, 3, 1);
    CCritter* left = AddCritter(*room, ct_snail, cc_snail, 1, 17);
    left->SetStickDir(dir_down);
    CCritter* right = AddCritter(*room, ct_snail, cc_snail, 27, 17);
    right->SetStickDir(dir_down);
    CRoom& active = Activate(std::move(room));
    state.counters["objects"] = double(active.GetObjectsCount());
    for (auto _ : state) {
        active.motionKind = as_moving_freely;
        active.motionStart = active.motionEnd = active.gameTime;
        active.Update();
    }
    Teardown();
}
BENCHMARK(BM_SettleStackedRoom)->Unit(benchmark::kMicrosecond);

// A crab walks 2,000 recorded steps to and fro; the room view runs 512 ticks in one frame.
void BM_ReplayTwoThousandMoves(benchmark::State& state) {
    constexpr int kTicksPerFrame = 512;
    constexpr int kMoves = 2000;
    std::string record;
    for (int i = 0; i < kMoves; ++i)
        record += char(33 + 0 * 5 + ((i / 10) % 2 ? dir_left : dir_right));
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Setup();
        auto room = std::make_unique<CRoom>(kWidth, kHeight, 30, 30);
        room->CreateWalls(true, false);
        AddCritter(*room, ct_small_crab, cc_crab, 10, kHeight - 2);
        for (int i = 0; i < 30; ++i)
            AddItem(*room, ow_normal, 24 + i % 6, kHeight - 2 - i / 6);
        CRoom& active = Activate(std::move(room));
        active.movesRecord = record;
        g_ReplayStep = 0;
        state.ResumeTiming();
        while (size_t(g_ReplayStep) < record.size()) {
            for (int t = 0; t < kTicksPerFrame; ++t)
                active.Update();
            ++frames;
        }
        state.PauseTiming();
        if (active.moves != kMoves)
            state.SkipWithError("the replay did not make every move");
        Teardown();
        state.ResumeTiming();
    }
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
    state.counters["s_per_frame"] =
        benchmark::Counter(double(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReplayTwoThousandMoves)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
