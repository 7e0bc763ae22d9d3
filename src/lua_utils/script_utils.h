// The game's short ways into the script runtime.
#pragma once

#include <string>

namespace lua_utils {
class event_manager;
}

// Counts its calls and runs the runtime's update on every tenth.
void TickScripts();
// Runs a Lua text (lua_utils::eval).
void EvalScript(const std::string& text);
lua_utils::event_manager& GetEventManager();
