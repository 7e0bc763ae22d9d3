/*
 * Loads string and room tables from text files, loose or packed, and checks what the lookups
 * return. The line format decides how a key, its text or a room's type is split, and keys are
 * found whatever their case. The load result tells the outcomes apart: the number of entries, 0
 * for a damaged packed file, or -1 for a missing one.
 */
#include "data/text_table.h"

#include <gtest/gtest.h>

#include <sstream>

#include "packet_fixture.h"

namespace {

TEST(TextTable, StringTableLines) {
    test::PacketTest t;
    test::WriteFile("Texts/StringTable.txt",
                    "START Start the game\r\n"
                    "  Tooltip\tTab  separated  \r\n"
                    "\r\n"
                    "LONE\r\n"
                    "eaten line\r\n"
                    "EMPTY \r\n"
                    "START\tNew start\r\n");
    CTextTable table;
    EXPECT_EQ(g_TextTable, &table);
    // Five lines define a key, but START appears twice, so four entries remain.
    EXPECT_EQ(table.LoadStringTable("Texts/StringTable.txt"), 4);
    EXPECT_EQ(table.GetText("start"), "New start");  // a later line replaces an earlier one
    EXPECT_EQ(table.GetText("TOOLTIP"), "Tab  separated  ");
    EXPECT_EQ(table.GetText("lone"), "eaten line");  // a key alone takes the next line
    // The space after EMPTY already separates an empty text, so the next line is not taken and
    // START still gets its new value.
    EXPECT_EQ(table.GetText("empty"), "");
    EXPECT_EQ(table.GetText("missing"), "");
    EXPECT_EQ(table.LoadStringTable("Texts/none.txt"), -1);
}

TEST(TextTable, RoomTableKinds) {
    test::PacketTest t;
    test::WriteFile("Texts/RoomTable.txt",
                    "r Room01 The First Room\n"
                    "B room02 Bonus\n"
                    "rb room03 Two letters\n"
                    "i intro \n"
                    "f notitle \n");
    CTextTable table;
    // An i line may lack a title, while the f line without one is dropped, which leaves four of
    // five.
    EXPECT_EQ(table.LoadRoomTable("Texts/RoomTable.txt"), 4);
    EXPECT_EQ(table.GetRoomTitle("ROOM01"), "The First Room");
    EXPECT_EQ(table.GetRoomType("room01"), 'r');
    EXPECT_EQ(table.GetRoomType("room02"), 'b');
    // A two-letter kind keeps the room but gives it the same '?' as an unknown room.
    EXPECT_EQ(table.GetRoomType("room03"), '?');
    EXPECT_EQ(table.GetRoomType("intro"), 'i');
    EXPECT_EQ(table.GetRoomTitle("intro"), "");
    EXPECT_EQ(table.GetRoomType("notitle"), '?');  // skipped: no title
    EXPECT_EQ(table.GetRoomTitle("nothing"), "");
}

TEST(TextTable, PackedTablesAndDamagedOnes) {
    test::PacketTest t;
    test::WriteFile("Texts/StringTable.txt", "KEY packed text\r\n");
    std::ostringstream log;
    ASSERT_TRUE(CPacket::Create("Texts.q2p", "Texts/*.*", log, false));
    // The loose file is changed after packing, so the text found shows which source was used: the
    // packet wins.
    test::WriteFile("Texts/StringTable.txt", "KEY loose text\r\n");
    ASSERT_TRUE(t.Manager().LoadPacket("Texts.q2p", false));
    CTextTable table;
    EXPECT_EQ(table.LoadStringTable("texts/stringtable.txt"), 1);
    EXPECT_EQ(table.GetText("key"), "packed text");

    std::string bytes = test::ReadFile("Texts.q2p");
    // Blobs start at offset 11, so byte 15 is inside the packed data, and one flipped bit is
    // enough to spoil it.
    bytes[15] = char(bytes[15] ^ 1);
    test::WriteFile("Damaged.q2p", bytes);
    // The intact packet must go first, or it could still answer for the same name.
    t.Manager().Reset();
    ASSERT_TRUE(t.Manager().LoadPacket("Damaged.q2p", false));
    // The loose file still exists, yet it is not used in place of the damaged one.
    EXPECT_EQ(table.LoadStringTable("Texts/StringTable.txt"), 0);
}

}  // namespace
