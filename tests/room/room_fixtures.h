// Rooms for the tests, and a fixture that leaves no active room, history or double state behind.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "doubles.h"
#include "room/model/critter.h"
#include "room/model/room.h"

namespace fixtures {

// A 21 x 16 room with a frame of walls, items of every weight, a star, critters of every kind
// (two snails), beam emitters, two selections, water, a goal and a move limit.
std::unique_ptr<CRoom> MakeFullRoom();

// The room's keyed text as the editor saves it.
std::string RoomText(CRoom& room);
// A room read back from such a text.
std::unique_ptr<CRoom> RoomFromText(const std::string& text);
// The room's state as the history writes it.
std::string StateText(CRoom& room, int objectFlag = 1);

// Writes below the working folder a small picture for every image file and frame that the
// room's element trees name, as the game's data folder holds them, so that trees read back from
// a state find their images. Trees built before the files existed hold empty sets: build the
// room again after `doubles::RenewCaches`.
void WriteArtOf(CRoom& room);

CCritter* AddCritter(CRoom& room, ECritterType type, ECritterClass critClass, int x, int y);
CRoomObject* AddItem(CRoom& room, int weight, int x, int y, int w = 1, int h = 1);

}  // namespace fixtures

class RoomTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};
