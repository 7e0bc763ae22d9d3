// The one script host: loads room scripts, raises script events and keeps the scripts' state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lua_utils/param.h"

class CDataStream;

class CScriptHost {
public:
    void Reset();
    void LoadScript(const std::string& fileName, bool preprocess);
    void CallScriptFunction(std::string name, const lua_utils::param_vec& params, lua_utils::param_vec* results);
    void SetEventsEnabled(bool enabled);
    void RaiseScriptEvent(int event, const lua_utils::param_vec& params);
    // The scripts' state: the timed and event managers as two raw blocks, then the "save" text.
    void SaveScriptState(CDataStream* stream);
    void LoadScriptState(CDataStream* stream, bool runText);
    // Reads the same; replaces the timed manager and merges the event manager up to the threshold
    // (the restored room's game time), never running the text.
    void MergeScriptState(CDataStream* stream, uint32_t threshold);
    // Stores a number in a global, or in a field of nested global tables for a dotted path
    // ("a.b.c"); the path has been checked to be identifiers. Nothing when a table on the way is
    // missing.
    void SetGlobalNumber(const std::string& path, double value);
    // The sound handles that script coroutines wait for (0 where none), and the end of one of them.
    std::vector<int> GetAwaitedSounds() const;
    void NotifySoundEnd(int handle);
};

extern CScriptHost* g_ScriptHost;

// The scripts' event containers and global table, held aside in one buffer across an undo step.
void SaveScriptSnapshot();
void LoadScriptSnapshot();
