#include "lua_utils/script_utils.h"

#include "lua_utils/lua_utils.h"

namespace {

constexpr int kTicksPerUpdate = 10;
int g_tick_count = 0;

}  // namespace

void TickScripts() {
    ++g_tick_count;
    if (g_tick_count % kTicksPerUpdate == 0)
        lua_utils::update();
}

void EvalScript(const std::string& text) {
    lua_utils::eval(text);
}

lua_utils::event_manager& GetEventManager() {
    return lua_utils::g_event_manager();
}
