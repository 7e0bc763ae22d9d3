/*
 * Forwards game calls to the script runtime; only ticking keeps state, a counter that lets calls
 * 10, 20, 30 through to the update.
 */
#include "lua_utils/script_utils.h"

#include <cstdint>

#include "lua_utils/lua_utils.h"

namespace {

constexpr uint32_t kTicksPerUpdate = 10;
uint32_t g_tick_count = 0;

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
