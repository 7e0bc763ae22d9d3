// Lua values to bytes and back, functions and suspended coroutines included.
//
// The byte format is fixed little-endian with 4-byte ints, sizes and pointers and 8-byte doubles,
// whatever the platform's own widths. Values that must not be written (C functions such as
// coroutine.yield) are replaced by keys through a permanents table; tables and full userdata can
// choose their own form through the metatable field "__persist".
//
// Errors are raised as Lua errors: call these inside a protected call.
#pragma once

#include "lua.h"

// Stack before and after: [permanents, value]. Writes the value as the root record.
void persist_root(lua_State* L, lua_Writer writer, void* data);

// A writer for persist_root that appends to the std::string at `out`; fails when memory runs out.
int string_writer(lua_State* L, const void* data, size_t size, void* out);

// The input of memory_reader: bytes that the reader hands over whole at its first call.
struct memory_input {
    const char* data;
    size_t size;
    bool given = false;
};

// A reader for unpersist_root over a memory_input.
const char* memory_reader(lua_State* L, void* input, size_t* size);

// Stack before: [permanents (key -> value)]; after: [permanents, value]. With `allow_code` false,
// streams holding functions or threads are refused, so that no bytecode enters from there.
void unpersist_root(lua_State* L, lua_Reader reader, void* data, bool allow_code = true);

// The global table "persistence" with "persist" and "unpersist" for scripts. Scripts' unpersist
// accepts data only (no functions or threads). Pushes the table and returns 1.
int open_persistence_library(lua_State* L);
