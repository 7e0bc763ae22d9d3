// The one script host: loads room scripts, raises script events and keeps the scripts' state.
//
// The host owns no Lua objects itself. It starts the script runtime (lua_utils), binds the game's
// classes into its Lua state, loads the base scripts and gives the runtime the active room's clock.
// A reset closes the Lua state and does all of this again: every room load starts from fresh
// scripts, and what must survive (the table "globals" and the ignore lists) travels in the snapshot.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "lua_utils/param.h"

class CDataStream;

class CScriptHost {
public:
    // Modes of the script debug overlay.
    enum EDebugView { dv_off = 0, dv_locals = 1, dv_globals = 2, dv_ignored = 3 };

    CScriptHost();
    ~CScriptHost();
    CScriptHost(const CScriptHost&) = delete;
    CScriptHost& operator=(const CScriptHost&) = delete;

    // Starts the runtime, registers the script API, loads the base scripts and installs the clock.
    void InitScripts();
    // A fresh runtime as right after construction; the debug view mode is kept.
    void Reset();
    // Loads and runs a script file once until the next reset: packets first, then the disk. With
    // preprocess the text goes through the room-script macro preprocessor first.
    void LoadScript(const std::string& fileName, bool preprocess);
    // Delivers a game event (its number as decimal text) while a room is active.
    void RaiseScriptEvent(int event, const lua_utils::param_vec& params);
    void SetEventsEnabled(bool enabled);
    // The end of a sound that coroutines may wait for; nothing without an active room.
    void NotifySoundEnd(int handle);
    // The sound handles that waiting coroutines wait for (0 for those waiting for an event).
    std::vector<int> GetAwaitedSounds() const;
    // Runs the global function once in a coroutine of its own; what it returned, yielded or failed
    // with is appended to results when given. A function that yields is not resumed again.
    void CallScriptFunction(std::string name, const lua_utils::param_vec& params, lua_utils::param_vec* results);
    // The text that the script function "save" ("saveGlobals") returns; "" unless it is exactly one
    // string, and "" after a failed run.
    std::string CallScriptSave();
    std::string CallScriptSaveGlobals();
    // One line per ignored handler: "function (event)\n", in the event manager's order.
    std::string GetScriptRegistrationsText() const;

    // The scripts' state: the timed and event managers as two raw blocks, then the "save" text.
    // False when what was written is not the whole state (a manager or sleepers left out for want of
    // script memory, or a manager that could not be archived): it loads, but must not stand for it.
    bool SaveScriptState(CDataStream* stream);
    // A damaged block is reported and leaves both managers as they were; the text then is not run.
    void LoadScriptState(CDataStream* stream, bool runText);
    // Reads the same; replaces the timed manager and merges the event manager up to the threshold
    // (the restored room's game time), never running the text.
    void MergeScriptState(CDataStream* stream, uint32_t threshold);
    // Stores a number in a global, or in a field of nested global tables for a dotted path
    // ("a.b.c"); the path has been checked to be identifiers. Nothing when a table on the way is
    // missing.
    void SetGlobalNumber(const std::string& path, double value);

    const std::set<std::string>& GetLoadedScripts() const { return loadedScripts; }

    // Read by the room drawing, set by the room view's shortcuts; kept across Reset.
    int32_t debugViewMode = dv_off;

private:
    std::string CallTextFunction(const std::string& name);

    // Names given to LoadScript since the last start or reset, compared byte by byte.
    std::set<std::string> loadedScripts;
};

// True when the room editor hosts the game: the assertion dialogs of the runtime then stay on.
extern bool g_EditorHosted;

// Null before CreateScriptHost and after DestroyScriptHost.
extern CScriptHost* g_ScriptHost;

void CreateScriptHost();
void DestroyScriptHost();
CScriptHost* GetScriptHost();

// The script clock: the active room's game time in 10 ms ticks, 0 without a room.
uint32_t GetActRoomTime();

// The scripts' ignore lists and global table "globals", held aside in one process-wide buffer
// across a restart of the runtime (a room restart, an undo step). Loading before any save, or
// after a save that failed, does nothing.
void SaveScriptSnapshot();
void LoadScriptSnapshot();
bool HasScriptSnapshot();
// Forgets the snapshot, so that the next room starts without another room's values.
void DropScriptSnapshot();
