// Installing downloaded packets: how the waiting packets are found and moved out of the way.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "data/packet_tools.h"
#include "packet_fixture.h"

namespace fs = std::filesystem;

namespace {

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
    fs::rename("Custom/DownloadedPackets", "custom_downloads");
    fs::rename("Custom", "CUSTOM");
    fs::rename("custom_downloads", "CUSTOM/downloadedpackets");

    EXPECT_TRUE(tools.InstallDownloadedPackets());
    EXPECT_EQ(test::ReadFile("CUSTOM/Missions/Deep Sea/room.txt"), "room of Deep Sea");
    EXPECT_EQ(test::ReadFile("CUSTOM/Missions/reef/room.txt"), "room of reef");
    EXPECT_EQ(test::ListTree("CUSTOM/InstalledPackets"), (std::set<std::string>{"mission_Deep Sea.Q2P", "reef.q2p"}));
    EXPECT_TRUE(test::ListTree("CUSTOM/downloadedpackets").empty());
    EXPECT_TRUE(tools.InstallDownloadedPackets()) << "nothing is left to install";
}

TEST(PacketInstall, AMoveThatFailsIsAFailureAndKeepsThePacketWaiting) {
    test::PacketTest t;
    CPacketTools tools;
    PackMission("m", "Custom/DownloadedPackets/m.q2p");
    test::WriteFile("Custom/InstalledPackets", "a file where the folder should be");

    testing::internal::CaptureStderr();
    EXPECT_FALSE(tools.InstallDownloadedPackets());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Custom/DownloadedPackets/m.q2p"), std::string::npos) << log;
    EXPECT_EQ(test::ReadFile("Custom/Missions/m/room.txt"), "room of m") << "the files were installed";
    EXPECT_TRUE(fs::exists("Custom/DownloadedPackets/m.q2p"));
}

}  // namespace
