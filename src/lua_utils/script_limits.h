// Limits of one call into scripts: how many Lua instructions it may run, for how long, and how much
// memory the scripts may hold while it runs. Room scripts come from downloaded packets and custom campaigns, so a
// script that loops for ever or fills memory must end as a script error, not take the game with it.
//
// Every native entry into Lua (loading and running a chunk, resuming a coroutine, persisting) holds a
// `script_call` while Lua runs. Calls nest when scripts raise events; the outermost call's budget
// covers the nested ones, so raising events does not buy a script more time. Finalisers (`__gc`)
// spend the budget of the call they run in; those that run outside every call (a collection that native
// code starts, or the closing of the state) spend what the last call left, under its memory limit.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "lua.h"

namespace lua_utils {

struct script_limits {
    // Lua instructions (and steps of the pattern matcher) that one outermost call may run.
    uint64_t instructions;
    // Time that one outermost call may take, bound functions included: a few instructions can call
    // the game's drawing code again and again. It is read from the steady clock, not the game's
    // clock, which tests step: it bounds work, not play.
    std::chrono::milliseconds time;
    // Bytes that all script states together may hold while a call runs.
    size_t memory_bytes;
    // How long a call may go on past `time` before a watchdog ends the game: only native code that never
    // comes back to Lua (a bound function that hangs) can hold a call so long, since at `time` the
    // watchdog makes the next instruction of whichever coroutine runs end the call.
    std::chrono::milliseconds overrun = std::chrono::seconds(3);
};

// In the whole-game tests, which solve every mission, the heaviest call runs about 20,000
// instructions, the longest takes under 50 ms (most of it in bound drawing code) and the scripts hold
// about a megabyte. The instruction budget is ten thousand times that call and ends a runaway loop in
// well under a second (Lua runs about 420 million instructions a second here); the time is a hundred
// times the longest call, room enough for the sanitizer builds; the memory limit is some two hundred
// times what the game holds and still far below what a machine has.
inline constexpr script_limits kDefaultScriptLimits{
    .instructions = uint64_t(1) << 28,
    .time = std::chrono::seconds(5),
    .memory_bytes = size_t(256) << 20,
};

// Replaces the limits (tests use small ones); returns the previous ones.
script_limits set_script_limits(const script_limits& limits);

// A new state whose allocations are counted and whose instructions are counted by a hook. Threads of
// the state inherit the hook. The first one starts the watchdog.
lua_State* new_limited_state();

// Bytes that the limited states hold now.
size_t script_memory_in_use();

// Takes work that a standard function does in C from the running call's budget, counted in
// instructions; ends the call as a script error at the calling script's line once the budget or the
// time has run out. Outside every call it does nothing.
void spend_script_work(lua_State* L, uint64_t instructions);

// What the outermost call now running was made for ("" when none runs); any thread may ask.
std::string running_script_call();

// Held while native code runs Lua. Outside every call, allocations are never refused: native code
// pushes values without protection, and a refusal there would end the process. `what` names the
// script for the watchdog's last word, should it have to end the game.
class script_call {
public:
    explicit script_call(std::string_view what = "a script");
    ~script_call();
    script_call(const script_call&) = delete;
    script_call& operator=(const script_call&) = delete;
};

}  // namespace lua_utils
