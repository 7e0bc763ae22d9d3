// The grid with its border, placement, copies, the critter list, queries and editing.
#include <gtest/gtest.h>

#include "graphics/animator.h"
#include "graphics/representation/gr_representation.h"
#include "imaging/scene/room_gr_representation.h"
#include "menus/profile/profile.h"
#include "room/model/selection.h"
#include "room_fixtures.h"
#include "support/temp_dir.h"

namespace {

using fixtures::AddCritter;
using fixtures::AddItem;

// Every grid cell holds exactly the placed colliding object that covers it.
void ExpectGridMatchesObjects(const CRoom& room) {
    // The scan runs eight cells past each side, so a 21 x 16 room is checked for x from -8 to 28
    // and y from -8 to 23. The expected object comes from the object list alone, never from the
    // grid, so a stale or missing grid pointer shows up as a difference.
    for (int y = -8; y < room.GetYSize() + 8; ++y) {
        for (int x = -8; x < room.GetXSize() + 8; ++x) {
            // Null is an expectation too: an inside cell that no shape covers must hold no
            // pointer. If two colliding shapes overlapped, the later one in the list would be
            // expected.
            CRoomObject* expected = nullptr;
            for (const auto& o : room.objects) {
                if (!o->IsPlaced() || !o->IsColliding() || !o->GetShape())
                    continue;
                if (o->GetShape()->GetField(x - o->GetX(), y - o->GetY()))
                    expected = o.get();
            }
            // Border cells are compared only where a shape itself reaches into them. Leftover
            // pointers in the border go unnoticed here, so tests that care about them look at
            // border cells directly.
            const bool border = !room.IsInside(x, y);
            if (border && expected == nullptr)
                continue;  // walls spread into the border
            EXPECT_EQ(room.GetObjectAt(x, y), expected) << x << "," << y;
        }
    }
}

using RoomGridTest = RoomTest;

// The border is eight cells deep: with 21 columns and 16 rows its outermost cells are x = -8 and
// 28, y = -8 and 23. A wall at the room's edge answers for the border cells straight out from it.
TEST_F(RoomGridTest, WallsSpreadIntoTheBorderButNotTheCorners) {
    CRoom room(21, 16, 30, 30);
    room.CreateWalls(true, false);
    CRoomObject* walls = room.GetObject(0);
    EXPECT_EQ(room.GetObjectAt(-8, 5), walls);
    EXPECT_EQ(room.GetObjectAt(28, 5), walls);
    EXPECT_EQ(room.GetObjectAt(5, -8), walls);
    EXPECT_EQ(room.GetObjectAt(5, 23), walls);
    EXPECT_EQ(room.GetObjectAt(-8, -8), nullptr);  // corner block
    // One cell beyond the border, at -9 or 29, a query must still answer, with no object and a
    // free position, instead of reading outside the grid.
    EXPECT_EQ(room.GetObjectAt(-9, 0), nullptr);
    EXPECT_EQ(room.GetObjectAt(29, 0), nullptr);
    EXPECT_TRUE(room.PosIsFree(-9, 0));
    EXPECT_FALSE(room.IsInside(-1, 5));
    EXPECT_EQ(room.GetObjectAt(5, 5), nullptr);
    EXPECT_EQ(room.GetCritterAt(0, 5), nullptr);  // a wall is no critter

    // Unplacing has to clear the cells the wall spread into as well as those its shape covers,
    // hence the walk along row 0 from -8 to 28 and the look at a cell deep in the left border.
    room.UnplaceObject(walls);
    for (int x = -8; x < 29; ++x)
        EXPECT_EQ(room.GetObjectAt(x, 0), nullptr) << x;
    EXPECT_EQ(room.GetObjectAt(-3, 4), nullptr);
}

TEST_F(RoomGridTest, PlacementKeepsTheGridInvariant) {
    CRoom room(21, 16, 30, 30);
    room.CreateWalls(true, false);
    // An object of weight ow_none counts as placed but takes no grid cell, so it is found only by
    // the query for non-colliding objects.
    CRoomObject* star = AddItem(room, ow_none, 4, 4);
    EXPECT_TRUE(star->IsPlaced());
    EXPECT_EQ(room.GetObjectAt(4, 4), nullptr);
    EXPECT_EQ(room.GetNonCollidingObjectAt(4, 4), star);

    CCritter* fish = AddCritter(room, ct_small_fish, cc_fish, 3, 3);
    EXPECT_EQ(room.GetCritterAt(3, 3), fish);
    CRoomObject* stone = AddItem(room, ow_heavy, 6, 6, 2, 2);
    // The 2 x 2 stone goes from (6, 6) to (7, 8) and then covers columns 7 to 8 and rows 8 to 9.
    // (8, 9) is its far corner, and (6, 6) must be empty again.
    room.MoveObjectTo(stone, 7, 8);
    EXPECT_EQ(room.GetObjectAt(6, 6), nullptr);
    EXPECT_EQ(room.GetObjectAt(8, 9), stone);
    ExpectGridMatchesObjects(room);

    // An object moved behind the grid's back is still scrubbed out completely.
    stone->SetXY(1, 1);
    // Now neither the position nor the weight leads to the cells that still hold the stone at (7,
    // 8). The scrub has to find them by the pointer, and the loop checks the whole grid, border
    // included.
    stone->SetWeight(ow_none);
    room.ScrubFromGrid(stone);
    for (CRoomObject* cell : room.grid)
        EXPECT_NE(cell, stone);
}

TEST_F(RoomGridTest, CopiesAreDeepAndMapPointersByPosition) {
    auto room = fixtures::MakeFullRoom();
    room->motionObject = room->GetObject(3);
    room->prevCritterA = room->GetCritterByIndex(2);
    room->activeCritter = room->GetCritterByIndex(4);
    // From here an object's id need not equal its place in the list. A copy that looked pointers
    // up by id could pick the wrong object or none, so the checks below compare list positions.
    room->GetObject(5)->SetId(42);  // scripts may renumber objects
    auto copy = std::make_unique<CRoom>(*room);
    const int active = room->IndexOfObject(room->activeCritter);
    EXPECT_EQ(copy->IndexOfObject(copy->activeCritter), active);
    EXPECT_EQ(copy->motionObject, copy->GetObject(3));
    EXPECT_EQ(copy->prevCritterA, copy->GetCritterByIndex(2));
    EXPECT_EQ(copy->prevCritterB, nullptr);
    EXPECT_NE(copy->GetObject(0), room->GetObject(0));
    EXPECT_EQ(copy->GetObject(0)->room, copy.get());
    EXPECT_EQ(copy->GetSelectionsCount(), 2);
    // With the source gone, a pointer in the copy that still led into the old room would dangle.
    // The checks after this line therefore use only the copy, and a copy of that copy must write
    // the same keyed text.
    room.reset();
    EXPECT_EQ(copy->activeCritter->room, copy.get());
    ExpectGridMatchesObjects(*copy);
    EXPECT_EQ(fixtures::RoomText(*copy), fixtures::RoomText(*std::make_unique<CRoom>(*copy)));
}

TEST_F(RoomGridTest, CritterListFollowsTheKindOrderAndLeavesOthersOut) {
    auto room = fixtures::MakeFullRoom();
    std::vector<int> kinds;
    for (CCritter* c : room->critters)
        kinds.push_back(c->GetCritType());
    EXPECT_EQ(kinds, (std::vector<int>{ct_small_fish, ct_big_fish, ct_small_crab, ct_big_crab, ct_seahorse,
                                       ct_sea_turtle, ct_snail, ct_snail}));
    // The number stored in each critter equals its index in the list. RecordMove builds the move's
    // character from that number, so a list out of step with it would record moves for the wrong
    // critter.
    for (size_t i = 0; i < room->critters.size(); ++i)
        EXPECT_EQ(room->critters[i]->critterNumber, int(i));

    // Two letters may name one critter: 'a' and 's' both give the first snail, at index 6, while
    // 'b' gives the second, at 7. An unknown letter gives null.
    EXPECT_EQ(room->GetCritterByChar('a'), room->GetCritterByIndex(6));
    EXPECT_EQ(room->GetCritterByChar('s'), room->GetCritterByIndex(6));
    EXPECT_EQ(room->GetCritterByChar('b'), room->GetCritterByIndex(7));
    EXPECT_EQ(room->GetCritterByChar('c'), room->GetCritterByIndex(4));
    EXPECT_EQ(room->GetCritterByChar('x'), nullptr);
}

// The walk keeps its place in the pointer passed by reference. Null means "not started": next then
// begins at the first live critter and prev at the last. Running off either end sets it back to
// null.
TEST_F(RoomGridTest, LiveCritterWalksDoNotWrap) {
    CRoom room(21, 16, 30, 30);
    CCritter* a = AddCritter(room, ct_small_fish, cc_fish, 1, 1);
    CCritter* b = AddCritter(room, ct_big_fish, cc_fish, 2, 1);
    CCritter* c = AddCritter(room, ct_small_crab, cc_crab, 3, 1);
    room.RebuildCritterList();
    b->SetDead(true);
    CCritter* walk = nullptr;
    room.NextLiveCritter(walk);
    EXPECT_EQ(walk, a);
    room.NextLiveCritter(walk);
    // The dead critter b is stepped over, so the walk goes straight from a to c.
    EXPECT_EQ(walk, c);
    room.NextLiveCritter(walk);
    EXPECT_EQ(walk, nullptr);
    room.PrevLiveCritter(walk);
    EXPECT_EQ(walk, c);
    room.PrevLiveCritter(walk);
    EXPECT_EQ(walk, a);
    room.PrevLiveCritter(walk);
    EXPECT_EQ(walk, nullptr);
    // A critter off the grid does not count as live either. With b dead and c unplaced, one
    // remains, and a walk back from null lands on a.
    room.UnplaceObject(c);
    EXPECT_EQ(room.CountLiveCritters(), 1);
    room.PrevLiveCritter(walk);
    EXPECT_EQ(walk, a);
}

TEST_F(RoomGridTest, WaterRowsAndStatus) {
    CRoom room(21, 16, 30, 30);
    CCritter* fish = AddCritter(room, ct_small_fish, cc_fish, 1, 1);
    CCritter* turtle = AddCritter(room, ct_sea_turtle, cc_fish, 2, 1);
    CRoomObject* stone = AddItem(room, ow_normal, 3, 1);
    // Before a water level is set, even row 0 is open to the fish.
    EXPECT_TRUE(room.CanTryToEnter(fish, 0, 0));
    room.SetWaterLevel(5);
    // With the level at 5, the fish may enter row 6 but not row 5. The turtle gets two rows
    // higher, to row 4 but not row 3, and the stone is not held by the water at all.
    EXPECT_TRUE(room.CanTryToEnter(fish, 0, 6));
    EXPECT_FALSE(room.CanTryToEnter(fish, 0, 5));
    EXPECT_TRUE(room.CanTryToEnter(turtle, 0, 4));
    EXPECT_FALSE(room.CanTryToEnter(turtle, 0, 3));
    EXPECT_TRUE(room.CanTryToEnter(stone, 0, 0));

    room.gameTime = 100;
    // The argument is a delay: solved at time 100 with 50 gives a solved time of 150. The elapsed
    // time is therefore -50 now and 0 once the clock reaches 150.
    room.SetSolved(50);
    EXPECT_EQ(room.HowLongIsRoomSolved(), -50);
    room.gameTime = 150;
    EXPECT_EQ(room.HowLongIsRoomSolved(), 0);
    room.MarkLost();
    room.gameTime = 170;
    // The second call must change nothing: the lost time stays 150, so at 170 the answer is 20,
    // and the event is sent once. Losing also resets the solved time to -1.
    room.MarkLost();
    EXPECT_EQ(room.lostTime, 150);
    EXPECT_EQ(room.solvedTime, -1);
    EXPECT_EQ(room.HowLongIsRoomLost(), 20);
    EXPECT_EQ(std::count(doubles::g_ScriptCalls.begin(), doubles::g_ScriptCalls.end(), "Event:28"), 1);
}

TEST_F(RoomGridTest, MovesAreRecordedAsPrintableCharacters) {
    test::TempDir profiles;
    doubles::SetSaveFolder(profiles.path().string());
    CRoom room(21, 16, 30, 30);
    CCritter* fish = AddCritter(room, ct_small_fish, cc_fish, 1, 1);
    room.RebuildCritterList();
    room.RecordMove(fish, dir_left);
    // The character is 33 + 5 * critterNumber + direction. Critter 0 going left (1) gives 34,
    // critter 18 going right (2) gives 33 + 90 + 2 = 125, and going down (4) gives 127, which is
    // no printable character.
    fish->critterNumber = 18;
    room.RecordMove(fish, dir_right);
    room.RecordMove(fish, dir_down);  // code 127: counted, not recorded
    EXPECT_EQ(room.GetNMoves(), 3);
    EXPECT_EQ(room.movesRecord, (std::string{char(34), char(125)}));
    // A step of 0 or more means a replay is running: the room still counts the move, but neither
    // its record nor the profile's count grows. The value is global and must go back to -1 for the
    // code that follows.
    g_ReplayStep = 0;
    room.RecordMove(fish, dir_up);
    g_ReplayStep = -1;
    EXPECT_EQ(room.GetNMoves(), 4);
    EXPECT_EQ(room.movesRecord.size(), 2u);
    // The profile's record counts the moves made outside the replay.
    EXPECT_EQ(g_ActProfile->GetCurrentRoomStats()->moves, 3);
}

TEST_F(RoomGridTest, LooksAndDeathWaitsFollowTheAnimationStates) {
    CRoom room(21, 16, 30, 30);
    CCritter* fish = AddCritter(room, ct_small_fish, cc_fish, 1, 1);
    room.RebuildCritterList();
    CGrRepresentation& repres = *fish->GetGrRepres();
    room.gameTime = 10;
    room.LookAtPlayer(fish->GetId());
    EXPECT_EQ(repres.animState, as_turning_to_player);
    // The turn lasts 25 ticks, from 10 to 35.
    EXPECT_EQ(repres.animEndTime, 35);
    room.gameTime = 40;
    repres.StartAnimStateDir(as_looking_at_player, dir_none, 0, 40);
    // A critter already looking at the player does not start the turn again.
    room.LookAtPlayer(fish->GetId());
    EXPECT_EQ(repres.animState, as_looking_at_player);
    room.LookFromPlayer(fish->GetId());
    EXPECT_EQ(repres.animState, as_turning_from_player);
    room.gameTime = 40;  // states start on the room clock
    repres.StartAnimStateDir(as_moving_freely, dir_left, 0, 40);
    // Turning away applies to a critter that is looking at the player, so a free movement is not
    // cut short.
    room.LookFromPlayer(fish->GetId());
    EXPECT_EQ(repres.animState, as_moving_freely);
    room.LookAtBg(99);  // no such object

    room.gameTime = 30;
    repres.StartAnimStateDir(as_moving_freely, dir_left, 10, 30);
    // The critter is alive, so nothing starts. Once dead, it must also finish its movement, which
    // began at 30 and lasts 10 ticks: 39 is too early and 40 is due.
    room.StartDeathAnimations();
    EXPECT_EQ(room.motionKind, 0);
    fish->SetDead(true);
    room.gameTime = 39;
    room.StartDeathAnimations();  // its animation has not ended yet
    EXPECT_EQ(room.motionKind, 0);
    room.gameTime = 40;
    room.StartDeathAnimations();
    EXPECT_EQ(room.motionKind, as_dead);
    // The wait for a dead critter is 150 ticks, 40 + 150 = 190. The dying state below gets 30, 40
    // + 30 = 70.
    EXPECT_EQ(room.motionEnd, 190);
    EXPECT_EQ(repres.animState, as_dead);
    repres.animState = as_dying;
    room.StartCritterAnimWait();
    EXPECT_EQ(room.motionKind, as_dying);
    EXPECT_EQ(room.motionEnd, 70);
}

TEST_F(RoomGridTest, GrowingAnObjectKeepsItsCellsAndEmitters) {
    CRoom room(21, 16, 30, 30);
    CRoomObject* item = AddItem(room, ow_normal, 5, 5);
    item->AddBeam(bt_normal, 0, 0, dir_up);
    // The new cell lies left of the object, so its origin moves from (5, 5) to (4, 5) and the
    // shape becomes two cells wide. The emitter's x is relative to the origin and has to rise from
    // 0 to 1 to stay where it was.
    room.AddFieldToObject(item->GetId(), 4, 5);
    EXPECT_EQ(item->GetPos(), SPos(4, 5));
    EXPECT_EQ(item->GetShape()->GetIdent(), "2;1;11");
    EXPECT_EQ(room.GetObjectAt(4, 5), item);
    EXPECT_EQ(room.GetObjectAt(5, 5), item);
    EXPECT_EQ(item->GetBeam(0).x, 1);  // still on room cell (5, 5)

    const std::string before = fixtures::RoomText(room);
    // Column 21 is one past the last, 20, and the ids -1 and 7 belong to no object. Comparing the
    // whole saved text shows that a refused call changes nothing.
    room.AddFieldToObject(item->GetId(), 21, 5);
    room.AddFieldToObject(-1, 4, 4);
    room.AddFieldToObject(7, 4, 4);
    EXPECT_EQ(fixtures::RoomText(room), before);

    const int star = room.CreateNewItemAtCoords(9, 9, ow_none);
    EXPECT_TRUE(room.GetObject(star)->IsPlaced());
    EXPECT_EQ(room.GetObjectAt(9, 9), nullptr);
    const int stone = room.CreateNewItemAtCoords(10, 9, ow_heavy);
    EXPECT_EQ(room.GetObjectAt(10, 9), room.GetObject(stone));
    ExpectGridMatchesObjects(room);
}

TEST_F(RoomGridTest, ResizeShiftsContentAndRefusesBadSizes) {
    CRoom room(21, 16, 30, 30);
    room.CreateWalls(true, false);
    room.GetObject(0)->AddBeam(bt_normal, 0, 3, dir_right);
    CRoomObject* item = AddItem(room, ow_normal, 5, 5);
    // The last two arguments shift the content: the item goes from (5, 5) to (7, 6). The frame's
    // shape grows to the full room and its cells move inside it, from (0, 0) to (2, 1) and from
    // (20, 15) to (22, 16).
    EXPECT_TRUE(room.Resize(25, 19, 2, 1));
    EXPECT_EQ(room.GetXSize(), 25);
    EXPECT_EQ(item->GetPos(), SPos(7, 6));
    const CShape& walls = *room.GetObject(0)->GetShape();
    EXPECT_EQ(walls.GetXSize(), 25);
    EXPECT_EQ(walls.GetField(2, 1), 1);
    EXPECT_EQ(walls.GetField(22, 16), 1);
    EXPECT_EQ(walls.GetField(0, 0), 0);  // the new outer ring is clear
    EXPECT_EQ(walls.GetField(24, 18), 0);
    EXPECT_EQ(room.GetObject(0)->GetBeam(0).x, 2);
    ExpectGridMatchesObjects(room);

    const std::string before = fixtures::RoomText(room);
    // A side of zero, a negative side and one above kMaxSide are each refused before anything
    // moves, as the unchanged text shows.
    for (auto [w, h] : {std::pair{0, 10}, {10, -1}, {CRoom::kMaxSide + 1, 5}})
        EXPECT_FALSE(room.Resize(w, h, 0, 0));
    EXPECT_EQ(fixtures::RoomText(room), before);
}

TEST_F(RoomGridTest, SelectionsAndGoalFlags) {
    auto room = fixtures::MakeFullRoom();
    // The selection is called "Mask", so the lookup ignores case.
    EXPECT_EQ(room->GetSelectionIndByName("MASK"), 1);
    EXPECT_EQ(room->GetSelectionIndByName("nothing"), -1);
    EXPECT_EQ(room->GetSelectionAt(SPosF(4.5f, 1.1f)), 0);
    EXPECT_EQ(room->GetSelectionAt(SPosF(9, 9)), -1);
    room->AddSelection(std::make_unique<CSelection>("third", CColor()));
    // Deleting entry 0 moves the later ones down, so "Mask" becomes 0 and "third" becomes 1. The
    // indices -1 and 7 are ignored.
    room->DeleteSelection(0);
    room->DeleteSelection(-1);
    room->DeleteSelection(7);
    ASSERT_EQ(room->GetSelectionsCount(), 2);
    EXPECT_EQ(room->GetSelection(0)->name, "Mask");
    EXPECT_EQ(room->GetSelection(1)->name, "third");

    room->SetGoal(rgt_touch);
    EXPECT_TRUE(room->GetObject(3)->goal);
    // Choosing the standard goal has to clear the flag that the touch goal set on the object.
    room->SetGoal(rgt_standard);
    EXPECT_FALSE(room->GetObject(3)->goal);

    room->SelectObject(6);
    room->SelectObject(4);
    // Selecting replaces the earlier selection, while an unknown index leaves object 4 selected.
    room->SelectObject(99);
    EXPECT_EQ(room->GetSelectedObject(), 4);
    room->DeselectAllObjects();
    EXPECT_EQ(room->GetSelectedObject(), -1);
}

}  // namespace

namespace {

TEST_F(RoomGridTest, TheGridShowsWhileItsFadeIsNotZero) {
    CRoom room(21, 16, 30, 30);
    g_FadeValue.SetValue(0.0f);
    EXPECT_FALSE(room.IsGridVisible());
    g_FadeValue.SetValue(0.25f);
    EXPECT_TRUE(room.IsGridVisible());
    EXPECT_FALSE(g_FadeValue.changed);  // reading the level takes its change
    // The fade value is shared by the whole program, so it goes back to zero for the tests that
    // run later.
    g_FadeValue.SetValue(0.0f);
}

}  // namespace
