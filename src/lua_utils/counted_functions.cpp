// What a script's standard function does in C, without running Lua instructions, is bounded here or in
// Lua's sources (edited at configure time) by the call's budget or by its inputs:
//
// - the pattern matcher counts its steps and every byte it scans, and a plain string.find searches in
//   linear time (script_limits.cpp and the build's edits of the string library);
// - xpcall runs its handler after the error has unwound, so that the handler is counted like any script
//   (Lua's own runs it inside the count hook that raised the budget's error, where hooks are off);
// - table.sort takes every comparison from the budget, so that no order of the elements and no
//   comparison function can make it run on unseen;
// - string.rep of an empty string returns at once instead of adding nothing a billion times;
// - os.date takes its format's length from the budget: each conversion is a call of the C library;
// - collectgarbage keeps "collect", "count" and "step": stopping the collector or changing its pace
//   would outlast the call and slow or fill every later one.
//
// The other functions do work bounded by their inputs, and the inputs by the memory limit: they copy or
// scan strings (string.sub, upper, lower, reverse, format, byte, char, len, concatenation), walk
// tables (table.concat, insert, remove, maxn, foreach, foreachi, unpack, next, pairs), convert numbers,
// compile a chunk, or are O(1) (math, coroutine, the rest of the base library). Scanning the largest
// string the memory limit allows takes a fraction of a second; the watchdog (script_limits.cpp) ends
// the call at the next instruction once its time is up, however few instructions ran.
#include "lua_utils/counted_functions.h"

#include <algorithm>
#include <cstring>

#include "lauxlib.h"
#include "lua_utils/script_limits.h"

namespace lua_utils::internal {
namespace {

// Bytes of two strings compared in the time of one instruction.
constexpr size_t kComparedBytesPerInstruction = 16;
// A byte of os.date's format, in instructions: a conversion calls strftime, which takes about as long
// as a few dozen instructions.
constexpr uint64_t kInstructionsPerDateFormatByte = 32;

const char* const kScriptCollectorOptions[] = {"collect", "count", "step"};

// Calls the replaced function (upvalue 1) with the arguments; returns its results.
int call_replaced(lua_State* L) {
    const int arguments = lua_gettop(L);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, arguments, LUA_MULTRET);
    return lua_gettop(L);
}

int counted_xpcall(lua_State* L) {
    luaL_checkany(L, 2);
    lua_settop(L, 2);
    lua_pushvalue(L, 1);
    const int status = lua_pcall(L, 0, LUA_MULTRET, 0);
    if (status == 0) {
        lua_pushboolean(L, 1);
        lua_replace(L, 2);
        return lua_gettop(L) - 1;
    }
    // As in Lua, the handler sees run-time errors only, and a handler that fails gives Lua's message.
    if (status == LUA_ERRRUN) {
        lua_pushvalue(L, 2);
        lua_insert(L, -2);
        if (lua_pcall(L, 1, 1, 0) != 0) {
            lua_pop(L, 1);
            lua_pushliteral(L, "error in error handling");
        }
    }
    lua_pushboolean(L, 0);
    lua_insert(L, -2);
    return 2;
}

int limited_collectgarbage(lua_State* L) {
    const char* option = luaL_optstring(L, 1, "collect");
    const bool kept = std::any_of(std::begin(kScriptCollectorOptions), std::end(kScriptCollectorOptions),
                                  [&](const char* name) { return std::strcmp(option, name) == 0; });
    if (!kept)
        return luaL_error(L, "collectgarbage(\"%s\") is not for scripts: the collector's settings are the game's",
                          option);
    return call_replaced(L);
}

int counted_rep(lua_State* L) {
    size_t length = 0;
    luaL_checklstring(L, 1, &length);
    if (length == 0 || luaL_checkinteger(L, 2) <= 0) {
        lua_pushliteral(L, "");
        return 1;
    }
    return call_replaced(L);
}

// The order that table.sort asks for (upvalue 1: the script's function, or nil for "<").
int counted_comparison(lua_State* L) {
    lua_settop(L, 2);
    spend_script_work(L, 1);
    if (lua_isnil(L, lua_upvalueindex(1))) {
        if (lua_type(L, 1) == LUA_TSTRING && lua_type(L, 2) == LUA_TSTRING)
            spend_script_work(L, std::min(lua_objlen(L, 1), lua_objlen(L, 2)) / kComparedBytesPerInstruction);
        lua_pushboolean(L, lua_lessthan(L, 1, 2));
        return 1;
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, 2, 1);
    return 1;
}

int counted_sort(lua_State* L) {
    luaL_checktype(L, 1, LUA_TTABLE);
    if (!lua_isnoneornil(L, 2))
        luaL_checktype(L, 2, LUA_TFUNCTION);
    lua_settop(L, 2);
    lua_pushcclosure(L, counted_comparison, 1);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, 2, 0);
    return 0;
}

int counted_date(lua_State* L) {
    if (lua_type(L, 1) == LUA_TSTRING)
        spend_script_work(L, lua_objlen(L, 1) * kInstructionsPerDateFormatByte);
    return call_replaced(L);
}

// Replaces field `name` of the table on the top of the stack by `function`, which finds the replaced
// one as its upvalue.
void replace_field(lua_State* L, const char* name, lua_CFunction function) {
    lua_getfield(L, -1, name);
    lua_pushcclosure(L, function, 1);
    lua_setfield(L, -2, name);
}

}  // namespace

void install_counted_functions(lua_State* L) {
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    lua_pushcfunction(L, counted_xpcall);
    lua_setfield(L, -2, "xpcall");
    replace_field(L, "collectgarbage", limited_collectgarbage);
    const struct {
        const char* table;
        const char* name;
        lua_CFunction function;
    } replaced[] = {
        {"string", "rep", counted_rep},
        {"table", "sort", counted_sort},
        {"os", "date", counted_date},
    };
    for (const auto& [table, name, function] : replaced) {
        lua_getfield(L, -1, table);
        replace_field(L, name, function);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}

}  // namespace lua_utils::internal
