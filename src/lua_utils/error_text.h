// Error values of Lua may be any value; reports need text.
#pragma once

#include <string>

#include "lua.h"

namespace lua_utils {

// The value at `index` as text: strings and numbers as they are, anything else by its type name.
std::string error_text(lua_State* L, int index);

}  // namespace lua_utils
