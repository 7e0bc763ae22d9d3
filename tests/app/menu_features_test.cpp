// The menu dialog on its own, in a working folder of the test: the bonus gallery as built from a
// list file, unlocked by stars, its solved puzzles kept per profile, the puzzle thumbnails, and
// the custom content lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/image.h"
#include "framework/list_widget.h"
#include "menu_folder.h"
#include "menus/campaign/campaign.h"
#include "menus/campaign_host_double.h"
#include "menus/main_menu/bonus_progress.h"
#include "menus/main_menu/main_dlg.h"
#include "menus/profile/profile.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Makes the parent folders first, as an output stream creates none and would fail without a word.
// Binary mode keeps line ends as written, and the temporary stream closes the file before the
// function returns.
void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A working folder with the pictures the menu cannot do without, a gallery list and a profile.
class MenuFeaturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::WriteMenuPictures();
        // Only the unsolved picture of this one puzzle is written, so its item has an image but no
        // solved image.
        test::WritePicture("Bonuses/Thumbs/Puzzle/Crab.jpg");
        // An item line holds the name, a letter for the kind and the title; the lines below it are
        // the item's text, for a puzzle its grid. The order matters, because stars unlock items by
        // position: counted from 0, Crab is 1, Joker1 is 3, rescue is 4 and Joker2 is 6.
        WriteText("Texts/Bonuses.txt",
                  "enableVideoGallery f The video gallery\n"
                  "Opens the videos.\n"
                  "Crab p The crab\n"
                  "4x3\n"
                  "Broken p A puzzle that cannot be cut\n"
                  "0x3\n"
                  "Joker1 f A joker\n"
                  "For the map.\n"
                  "rescue v Rescue movie\n"
                  "Wreck r The wreck\n"
                  "Deep below.\n"
                  "Joker2 f Another joker\n"
                  "More.\n");
        SetProfilesFolder((dir.path() / "Profiles").string());
        ASSERT_TRUE(profile.SetActiveProfile("Ann", true));
        g_ActProfile = &profile;
    }
    // The global points at a member of this fixture, so it is cleared before the members are
    // destroyed.
    void TearDown() override {
        g_ActProfile = nullptr;
        SetProfilesFolder("");
    }
    // Runs the dialog's updates until its page change has ended.
    void Finish() {
        // The bound keeps a page change that never ends from hanging the test.
        for (int i = 0; i < 200 && dialog->IsInTransition(); ++i)
            dialog->Update();
    }
    // The marker tells a missing control from a list that is merely empty.
    std::vector<std::string> Lines(int listId) {
        auto* list = static_cast<Sexy::ListWidget*>(dialog->GetControl(listId));
        return list ? list->mLines : std::vector<std::string>{"<no list>"};
    }
    // Needs both the dialog and the campaign to exist. The refresh comes last, so that the dialog
    // works with the counts just set.
    void Stars(int gained) {
        campaign->starsGained = gained;
        campaign->starsTotal = 20;
        dialog->RefreshBonusCounts();
    }

    // The order of these members matters. The working folder is entered before anything that may
    // use relative paths is built, and destruction runs backwards: the dialog goes first, then the
    // campaign and the profile, then the host both were given, and the folder itself last.
    test::TempDir dir;
    test::ScopedWorkingDir cwd{dir.path()};
    CCampaignHostDouble host;
    CProfile profile{&host};
    std::unique_ptr<CCampaign> campaign = std::make_unique<CCampaign>("default", &host);
    std::unique_ptr<CMainDlg> dialog;
};

TEST_F(MenuFeaturesTest, StarsUnlockItemsInListOrderAndVideosOneEarlier) {
    dialog = std::make_unique<CMainDlg>(nullptr);
    // The name is found without regard to case. Asking for puzzle number -1 finds nothing, so its
    // result stands for "not found" in the next check.
    auto crab = dialog->FindBonusItem("crab");
    ASSERT_NE(crab, dialog->FindBonusItemOfKind(SBonusItem::k_puzzle, -1)) << "the puzzle is in the list";
    EXPECT_EQ(crab->lines, std::vector<std::string>{"4x3"});
    EXPECT_NE(crab->image, nullptr);
    EXPECT_EQ(crab->solvedImage, nullptr) << "its solved picture is missing";

    // An item at position i needs i < stars, a video only i <= stars. With 4 stars Joker1 at 3 is
    // open and rescue at 4 is closed as an item but open as a video.
    Stars(4);
    EXPECT_TRUE(dialog->IsBonusAvailable("Crab", false));
    EXPECT_TRUE(dialog->IsBonusAvailable("Joker1", false));
    EXPECT_FALSE(dialog->IsBonusAvailable("rescue", false));
    EXPECT_TRUE(dialog->IsVideoAvailable("rescue")) << "videos unlock at i <= stars";
    EXPECT_FALSE(dialog->IsVideoAvailable("wakeup-colt"));
    EXPECT_EQ(dialog->CountJokers(), 1);
    EXPECT_EQ(dialog->CountBonusItems(SBonusItem::k_puzzle, 1), 2);
    // Joker2 at position 6 is the last item, so 7 stars are the fewest that open it and make the
    // second joker count.
    Stars(7);
    EXPECT_EQ(dialog->CountJokers(), 2);
    EXPECT_TRUE(dialog->IsBonusAvailable("Wreck", false));

    campaign = std::make_unique<CCampaign>("Deep", &host);
    EXPECT_TRUE(dialog->IsBonusAvailable("NoSuchItem", false)) << "a custom campaign offers everything";
    EXPECT_EQ(dialog->CountJokers(), 0) << "but its jokers";
}

TEST_F(MenuFeaturesTest, SolvedPuzzlesAreMergedIntoTheProfilesFile) {
    const std::string file = profile.GetProfileFolder() + kBonusStatsFile;
    ASSERT_TRUE(MergeIntoBonusStatsFile(file, {"Shark"}, nullptr));
    dialog = std::make_unique<CMainDlg>(nullptr);
    // Opened from a custom campaign the solved set stays unread.
    campaign = std::make_unique<CCampaign>("Deep", &host);
    dialog->LoadBonusStats();
    EXPECT_FALSE(dialog->IsBonusUnlocked("Shark"));
    // The dialog does not know of Shark at this point, so writing out its own set alone would lose
    // that name from the file.
    dialog->SetBonusUnlocked("Crab", true);
    EXPECT_EQ(ReadBonusStatsFile(file), (std::set<std::string>{"Crab", "Shark"})) << "the file keeps what it knew";

    campaign = std::make_unique<CCampaign>("default", &host);
    dialog->LoadBonusStats();
    EXPECT_TRUE(dialog->IsBonusUnlocked("Shark"));
    EXPECT_TRUE(dialog->IsBonusUnlocked("Crab"));
    // Locking has to take the name out of the file too; merging by adding names would keep it
    // there.
    dialog->SetBonusUnlocked("Shark", false);
    EXPECT_EQ(ReadBonusStatsFile(file), std::set<std::string>{"Crab"});
}

TEST_F(MenuFeaturesTest, PuzzleThumbnailsStartOnlyGridsThatCanBeCut) {
    dialog = std::make_unique<CMainDlg>(nullptr);
    // Enough stars for the whole list, so a refusal below comes from the grid and not from a
    // locked item.
    Stars(20);
    g_MenuReturnPage = 0;
    // Thumbnail ids count within their kind: Broken is item 2 of the list but puzzle 1.
    dialog->ButtonDepress(tb_puzzle + 1);  // "Broken": 0x3
    EXPECT_EQ(g_MenuReturnPage, 0) << "no puzzle starts";
    dialog->ButtonDepress(tb_puzzle + 0);  // "Crab": 4x3
    EXPECT_EQ(g_MenuReturnPage, kReturnToBonusPage);
    g_MenuReturnPage = 0;
}

TEST_F(MenuFeaturesTest, CustomListsAreScannedOnceAndMissionsShowTheirBestResult) {
    // The names "default" and "MISSIONS" must not be listed as campaigns. Campaigns sort without
    // regard to case, alpha before Beta, but missions with capitals first, so "b" comes after "Two
    // Words".
    for (const char* folder :
         {"Custom/Campaigns/default", "Custom/Campaigns/MISSIONS", "Custom/Campaigns/Beta", "Custom/Campaigns/alpha",
          "Custom/Missions/b", "Custom/Missions/A", "Custom/Missions/Two Words"})
        fs::create_directories(folder);
    WriteText("Custom/Campaigns/readme.txt", "not a campaign");
    // A solved mission in the missions' statistics, and a room played since the last save.
    g_MissionsMode = true;
    // The mode flag chooses which statistics are loaded, so it is set before each load, and the
    // mission's record is saved before switching back.
    profile.LoadStats(false);
    profile.GetRoomStats("Custom/Missions/Two Words/room.txt", true, false)->bestSolveMoves = 57;
    profile.SaveStats();
    g_MissionsMode = false;
    profile.LoadStats(false);
    // This record is never saved. The custom page needs the missions' statistics to show the 57
    // moves, and fetching them must not drop it.
    profile.GetRoomStats("Cave.txt", true, false)->joker = 2;

    dialog = std::make_unique<CMainDlg>(nullptr);
    dialog->GoToPage(pg_custom);
    Finish();
    EXPECT_EQ(Lines(mc_campaign_list), (std::vector<std::string>{"alpha", "Beta"}));
    EXPECT_EQ(Lines(mc_mission_list), (std::vector<std::string>{"A", "Two Words (57)", "b"}));
    ASSERT_NE(profile.GetRoomStats("Cave.txt", false, false), nullptr) << "the unsaved record survives the visit";
    EXPECT_EQ(profile.GetRoomStats("Cave.txt", false, false)->joker, 2);

    fs::create_directories("Custom/Missions/New");
    dialog->GoToPage(pg_main);
    Finish();
    dialog->GoToPage(pg_custom);
    Finish();
    EXPECT_EQ(Lines(mc_mission_list), (std::vector<std::string>{"A", "Two Words (57)", "b"}))
        << "folders made meanwhile appear in a new dialog only";
}

TEST_F(MenuFeaturesTest, PlayingCustomContentSwapsTheCampaignMapAndCancelPutsTheBuiltInOneBack) {
    fs::create_directories("Custom/Campaigns/Deep Sea");
    fs::create_directories("Custom/Missions/Reef");
    CCampaign* original = g_Campaign;
    dialog = std::make_unique<CMainDlg>(nullptr);
    dialog->GoToPage(pg_custom);
    Finish();
    auto* campaigns = static_cast<Sexy::ListWidget*>(dialog->GetControl(mc_campaign_list));
    auto* missions = static_cast<Sexy::ListWidget*>(dialog->GetControl(mc_mission_list));

    campaigns->SetSelect(0);
    dialog->ButtonDepress(mc_play_custom);
    ASSERT_NE(g_Campaign, original);
    EXPECT_EQ(g_Campaign->GetName(), "Deep Sea");
    EXPECT_EQ(g_MenuReturnPage, kReturnToCustomPage);
    CCampaign* deepSea = g_Campaign;
    dialog->ButtonDepress(mc_play_custom);
    EXPECT_EQ(g_Campaign, deepSea) << "the campaign already shown keeps its state";

    // The campaign is deselected so that the mission is the only choice left.
    campaigns->SetSelect(-1);
    missions->SetSelect(0);
    g_MenuReturnPage = 0;
    dialog->ButtonDepress(mc_play_custom);
    EXPECT_TRUE(g_Campaign->IsMissions());
    EXPECT_EQ(g_CustomMissionName, "Reef");
    EXPECT_EQ(g_MenuReturnPage, 0) << "a mission without its room file does not start";

    dialog->ButtonDepress(mc_custom_cancel);
    EXPECT_TRUE(g_Campaign->IsDefault());
    EXPECT_EQ(dialog->GetTargetPage(), pg_main);
    // The dialog's end, not the cancel button, is what must make the original object current
    // again; after cancelling only the campaign's kind is checked.
    dialog.reset();
    EXPECT_EQ(g_Campaign, original) << "the map the game started with is current again";
    g_CustomMissionName.clear();
}

}  // namespace
