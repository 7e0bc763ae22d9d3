// Script values: what events, timed calls and coroutines pass between the game and its scripts.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "lua.h"

namespace lua_utils {

// A number, a text or a truth value; the alternatives' order is part of the saved form.
using param = std::variant<double, std::string, bool>;
using param_vec = std::vector<param>;

// Pushes the value: a number, a string (up to its first zero byte) or a boolean.
void push_param(lua_State* L, const param& value);

// The value at stack position -(depth + 1); values of other Lua types read as the number 0.
param read_param(lua_State* L, int depth);

// Appends the top `count` values, the deepest first. Pops nothing.
void read_params(lua_State* L, int count, param_vec& out);

}  // namespace lua_utils
