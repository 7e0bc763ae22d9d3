/*
 * Turns a session request into action once room play has opened. OnRoomPlayStarted first checks
 * that sessions apply at all, then tries the replay room, and only then considers recording, so a
 * room named for replay is never recorded from here. The recorder and the player's profile are
 * shared state, reached through globals and the session recorder's own functions.
 */
#include "launcher/session_control.h"

#include <cstdio>

#include "data/string_utils.h"
#include "menus/profile/profile.h"
#include "platform/paths.h"
#include "room/active_room.h"
#include "room/history/session_recorder.h"
#include "room/history/session_replay.h"
#include "room/model/room.h"

namespace {

// The sessions of a room are numbered from 1.
constexpr int kFirstSession = 1;

void StartReplay(const std::string& roomFile) {
    auto recorder = std::make_unique<CSessionRecorder>();
    recorder->SetProfile(g_ActProfile->GetSessionsFolder(), g_ActProfile->GetName());
    recorder->SetAutoAdvance(true);
    recorder->OpenRecordedSession(roomFile, kFirstSession);
    // The recorder is handed over only once a replay is open. On failure the local pointer
    // destroys it, and the current recorder stays as it was.
    if (!recorder->IsReplayOpen()) {
        std::fprintf(stderr, "quelpin2: %s has no recorded session in %s\n", roomFile.c_str(),
                     g_ActProfile->GetSessionsFolder().c_str());
        return;
    }
    SetSessionRecorder(std::move(recorder));
}

}  // namespace

bool IsReplayRoom(const SSessionRequest& request, const std::string& roomFile) {
    // The empty test comes first so that a request without a replay room matches no room at all.
    return !request.replayRoom.empty() &&
           EqualNoCase(platform::NormalizeSeparators(request.replayRoom), platform::NormalizeSeparators(roomFile));
}

void OnRoomPlayStarted(const SSessionRequest& request) {
    // Sessions belong to a profile; a watched solution is not a session of its own.
    if (!g_ActRoom || !g_ActProfile || g_ActProfile->GetName().empty() || g_ReplayStep != -1)
        return;
    const std::string& roomFile = g_ActRoom->GetFileName();
    if (IsReplayRoom(request, roomFile)) {
        // A restart during the replay is one of the session's own events.
        if (!IsReplayingSession())
            StartReplay(roomFile);
        return;
    }
    // A restart comes through here again; these tests keep it from starting a second recording
    // over the running one.
    if (request.record && !IsRecordingSession() && !IsReplayingSession())
        if (!StartSessionRecording(g_ActProfile->GetSessionsFolder(), g_ActProfile->GetName(), roomFile))
            std::fprintf(stderr, "quelpin2: cannot record a session in %s\n",
                         g_ActProfile->GetSessionsFolder().c_str());
}
