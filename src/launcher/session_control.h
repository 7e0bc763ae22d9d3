// Recording and playing back sessions, as the command line asks: nothing else in the game starts
// either. Both begin when the campaign has loaded a room and opened room play.
#pragma once

#include <string>

struct SSessionRequest {
    bool record = false;
    // The room whose sessions are played back; empty for none.
    std::string replayRoom;
};

// Called each time the campaign opens room play for a freshly loaded room (also on a restart, when
// the room view stays in room play and a recording already runs).
void OnRoomPlayStarted(const SSessionRequest& request);

// Whether the room file names the room whose sessions are to be played back.
bool IsReplayRoom(const SSessionRequest& request, const std::string& roomFile);
