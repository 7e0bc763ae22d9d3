/*
 * Builds, owns and tears down the one script state and the three managers that work on it.
 * create_state opens the libraries, narrows them before a script can run and binds the "lut"
 * classes; init then adds the lut functions and creates the managers on that state. Scripts reach
 * the timed and event managers through lut, C++ code reaches all three through accessors that
 * report and hand out a detached manager when init has not run. eval runs text directly on the
 * state, and update steps the managers in turn.
 */
#include "lua_utils/lua_utils.h"

#include <cstring>
#include <memory>

#include <luabind/luabind.hpp>

#include "lauxlib.h"
#include "lua_utils/assert.h"
#include "lua_utils/counted_functions.h"
#include "lua_utils/error_text.h"
#include "lua_utils/include.h"
#include "lua_utils/raw_globals.h"
#include "lua_utils/s11n.h"
#include "lua_utils/script_limits.h"
#include "lualib.h"
#include "platform/never_destroyed.h"
#include "scripting/persistence/persistence.h"

namespace lua_utils {

lua_State* g_state = nullptr;

namespace {

// The managers hold coroutines and references into the state: done() deletes them before it
// closes the state.
platform::NeverDestroyed<std::unique_ptr<timed_manager>> g_timedOwner;
platform::NeverDestroyed<std::unique_ptr<event_manager>> g_eventOwner;
platform::NeverDestroyed<std::unique_ptr<sleep_manager>> g_sleepOwner;
std::unique_ptr<timed_manager>& g_timed = g_timedOwner.value;
std::unique_ptr<event_manager>& g_event = g_eventOwner.value;
std::unique_ptr<sleep_manager>& g_sleep = g_sleepOwner.value;

// Texts longer than this are cut in reports.
constexpr size_t kReportedTextLength = 200;

// The os functions that tell the time; the rest (execute, remove, rename, exit, getenv, tmpname,
// setlocale) stay out of reach of scripts.
const char* const kKeptOsFunctions[] = {"time", "clock", "date", "difftime"};
const char* const kRemovedBaseFunctions[] = {"dofile", "loadfile"};

int load_string(lua_State* L) {
    size_t size = 0;
    const char* text = luaL_checklstring(L, 1, &size);
    const char* name = luaL_optstring(L, 2, text);
    if (internal::load_text_chunk(L, text, size, name) == 0)
        return 1;
    // The error message is on top; nil goes under it, so the script receives nil and the message
    // as two results instead of a raised error.
    lua_pushnil(L);
    lua_insert(L, -2);
    return 2;
}

// load(reader [, name]): the pieces are joined first so that the whole chunk can be checked.
int load_from_reader(lua_State* L) {
    luaL_checktype(L, 1, LUA_TFUNCTION);
    const char* name = luaL_optstring(L, 2, "=(load)");
    lua_settop(L, 2);
    // Slot 3 gathers the text, above the reader in slot 1 and the name (or nil) in slot 2. With
    // the pieces "x=" and "1" it goes from "" to "x=" to "x=1".
    lua_pushliteral(L, "");
    for (;;) {
        lua_pushvalue(L, 1);
        lua_call(L, 0, 1);
        // Nil or an empty string ends the input. A reader that returns nothing ends it too,
        // because lua_call fills the one requested result with nil.
        if (lua_isnil(L, -1) || (lua_isstring(L, -1) && lua_objlen(L, -1) == 0)) {
            lua_pop(L, 1);
            break;
        }
        if (!lua_isstring(L, -1))
            return luaL_error(L, "reader function must return a string");
        lua_concat(L, 2);
    }
    size_t size = 0;
    const char* text = lua_tolstring(L, 3, &size);
    if (internal::load_text_chunk(L, text, size, name) == 0)
        return 1;
    lua_pushnil(L);
    lua_insert(L, -2);
    return 2;
}

// Needs luaL_openlibs to have run: the kept functions are copied out of the full os table, and the
// names set here would be overwritten by a later opening of the libraries.
void restrict_standard_libraries(lua_State* L) {
    for (const char* name : {"io", "package", "require", "module", "debug"}) {
        lua_pushnil(L);
        set_global(L, name);
    }
    for (const char* name : kRemovedBaseFunctions) {
        lua_pushnil(L);
        set_global(L, name);
    }
    lua_pushcfunction(L, load_string);
    set_global(L, "loadstring");
    lua_pushcfunction(L, load_from_reader);
    set_global(L, "load");

    push_global(L, "os");
    // A new table is filled from a list of what to keep, so an os function that nobody listed
    // stays out by default. Both calls below use -2 for different tables: at first the old os lies
    // under the new table, and once push_field has pushed the function, the new table lies under
    // it.
    lua_newtable(L);
    for (const char* name : kKeptOsFunctions) {
        push_field(L, -2, name);
        lua_setfield(L, -2, name);
    }
    set_global(L, "os");
    lua_pop(L, 1);
}

void push_back_param(param_vec& list, const param& value) {
    list.push_back(value);
}

// register_func of the event manager is bound twice and luabind picks by the first argument: a
// string registers for an event, a number for a period. The casts are needed to name one overload
// each. An event_manager that a script constructs gets the default null state, unlike the one that
// init creates.
void register_lut(lua_State* L) {
    using luabind::class_;
    using luabind::constructor;
    luabind::module(L, "lut")[(
        class_<timed_manager>("timed_manager")
            .def(constructor<>())
            .def("register_func", &timed_manager::register_func)
            .def("unregister_func", &timed_manager::unregister_func),
        class_<event_manager>("event_manager")
            .def(constructor<>())
            .def("invoke", &event_manager::invoke)
            .def("register_func", static_cast<void (event_manager::*)(const std::string&, const std::string&)>(
                                      &event_manager::register_func))
            .def("register_func",
                 static_cast<void (event_manager::*)(double, const std::string&)>(&event_manager::register_func))
            .def("unregister", &event_manager::unregister)
            .def("set_survive_time", &event_manager::set_survive_time)
            .def("add_to_ignored", &event_manager::AddToIgnored)
            .def("clear", &event_manager::clear),
        class_<param>("param").def(constructor<double>()).def(constructor<std::string>()).def(constructor<bool>()),
        class_<param_vec>("param_vec").def(constructor<>()).def("push_back", &push_back_param))];
}

// luaL_checkstring raises its error before the std::string is built, so no C++ object is skipped
// by the jump. A file that fails to load or run is only reported, and the calling script goes on.
int script_include(lua_State* L) {
    include(luaL_checkstring(L, 1));
    return 0;
}

int script_include_std(lua_State* L) {
    include_std(luaL_checkstring(L, 1));
    return 0;
}

// Keeps the name callable, so that a script gets this message rather than an attempt to call nil.
int script_sleep_manager(lua_State* L) {
    return luaL_error(L, "the sleep manager is not available to scripts");
}

event_manager& script_event_manager() {
    return g_event_manager();
}

timed_manager& script_timed_manager() {
    return g_timed_manager();
}

// Separate from create_state because these functions act on g_state and its managers; a state made
// by create_state alone has just the classes. The module call adds to the existing "lut" table,
// which is then fetched to take the plain C functions.
void register_globals(lua_State* L) {
    luabind::module(L, "lut")[(luabind::def("g_event_manager", &script_event_manager),
                               luabind::def("g_timed_manager", &script_timed_manager))];
    push_global(L, "lut");
    const std::pair<const char*, lua_CFunction> functions[] = {
        {"g_sleep_manager", script_sleep_manager},
        {"include_std", script_include_std},
        {"include", script_include},
    };
    for (const auto& [name, function] : functions) {
        lua_pushcfunction(L, function);
        lua_setfield(L, -2, name);
    }
    lua_pop(L, 1);
}

// The static belongs to the template instance, so each manager type has one detached object, built
// at the first failed lookup and shared by later ones.
template <typename Manager>
Manager& checked(const std::unique_ptr<Manager>& manager, const char* function, const char* expression) {
    if (manager)
        return *manager;
    LU_REPORT(function, expression, "lua_utils not initialized");
    // A manager without a state does nothing; it stands in so that callers need no null checks.
    static Manager detached(nullptr);
    return detached;
}

}  // namespace

// The order matters: libraries are opened before they are narrowed, and luabind::open must precede
// the first module that register_lut binds. lua_settop drops whatever the openers left on the
// stack.
lua_State* create_state() {
    lua_State* L = new_limited_state();
    lua_atpanic(L, panic);
    luaL_openlibs(L);
    restrict_standard_libraries(L);
    internal::install_counted_functions(L);
    open_persistence_library(L);
    lua_settop(L, 0);
    luabind::open(L);
    register_lut(L);
    return L;
}

// A second call starts afresh, with earlier script globals and managers gone. g_state must be set
// before the managers are made, since each receives it in its constructor.
void init() {
    if (g_state)
        done();
    g_state = create_state();
    register_globals(g_state);
    g_timed = std::make_unique<timed_manager>(g_state);
    g_event = std::make_unique<event_manager>(g_state);
    g_sleep = std::make_unique<sleep_manager>(g_state);
}

// Does nothing when init has not run. Afterwards a pointer obtained from get_state is dangling and
// must be fetched again after the next init.
void done() {
    g_timed.reset();
    g_event.reset();
    g_sleep.reset();
    if (g_state)
        lua_close(g_state);
    g_state = nullptr;
}

bool is_initialized() {
    return g_state != nullptr;
}

lua_State* get_state() {
    return g_state;
}

// Tests the owners directly instead of using the accessors, so a tick before init passes silently
// rather than making three reports.
void update() {
    if (g_timed)
        g_timed->update();
    if (g_event)
        g_event->update();
    if (g_sleep)
        g_sleep->update();
}

coroutine new_coroutine(const std::string& function) {
    return coroutine(g_state, function);
}

void eval(const std::string& text) {
    lua_State* L = g_state;
    if (!L) {
        LU_REPORT("lua_utils::eval", "(L)", "");
        return;
    }
    if (!lua_checkstack(L, LUA_MINSTACK)) {
        LU_REPORT("lua_utils::eval", "lua_checkstack(L)", "The script stack is full.");
        return;
    }
    const int top = lua_gettop(L);
    // As a string chunk: the text ends at its first zero byte and names itself.
    const char* chunk = text.c_str();
    int result = 0;
    {
        const script_call call(text);
        result = internal::load_text_chunk(L, chunk, std::strlen(chunk), chunk);
        if (result == 0)
            result = lua_pcall(L, 0, LUA_MULTRET, 0);
    }
    if (result != 0) {
        // The message is still on the stack, which keeps it alive through this full collection
        // until error_text reads it.
        lua_gc(L, LUA_GCCOLLECT, 0);
        LU_REPORT("lua_utils::eval", "false",
                  format_message("\"%1%\" ---> error: %2%", text.substr(0, kReportedTextLength), error_text(L, -1)));
    }
    // Removes either the error message or the chunk's results, whose number is open because of
    // LUA_MULTRET.
    lua_settop(L, top);
}

timed_manager& g_timed_manager() {
    return checked(g_timed, "lua_utils::g_timed_manager", "timed");
}

event_manager& g_event_manager() {
    return checked(g_event, "lua_utils::g_event_manager", "event");
}

sleep_manager& g_sleep_manager() {
    return checked(g_sleep, "lua_utils::g_sleep_manager", "sleep");
}

}  // namespace lua_utils
