// Saving the script runtime's state, as the game does before every move: the timed manager and the
// event manager (with its sleeping threads persisted) into binary archives.
#include <benchmark/benchmark.h>

#include <string>

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/iostreams/device/array.hpp>
#include <boost/iostreams/device/back_inserter.hpp>
#include <boost/iostreams/stream.hpp>

#include "lua_utils/assert.h"
#include "lua_utils/lua_utils.h"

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

template <typename Manager>
void Save(Manager& manager, std::string& out) {
    out.clear();
    boost::iostreams::stream<boost::iostreams::back_insert_device<std::string>> stream(out);
    boost::archive::binary_oarchive archive(stream);
    archive << manager;
}

void BM_SaveScriptState(benchmark::State& state) {
    SetUpRoom();
    if (lua_utils::g_event_manager().timed_items().size() != kSleepers)
        state.SkipWithError("the sleepers did not fall asleep");
    std::string timed;
    std::string events;
    for (auto _ : state) {
        Save(lua_utils::g_timed_manager(), timed);
        Save(lua_utils::g_event_manager(), events);
        benchmark::DoNotOptimize(events.data());
    }
    state.counters["bytes"] = static_cast<double>(timed.size() + events.size());
    lua_utils::done();
}
BENCHMARK(BM_SaveScriptState)->Unit(benchmark::kMicrosecond);

void BM_LoadScriptState(benchmark::State& state) {
    SetUpRoom();
    std::string events;
    Save(lua_utils::g_event_manager(), events);
    for (auto _ : state) {
        boost::iostreams::stream<boost::iostreams::array_source> stream(events.data(), events.size());
        boost::archive::binary_iarchive archive(stream);
        archive >> lua_utils::g_event_manager();
    }
    lua_utils::done();
}
BENCHMARK(BM_LoadScriptState)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
