// A room's sound and dialogue player, owned by the room.
#pragma once

#include <string>

class CDataStream;
class CRoom;

class CRoomSound {
public:
    explicit CRoomSound(CRoom* room);
    // The other's dialogue list, file name and current dialogue, with no sound playing.
    CRoomSound(const CRoomSound& other, CRoom* room);
    ~CRoomSound();
    CRoomSound(const CRoomSound&) = delete;
    CRoomSound& operator=(const CRoomSound&) = delete;

    void LoadDialogFile(const std::string& fileName, bool clearFirst);
    void LoadGenericDialogs();
    // The current dialogue's name as one bare string.
    void SaveState(CDataStream& s);
    void LoadState(CDataStream& s);
    void StopDlg(bool stopKeptSounds, bool resetDisplay);

    // The room file's "dlgFileName".
    std::string dlgFileName;
};

// Dialogue sounds that outlive a room replaced by the history.
void RememberRoomSounds(CRoom* room);
void RestoreRoomSounds(CRoom* room);
