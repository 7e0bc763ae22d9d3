// The script runtime: the one Lua state of the program and the three schedulers that drive scripts.
//
// The host calls init, binds the game's classes into get_state(), loads its base scripts with eval
// and include, sets the time source and has update called once per scripting tick; done followed
// by init resets everything. Scripts reach the runtime through the global table "lut".
#pragma once

#include <string>

#include "lua.h"
#include "lua_utils/coroutine.h"
#include "lua_utils/event_manager.h"
#include "lua_utils/param.h"
#include "lua_utils/sleep_manager.h"
#include "lua_utils/timed_manager.h"
#include "lua_utils/timer.h"

namespace lua_utils {

using internal::coroutine;

extern lua_State* g_state;

void init();
void done();
bool is_initialized();
lua_State* get_state();

// One scheduling step: the timed manager, the event manager and the sleep manager, in this order.
void update();

// A coroutine on the one state for the global function `function`; nothing runs yet.
coroutine new_coroutine(const std::string& function);

// Runs a Lua text as a chunk. Errors are reported with the first 200 characters of the text; the
// stack is left as it was.
void eval(const std::string& text);

// The managers; each reports when the runtime is not initialised (they exist from init to done).
timed_manager& g_timed_manager();
event_manager& g_event_manager();
sleep_manager& g_sleep_manager();

// Runs a script file from disk (`include` through the replaceable reader, `include_std` always
// from the file system).
void include(const std::string& file);
void include_std(const std::string& file);

// Creates a state with the standard libraries that scripts may use, the persistence library and
// the "lut" classes. Scripts get no io, package, require, module, debug, loadfile or dofile, only
// time, clock, date and difftime of os, and no loader of precompiled chunks. Calls into the state
// run within the limits of script_limits.h.
lua_State* create_state();

}  // namespace lua_utils
