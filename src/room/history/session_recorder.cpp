/*
 * Stores play as records of "ticks since the last record, event code" and steps through them again
 * later. While recording, Tick counts pendingTicks up, and writing a record stores that count and
 * starts it from zero; finishing adds an end record and then fills in the header. For replay,
 * OpenRecordedSession loads the whole file into memory and reads one record ahead. ReplayTick
 * counts that record down, and at zero its event is due until NextRecord moves on. Both halves
 * share starsByte, solvedByte and totalTicks.
 */
#include "room/history/session_recorder.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>

#include "platform/files.h"
#include "platform/never_destroyed.h"
#include "platform/paths.h"
#include "room/active_room.h"
#include "room/history/session_hooks.h"
#include "room/model/room.h"

CSessionRecorder* g_SessionRecorder = nullptr;
int32_t g_GameSpeedFactor = 1;

namespace {

// A record takes three to five bytes, one for each move or event: a session of a hundred thousand moves
// fits many times over.
constexpr size_t kMaxSessionFileBytes = size_t(16) << 20;

// Owns the recorder; g_SessionRecorder is a plain pointer to the same object. SetSessionRecorder
// changes both together.
std::unique_ptr<CSessionRecorder>& OwnedRecorder() {
    static platform::NeverDestroyed<std::unique_ptr<CSessionRecorder>> recorder;
    return recorder.value;
}

// Written byte by byte, so the file does not depend on the machine's byte order: 60000 (0xEA60)
// goes out as 60 EA.
void PutU16(std::ostream& out, uint16_t v) {
    const char bytes[2] = {char(v & 0xFF), char(v >> 8)};
    out.write(bytes, 2);
}

void PutU32(std::ostream& out, uint32_t v) {
    const char bytes[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
    out.write(bytes, 4);
}

// At the end of the stream v keeps the value the caller gave it.
bool GetU8(std::istream& in, uint8_t& v) {
    char c;
    if (!in.get(c))
        return false;
    v = uint8_t(c);
    return true;
}

// Sets v only when both bytes were there; a lone last byte is consumed all the same.
bool GetU16(std::istream& in, uint16_t& v) {
    uint8_t lo, hi;
    if (!GetU8(in, lo) || !GetU8(in, hi))
        return false;
    v = uint16_t(lo | (hi << 8));
    return true;
}

bool GetU32(std::istream& in, uint32_t& v) {
    uint16_t lo, hi;
    if (!GetU16(in, lo) || !GetU16(in, hi))
        return false;
    v = uint32_t(lo) | (uint32_t(hi) << 16);
    return true;
}

// Hours, minutes and seconds of a tick count.
std::string FormatTicks(uint32_t ticks) {
    const uint32_t seconds = ticks / kSessionTicksPerSecond;
    char text[48];
    // Hours are not padded: 366100 ticks are 3661 seconds and give "1:01:01".
    std::snprintf(text, sizeof text, "%u:%02u:%02u", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

// Weekday abbreviations from Sunday on, as the session list has always shown them.
constexpr std::array<const char*, 7> kWeekdays = {"Ne", "Po", "Ut", "St", "Ct", "Pa", "So"};

}  // namespace

void SetSessionRecorder(std::unique_ptr<CSessionRecorder> recorder) {
    auto& owned = OwnedRecorder();
    owned.reset();  // a recording still open is finished by the destructor
    owned = std::move(recorder);
    g_SessionRecorder = owned.get();
}

// Goes through SetSessionRecorder so that g_SessionRecorder becomes null as well.
void DeleteSessionRecorder() {
    SetSessionRecorder(nullptr);
}

bool IsReplayingSession() {
    return g_SessionRecorder && g_SessionRecorder->IsReplayOpen();
}

bool IsRecordingSession() {
    return g_SessionRecorder && g_SessionRecorder->IsRecording();
}

void RecordSessionLoadPosition(int number) {
    if (g_SessionRecorder)
        g_SessionRecorder->RecordLoadPosition(number);
}

// An open recording takes its stars and solved state from the room active at this moment, so the
// recorder has to go before the room does if the outcome is to be kept.
CSessionRecorder::~CSessionRecorder() {
    if (recording)
        FinishSessionRecording();
    CloseReplay();
}

void CSessionRecorder::SetProfile(const std::string& folder, const std::string& name) {
    sessionsFolder = folder;
    profileName = name;
}

// ---- recording ----

bool CSessionRecorder::StartRecording(const std::string& fileName) {
    if (recording)
        FinishSessionRecording();
    const std::filesystem::path path = platform::ResolvePathForWriting(fileName);
    if (path.has_parent_path())
        platform::CreateDirectories(path.parent_path().string());
    writeFile.open(path, std::ios::binary | std::ios::trunc);
    if (!writeFile)
        return false;
    // The six zeros hold the place of the outcome and the tick total. Records thus start at their
    // final offset, and finishing overwrites the zeros without moving anything.
    static constexpr char kHeader[7] = {char(g_SessionFormatVersion), 0, 0, 0, 0, 0, 0};
    writeFile.write(kHeader, sizeof kHeader);
    // The resolved path is kept because FinishSessionRecording may have to delete this very file.
    recordingFileName = path.string();
    recording = true;
    anyRecord = false;
    pendingTicks = 0;
    totalTicks = 0;
    return true;
}

void CSessionRecorder::Tick() {
    if (!recording)
        return;
    // The filler goes out before the count can pass the 16-bit limit of 65535. After 130000 quiet
    // ticks two fillers are written and 10000 ticks are pending.
    if (pendingTicks == kSessionFillerTicks)
        WriteRecord(sc_filler);
    ++pendingTicks;
}

void CSessionRecorder::WriteRecord(uint8_t code, uint16_t argument) {
    if (!recording)
        return;
    // A second event within the same tick gets a count of 0, which makes it due at once in the
    // replay.
    PutU16(writeFile, pendingTicks);
    writeFile.put(char(code));
    if (code == sc_load_position)
        PutU16(writeFile, argument);
    // Only written ticks are in the total; those still pending join it with the next record.
    totalTicks += pendingTicks;
    pendingTicks = 0;
}

void CSessionRecorder::RecordEvent(int code) {
    if (!recording)
        return;
    // Another code writes nothing and leaves its ticks pending, but still sets anyRecord, which
    // keeps the file when the recording ends.
    if (code == sc_restart || code == sc_undo || code == sc_redo || code == sc_critter_switch)
        WriteRecord(uint8_t(code));
    anyRecord = true;
}

void CSessionRecorder::RecordLoadPosition(int argument) {
    if (!recording)
        return;
    // The file holds the low 16 bits, so numbers from 0 to 65535 come back unchanged.
    WriteRecord(sc_load_position, uint16_t(argument));
    anyRecord = true;
}

void CSessionRecorder::RecordCritterMove(int critterNumber, int direction) {
    // Higher numbers would wrap into the codes of restarts, undos and position loads.
    if (!recording || critterNumber < 0 || critterNumber > kSessionMaxCritterNumber)
        return;
    // Each critter has a block of eight codes: critter 2 moving in direction 3 gives 16 + 16 + 3 =
    // 35, which the replay splits into 2 and 3 again. A direction of 8 or more would run into the
    // next critter's block.
    WriteRecord(uint8_t(kSessionFirstMoveCode + 8 * critterNumber + direction));
    anyRecord = true;
}

void CSessionRecorder::FinishSessionRecording() {
    const CRoom* room = g_ActRoom.get();
    // HowLongIsRoomSolved gives -1 for an unsolved room; every other value counts as solved.
    FinishSessionRecording(room ? room->collectedStars : 0, room && room->HowLongIsRoomSolved() != -1);
}

void CSessionRecorder::FinishSessionRecording(int collectedStars, bool solved) {
    if (!recording)
        return;
    // The end record carries the ticks since the last event, so the replay lasts as long as the
    // play did. It must be written before the seek below, while the write position is still at the
    // end of the file.
    PutU16(writeFile, pendingTicks);
    writeFile.put(char(sc_end));
    totalTicks += pendingTicks;
    pendingTicks = 0;
    starsByte = uint8_t(collectedStars & 0xFF);
    solvedByte = solved ? 1 : 0;
    // Skips the version byte. The stars, the solved flag and the four bytes of the total then fill
    // offsets 1 to 6 and stop just before the first record.
    writeFile.seekp(1);
    writeFile.put(char(starsByte));
    writeFile.put(char(solvedByte));
    PutU32(writeFile, totalTicks);
    writeFile.close();
    recording = false;
    // Fillers do not set anyRecord, so a session in which time merely passed leaves no file
    // behind.
    if (!anyRecord) {
        std::error_code ignored;
        std::filesystem::remove(recordingFileName, ignored);
    }
}

// ---- replay ----

std::string CSessionRecorder::SessionBaseName(const std::string& roomFileName) {
    // Sessions are named after the room file alone, without its folders. Only an extension after a
    // name of at least four characters is dropped ("ab.txt" keeps it).
    const size_t slash = roomFileName.find_last_of("/\\");
    std::string base = slash == std::string::npos ? roomFileName : roomFileName.substr(slash + 1);
    // The match is removed wherever it stands, not only at the end: "hall.txt.bak" becomes
    // "hall.bak".
    const size_t at = base.find(".txt", 4);
    if (at != std::string::npos)
        base.erase(at, 4);
    return base;
}

std::string CSessionRecorder::SessionFileName(const std::string& room, int number) const {
    char suffix[32];
    // Pads to at least four digits: 7 gives "-0007.bin", while 12345 keeps all five.
    std::snprintf(suffix, sizeof suffix, "-%04d.bin", number);
    return sessionsFolder + "/" + SessionBaseName(room) + suffix;
}

void CSessionRecorder::OpenRecordedSession(const std::string& room, int number) {
    // Empty files are skipped in a loop rather than by recursion.
    for (;; ++number) {
        // Stored before the file is looked for, because PlayNextSession counts on from these two
        // values.
        sessionNumber = number;
        roomFileName = room;
        const std::string name = SessionFileName(room, number);
        if (!platform::FileExists(name))
            return;
        std::optional<std::string> bytes = platform::ReadWholeFile(name, kMaxSessionFileBytes);
        // An empty file holds no session. With autoAdvance the next number is tried; otherwise the
        // call ends with no replay open.
        if (bytes && bytes->empty()) {
            CloseReplay();
            if (autoAdvance)
                continue;
            return;
        }
        CloseReplay();
        if (!bytes)
            return;
        // Reading the previous session to its end can leave the stream's end and fail flags set.
        // Replacing the text does not reset them, and every read would then fail.
        readFile.clear();
        readFile.str(std::move(*bytes));
        replayOpen = true;

        uint8_t version = 0xFF;
        if (!GetU8(readFile, version) || version != g_SessionFormatVersion) {
            // Another format opens as finished, so that the next session can follow.
            replayTicks = 0;
            replayCode = sc_end;
            UpdateStatusText();
            return;
        }
        GetU8(readFile, starsByte);
        GetU8(readFile, solvedByte);
        GetU32(readFile, totalTicks);

        const long long ns = platform::FileTimeNs(name);
        const std::time_t when = std::time_t(ns / 1000000000LL);
        std::tm local{};
        localtime_r(&when, &local);
        char text[160];
        std::snprintf(text, sizeof text, "session %d, %s %d.%d.%d, %d:%02d, %s", number,
                      kWeekdays[size_t(local.tm_wday) % kWeekdays.size()], local.tm_mday, local.tm_mon + 1,
                      local.tm_year + 1900, local.tm_hour, local.tm_min, solvedByte == 1 ? "finished" : "unfinished");
        descriptionText = text;
        if (starsByte != 0) {
            std::snprintf(text, sizeof text, ", %d %s", int(starsByte), starsByte == 1 ? "star" : "stars");
            descriptionText += text;
        }
        elapsedTicks = 0;
        // A session opens paused; ticks pass only after SetPlaying(true).
        playing = false;
        // Session 1 starts a series. The sessions that follow keep its title and go on adding to
        // seriesTicks, while elapsedTicks starts anew for each.
        if (number == 1) {
            titleText = SessionBaseName(room) + " (" + profileName + ")";
            seriesTicks = 0;
        }
        // After an earlier session the code may still be sc_end with 0 ticks, which counts as
        // finished, and ReadRecord would return without reading. A used-up filler lets it read the
        // first record.
        replayCode = sc_filler;
        replayTicks = 0;
        ReadRecord();
        UpdateSpeedText();
        UpdateStatusText();
        UpdateTimeText();
        return;
    }
}

void CSessionRecorder::ReadRecord() {
    // The end is final: further calls read nothing until another session is opened.
    if (IsReplayFinished())
        return;
    uint16_t ticks = 0;
    uint8_t code = 0;
    // A file cut short ends as if its end record were there.
    if (!replayOpen || !GetU16(readFile, ticks) || !GetU8(readFile, code)) {
        replayTicks = 0;
        replayCode = sc_end;
        return;
    }
    replayTicks = ticks;
    replayCode = code;
    replayArg = 0;
    // A position load whose argument is cut off is not carried out; it becomes the end of the
    // session.
    if (code == sc_load_position && !GetU16(readFile, replayArg)) {
        replayTicks = 0;
        replayCode = sc_end;
    }
}

// Counts one room tick and returns whether it was spent on waiting. For a record of 3 ticks three
// calls return true, and after the third the event is due, just as the recorder counted it. A
// used-up filler is passed over here, since GetReplayAction reports no action for it.
bool CSessionRecorder::ReplayTick() {
    if (replayTicks == 0 && replayCode == sc_filler)
        ReadRecord();
    ++elapsedTicks;
    ++seriesTicks;
    if (replayTicks == 0)
        return false;
    --replayTicks;
    return true;
}

int CSessionRecorder::GetReplayAction() const {
    if (replayTicks != 0 || replayCode == sc_filler || replayCode == sc_end)
        return ra_none;
    // The first actions take their values from the session codes, so codes 1 to 5 pass straight
    // through.
    if (replayCode <= sc_critter_switch)
        return replayCode;
    return ra_critter_move;
}

// Meaningful only while GetReplayAction gives ra_critter_move: the end code 255 would also come
// out as critter 29.
int CSessionRecorder::GetReplayCritter() const {
    return replayCode < kSessionFirstMoveCode ? -1 : (replayCode - kSessionFirstMoveCode) / 8;
}

int CSessionRecorder::GetReplayDirection() const {
    return replayCode < kSessionFirstMoveCode ? 0 : (replayCode - kSessionFirstMoveCode) % 8;
}

// Closes first, so that no replay stays open when the next number has no file.
void CSessionRecorder::PlayNextSession() {
    CloseReplay();
    if (autoAdvance)
        OpenRecordedSession(roomFileName, sessionNumber + 1);
}

// Drops the text of the session only; the current record, the counters and the display texts stay.
void CSessionRecorder::CloseReplay() {
    if (!replayOpen)
        return;
    readFile.str(std::string());
    replayOpen = false;
}

void CSessionRecorder::UpdateSpeedText() {
    char text[24];
    std::snprintf(text, sizeof text, "%dx", int(g_GameSpeedFactor));
    speedText = text;
}

void CSessionRecorder::UpdateStatusText() {
    // Pausing is tested first, so a finished session that is not playing shows "(paused)".
    if (!playing)
        statusText = "(paused)";
    else if (IsReplayFinished())
        statusText = "(finished)";
    else
        statusText.clear();
}

void CSessionRecorder::UpdateTimeText() {
    timeText = FormatTicks(elapsedTicks) + " of " + FormatTicks(totalTicks);
}
