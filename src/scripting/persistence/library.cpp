// The table "persistence" of scripts: persist(permanents, value) -> string and
// unpersist(permanents, string) -> value.
#include <string>

#include "lauxlib.h"
#include "scripting/persistence/persistence.h"

namespace {

// Gives Lua scripts two functions that turn a value into a string and back, using the persistence
// core with an in-memory writer and reader. Scripts' input is read with code disallowed.
int script_persist(lua_State* L) {
    lua_settop(L, 2);
    luaL_checktype(L, 1, LUA_TTABLE);
    std::string bytes;
    persist_root(L, string_writer, &bytes);
    lua_settop(L, 0);
    lua_pushlstring(L, bytes.data(), bytes.size());
    return 1;
}

int script_unpersist(lua_State* L) {
    lua_settop(L, 2);
    size_t size = 0;
    const char* text = luaL_checklstring(L, 2, &size);
    luaL_checktype(L, 1, LUA_TTABLE);
    // The bytes are copied because the next line takes the string off the stack, after which Lua
    // may collect it.
    const std::string bytes(text, size);
    lua_settop(L, 1);
    memory_input input{bytes.data(), bytes.size()};
    unpersist_root(L, memory_reader, &input, false);
    return 1;
}

const luaL_Reg kFunctions[] = {
    {"persist", script_persist},
    {"unpersist", script_unpersist},
    {nullptr, nullptr},
};

}  // namespace

int open_persistence_library(lua_State* L) {
    luaL_register(L, "persistence", kFunctions);
    return 1;
}
