// The script host's two costs that the game pays often: saving the script state into a room state
// (before every move) and a reset with every binding and the base scripts (at every undo).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "data/data_stream.h"
#include "lua_utils/assert.h"
#include "lua_utils/lua_utils.h"
#include "room/active_room.h"
#include "room/model/room.h"
#include "scripting/script_host.h"
#include "support/temp_dir.h"

// The room model links over the room tests' stand-ins for what is not built yet.
#include "room/doubles.cpp"
#include "room/rules_seams.cpp"

namespace {

constexpr int kHandlers = 50;
constexpr int kSleepers = 20;

// Base scripts of a realistic size: helpers as macro scripts call them, and some tables.
const char* kBaseScript = R"(
globals = globals or { brArray = {} }
function OnEvent(event, name) lut.g_event_manager():register_func(tostring(event), name) end
function Sleep(seconds) coroutine.yield("sleep", seconds) end
function Room() return GetActRoom() end
function save() return "restored = true" end
names = {}
for i = 1, 200 do names[i] = "name" .. i end
)";

class ScriptWorld {
public:
    ScriptWorld() {
        lua_utils::set_assert_dialog(
            [](const lua_utils::assert_report&, const std::string&) { return lua_utils::assert_choice::ignore; });
        for (const char* name :
             {"Scripts/Global.lua", "Scripts/PlaySpriteSet.lua", "Scripts/Rooms/Secret_scripts/utils.lua"}) {
            std::filesystem::create_directories((dir.path() / name).parent_path());
            std::ofstream(dir.path() / name) << kBaseScript;
        }
        lua_utils::set_time_source(GetActRoomTime);
        DropScriptSnapshot();
        CreateScriptHost();
        g_ActRoom = std::make_unique<CRoom>(20, 15, 30, 30);
        g_ActRoom->gameTime = 1000;
    }
    ~ScriptWorld() {
        DestroyScriptHost();
        g_ActRoom.reset();
    }

    // Handlers for many events, and sleepers two calls deep with locals and upvalues.
    void LoadRoomScript() {
        lua_utils::eval(
            "function Walk(id, objectId, step) "
            "  local path = { objectId, step, 'x' .. step } local count = 0 "
            "  local function advance() count = count + 1 return path[1] + count end "
            "  while true do advance() Sleep(5 + step) end end "
            "for i = 1, " +
            std::to_string(kHandlers) +
            " do _G['Handler' .. i] = function(id, a) globals.brArray[i] = a end "
            "  OnEvent(i % 30, 'Handler' .. i) end "
            "OnEvent(99, 'Walk')");
        for (int i = 0; i < kSleepers; ++i)
            g_ScriptHost->RaiseScriptEvent(99, {double(i), double(i)});
    }

private:
    test::TempDir dir;
    test::ScopedWorkingDir workingDir{dir.path()};
};

void BM_SaveScriptState(benchmark::State& state) {
    ScriptWorld world;
    world.LoadRoomScript();
    if (lua_utils::g_event_manager().timed_items().size() != kSleepers)
        state.SkipWithError("the sleepers did not fall asleep");
    size_t bytes = 0;
    for (auto _ : state) {
        CStrDataStream stream;
        g_ScriptHost->SaveScriptState(&stream);
        bytes = stream.GetText().size();
        benchmark::DoNotOptimize(bytes);
    }
    // A state with the sleepers' threads is far larger than an empty one.
    if (bytes < 2000)
        state.SkipWithError("the state holds no sleepers");
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_SaveScriptState)->Unit(benchmark::kMicrosecond);

void BM_ResetWithBindingsAndBaseScripts(benchmark::State& state) {
    ScriptWorld world;
    for (auto _ : state) {
        g_ScriptHost->Reset();
        benchmark::DoNotOptimize(lua_utils::get_state());
    }
    if (g_ScriptHost->GetLoadedScripts().size() != 3)
        state.SkipWithError("the base scripts did not load");
}
BENCHMARK(BM_ResetWithBindingsAndBaseScripts)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
