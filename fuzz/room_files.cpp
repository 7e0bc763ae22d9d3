// Room files and saved positions: the keyed text of a room, and a state read into a copy of it.
#include <memory>
#include <string>

#include "data/data_stream.h"
#include "fuzz_bodies.h"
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

}  // namespace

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
