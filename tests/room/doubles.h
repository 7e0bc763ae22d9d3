// Test doubles for the subsystems the room model calls: what they record and how tests steer them.
#pragma once

#include <string>
#include <vector>

namespace doubles {

// Calls made to the script host, in order ("Reset", "LoadScript:<name>", "Event:<id>", ...).
extern std::vector<std::string> g_ScriptCalls;
// The value that the double's saved script state carries; loading a state sets it.
extern int g_ScriptGlobal;
// Representations of non-critters whose tree must be saved.
extern bool g_SaveTrees;
// Number of representation rebuilds.
extern int g_Rebuilds;
// Calls of the beam update and of game-mode entry.
extern int g_BeamUpdates;
extern int g_GameModeEntries;
// Next outputs of the framework's generator (then zeros).
extern std::vector<unsigned> g_RandomValues;

// Activates a profile "Tester" below the folder, its current record listing saved positions 5 and 6.
void SetSaveFolder(const std::string& folder);

// Installs a script host, profile and caches; Reset empties the logs.
void Install();
void Reset();
void Uninstall();

}  // namespace doubles
