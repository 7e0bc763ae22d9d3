// Saved positions: room state files of the current room in the profile's "Saves" folder, listed by
// number in the profile's record of the room.
#include <filesystem>

#include "menus/profile/profile.h"
#include "platform/paths.h"
#include "room/active_room.h"
#include "room/history/room_history.h"
#include "room/model/room.h"

bool CRoomHistory::SaveNewPosition() {
    if (!g_ActRoom || !g_ActProfile || !g_ActProfile->CanWrite())
        return false;
    CRoomStats* record = g_ActProfile->GetCurrentRoomStats();
    if (!record)
        return false;
    const int count = record->GetSavedPositionCount();
    const int previousCurrent = record->currentSave;
    const std::string file = g_ActProfile->GetSaveFileName(count, true);
    if (!g_ActRoom->SaveRoomState(file))
        return false;
    record->AddSave(record->GetNextSaveNumber(count));
    record->currentSave = record->GetSavedPositionCount() - 1;
    // The statistics name the position that loads; written now, a start after a kill loads it too.
    if (g_ActProfile->SaveStats())
        return true;
    // Without them the save failed: the position goes again, and the statistics' failure is the reason.
    std::error_code ignored;
    std::filesystem::remove(platform::ResolvePath(file), ignored);
    record->RemoveSave(count);
    record->currentSave = previousCurrent;
    return false;
}

void CRoomHistory::DeleteSavedPosition(int index) {
    if (!g_ActProfile || !g_ActProfile->CanWrite())
        return;
    CRoomStats* record = g_ActProfile->GetCurrentRoomStats();
    if (!record || index < 0 || index >= record->GetSavedPositionCount())
        return;
    std::error_code ignored;  // a file already gone still loses its entry
    std::filesystem::remove(platform::ResolvePath(g_ActProfile->GetSaveFileName(index, true)), ignored);
    record->RemoveSave(index);
    if (record->currentSave >= record->GetSavedPositionCount())
        record->currentSave = -1;
}
