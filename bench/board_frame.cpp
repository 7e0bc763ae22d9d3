// A frame of the room view as the editor host drives it: one host pass (room steps for 10 ms of
// time, then the whole view drawn) of the first tutorial room at 1024 x 768, and the draw alone;
// ten passes of a room of 20,000 objects; and rooms of small crabs up to the largest a room file may
// hold, in the game's own room view with its in-room interface.
// The sample game's data is found from any working folder (game_folder.h).
// Run the rooms of crabs alone with: build/bench/bench_board_frame --benchmark_filter=RoomOfCrabs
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
    for (int i = 0; i < crabs; ++i) {
        auto crab = std::make_unique<CCritter>(ct_small_crab, &room);
        crab->SetCritClass(cc_crab);
        crab->SetWeight(ow_normal);
        crab->CreateShape(1, 1);
        crab->GetShape()->SetField(0, 0);
        CCritter* placed = crab.get();
        room.AddObject(std::move(crab));
        room.PlaceObjectXY(placed, 1 + i % kPerRow, height - 2 - drop - i / kPerRow);
    }
    room.RebuildCritterList();
    const std::string path =
        (platform::PrivateTempFolder() / ("crabs" + std::to_string(objects) + "-" + std::to_string(drop) + ".txt"))
            .string();
    CFileStrDataStream file;
    room.SaveToStream(file, "crabs");
    return file.Save(path) ? path : std::string();
}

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

// The room's first pass: loading the file, entering play and the first pass of the game's loop,
// in which the room settles and is first drawn. The crabs stand on the floor.
void BM_RoomOfCrabsFirstPass(benchmark::State& state) {
    GameView game;
    const std::string path = game.view ? CrabRoomFile(int(state.range(0)), 0) : std::string();
    if (path.empty()) {
        state.SkipWithError("the room of crabs was not written");
        return;
    }
    for (auto _ : state) {
        if (!game.Play(path)) {
            state.SkipWithError("the room of crabs did not load");
            return;
        }
        game.Pass();
        state.PauseTiming();
        g_ActRoom.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
    state.counters["objects"] = double(state.range(0));
}
BENCHMARK(BM_RoomOfCrabsFirstPass)
    ->Unit(benchmark::kMillisecond)
    ->Arg(1024)
    ->Arg(4096)
    ->Arg(16384)
    ->Arg(CRoom::kMaxObjects)
    ->Iterations(1)
    ->Complexity();

// A pass of the game's loop in which the room settles, as after each move: a room step that tests
// the falls both ways, the interface, the whole view drawn. The crabs stand on the floor, or, with
// the second argument, fall from far above it, each pass a row.
void BM_RoomOfCrabsSettlingPass(benchmark::State& state) {
    GameView game;
    const std::string path = game.view ? CrabRoomFile(int(state.range(0)), int(state.range(1))) : std::string();
    if (path.empty() || !game.Play(path)) {
        state.SkipWithError("the room of crabs did not load");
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
}
BENCHMARK(BM_RoomOfCrabsSettlingPass)
    ->Unit(benchmark::kMillisecond)
    ->ArgsProduct({{1024, 4096, 16384, CRoom::kMaxObjects}, {0, 200}})
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
