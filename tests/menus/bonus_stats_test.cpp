// Which bonus items the stars reach, and the profile's file of solved bonus items.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/data_file.h"
#include "menus/main_menu/bonus_progress.h"
#include "menus/profile/profile.h"
#include "support/temp_dir.h"

namespace {

// Sets only the kind and the name; the other fields stay as SBonusItem initialises them.
SBonusItem Item(int kind, const std::string& name) {
    SBonusItem item;
    item.kind = kind;
    item.name = name;
    return item;
}

// Holds a bonus list, the story videos and a profile for the availability rules. The progress
// points at the fixture's own vectors, so a test only changes the stars or the campaign flag and
// asks again.
class BonusAvailability : public ::testing::Test {
protected:
    void SetUp() override {
        for (const SStoryVideo& v : kStoryVideos)
            story.push_back(Item(SBonusItem::k_video, v.name));
        progress.items = &items;
        progress.storyVideos = &story;
        progress.builtInCampaign = true;
    }

    // The order matters, since the tests count stars against positions from 0: Crab is 1, Joker1
    // 2, StepMeter 3, Joker3 4, rescue 5, Joker2 6 and outro 7. An entry put in between shifts the
    // star counts the tests need.
    std::vector<SBonusItem> items = {
        Item(SBonusItem::k_feature, "enableVideoGallery"),
        Item(SBonusItem::k_puzzle, "Crab"),
        Item(SBonusItem::k_feature, "Joker1"),
        Item(SBonusItem::k_feature, "StepMeter"),
        Item(SBonusItem::k_feature, "Joker3"),
        Item(SBonusItem::k_video, "rescue"),
        Item(SBonusItem::k_feature, "Joker2"),
        Item(SBonusItem::k_feature, "outro"),
    };
    std::vector<SBonusItem> story;
    SBonusProgress progress;
    CProfile profile{nullptr};
};

TEST_F(BonusAvailability, StarsReachItemsByPositionAndVideosOneFurther) {
    // An item is reached when its position is below the stars: StepMeter (3) and Joker3 (4) are,
    // rescue (5) is not. For a video, a position equal to the stars is enough.
    progress.starsGained = 5;
    EXPECT_TRUE(IsBonusAvailableFor(progress, "stepmeter")) << "names compare without regard to case";
    EXPECT_TRUE(IsBonusAvailableFor(progress, "Joker3"));
    EXPECT_FALSE(IsBonusAvailableFor(progress, "rescue")) << "position 5 is not below 5 stars";
    EXPECT_TRUE(IsVideoAvailableFor(progress, &profile, "rescue")) << "a video at position 5 is";
    EXPECT_FALSE(IsBonusAvailableFor(progress, "NotInTheList"));
    progress.starsGained = 4;
    EXPECT_FALSE(IsVideoAvailableFor(progress, &profile, "rescue"));
    // Not even position 0, the video gallery's own item, is below zero stars.
    progress.starsGained = 0;
    EXPECT_FALSE(IsVideoAvailableFor(progress, &profile, "rescue")) << "no video without the video gallery";
}

TEST_F(BonusAvailability, JokersCountUpToTheFirstMissingOne) {
    progress.starsGained = 5;  // Joker1 and Joker3, not Joker2
    // Joker3 at position 4 is reached, but Joker2 at 6 is not, so the count stops after Joker1.
    EXPECT_EQ(CountJokersFor(progress), 1);
    progress.starsGained = 8;
    EXPECT_EQ(CountJokersFor(progress), 3);
    // Two stars cover positions 0 and 1, and Joker1 sits at 2.
    progress.starsGained = 2;
    EXPECT_EQ(CountJokersFor(progress), 0);
}

TEST_F(BonusAvailability, OtherCampaignsOfferEverythingButJokers) {
    progress.builtInCampaign = false;
    // The start of the name decides, in either case and whether or not the list has the item.
    // "joke" below is one letter short of it and passes.
    for (const char* name : {"Joker1", "JOKER", "jokerous", "joKer99"})
        EXPECT_FALSE(IsBonusAvailableFor(progress, name)) << name;
    for (const char* name : {"StepMeter", "NotInTheList", "joke"})
        EXPECT_TRUE(IsBonusAvailableFor(progress, name)) << name;
    EXPECT_EQ(CountJokersFor(progress), 0);
}

TEST_F(BonusAvailability, StoryVideosFollowTheRoomsThatShowThem) {
    progress.starsGained = 1;  // the video gallery only
    EXPECT_FALSE(IsVideoAvailableFor(progress, &profile, "intro"));
    // The returned record is not used: making it is what turns the answer from false to true.
    profile.GetRoomStats("Tutorial0.txt", true, false);
    EXPECT_TRUE(IsVideoAvailableFor(progress, &profile, "intro")) << "a record is enough, solved or not";

    EXPECT_FALSE(IsVideoAvailableFor(progress, &profile, "wakeup-colt"));
    profile.GetRoomStats("SaveTheSeahorse.txt", true, false);
    EXPECT_FALSE(IsVideoAvailableFor(progress, &profile, "wakeup-colt")) << "this one needs the room solved";
    // The record made above stays, and a best time alone makes its room count as solved.
    profile.GetRoomStats("SaveTheSeahorse.txt", false, false)->bestTime = 1234;
    EXPECT_TRUE(IsVideoAvailableFor(progress, &profile, "wakeup-colt"));

    EXPECT_FALSE(IsVideoAvailableFor(progress, &profile, "outro"));
    // Outro sits at position 7, so eight stars reach it although no room record was made for it.
    progress.starsGained = 8;
    EXPECT_TRUE(IsVideoAvailableFor(progress, &profile, "outro")) << "or by its bonus item";
}

class BonusStatsFile : public ::testing::Test {
protected:
    // Only builds the name; no file exists until a test writes one.
    std::string Path() const { return (dir.path() / "bonus_stats.bin").string(); }
    test::TempDir dir;
};

TEST_F(BonusStatsFile, WrittenEncryptedAsCountAndNamesInByteOrder) {
    // The names go in unsorted, and "b" and "B" count as two. In byte order capitals come first,
    // so the file holds "B", "a b", "b".
    ASSERT_TRUE(MergeIntoBonusStatsFile(Path(), {"b", "B", "a b"}, nullptr));
    EXPECT_EQ(ReadBonusStatsFile(Path()), (std::set<std::string>{"B", "a b", "b"}));
    std::string header;
    // The header ends at the first zero byte, so reading up to it leaves out the data behind it.
    std::getline(std::ifstream(Path(), std::ios::binary), header, '\0');
    EXPECT_EQ(header, "10.070103") << "the current data version, encrypted";
    // Reads the file again without ReadBonusStatsFile, to pin the layout itself. LoadVersioned has
    // to come first, then the count, then as many names as it says.
    CFileStrDataStream s;
    ASSERT_TRUE(s.LoadVersioned(Path()));
    EXPECT_EQ(s.version, g_DataFileVersion);
    EXPECT_EQ(s.ReadInt(), 3);
    EXPECT_EQ(s.ReadString(), "B");
    EXPECT_EQ(s.ReadString(), "a b");
    EXPECT_EQ(s.ReadString(), "b");
}

TEST_F(BonusStatsFile, ASetThatWasNeverReadDoesNotOverwriteTheFile) {
    ASSERT_TRUE(MergeIntoBonusStatsFile(Path(), {"Crab", "Eel"}, nullptr));
    // The gallery opened from a custom map leaves the set unread; solving a puzzle merges.
    ASSERT_TRUE(MergeIntoBonusStatsFile(Path(), {"Shark"}, nullptr));
    EXPECT_EQ(ReadBonusStatsFile(Path()), (std::set<std::string>{"Crab", "Eel", "Shark"}));
    // Leaving a name out of the set does not remove it, because names in the file are kept. It has
    // to be passed as the third argument: Crab, Eel and Shark without Eel leave two.
    const std::string removed = "Eel";
    ASSERT_TRUE(MergeIntoBonusStatsFile(Path(), {"Crab"}, &removed));
    EXPECT_EQ(ReadBonusStatsFile(Path()), (std::set<std::string>{"Crab", "Shark"}));
}

TEST_F(BonusStatsFile, MissingOrDamagedFilesReadEmpty) {
    EXPECT_TRUE(ReadBonusStatsFile(Path()).empty());
    // An ofstream does not create folders. The braces below close the stream, so the text is on
    // disk before it is read.
    std::filesystem::create_directories(dir.path());
    { std::ofstream(Path()) << "15\ngarbage"; }
    EXPECT_TRUE(ReadBonusStatsFile(Path()).empty());
    ASSERT_TRUE(MergeIntoBonusStatsFile(Path(), {"Crab"}, nullptr)) << "a damaged file is replaced";
    EXPECT_EQ(ReadBonusStatsFile(Path()), std::set<std::string>{"Crab"});
}

TEST_F(BonusStatsFile, AFileWrittenWithVersionZeroStillLoads) {
    // The stream's version is left as constructed; the data is the usual count followed by the
    // names.
    CFileStrDataStream old;
    old.WriteInt(1);
    old.WriteString("Eel");
    ASSERT_TRUE(old.SaveVersioned(Path(), true));
    EXPECT_EQ(ReadBonusStatsFile(Path()), std::set<std::string>{"Eel"});
}

}  // namespace
