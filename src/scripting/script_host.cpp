#include "scripting/script_host.h"

#include <cstring>
#include <memory>
#include <optional>

#include "app/sound/sound_script_api.h"
#include "data/packet_manager.h"
#include "graphics/element.h"
#include "graphics/representation/el_builder.h"
#include "lua_utils/assert.h"
#include "lua_utils/error_text.h"
#include "lua_utils/include.h"
#include "lua_utils/lua_utils.h"
#include "lua_utils/script_limits.h"
#include "platform/files.h"
#include "platform/never_destroyed.h"
#include "platform/paths.h"
#include "room/active_room.h"
#include "room/model/room.h"
#include "scripting/bindings/registrations.h"
#include "scripting/preprocessor.h"

// Set by the room editor's CreateApp; the editor's own definition takes the place of this one.
__attribute__((weak)) bool g_EditorHosted = false;

CScriptHost* g_ScriptHost = nullptr;

namespace {

// Loaded, unpreprocessed, at every start of the runtime, in this order.
constexpr const char* kBaseScripts[] = {
    "Scripts/Global.lua",
    "Scripts/PlaySpriteSet.lua",
    "Scripts/Rooms/Secret_scripts/utils.lua",
};

// The registrations of the script API, in the order in which later ones may rely on earlier ones.
constexpr void (*kRegistrations[])(lua_State*) = {
    RegisterLuaProfileAndEnums, RegisterLuaGraphicsBasics, RegisterLuaAnimables,     RegisterLuaGrElements,
    RegisterLuaGrTransforms,    RegisterBuilderScriptApi,  RegisterLuaGameInterface, RegisterSoundScriptApi,
};

// The preprocessor numbers its generated handlers on from here; room script and idle script share
// one count, so that no handler name of one replaces the other's.
int g_PreprocessCounter = 0;

// The one host; g_ScriptHost observes it.
platform::NeverDestroyed<std::unique_ptr<CScriptHost>> g_HostOwner;
std::unique_ptr<CScriptHost>& g_OwnedHost = g_HostOwner.value;

// Script text as Lua reads it: carriage returns before line feeds dropped (a "SLEEP 2\r" would not
// parse), and a line feed after the last line.
std::string NormaliseScriptText(const std::string& raw) {
    std::string text = platform::StripCarriageReturns(raw);
    if (!text.empty() && text.back() != '\n')
        text += '\n';
    return text;
}

// Script files on disk are found case-blind and with either separator, as every game file is.
bool ReadResolvedFile(const std::string& name, std::vector<char>& contents) {
    return !name.empty() && lua_utils::read_whole_file(platform::ResolvePath(name).string(), contents);
}

std::optional<std::string> ReadScriptFile(const std::string& name, bool fromPacket) {
    if (fromPacket)
        return g_PacketManager->ReadFile(name, true);
    std::vector<char> contents;
    if (!ReadResolvedFile(name, contents))
        return std::nullopt;
    return std::string(contents.begin(), contents.end());
}

// Runs a text as a chunk named after its file, so that errors name the file and the line.
void RunScriptText(const std::string& text, const std::string& name) {
    lua_State* L = lua_utils::get_state();
    if (!L)
        return;
    const int top = lua_gettop(L);
    const std::string chunkName = "@" + name;
    int result = 0;
    {
        const lua_utils::script_call call(name);
        result = lua_utils::internal::load_text_chunk(L, text.data(), text.size(), chunkName.c_str());
        if (result == 0)
            result = lua_pcall(L, 0, 0, 0);
    }
    if (result != 0)
        LU_REPORT("CScriptHost::LoadScript", "false",
                  lua_utils::format_message("Error in the script \"%1%\": %2%", name, lua_utils::error_text(L, -1)));
    lua_settop(L, top);
}

}  // namespace

CScriptHost::CScriptHost() {
    InitScripts();
}

CScriptHost::~CScriptHost() {
    lua_utils::done();
    ReleaseUnownedScriptObjects();
    loadedScripts.clear();
}

void CScriptHost::InitScripts() {
    lua_utils::g_script_reader = ReadResolvedFile;
    lua_utils::init();
    if (!g_EditorHosted)
        lua_utils::disable_assert_dialogs();
    lua_State* L = lua_utils::get_state();
    for (auto registration : kRegistrations)
        registration(L);
    FinishScriptApi(L);
    for (const char* script : kBaseScripts)
        LoadScript(script, false);
    lua_utils::set_time_source(GetActRoomTime);
    debugViewMode = dv_off;
}

void CScriptHost::Reset() {
    const int32_t keptDebugView = debugViewMode;
    lua_utils::done();
    ReleaseUnownedScriptObjects();
    loadedScripts.clear();
    g_PreprocessCounter = 0;
    InitScripts();
    debugViewMode = keptDebugView;
}

void CScriptHost::LoadScript(const std::string& fileName, bool preprocess) {
    if (fileName.empty() || !loadedScripts.insert(fileName).second)
        return;
    const bool inPacket = g_PacketManager && g_PacketManager->FileExists(fileName);
    if (!inPacket && !preprocess) {
        lua_utils::include(fileName);
        return;
    }
    // A preprocessed script that exists nowhere runs nothing, silently.
    const std::optional<std::string> raw = ReadScriptFile(fileName, inPacket);
    std::string text = NormaliseScriptText(raw.value_or(std::string()));
    if (preprocess)
        text = PreprocessRoomScript(text, g_PreprocessCounter, &g_PreprocessCounter);
    RunScriptText(text, fileName);
}

void CScriptHost::RaiseScriptEvent(int event, const lua_utils::param_vec& params) {
    if (!g_ActRoom || !lua_utils::is_initialized())
        return;
    lua_utils::g_event_manager().invoke(std::to_string(event), params);
}

std::vector<int> CScriptHost::GetAwaitedSounds() const {
    std::vector<int> handles;
    if (!lua_utils::is_initialized())
        return handles;
    for (const auto& waiter : lua_utils::g_event_manager().items())
        handles.push_back(waiter.sound);
    return handles;
}

void CScriptHost::NotifySoundEnd(int handle) {
    if (g_ActRoom && lua_utils::is_initialized())
        lua_utils::g_event_manager().notify_sound_end(handle);
}

void CScriptHost::SetEventsEnabled(bool enabled) {
    if (lua_utils::is_initialized())
        lua_utils::g_event_manager().set_enabled(enabled);
}

void CScriptHost::CallScriptFunction(std::string name, const lua_utils::param_vec& params,
                                     lua_utils::param_vec* results) {
    if (!lua_utils::is_initialized())
        return;
    lua_utils::coroutine co = lua_utils::new_coroutine(name);
    co.run(params, results);
}

void CScriptHost::SetGlobalNumber(const std::string& path, double value) {
    lua_State* L = lua_utils::get_state();
    if (!L)
        return;
    const int top = lua_gettop(L);
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    size_t start = 0;
    for (;;) {
        const size_t dot = path.find('.', start);
        const std::string key = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (dot == std::string::npos) {
            lua_pushnumber(L, value);
            lua_setfield(L, -2, key.c_str());
            break;
        }
        lua_getfield(L, -1, key.c_str());
        if (!lua_istable(L, -1))
            break;
        lua_remove(L, -2);
        start = dot + 1;
    }
    lua_settop(L, top);
}

void CreateScriptHost() {
    if (g_OwnedHost)
        return;
    g_OwnedHost = std::make_unique<CScriptHost>();
    g_ScriptHost = g_OwnedHost.get();
    // Construction commands are Lua text: containers rebuild through the scripts from now on.
    InstallGeneratedElementsBuilder();
}

void DestroyScriptHost() {
    SetGeneratedElementsBuilder(nullptr);
    g_ScriptHost = nullptr;
    g_OwnedHost.reset();
}

CScriptHost* GetScriptHost() {
    return g_ScriptHost;
}

uint32_t GetActRoomTime() {
    return g_ActRoom ? uint32_t(g_ActRoom->GetTime()) : 0;
}
