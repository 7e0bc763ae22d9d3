// What the host reads out of the scripts as text: the "save" and "saveGlobals" results and the
// ignored registrations. Kept apart from the host's life (script_host.cpp), so that the room drawing's
// debug overlay can read them without starting a runtime of its own.
#include <variant>

#include "lua_utils/event_manager.h"
#include "lua_utils/lua_utils.h"
#include "scripting/script_host.h"

std::string CScriptHost::CallTextFunction(const std::string& name) {
    lua_utils::param_vec results;
    CallScriptFunction(name, {}, &results);
    if (results.size() != 1)
        return std::string();
    const std::string* text = std::get_if<std::string>(&results.front());
    return text ? *text : std::string();
}

std::string CScriptHost::CallScriptSave() {
    return CallTextFunction("save");
}

std::string CScriptHost::CallScriptSaveGlobals() {
    return CallTextFunction("saveGlobals");
}

std::string CScriptHost::GetScriptRegistrationsText() const {
    if (!lua_utils::is_initialized())
        return std::string();
    std::string text;
    for (const auto& [event, function] : lua_utils::g_event_manager().ignored_registrations())
        text += function + " (" + event + ")\n";
    return text;
}
