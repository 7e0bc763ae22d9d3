// What the room model asks of the session recorder (room/history/session_recorder.*).
#pragma once

// A recorded session is being replayed: a recorder exists and its replay file is open.
bool IsReplayingSession();
// A recorder exists and writes a session.
bool IsRecordingSession();
// Records the loading of a saved position with its number, when a session is being recorded.
void RecordSessionLoadPosition(int number);
