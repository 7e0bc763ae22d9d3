// Saving the script runtime's state, as the game does before every move: the timed manager and the
// event manager (with its sleeping threads persisted) into binary archives.
#include <benchmark/benchmark.h>

#include <string>

#include "lua_utils/lua_utils.h"
#include "lua_utils/runtime_archive.h"

namespace {

constexpr int kHandlers = 50;
constexpr int kSleepers = 20;

uint32_t g_ticks = 1000;

// A room's worth of script: handlers for many events, a few timed calls, and sleepers two calls
// deep with locals and upvalues, as macro handlers leave them.
void SetUpRoom() {
    lua_utils::set_time_source([] { return g_ticks; });
    lua_utils::init();
    lua_utils::eval(
        "globals = { brArray = {} } "
        "function Sleep(s) coroutine.yield('sleep', s) end "
        "function Walk(id, objectId, step) "
        "  local path = { objectId, step, 'x' .. step } local count = 0 "
        "  local function advance() count = count + 1 return path[1] + count end "
        "  while true do advance() Sleep(5 + step) end end "
        "for i = 1, " +
        std::to_string(kHandlers) +
        " do _G['Handler' .. i] = function(id, a, b) globals.brArray[i] = a end "
        "  lut.g_event_manager():register_func(tostring(i % 30), 'Handler' .. i) end "
        "lut.g_event_manager():register_func('99', 'Walk') "
        "for i = 1, 5 do lut.g_timed_manager():register_func('Handler' .. i, 1, lut.param_vec()) end");
    for (int i = 0; i < kSleepers; ++i)
        lua_utils::g_event_manager().invoke("99", {static_cast<double>(i), static_cast<double>(i)});
}

void BM_SaveScriptState(benchmark::State& state) {
    SetUpRoom();
    if (lua_utils::g_event_manager().timed_items().size() != kSleepers)
        state.SkipWithError("the sleepers did not fall asleep");
    std::string timed;
    std::string events;
    for (auto _ : state) {
        timed = lua_utils::save_timed_manager();
        events = lua_utils::save_event_manager();
        benchmark::DoNotOptimize(events.data());
    }
    state.counters["bytes"] = static_cast<double>(timed.size() + events.size());
    lua_utils::done();
}
BENCHMARK(BM_SaveScriptState)->Unit(benchmark::kMicrosecond);

void BM_LoadScriptState(benchmark::State& state) {
    SetUpRoom();
    const std::string events = lua_utils::save_event_manager();
    for (auto _ : state)
        lua_utils::load_event_manager(events.data(), events.size());
    lua_utils::done();
}
BENCHMARK(BM_LoadScriptState)->Unit(benchmark::kMicrosecond);

// The runtime's own share of a script reset (done, then init), without bindings or base scripts.
void BM_ResetRuntime(benchmark::State& state) {
    lua_utils::init();
    for (auto _ : state) {
        lua_utils::done();
        lua_utils::init();
    }
    lua_utils::done();
}
BENCHMARK(BM_ResetRuntime)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
