// A frame of the room view as the editor host drives it: one host pass (room steps for 10 ms of
// time, then the whole view drawn) of the first tutorial room at 1024 x 768, and the draw alone;
// ten passes of a room of 20,000 objects; and rooms of small crabs, of every kind of object, and of
// tall stacks of items, up to the largest a room file may hold, in the game's own room view with its
// in-room interface.
// The sample game's data is found from any working folder (game_folder.h).
// Run the rooms of crabs alone with: build/bench/bench_board_frame --benchmark_filter=RoomOfCrabs
// (and the rooms of every kind and of tall stacks with --benchmark_filter="MixedRoom|Stacks").
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/app.h"
#include "app/board.h"
#include "app/game_interface.h"
#include "app/screen_mode.h"
#include "data/data_file.h"
#include "framework/filter_cache.h"
#include "framework/widget_manager.h"
#include "graphics/representation/gr_representation.h"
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

// The game's room view (not the editor's, which the host starts) with the in-room interface, at
// 1024 x 768, in place of the host's view.
class GameView {
public:
    GameView() {
        if (!app)
            return;
        manager = app->mWidgetManager.get();
        manager->RemoveWidget(app->GetBoard());
        view = std::make_unique<CBoard>(app, false);
        view->Resize(0, 0, 1024, 768);
        manager->AddWidget(view.get());
        manager->SetFocus(view.get());
        view->CreateRoomInterface();
    }
    ~GameView() {
        if (view)
            manager->RemoveWidget(view.get());
        view.reset();
        g_ActRoom.reset();
    }
    GameView(const GameView&) = delete;
    GameView& operator=(const GameView&) = delete;

    // Loads the room and puts it in play as a mission starts.
    bool Play(const std::string& path) {
        if (!LoadRoomFile(path))
            return false;
        view->SetMode(sm_room);
        g_ActRoom->EnterGameMode(false, false, false, false);
        return true;
    }
    void Pass() {
        platform::StepClock(CBoard::kRoomStepMs);
        PerformAppMainLoopPass(*app);
    }

    bench::HostedApp host;
    CQuelpin2App* const app = host.app.get();
    Sexy::WidgetManager* manager = nullptr;
    std::unique_ptr<CBoard> view;
};

// What a cell of the rooms below holds: a one-cell critter or item of its own weight, or nothing.
enum class Cell { empty, crab, snail, fish, light, heavy, floating, neutral, fixed };

void AddOneCell(CRoom& room, Cell cell, int x, int y) {
    std::unique_ptr<CRoomObject> object;
    const auto critter = [&object, &room](ECritterType type, ECritterClass critClass) {
        auto made = std::make_unique<CCritter>(type, &room);
        made->SetCritClass(critClass);
        object = std::move(made);
    };
    int weight = ow_normal;
    switch (cell) {
        case Cell::empty:
            return;
        case Cell::crab:
            critter(ct_small_crab, cc_crab);
            break;
        case Cell::snail:
            critter(ct_snail, cc_snail);
            break;
        case Cell::fish:
            critter(ct_small_fish, cc_fish);
            weight = ow_swim;
            break;
        case Cell::light:
        case Cell::heavy:
        case Cell::floating:
        case Cell::neutral:
        case Cell::fixed:
            object = std::make_unique<CRoomObject>(&room);
            object->SetType(rot_item);
            weight = cell == Cell::heavy      ? ow_heavy
                     : cell == Cell::floating ? ow_floating
                     : cell == Cell::neutral  ? ow_neutral
                     : cell == Cell::fixed    ? ow_static
                                              : ow_normal;
            break;
    }
    object->SetWeight(weight);
    object->CreateShape(1, 1);
    object->GetShape()->SetField(0, 0);
    CRoomObject* placed = object.get();
    room.AddObject(std::move(object));
    room.PlaceObjectXY(placed, x, y);
}

std::string SavedRoomFile(CRoom& room, const std::string& name) {
    room.RebuildCritterList();
    const std::string path = (platform::PrivateTempFolder() / (name + ".txt")).string();
    CFileStrDataStream file;
    room.SaveToStream(file, name);
    return file.Save(path) ? path : std::string();
}

// A room of small crabs side by side, 256 a row, row upon row, under water, `drop` rows above the
// floor; with the frame they make `objects` objects.
std::string CrabRoomFile(int objects, int drop) {
    constexpr int kPerRow = 256;
    const int crabs = objects - 1;
    const int rows = (crabs + kPerRow - 1) / kPerRow;
    const int width = kPerRow + 2, height = rows + drop + 6;
    CRoom room(width, height, 30, 30);
    room.CreateWalls(true, false);
    room.waterLevel = 1;
    for (int i = 0; i < crabs; ++i)
        AddOneCell(room, Cell::crab, 1 + i % kPerRow, height - 2 - drop - i / kPerRow);
    return SavedRoomFile(room, "crabs" + std::to_string(objects) + "-" + std::to_string(drop));
}

// A room of every kind: 256 cells a row, row upon row from the floor, each cell one of crab, snail,
// fish, light, heavy, floating, neutral or fixed item, or (one in nine) empty, mixed by a hash of
// its place; the water's surface halves the rows. With the frame they make `objects` objects.
std::string MixedRoomFile(int objects) {
    constexpr int kPerRow = 256;
    constexpr Cell kCells[] = {Cell::crab,     Cell::snail,   Cell::fish,  Cell::light, Cell::heavy,
                               Cell::floating, Cell::neutral, Cell::fixed, Cell::empty};
    const auto cellAt = [&kCells](int i) {
        const uint32_t h = uint32_t(i) * 2654435761u;
        return kCells[(h >> 16) % std::size(kCells)];
    };
    int cells = 0;
    for (int placed = 1; placed < objects; ++cells)
        placed += cellAt(cells) != Cell::empty;
    const int rows = (cells + kPerRow - 1) / kPerRow;
    const int width = kPerRow + 2, height = rows + 6;
    CRoom room(width, height, 30, 30);
    room.CreateWalls(true, false);
    room.waterLevel = height - 2 - rows / 2;
    for (int i = 0; i < cells; ++i)
        AddOneCell(room, cellAt(i), 1 + i % kPerRow, height - 2 - i / kPerRow);
    return SavedRoomFile(room, "mixed" + std::to_string(objects));
}

// 32 columns of one kind of item, `rows` high, standing on the floor of a room as tall as the
// items' stacks (and at most 1,022 inside its walls); the items are under water when `under`.
std::string StacksRoomFile(int rows, Cell cell, bool under) {
    constexpr int kColumns = 32;
    const int width = kColumns + 2, height = std::min(rows + 6, CRoom::kMaxSide);
    CRoom room(width, height, 30, 30);
    room.CreateWalls(true, false);
    room.waterLevel = under ? -1 : height;  // all water, or its surface below the floor
    for (int x = 1; x <= kColumns; ++x)
        for (int row = 0; row < rows; ++row)
            AddOneCell(room, cell, x, height - 2 - row);
    return SavedRoomFile(room, "stacks" + std::to_string(rows) + "-" + std::to_string(int(cell)) + (under ? "w" : "d"));
}

// The rooms of stacks: light items on a dry floor, floating items pressed to the ceiling under
// water, fixed items; the first argument is the height of the stacks.
std::string StacksRoomFile(const benchmark::State& state) {
    switch (state.range(1)) {
        case 0:
            return StacksRoomFile(int(state.range(0)), Cell::light, false);
        case 1:
            return StacksRoomFile(int(state.range(0)), Cell::floating, true);
        default:
            return StacksRoomFile(int(state.range(0)), Cell::fixed, false);
    }
}

// The room's first pass: loading the file, entering play and the first pass of the game's loop, in
// which the room settles and is first drawn.
template <class MakeRoom>
void FirstPassOf(benchmark::State& state, MakeRoom makeRoom) {
    GameView game;
    const std::string path = game.view ? makeRoom(state) : std::string();
    if (path.empty()) {
        state.SkipWithError("the room was not written");
        return;
    }
    for (auto _ : state) {
        if (!game.Play(path)) {
            state.SkipWithError("the room did not load");
            return;
        }
        state.counters["objects"] = double(g_ActRoom->GetObjectsCount());
        game.Pass();
        state.PauseTiming();
        g_ActRoom.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

// A pass of the game's loop in which the room settles, as after each move: a room step that tests
// the falls both ways, the interface, the whole view drawn. It gives the peak resident memory of the
// process so far (the benchmarks run in order of size).
template <class MakeRoom>
void SettlingPassOf(benchmark::State& state, MakeRoom makeRoom) {
    GameView game;
    const std::string path = game.view ? makeRoom(state) : std::string();
    if (path.empty() || !game.Play(path)) {
        state.SkipWithError("the room did not load");
        return;
    }
    const auto settle = [&game] {
        g_ActRoom->motionKind = as_moving_freely;
        g_ActRoom->motionStart = g_ActRoom->motionEnd = g_ActRoom->gameTime;
        game.Pass();
    };
    for (int i = 0; i < 3; ++i)
        settle();
    for (auto _ : state)
        settle();
    state.SetComplexityN(state.range(0));
    state.counters["objects"] = double(g_ActRoom->GetObjectsCount());
    state.counters["peak_MiB"] = double(test::PeakResidentBytes()) / double(1 << 20);
}

// The crabs stand on the floor; in the settling passes, with the second argument, they fall from
// far above it, each pass a row.
const auto kCrabsOnTheFloor = [](const benchmark::State& state) { return CrabRoomFile(int(state.range(0)), 0); };
const auto kCrabsFalling = [](const benchmark::State& state) {
    return CrabRoomFile(int(state.range(0)), int(state.range(1)));
};
const auto kMixedRoom = [](const benchmark::State& state) { return MixedRoomFile(int(state.range(0))); };
const auto kStacksRoom = [](const benchmark::State& state) { return StacksRoomFile(state); };

void BM_RoomOfCrabsFirstPass(benchmark::State& state) {
    FirstPassOf(state, kCrabsOnTheFloor);
}
BENCHMARK(BM_RoomOfCrabsFirstPass)
    ->Unit(benchmark::kMillisecond)
    ->Arg(1024)
    ->Arg(4096)
    ->Arg(16384)
    ->Arg(CRoom::kMaxObjects)
    ->Iterations(1)
    ->Complexity();

void BM_RoomOfCrabsSettlingPass(benchmark::State& state) {
    SettlingPassOf(state, kCrabsFalling);
}
BENCHMARK(BM_RoomOfCrabsSettlingPass)
    ->Unit(benchmark::kMillisecond)
    ->ArgsProduct({{1024, 4096, 16384, CRoom::kMaxObjects}, {0, 200}})
    ->Iterations(3);

void BM_MixedRoomFirstPass(benchmark::State& state) {
    FirstPassOf(state, kMixedRoom);
}
BENCHMARK(BM_MixedRoomFirstPass)
    ->Unit(benchmark::kMillisecond)
    ->Arg(1024)
    ->Arg(4096)
    ->Arg(16384)
    ->Arg(CRoom::kMaxObjects)
    ->Iterations(1);

void BM_MixedRoomSettlingPass(benchmark::State& state) {
    SettlingPassOf(state, kMixedRoom);
}
BENCHMARK(BM_MixedRoomSettlingPass)
    ->Unit(benchmark::kMillisecond)
    ->Arg(1024)
    ->Arg(4096)
    ->Arg(16384)
    ->Arg(CRoom::kMaxObjects)
    ->Iterations(3);

// Second argument: 0 light items, dry; 1 floating items, under water; 2 fixed items.
void BM_StacksFirstPass(benchmark::State& state) {
    FirstPassOf(state, kStacksRoom);
}
BENCHMARK(BM_StacksFirstPass)
    ->Unit(benchmark::kMillisecond)
    ->ArgsProduct({{128, 256, 512, CRoom::kMaxSide - 2}, {0, 1, 2}})
    ->Iterations(1);

void BM_StacksSettlingPass(benchmark::State& state) {
    SettlingPassOf(state, kStacksRoom);
}
BENCHMARK(BM_StacksSettlingPass)
    ->Unit(benchmark::kMillisecond)
    ->ArgsProduct({{128, 256, 512, CRoom::kMaxSide - 2}, {0, 1, 2}})
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
