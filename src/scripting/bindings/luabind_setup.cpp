// What every class of the script API needs once all are registered.
#include <luabind/detail/class_registry.hpp>
#include <luabind/detail/class_rep.hpp>
#include <luabind/exception_handler.hpp>
#include <luabind/luabind.hpp>

#include "scripting/bindings/live_ref.h"
#include "scripting/bindings/registrations.h"

namespace {

// Lua is compiled as C++, so lua_error and luaL_error inside a bound function throw a pointer; the
// error value is on the stack already. Without a handler luabind would replace it by "Unknown C++
// exception".
void KeepLuaErrorValue(lua_State*, void*) {}

// A call on a freed object is a mistake of the script line that made it, which the text names as
// Lua's own errors do.
void ReportFreedObject(lua_State* L, const script_api::FreedObjectError& error) {
    luaL_where(L, 1);
    lua_pushstring(L, error.what());
    lua_concat(L, 2);
}

// A class table answers a method name from its own table: Base.Method(object) calls the base's
// method on a derived object, as scripts written against the class tables expect.
void LetClassTablesAnswerMethods(lua_State* L) {
    const auto& classes = luabind::detail::class_registry::get_registry(L)->get_classes();
    for (const auto& [type, cls] : classes) {
        if (!cls)
            continue;
        cls->get_default_table(L);
        lua_newtable(L);
        cls->get_table(L);
        lua_setfield(L, -2, "__index");
        lua_setmetatable(L, -2);
        lua_pop(L, 1);
    }
}

}  // namespace

void FinishScriptApi(lua_State* L) {
    static const bool handlerRegistered = [] {
        luabind::register_exception_handler<void*>(&KeepLuaErrorValue);
        luabind::register_exception_handler<script_api::FreedObjectError>(&ReportFreedObject);
        return true;
    }();
    (void)handlerRegistered;
    LetClassTablesAnswerMethods(L);
}
