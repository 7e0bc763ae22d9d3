// Installing downloaded packets: how the waiting packets are found and moved out of the way, and
// that a packet goes in whole or not at all.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <sstream>

#include "data/packet_tools.h"
#include "packet_fixture.h"

namespace fs = std::filesystem;

namespace {

// Leaves the packet as the one copy of the mission: the source folder is deleted after packing, so
// a room.txt found later was put there by an install.
void PackMission(const std::string& name, const std::string& packet) {
    test::WriteFile("Custom/Missions/" + name + "/room.txt", "room of " + name);
    std::ostringstream log;
    fs::create_directories("Custom/DownloadedPackets");
    ASSERT_TRUE(CPacket::Create(packet, "Custom/Missions/" + name + "/*.*", log, true)) << log.str();
    fs::remove_all("Custom/Missions/" + name);
}

TEST(PacketInstall, AnyLetterCaseOfTheExtensionAndFoldersAndBlanksInNames) {
    test::PacketTest t;
    CPacketTools tools;
    PackMission("Deep Sea", "Custom/DownloadedPackets/mission_Deep Sea.Q2P");
    PackMission("reef", "Custom/DownloadedPackets/reef.q2p");
    // The download folder is moved out, Custom is renamed, and the folder is moved back in under a
    // lower-case name. The packets themselves still carry the mount path "Custom/Missions/...".
    fs::rename("Custom/DownloadedPackets", "custom_downloads");
    fs::rename("Custom", "CUSTOM");
    fs::rename("custom_downloads", "CUSTOM/downloadedpackets");

    EXPECT_TRUE(tools.InstallDownloadedPackets());
    // The files must land in the existing CUSTOM, not in a second folder spelled as in the packet.
    EXPECT_EQ(test::ReadFile("CUSTOM/Missions/Deep Sea/room.txt"), "room of Deep Sea");
    EXPECT_EQ(test::ReadFile("CUSTOM/Missions/reef/room.txt"), "room of reef");
    // The packets keep the letter case of their names when they move.
    EXPECT_EQ(test::ListTree("CUSTOM/InstalledPackets"), (std::set<std::string>{"mission_Deep Sea.Q2P", "reef.q2p"}));
    EXPECT_TRUE(test::ListTree("CUSTOM/downloadedpackets").empty());
    EXPECT_TRUE(tools.InstallDownloadedPackets()) << "nothing is left to install";
}

TEST(PacketInstall, AMoveThatFailsIsAFailureAndKeepsThePacketWaiting) {
    test::PacketTest t;
    CPacketTools tools;
    PackMission("m", "Custom/DownloadedPackets/m.q2p");
    // A plain file under the name of the target folder blocks the move but not the unpacking, so
    // the two steps can be told apart.
    test::WriteFile("Custom/InstalledPackets", "a file where the folder should be");

    testing::internal::CaptureStderr();
    EXPECT_FALSE(tools.InstallDownloadedPackets());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Custom/DownloadedPackets/m.q2p"), std::string::npos) << log;
    EXPECT_EQ(test::ReadFile("Custom/Missions/m/room.txt"), "room of m") << "the files were installed";
    EXPECT_TRUE(fs::exists("Custom/DownloadedPackets/m.q2p"));
}

// Flips a byte inside the blob of `file`, in `folder` below the packet's root, so that it no longer verifies.
void Damage(const std::string& packet, const std::string& folder, const std::string& file) {
    // The offset comes from the packet's own index. The reader lives in an inner scope so that it
    // is gone before the file is rewritten.
    uint32_t offset = 0;
    {
        CPacket reader(packet, true);
        std::unique_ptr<CPacketDir> root = reader.ReadIndex();
        ASSERT_TRUE(root);
        CPacketDir* dir = folder.empty() ? root.get() : root->FindSubdir(folder, false);
        ASSERT_TRUE(dir && dir->FindFile(file));
        offset = dir->FindFile(file)->GetOffset();
    }
    std::string bytes = test::ReadFile(packet);
    // One bit changes, 0x41 to 0x45 for example, and no length does, so the index and the other
    // blobs stay readable.
    bytes[offset + 20] = char(bytes[offset + 20] ^ 0x04);
    test::WriteFile(packet, bytes);
}

// Every file below `root` with its bytes.
std::map<std::string, std::string> Contents(const fs::path& root) {
    std::map<std::string, std::string> contents;
    // A missing root gives an empty map, the same as an empty folder. Folders are entries too, so
    // an empty one left behind shows up in a comparison.
    if (fs::exists(root))
        for (const std::string& name : test::ListTree(root))
            contents[name] = fs::is_directory(root / name) ? "<folder>" : test::ReadFile(root / name);
    return contents;
}

// A mission of three files and a script, packed; the third file is written after the script.
void PackThreeFiles(const std::string& packet) {
    // The " 2" marks the packet's version of a file, as in "a.txt 2"; the older files on disk end
    // in " 1".
    for (const char* name : {"a.txt", "b.txt", "c.txt", "Scripts/s.lua"})
        test::WriteFile(std::string("Custom/Missions/m/") + name, std::string(name) + " 2");
    std::ostringstream log;
    fs::create_directories("Custom/DownloadedPackets");
    EXPECT_TRUE(CPacket::Create(packet, "Custom/Missions/m/*.*", log, true)) << log.str();
    fs::remove_all("Custom/Missions/m");
}

TEST(PacketInstall, APacketWithADamagedFileLeavesTheMissionAsItWas) {
    test::PacketTest t;
    CPacketTools tools;
    const std::string packet = "Custom/DownloadedPackets/m.q2p";
    PackThreeFiles(packet);
    const std::string good = test::ReadFile(packet);
    // The other files still verify, so an install that wrote each file as soon as it was read
    // would leave some of them behind.
    Damage(packet, "", "c.txt");
    const std::string damaged = test::ReadFile(packet);
    struct Case {
        const char* what;
        std::map<std::string, std::string> before;  // Custom/Missions/m
    } cases[] = {
        {"no mission there", {}},
        {"an older version there", {{"a.txt", "a.txt 1"}, {"c.txt", "c.txt 1"}, {"mine.txt", "the player's"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty missions folder, then gets its own older files.
        fs::remove_all("Custom/Missions");
        fs::create_directories("Custom/Missions");
        for (const auto& [name, bytes] : c.before)
            test::WriteFile("Custom/Missions/m/" + name, bytes);
        const auto missions = Contents("Custom/Missions");
        test::WriteFile(packet, damaged);

        testing::internal::CaptureStderr();
        EXPECT_FALSE(tools.InstallDownloadedPackets());
        // Ends the capture, whose text is not needed; GoogleTest allows one capture of stderr at a
        // time, and the next pass starts another.
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(Contents("Custom/Missions"), missions) << "nothing written, nothing left behind";
        EXPECT_TRUE(fs::exists(packet));
    }

    // The whole packet goes in over the older version, which keeps what the packet does not replace;
    // the folder that a killed install left beside it goes.
    test::WriteFile("Custom/Missions/.m.installing/a.txt", "half");
    test::WriteFile(packet, good);
    // A time one year back cannot be mistaken for that of a copy made during the install. The file
    // mine.txt is still there from the last case, so this part depends on the order of the cases.
    const fs::file_time_type written = fs::file_time_type::clock::now() - std::chrono::hours(24 * 365);
    fs::last_write_time("Custom/Missions/m/mine.txt", written);
    EXPECT_TRUE(tools.InstallDownloadedPackets());
    EXPECT_EQ(fs::last_write_time("Custom/Missions/m/mine.txt"), written) << "a file kept keeps its time";
    const std::map<std::string, std::string> installed = {
        {"m", "<folder>"},
        {"m/a.txt", "a.txt 2"},
        {"m/b.txt", "b.txt 2"},
        {"m/c.txt", "c.txt 2"},
        {"m/Scripts", "<folder>"},
        {"m/Scripts/s.lua", "Scripts/s.lua 2"},
        {"m/mine.txt", "the player's"},
    };
    // Comparing the whole tree also shows that ".m.installing" is gone.
    EXPECT_EQ(Contents("Custom/Missions"), installed);
}

TEST(PacketInstall, APacketOfTwoMissionsGoesInWholeOrNotAtAll) {
    test::PacketTest t;
    CPacketTools tools;
    test::WriteFile("Custom/Missions/a/room.txt", "room a");
    test::WriteFile("Custom/Missions/b/room.txt", "room b");
    std::ostringstream log;
    fs::create_directories("Custom/DownloadedPackets");
    // Packing from Custom/Missions makes a and b two folders below one packet root.
    ASSERT_TRUE(CPacket::Create("Custom/DownloadedPackets/two.q2p", "Custom/Missions/*.*", log, true)) << log.str();
    const std::string good = test::ReadFile("Custom/DownloadedPackets/two.q2p");
    fs::remove_all("Custom/Missions");
    fs::create_directories("Custom/Missions");
    // The files of mission a stay intact, so only a check across the whole packet can keep a from
    // being installed.
    Damage("Custom/DownloadedPackets/two.q2p", "b", "room.txt");

    testing::internal::CaptureStderr();
    EXPECT_FALSE(tools.InstallDownloadedPackets());
    testing::internal::GetCapturedStderr();
    // Not even an empty folder for a or b may remain.
    EXPECT_TRUE(Contents("Custom/Missions").empty());

    test::WriteFile("Custom/DownloadedPackets/two.q2p", good);
    EXPECT_TRUE(tools.InstallDownloadedPackets());
    EXPECT_EQ(test::ReadFile("Custom/Missions/a/room.txt"), "room a");
    EXPECT_EQ(test::ReadFile("Custom/Missions/b/room.txt"), "room b");
    // Two mission folders and one file in each make four entries.
    EXPECT_EQ(test::ListTree("Custom/Missions").size(), 4u);
}

}  // namespace
