/*
 * Drives single objects and critters through their written forms, which are keyed text, state
 * lines and binary records, and through the rules that act on them in play. Most tests put objects
 * into a bare 21 x 16 room, which owns them, and compare the text or bytes they write. Reading
 * goes the other way: a keyed block is handed to the constructor, and the resulting object belongs
 * to the test, not to the room's list. Calls into scripts are collected in one shared list, so a
 * test clears it just before the call it wants to observe.
 */
#include "room/model/room_object.h"

#include <gtest/gtest.h>

#include <sstream>

#include "data/data_stream.h"
#include "framework/random.h"
#include "graphics/element.h"
#include "graphics/image.h"
#include "graphics/representation/gr_representation.h"
#include "room/model/critter.h"
#include "room_fixtures.h"

namespace {

using fixtures::AddCritter;
using fixtures::AddItem;

// Saving is not a pure read: a floating object without a seed draws one here, which is why the
// object is not const.
std::string ObjectText(CRoomObject& object) {
    CStrDataStream s;
    object.SaveToStream(s, "");
    return s.GetText();
}

// An object read from a keyed block text.
template <typename T>
std::unique_ptr<T> ReadObject(const std::string& text, CRoom* room) {
    // ReadItem takes the block's head line, such as "CCritter", off the stream. The constructor
    // starts after it, so without that call it would meet the head where it expects the block's
    // content.
    CStrDataStream s;
    s.SetText(text);
    std::string type, key, value;
    s.ReadItem(type, key, value);
    return std::make_unique<T>(s, room);
}

// The record contains zero bytes, so it must be compared by its length and not as a C string.
std::string Exported(CRoomObject& object) {
    std::ostringstream out;
    object.ExportBinary(out);
    return out.str();
}

using RoomObjectTest = RoomTest;

TEST_F(RoomObjectTest, KeyedFormWritesOptionalItemsOnlyWhenSet) {
    CRoom room(21, 16, 30, 30);
    CRoomObject* plain = AddItem(room, ow_normal, 1, 1);
    // The plain object does have a representation, but its tree was built automatically, so
    // "grRepres" must be missing as well.
    const std::string text = ObjectText(*plain);
    for (const char* absent : {"dangerous", "goal", "randSeed", "material", "customMaterial", "grRepres"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent;

    CRoomObject* rich = AddItem(room, ow_heavy, 2, 2);
    rich->dangerous = true;
    rich->goal = true;
    rich->material = ma_custom;
    rich->customMaterial = "tin";
    rich->randSeed = 77;
    // A root read or edited with content is the one kind of tree that is written.
    auto root = std::make_unique<CGrElContainer>();
    // A tree marked as built automatically would be left out of the text, and the check for
    // "grRepres" below would fail.
    root->SetAutoBuilt(false);
    rich->GetGrRepres()->AddElement(root.release(), "");
    const std::string richText = ObjectText(*rich);
    for (const char* present :
         {"bool dangerous true", "bool goal true", "lint randSeed 77", "EMaterial material ma_custom",
          "string customMaterial tin", "CGrRepresentation grRepres"})
        EXPECT_NE(richText.find(present), std::string::npos) << present;

    // Writing the object that was read must give the same text again, so no optional item may be
    // lost or changed on the way.
    const auto read = ReadObject<CRoomObject>(richText, &room);
    EXPECT_EQ(ObjectText(*read), richText);
}

TEST_F(RoomObjectTest, FloatingObjectsGetTheirSeedOnFirstSave) {
    CRoom room(21, 16, 30, 30);
    CRoomObject* floating = AddItem(room, ow_floating, 1, 1);
    CRoomObject* heavy = AddItem(room, ow_heavy, 2, 1);
    // The generator is seeded twice: first to learn the next draw, then to rewind it so that the
    // save gets that same draw.
    Sexy::SeedRandom(99);
    const uint32_t draw = Sexy::Random();
    Sexy::SeedRandom(99);
    // The heavy object is saved first and must not draw a number. If it did, the floating one
    // would get the second draw and the expected seed would not match.
    ObjectText(*heavy);
    EXPECT_EQ(heavy->randSeed, 0);
    const std::string text = ObjectText(*floating);
    // 20 of the draw's 31 bits as a fraction of the positive int32 range.
    const int32_t seed = int32_t(double(draw >> 11) / 1048576.0 * 2147483647.0);
    // Zero stands for "no seed", so a draw giving zero would make the checks below worthless. As
    // an example of the formula, a draw of 1073741824 shifted by 11 is 524288, half of 1048576,
    // which gives the seed 1073741823.
    ASSERT_NE(seed, 0);
    EXPECT_EQ(floating->randSeed, seed);
    EXPECT_NE(text.find("lint randSeed " + std::to_string(seed)), std::string::npos);
    ObjectText(*floating);
    EXPECT_EQ(floating->randSeed, seed);  // made once
}

TEST_F(RoomObjectTest, ReadersForceLocksAndDropCritterRepresentations) {
    CRoom room(21, 16, 30, 30);
    // The text says the position is not locked, but the wall type overrides that. The unknown key
    // "foo" is skipped without ending the read, and a representation is made although the block
    // has none.
    const auto wall = ReadObject<CRoomObject>(
        "CRoomObject \n{\nERoomObjectType type rot_wall\nbool lockedPosition false\nint index 9\nfoo bar baz\n}\n",
        &room);
    EXPECT_TRUE(wall->IsPositionLocked());
    EXPECT_EQ(wall->index, 9);
    ASSERT_NE(wall->GetGrRepres(), nullptr);

    // The part before "=" is read by the base object and the part after it by the critter. The two
    // %s take the type and the class.
    const std::string critterBlock =
        "CCritter \n{\nCGrRepresentation grRepres\n{\nbool shared false\n}\nbool lockedShape false\n=\n"
        "ECritterType critType %s\nECritterClass critClass %s\nbool active true\nbool dead true\n}\n";
    auto block = [&](const char* type, const char* cls) {
        char text[400];
        std::snprintf(text, sizeof text, critterBlock.c_str(), type, cls);
        return std::string(text);
    };
    const auto crab = ReadObject<CCritter>(block("ct_small_crab", "cc_crab"), &room);
    // The block says the shape is not locked, but for the crab the reader locks it anyway. The
    // snake further down is the exception and keeps the value from the text.
    EXPECT_TRUE(crab->IsShapeLocked());
    EXPECT_TRUE(crab->IsDead());
    EXPECT_EQ(crab->GetType(), rot_critter);
    EXPECT_TRUE(crab->GetGrRepres()->shared);  // a fresh representation, not the file's
    const auto snake = ReadObject<CCritter>(block("ct_snake", "cc_snake"), &room);
    EXPECT_FALSE(snake->IsShapeLocked());
}

TEST_F(RoomObjectTest, CritterRules) {
    struct Case {
        ECritterType type;
        ECritterClass cls;
        int strength;
        bool heavy, normal, leavesWater, catches;
    };
    // The values follow the order of the fields: strength, heavy, normal, leaves water, catches.
    // In this table heavy items need strength 4 and normal ones at least 3. The class alone does
    // not decide the rest: the turtle is of class cc_fish, yet it leaves the water and catches
    // items.
    const Case cases[] = {
        {ct_small_fish, cc_fish, 3, false, true, false, false}, {ct_big_fish, cc_fish, 4, true, true, false, false},
        {ct_seahorse, cc_fish, 1, false, false, false, false},  {ct_sea_turtle, cc_fish, 4, true, true, true, true},
        {ct_small_crab, cc_crab, 3, false, true, true, true},   {ct_big_crab, cc_crab, 4, true, true, true, true},
        {ct_snake, cc_snake, 3, false, true, true, false},      {ct_snail, cc_snail, 4, true, true, true, true},
    };
    CRoom room(21, 16, 30, 30);
    for (const Case& c : cases) {
        // The constructor takes only the type, so the class must be set before the rules are
        // asked. The critter is local and never joins the room's list.
        CCritter critter(c.type, &room);
        critter.SetCritClass(c.cls);
        EXPECT_EQ(critter.GetStrength(), c.strength) << c.type;
        EXPECT_EQ(critter.CanPushHeavyItems(), c.heavy) << c.type;
        EXPECT_EQ(critter.CanPushNormalItems(), c.normal) << c.type;
        EXPECT_EQ(critter.CanLeaveWater(), c.leavesWater) << c.type;
        EXPECT_EQ(critter.CanCatchItems(), c.catches) << c.type;
    }
}

TEST_F(RoomObjectTest, StateFormsAndOldShapeStates) {
    CRoom room(21, 16, 30, 30);
    CCritter* fish = AddCritter(room, ct_big_fish, cc_fish, 3, 4);
    fish->SetLookDir(dir_right);
    fish->SetDead(true);
    CStrDataStream object;
    AddItem(room, ow_normal, 1, 1)->SaveState(object, 1);
    CStrDataStream critter;
    // The version tells LoadState which form it is reading. It has to be set because this stream
    // is read back below, and an old version would make the reader expect a shape first.
    critter.version = g_DataFileVersion;
    fish->SaveState(critter, 1);
    // The critter's state is the object's followed by two int lines and one bool line.
    EXPECT_EQ(std::count(critter.GetText().begin(), critter.GetText().end(), '\n') -
                  std::count(object.GetText().begin(), object.GetText().end(), '\n'),
              3);

    CCritter copy(*fish, &room);
    // The copy begins with the values of the saved critter, so each one is changed first.
    // Otherwise a load that did nothing would pass.
    copy.SetLookDir(dir_left);
    copy.SetDead(false);
    copy.SetXY(0, 0);
    copy.LoadState(critter);
    EXPECT_EQ(copy.GetPos(), SPos(3, 4));
    EXPECT_EQ(copy.GetLookDir(), dir_right);
    EXPECT_TRUE(copy.IsDead());

    // States older than 0.07 carry the shape first.
    CStrDataStream old;
    // 0.069 lies just below the limit. SaveState writes no shape, so the three writes put width 2,
    // height 1 and the cells "11" in front of the state by hand.
    old.version = 0.069f;
    old.WriteInt(2);
    old.WriteInt(1);
    old.WriteString("11");
    AddItem(room, ow_heavy, 5, 6)->SaveState(old, 1);
    CRoomObject* target = AddItem(room, ow_normal, 0, 0);
    // The target starts as one cell of normal weight at (0, 0), so its shape, weight and position
    // can only come from the stream.
    target->LoadState(old);
    EXPECT_EQ(target->GetShape()->GetIdent(), "2;1;11");
    EXPECT_EQ(target->GetWeight(), ow_heavy);
    EXPECT_EQ(target->GetPos(), SPos(5, 6));
}

TEST_F(RoomObjectTest, ExportRecordsHaveTheirFixedLayout) {
    CRoom room(21, 16, 30, 30);
    CRoomObject* item = AddItem(room, ow_heavy, 3, 4, 2, 1);
    item->SetName("ab");
    item->goal = true;
    const std::string record = Exported(*item);
    // Integers take four bytes, lowest byte first, cells and flags one byte each, and the name
    // ends with a zero. The sum is 4 + 8 + 2 + 4 + 3 + 8 + 2 + 4 + 1 = 36. The length must be
    // passed because the literal contains zeros.
    EXPECT_EQ(record, std::string("\x02\0\0\0"            // type
                                  "\x02\0\0\0\x01\0\0\0"  // shape 2 x 1
                                  "\x01\x01"              // cells
                                  "\x07\0\0\0"            // weight
                                  "ab\0"                  // name
                                  "\x03\0\0\0\x04\0\0\0"  // position
                                  "\0\x01"                // dangerous, goal
                                  "\0\0\0\0"              // no beams
                                  "\0",
                                  36));
    for (int i = 0; i < 3; ++i)
        item->AddBeam(bt_normal, i, 0, dir_up);
    // Each emitter adds 12 bytes, so three of them add 36.
    EXPECT_EQ(Exported(*item).size(), 36u + 36u);

    CCritter* crab = AddCritter(room, ct_big_crab, cc_crab, 5, 5);
    CRoomObject* same = AddItem(room, ow_heavy, 5, 5);
    // The item has the same size and position as the crab, so the records differ in length only by
    // the critter's tail: four integers and one byte, 17 in all.
    EXPECT_EQ(Exported(*crab).size(), Exported(*same).size() + 17);
    EXPECT_EQ(Exported(*crab).substr(Exported(*same).size()),
              std::string("\x07\0\0\0\x02\0\0\0\x01\0\0\0\x04\0\0\0\0", 17));
}

TEST_F(RoomObjectTest, BeamListKeepsEmittersUniqueAndIgnoresBadIndices) {
    CRoom room(21, 16, 30, 30);
    CRoomObject* item = AddItem(room, ow_heavy, 3, 4, 2, 2);
    EXPECT_EQ(item->AddBeam(bt_normal, 1, 0, dir_right), 0);
    // The same type, cell and direction is refused with -1. Another direction on that cell is a
    // new emitter, and so is a cell outside the 2 x 2 shape, such as (0, 2).
    EXPECT_EQ(item->AddBeam(bt_normal, 1, 0, dir_right), -1);
    EXPECT_EQ(item->AddBeam(bt_normal, 1, 0, dir_down), 1);
    EXPECT_EQ(item->AddBeam(bt_normal, 0, 2, dir_down), 2);
    EXPECT_EQ(item->GetBeam(0).prevl, 1);
    std::string ident;
    GetBeamsIdent(ident, item->beams);
    // Each emitter adds its x, y and direction, with right as 2 and down as 4, in the order of the
    // list.
    EXPECT_EQ(ident, "1;0;2;1;0;4;0;2;4;");

    // With three emitters, 3 is the first index past the end. None of the calls may touch the list
    // for such an index.
    for (int bad : {-1, 3, 1000}) {
        item->RemoveBeam(bad);
        item->SetBeamDir(bad, dir_up);
        item->SelectBeam(bad);
    }
    EXPECT_EQ(item->GetBeamsCount(), 3);
    item->ShiftPos(5, 5);
    // ShiftPos moves the object and leaves the emitters' own coordinates alone; ShiftBeams changes
    // those. The third goes from x = 0 to 1, and the first two from (1, 0) to (2, 1), where the
    // next call removes both.
    item->ShiftBeams(1, 1);
    EXPECT_EQ(item->GetBeam(2).x, 1);
    item->RemoveBeamsAt(2, 1);
    EXPECT_EQ(item->GetBeamsCount(), 1);
    item->RemoveBeam(0);
    EXPECT_EQ(item->GetBeamsCount(), 0);
}

TEST_F(RoomObjectTest, OrderChainsWaitMoveAndConsumeUnknownCommands) {
    CRoom room(21, 16, 30, 30);
    CCritter* fish = AddCritter(room, ct_small_fish, cc_fish, 3, 3);
    fish->SetOrderChain("2-r");
    int ticks = 0;
    // The limit of 100 ends the loop if the chain never empties.
    while (!fish->orderChain.empty() && ticks < 100)
        fish->RunOrderChain(ticks++);
    // A digit before "-" waits 25 ticks per unit, so "2-" waits 50. The run at tick 0 starts the
    // wait and the one at tick 50 carries out "r", which makes 51 runs.
    EXPECT_EQ(ticks, 51);
    EXPECT_EQ(fish->GetLookDir(), dir_right);  // the first step of a fish facing left is a turn

    fish->SetOrderChain("x0u");
    // The unknown "x" and the zero take no time, so this one run gets through the whole chain. An
    // unknown command left in place would block everything behind it.
    fish->RunOrderChain(200);
    EXPECT_TRUE(fish->orderChain.empty());
    fish->SetOrderChain("3-");
    fish->RunOrderChain(300);
    // The wait is kept as a length, 3 * 25 = 75, and not as the tick at which it ends.
    EXPECT_EQ(fish->orderWait, 75);
    fish->RunOrderChain(301);
    EXPECT_EQ(fish->orderWait, 75);  // an empty chain keeps its wait

    CRoomObject* stone = AddItem(room, ow_normal, 5, 5);
    stone->SetOrderChain("ld");
    doubles::g_ScriptCalls.clear();
    // The stone is no critter: its commands are used up without a script call, so the chain cannot
    // stay stuck.
    stone->RunOrderChain(400);
    EXPECT_TRUE(stone->orderChain.empty());
    EXPECT_TRUE(doubles::g_ScriptCalls.empty());

    fish->GetGrRepres()->StartAnimStateDir(as_moving_freely, dir_left, 20, 500);
    fish->SetOrderChain("r");
    // A critter still in its moving state takes no order, and the command must stay in the chain
    // for a later run.
    fish->RunOrderChain(510);
    EXPECT_EQ(fish->orderChain, "r");  // waits for the animation
}

TEST_F(RoomObjectTest, EndAnimStateIfDueKeepsHeldStates) {
    CRoom room(21, 16, 30, 30);
    CRoomObject* item = AddItem(room, ow_normal, 1, 1);
    CGrRepresentation& repres = *item->GetGrRepres();
    room.gameTime = 10;  // states start at the room clock
    repres.StartAnimStateDir(as_falling, dir_down, 5, 10);
    // The state starts at 10 and lasts 5 ticks, so it is kept at 14 and ended at 15.
    item->EndAnimStateIfDue(14);
    EXPECT_EQ(repres.animState, as_falling);
    item->EndAnimStateIfDue(15);
    EXPECT_EQ(repres.animState, as_none);
    repres.StartAnimStateDir(as_looking_at_player, dir_none, 0, 10);
    // Looking at the player has length 0, yet it is still there long after its start: it is held
    // until something else changes it.
    item->EndAnimStateIfDue(100);
    EXPECT_EQ(repres.animState, as_looking_at_player);
}

TEST_F(RoomObjectTest, ObjectNamesBecomeGlobalsWithoutRunningThemAsText) {
    struct Case {
        const char* name;
        bool global;
    };
    // A name is accepted when each part between dots is an identifier: not empty, not starting
    // with a digit, and without spaces or other signs. The rejected ones include text that would
    // run as code if it were pasted into a script.
    const Case cases[] = {{"door", true},   {"fish_2", true}, {"doors.left", true},     {"", false},
                          {"2door", false}, {"a b", false},   {"x = os.exit()", false}, {"a..b", false},
                          {"a.", false},    {".a", false},    {"print('hi') --", false}};
    CRoom room(21, 16, 30, 30);
    for (const Case& c : cases) {
        doubles::g_ScriptCalls.clear();
        CRoomObject* item = AddItem(room, ow_normal, 1, 1);
        item->SetName(c.name);
        item->InitScript();
        const std::vector<std::string> expected =
            c.global ? std::vector<std::string>{"Global:" + std::string(c.name) + "=" + std::to_string(item->GetId())}
                     : std::vector<std::string>{};
        // The whole list is compared, so a rejected name must cause no script call of any kind.
        EXPECT_EQ(doubles::g_ScriptCalls, expected) << c.name;
    }
    CRoomObject* scripted = AddItem(room, ow_normal, 1, 1);
    scripted->SetScriptFileName("Scripts\\Objects/lever.v2.lua");
    doubles::g_ScriptCalls.clear();
    // The script is loaded first, then the function named after the file is called with the
    // object's id. The name loses its folders, split at either kind of slash, and only the last
    // extension: "lever.v2.lua" gives "lever.v2".
    scripted->InitScript();
    EXPECT_EQ(doubles::g_ScriptCalls, (std::vector<std::string>{"LoadScript:Scripts\\Objects/lever.v2.lua",
                                                                "Call:lever.v2 " + std::to_string(scripted->GetId())}));
    EXPECT_EQ(GetFileBaseName("a\\b\\noext"), "noext");
    // A dot in a folder's name must not be taken for the start of an extension.
    EXPECT_EQ(GetFileBaseName("dir.x/file"), "file");
}

}  // namespace

namespace {

TEST_F(RoomObjectTest, DirectionsOutsideTheirRangeReadAsNone) {
    CRoom room(21, 16, 30, 30);
    // dir_count is one past the last direction. It appears once in the object's part, on the
    // emitter, and once in the critter's part, so both readers are checked; the valid dir_up must
    // survive.
    const auto critter = ReadObject<CCritter>(
        "CCritter \n{\nSBeamEmitor beam\n{\nEDirection dir dir_count\n}\n=\nEDirection lookDir dir_count\n"
        "EDirection stickDir dir_up\n}\n",
        &room);
    EXPECT_EQ(critter->GetLookDir(), dir_none);
    EXPECT_EQ(critter->GetStickDir(), dir_up);
    ASSERT_EQ(critter->GetBeamsCount(), 1);
    EXPECT_EQ(critter->GetBeam(0).dir, dir_none);
    // The setter applies the same range rule as the reader: 77 becomes dir_none instead of being
    // stored.
    critter->SetBeamDir(0, 77);
    EXPECT_EQ(critter->GetBeam(0).dir, dir_none);
}

TEST_F(RoomObjectTest, InitOnAPlacedObjectLeavesTheGridAndKeepsARepresentation) {
    CRoom room(21, 16, 30, 30);
    CRoomObject* item = AddItem(room, ow_heavy, 4, 4);
    item->SetName("crate");
    // Init clears the shape, and the shape is what tells which cells the object covers. The object
    // must therefore leave the grid before that, or its pointer would stay at (4, 4).
    item->Init();
    EXPECT_EQ(room.GetObjectAt(4, 4), nullptr);
    EXPECT_FALSE(item->IsPlaced());
    EXPECT_EQ(item->GetName(), "");
    EXPECT_NE(item->GetGrRepres(), nullptr);
    EXPECT_EQ(item->GetShape(), nullptr);
    // Placing must cope with a null shape, since an object stays in that state after Init until it
    // is given one.
    room.PlaceObject(item);  // without a shape it covers nothing
    EXPECT_EQ(room.GetObjectAt(0, 0), nullptr);
}

}  // namespace
