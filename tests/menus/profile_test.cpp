// Profile folders, activation and deletion, room keys and saved positions.
#include "menus/profile/profile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "campaign_host_double.h"
#include "data/string_utils.h"
#include "menus/campaign/campaign.h"
#include "platform/paths.h"
#include "room/active_room.h"
#include "room/doubles.h"
#include "room/history/room_history.h"
#include "room/model/room.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Exercises a CProfile on real folders in a temporary directory: which names it accepts, how
// activation and deletion treat folders, how rooms become keys and file names, and how saved
// positions are numbered. Tests that depend on a campaign create it themselves; without one the
// pointer stays empty. Position tests go through g_RoomHistory, which works on the active room and
// on the record that Play() makes current.
class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        doubles::Install();
        profile = std::make_unique<CProfile>(&host);
        g_ActProfile = profile.get();
    }
    void TearDown() override {
        g_ActRoom.reset();
        g_RoomHistory.Shutdown();
        // The profile is destroyed while the campaign still exists, because saving it needs the
        // campaign's file name.
        profile.reset();
        campaign.reset();
        doubles::Uninstall();
    }
    // The record of the room being played, as a mission start makes it.
    CRoomStats* Play(const std::string& room) {
        CRoomStats* record = profile->GetRoomStats(room, true, false);
        // GetSaveFileName takes no record, so the names it builds follow whichever record is
        // current here.
        profile->SetCurrentRoomStats(record);
        return record;
    }

    test::TempDir dir;
    test::ScopedWorkingDir cwd{dir.path()};
    CCampaignHostDouble host;
    std::unique_ptr<CCampaign> campaign;
    std::unique_ptr<CProfile> profile;
};

TEST_F(ProfileTest, FoldersLieBelowProfilesAndAreCreated) {
    // Activation alone has to create both folders; nothing is saved in this test.
    ASSERT_TRUE(profile->SetActiveProfile("Ann", true));
    EXPECT_EQ(profile->GetSavesFolder(), "Profiles/Ann/Saves");
    EXPECT_EQ(profile->GetSessionsFolder(), "Profiles/Ann/Sessions");
    EXPECT_TRUE(fs::is_directory(dir.path() / "Profiles/Ann/Saves"));
    EXPECT_TRUE(fs::is_directory(dir.path() / "Profiles/Ann/Sessions"));
}

TEST_F(ProfileTest, NamesThatLeaveTheProfilesFolderAreRefused) {
    fs::create_directories(dir.path() / "Profiles/Bob");
    std::ofstream(dir.path() / "keep.txt") << "game data";
    for (const char* name : {".", "..", "a/b", "a\\b", "../x"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(profile->SetActiveProfile(name, true));
        // Deleting "." would clear the whole Profiles folder and ".." the directory above it,
        // hence the checks on Bob and keep.txt.
        EXPECT_FALSE(profile->DeleteProfile(name));
    }
    EXPECT_TRUE(profile->GetName().empty());
    EXPECT_TRUE(fs::exists(dir.path() / "keep.txt"));
    EXPECT_TRUE(fs::is_directory(dir.path() / "Profiles/Bob"));
}

TEST_F(ProfileTest, DeletingFollowsNoLinkAndLeavesNoProfileActive) {
    fs::create_directories(dir.path() / "outside");
    std::ofstream(dir.path() / "outside/precious.txt") << "x";
    ASSERT_TRUE(profile->SetActiveProfile("Ann", true));
    // Deletion must remove this link itself and not descend into the folder it points to.
    fs::create_directory_symlink(dir.path() / "outside", dir.path() / "Profiles/Ann/link");
    // HasProfileName looks at the list of names, which has to be read again after the folder was
    // made.
    profile->RefreshProfileNames();
    ASSERT_TRUE(profile->HasProfileName("ann"));

    EXPECT_TRUE(profile->DeleteProfile("ANN"));
    EXPECT_TRUE(profile->GetName().empty());
    // With no profile active there is nothing to write to, so the state counts as viewing only.
    EXPECT_TRUE(profile->IsViewingOnly());
    EXPECT_FALSE(profile->HasProfileName("Ann"));
    EXPECT_FALSE(fs::exists(dir.path() / "Profiles/Ann"));
    EXPECT_TRUE(fs::exists(dir.path() / "outside/precious.txt"));
}

TEST_F(ProfileTest, ActivationUsesTheFolderSpellingAndHasProfileNameIgnoresCase) {
    fs::create_directories(dir.path() / "Profiles/Marina");
    profile->RefreshProfileNames();
    EXPECT_FALSE(profile->HasProfileName(""));
    EXPECT_TRUE(profile->HasProfileName("MARINA"));
    ASSERT_TRUE(profile->SetActiveProfile("marina", true));
    EXPECT_EQ(profile->GetName(), "Marina");
    // The lower-case request found the existing folder, so no second name "marina" was added.
    EXPECT_EQ(profile->GetProfileNames().size(), 1u);
    ASSERT_TRUE(profile->SetActiveProfile("Nemo", false));
    EXPECT_TRUE(profile->IsViewingOnly());
    // A name without a folder can be activated for viewing too, and it joins the end of the list.
    EXPECT_EQ(profile->GetProfileNames().back(), "Nemo");
}

TEST_F(ProfileTest, RoomKeysFollowTheCampaign) {
    struct SCase {
        const char* campaign;  // null: no campaign
        const char* record;
        const char* key;
    };
    // The default campaign, in either spelling, adds no prefix, while others put their name in
    // front. Slashes turn into underscores. A custom mission is known by its folder, so
    // "Custom/Missions/Reef/room.txt" gives "missions_Reef" without the file name.
    const SCase cases[] = {
        {"default", "Cave.txt", "Cave"},
        {"Default", "Rooms/Cave.txt", "Rooms_Cave"},
        {"Deep", "Cave.txt", "Deep_Cave"},
        {"missions", "Custom/Missions/Reef/room.txt", "missions_Reef"},
        {nullptr, "Rooms/Cave.txt", "Rooms_Cave"},
        // ".txt" is looked for from the fifth character on only.
        {"default", "Ab.txt", "Ab.txt"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.record);
        // The previous campaign goes first, so that the row with null really runs without one.
        campaign.reset();
        if (c.campaign)
            campaign = std::make_unique<CCampaign>(c.campaign, &host);
        EXPECT_EQ(profile->GetRoomKey(CRoomStats(c.record)), c.key);
    }
}

TEST_F(ProfileTest, SaveFileNamesCarryTheSignedHashAndFourDigits) {
    campaign = std::make_unique<CCampaign>("default", &host);
    ASSERT_TRUE(profile->SetActiveProfile("Ann", true));
    CRoomStats* record = Play("Cave.txt");
    record->savedPositions = {3, 12345};
    // The name holds the hash as a signed number: a hash of 4294967295 would be written as -1.
    const auto hash = int32_t(StringHash("Cave"));
    const std::string prefix = "Profiles/Ann/Saves/" + std::to_string(hash) + "_";
    // With true the first argument is an index into savedPositions, and index 0 holds number 3.
    // Four digits are a minimum, so 12345 below is written whole.
    EXPECT_EQ(profile->GetSaveFileName(0, true), prefix + "0003.q2s");
    EXPECT_EQ(profile->GetSaveFileName(1, true), prefix + "12345.q2s");
    // Index 2 is one past the end of the list and names the next free slot: 12345 + 1.
    EXPECT_EQ(profile->GetSaveFileName(2, true), prefix + "12346.q2s");
    // With false the argument is the number itself, whatever the list holds.
    EXPECT_EQ(profile->GetSaveFileName(7, false), prefix + "0007.q2s");
    // Keys of some rooms hash negative; the sign is part of the name.
    Play("Wreck.txt");
    EXPECT_LT(int32_t(StringHash("Wreck")), 0);
    EXPECT_NE(profile->GetSaveFileName(0, false).find("/-"), std::string::npos);
}

TEST_F(ProfileTest, ScanningListsOnlyThisRoomsNumberedFiles) {
    campaign = std::make_unique<CCampaign>("default", &host);
    ASSERT_TRUE(profile->SetActiveProfile("Ann", true));
    CRoomStats* record = Play("Cave.txt");
    // Three files will be found, so 5 is no valid index afterwards and the scan must reset it to
    // -1.
    record->currentSave = 5;
    const std::string hash = std::to_string(int32_t(StringHash("Cave")));
    const fs::path saves = dir.path() / "Profiles/Ann/Saves";
    fs::create_directories(saves);
    // The first three belong to the room. The others each fail one test: a longer hash that begins
    // with the same digits, a number that is not one, a wrong extension, and a name without a
    // hash.
    for (const std::string& name : {hash + "_0007.q2s", hash + "_0002.q2s", hash + "_12000.q2s", hash + "1_0001.q2s",
                                    hash + "_x1.q2s", hash + "_0003.txt", std::string("other.q2s")})
        std::ofstream(saves / name) << "x";
    profile->ScanSavedPositions(record);
    // The order is by number, not by the order in which the files were written.
    EXPECT_EQ(record->savedPositions, (std::vector<int32_t>{2, 7, 12000}));
    EXPECT_EQ(record->currentSave, -1);
}

TEST_F(ProfileTest, PositionsAreSavedNumberedAndDeleted) {
    campaign = std::make_unique<CCampaign>("default", &host);
    ASSERT_TRUE(profile->SetActiveProfile("Ann", true));
    Play("Cave.txt");
    g_ActRoom = std::make_unique<CRoom>(21, 16, 30, 30);
    g_ActRoom->SetFileName("Rooms/Cave.txt");
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(g_RoomHistory.SaveNewPosition());
    CRoomStats* record = profile->GetCurrentRoomStats();
    EXPECT_EQ(record->savedPositions, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(record->currentSave, 2);
    // The name is fetched before the deletion, since index 1 means another file afterwards.
    const std::string second = profile->GetSaveFileName(1, true);
    ASSERT_TRUE(platform::FileExists(second));
    EXPECT_NE(second.find("_0001.q2s"), std::string::npos);

    g_RoomHistory.DeleteSavedPosition(1);
    EXPECT_FALSE(platform::FileExists(second));
    EXPECT_EQ(record->savedPositions, (std::vector<int32_t>{0, 2}));
    // The chosen position was index 2, which no longer exists in the shorter list, so none is
    // chosen.
    EXPECT_EQ(record->currentSave, -1);
    g_RoomHistory.DeleteSavedPosition(5);  // out of range: nothing
    ASSERT_TRUE(g_RoomHistory.SaveNewPosition());
    // The new number is the last one plus one, 2 + 1 = 3; the gap left by number 1 is not filled.
    EXPECT_EQ(record->savedPositions, (std::vector<int32_t>{0, 2, 3}));

    // The files are found again when the room starts next.
    record->savedPositions.clear();
    profile->ScanSavedPositions(record);
    EXPECT_EQ(record->savedPositions, (std::vector<int32_t>{0, 2, 3}));

    // A saved position whose file went away still loses its entry.
    fs::remove(platform::ResolvePath(profile->GetSaveFileName(0, true)));
    g_RoomHistory.DeleteSavedPosition(0);
    EXPECT_EQ(record->savedPositions, (std::vector<int32_t>{2, 3}));
}

TEST_F(ProfileTest, AViewingOnlyProfileNeitherSavesNorDeletesPositions) {
    campaign = std::make_unique<CCampaign>("default", &host);
    ASSERT_TRUE(profile->SetActiveProfile("Ann", false));
    CRoomStats* record = Play("Cave.txt");
    g_ActRoom = std::make_unique<CRoom>(21, 16, 30, 30);
    g_ActRoom->SetFileName("Rooms/Cave.txt");
    EXPECT_FALSE(g_RoomHistory.SaveNewPosition());
    // Saving was refused, so the entry and its file are made by hand to give the deletion
    // something to leave alone.
    record->savedPositions = {0};
    const std::string file = profile->GetSaveFileName(0, true);
    std::ofstream(file) << "x";
    g_RoomHistory.DeleteSavedPosition(0);
    EXPECT_TRUE(platform::FileExists(file));
    EXPECT_EQ(record->GetSavedPositionCount(), 1);
}

TEST_F(ProfileTest, RoomLookupsIgnoreCaseAndCarryTheIntroMark) {
    CRoomStats* record = profile->GetRoomStats("Cave.txt", true, true);
    EXPECT_TRUE(record->intro);
    EXPECT_EQ(profile->GetRoomStats("CAVE.TXT", false, false), record);
    // Looking the room up as an ordinary mission cleared the mark on the same record.
    EXPECT_FALSE(record->intro);
    EXPECT_EQ(profile->GetRoomStats("Other.txt", false, false), nullptr);
    record->intro = true;
    // This lookup takes the name without ".txt", and it clears the mark as well.
    EXPECT_TRUE(profile->HasRoomStats("cave"));
    EXPECT_FALSE(record->intro);
    EXPECT_FALSE(profile->IsRoomSolved("Cave"));
    // A best time other than zero is what makes a room count as solved.
    record->bestTime = 12;
    EXPECT_TRUE(profile->IsRoomSolved("Cave"));
}

}  // namespace
