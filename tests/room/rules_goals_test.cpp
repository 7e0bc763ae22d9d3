// Beams, stars, exits, the goals, the move limit and the exact order of a step's events.
#include <gtest/gtest.h>

#include "doubles.h"
#include "room/active_room.h"
#include "room/model/selection.h"
#include "room/rules/rules_support.h"
#include "rules_rooms.h"

using namespace rooms;

namespace {

const SPiece kFish = Critter('f', ct_small_fish, dir_right);
const SPiece kEmitter = Item('e', ow_static);

// Only marks the piece in the legend; GoalTypes copies the flag onto the placed object itself.
SPiece GoalItem(char symbol, int weight) {
    SPiece p = Item(symbol, weight);
    p.goal = true;
    return p;
}

class RulesGoals : public RulesTest {};

TEST_F(RulesGoals, BeamLengthsAndKills) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::vector<SPiece> legend;
        int expectedLength;
        bool lost;
    };
    const SPiece turtle = Critter('t', ct_sea_turtle, dir_right);
    // Lengths count the cells after the emitter. In "#e..f.#" the beam ends up crossing two empty
    // cells, the dead fish and one more cell, which makes 4; the turtle in the same place stops it
    // after 2.
    const Case cases[] = {
        // Nine empty cells, then five beyond the room's edge.
        {"leaves the room", {"##########", "e.........", "##########"}, {kEmitter}, 14, false},
        {"blocked at once", {"#####", "#ea.#", "#####"}, {kEmitter, Item('a', ow_static)}, 0, false},
        // Killing leaves the lengths; the death wait then measures them through the body.
        {"kills a fish", {"#######", "#e..f.#", "#######"}, {kEmitter, kFish}, 4, true},
        {"the sea turtle stops it and lives", {"#######", "#e..t.#", "#######"}, {kEmitter, turtle}, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRoom& room = Play(c.rows, c.legend);
        // The beam is added once the room is built, starting in the object's cell (0, 0), so the
        // update below is the first to measure it.
        ObjectOf(room, c.legend, 'e')->beams.emplace_back(bt_normal, 0, 0, dir_right);
        room.Update();  // the first settling kills; the end of the tick measures
        // lostTime stays at -1 until the room is lost, so any value from 0 up means a loss.
        EXPECT_EQ(room.lostTime >= 0, c.lost);
        EXPECT_EQ(ObjectOf(room, c.legend, 'e')->beams[0].al, c.expectedLength);
        // The reference room points into g_ActRoom and must not be used after this line.
        g_ActRoom.reset();
    }
}

TEST_F(RulesGoals, BeamsPassDeadCrittersButCountStopsAtThem) {
    const std::vector<SPiece> legend = {kEmitter, Item('g', ow_static), Critter('d', ct_small_fish)};
    // The emitter and the target are both two cells tall, so each row carries its own beam to the
    // same target. The body lies only in the upper row.
    CRoom& room = Play({"#######", "e.d.g.#", "e...g.#", "#######"}, legend);
    CRoomObject* emitter = ObjectOf(room, legend, 'e');
    emitter->beams.emplace_back(bt_normal, 0, 0, dir_right);
    emitter->beams.emplace_back(bt_normal, 0, 1, dir_right);
    CritterOf(room, legend, 'd')->SetDead(true);
    room.UpdateBeams(false);
    EXPECT_EQ(emitter->beams[0].al, 3);  // through the body up to the target
    // Both beams reach the target by length, yet only the lower one counts, because the count
    // stops at the dead critter in the upper row.
    EXPECT_EQ(room.CountBeamsHittingObject(ObjectOf(room, legend, 'g')), 1);
    // Alive again, the critter would be killed in play. Leaving game mode first is what keeps the
    // next update from losing the room.
    CritterOf(room, legend, 'd')->SetDead(false);
    room.LeaveGameMode(false, true);
    room.UpdateBeams(true);  // in the editor nothing dies and a live critter does not stop the beam
    EXPECT_EQ(room.lostTime, -1);
    EXPECT_EQ(emitter->beams[0].al, 3);
    EXPECT_EQ(emitter->beams[0].prevl, 3);
}

// An emitter whose direction is none or unknown sends no beam, also from a cell its object leaves clear.
TEST_F(RulesGoals, EmittersWithoutAKnownDirectionSendNoBeam) {
    const std::vector<SPiece> legend = {Item('*', ow_none), kEmitter, Item('g', ow_static)};
    CRoom& room = Play({"########", "#*.e.g.#", "########"}, legend);
    CRoomObject* star = ObjectOf(room, legend, '*');
    CRoomObject* emitter = ObjectOf(room, legend, 'e');
    // The values on either side of the known directions are tried along with one well beyond them,
    // since a direction used as an index would read outside its table.
    for (int dir : {int(dir_none), int(dir_count), 9, -1}) {
        SCOPED_TRACE(dir);
        // Assigning replaces the beams of the previous round. The second beam has a known
        // direction and shows that the star can still emit.
        star->beams.assign({SBeamEmitor(bt_normal, 0, 0, dir), SBeamEmitor(bt_normal, 0, 0, dir_right)});
        // Offset (1, 0) lies outside the one-cell emitter, in the empty cell next to the target. A
        // beam sent from there would hit the target, which the count below rules out.
        emitter->beams.assign({SBeamEmitor(bt_normal, 1, 0, dir)});
        room.LeaveGameMode(false, true);
        room.UpdateBeams(false);
        EXPECT_EQ(star->beams[0].al, 0);
        // The star is in column 1 and the emitter in column 3, so one free cell lies between them.
        EXPECT_EQ(star->beams[1].al, 1);
        EXPECT_EQ(emitter->beams[0].al, 0);
        EXPECT_EQ(room.CountBeamsHittingObject(ObjectOf(room, legend, 'g')), 0);
    }
}

TEST_F(RulesGoals, StarIsCollectedByTheCritterEnteringIt) {
    const std::vector<SPiece> legend = {kFish, Item('*', ow_none)};
    CRoom& room = Play({"#####", "#f*.#", "#####"}, legend);
    Settle(room);
    doubles::g_ScriptCalls.clear();
    Press(room, dir_right);
    EXPECT_EQ(room.collectedStars, 1);
    // The collected star leaves the grid but stays in the room's object list, so numbers of other
    // objects do not shift.
    EXPECT_FALSE(ObjectOf(room, legend, '*')->IsPlaced());
    // Objects are numbered by their place in the legend plus one: 2 is the star and 1 the fish
    // that entered it.
    EXPECT_EQ(EventsOf({10, 32}), (std::vector<std::string>{"Event:10 2 1", "Event:32 1"}));
}

TEST_F(RulesGoals, CritterHalfOutsideIsWalkedOutAndControlPasses) {
    // A two-cell fish stands half outside after one step and is walked out by the automatic exits.
    const std::vector<SPiece> legend = {Critter('F', ct_big_fish, dir_right), Critter('f', ct_small_fish, dir_right)};
    CRoom& room = Play({"######", "#.FF..", "#f####", "######"}, legend);
    room.SetActiveCritter(CritterOf(room, legend, 'F'));
    // The fish starts on columns 2 and 3 of a room six wide. Two presses bring it to 4 and 5, and
    // the third puts its front on 6, outside. It goes the rest of the way without a key.
    for (int i = 0; i < 3; ++i)
        Press(room, dir_right);
    EXPECT_FALSE(ObjectOf(room, legend, 'F')->IsPlaced());
    EXPECT_EQ(room.activeCritter, CritterOf(room, legend, 'f'));
    // The small fish is still inside, so one critter leaving does not solve the room.
    EXPECT_EQ(room.solvedTime, -1);
    EXPECT_EQ(EventsOf({9}), std::vector<std::string>{"Event:9 1"});
}

TEST_F(RulesGoals, GoalTypes) {
    struct Case {
        const char* name;
        int goal;
        std::vector<std::string> rows;
        std::vector<SPiece> legend;
        std::vector<int> keys;
        bool withSelection;
        bool solved;
    };
    // The two standard cases differ by one key. The fish starts in column 1 of five, so three
    // steps take it to column 4, still inside, and the fourth takes it out. Cases without keys are
    // decided by settling alone.
    const Case cases[] = {
        {"standard: the last critter swam out",
         rgt_standard,
         {"#####", "#f...", "#####"},
         {kFish},
         {dir_right, dir_right, dir_right, dir_right},
         false,
         true},
        {"standard: not while one is in the room",
         rgt_standard,
         {"#####", "#f...", "#####"},
         {kFish},
         {dir_right, dir_right, dir_right},
         false,
         false},
        {"get out: the goal item pushed out",
         rgt_get_out,
         {"#####", "#fa..", "#####"},
         {kFish, GoalItem('a', ow_normal)},
         {dir_right, dir_right, dir_right},
         false,
         true},
        {"get out ignores critters that are no goal",
         rgt_get_out,
         {"#####", "#f...", "#####"},
         {kFish},
         {},
         false,
         true},
        {"move: a pushed goal item",
         rgt_move,
         {"#####", "#fa.#", "#####"},
         {kFish, GoalItem('a', ow_normal)},
         {dir_right},
         false,
         true},
        {"move: not a goal critter's own step",
         rgt_move,
         {"#####", "#f..#", "#####"},
         {[] {
             // Built in place because GoalItem makes items only. The flag is what matters here: a
             // goal critter that moves itself must not satisfy this goal.
             SPiece f = Critter('f', ct_small_fish, dir_right);
             f.goal = true;
             return f;
         }()},
         {dir_right},
         false,
         false},
        {"on place: without a goal selection",
         rgt_get_on_place,
         {"#####", "#fa.#", "#####"},
         {kFish, GoalItem('a', ow_normal)},
         {},
         false,
         true},
        {"on place: half inside is not enough",
         rgt_get_on_place,
         {"######", "#.aa.#", "######"},
         {GoalItem('a', ow_normal)},
         {},
         true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRoom& room = Play(c.rows, c.legend);
        room.SetGoal(c.goal);
        // Object 0 is not a legend piece, hence the offset of one.
        for (size_t i = 0; i < c.legend.size(); ++i)
            room.GetObject(int(i) + 1)->goal = c.legend[i].goal;
        // The item fills cells (2, 1) and (3, 1), whose centres are at x 2.5 and 3.5. The square
        // drawn below runs from x 2 to 3, so it holds the first centre and misses the second.
        if (c.withSelection) {
            // Covers the centre of cell (2, 1) only.
            auto goal = std::make_unique<CSelection>("Goal", CColor(255, 255, 255, 255));
            for (SPosF p : {SPosF(2, 1), SPosF(3, 1), SPosF(3, 2), SPosF(2, 2)})
                goal->AddPointTo(goal->VertexCount(), p);
            // The room takes ownership; goal is null from here on.
            room.AddSelection(std::move(goal));
        }
        // Needed even when there are no keys, since the goal is judged while the room runs.
        Settle(room);
        for (int dir : c.keys)
            Press(room, dir);
        EXPECT_EQ(room.solvedTime >= 0, c.solved);
        g_ActRoom.reset();
    }
}

TEST_F(RulesGoals, MoveLimitLosesWhenTheLastMoveEnds) {
    const std::vector<SPiece> legend = {kFish};
    CRoom& room = Play({"######", "#f...#", "######"}, legend);
    room.maxMoves = 2;
    Press(room, dir_right);
    // One move below the limit the room goes on; reaching the limit, not exceeding it, loses.
    EXPECT_EQ(room.lostTime, -1);
    Press(room, dir_right);
    EXPECT_GE(room.lostTime, 0);
    EXPECT_EQ(room.moves, 2);
    // The loss is reported once, even though the room keeps running after it.
    EXPECT_EQ(EventsOf({28}).size(), 1u);
}

TEST_F(RulesGoals, PushOffALedgeRaisesItsEventsInOrder) {
    const std::vector<SPiece> legend = {kFish, Item('a', ow_normal)};
    // The push takes the item from column 2 to column 3, past the end of the ledge. It then falls
    // two cells, from row 1 to row 3, which is why the list has one step between the start of the
    // fall and the landing.
    CRoom& room = Play({"#######", "#fa...#", "###...#", "#.....#", "#######"}, legend);
    Settle(room);
    // Events from settling are dropped, because the whole list is compared and any extra entry
    // would fail the test.
    doubles::g_ScriptCalls.clear();
    Press(room, dir_right);
    const std::vector<std::string> expected = {
        "Event:0 1 2 33", "Event:2 1 2", "Event:0 2 2 33", "Event:2 2 2",  // the push starts
        "Event:14 1 2",                                                    // the attempt succeeded
        "Event:21",       "Event:1 1 2", "Event:1 2 2",                    // it ends
        "Event:4 2 4 5",  "Event:6 2 4", "Event:3 2 2",                    // the item starts to fall
        "Event:3 1 2",                                                     // the fish stops
        "Event:21",       "Event:5 2 4", "Event:4 2 4 5",                  // one cell further
        "Event:21",       "Event:5 2 4",                                   // it lands
        "Event:7 2 4",
    };
    EXPECT_EQ(Events(), expected);
}

}  // namespace

namespace {

TEST_F(RulesGoals, WaterEventsAtTheSurface) {
    // The surface is row 2: a turtle swimming down from the air enters the water once, and its top
    // row coming back above the surface leaves it.
    const std::vector<SPiece> legend = {Critter('t', ct_sea_turtle, dir_right)};
    CRoom& room = Play({"#####", "#.t.#", "#...#", "#...#", "#...#", "#####"}, legend, 2);
    Settle(room);
    doubles::g_ScriptCalls.clear();
    // The turtle passes through rows 2, 3, 2 and 1. The steps between 2 and 3 stay under water and
    // raise neither event.
    for (int dir : {dir_down, dir_down, dir_up, dir_up})
        Press(room, dir);
    EXPECT_EQ(EventsOf({11, 12}), (std::vector<std::string>{"Event:11 1", "Event:12 1"}));
}

TEST_F(RulesGoals, AnItemASnailClingsToMovesOnlyWithTheSnail) {
    // The snail anchors the item: a fish cannot push it, as the snail cannot be pushed.
    const std::vector<SPiece> legend = {Critter('f', ct_small_fish, dir_right), Item('a', ow_normal),
                                        Critter('s', ct_snail, dir_right, dir_down)};
    // The snail's last argument is the side it clings to, and the item lies directly below it. The
    // cell to the right of the item is free, so only the snail can stop the push.
    CRoom& room = Play({"######", "#.s..#", "#fa..#", "######"}, legend);
    Press(room, dir_right);
    EXPECT_EQ(Draw(room, legend), (std::vector<std::string>{"######", "#.s..#", "#fa..#", "######"}));
    // The unchanged drawing alone would not say why the push failed; this confirms that the snail
    // is holding the item.
    EXPECT_EQ(room.ObjectStickedToSnail(CritterOf(room, legend, 's')), ObjectOf(room, legend, 'a'));
}

}  // namespace
