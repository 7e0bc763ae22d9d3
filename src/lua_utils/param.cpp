/*
 * Carries values between the Lua stack and the param variant: pushing picks the Lua call by the
 * held alternative, reading picks the alternative by Lua type.
 */
#include "lua_utils/param.h"

#include <cstring>

namespace lua_utils {
namespace {

struct pusher {
    lua_State* L;
    void operator()(double value) const { lua_pushnumber(L, value); }
    void operator()(const std::string& value) const { lua_pushstring(L, value.c_str()); }
    void operator()(bool value) const { lua_pushboolean(L, value ? 1 : 0); }
};

}  // namespace

void push_param(lua_State* L, const param& value) {
    std::visit(pusher{L}, value);
}

param read_param(lua_State* L, int depth) {
    // Depth 0 is the top (index -1) and depth 2 is index -3.
    const int index = -(depth + 1);
    switch (lua_type(L, index)) {
        case LUA_TSTRING:
            return std::string(lua_tostring(L, index));
        case LUA_TNUMBER:
            return lua_tonumber(L, index);
        case LUA_TBOOLEAN:
            return lua_toboolean(L, index) != 0;
        default:
            return 0.0;
    }
}

void read_params(lua_State* L, int count, param_vec& out) {
    // Nothing is popped, so the offsets hold throughout: count 3 reads indexes -3, -2, -1.
    for (int depth = count - 1; depth >= 0; --depth)
        out.push_back(read_param(L, depth));
}

}  // namespace lua_utils
