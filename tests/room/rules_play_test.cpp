// Small rooms played with the arrow keys: the room before, the keys, and the room after.
#include <gtest/gtest.h>

#include "doubles.h"
#include "graphics/representation/gr_representation.h"
#include "room/rules/rules_support.h"
#include "rules_rooms.h"

using namespace rooms;

namespace {

// One row of the table: the room as rows of text, the pieces its letters stand for, the keys
// pressed in turn, and the drawing expected at the end. The last two members have defaults, so a
// row may stop after the second drawing. A row that sets lost must spell out the water level
// before it, even when that is only the default -1.
struct SPlayCase {
    const char* name;
    std::vector<std::string> before;
    std::vector<SPiece> legend;
    std::vector<int> keys;
    std::vector<std::string> after;
    // Handed to Play as it is. Rows count from 0 at the top: with level 2, the floating item that
    // starts in row 4 ends in row 2, and so does the one that starts in row 0.
    int waterLevel = -1;
    // Checked in both directions, so a row that leaves it false also asserts that the room is not
    // lost.
    bool lost = false;
};

// Static weight keeps the object where the drawing puts it. In the diagonal contact case it hangs
// over an empty cell and must still be there after the key.
SPiece Dangerous(char symbol) {
    SPiece d = Item(symbol, ow_static);
    d.dangerous = true;
    return d;
}

// These pieces must stay above kCases: objects at namespace scope in one file are initialised in
// order of definition, and the table copies them. The fish faces right, so its first right key
// already moves it. The turning case builds a fish without a direction and needs two right keys to
// advance one cell.
const SPiece kFish = Critter('f', ct_small_fish, dir_right);
const SPiece kBigFish = Critter('F', ct_big_fish, dir_right);
const SPiece kSeahorse = Critter('h', ct_seahorse, dir_right);
const SPiece kTurtle = Critter('t', ct_sea_turtle, dir_right);
// No direction is given, and the table expects a crab to move on its first key either way, without
// a turn before it.
const SPiece kCrab = Critter('c', ct_small_crab);
// The stacked crabs differ only in their letters, so a drawing also shows when two of them have
// changed places.
const SPiece kCrab2 = Critter('d', ct_small_crab);
const SPiece kCrab3 = Critter('e', ct_small_crab);
const SPiece kBigCrab = Critter('C', ct_big_crab);
// The last argument is the side the snail clings to, here the floor below it. The case with a
// snail hanging under an item passes dir_up instead.
const SPiece kSnail = Critter('s', ct_snail, dir_right, dir_down);

// Rows with no keys show what settling alone does. Distance matters when something drops: a normal
// item directly above a small fish is held, but with one empty row between them it kills the fish
// and lands on the floor. Snails may turn a corner in one key: from column 1, row 1 on the ledge
// to column 2, row 2 beside it. A crab goes down with a one-row drop, but over a two-row drop it
// stays level at column 3, and the second right key moves it no further.
const SPlayCase kCases[] = {
    // Pushing by strength: small fish 1, big fish 2, seahorse 0.
    {"small fish pushes a normal item",
     {"#####", "#fa.#", "#####"},
     {kFish, Item('a', ow_normal)},
     {dir_right},
     {"#####", "#.fa#", "#####"}},
    {"small fish cannot push a heavy item",
     {"#####", "#fa.#", "#####"},
     {kFish, Item('a', ow_heavy)},
     {dir_right},
     {"#####", "#fa.#", "#####"}},
    {"big fish pushes a heavy item",
     {"#####", "#Fa.#", "#####"},
     {kBigFish, Item('a', ow_heavy)},
     {dir_right},
     {"#####", "#.Fa#", "#####"}},
    {"seahorse pushes a neutral item",
     {"#####", "#ha.#", "#####"},
     {kSeahorse, Item('a', ow_neutral)},
     {dir_right},
     {"#####", "#.ha#", "#####"}},
    {"seahorse cannot push a normal item",
     {"#####", "#ha.#", "#####"},
     {kSeahorse, Item('a', ow_normal)},
     {dir_right},
     {"#####", "#ha.#", "#####"}},
    {"nobody pushes a static item",
     {"#####", "#Fa.#", "#####"},
     {kBigFish, Item('a', ow_static)},
     {dir_right},
     {"#####", "#Fa.#", "#####"}},
    {"a row of items moves as one",
     {"######", "#fab.#", "######"},
     {kFish, Item('a', ow_normal), Item('b', ow_floating)},
     {dir_right},
     {"######", "#.fab#", "######"}},
    {"one unpushable member blocks the row",
     {"######", "#fab.#", "######"},
     {kFish, Item('a', ow_normal), Item('b', ow_heavy)},
     {dir_right},
     {"######", "#fab.#", "######"}},
    {"a fish facing away turns first, then swims",
     {"#####", "#.f.#", "#####"},
     {Critter('f', ct_small_fish)},
     {dir_right, dir_right},
     {"#####", "#..f#", "#####"}},

    // Falling and holding.
    {"an item pushed off a ledge falls to the floor",
     {"#######", "#fa...#", "###...#", "#.....#", "#######"},
     {kFish, Item('a', ow_normal)},
     {dir_right},
     {"#######", "#.f...#", "###...#", "#..a..#", "#######"}},
    {"a small fish holds a normal item",
     {"#####", "#.a.#", "#.f.#", "#####"},
     {kFish, Item('a', ow_normal)},
     {},
     {"#####", "#.a.#", "#.f.#", "#####"}},
    {"a heavy item crushes a small fish",
     {"#####", "#.a.#", "#.f.#", "#####"},
     {kFish, Item('a', ow_heavy)},
     {},
     {"#####", "#...#", "#.a.#", "#####"},
     -1,
     true},
    {"a big fish holds a heavy item lying on it",
     {"#####", "#.a.#", "#.F.#", "#####"},
     {kBigFish, Item('a', ow_heavy)},
     {},
     {"#####", "#.a.#", "#.F.#", "#####"}},
    {"a heavy item falling onto a big fish kills it",
     {"#####", "#.a.#", "#...#", "#.F.#", "#####"},
     {kBigFish, Item('a', ow_heavy)},
     {},
     {"#####", "#...#", "#...#", "#.a.#", "#####"},
     -1,
     true},
    {"a swimming item holds a normal item in the air like a critter",
     {"#####", "#.a.#", "#.w.#", "#...#", "#####"},
     {Item('a', ow_normal), Item('w', ow_swim)},
     {},
     {"#####", "#.a.#", "#.w.#", "#...#", "#####"},
     4},
    {"a falling normal item kills a small fish that would hold it lying",
     {"######", "#.a..#", "#....#", "#.f..#", "#....#", "######"},
     {kFish, Item('a', ow_normal)},
     {},
     {"######", "#....#", "#....#", "#....#", "#.a..#", "######"},
     -1,
     true},

    // Water: the surface row is 2.
    {"a floating item rises to the surface row and stays",
     {"#....#", "#....#", "#....#", "#....#", "#.a..#", "######"},
     {Item('a', ow_floating)},
     {},
     {"#....#", "#....#", "#.a..#", "#....#", "#....#", "######"},
     2},
    {"a floating item above the surface sinks back to it",
     {"#.a..#", "#....#", "#....#", "#....#", "#....#", "######"},
     {Item('a', ow_floating)},
     {},
     {"#....#", "#....#", "#.a..#", "#....#", "#....#", "######"},
     2},
    {"a neutral item neither sinks nor rises under water",
     {"#....#", "#....#", "#....#", "#.a..#", "#....#", "######"},
     {Item('a', ow_neutral)},
     {},
     {"#....#", "#....#", "#....#", "#.a..#", "#....#", "######"},
     2},
    {"a neutral item falls in the air",
     {"#.a..#", "#....#", "#....#", "#....#", "#....#", "######"},
     {Item('a', ow_neutral)},
     {},
     {"#....#", "#....#", "#.a..#", "#....#", "#....#", "######"},
     2},

    // Crabs walk on what stays, jump down one-row drops and climb one-cell steps.
    {"a crab walks along the floor", {"#####", "#.c.#", "#####"}, {kCrab}, {dir_left}, {"#####", "#c..#", "#####"}},
    {"a crab jumps down a one-row drop",
     {"######", "#.c..#", "###..#", "######"},
     {kCrab},
     {dir_right},
     {"######", "#....#", "###c.#", "######"}},
    {"a crab steps over a deeper drop and stays there",
     {"######", "#.c..#", "###..#", "#....#", "######"},
     {kCrab},
     {dir_right, dir_right},
     {"######", "#..c.#", "###..#", "#....#", "######"}},
    {"a crab climbs a one-cell step",
     {"######", "#....#", "#.c#.#", "######"},
     {kCrab},
     {dir_right},
     {"######", "#..c.#", "#..#.#", "######"}},
    {"a big crab pushes a heavy item",
     {"######", "#Ca..#", "######"},
     {kBigCrab, Item('a', ow_heavy)},
     {dir_right},
     {"######", "#.Ca.#", "######"}},

    // Snails crawl along their surface.
    {"a snail on a floor crawls straight on",
     {"#####", "#s..#", "#####"},
     {kSnail},
     {dir_right},
     {"#####", "#.s.#", "#####"}},
    {"a snail climbs onto a wall in front without leaving its cell",
     {"####", "#.s#", "####"},
     {kSnail},
     {dir_right, dir_right},
     {"####", "#.s#", "####"}},
    {"a snail goes around the end of a ledge",
     {"######", "#s...#", "##...#", "#....#", "######"},
     {kSnail},
     {dir_right},
     {"######", "#....#", "##s..#", "#....#", "######"}},
    {"an item with a snail clinging under it does not fall",
     {"#####", "#.a.#", "#.s.#", "#...#", "#####"},
     {Item('a', ow_normal), Critter('s', ct_snail, dir_right, dir_up)},
     {},
     {"#####", "#.a.#", "#.s.#", "#...#", "#####"}},

    // Crabs stacked on crabs (one object per symbol): what rests on a crab rests on whatever holds
    // that crab.
    {"a small crab stays above a stack of small crabs on a big crab",
     {"#####", "#.c.#", "#...#", "#.d.#", "#.e.#", "#.C.#", "#####"},
     {kCrab, kCrab2, kCrab3, kBigCrab},
     {},
     {"#####", "#.c.#", "#...#", "#.d.#", "#.e.#", "#.C.#", "#####"}},
    {"a heavy item crushes a stack of small crabs",
     {"#####", "#.a.#", "#.c.#", "#.d.#", "#.e.#", "#####"},
     {kCrab, kCrab2, kCrab3, Item('a', ow_heavy)},
     {},
     {"#####", "#...#", "#...#", "#...#", "#.a.#", "#####"},
     -1,
     true},
    {"a heavy item dropping onto a small crab on a big crab crushes the small crab",
     {"#####", "#.a.#", "#...#", "#.c.#", "#.C.#", "#####"},
     {kCrab, kBigCrab, Item('a', ow_heavy)},
     {},
     {"#####", "#...#", "#...#", "#.a.#", "#.C.#", "#####"},
     -1,
     true},

    // A snail and what it clings to are pushed together, and a snail is never pushed.
    {"a snail clinging on top of an item stops a push of it",
     {"######", "#..s.#", "#.fa.#", "######"},
     {kFish, Item('a', ow_normal), kSnail},
     {dir_right},
     {"######", "#..s.#", "#.fa.#", "######"}},
    {"an item pushed out of the room is gone",
     {"######", "#fa...", "######"},
     {kFish, Item('a', ow_normal)},
     {dir_right, dir_right, dir_right, dir_right},
     {"######", "#....f", "######"}},

    // Dangerous objects kill on orthogonal contact only, except the sea turtle.
    {"a dangerous item kills a fish that touches it",
     {"#####", "#f.d#", "#####"},
     {kFish, Dangerous('d')},
     {dir_right},
     {"#####", "#..d#", "#####"},
     -1,
     true},
    {"diagonal contact with a dangerous item is harmless",
     {"#####", "#..d#", "#f..#", "#####"},
     {kFish, Dangerous('d')},
     {dir_right},
     {"#####", "#..d#", "#.f.#", "#####"}},
    {"a dangerous item leaves the sea turtle alive",
     {"#####", "#t.d#", "#####"},
     {kTurtle, Dangerous('d')},
     {dir_right},
     {"#####", "#.td#", "#####"}},
};

// A class of its own, because GetParam() needs the parameter interface, while the TEST_F tests
// below run on plain RulesTest and have no parameter.
class RulesPlay : public RulesTest, public ::testing::WithParamInterface<SPlayCase> {};

// Plays one table row: build the room, let it settle, press the keys, then compare the drawing,
// the lost state and the grid.
TEST_P(RulesPlay, RoomAfterKeys) {
    const SPlayCase& c = GetParam();
    CRoom& room = Play(c.before, c.legend, c.waterLevel);
    // Falls and deaths that the starting position causes happen here, before the first key. For a
    // row without keys this is the whole test.
    Settle(room);
    for (int dir : c.keys)
        Press(room, dir);
    EXPECT_EQ(Draw(room, c.legend), c.after);
    // A negative lostTime means that the room is not lost, so zero already counts as lost.
    EXPECT_EQ(room.lostTime >= 0, c.lost);
    // The grid holds exactly the placed colliding objects.
    CRoom copy(room);
    // The scan goes eight cells past each edge because objects can leave the room, as the pushed
    // item does in one case. For a room six cells wide, x runs from -8 to 13.
    for (int y = -8; y < room.ySize + 8; ++y)
        for (int x = -8; x < room.xSize + 8; ++x) {
            const CRoomObject* a = room.GetObjectAt(x, y);
            const CRoomObject* b = copy.GetObjectAt(x, y);
            // Ids are compared rather than pointers. An empty cell counts as -1, since 0 is a real
            // id, that of the walls. The assertion stops at the first differing cell and prints
            // its position.
            ASSERT_EQ(a ? a->GetId() : -1, b ? b->GetId() : -1) << x << "," << y;
        }
}

// The drawing lets free objects bob: what a wall holds does not, nor what arrived after the last fall test.
TEST_F(RulesTest, FloatGroupsFollowWhatHoldsAnObject) {
    const std::vector<SPiece> legend = {Item('a', ow_floating), Item('b', ow_normal), Item('*', ow_none)};
    // The water surface is row 1, where 'a' already floats with nothing beneath it, while 'b' lies
    // on the bottom wall.
    CRoom& room = Play({"#.....#", "#.a...#", "#.....#", "#*..b.#", "#######"}, legend, 1);
    // Nothing is asserted straight after this call. The groups are first read once Settle has run.
    room.UpdateFloatGroups();  // before the first fall test
    Settle(room);
    // Looks the object up by its letter on each call, so it reads the group as it is at that
    // moment.
    const auto group = [&](char symbol) { return ObjectOf(room, legend, symbol)->floatGroup; };
    // An object that nothing holds forms a group under its own id; -1 marks one that is held, such
    // as 'b' on the floor.
    EXPECT_EQ(group('a'), ObjectOf(room, legend, 'a')->GetId());
    EXPECT_EQ(group('b'), -1);
    EXPECT_EQ(group('*'), ObjectOf(room, legend, '*')->GetId());
    // Object 0 is the walls, which never join a group here.
    EXPECT_EQ(room.GetObject(0)->floatGroup, -1);
    // The new item hangs at column 3, row 1, and no Settle runs between adding it and the update.
    CRoomObject* added = fixtures::AddItem(room, ow_normal, 3, 1);
    room.UpdateFloatGroups();
    EXPECT_EQ(added->floatGroup, added->GetId());
    EXPECT_EQ(group('b'), -1);
}

// When a script blocks the second half of a climb, the crab stays on the step's top row and the room
// settles and comes to rest, as after any other step.
TEST_F(RulesTest, ABlockedSecondHalfOfAClimbLetsTheRoomSettle) {
    const std::vector<SPiece> legend = {kCrab, Item('a', ow_static)};
    // The crab starts at column 2, row 2. Its climb goes up to row 1 first and then across to
    // column 3, on top of the step.
    CRoom& room = Play({"######", "#...a#", "#.c#.#", "######"}, legend);
    Settle(room);
    CRoomObject* block = ObjectOf(room, legend, 'a');
    // The event number alone is not enough, so the hook also checks the kind of motion. It puts
    // the block on the cell that the second half of the climb needs, column 3, row 1.
    doubles::g_EventHook = [&](int event, const std::vector<double>&) {
        if (event == 1 && room.motionKind == as_jumping_up)
            room.MoveObjectTo(block, 3, 1);
    };
    Press(room, dir_right);
    // The hook is global but its lambda refers to locals of this test, so it must be gone before
    // they are.
    doubles::g_EventHook = nullptr;
    // The crab has gained its row but not its column: it stays at column 2, row 1, with an empty
    // cell below it.
    EXPECT_EQ(Draw(room, legend), (std::vector<std::string>{"######", "#.ca.#", "#..#.#", "######"}));
    EXPECT_EQ(room.motionKind, as_none);
    // The half-finished climb still counts as one move.
    EXPECT_EQ(room.moves, 1);
}

// A death raises events, which may change the room before the next critter's crush test: that test
// sees the room as the events left it.
TEST_F(RulesTest, ACrushTestAfterADeathSeesWhatTheDeathEventsChanged) {
    const std::vector<SPiece> legend = {kCrab, kCrab2, Item('a', ow_heavy)};
    // There is no Settle here, since it would crush the stack before the hook is in place. The
    // fall test is called directly below.
    CRoom& room = Play({"#####", "#.a.#", "#.c.#", "#.d.#", "#####"}, legend);
    CRoomObject* heavy = ObjectOf(room, legend, 'a');
    int deaths = 0;
    doubles::g_EventHook = [&](int event, const std::vector<double>&) {
        // The counter goes up on each death, but only the first one gets past this line. Other
        // events leave it alone because the left side already decides.
        if (event != se_death || deaths++ > 0)
            return;
        // From here on nothing presses on the remaining crab. Had the victims been fixed before
        // the first death event, both crabs would die and deaths would be 2.
        room.RemoveFromGrid(heavy);
        heavy->SetPlaced(false);
    };
    // Starts false so that the check below proves TestFall set it.
    bool died = false;
    room.TestFall(dir_down, died);
    doubles::g_EventHook = nullptr;
    EXPECT_TRUE(died);
    EXPECT_EQ(deaths, 1);
    int live = 0;
    // Counts the survivors without saying which crab lives, so the test does not depend on the
    // order in which crabs are tested.
    for (int i = 0; i < room.GetObjectsCount(); ++i)
        live += room.GetObject(i)->IsCritter() && rules::IsLive(room.GetObject(i)) ? 1 : 0;
    EXPECT_EQ(live, 1);
}

// GoogleTest accepts only letters, digits and underscores in these names and requires them to be
// unique. "a crab jumps down a one-row drop" becomes a_crab_jumps_down_a_one_row_drop, so two rows
// must not differ in punctuation alone.
INSTANTIATE_TEST_SUITE_P(Rooms, RulesPlay, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
});

}  // namespace
