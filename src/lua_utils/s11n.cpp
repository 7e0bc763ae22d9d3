/*
 * Converts Lua values to bytes and back through protected calls, and builds on that the saving and
 * loading of a whole global table. Both directions first push a permanents table, then run a small
 * C frame under lua_pcall that hands the stack to the persistence library. Errors come back as a
 * false result and a text, and the stack height recorded on entry is restored on failure. Loading
 * a global merges the saved pairs into the table that is already there.
 */
#include "lua_utils/s11n.h"

#include <istream>
#include <iterator>
#include <ostream>
#include <stdexcept>

#include "lauxlib.h"
#include "lua_utils/assert.h"
#include "lua_utils/error_text.h"
#include "lua_utils/lua_utils.h"
#include "lua_utils/raw_globals.h"
#include "lua_utils/script_limits.h"
#include "scripting/persistence/persistence.h"

namespace lua_utils {
namespace {

// Frame arguments: permanents, value, output string.
int persist_frame(lua_State* L) {
    auto* out = static_cast<std::string*>(lua_touserdata(L, 3));
    // Drops the output pointer, so that the frame holds just the permanents with the value on top.
    lua_settop(L, 2);
    persist_root(L, string_writer, out);
    return 0;
}

// Frame arguments: permanents, input.
int unpersist_frame(lua_State* L) {
    auto* input = static_cast<memory_input*>(lua_touserdata(L, 2));
    lua_settop(L, 1);
    unpersist_root(L, memory_reader, input);
    return 1;
}

// Leaves one new table on the stack. For saving it maps function to number, for loading number to
// function, so both directions must use the same numbering: yield is 1 and resume is 2. Without a
// coroutine table it stays empty but is still pushed, so callers can count on one extra slot.
void push_permanents(lua_State* L, const char* function, bool by_value) {
    lua_newtable(L);
    push_global(L, "coroutine");
    if (!lua_istable(L, -1)) {
        LU_REPORT(function, "lua_istable(L, -1)", "`coroutine' is not a valid color table");
        lua_pop(L, 1);
        return;
    }
    const char* const names[] = {"yield", "resume"};
    for (int key = 1; key <= 2; ++key) {
        if (by_value) {
            push_field(L, -1, names[key - 1]);
            lua_pushinteger(L, key);
        } else {
            lua_pushinteger(L, key);
            // The integer key now lies above the coroutine table, which has moved from -1 to -2.
            push_field(L, -2, names[key - 1]);
        }
        // From the top down the stack holds value, key, coroutine table and permanents, hence -4.
        lua_rawset(L, -4);
    }
    lua_pop(L, 1);
}

}  // namespace

int panic(lua_State* L) {
    LU_REPORT("lua_utils::panic", "false", error_text(L, -1));
    throw std::runtime_error("Lua error");
}

void PushIgnoredItemTableforSerializeToStack(lua_State* L) {
    push_permanents(L, "lua_utils::PushIgnoredItemTableforSerializeToStack", true);
}

void PushIgnoredItemTableforUnSerializeToStack(lua_State* L) {
    push_permanents(L, "lua_utils::PushIgnoredItemTableforUnSerializeToStack", false);
}

bool persist(lua_State* L, std::string& out, std::string* error, bool* out_of_memory) {
    const int top = lua_gettop(L);
    lua_pushcfunction(L, persist_frame);
    // The frame gets copies of the permanents and the value, because lua_pcall consumes its
    // arguments and the caller's pair must remain.
    lua_pushvalue(L, top - 1);
    lua_pushvalue(L, top);
    lua_pushlightuserdata(L, &out);
    int status = 0;
    {
        // __persist metamethods are script code.
        const script_call call("persisting a script value");
        status = lua_pcall(L, 3, 0, 0);
    }
    if (status != 0 && error)
        *error = error_text(L, -1);
    if (out_of_memory)
        *out_of_memory = status == LUA_ERRMEM;
    // Discards the error message, so its text has to be copied out before this.
    lua_settop(L, top);
    return status == 0;
}

bool unpersist(lua_State* L, const char* data, size_t size, std::string* error) {
    const int top = lua_gettop(L);
    memory_input input{data, size};
    lua_pushcfunction(L, unpersist_frame);
    lua_pushvalue(L, top);
    lua_pushlightuserdata(L, &input);
    int status = 0;
    {
        const script_call call("unpersisting a script value");
        // Success leaves one result directly above the permanents: with top at 5, the value is at
        // 6.
        status = lua_pcall(L, 2, 1, 0);
    }
    if (status != 0) {
        if (error)
            *error = error_text(L, -1);
        lua_settop(L, top);
        return false;
    }
    return true;
}

bool save_global(std::ostream& out, const std::string& name) {
    lua_State* L = get_state();
    if (!L)
        return false;
    const int top = lua_gettop(L);
    PushIgnoredItemTableforSerializeToStack(L);
    push_global(L, name.c_str());
    // The bytes are collected here first, so a failure halfway through persisting leaves the
    // stream untouched.
    std::string bytes;
    std::string error;
    const bool saved = persist(L, bytes, &error);
    lua_settop(L, top);
    if (!saved) {
        LU_REPORT("lua_utils::panic", "false", error);
        return false;
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool load_global(std::istream& in, const std::string& name) {
    lua_State* L = get_state();
    if (!L)
        return false;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const int top = lua_gettop(L);
    PushIgnoredItemTableforUnSerializeToStack(L);
    std::string error;
    if (!unpersist(L, bytes.data(), bytes.size(), &error)) {
        LU_REPORT("lua_utils::load_global", "unpersist", error);
        lua_settop(L, top);
        return false;
    }
    if (!lua_istable(L, -1)) {
        LU_REPORT("lua_utils::load_global", "lua_istable(L, -1)",
                  format_message("The saved \"%1%\" is not a table.", name));
        lua_settop(L, top);
        return false;
    }
    const int saved = lua_gettop(L);
    lua_pushnil(L);
    // The global is looked up again for each pair. If it is not a table, the first pair replaces
    // it with a new one whose n is 0, which a saved n may then overwrite. An empty saved table
    // makes no pass and so creates nothing. Nested tables are assigned whole, not merged.
    while (lua_next(L, saved) != 0) {
        push_global(L, name.c_str());
        if (!lua_istable(L, -1)) {
            lua_pop(L, 1);
            lua_newtable(L);
            lua_pushnumber(L, 0);
            lua_setfield(L, -2, "n");
            lua_pushvalue(L, -1);
            set_global(L, name.c_str());
        }
        // The key is at -3 below the value and the global table. Once its copy is pushed, the
        // value has moved to -3 as well, so both lines use the same index.
        lua_pushvalue(L, -3);
        lua_pushvalue(L, -3);
        lua_rawset(L, -3);
        // Removes the global table and the value but keeps the original key, which lua_next needs
        // to find the following pair.
        lua_pop(L, 2);
    }
    lua_settop(L, top);
    return true;
}

}  // namespace lua_utils
