// The custom content lists, the display modes on offer and the options that OK writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/settings.h"
#include "menus/main_menu/custom_content.h"
#include "menus/main_menu/display_modes.h"
#include "menus/main_menu/option_values.h"
#include "menus/profile/profile.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

using Names = std::vector<std::string>;

// The scan functions take no path and look below the working directory, so each test runs inside
// an empty temporary folder.
class CustomLists : public ::testing::Test {
protected:
    void Folder(const std::string& path) { fs::create_directories(dir.path() / path); }
    // The parent folder must exist already: the stream does not create it, and a failure to open
    // would go unnoticed here.
    void File(const std::string& path) { std::ofstream(dir.path() / path) << "x"; }

    test::TempDir dir;
    // Must be declared after dir, whose path it is initialised from. It is also destroyed first,
    // before the temporary folder itself.
    test::ScopedWorkingDir cwd{dir.path()};
};

TEST_F(CustomLists, CampaignFoldersAlphabeticallyWithoutTheGamesOwn) {
    for (const char* name : {"default", "MISSIONS", "Zeta", "alpha", "Beta", "Deep Sea", "DeFault"})
        Folder(std::string("Custom/Campaigns/") + name);
    File("Custom/Campaigns/notes.txt");
    File("Custom/Campaigns/placeholder.txt");
    // Case is ignored both in the order and in the names left out: alpha comes before Beta, and
    // DeFault is dropped like default. Plain files are not campaigns.
    EXPECT_EQ(ScanCustomCampaigns(), (Names{"alpha", "Beta", "Deep Sea", "Zeta"}));
}

TEST_F(CustomLists, MissionFoldersInByteOrderWithTheirBestResult) {
    // A name with a line end cannot be held by the statistics' records: it is no mission.
    for (const char* name : {"b", "A", "a", "Two Words", "Line\nEnd"})
        Folder(std::string("Custom/Missions/") + name);
    File("Custom/Missions/readme.txt");
    // Unlike the campaigns, missions are sorted by byte value, so the capitals of "Two Words" come
    // before "a".
    EXPECT_EQ(ScanCustomMissions(), (Names{"A", "Two Words", "a", "b"}));

    CProfile profile(nullptr);
    EXPECT_EQ(CustomMissionRoomFile("Two Words"), "Custom/Missions/Two Words/room.txt");
    profile.GetRoomStats("Custom/Missions/Two Words/room.txt", true, false)->bestSolveMoves = 57;
    profile.GetRoomStats("Custom/Missions/a/room.txt", true, false);  // tried, never solved
    // The number in brackets is the fewest moves of a solution. It is left out when the mission
    // has a record but no solution, when it has no record, and when there is no profile.
    EXPECT_EQ(CustomMissionLine("Two Words", &profile), "Two Words (57)");
    EXPECT_EQ(CustomMissionLine("a", &profile), "a");
    EXPECT_EQ(CustomMissionLine("b", &profile), "b");
    EXPECT_EQ(CustomMissionLine("Two Words", nullptr), "Two Words");
}

// Iterating over a folder that does not exist is an error in std::filesystem, so the scans have to
// turn that case into an empty list.
TEST_F(CustomLists, MissingFoldersGiveEmptyLists) {
    EXPECT_TRUE(ScanCustomCampaigns().empty());
    EXPECT_TRUE(ScanCustomMissions().empty());
}

TEST(DisplayModes, EachSizeOfAtLeast800x600OnceInTheReportedOrder) {
    DisplayModeMap modes;
    DisplaySizeSet sizes;
    EnumerateDisplayModes({{1280, 1024, 60},
                           {1024, 768, 60},
                           {640, 480, 60},
                           {800, 480, 60},
                           {1024, 768, 75},
                           {800, 600, 60},
                           {-800, 600, 60},
                           {799, 600, 60}},
                          modes, sizes);
    EXPECT_EQ(DisplayModeLines(modes), (Names{"1280x1024", "1024x768", "800x600"}));
    // 800x600 is the sixth mode reported and keeps key 5, although it is only the third line. The
    // modes refused before it leave gaps in the keys.
    EXPECT_EQ(modes.count(5), 1u) << "the key is the enumeration index";
    // The result is a position in the list of lines, not a key of the map; a size that is not on
    // offer gives -1.
    EXPECT_EQ(DisplayModeLineOf(modes, 1024, 768), 1);
    EXPECT_EQ(DisplayModeLineOf(modes, 640, 480), -1);
    // Both containers carry over between calls. Here 1600x1200 arrives at index 1, which already
    // belongs to 1024x768, so it is not entered.
    EnumerateDisplayModes({{1280, 1024, 60}, {1600, 1200, 60}}, modes, sizes);
    EXPECT_EQ(DisplayModeLines(modes), (Names{"1280x1024", "1024x768", "800x600"}))
        << "a size is never entered twice, and a known index keeps its record";
    // Now 1600x1200 arrives at the unused index 3 and lands between keys 1 and 5. This works only
    // if the refusal above did not note the size as already known.
    EnumerateDisplayModes({{1280, 1024, 60}, {1024, 768, 60}, {1, 1, 1}, {1600, 1200, 60}}, modes, sizes);
    EXPECT_EQ(DisplayModeLines(modes), (Names{"1280x1024", "1024x768", "1600x1200", "800x600"}))
        << "lines follow the enumeration index";
}

// The levels match twice the slider position, rounded to the nearest whole number and capped at 2:
// 0.74 gives 1.48 and so level 1, while 0.75 gives 1.5 and so level 2.
TEST(OptionsApply, SliderLevelsAndPortDigits) {
    EXPECT_EQ(SliderLevel(0.0f), 0);
    EXPECT_EQ(SliderLevel(0.24f), 0);
    EXPECT_EQ(SliderLevel(0.5f), 1);
    EXPECT_EQ(SliderLevel(0.74f), 1);
    EXPECT_EQ(SliderLevel(0.75f), 2);
    EXPECT_EQ(SliderLevel(1.0f), 2);
    EXPECT_EQ(SliderLevel(3.0f), 2);
    EXPECT_EQ(ParsePortField("8080"), 8080);
    // Reading stops at the first character that is not a digit, and a field without leading digits
    // gives 0.
    EXPECT_EQ(ParsePortField("80ab"), 80);
    EXPECT_EQ(ParsePortField("abc"), 0);
    EXPECT_EQ(ParsePortField(""), 0);
    // A number too large for an int ends at the largest int instead of wrapping round. The result
    // is not limited to valid port numbers.
    EXPECT_EQ(ParsePortField("99999999999999999999"), 2147483647);
}

class OptionsApplyTest : public ::testing::Test {
protected:
    // The stored proxy and the one in the controls differ in every field, so a test can tell which
    // of them ended up in the settings.
    void SetUp() override {
        settings.SetFile(dir.path() / "settings.ini");
        settings.proxyHost = "old.proxy";
        settings.proxyPort = 3128;
        settings.proxyUser = "olduser";
        settings.proxyPasswd = "oldpass";
        controls.detail = 0.5f;
        controls.gameSpeed = 1.0f;
        controls.chatAmount = 0.0f;
        controls.smoothAnims = false;
        controls.fullscreen = false;
        controls.subtitles = false;
        controls.proxyHost = "proxy.example";
        controls.proxyPort = "8118";
        controls.proxyUser = "me";
        // The colon checks that a password containing punctuation comes back whole from the
        // settings file.
        controls.proxyPassword = "p:w";
    }

    test::TempDir dir;
    CGameSettings settings;
    SOptionControls controls;
};

TEST_F(OptionsApplyTest, EveryOptionReachesTheSettingsAndSurvivesAReload) {
    controls.useProxy = true;
    const SOptionsApplied applied = ApplyOptionControls(controls, settings);
    EXPECT_TRUE(applied.detailChanged);
    ASSERT_TRUE(settings.Save());

    // A fresh object can get the values only from the file, which has to be named before Load.
    CGameSettings reloaded;
    reloaded.SetFile(settings.GetFile());
    reloaded.Load();
    // The slider positions 0.5, 1.0 and 0.0 from SetUp are stored as the levels 1, 2 and 0.
    EXPECT_EQ(reloaded.bgDetailLevel, 1);
    EXPECT_EQ(reloaded.gameSpeed, 2);
    EXPECT_EQ(reloaded.chatAmount, 0);
    EXPECT_FALSE(reloaded.smoothAnims);
    EXPECT_FALSE(reloaded.fullscreen);
    EXPECT_FALSE(reloaded.subtitled);
    EXPECT_TRUE(reloaded.useProxy);
    EXPECT_EQ(reloaded.proxyHost, "proxy.example");
    EXPECT_EQ(reloaded.proxyPort, 8118);
    EXPECT_EQ(reloaded.proxyUser, "me");
    EXPECT_EQ(reloaded.proxyPasswd, "p:w");
    // The change is judged against the level already in the settings, and the reloaded ones hold
    // level 1.
    EXPECT_FALSE(ApplyOptionControls(controls, reloaded).detailChanged) << "the same level again changes nothing";
}

// The controls still carry the new proxy from SetUp. With the group switched off only the flag may
// change, so that the old data is there when the proxy is switched on again.
TEST_F(OptionsApplyTest, ProxyGroupSwitchedOffKeepsTheStoredProxy) {
    settings.useProxy = true;
    controls.useProxy = false;
    ApplyOptionControls(controls, settings);
    EXPECT_FALSE(settings.useProxy);
    EXPECT_EQ(settings.proxyHost, "old.proxy");
    EXPECT_EQ(settings.proxyPort, 3128);
    EXPECT_EQ(settings.proxyUser, "olduser");
    EXPECT_EQ(settings.proxyPasswd, "oldpass");
}

// Of the four combinations only the step from off to on asks for a login; leaving the option on
// must not ask again.
TEST_F(OptionsApplyTest, SwitchingAutomaticSendingOnAsksForALogin) {
    struct Case {
        bool before, checked, login;
    };
    for (const Case c :
         {Case{false, true, true}, Case{true, true, false}, Case{true, false, false}, Case{false, false, false}}) {
        // The starting value is set anew for each case, because applying the controls overwrites
        // it.
        settings.autoSend = c.before;
        controls.autoSend = c.checked;
        EXPECT_EQ(ApplyOptionControls(controls, settings).autoSendSwitchedOn, c.login) << c.before << c.checked;
        EXPECT_EQ(settings.autoSend, c.checked);
    }
}

}  // namespace
