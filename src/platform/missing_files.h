// Game files that a loader was asked for and could not find.
//
// The loaders of pictures, sounds and films report each name they could not open; nothing else is
// done with it unless an observer listens (the tests that play the game through listen, and fail on
// any file the game needs but the data lacks). Probes for optional files are not reported.
#pragma once

#include <functional>
#include <string>

namespace platform {

using MissingFileObserver = std::function<void(const std::string& name)>;

// Replaces the observer; an empty one stops listening. Any thread may report.
void SetMissingFileObserver(MissingFileObserver observer);
void ReportMissingFile(const std::string& name);

}  // namespace platform
