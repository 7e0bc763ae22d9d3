// The room file: save and load, the reader's tolerance, and the export record.
#include <gtest/gtest.h>

#include <sstream>

#include "data/data_file.h"
#include "data/data_stream.h"
#include "room/active_room.h"
#include "room/model/selection.h"
#include "room_fixtures.h"
#include "support/temp_dir.h"

namespace {

using fixtures::AddCritter;
using fixtures::AddItem;
using fixtures::RoomFromText;
using fixtures::RoomText;

using RoomFileTest = RoomTest;

// The four bytes of an exported integer, lowest first: 4 becomes 04 00 00 00. The cast to unsigned
// makes the shifts well defined for negative values, so -1 gives four FF bytes.
std::string I32(int32_t v) {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[size_t(i)] = char((uint32_t(v) >> (8 * i)) & 0xFF);
    return bytes;
}
std::string U8(int v) {
    return std::string(1, char(v));
}

// Edits that the editor makes between saves.
void Edit(CRoom& room) {
    room.AddFieldToObject(1, 1, 10);
    room.GetObject(1)->AddBeam(bt_normal, 0, 0, dir_left);
    room.CreateNewItemAtCoords(12, 12, ow_normal);
    // Selection 1 is the fixture's mask, which starts without points. It gets three here, so that
    // the middle vertex has neighbours to be placed between.
    room.GetSelection(1)->AddPointTo(0, SPosF(3, 3));
    room.GetSelection(1)->AddPointTo(1, SPosF(6, 3));
    room.GetSelection(1)->AddPointTo(2, SPosF(6, 7));
    room.GetSelection(1)->CreateMedVertex(2);
    // The room grows from 21x16 to 25x19 and its content shifts by 2;1. Beams are recomputed last,
    // because they depend on where the objects and walls have ended up.
    room.Resize(25, 19, 2, 1);
    room.UpdateBeams(false);
}

// Equal text alone would not reveal something that is never written, since it would be missing
// from both saves. The checks on the loaded room itself cover part of that gap.
TEST_F(RoomFileTest, AFullRoomSavesLoadsAndSavesAgainToIdenticalBytes) {
    auto room = fixtures::MakeFullRoom();
    Edit(*room);
    const std::string text = RoomText(*room);
    auto read = RoomFromText(text);
    EXPECT_EQ(RoomText(*read), text);

    ASSERT_EQ(read->GetObjectsCount(), room->GetObjectsCount());
    for (int i = 0; i < read->GetObjectsCount(); ++i)
        EXPECT_EQ(read->GetObject(i)->GetId(), i);
    // The active critters are compared by index, as the pointers belong to two different rooms.
    EXPECT_EQ(read->IndexOfObject(read->activeCritter), room->IndexOfObject(room->activeCritter));
    EXPECT_EQ(read->GetXSize(), 25);
    EXPECT_EQ(read->GetSelection(1)->vertices, room->GetSelection(1)->vertices);
    // Two beams come from MakeFullRoom and one from Edit.
    EXPECT_EQ(read->GetObject(1)->GetBeamsCount(), 3);
    EXPECT_EQ(read->critters.size(), room->critters.size());
    EXPECT_EQ(read->gameTimeF, 0.0f);

    // Both rooms undo the earlier resize and are then exported. A difference that loading left in
    // the model, unseen in the text, can show up after this further work.
    std::ostringstream a, b;
    room->Resize(21, 16, -2, -1);
    read->Resize(21, 16, -2, -1);
    ASSERT_TRUE(room->Export(a));
    ASSERT_TRUE(read->Export(b));
    EXPECT_EQ(a.str(), b.str());
}

// CreateRoomFromFile gives null for a missing file, whereas LoadRoomFile puts a walled room in its
// place.
TEST_F(RoomFileTest, RoomFilesOnDiskLoadThroughTheDataFile) {
    test::TempDir dir;
    const std::string path = (dir.path() / "full.txt").string();
    auto room = fixtures::MakeFullRoom();
    CFileStrDataStream out;
    out.version = g_DataFileVersion;
    room->SaveToStream(out, "actRoom");
    ASSERT_TRUE(out.Save(path));

    auto read = CreateRoomFromFile(path);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetFileName(), path);
    EXPECT_EQ(RoomText(*read), RoomText(*room));
    EXPECT_EQ(CreateRoomFromFile((dir.path() / "missing.txt").string()), nullptr);
}

// The exact text pins down what a new room writes: its size, its drawing block and the active
// critter's index, -1 for none.
TEST_F(RoomFileTest, DefaultsAreNotWritten) {
    CRoom room(21, 16, 30, 30);
    EXPECT_EQ(RoomText(room),
              "CRoom actRoom\n{\n   int xSize 21\n   int ySize 16\n   CRoomGrRepresentation grRepres\n   {\n"
              "      int dX 30\n      int dY 30\n   }\n   int activeCritter -1\n}\n");
    // A level of 0 is written although an unset level is not, so 0 is a real value and differs
    // from the default.
    room.SetWaterLevel(0);
    EXPECT_NE(RoomText(room).find("int waterLevel 0"), std::string::npos);
}

TEST_F(RoomFileTest, ReaderToleratesOrderAndOddContent) {
    // The active critter's index comes before any object, so it can be resolved only after the
    // objects are read. The only xSize stands inside the unknown block, and the critter comes
    // after that block's closing brace.
    const std::string text =
        "CRoom actRoom\n{\n"
        "int activeCritter 1\n"
        "bool autoEnterNextRoom yes\n"
        "ERmGoalType goal rgt_unknown\n"
        "int ySize 16\n"
        "CRoomObject \n{\nERoomObjectType type rot_item\nEObjectWeight weight ow_heavy\nbool placed true\n"
        "SPos pos 2;3\nCShape shape\n{\nint xSize 1\nint ySize 1\nstring fields 1\n}\nint index 7\n}\n"
        "CSomething x\n{\nint xSize 21\n}\n"
        "CCritter \n{\nbool placed true\nSPos pos 4;4\nCShape shape\n{\nint xSize 1\nint ySize 1\n"
        "string fields 1\n}\n=\nECritterType critType ct_big_fish\nECritterClass critClass cc_fish\n}\n"
        "}\n";
    auto room = RoomFromText(text);
    // The unknown block's items are read as the room's own, and its "}" ends the room.
    EXPECT_EQ(room->GetXSize(), 21);
    EXPECT_EQ(room->GetObjectsCount(), 1);
    // The word "yes" does not count as true, and an unknown goal name falls back to the standard
    // goal.
    EXPECT_FALSE(room->autoEnterNextRoom);
    EXPECT_EQ(room->goal, rgt_standard);
    // The file said index 7, but ids follow the position in the room.
    EXPECT_EQ(room->GetObject(0)->GetId(), 0);
    EXPECT_EQ(room->GetObjectAt(2, 3), room->GetObject(0));
    EXPECT_EQ(room->activeCritter, nullptr);  // object 1 is gone with the room's end

    // The same objects may also come wrapped in a list block. Their stored indices, 5 and 0,
    // contradict their order, and active critter 1 must mean the second object read, not one with
    // a stored index.
    const std::string listed =
        "CRoom actRoom\n{\nint activeCritter 1\nint xSize 21\nint ySize 16\nbool autoEnterNextRoom true\n"
        "CList objects\n{\n"
        "CRoomObject \n{\nint index 5\nEObjectWeight weight ow_normal\n}\n"
        "CCritter \n{\nint index 0\n=\nECritterType critType ct_small_crab\nECritterClass critClass cc_crab\n}\n"
        "}\n}\n";
    auto withList = RoomFromText(listed);
    ASSERT_EQ(withList->GetObjectsCount(), 2);
    EXPECT_EQ(withList->GetObject(0)->GetId(), 0);
    EXPECT_EQ(withList->GetObject(1)->GetId(), 1);
    EXPECT_EQ(withList->activeCritter, withList->GetObject(1));
    EXPECT_TRUE(withList->autoEnterNextRoom);
}

// The cases are no text, no size, a zero, a negative and an area of 10^10 cells, which does not
// fit in 32 bits. The refused room must still answer queries, so asking for an object at 0;0 gives
// null.
TEST_F(RoomFileTest, RoomsWithoutAValidSizeAreRefused) {
    for (const char* text :
         {"", "CRoom a\n{\n}\n", "CRoom a\n{\nint xSize 0\nint ySize 5\n}\n",
          "CRoom a\n{\nint xSize 100000\nint ySize 100000\n}\n", "CRoom a\n{\nint xSize -3\nint ySize 16\n}\n"}) {
        auto room = RoomFromText(text);
        EXPECT_FALSE(room->HasValidSize()) << text;
        EXPECT_EQ(room->GetObjectsCount(), 0);
        EXPECT_EQ(room->GetObjectAt(0, 0), nullptr);
    }
    // This file exists and can be read but describes no room, so the result is null just as for a
    // missing file.
    test::TempDir dir;
    const std::string path = (dir.path() / "empty.txt").string();
    CFileStrDataStream empty;
    ASSERT_TRUE(empty.Save(path));
    EXPECT_EQ(CreateRoomFromFile(path), nullptr);
}

// A downloaded room may name any number of objects: past the limit the whole room is refused and
// keeps nothing; up to it the room is whole, with what follows its objects.
TEST_F(RoomFileTest, RoomsOfTooManyObjectsAreRefused) {
    // The water level is written after the objects, so reading it back as 2 shows that the reader
    // carried on past the last of them.
    const auto roomOf = [](int items, int critters) {
        std::string text = "CRoom a\n{\nint xSize 8\nint ySize 6\n";
        for (int i = 0; i < items; ++i)
            text += "CRoomObject\n{\n}\n";
        for (int i = 0; i < critters; ++i)
            text += "CCritter\n{\n=\n}\n";
        return RoomFromText(text + "int waterLevel 2\n}\n");
    };
    // Items and critters share one limit: kMaxObjects - 1 items and one critter fill it exactly.
    const auto full = roomOf(CRoom::kMaxObjects - 1, 1);
    EXPECT_TRUE(full->HasValidSize());
    EXPECT_EQ(full->GetObjectsCount(), CRoom::kMaxObjects);
    EXPECT_EQ(full->GetWaterLevel(), 2);
    // Both cases are one object over. In the first a critter crosses the limit, in the second an
    // item, so each kind's path has to check it.
    for (const auto& [items, critters] : {std::pair{CRoom::kMaxObjects, 1}, std::pair{CRoom::kMaxObjects + 1, 0}}) {
        const auto over = roomOf(items, critters);
        EXPECT_FALSE(over->HasValidSize()) << items << " items, " << critters << " critters";
        EXPECT_EQ(over->GetObjectsCount(), 0);
    }
}

TEST_F(RoomFileTest, ExportWritesTheExactRecord) {
    CRoom room(25, 19, 30, 30);
    room.SetWaterLevel(4);
    room.SetGoal(rgt_move);
    room.maxMoves = 9;
    CRoomObject* item = AddItem(room, ow_normal, 1, 2);
    item->SetName("x");
    item->AddBeam(bt_normal, 0, 0, dir_up);
    CCritter* fish = AddCritter(room, ct_small_fish, cc_fish, 3, 4);
    fish->SetSelected(true);
    room.RebuildCritterList();
    auto selection = std::make_unique<CSelection>("s", CColor());
    selection->AddPointTo(0, SPosF(0.5f, 2));
    room.AddSelection(std::move(selection));

    std::ostringstream out;
    ASSERT_TRUE(room.Export(out));
    // Names end in a zero byte, and the explicit length 2 takes in the one after "x". After the
    // position and two flag bytes comes the beam count: 1 for the item, followed by the beam's
    // cell 0;0 and direction, and 0 for the critter.
    const std::string object = I32(rot_item) + I32(1) + I32(1) + U8(1) + I32(ow_normal) + std::string("x", 2) + I32(1) +
                               I32(2) + U8(0) + U8(0) + I32(1) + I32(0) + I32(0) + I32(dir_up) + U8(0);
    const std::string critter = I32(rot_critter) + I32(1) + I32(1) + U8(1) + I32(ow_undef) + U8(0) + I32(3) + I32(4) +
                                U8(0) + U8(0) + I32(0) + U8(0) + I32(ct_small_fish) + I32(cc_fish) + I32(dir_left) +
                                I32(dir_down) + U8(0);
    // The head holds water level 4, the goal, 9 moves and 2 objects. The selection ends in the
    // floats 0.5 (3F000000) and 2 (40000000), lowest byte first. Their length must be given, as
    // the literal contains zero bytes.
    const std::string expected = U8(1) + I32(4) + I32(rgt_move) + I32(9) + I32(2) + object + critter +
                                 I32(1) +  // no active critter: the selected live one
                                 I32(1) + std::string("s", 2) + I32(1) + std::string("\0\0\0\x3f\0\0\0\x40", 8);
    EXPECT_EQ(out.str(), expected);

    // A 30x20 room cannot be exported, and the refusal must come before the first byte is written.
    CRoom odd(30, 20, 30, 30);
    std::ostringstream none;
    EXPECT_FALSE(odd.Export(none));
    EXPECT_TRUE(none.str().empty());
}

}  // namespace
