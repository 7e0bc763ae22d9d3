// What the limits of script calls cost: the same script on a state that counts instructions and
// allocations and on a plain one, and how long a runaway call runs before the default budget ends it.
#include <benchmark/benchmark.h>

#include <string>

#include "lauxlib.h"
#include "lua_utils/assert.h"
#include "lua_utils/lua_utils.h"
#include "lua_utils/script_limits.h"
#include "lualib.h"

namespace {

// Arithmetic, calls, table and string churn: the kind of work the game's scripts do.
const char* kWork = R"(
local t = {}
for i = 1, 20000 do
    t[i % 100 + 1] = { x = i, name = "n" .. (i % 50) }
    local s = 0
    for j = 1, 10 do s = s + math.floor(j * 1.5) end
end
)";

void RunWork(benchmark::State& state, lua_State* L) {
    for (auto _ : state) {
        const lua_utils::script_call call;
        if (luaL_dostring(L, kWork) != 0)
            state.SkipWithError(lua_tostring(L, -1));
    }
}

void BM_ScriptOnPlainState(benchmark::State& state) {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    RunWork(state, L);
    lua_close(L);
}
BENCHMARK(BM_ScriptOnPlainState)->Unit(benchmark::kMillisecond);

void BM_ScriptOnLimitedState(benchmark::State& state) {
    lua_State* L = lua_utils::create_state();
    RunWork(state, L);
    lua_close(L);
}
BENCHMARK(BM_ScriptOnLimitedState)->Unit(benchmark::kMillisecond);

// One call of `while true do end` on the default limits.
void BM_RunawayCallUntilItEnds(benchmark::State& state) {
    lua_utils::disable_assert_dialogs();
    lua_utils::init();
    for (auto _ : state)
        lua_utils::eval("while true do end");
    lua_utils::done();
}
BENCHMARK(BM_RunawayCallUntilItEnds)->Unit(benchmark::kMillisecond)->Iterations(3);

// A plain search that finds nothing, of a needle of half the haystack's length that differs from it
// only in its last byte: a search that compares the needle at every place takes the square of their
// lengths. The argument is the haystack's length.
void BM_PlainSearchOfAHostileNeedle(benchmark::State& state) {
    lua_utils::disable_assert_dialogs();
    lua_utils::init();
    const std::string size = std::to_string(state.range(0));
    lua_utils::eval("haystack = string.rep('a', " + size + ") needle = string.rep('a', " + size + " / 2 - 1) .. 'b'");
    for (auto _ : state)
        lua_utils::eval("found = string.find(haystack, needle, 1, true)");
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
    lua_utils::done();
}
BENCHMARK(BM_PlainSearchOfAHostileNeedle)->Unit(benchmark::kMillisecond)->RangeMultiplier(4)->Range(1 << 18, 1 << 22);

}  // namespace

BENCHMARK_MAIN();
