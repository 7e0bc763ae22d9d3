#include "lua_utils/script_limits.h"

#include <cstdlib>

#include "lauxlib.h"

// Set in Lua's string library (patched at configure time): called at every step of the pattern matcher,
// and the depth of its recursion at that step.
extern void (*qp2_lua_match_step)(lua_State* L);
extern int qp2_lua_match_depth;

namespace lua_utils {
namespace {

using clock = std::chrono::steady_clock;

// The hook counts instructions in steps of this many and reads the clock as often; a finer step costs
// more time in every script.
constexpr int kHookInterval = 1000;

// Levels of recursion that the pattern matcher may go into. Each level is a C frame of the matcher
// (a single item of a pattern, such as "a?" or a capture, may open one), so a long pattern could
// overflow the stack before any budget ran out. Lua itself keeps its C calls to this depth.
constexpr int kMaxMatchDepth = LUAI_MAXCCALLS;

script_limits g_limits = kDefaultScriptLimits;
size_t g_memory_in_use = 0;
int g_call_depth = 0;
uint64_t g_instructions_left = 0;
clock::time_point g_deadline;
bool g_exhausted = false;

void* counted_alloc(void*, void* block, size_t old_size, size_t new_size) {
    if (new_size == 0) {
        std::free(block);
        g_memory_in_use -= old_size;
        return nullptr;
    }
    // Only growth is refused: Lua takes a failed shrink for a lack of memory too.
    const bool grows = new_size > old_size;
    if (grows && g_call_depth > 0 && g_memory_in_use - old_size + new_size > g_limits.memory_bytes)
        return nullptr;
    void* moved = std::realloc(block, new_size);
    if (!moved)
        return nullptr;
    g_memory_in_use = g_memory_in_use - old_size + new_size;
    return moved;
}

void count_instructions(lua_State* L, lua_Debug*);

enum class why_ended { budget, pattern_depth };

// Ends the call with an error at the script line `level` frames up.
[[noreturn]] void end_call(lua_State* L, int level, why_ended why = why_ended::budget) {
    g_exhausted = true;
    // From here every instruction raises the error again, so that a script cannot catch it with pcall
    // or coroutine.resume and go on: each frame that catches it fails at its next instruction.
    lua_sethook(L, count_instructions, LUA_MASKCOUNT, 1);
    luaL_where(L, level);
    if (why == why_ended::pattern_depth)
        lua_pushfstring(L, "the pattern nests more than %d levels deep", kMaxMatchDepth);
    else if (g_instructions_left == 0)
        lua_pushfstring(L, "the script ran more than %f instructions in one call",
                        static_cast<lua_Number>(g_limits.instructions));
    else
        lua_pushfstring(L, "the script ran for more than %d ms in one call", static_cast<int>(g_limits.time.count()));
    lua_concat(L, 2);
    lua_error(L);
    std::abort();  // lua_error does not return
}

// Takes `steps` from the budget; true while the call may go on.
bool spend(uint64_t steps) {
    if (g_exhausted)
        return false;
    if (g_instructions_left <= steps) {
        g_instructions_left = 0;
        return false;
    }
    g_instructions_left -= steps;
    return clock::now() < g_deadline;
}

void count_instructions(lua_State* L, lua_Debug*) {
    const int counted = lua_gethookcount(L);
    if (g_call_depth == 0 || spend(uint64_t(counted))) {
        if (counted != kHookInterval)
            lua_sethook(L, count_instructions, LUA_MASKCOUNT, kHookInterval);
        return;
    }
    end_call(L, 0);
}

// A step of the matcher counts as an instruction; the clock is read every kHookInterval steps.
void count_match_step(lua_State* L) {
    if (qp2_lua_match_depth > kMaxMatchDepth)
        end_call(L, 1, why_ended::pattern_depth);
    if (g_call_depth == 0)
        return;
    if (!g_exhausted && g_instructions_left > 1 && --g_instructions_left % kHookInterval != 0)
        return;
    if (!spend(1))
        end_call(L, 1);  // level 0 is the string function itself
}

}  // namespace

script_limits set_script_limits(const script_limits& limits) {
    const script_limits previous = g_limits;
    g_limits = limits;
    return previous;
}

lua_State* new_limited_state() {
    qp2_lua_match_step = count_match_step;
    lua_State* L = lua_newstate(counted_alloc, nullptr);
    if (L)
        lua_sethook(L, count_instructions, LUA_MASKCOUNT, kHookInterval);
    return L;
}

size_t script_memory_in_use() {
    return g_memory_in_use;
}

script_call::script_call() {
    if (g_call_depth++ > 0)
        return;
    g_instructions_left = g_limits.instructions;
    g_deadline = clock::now() + g_limits.time;
    g_exhausted = false;
}

script_call::~script_call() {
    --g_call_depth;
}

}  // namespace lua_utils
