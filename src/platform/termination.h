// A SIGTERM asks the game to quit through its main loop; a main loop that is stuck (in native code that
// never returns, or in a read that never ends) would never see it.
#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace platform {

// From now on a SIGTERM goes on to the handler installed before (the window system's, which asks the
// main loop to quit); if the process still runs `grace` after it, a line on standard error says what
// `stuck` names (nothing when it names "") and the process ends with status 128 + SIGTERM. `stuck` runs
// on a thread of its own. Later calls change nothing.
void EndWhenTerminationIsStuck(std::chrono::milliseconds grace, std::function<std::string()> stuck);

}  // namespace platform
