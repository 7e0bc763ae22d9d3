// A mission packet as the room editor builds it, downloaded into a working folder of the test:
// the menu's custom button installs it, the custom page lists it with its best result, and the
// mission can be started from there. A hostile packet offered the same way writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/packet_fixture.h"
#include "data/packet_manager.h"
#include "data/packet_tools.h"
#include "framework/image.h"
#include "framework/list_widget.h"
#include "menu_folder.h"
#include "menus/campaign/campaign.h"
#include "menus/campaign_host_double.h"
#include "menus/main_menu/custom_content.h"
#include "menus/main_menu/main_dlg.h"
#include "menus/main_menu/menu_ids.h"
#include "menus/profile/profile.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

class CustomPacketTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::WriteMenuPictures();
        SetProfilesFolder((dir.path() / "Profiles").string());
        ASSERT_TRUE(profile.SetActiveProfile("Ann", true));
        g_ActProfile = &profile;
    }
    void TearDown() override {
        dialog.reset();
        g_ActProfile = nullptr;
        SetProfilesFolder("");
        g_CustomMissionName.clear();
        g_MenuReturnPage = 0;
    }
    void Finish() {
        for (int i = 0; i < 200 && dialog->IsInTransition(); ++i)
            dialog->Update();
    }

    test::TempDir dir;
    test::ScopedWorkingDir cwd{dir.path()};
    CCampaignHostDouble host;
    CProfile profile{&host};
    CPacketManager packetManager;
    CPacketTools packets;
    std::unique_ptr<CMainDlg> dialog;
};

TEST_F(CustomPacketTest, AnEditorMadeMissionPacketIsInstalledListedWithItsMovesAndStarts) {
    // The editor's packet of a mission made from a sample room.
    const std::string room = CustomMissionRoomFile("Reef");
    fs::create_directories(fs::path(room).parent_path());
    fs::copy_file(std::string(QP2_BUILD_DIR) + "/game/Rooms/Welcome.txt", room);
    fs::create_directories(kCreatedPacketsFolder);  // as the game's folder comes
    const std::string log = packets.CreateMissionPacket("Reef");
    ASSERT_NE(log.find("\nOK"), std::string::npos) << log;
    const fs::path made = fs::path(kCreatedPacketsFolder) / "mission_Reef.q2p";
    ASSERT_TRUE(fs::is_regular_file(made));
    const std::string roomText = [&] {
        std::ifstream in(room, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();

    // Downloaded on a machine without the mission, which has been solved there before.
    fs::remove_all(kMissionsFolder);
    fs::create_directories(kDownloadedPacketsFolder);
    fs::rename(made, fs::path(kDownloadedPacketsFolder) / "mission_Reef.Q2P");
    g_MissionsMode = true;
    profile.LoadStats(false);
    profile.GetRoomStats(room, true, false)->bestSolveMoves = 42;
    profile.SaveStats();
    g_MissionsMode = false;
    profile.LoadStats(false);

    dialog = std::make_unique<CMainDlg>(nullptr);
    dialog->ButtonDepress(mc_custom);
    dialog->Update();
    EXPECT_FALSE(fs::exists(room)) << "the install waits for a frame showing the wait message";
    dialog->Draw(nullptr);
    dialog->Update();
    Finish();
    ASSERT_EQ(dialog->GetPage(), pg_custom);
    ASSERT_TRUE(fs::is_regular_file(room));
    EXPECT_EQ(
        [&] {
            std::ifstream in(room, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        }(),
        roomText);
    EXPECT_TRUE(fs::is_empty(kDownloadedPacketsFolder));
    EXPECT_FALSE(fs::is_empty(kInstalledPacketsFolder));

    auto* missions = static_cast<Sexy::ListWidget*>(dialog->GetControl(mc_mission_list));
    ASSERT_NE(missions, nullptr);
    EXPECT_EQ(missions->mLines, (std::vector<std::string>{"Reef (42)"}));

    missions->SetSelect(0);
    dialog->ButtonDepress(mc_play_custom);
    EXPECT_EQ(g_CustomMissionName, "Reef");
    EXPECT_EQ(g_MenuReturnPage, kReturnToCustomPage) << "the installed room was queued";
}

// Packets that would write outside "Custom", each beside a harmless file, wait in the download folder.
TEST_F(CustomPacketTest, AHostilePacketInstallsNothingAndTheMenuGoesOn) {
    fs::create_directories(dir.path() / "Custom/Missions");
    fs::create_directories(kDownloadedPacketsFolder);
    {
        test::HandMadePacket climbing("Custom/DownloadedPackets/climbing.q2p", "Custom/../escape", true);
        climbing.Add("", "x.txt", "payload");
        climbing.Add("Good", "ok.txt", "payload");
        climbing.Finish();
        test::HandMadePacket named("Custom/DownloadedPackets/named.q2p", "Custom/Missions/m", true);
        named.Add("", "../../../../escape.txt", "payload");  // beside the working folder
        named.Add("", "room.txt", "payload");
        named.Finish();
    }
    ASSERT_TRUE(fs::is_regular_file("Custom/DownloadedPackets/climbing.q2p"));
    ASSERT_TRUE(fs::is_regular_file("Custom/DownloadedPackets/named.q2p"));
    // The profile's files may change with the visit; nothing else may.
    const auto outsideProfiles = [&] {
        auto tree = test::ListTree(dir.path());
        std::erase_if(tree, [](const std::string& name) { return name.starts_with("Profiles"); });
        return tree;
    };
    const auto before = outsideProfiles();

    dialog = std::make_unique<CMainDlg>(nullptr);
    testing::internal::CaptureStderr();
    dialog->ButtonDepress(mc_custom);
    dialog->Update();
    dialog->Draw(nullptr);
    dialog->Update();
    Finish();
    const std::string log = testing::internal::GetCapturedStderr();

    EXPECT_EQ(outsideProfiles(), before) << "nothing is written, and the packets stay where they are";
    EXPECT_FALSE(fs::exists(dir.path().parent_path() / "escape"));
    EXPECT_FALSE(fs::exists(dir.path().parent_path() / "escape.txt"));
    EXPECT_NE(log.find("Custom/DownloadedPackets/climbing.q2p was not installed"), std::string::npos) << log;
    EXPECT_NE(log.find("Custom/DownloadedPackets/named.q2p was not installed"), std::string::npos) << log;

    // The custom page shows, empty, and leads back to the main page.
    ASSERT_EQ(dialog->GetPage(), pg_custom);
    auto* missions = static_cast<Sexy::ListWidget*>(dialog->GetControl(mc_mission_list));
    ASSERT_NE(missions, nullptr);
    EXPECT_TRUE(missions->mLines.empty());
    dialog->ButtonDepress(mc_custom_cancel);
    Finish();
    EXPECT_EQ(dialog->GetPage(), pg_main);
}

}  // namespace
