// Removing objects and shape cells, also from inside the events of a running step.
#include <gtest/gtest.h>

#include "doubles.h"
#include "room/active_room.h"
#include "room/rules/rules_support.h"
#include "rules_rooms.h"

using namespace rooms;

namespace {

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class RulesRemoving : public RulesTest {};

TEST_F(RulesRemoving, ShapeCellsComeOffAndTheLastOneTakesTheObject) {
    CRoom room(10, 8, 30, 30);
    room.CreateWalls(true, false);
    CRoomObject* item = fixtures::AddItem(room, ow_normal, 4, 5, 2, 1);
    CRoomObject* other = fixtures::AddItem(room, ow_normal, 7, 5);
    // The emitter sits on the second cell of the shape, which is room cell 4 + 1 = 5. Once the
    // left cell is gone, the item starts at 5 and the same room cell is 5 + 0.
    item->AddBeam(bt_normal, 1, 0, dir_up);

    EXPECT_TRUE(room.RemoveFieldFromObject(item->GetId(), 4, 5));
    EXPECT_EQ(item->GetPos(), SPos(5, 5));
    EXPECT_EQ(item->GetShape()->GetXSize(), 1);
    EXPECT_EQ(item->GetBeam(0).x, 0);  // the emitter stays on its room cell
    EXPECT_EQ(room.GetObjectAt(4, 5), nullptr);
    EXPECT_EQ(room.GetObjectAt(5, 5), item);

    // An unknown object and a cell outside the item both return true and change nothing. True
    // therefore does not mean that a cell was removed.
    EXPECT_TRUE(room.RemoveFieldFromObject(99, 5, 5));
    EXPECT_TRUE(room.RemoveFieldFromObject(item->GetId(), 10, 5));
    EXPECT_EQ(room.GetObjectAt(5, 5), item);

    // False reports that the object itself has gone. The item pointer is not used after this, and
    // the object behind it moves from id 2 to 1.
    EXPECT_FALSE(room.RemoveFieldFromObject(item->GetId(), 5, 5));
    EXPECT_EQ(room.GetObjectsCount(), 2);
    EXPECT_EQ(other->GetId(), 1);
    EXPECT_EQ(room.GetObjectAt(5, 5), nullptr);

    // The walls lose any cell but the last.
    CRoomObject* walls = room.GetObject(0);
    EXPECT_TRUE(room.RemoveFieldFromObject(0, 0, 0));
    EXPECT_EQ(room.GetObjectAt(0, 0), nullptr);
    EXPECT_EQ(walls->GetShape()->GetField(0, 0), 0);
}

TEST_F(RulesRemoving, RemovingTheActiveCritterHandsControlOn) {
    const std::vector<SPiece> legend = {Critter('a', ct_small_fish), Critter('b', ct_big_fish)};
    CRoom& room = Play({"#####", "#a.b#", "#####"}, legend);
    CCritter* b = CritterOf(room, legend, 'b');
    // Drops the calls made while the room was built, so that EventsOf sees only those of the
    // removal.
    doubles::g_ScriptCalls.clear();
    // The handover events still carry the old ids, 1 for 'a' and 2 for 'b', although 'b' ends up
    // as critter number 0.
    room.RemoveObject(room.activeCritter);
    EXPECT_EQ(room.activeCritter, b);
    EXPECT_EQ(b->critterNumber, 0);
    EXPECT_EQ(room.critters.size(), 1u);
    // Control passes on before the objects behind the removed one move up.
    EXPECT_EQ(EventsOf({16, 17}), (std::vector<std::string>{"Event:17 1", "Event:16 2"}));
    // With no critter left to take over, the active critter becomes null.
    room.RemoveObject(b);
    EXPECT_EQ(room.activeCritter, nullptr);
    EXPECT_TRUE(room.critters.empty());
    room.Update();  // the removed objects go at the end of the tick
    EXPECT_TRUE(room.removedObjects.empty());
}

// Scripts may remove objects in the middle of a step; the room stays whole and nothing dangles.
TEST_F(RulesRemoving, ObjectsRemovedInsideEvents) {
    // One removal to try: the event that triggers it and the letter of the object that goes.
    struct Case {
        const char* name;
        int event;
        char victim;
    };
    const Case cases[] = {
        {"the pushed item in OnMoveBegin", 0, 'a'},  {"the pushing critter in OnMoveBegin", 0, 'f'},
        {"the star in OnStarCollect", 10, '*'},      {"the collecting critter in OnStarCollect", 10, 'f'},
        {"the falling item in OnFallBegin", 4, 'a'},
    };
    const std::vector<SPiece> legend = {Critter('f', ct_small_fish, dir_right), Item('a', ow_normal),
                                        Item('*', ow_none), Item('b', ow_normal)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two keys reach all the listed events: the first pushes 'a' off the ledge, and the second
        // takes the fish onto the star in column 3.
        CRoom& room = Play({"#######", "#fa*.b#", "###...#", "#.....#", "#######"}, legend);
        Settle(room);
        CRoomObject* victim = ObjectOf(room, legend, c.victim);
        bool removed = false;
        doubles::g_EventHook = [&](int event, const std::vector<double>&) {
            if (event == c.event && !removed) {
                // Set before the call, because RemoveObject can raise events itself and so enter
                // this hook again.
                removed = true;
                room.RemoveObject(victim);
            }
        };
        Press(room, dir_right);
        Press(room, dir_right);
        doubles::g_EventHook = nullptr;
        // Without this check a case whose event never came would pass without testing anything.
        EXPECT_TRUE(removed);
        for (int i = 0; i < room.GetObjectsCount(); ++i)
            EXPECT_EQ(room.GetObject(i)->GetId(), i);
        // From here on the victim pointer is only compared, never followed, as the object may no
        // longer exist.
        EXPECT_NE(room.motionObject, victim);
        EXPECT_NE(room.activeCritter, victim);
        for (int y = -8; y < room.ySize + 8; ++y)
            for (int x = -8; x < room.xSize + 8; ++x)
                ASSERT_NE(room.GetObjectAt(x, y), victim) << x << "," << y;
        // Leaves no active room behind for the next case to start with.
        g_ActRoom.reset();
    }
}

}  // namespace
