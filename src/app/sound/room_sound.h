// A room's sound and dialogue player, owned by the room.
#pragma once

#include <string>

class CDataStream;
class CRoom;
class CRoomObject;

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

    // What the rules of play ask of the player.
    // Drops the talks whose sounds have ended; once per room tick.
    void ProcessFinishedTalks();
    // The current dialogue's name, empty when none.
    std::string GetCurrentDlg() const;
    bool IsCurrentDlgPersistent() const;
    // An effect of the object by its material: 0 landing, 1 death, 2 death by beam, 5 star,
    // 6 into water, 7 out of water.
    void ObjectEffect(CRoomObject* object, int effect);
    // Keeps a critter's movement sound in step with its animation state (0 stops it).
    void PlayCritterMoveSound(CRoomObject* critter, int state);
    void PreloadEffectSounds();
    void PreloadImpactSounds();
    void PreloadCustomObjectSounds();
    void OpenDialogueStreams();

    // The room file's "dlgFileName".
    std::string dlgFileName;
};

// Dialogue sounds that outlive a room replaced by the history.
void RememberRoomSounds(CRoom* room);
void RestoreRoomSounds(CRoom* room);
