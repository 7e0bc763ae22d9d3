// The script state that travels with a room (two manager archives and the "save" text), and the
// snapshot that carries "globals" and the ignore lists across a restart of the runtime.
//
// Archives are built in growable buffers: no state is too large to save, and none is cut. Every
// failure is reported through the runtime's assertion handler and play goes on; the caller learns
// whether the state it got is the scripts' whole state, and a saved position is written only then.
#include <exception>
#include <sstream>
#include <string>

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/iostreams/device/array.hpp>
#include <boost/iostreams/device/back_inserter.hpp>
#include <boost/iostreams/stream.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>

#include "data/data_stream.h"
#include "lua_utils/assert.h"
#include "lua_utils/lua_utils.h"
#include "lua_utils/runtime_archive.h"
#include "lua_utils/s11n.h"
#include "scripting/script_host.h"

namespace {

// The snapshot lives outside the Lua state and the host, so that it survives both.
struct SScriptSnapshot {
    std::string bytes;
    bool taken = false;
    bool hasGlobals = false;
};
SScriptSnapshot g_ScriptSnapshot;

constexpr const char* kGlobalsTable = "globals";

// The archive of a manager; when it cannot be written, that of an empty one, so that the state
// keeps its layout and loads, and `whole` turns false. Nothing when not even that can be written.
template <typename Manager>
std::string SafeArchive(std::string (*save)(), const char* what, bool& whole) {
    try {
        return save();
    } catch (const std::exception& e) {
        LU_REPORT("CScriptHost::SaveScriptState", what,
                  lua_utils::format_message("The %1% could not be saved: %2%", what, e.what()));
    }
    whole = false;
    try {
        return lua_utils::save_manager(Manager(lua_utils::get_state()));
    } catch (const std::exception&) {
        return std::string();
    }
}

// A raw block read whole, or nothing for a damaged one.
struct SBlock {
    std::string bytes;
    bool whole = false;
};

SBlock ReadWholeBlock(CDataStream& stream) {
    void* data = nullptr;
    int32_t size = 0;
    stream.ReadBlock(data, size);
    SBlock block;
    if (data) {
        block.bytes.assign(static_cast<const char*>(data), size_t(size));
        block.whole = true;
    }
    delete[] static_cast<char*>(data);
    return block;
}

void ReportDamage(const char* function, const std::string& what) {
    LU_REPORT(function, "archive", lua_utils::format_message("The saved script state is damaged (%1%).", what));
}

struct SStoredState {
    SBlock timed;
    SBlock events;
    std::string text;
};

SStoredState ReadStoredState(CDataStream& stream) {
    SStoredState state;
    state.timed = ReadWholeBlock(stream);
    state.events = ReadWholeBlock(stream);
    state.text = stream.ReadString();
    return state;
}

bool GlobalsIsTable(lua_State* L) {
    lua_getglobal(L, kGlobalsTable);
    const bool table = lua_istable(L, -1);
    lua_pop(L, 1);
    return table;
}

}  // namespace

bool CScriptHost::SaveScriptState(CDataStream* stream) {
    if (!stream || !lua_utils::is_initialized())
        return true;
    // Both archives and the text are complete before anything is written.
    bool whole = true;
    const std::string timed =
        SafeArchive<lua_utils::timed_manager>(lua_utils::save_timed_manager, "timed manager", whole);
    const std::string events =
        SafeArchive<lua_utils::event_manager>(lua_utils::save_event_manager, "event manager", whole);
    whole = whole && lua_utils::g_event_manager().last_save_whole();
    const std::string text = CallScriptSave();
    stream->WriteBlock(timed.data(), int32_t(timed.size()));
    stream->WriteBlock(events.data(), int32_t(events.size()));
    stream->WriteString(text);
    return whole;
}

void CScriptHost::LoadScriptState(CDataStream* stream, bool runText) {
    if (!stream)
        return;
    const SStoredState state = ReadStoredState(*stream);
    if (!lua_utils::is_initialized())
        return;
    if (!state.timed.whole || !state.events.whole) {
        ReportDamage("CScriptHost::LoadScriptState", "a block is cut");
        return;
    }
    try {
        lua_utils::timed_manager timed =
            lua_utils::read_timed_manager(state.timed.bytes.data(), state.timed.bytes.size());
        lua_utils::load_event_manager(state.events.bytes.data(), state.events.bytes.size());
        lua_utils::g_timed_manager() = std::move(timed);
    } catch (const std::exception& e) {
        ReportDamage("CScriptHost::LoadScriptState", e.what());
        return;
    }
    if (runText)
        lua_utils::eval(state.text);
}

void CScriptHost::MergeScriptState(CDataStream* stream, uint32_t threshold) {
    if (!stream)
        return;
    // The text is read and dropped: a merge never runs it.
    const SStoredState state = ReadStoredState(*stream);
    if (!lua_utils::is_initialized())
        return;
    if (!state.timed.whole || !state.events.whole) {
        ReportDamage("CScriptHost::MergeScriptState", "a block is cut");
        return;
    }
    try {
        lua_utils::timed_manager timed =
            lua_utils::read_timed_manager(state.timed.bytes.data(), state.timed.bytes.size());
        lua_utils::merge_event_manager(state.events.bytes.data(), state.events.bytes.size(), threshold);
        lua_utils::g_timed_manager() = std::move(timed);
    } catch (const std::exception& e) {
        ReportDamage("CScriptHost::MergeScriptState", e.what());
    }
}

void SaveScriptSnapshot() {
    g_ScriptSnapshot = SScriptSnapshot();
    lua_State* L = lua_utils::get_state();
    if (!L)
        return;
    lua_utils::event_manager& events = lua_utils::g_event_manager();
    std::string bytes;
    bool hasGlobals = false;
    try {
        boost::iostreams::stream<boost::iostreams::back_insert_device<std::string>> stream(bytes);
        {
            boost::archive::binary_oarchive archive(stream);
            archive << events.ignored_registrations();
            archive << events.ignored_timed_ids();
        }
        // A "globals" that is missing, or holds what cannot be persisted, is left out (after a
        // report); the ignore lists still travel.
        if (GlobalsIsTable(L))
            hasGlobals = lua_utils::save_global(stream, kGlobalsTable);
        stream.flush();
    } catch (const std::exception& e) {
        LU_REPORT("SaveScriptSnapshot", "archive",
                  lua_utils::format_message("The script snapshot could not be saved: %1%", e.what()));
        return;
    }
    g_ScriptSnapshot.bytes = std::move(bytes);
    g_ScriptSnapshot.taken = true;
    g_ScriptSnapshot.hasGlobals = hasGlobals;
}

void LoadScriptSnapshot() {
    if (!g_ScriptSnapshot.taken || !lua_utils::is_initialized())
        return;
    lua_utils::event_manager& events = lua_utils::g_event_manager();
    const std::string& bytes = g_ScriptSnapshot.bytes;
    try {
        boost::iostreams::stream<boost::iostreams::array_source> stream(bytes.data(), bytes.size());
        std::multimap<std::string, std::string> registrations;
        std::vector<int32_t> timedIds;
        {
            boost::archive::binary_iarchive archive(stream);
            archive >> registrations;
            archive >> timedIds;
        }
        events.ignored_registrations() = std::move(registrations);
        events.ignored_timed_ids() = std::move(timedIds);
        if (g_ScriptSnapshot.hasGlobals)
            lua_utils::load_global(stream, kGlobalsTable);
    } catch (const std::exception& e) {
        LU_REPORT("LoadScriptSnapshot", "archive",
                  lua_utils::format_message("The script snapshot could not be loaded: %1%", e.what()));
    }
}

bool HasScriptSnapshot() {
    return g_ScriptSnapshot.taken;
}

void DropScriptSnapshot() {
    g_ScriptSnapshot = SScriptSnapshot();
}
