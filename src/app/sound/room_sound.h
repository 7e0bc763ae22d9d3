// A room's sound and dialogue player, owned by the room. It gives the room's effects their sounds
// (impacts by material or weight, deaths, starfish, custom sounds, the critters' movement loops) and
// runs the room's dialogue: lines said by key, played as speech streams or, without audio, as timed
// silences, always with a subtitle, and announced to the scripts by OnTalkBegin and OnTalkEnd.
//
// Everything goes through the sound system; without one every play does nothing (returns -1),
// while dialogue still runs on timed handles.
#pragma once

#include <map>
#include <string>
#include <vector>

class CDataStream;
class CRoom;
class CRoomObject;

// Where the sounds of the game's own rooms are, their dialogue lines included.
inline constexpr const char kGameRoomSoundFolder[] = "Sounds/Rooms/";

// One line of dialogue.
struct SDialogLine {
    std::string key;   // one word, "<dialogue>-<suffix>"
    std::string text;  // the subtitle
    char speaker = 'x';
};

// Effects of objects, passed by number.
enum EEffectTypes {
    ef_fall_hit = 0,
    ef_death = 1,
    ef_death_by_laser = 2,
    ef_star = 5,
    ef_water_surface = 6,
};

class CRoomSound {
public:
    explicit CRoomSound(CRoom* room);
    // The other's dialogue list, file name and current dialogue, with no sound playing.
    CRoomSound(const CRoomSound& other, CRoom* room);
    ~CRoomSound();
    CRoomSound(const CRoomSound&) = delete;
    CRoomSound& operator=(const CRoomSound&) = delete;

    // Effects (script names: PlaySound, IsPlaying, ObjectEffect, CustomObjectEffect).
    int PlaySound(const std::string& name, int volume, int unused, float pitchVariation, bool loop, bool keep);
    bool IsPlaying(int handle) const;
    void ObjectEffect(CRoomObject* object, int effect);
    void CustomObjectEffect(CRoomObject* object, const std::string& name);
    // Keeps a critter's movement sound in step with its animation state.
    void PlayCritterMoveSound(CRoomObject* critter, int state);
    static std::string GetMaterialFolder(int material, int weight, bool virtualReality);
    std::string GetImpactSoundName(int material, int weight, int variant) const;
    static std::string GetWaterLevelSoundName(int weight, int variant);
    void PreloadEffectSounds();
    void PreloadImpactSounds();
    void PreloadCustomObjectSounds();

    // Dialogue files.
    bool LoadDialogFile(const std::string& fileName, bool clearFirst);
    bool LoadGenericDialogs();
    bool OpenDialogueStreams();
    const std::vector<SDialogLine>& GetDialogLines() const { return lines; }

    // Dialogue (script names: StartDlg, StopDlg, GetCurrentDlg, IsDlgPersistentNow, Say, SayAuto,
    // CanSay, CritterToSayThis, IsTalking).
    void StartDlg(const std::string& name, int duration, bool persistent);
    void StopDlg(bool stopKeptSounds, bool clearSubtitles);
    std::string GetCurrentDlg() const { return currentDlg; }
    bool IsCurrentDlgPersistent() const { return persistent; }
    bool IsDlgPersistentNow() const;
    int Say(const std::string& suffix);
    int Say(const std::string& suffix, int critterId, const std::string& speaker);
    int SayAuto(int number);
    bool CanSay(int number) const;
    int CritterToSayThis(const std::string& suffix) const;
    bool IsTalking(int objectId) const;
    bool IsTalking(char speaker) const;
    int SayAsCritter(const std::string& sound, const std::string& text, int critterId, char speaker, bool keep);
    int SayAsSpeaker(const std::string& sound, const std::string& text, char speaker, bool keep);
    void StartTalk(int handle, int speakerNumber);
    // Raises OnTalkEnd for every line whose sound has ended; once per room tick.
    void ProcessFinishedTalks();
    void StopCritterSpeech(int objectId);

    // The current dialogue's name as one bare string.
    void SaveState(CDataStream& s);
    void LoadState(CDataStream& s);

    // Lines still playing with the keep flag, carried across the room being replaced.
    static void SaveTalkingSounds(CRoom* room);
    static void RestoreTalkingSounds(CRoom* room);

    // Where a room's own lines are found: set by the room view, which knows whether it runs in an
    // editor and which folder the edited room's sounds are in.
    static void SetDialogueSource(bool editor, const std::string& roomSoundFolder);

    // The room file's "dlgFileName".
    std::string dlgFileName;

private:
    const SDialogLine* FindLine(const std::string& suffix) const;
    const SDialogLine* FindAutoLine(int number) const;
    // The base name (no extension) of a line's sound, by who plays the room.
    std::string SoundBase(const SDialogLine& line) const;
    std::string SayName(const SDialogLine& line) const;
    int SayLine(const SDialogLine& line, const std::string& soundName);
    int AddSubtitleFor(const std::string& sound, const std::string& text, char speaker, int critterId, bool keep,
                       int volume, bool asCritter);
    CRoomObject* ObjectById(int id) const;

    CRoom* room = nullptr;
    std::string currentDlg;
    bool persistent = false;
    int dlgEndTime = 0;
    std::vector<SDialogLine> lines;
    // Handle of a line being spoken -> its speaker number (critter id, or minus the speaker letter).
    std::map<int, int> talks;
};
