// A game whose rooms, scripts and texts exist only in its standard packets and a patch: the room
// loads with its script, the patched files win, and a damaged packed file fails on its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "data/packet.h"
#include "data/packet_manager.h"
#include "data/packet_tools.h"
#include "data/text_table.h"
#include "host_fixture.h"
#include "room/history/room_history.h"

namespace {

namespace fs = std::filesystem;

const char* kRoom = R"(float version 0.070103
CRoom actRoom
{
   int xSize 6
   int ySize 4
   string scriptName Scripts/Rooms/packed.lua
   CRoomObject 
   {
      CShape shape
      {
         int xSize 6
         int ySize 4
         string fields 111111100001100001111111
      }
      ERoomObjectType type rot_wall
      EObjectWeight weight ow_static
      bool placed true
      SPos pos 0;0
   }
   CCritter 
   {
      CShape shape
      {
         int xSize 1
         int ySize 1
         string fields 1
      }
      ERoomObjectType type rot_critter
      EObjectWeight weight ow_swim
      string name Fish
      bool placed true
      SPos pos 2;1
      =
      ECritterType critType ct_small_fish
      ECritterClass critClass cc_fish
   }
}
)";

class PackedGameTest : public test::HostTest {
protected:
    void TearDown() override {
        g_RoomHistory.Clear();
        g_RoomHistory.Shutdown();
        HostTest::TearDown();
    }
    // Packs the folder's files and removes them from the disk; the packet goes to its place with
    // the others (PutPackets), so that no packet is packed into another.
    void Pack(const std::string& folder, const std::string& packet) {
        std::ostringstream log;
        const std::string packing = "packing" + std::to_string(made.size()) + ".q2p";
        ASSERT_TRUE(CPacket::Create(packing, folder + "/*.*", log, false)) << log.str();
        fs::remove_all(dir.path() / folder);
        made.emplace_back(packing, packet);
    }
    void PutPackets() {
        for (const auto& [packing, packet] : made) {
            fs::create_directories((dir.path() / packet).parent_path());
            fs::rename(dir.path() / packing, dir.path() / packet);
        }
    }
    void FlipByteOf(const std::string& packet, const std::string& file) {
        uint32_t offset = 0;
        {
            CPacket reader(packet, false);
            std::unique_ptr<CPacketDir> root = reader.ReadIndex();
            ASSERT_TRUE(root);
            offset = root->FindFile(file)->GetOffset();
        }
        std::fstream bytes(dir.path() / packet, std::ios::binary | std::ios::in | std::ios::out);
        bytes.seekg(offset + 24);
        const char c = char(bytes.get());
        bytes.seekp(offset + 24);
        bytes.put(char(c ^ 0x10));
    }
    std::vector<std::pair<std::string, std::string>> made;
    CPacketManager packets;
    CTextTable texts;
};

TEST_F(PackedGameTest, RoomsScriptsAndTextsLoadFromTheStandardPacketsAndThePatchWins) {
    Write("Rooms/packed.txt", kRoom);
    Pack("Rooms", "Rooms/Rooms.q2p");
    Write("Scripts/Rooms/packed.lua", "from = 'base'\nbase_only = true\n");
    Pack("Scripts/Rooms", "Scripts/ScriptsRooms.q2p");
    Write("Scripts/Rooms/packed.lua", "from = 'patch'\n");
    Pack("Scripts/Rooms", "Scripts/ScriptsRooms_patch1.q2p");
    Write("Texts/StringTable.txt", "GREETING packed hello\r\nFAREWELL packed bye\r\n");
    Pack("Texts", "Texts/Texts.q2p");
    Write("Texts/StringTable.txt", "GREETING patched hello\r\n");
    Pack("Texts", "Texts/Texts_patch1.q2p");
    PutPackets();
    ASSERT_FALSE(fs::exists(dir.path() / "Rooms/packed.txt"));

    EXPECT_FALSE(CPacketTools().LoadStandardPackets());  // the sound, bonus and video packets are missing
    EXPECT_EQ(packets.GetPacketCount(), 5u);
    ASSERT_TRUE(LoadRoomFile("Rooms/packed.txt"));
    EXPECT_EQ(g_ActRoom->GetXSize(), 6);
    EXPECT_EQ(g_ActRoom->GetObjectsCount(), 2);
    EXPECT_EQ(Global("from"), "patch");
    EXPECT_EQ(Global("base_only"), "nil");  // the patch replaces the whole file
    EXPECT_EQ(texts.LoadStringTable("Texts/StringTable.txt"), 1);
    EXPECT_EQ(texts.GetText("GREETING"), "patched hello");
    EXPECT_EQ(texts.GetText("FAREWELL"), "");
    EXPECT_TRUE(reports.empty()) << reports.front().message;

    // One flipped byte in the packed room fails that room alone.
    packets.Reset();
    FlipByteOf("Rooms/Rooms.q2p", "packed.txt");
    EXPECT_FALSE(CPacketTools().LoadStandardPackets());
    EXPECT_FALSE(LoadRoomFile("Rooms/packed.txt"));
    EXPECT_EQ(g_ActRoom->GetXSize(), 30);  // the empty room instead
    EXPECT_EQ(g_ActRoom->GetYSize(), 20);
    g_ScriptHost->LoadScript("Scripts/Rooms/packed.lua", true);
    EXPECT_EQ(Global("from"), "patch");
    CTextTable again;
    EXPECT_EQ(again.LoadStringTable("Texts/StringTable.txt"), 1);
    EXPECT_EQ(again.GetText("GREETING"), "patched hello");
}

}  // namespace
