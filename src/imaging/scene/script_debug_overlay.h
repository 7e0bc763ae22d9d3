// What the script debug overlay shows over the room for the developer: the sleeping coroutines and
// the scripts' local state, their globals, or the ignored registrations.
#pragma once

#include <string>

// The overlay's text for a debug view mode (CScriptHost::EDebugView, not off); every line of it that
// ends with a line break is shown.
std::string BuildScriptDebugText(int mode);
