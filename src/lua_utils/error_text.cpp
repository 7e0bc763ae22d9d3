#include "lua_utils/error_text.h"

namespace lua_utils {

std::string error_text(lua_State* L, int index) {
    if (lua_gettop(L) == 0)
        return "(no error value)";
    if (lua_type(L, index) == LUA_TSTRING || lua_type(L, index) == LUA_TNUMBER) {
        // A copy, so that a number in the slot is not turned into a string.
        lua_pushvalue(L, index);
        size_t length = 0;
        const char* text = lua_tolstring(L, -1, &length);
        std::string result(text, length);
        lua_pop(L, 1);
        return result;
    }
    return std::string("(error object is a ") + lua_typename(L, lua_type(L, index)) + " value)";
}

}  // namespace lua_utils
