// Standard functions that scripts reach, replaced where the library's own would work long, or out of
// reach of the budget, in C.
#pragma once

#include "lua.h"

namespace lua_utils::internal {

// Replaces xpcall, collectgarbage, string.rep, table.sort and os.date of a state whose standard
// libraries are open.
void install_counted_functions(lua_State* L);

}  // namespace lua_utils::internal
