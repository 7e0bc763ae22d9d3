// Small rooms drawn as text for the rule tests, and a fixture that plays them tick by tick.
//
// A room is a list of rows of equal length. '#' cells belong to the one walls object (index 0),
// '.' is water or air, '~' marks the water surface row (an empty cell in that row). Every other
// character names one object: all its cells form the object's shape. Objects get their indices in
// the order of the legend.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/settings.h"
#include "data/enums.h"
#include "room/model/critter.h"
#include "room/model/room.h"
#include "room_fixtures.h"

namespace rules_doubles {
extern std::vector<int> g_AwaitedSounds;
}  // namespace rules_doubles

namespace rooms {

struct SPiece {
    char symbol;
    int weight = ow_normal;   // items
    int critType = ct_undef;  // ct_undef: an item
    int lookDir = dir_left;
    int stickDir = dir_down;
    bool goal = false;
    bool dangerous = false;
};

// Legend helpers.
SPiece Item(char symbol, int weight);
SPiece Critter(char symbol, int critType, int lookDir = dir_left, int stickDir = dir_down);

// Builds the room, makes it the active one and enters game mode (the first live critter is active).
CRoom& Play(const std::vector<std::string>& rows, const std::vector<SPiece>& legend, int waterLevel = -1);

// The grid drawn back as rows, with the same symbols (stars where no grid object covers them).
std::vector<std::string> Draw(const CRoom& room, const std::vector<SPiece>& legend);

CRoomObject* ObjectOf(const CRoom& room, const std::vector<SPiece>& legend, char symbol);
CCritter* CritterOf(const CRoom& room, const std::vector<SPiece>& legend, char symbol);

// Room ticks until the room is at rest (no motion, no animation running) or the limit is reached.
void Settle(CRoom& room, int maxTicks = 2000);
// Holds an arrow key until a move starts (or a few ticks pass), releases it and settles.
void Press(CRoom& room, int dir);
// Arrow key codes.
int ArrowKey(int dir);

// The script events raised since the log was last cleared, as "Event:<id> <args>".
std::vector<std::string> Events();
// Only the events with these ids.
std::vector<std::string> EventsOf(std::initializer_list<int> ids);

}  // namespace rooms

class RulesTest : public RoomTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // The game settings the rules read: normal speed, no idle chit-chat.
    std::unique_ptr<CGameSettings> settings;
};
