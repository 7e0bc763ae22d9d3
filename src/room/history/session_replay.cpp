/*
 * Drives the active room from a recorded session and sets up new recordings. In each step the
 * recorder counts a tick, the room updates itself, and the events now due are applied to the
 * history or the room. CarryOutDueEvent leaves critter moves alone, because the room takes them
 * during its update.
 */
#include "room/history/session_replay.h"

#include <cstdlib>
#include <memory>

#include "platform/paths.h"
#include "room/active_room.h"
#include "room/history/room_history.h"
#include "room/history/session_recorder.h"
#include "room/model/room.h"

namespace {

// Carries out one due event that is not a critter move; false when none is due.
bool CarryOutDueEvent(CSessionRecorder& recorder, const std::function<void()>& restartRoom) {
    switch (recorder.GetReplayAction()) {
        case ra_restart:
            if (restartRoom)
                restartRoom();
            break;
        case ra_undo:
            g_RoomHistory.StepBack(1);
            break;
        case ra_redo:
            g_RoomHistory.StepForward();
            break;
        case ra_load_position:
            g_RoomHistory.LoadSavedPosition(recorder.GetReplayArgument(), false);
            break;
        case ra_critter_switch:
            if (g_ActRoom)
                g_ActRoom->RecordCritterSwitch();
            break;
        default:
            return false;
    }
    // Moves on only after the action, since GetReplayArgument belongs to the current record.
    recorder.NextRecord();
    return true;
}

}  // namespace

void RunSessionReplayFrame(int steps, const std::function<void()>& restartRoom) {
    for (int i = 0; i < steps; ++i) {
        CSessionRecorder* recorder = g_SessionRecorder;
        // Checked before every step, because the step before may have finished the session, closed
        // the replay or removed the room.
        if (!IsReplayingSession() || !recorder->IsPlaying() || recorder->IsReplayFinished() || !g_ActRoom)
            return;
        recorder->ReplayTick();
        // The room takes a due critter move itself, as if the player had asked for it.
        g_ActRoom->Update();
        bool carried = false;
        // Events recorded in the same tick follow each other with a count of 0 and are all carried
        // out here. The pointer is compared first because an action may replace the recorder.
        while (g_SessionRecorder == recorder && CarryOutDueEvent(*recorder, restartRoom))
            carried = true;
        if (g_SessionRecorder != recorder)
            return;
        if (recorder->IsReplayFinished())
            recorder->UpdateStatusText();
        if (carried)
            return;
    }
}

bool StartSessionRecording(const std::string& sessionsFolder, const std::string& profileName,
                           const std::string& roomFileName) {
    auto recorder = std::make_unique<CSessionRecorder>();
    recorder->SetProfile(sessionsFolder, profileName);
    const std::string base = CSessionRecorder::SessionBaseName(roomFileName);
    int highest = 0;
    for (const std::string& name : platform::ListDirectory(sessionsFolder, base + "-*.bin")) {
        // Cuts out what stands between "<base>-" and ".bin"; the 5 is the dash and the extension.
        // "hall-0012.bin" with the base "hall" leaves 13 - 4 - 5 = 4 characters, "0012".
        const std::string digits = name.substr(base.size() + 1, name.size() - base.size() - 5);
        // The pattern also matches sessions of a room called "hall-2": "2-0001" is not all digits
        // and is passed over.
        if (!digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos)
            highest = std::max(highest, std::atoi(digits.c_str()));
    }
    // Started before it is installed, so a failure leaves the current recorder in place.
    if (!recorder->StartRecording(recorder->SessionFileName(roomFileName, highest + 1)))
        return false;
    SetSessionRecorder(std::move(recorder));
    return true;
}
