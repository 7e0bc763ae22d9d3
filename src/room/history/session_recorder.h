// Recording and replay of a play session: what the player did in one room, tick by tick.
//
// A session file is a small header followed by records. Each record carries the number of room ticks
// since the previous record and one event code; replay feeds the same events back at the same ticks.
//
//   offset 0   format version (only g_SessionFormatVersion is replayed)
//   offset 1   stars collected when the recording ended (low byte)
//   offset 2   1 when the room was solved, else 0
//   offset 3   total ticks, uint32
//   offset 7   records: uint16 ticks, uint8 code [, uint16 argument for code 4], ... until code 255
//
// All integers are little-endian. Bytes 1 to 6 are reserved when a recording starts and written when it ends.
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

// IsReplayingSession, IsRecordingSession and RecordSessionLoadPosition.
#include "room/history/session_hooks.h"

inline constexpr uint8_t g_SessionFormatVersion = 0;

// Event codes of a session record. A critter move is kSessionFirstMoveCode + 8 x critter number + direction.
enum ESessionCode : uint8_t {
    sc_filler = 0,
    sc_restart = 1,
    sc_undo = 2,
    sc_redo = 3,
    sc_load_position = 4,
    sc_critter_switch = 5,
    sc_end = 255,
};
inline constexpr int kSessionFirstMoveCode = 16;
// Move codes stay below sc_end only for these critter numbers; higher numbers are not recorded.
inline constexpr int kSessionMaxCritterNumber = 29;
// A record's tick count is 16 bits; a quiet stretch is broken up by filler records of this length.
inline constexpr uint16_t kSessionFillerTicks = 60000;
inline constexpr int kSessionTicksPerSecond = 100;

// What the replay asks the room to do now (GetReplayAction).
enum EReplayAction {
    ra_none = 0,
    ra_restart = sc_restart,
    ra_undo = sc_undo,
    ra_redo = sc_redo,
    ra_load_position = sc_load_position,
    ra_critter_switch = sc_critter_switch,
    ra_critter_move = 6,
};

class CSessionRecorder {
public:
    CSessionRecorder() = default;
    ~CSessionRecorder();
    CSessionRecorder(const CSessionRecorder&) = delete;
    CSessionRecorder& operator=(const CSessionRecorder&) = delete;

    // Where the active profile keeps its sessions, and its name for the title text.
    void SetProfile(const std::string& sessionsFolder, const std::string& profileName);
    const std::string& GetSessionsFolder() const { return sessionsFolder; }

    // Recording. Every operation does nothing unless a recording is open.
    bool StartRecording(const std::string& fileName);
    bool IsRecording() const { return recording; }
    void Tick();
    void WriteRecord(uint8_t code, uint16_t argument = 0);
    void RecordEvent(int code);
    void RecordLoadPosition(int argument);
    void RecordCritterMove(int critterNumber, int direction);
    // Ends the recording with the outcome of the active room (no room counts as 0 stars, unsolved).
    void FinishSessionRecording();
    void FinishSessionRecording(int collectedStars, bool solved);
    const std::string& GetRecordingFileName() const { return recordingFileName; }

    // Replay.
    void OpenRecordedSession(const std::string& roomFileName, int number);
    void ReadRecord();
    bool ReplayTick();
    int GetReplayAction() const;
    int GetReplayCritter() const;
    int GetReplayDirection() const;
    int GetReplayArgument() const { return replayArg; }
    void NextRecord() { ReadRecord(); }
    bool IsReplayFinished() const { return replayTicks == 0 && replayCode == sc_end; }
    bool IsReplayOpen() const { return replayOpen; }
    void PlayNextSession();
    void CloseReplay();

    bool IsPlaying() const { return playing; }
    void SetPlaying(bool on) { playing = on; }
    void SetAutoAdvance(bool on) { autoAdvance = on; }
    int GetSessionNumber() const { return sessionNumber; }

    // Shows g_GameSpeedFactor.
    void UpdateSpeedText();
    void UpdateStatusText();
    void UpdateTimeText();
    const std::string& GetTitleText() const { return titleText; }
    const std::string& GetDescriptionText() const { return descriptionText; }
    const std::string& GetSpeedText() const { return speedText; }
    const std::string& GetStatusText() const { return statusText; }
    const std::string& GetTimeText() const { return timeText; }

    uint32_t GetElapsedTicks() const { return elapsedTicks; }
    uint32_t GetSeriesTicks() const { return seriesTicks; }
    uint32_t GetTotalTicks() const { return totalTicks; }
    uint8_t GetStarsByte() const { return starsByte; }
    uint8_t GetSolvedByte() const { return solvedByte; }

    // The file a session of the room would have: "<sessions>/<base>-<nnnn>.bin".
    std::string SessionFileName(const std::string& roomFileName, int number) const;
    // The room file name without the first ".txt" that starts at position 4 or later.
    static std::string SessionBaseName(const std::string& roomFileName);

private:
    bool recording = false;
    std::ofstream writeFile;
    uint16_t pendingTicks = 0;
    std::string recordingFileName;
    bool anyRecord = false;

    bool replayOpen = false;
    std::istringstream readFile;  // the whole session being replayed
    uint16_t replayTicks = 0;
    uint8_t replayCode = sc_end;
    uint16_t replayArg = 0;
    std::string roomFileName;
    int32_t sessionNumber = 0;
    bool playing = false;
    bool autoAdvance = false;

    std::string titleText;
    std::string descriptionText;
    std::string speedText;
    std::string statusText;
    std::string timeText;

    uint32_t elapsedTicks = 0;
    uint32_t seriesTicks = 0;
    uint32_t totalTicks = 0;
    uint8_t starsByte = 0;
    uint8_t solvedByte = 0;

    std::string sessionsFolder;
    std::string profileName;
};

// The one recorder of the process, or null. SetSessionRecorder replaces (and so finishes) the old one.
extern CSessionRecorder* g_SessionRecorder;
// Room steps per frame while a recorded session is replayed; the replay keys of the room view change it.
extern int32_t g_GameSpeedFactor;
void SetSessionRecorder(std::unique_ptr<CSessionRecorder> recorder);
void DeleteSessionRecorder();
