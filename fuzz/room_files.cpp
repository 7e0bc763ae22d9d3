// Room files and saved positions: the keyed text of a room, a state read into a copy of it, and a
// room played after it loaded.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "data/data_stream.h"
#include "framework/key_codes.h"
#include "fuzz_bodies.h"
#include "graphics/representation/gr_representation.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/temp_folder.h"
#include "room/active_room.h"
#include "room/history/room_history.h"
#include "room/model/room.h"

namespace fuzz {

namespace {

// The room a state is checked against when the input names none of its own.
constexpr int kBaseWidth = 8;
constexpr int kBaseHeight = 6;
constexpr int kCellSize = 30;

// Reads a room the way room files are opened: the block's heading line, then the room.
std::unique_ptr<CRoom> ReadRoom(std::string text) {
    CStrDataStream s;
    s.SetText(std::move(text));
    std::string type, key, value;
    s.ReadItem(type, key, value);
    auto room = std::make_unique<CRoom>(s);
    if (!room->HasValidSize())
        return nullptr;
    return room;
}

// What a played room is given: the arrow keys, the critter switch, and a wait of a second.
enum EPlayStep : uint8_t { ps_left, ps_right, ps_up, ps_down, ps_switch, ps_wait, ps_count };
constexpr int kStepKeys[] = {Sexy::KEYCODE_LEFT, Sexy::KEYCODE_RIGHT, Sexy::KEYCODE_UP, Sexy::KEYCODE_DOWN,
                             Sexy::KEYCODE_SPACE};
// Steps of one input, and the ticks after each for the room to come to rest (a fall across the
// tallest room takes about two ticks a cell).
constexpr size_t kMaxPlaySteps = 64;
constexpr int kTicksPerStep = 400;
constexpr int kTicksOfAWait = 40;
constexpr int64_t kTickMs = 10;

// The clock steps only inside a body, so that a played room cannot wait on real time.
struct SSteppedClock {
    SSteppedClock() { platform::UseSteppedClock(); }
    ~SSteppedClock() { platform::UseSystemClock(); }
};

bool AtRest(const CRoom& room) {
    return room.motionKind == as_none;
}

void Tick(CRoom& room) {
    platform::StepClock(kTickMs);
    room.Update();
}

void PlayStep(CRoom& room, uint8_t code) {
    const int step = code % ps_count;
    if (step == ps_wait) {
        for (int i = 0; i < kTicksOfAWait; ++i)
            Tick(room);
        return;
    }
    room.KeyDown(kStepKeys[step], false, false, false);
    Tick(room);
    room.KeyUp(kStepKeys[step], false, false, false);
    for (int i = 0; i < kTicksPerStep && !AtRest(room); ++i)
        Tick(room);
}

}  // namespace

// The input is a room file and the steps of a play, split at the first NUL byte (each later byte
// is one step); without one the room is only entered and left to come to rest. The file is opened
// as the game opens a room file, and the room becomes the active one, in game mode, with the
// rules, the history and the drawing's model; its scripts are not run (the script runtime has a
// target of its own).
int RoomPlay(const uint8_t* data, size_t size) {
    const std::string_view input = AsText(data, size);
    const size_t split = std::min(input.find('\0'), input.size());
    const std::filesystem::path folder = platform::PrivateTempFolder() / "fuzz_input";
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "played_room.txt").string();
    if (!platform::SaveFileAtomically(file, input.substr(0, split)))
        return 0;
    std::unique_ptr<CRoom> room = CreateRoomFromFile(file);
    if (!room)
        return 0;
    SSteppedClock clock;
    g_ActRoom = std::move(room);
    g_RoomHistory.SetInitial();
    CRoom& played = *g_ActRoom;
    played.EnterGameMode(false, false, false, false);
    for (int i = 0; i < kTicksPerStep && !AtRest(played); ++i)
        Tick(played);
    const std::string_view steps = split < input.size() ? input.substr(split + 1) : std::string_view();
    for (size_t i = 0; i < std::min(steps.size(), kMaxPlaySteps); ++i)
        PlayStep(played, uint8_t(steps[i]));
    g_ActRoom.reset();
    g_RoomHistory.Shutdown();
    return 0;
}

int RoomFile(const uint8_t* data, size_t size) {
    std::unique_ptr<CRoom> room = ReadRoom(std::string(AsText(data, size)));
    if (!room)
        return 0;
    // A room that loads can be written again and copied.
    CStrDataStream out;
    room->SaveToStream(out, "fuzz");
    CRoom copy(*room);
    return 0;
}

// The input is a room file and a state, split at the first NUL byte; without one, the whole input is
// a state of a small walled room.
int RoomState(const uint8_t* data, size_t size) {
    const std::string_view input = AsText(data, size);
    const size_t split = input.find('\0');
    std::unique_ptr<CRoom> base;
    std::string_view stateText = input;
    if (split != std::string_view::npos) {
        base = ReadRoom(std::string(input.substr(0, split)));
        stateText = input.substr(split + 1);
    }
    if (!base) {
        base = std::make_unique<CRoom>(kBaseWidth, kBaseHeight, kCellSize, kCellSize);
        base->CreateWalls(true, false);
    }
    CStrDataStream state;
    state.version = g_DataFileVersion;
    state.SetText(std::string(stateText));
    if (!base->StateFits(state))
        return 0;
    CRoom room(*base);
    room.LoadState(state);
    return 0;
}

}  // namespace fuzz
