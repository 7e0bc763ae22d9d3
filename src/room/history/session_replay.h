// Playing a recorded session back into the active room, and starting a recording of one.
#pragma once

#include <functional>
#include <string>

// One frame of a session replay: up to `steps` room ticks, each followed by the session's events
// that were recorded after it (restart, undo, redo, position load, critter switch). The frame
// ends early after a tick that carried such an event. `restartRoom` restarts the current room as
// the campaign does. Nothing happens unless a session is being replayed, plays and is not finished.
void RunSessionReplayFrame(int steps, const std::function<void()>& restartRoom);

// Creates the recorder and starts recording the active room's next session: the number after the
// highest one found in the profile's sessions folder. False when the file cannot be written.
bool StartSessionRecording(const std::string& sessionsFolder, const std::string& profileName,
                           const std::string& roomFileName);
