// Room statistics records and the statistics files with their backup and check file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "campaign_host_double.h"
#include "menus/campaign/campaign.h"
#include "menus/profile/profile.h"
#include "platform/files.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

TEST(RoomStatsTest, OnlyMoreStarsOrFewerMovesAtEqualStarsMakeANewBest) {
    CRoomStats r("Cave.txt");
    r.time = 100;
    r.undos = 2;
    EXPECT_FALSE(r.RecordAttempt(false, 0, 3, 10, "abc"));
    EXPECT_EQ(r.firstAttempt, 0);
    EXPECT_FALSE(r.IsSolved());

    r.ResetCurrentAttempt();
    r.time = 50;
    EXPECT_TRUE(r.RecordAttempt(true, 3, 3, 40, "first"));
    EXPECT_EQ(r.attempts, 2);
    EXPECT_EQ(r.firstAttempt, 2);
    EXPECT_EQ(r.bestTime, 150);
    EXPECT_EQ(r.bestUndos, 2);
    EXPECT_EQ(r.bestSolution, "*first");

    r.ResetCurrentAttempt();
    r.time = 10;
    r.undos = 1;
    EXPECT_FALSE(r.RecordAttempt(true, 2, 3, 20, "fewer"));  // fewer stars: totals only
    EXPECT_EQ(r.attempts, 3);
    EXPECT_EQ(r.totalUndos, 3);
    EXPECT_EQ(r.fewestMoves, 20);
    EXPECT_EQ(r.bestSolution, "*first");

    EXPECT_TRUE(r.RecordAttempt(true, 3, 3, 30, "better"));  // same stars, fewer moves
    EXPECT_EQ(r.bestSolution, "*better");
    EXPECT_EQ(r.bestSolveMoves, 30);
    EXPECT_EQ(r.bestTime, 150);  // the other best fields stay
    EXPECT_EQ(r.bestAttempt, 2);

    EXPECT_FALSE(r.RecordAttempt(true, 3, 3, 35, "longer"));
    EXPECT_EQ(r.bestSolution, "*better");
}

TEST(RoomStatsTest, SaveNumbersFollowTheList) {
    CRoomStats r("x.txt");
    EXPECT_EQ(r.GetNextSaveNumber(0), 0);
    r.AddSave(4);
    r.AddSave(9);
    EXPECT_EQ(r.GetNextSaveNumber(0), 4);
    EXPECT_EQ(r.GetNextSaveNumber(2), 10);
    EXPECT_EQ(r.GetNextSaveNumber(3), -1);
    EXPECT_EQ(r.GetNextSaveNumber(-1), -1);
    r.RemoveSave(7);
    r.RemoveSave(0);
    EXPECT_EQ(r.savedPositions, (std::vector<int32_t>{9}));
}

TEST(RoomStatsTest, OlderFieldLinesLackTheLaterFields) {
    const std::string seventeen = " 3 4 100 2 50 1 2 60 1 20 3 4 100 2 50 18 20";
    struct SCase {
        int version;
        std::string tail;
        int currentSave, joker;
        std::string solution;
    };
    const SCase cases[] = {
        {1, " 99 2", 2, 0, "*"},
        {2, " 1", 1, 0, "*"},
        {3, " 0 *abc", 0, 0, "*abc"},
        {5, " -1 4 *abc", -1, 4, "*abc"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.version);
        CRoomStats r("x.txt");
        std::istringstream in(seventeen + c.tail);
        ASSERT_TRUE(r.Read(in, c.version));
        EXPECT_EQ(r.bestSolveMoves, 20);
        EXPECT_EQ(r.currentSave, c.currentSave);
        EXPECT_EQ(r.joker, c.joker);
        EXPECT_EQ(r.bestSolution, c.solution);
    }
    CRoomStats written("x.txt");
    written.bestTime = 7;
    written.joker = 2;
    written.bestSolution = "*moves";
    std::ostringstream out;
    written.Write(out);
    CRoomStats read("x.txt");
    std::istringstream in(out.str());
    ASSERT_TRUE(read.Read(in, 5));
    EXPECT_EQ(read.bestTime, 7);
    EXPECT_EQ(read.joker, 2);
    EXPECT_EQ(read.bestSolution, "*moves");
}

class ProfileStatsTest : public ::testing::Test {
protected:
    void SetUp() override { campaign = std::make_unique<CCampaign>("default", &host); }
    void TearDown() override {
        profile.reset();
        campaign.reset();
    }
    // A new profile object, as in a new run; the old one saves first.
    CProfile& Open(const std::string& name = "Ann", bool chosenInMenu = true) {
        profile.reset();
        profile = std::make_unique<CProfile>(&host);
        profile->SetActiveProfile(name, chosenInMenu);
        return *profile;
    }
    static void Solve(CProfile& p, const std::string& room, const std::string& moves = "ab") {
        CRoomStats* r = p.GetRoomStats(room, true, false);
        r->time = 5;
        r->RecordAttempt(true, 1, 2, int(moves.size()), moves);
    }
    fs::path File(const std::string& name) const { return dir.path() / "Profiles/Ann" / name; }
    int Check() const {
        const auto bytes = platform::ReadWholeFile(File("stats.bin.check").string());
        EXPECT_TRUE(bytes && bytes->size() == 4);
        return bytes && bytes->size() == 4 ? int(uint8_t((*bytes)[0]) | uint8_t((*bytes)[1]) << 8) : -1;
    }
    // Name and bytes of every file below the profile, to see that nothing changed.
    std::map<std::string, std::string> Files() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(dir.path() / "Profiles"))
            if (entry.is_regular_file())
                files[entry.path().string()] = platform::ReadWholeFile(entry.path().string()).value_or("?");
        return files;
    }

    test::TempDir dir;
    test::ScopedWorkingDir cwd{dir.path()};
    CCampaignHostDouble host;
    std::unique_ptr<CCampaign> campaign;
    std::unique_ptr<CProfile> profile;
};

TEST_F(ProfileStatsTest, RecordsSurviveASaveAndALoad) {
    CProfile& p = Open();
    Solve(p, "Cave.txt", "abc");
    Solve(p, "Custom/Missions/Coral Reef/room.txt");  // blanks in a mission's folder
    p.GetRoomStats("Open.txt", true, false)->joker = 3;
    p.GetRoomStats("Intro.txt", true, true)->bestSolution = "*i";  // intro records are not written
    p.SaveStats();
    const auto bytes = platform::ReadWholeFile(File("stats.bin").string());
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->substr(0, 3), "005");
    EXPECT_EQ(bytes->find("Cave"), std::string::npos);  // encrypted
    EXPECT_EQ(Check(), 2);

    CProfile& again = Open();
    ASSERT_EQ(again.GetRecords().size(), 3u);
    EXPECT_EQ(again.GetRoomStats("cave.txt", false, false)->bestSolution, "*abc");
    EXPECT_TRUE(again.GetRoomStats("Custom/Missions/Coral Reef/room.txt", false, false)->IsSolved());
    EXPECT_EQ(again.GetRoomStats("Open.txt", false, false)->joker, 3);
    EXPECT_EQ(again.GetRoomStats("Intro.txt", false, false), nullptr);
    EXPECT_TRUE(fs::exists(File("stats.bin.bak")));
    again.SaveStats();  // the check counted only what was written
    EXPECT_EQ(Check(), 2);
}

TEST_F(ProfileStatsTest, PlainFilesOfEarlierVersionsAreRead) {
    fs::create_directories(File(""));
    std::ofstream(File("stats.bin"), std::ios::binary)
        << "002 header\r\nCave.txt\r\n 3 4 100 2 50 1 2 60 1 20 3 4 100 2 50 18 20 1\r\n"
           "Bay.txt\n 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 -1\n";
    CProfile& p = Open();
    ASSERT_EQ(p.GetRecords().size(), 2u);
    const CRoomStats* cave = p.GetRoomStats("Cave.txt", false, false);
    EXPECT_EQ(cave->bestTime, 100);
    EXPECT_EQ(cave->currentSave, 1);
    EXPECT_EQ(cave->bestSolution, "*");
    EXPECT_EQ(cave->joker, 0);
}

TEST_F(ProfileStatsTest, AJokerHeldTwiceStaysWithTheFirstRecord) {
    CProfile& p = Open();
    p.GetRoomStats("A.txt", true, false)->joker = 4;
    p.GetRoomStats("B.txt", true, false)->joker = 4;
    p.SaveStats();
    CProfile& again = Open();
    EXPECT_EQ(again.GetRoomStats("A.txt", false, false)->joker, 4);
    EXPECT_EQ(again.GetRoomStats("B.txt", false, false)->joker, 0);
}

TEST_F(ProfileStatsTest, ALostOrDamagedFileComesBackFromItsBackup) {
    for (const bool damage : {false, true}) {
        SCOPED_TRACE(damage ? "damaged" : "deleted");
        profile.reset();
        fs::remove_all(dir.path() / "Profiles");
        CProfile& p = Open();
        Solve(p, "Cave.txt");
        Solve(p, "Bay.txt");
        p.SaveStats();
        Open();  // the load copies the good file to the backup
        profile.reset();
        if (damage) {
            std::string bytes = *platform::ReadWholeFile(File("stats.bin").string());
            bytes[bytes.size() / 2] ^= 0x55;
            platform::SaveFileAtomically(File("stats.bin").string(), bytes);
        } else {
            fs::remove(File("stats.bin"));
        }
        CProfile& restored = Open();
        EXPECT_EQ(restored.GetRecords().size(), 2u);
        EXPECT_TRUE(fs::exists(File("stats.bin")));
        EXPECT_EQ(fs::exists(File("stats.bin.damaged")), damage);
        Solve(restored, "Reef.txt");
        restored.SaveStats();
        EXPECT_EQ(Check(), 3);
    }
}

// Attempts and a dropped joker are progress too, with no room solved yet.
TEST_F(ProfileStatsTest, ABackupWithoutSolvedRoomsIsTakenForALostFile) {
    CProfile& p = Open();
    CRoomStats* cave = p.GetRoomStats("Cave.txt", true, false);
    cave->attempts = 3;
    cave->joker = 1;
    p.SaveStats();
    Open();
    profile.reset();
    fs::remove(File("stats.bin"));
    CProfile& restored = Open();
    const CRoomStats* back = restored.GetRoomStats("Cave.txt", false, false);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->attempts, 3);
    EXPECT_EQ(back->joker, 1);
    EXPECT_TRUE(fs::exists(File("stats.bin")));
}

TEST_F(ProfileStatsTest, AFileBehindItsBackupIsReplacedByIt) {
    CProfile& p = Open();
    Solve(p, "Cave.txt");
    Solve(p, "Bay.txt");
    p.SaveStats();
    Open();
    const std::string twoSolved = *platform::ReadWholeFile(File("stats.bin").string());
    Solve(*profile, "Reef.txt");
    profile->SaveStats();  // check 3, backup holds 2
    profile.reset();
    platform::SaveFileAtomically(File("stats.bin.bak").string(), *platform::ReadWholeFile(File("stats.bin").string()));
    platform::SaveFileAtomically(File("stats.bin").string(), twoSolved);  // an older copy put back
    CProfile& again = Open();
    EXPECT_EQ(again.CountWrittenSolutions(), 3);
    EXPECT_EQ(*platform::ReadWholeFile(File("stats.bin").string()),
              *platform::ReadWholeFile(File("stats.bin.bak").string()));
}

TEST_F(ProfileStatsTest, WithFileAndBackupLostTheDamagedFilesAreKeptAndTheCheckReset) {
    CProfile& p = Open();
    Solve(p, "Cave.txt");
    p.SaveStats();
    Open();
    profile.reset();
    platform::SaveFileAtomically(File("stats.bin").string(), "005garbage");
    fs::remove(File("stats.bin.bak"));
    CProfile& fresh = Open();
    EXPECT_TRUE(fresh.GetRecords().empty());
    EXPECT_EQ(*platform::ReadWholeFile(File("stats.bin.damaged").string()), "005garbage");
    EXPECT_EQ(Check(), 0);
    Solve(fresh, "Bay.txt");
    fresh.SaveStats();
    EXPECT_EQ(Check(), 1);
}

TEST_F(ProfileStatsTest, ASaveThatWouldLoseSolvedRoomsEndsTheProcess) {
    CProfile& p = Open();
    Solve(p, "Cave.txt");
    Solve(p, "Bay.txt");
    p.SaveStats();
    const auto before = Files();
    p.ClearRoomStats();
    Solve(p, "Cave.txt");
    // The dying process runs the test anew: its exit must not clear this process's folders.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(p.SaveStats(), ::testing::ExitedWithCode(1), "Inconsistency in profile");
    EXPECT_EQ(Files(), before);
    p.LockStatistics();  // this process would end the same way when the profile goes
}

// A statistics file that cannot be replaced fails the save and keeps the check number it had: a
// check ahead of the file would end every later save.
TEST_F(ProfileStatsTest, AFailedSaveLeavesTheCheckAsItWas) {
    CProfile& p = Open();
    Solve(p, "Cave.txt");
    ASSERT_TRUE(p.SaveStats());
    const std::string saved = *platform::ReadWholeFile(File("stats.bin").string());
    fs::remove(File("stats.bin"));
    fs::create_directories(File("stats.bin") / "in the way");
    Solve(p, "Bay.txt");
    EXPECT_FALSE(p.SaveStats());
    EXPECT_EQ(Check(), 1);
    fs::remove_all(File("stats.bin"));
    platform::SaveFileAtomically(File("stats.bin").string(), saved);
    EXPECT_TRUE(p.SaveStats());
    EXPECT_EQ(Check(), 2);
}

// A map may name a mission as another mission's intro: playing it as the intro must neither drop
// the mission's record from the file nor end the process at the next save.
TEST_F(ProfileStatsTest, AMissionPlayedAsAnIntroKeepsItsRecordInTheFile) {
    CProfile& p = Open();
    Solve(p, "Cave.txt");
    p.SaveStats();
    CRoomStats* asIntro = p.GetRoomStats("Cave.txt", true, true);
    EXPECT_FALSE(asIntro->intro);
    EXPECT_TRUE(p.SaveStats());
    EXPECT_EQ(Check(), 1);
    EXPECT_TRUE(p.GetRoomStats("Hello.txt", true, true)->intro) << "a record made for an intro is marked";
    CProfile& again = Open();
    ASSERT_NE(again.GetRoomStats("Cave.txt", false, false), nullptr);
    EXPECT_TRUE(again.GetRoomStats("Cave.txt", false, false)->IsSolved());
}

TEST_F(ProfileStatsTest, AViewingOnlyProfileChangesNoFile) {
    CProfile& p = Open();
    Solve(p, "Cave.txt");
    p.SaveStats();
    Open();
    fs::remove(File("stats.bin"));  // would be restored from the backup by a writing profile
    profile.reset();
    const auto before = Files();
    CProfile& viewer = Open("Ann", false);
    EXPECT_EQ(viewer.GetRecords().size(), 1u);
    Solve(viewer, "Bay.txt");
    viewer.MarkHintSeen("new");
    EXPECT_TRUE(viewer.IsHintSeen("new"));
    viewer.SaveStats();
    viewer.SetActiveProfile("", false);
    profile.reset();
    EXPECT_EQ(Files(), before);
}

TEST_F(ProfileStatsTest, SeenHintsAreKeptPerProfileAndWritten) {
    CProfile& p = Open();
    EXPECT_FALSE(p.IsHintSeen("new"));
    p.MarkHintSeen("new");
    p.MarkHintSeen("locks");
    const std::string written = platform::ReadWholeFile(File("hint_stats.bin").string()).value_or("");
    EXPECT_EQ(written.substr(0, written.find('\0')), "10.070103") << "the current data version, encrypted";
    CProfile& again = Open();
    EXPECT_TRUE(again.IsHintSeen("new"));
    EXPECT_TRUE(again.IsHintSeen("locks"));
    EXPECT_FALSE(again.IsHintSeen("joker"));
    again.SetActiveProfile("Bob", true);
    EXPECT_FALSE(again.IsHintSeen("new"));
    // A hint file that cannot be written still counts the hint as seen for the session.
    fs::create_directories(dir.path() / "Profiles/Bob/hint_stats.bin/blocker");
    again.MarkHintSeen("joker");
    EXPECT_TRUE(again.IsHintSeen("joker"));
}

TEST_F(ProfileStatsTest, RecordsGoBackToTheirOwnCampaignsFile) {
    CProfile& p = Open();
    Solve(p, "Cave.txt");
    campaign = std::make_unique<CCampaign>("Deep", &host);
    p.LoadStats(false);  // the menu switched campaigns: what was played is kept
    EXPECT_TRUE(p.GetRecords().empty());
    Solve(p, "Trench.txt");
    p.SaveStats();
    EXPECT_TRUE(fs::exists(File("stats_Deep.bin")));
    campaign = std::make_unique<CCampaign>("default", &host);
    p.LoadStats(false);
    EXPECT_EQ(p.GetRecords().size(), 1u);
    EXPECT_NE(p.GetRoomStats("Cave.txt", false, false), nullptr);
}

TEST_F(ProfileStatsTest, ACampaignOfAnyFolderNameKeepsItsProgress) {
    Open();
    // Up to 239 characters the file is named after the whole name, as earlier builds named it.
    for (size_t length : {size_t(239), size_t(240), size_t(NAME_MAX)}) {
        SCOPED_TRACE(length);
        const std::string name(length, 'c');
        campaign = std::make_unique<CCampaign>(name, &host);
        profile->LoadStats(false);
        Solve(*profile, "Trench.txt");
        ASSERT_TRUE(profile->SaveStats()) << platform::LastSaveFailure().reason.message();
        const std::string file = fs::path(profile->GetStatsFileName()).filename().string();
        EXPECT_LE(file.size() + std::string(".check").size(), size_t(NAME_MAX));
        EXPECT_EQ(file == "stats_" + name + ".bin", length <= 239);
        EXPECT_TRUE(fs::exists(File(file + ".check")));
        campaign = std::make_unique<CCampaign>("default", &host);
        profile->LoadStats(false);
        campaign = std::make_unique<CCampaign>(name, &host);
        profile->LoadStats(false);
        const CRoomStats* record = profile->GetRoomStats("Trench.txt", false, false);
        ASSERT_NE(record, nullptr);
        EXPECT_TRUE(record->IsSolved());
    }
}

// A process killed anywhere inside a save leaves the old or the new progress, and the next
// process loads it and can save again.
TEST_F(ProfileStatsTest, AKilledSaveLeavesOldOrNewProgressThatCanBeSavedAgain) {
    constexpr int kRooms = 40;
    int mostSaved = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        fs::remove_all(dir.path() / "Profiles");
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            CProfile& p = Open();
            for (int i = 0; i < kRooms; ++i) {
                Solve(p, "Room" + std::to_string(i) + ".txt");
                p.SaveStats();
            }
            _exit(0);
        }
        usleep(useconds_t(2000 + round * 4000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        CProfile& p = Open();
        const int n = p.CountWrittenSolutions();
        // Saves happen one room at a time: rooms 0 .. n-1 are there, whole.
        mostSaved = std::max(mostSaved, n);
        for (int i = 0; i < n; ++i)
            ASSERT_NE(p.GetRoomStats("Room" + std::to_string(i) + ".txt", false, false), nullptr) << i;
        const pid_t saver = fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            // First as loaded: a check number ahead of the file would end the process here.
            p.SaveStats();
            Solve(p, "Extra.txt");
            p.SaveStats();
            _exit(0);
        }
        waitpid(saver, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        p.LockStatistics();  // the saver's progress is newer than this copy's
    }
    // Some kill came after the first saves, so the rounds tried more than an empty folder.
    EXPECT_GT(mostSaved, 0);
}

}  // namespace
