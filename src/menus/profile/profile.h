// The active player profile, as far as the room model reads it.
#pragma once

#include <string>

class CRoomStats {
public:
    int GetSavedPositionCount() const;
    // The number of the saved position at that index; for the count itself, the next free number.
    int GetNextSaveNumber(int index) const;
};

class CProfile {
public:
    // The profile's name (its folder's name below "Profiles").
    const std::string& GetName() const;
    // The path of a saved position of the current room: by list index (fromList) or by number.
    std::string GetSaveFileName(int index, bool fromList);
    // The statistics record of the room being played, or null.
    CRoomStats* GetCurrentRoomStats();
};

// Null when no profile is active.
extern CProfile* g_ActProfile;
