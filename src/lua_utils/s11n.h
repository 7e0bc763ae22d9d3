// The bridge between the script runtime and the persistence library: Lua values to bytes and back.
//
// Persisting and unpersisting run in protected frames of their own: a value that cannot be
// persisted, or damaged input, gives false and an error text, and the stack is left as it was.
#pragma once

#include <iosfwd>
#include <string>

#include "lua.h"

namespace lua_utils {

// The permanents tables of the runtime: coroutine.yield and coroutine.resume stand for 1 and 2.
void PushIgnoredItemTableforSerializeToStack(lua_State* L);
void PushIgnoredItemTableforUnSerializeToStack(lua_State* L);

// Persists the value on top of the stack, the save permanents table right under it, appending the
// bytes to `out` (on failure, what was written before it). The stack is unchanged. `out_of_memory`
// tells a failure for want of script memory from a value that cannot be persisted.
bool persist(lua_State* L, std::string& out, std::string* error = nullptr, bool* out_of_memory = nullptr);

// Reads one value with the load permanents table on top of the stack; on success the value is
// pushed, on failure nothing is.
bool unpersist(lua_State* L, const char* data, size_t size, std::string* error = nullptr);

// The panic handler of the runtime's state: a Lua error outside any protected call is reported and
// leaves as a std::runtime_error "Lua error" instead of ending the process.
int panic(lua_State* L);

// Writes the global `name` persisted; false (after a report) when it cannot be persisted, and then
// nothing is written.
bool save_global(std::ostream& out, const std::string& name);

// Reads a persisted table from the rest of `in` and assigns its pairs into the global table `name`,
// which keeps the keys the saved one lacks. False (after a report) for input that does not restore.
bool load_global(std::istream& in, const std::string& name);

}  // namespace lua_utils
