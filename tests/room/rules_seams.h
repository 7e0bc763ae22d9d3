// What the tests steer in the stand-ins of rules_seams.cpp.
#pragma once

#include <string>
#include <vector>

namespace rules_doubles {
// The sound player's current dialogue and whether it is persistent.
extern std::string g_CurrentDlg;
extern bool g_DlgPersistent;
// Sound handles that still play, and those that script coroutines wait for.
extern std::vector<int> g_PlayingSounds;
extern std::vector<int> g_AwaitedSounds;
}  // namespace rules_doubles
