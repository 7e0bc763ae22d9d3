// Files the game reads back from the profile folder: statistics and recorded sessions. The input is
// written to a file of a private folder and opened the way the game opens it.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_bodies.h"
#include "menus/profile/room_stats.h"
#include "platform/files.h"
#include "platform/temp_folder.h"
#include "room/history/session_recorder.h"

namespace fuzz {

namespace {

// A replay reads at most this many records of one input; a session file holds one per record.
constexpr int kMaxReplayRecords = 1 << 16;
constexpr const char* kRoomFile = "Rooms/fuzz.txt";

std::string InputFolder() {
    const std::filesystem::path folder = platform::PrivateTempFolder() / "fuzz_input";
    std::filesystem::create_directories(folder);
    return folder.string();
}

}  // namespace

int Statistics(const uint8_t* data, size_t size) {
    const std::string path = InputFolder() + "/stats.bin";
    if (!platform::SaveFileAtomically(path, AsText(data, size)))
        return 0;
    std::vector<std::unique_ptr<CRoomStats>> records;
    ReadStatsFile(path, records);
    return 0;
}

int Session(const uint8_t* data, size_t size) {
    const std::string folder = InputFolder();
    CSessionRecorder recorder;
    recorder.SetProfile(folder, "fuzz");
    const int number = 1;
    if (!platform::SaveFileAtomically(recorder.SessionFileName(kRoomFile, number), AsText(data, size)))
        return 0;
    recorder.OpenRecordedSession(kRoomFile, number);
    for (int i = 0; i < kMaxReplayRecords && recorder.IsReplayOpen() && !recorder.IsReplayFinished(); ++i) {
        recorder.GetReplayAction();
        recorder.GetReplayCritter();
        recorder.GetReplayDirection();
        recorder.NextRecord();
    }
    recorder.UpdateStatusText();
    recorder.UpdateTimeText();
    recorder.CloseReplay();
    return 0;
}

}  // namespace fuzz
