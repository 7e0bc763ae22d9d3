#include "lua_utils/script_limits.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <stop_token>
#include <thread>

#include "lauxlib.h"
#include "lua_utils/assert.h"

// Set in Lua's sources (edited at configure time). The pattern matcher calls the first at every step,
// with the depth of its recursion at that step, and the second with the rest of its work in lots.
extern void (*qp2_lua_match_step)(lua_State* L);
extern int qp2_lua_match_depth;
extern void (*qp2_lua_match_work)(lua_State* L, size_t units);
// The collector calls this with a finaliser and its object on the stack, instead of calling it itself.
extern void (*qp2_lua_run_finalizer)(lua_State* L);
// While set, every thread runs its count hook at its next instruction.
extern std::atomic<bool> qp2_lua_interrupt;

namespace lua_utils {
namespace {

using clock = std::chrono::steady_clock;

// The hook counts instructions in steps of this many and reads the clock as often; a finer step costs
// more time in every script. Work that standard functions report is taken in lots of the same size.
constexpr int kHookInterval = 1000;

// Levels of recursion that the pattern matcher may go into. Each level is a C frame of the matcher
// (a single item of a pattern, such as "a?" or a capture, may open one), so a long pattern could
// overflow the stack before any budget ran out. Lua itself keeps its C calls to this depth.
constexpr int kMaxMatchDepth = LUAI_MAXCCALLS;

// How often the watchdog looks at the running call: it interrupts a call at most this long after its
// time is up.
constexpr auto kWatchPeriod = std::chrono::milliseconds(20);

constexpr size_t kWatchedNameLength = 160;

script_limits g_limits = kDefaultScriptLimits;
size_t g_memory_in_use = 0;
int g_call_depth = 0;
uint64_t g_instructions_left = 0;
uint64_t g_unspent_work = 0;
clock::time_point g_deadline;
bool g_exhausted = false;
// A finaliser that fails is reported once for each budget: after the budget has run out, every other
// finaliser fails too.
bool g_finalizer_reported = false;

// What the watchdog sees of the outermost call, under g_watch_mutex.
struct watched_call {
    bool running = false;
    uint64_t serial = 0;
    clock::time_point deadline;
    std::chrono::milliseconds time{};
    std::chrono::milliseconds overrun{};
    char what[kWatchedNameLength] = {};
};
std::mutex g_watch_mutex;
std::condition_variable_any g_watch_wake;
watched_call g_watched;

void watch_call(std::string_view what) {
    const std::lock_guard lock(g_watch_mutex);
    g_watched.running = true;
    ++g_watched.serial;
    g_watched.deadline = g_deadline;
    g_watched.time = g_limits.time;
    g_watched.overrun = g_limits.overrun;
    const size_t length = std::min(what.size(), kWatchedNameLength - 1);
    what.copy(g_watched.what, length);
    g_watched.what[length] = '\0';
}

void end_watch() {
    const std::lock_guard lock(g_watch_mutex);
    g_watched.running = false;
    qp2_lua_interrupt.store(false, std::memory_order_relaxed);
}

// Once a call's time is up, the watchdog sets the interrupt flag, so that the next instruction of any
// coroutine runs the count hook, which ends the call. A call that stays overdue for its overrun, as
// the watchdog's own clock sees it, is stuck in native code that does not come back to Lua: nothing
// short of ending the process frees the main loop then.
void watch(std::stop_token stop) {
    uint64_t overdue_serial = 0;
    clock::time_point overdue_since;
    std::unique_lock lock(g_watch_mutex);
    while (!g_watch_wake.wait_for(lock, stop, kWatchPeriod, [] { return false; }) && !stop.stop_requested()) {
        const clock::time_point now = clock::now();
        if (!g_watched.running || now < g_watched.deadline)
            continue;
        qp2_lua_interrupt.store(true, std::memory_order_relaxed);
        if (overdue_serial != g_watched.serial) {
            overdue_serial = g_watched.serial;
            overdue_since = now;
        } else if (now - overdue_since >= g_watched.overrun) {
            std::fprintf(stderr,
                         "The script call \"%s\" did not end within %lld ms of its time limit of %lld ms: it is stuck "
                         "outside Lua, and the game ends.\n",
                         g_watched.what, static_cast<long long>(g_watched.overrun.count()),
                         static_cast<long long>(g_watched.time.count()));
            std::fflush(stderr);
            std::_Exit(EXIT_FAILURE);
        }
    }
}

void start_watchdog() {
    static std::jthread watchdog(watch);
}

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

// Pushes "file:line: " of the innermost script function that runs, or "" when none does.
void push_script_position(lua_State* L) {
    lua_Debug ar;
    for (int level = 0; lua_getstack(L, level, &ar); ++level) {
        if (lua_getinfo(L, "Sl", &ar) && ar.currentline > 0) {
            lua_pushfstring(L, "%s:%d: ", ar.short_src, ar.currentline);
            return;
        }
    }
    lua_pushliteral(L, "");
}

// Ends the call with an error at the script line that runs.
[[noreturn]] void end_call(lua_State* L, why_ended why = why_ended::budget) {
    g_exhausted = true;
    // From here every instruction raises the error again, so that a script cannot catch it with pcall,
    // xpcall or coroutine.resume and go on: each frame that catches it fails at its next instruction,
    // and so does the handler of xpcall, which runs after the error has unwound (counted_functions.cpp).
    lua_sethook(L, count_instructions, LUA_MASKCOUNT, 1);
    push_script_position(L);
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
        // An interrupt meant for a call that has ended since.
        qp2_lua_interrupt.store(false, std::memory_order_relaxed);
        if (counted != kHookInterval)
            lua_sethook(L, count_instructions, LUA_MASKCOUNT, kHookInterval);
        return;
    }
    end_call(L);
}

// A step of the matcher counts as an instruction; the clock is read every kHookInterval steps.
void count_match_step(lua_State* L) {
    if (qp2_lua_match_depth > kMaxMatchDepth)
        end_call(L, why_ended::pattern_depth);
    if (g_call_depth == 0)
        return;
    if (!g_exhausted && g_instructions_left > 1 && --g_instructions_left % kHookInterval != 0)
        return;
    if (!spend(1))
        end_call(L);
}

// A byte that the matcher scans or compares counts as an instruction.
void count_match_work(lua_State* L, size_t units) {
    spend_script_work(L, units);
}

void report_finalizer_error(lua_State* L) {
    if (g_finalizer_reported)
        return;
    g_finalizer_reported = true;
    // The message is read without converting it: converting would allocate, inside the collector.
    size_t length = 0;
    const char* text = lua_type(L, -1) == LUA_TSTRING ? lua_tolstring(L, -1, &length) : nullptr;
    const std::string message = text ? std::string(text, length) : std::string("(error object is not a string)");
    LU_REPORT("lua_utils::run_finalizer", "lua_pcall(L, 1, 0, 0) == 0", "A finaliser (__gc) failed: " + message);
}

// Runs the finaliser on the top of the stack with its object, under protection: its errors are reported
// and go no further than the collection. Inside a call it spends that call's budget; outside every call
// it spends what the last call left and holds its memory limit, as a call would.
void run_finalizer(lua_State* L) {
    const bool outermost = g_call_depth++ == 0;
    if (outermost)
        watch_call("a finaliser (__gc)");
    if (lua_pcall(L, 1, 0, 0) != 0) {
        report_finalizer_error(L);
        lua_pop(L, 1);
    }
    --g_call_depth;
    if (outermost)
        end_watch();
}

}  // namespace

script_limits set_script_limits(const script_limits& limits) {
    const script_limits previous = g_limits;
    g_limits = limits;
    return previous;
}

lua_State* new_limited_state() {
    qp2_lua_match_step = count_match_step;
    qp2_lua_match_work = count_match_work;
    qp2_lua_run_finalizer = run_finalizer;
    start_watchdog();
    lua_State* L = lua_newstate(counted_alloc, nullptr);
    if (L)
        lua_sethook(L, count_instructions, LUA_MASKCOUNT, kHookInterval);
    return L;
}

size_t script_memory_in_use() {
    return g_memory_in_use;
}

void spend_script_work(lua_State* L, uint64_t instructions) {
    if (g_call_depth == 0)
        return;
    g_unspent_work += instructions;
    if (g_unspent_work < kHookInterval && !g_exhausted)
        return;
    const uint64_t work = g_unspent_work;
    g_unspent_work = 0;
    if (!spend(work))
        end_call(L);
}

std::string running_script_call() {
    const std::lock_guard lock(g_watch_mutex);
    return g_watched.running ? g_watched.what : "";
}

script_call::script_call(std::string_view what) {
    if (g_call_depth++ > 0)
        return;
    g_instructions_left = g_limits.instructions;
    g_deadline = clock::now() + g_limits.time;
    g_exhausted = false;
    g_unspent_work = 0;
    g_finalizer_reported = false;
    watch_call(what);
}

script_call::~script_call() {
    if (--g_call_depth == 0)
        end_watch();
}

}  // namespace lua_utils
