// Determinism: a room's recorded moves replay to the same room, and random play keeps the grid
// equal to the placed objects.
#include <gtest/gtest.h>

#include <random>

#include "room/active_room.h"
#include "room/history/room_history.h"
#include "room/rules/rules_support.h"
#include "rules_rooms.h"

using namespace rooms;

namespace {

// Plays small drawn rooms through key presses or a ready-made move record and compares what comes
// out with an independent account of the same state. The replay tests drive g_ReplayStep, the
// index of the next character in movesRecord, by calling Update until the record is used up. The
// random test checks the grid after each key against the objects' shapes and against a copy of the
// room. The undo test goes through g_RoomHistory, which works on the active room that Play has set
// up.
class RulesReplay : public RulesTest {};

const std::vector<std::string> kTwoCritterRoom = {"########", "#f.....#", "#..a...#", "#s.....#", "########"};
const std::vector<SPiece> kTwoCritters = {Critter('f', ct_small_fish, dir_right), Item('a', ow_normal),
                                          Critter('s', ct_snail, dir_right, dir_down)};

TEST_F(RulesReplay, MovesRecordReplaysFishAndSnailTurns) {
    CRoom& played = Play(kTwoCritterRoom, kTwoCritters);
    for (int dir : {dir_right, dir_down, dir_left, dir_left, dir_right})
        Press(played, dir);  // the third key only turns the fish, the fifth turns it back
    played.KeyDown('7', false, false, false);
    for (int dir : {dir_right, dir_right, dir_left, dir_left, dir_left})
        Press(played, dir);  // the third key turns the snail round
    // Taken as copies, because the second Play replaces the active room and the reference played
    // no longer holds after it. Seven characters match seven moves: three by the fish and four by
    // the snail, since the three turns are not counted.
    const std::string record = played.movesRecord;
    const std::vector<std::string> after = Draw(played, kTwoCritters);
    const int moves = played.moves;
    ASSERT_EQ(record.size(), 7u);
    ASSERT_EQ(moves, 7);

    CRoom& replayed = Play(kTwoCritterRoom, kTwoCritters);
    replayed.movesRecord = record;
    g_ReplayStep = 0;
    replayed.EnterGameMode(true, false, false, false);  // a replay has no controlled critter
    EXPECT_EQ(replayed.activeCritter, nullptr);
    // The step counter reaches the end when the last move starts, not when it is over, so the room
    // still has to settle before it is drawn.
    for (int i = 0; i < 5000 && size_t(g_ReplayStep) < record.size(); ++i)
        replayed.Update();
    Settle(replayed);
    EXPECT_EQ(size_t(g_ReplayStep), record.size());
    EXPECT_EQ(Draw(replayed, kTwoCritters), after);
    EXPECT_EQ(replayed.moves, moves);
    EXPECT_EQ(replayed.movesRecord, record);
}

TEST_F(RulesReplay, ABadCharacterEndsTheReplay) {
    CRoom& room = Play(kTwoCritterRoom, kTwoCritters);
    // A character is 33 plus five times the critter's place in the critter list plus the
    // direction. Place 7 gives 33 + 35 + 1 = 69, but this room has only two critters. The valid
    // second character must not be played either, so the move count stays 0.
    room.movesRecord = std::string(1, char(33 + 5 * 7 + dir_left)) + char(33 + dir_right);
    g_ReplayStep = 0;
    for (int i = 0; i < 100; ++i)
        room.Update();
    EXPECT_EQ(size_t(g_ReplayStep), room.movesRecord.size());
    EXPECT_EQ(room.moves, 0);
}

TEST_F(RulesReplay, AFishCharacterWithoutDirectionIsPassedOver) {
    CRoom& room = Play(kTwoCritterRoom, kTwoCritters);
    // Place 0 with no direction is character 33, which uses up one step without a move. Character
    // 35 then takes the fish from column 1 to column 2.
    room.movesRecord = std::string(1, char(33 + 5 * 0 + dir_none)) + char(33 + 5 * 0 + dir_right);
    g_ReplayStep = 0;
    for (int i = 0; i < 100; ++i)
        room.Update();
    EXPECT_EQ(g_ReplayStep, 2);
    EXPECT_EQ(room.moves, 1);
    EXPECT_EQ(CritterOf(room, kTwoCritters, 'f')->GetX(), 2);
}

// Every placed colliding object stands on its own cells, and the grid holds nothing else.
void ExpectGridMatchesObjects(const CRoom& room) {
    for (const auto& o : room.objects) {
        if (!o->IsPlaced() || o->GetWeight() == ow_none)
            continue;
        const CShape& shape = *o->GetShape();
        for (int i = 0; i < shape.GetXSize(); ++i)
            for (int j = 0; j < shape.GetYSize(); ++j)
                if (shape.GetField(i, j)) {
                    // A failed assertion leaves only this helper, so the caller has to ask
                    // HasFatalFailure before it plays on.
                    ASSERT_EQ(room.GetObjectAt(o->GetX() + i, o->GetY() + j), o.get())
                        << "object " << o->GetId() << " cell " << i << "," << j;
                }
    }
    // Objects of the copy have other addresses, so cells are compared by id, with -1 for an empty
    // one. The margin of eight cells also covers lookups outside the room.
    CRoom rebuilt(room);
    for (int y = -8; y < room.ySize + 8; ++y)
        for (int x = -8; x < room.xSize + 8; ++x) {
            const CRoomObject* a = room.GetObjectAt(x, y);
            const CRoomObject* b = rebuilt.GetObjectAt(x, y);
            ASSERT_EQ(a ? a->GetId() : -1, b ? b->GetId() : -1) << "cell " << x << "," << y;
        }
}

TEST_F(RulesReplay, SeededRandomPlayKeepsTheGridEqualToThePlacedObjects) {
    const std::vector<SPiece> legend = {
        Critter('f', ct_small_fish), Critter('F', ct_big_fish), Critter('c', ct_small_crab), Critter('C', ct_big_crab),
        Critter('s', ct_snail),      Item('a', ow_normal),      Item('b', ow_heavy),         Item('l', ow_floating),
        Item('n', ow_neutral),       Item('x', ow_normal),      Item('*', ow_none),          Item('y', ow_heavy),
    };
    // The 'y' cells touch only at a corner, so that shape has gaps in its bounding box. The
    // snail's row is open at the right edge, which gives objects a way out of the walls.
    const std::vector<std::string> rows = {
        "##############", "#....aa..l...#", "#.f..a...ll..#", "#...###...*..#", "#.b....F...n.#",
        "#.b..x...y...#", "#..###..y..c.#", "#...C..###...#", "#.s...........", "##############",
    };
    // The generator is seeded once for all four games, so they differ from one another yet repeat
    // on each run.
    std::mt19937 random(20261229);
    for (int game = 0; game < 4; ++game) {
        CRoom& room = Play(rows, legend, 3);
        for (int step = 0; step < 300 && room.lostTime < 0; ++step) {
            const uint32_t draw = random() & 0x7FFFFFFF;
            if (draw % 5 == 0)
                room.KeyDown(' ', false, false, false);
            // The remainder 0 to 3 becomes a direction from 1 to 4, never dir_none. A draw of 20
            // presses the space key first and then direction 1.
            Press(room, int(draw % 4) + 1);
            ExpectGridMatchesObjects(room);
            if (HasFatalFailure())
                return;
        }
        g_ActRoom.reset();
    }
}

}  // namespace

namespace {

TEST_F(RulesReplay, UndoStepsKeepPushesApartAndMergePlainMoves) {
    const std::vector<SPiece> legend = {Critter('f', ct_small_fish, dir_right), Item('a', ow_normal)};
    Play({"#########", "#f...a..#", "#########"}, legend);
    const std::vector<std::string> start = Draw(*g_ActRoom, legend);
    // The fish walks from column 1 to column 4 and stops beside the item in column 5, so the next
    // key to the right is the first push.
    for (int i = 0; i < 3; ++i)
        Press(*g_ActRoom, dir_right);
    const std::vector<std::string> beforePush = Draw(*g_ActRoom, legend);
    Press(*g_ActRoom, dir_right);  // pushes the item
    Press(*g_ActRoom, dir_left);   // a turn is a plain move: it joins the push's undo step
    Settle(*g_ActRoom);
    EXPECT_EQ(g_RoomHistory.GetSnapshotsCount(), 2);
    g_RoomHistory.StepBack(1);
    EXPECT_EQ(Draw(*g_ActRoom, legend), beforePush);
    EXPECT_EQ(CritterOf(*g_ActRoom, legend, 'f')->lookDir, dir_right);
    g_RoomHistory.StepBack(1);
    EXPECT_EQ(Draw(*g_ActRoom, legend), start);
}

}  // namespace
