// Global access that runs no metamethods: native code touches globals outside protected calls,
// where an error raised by a script's metatable on the global table would end the process.
#pragma once

#include "lua.h"

namespace lua_utils {

inline void push_global(lua_State* L, const char* name) {
    lua_pushstring(L, name);
    lua_rawget(L, LUA_GLOBALSINDEX);
}

// Pops the value on top into the global `name`.
inline void set_global(lua_State* L, const char* name) {
    lua_pushstring(L, name);
    lua_insert(L, -2);
    lua_rawset(L, LUA_GLOBALSINDEX);
}

inline void push_field(lua_State* L, int table, const char* name) {
    lua_pushstring(L, name);
    lua_rawget(L, table < 0 && table > LUA_REGISTRYINDEX ? table - 1 : table);
}

}  // namespace lua_utils
