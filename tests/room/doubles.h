// Test doubles for the subsystems the room model calls: what they record and how tests steer them.
#pragma once

#include <functional>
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
// Runs inside every raised script event, after it is logged, as a room script would.
extern std::function<void(int event, const std::vector<double>& args)> g_EventHook;

// Activates a profile "Tester" below the folder, its current record listing saved positions 5 and 6.
void SetSaveFolder(const std::string& folder);

// Installs a script host, profile and caches; Reset empties the logs.
void Install();
void Reset();
// Fresh sprite and sprite-set caches; no element tree may hold the old ones.
void RenewCaches();
void Uninstall();

}  // namespace doubles
