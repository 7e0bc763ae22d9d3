// Paths, listings, saving and the settings store.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/settings_store.h"
#include "platform/temp_folder.h"
#include "platform/text_encoding.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {
// Missing parent folders are made first, because an output stream does not create them and would
// write nothing without an error.
void Touch(const fs::path& p, const std::string& content = "x") {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << content;
}
}  // namespace

TEST(Paths, ResolvesBackslashesAndCaseButPrefersExactNames) {
    test::TempDir dir;
    // Two folders differ only in the case of their names, and each holds a different file.
    // "OBJECTS" fits both, so the lookup must end up in the one that really has the picture. This
    // needs a file system that tells upper and lower case apart.
    Touch(dir.path() / "Graphics/Objects/x30/Seastar.png");
    Touch(dir.path() / "Graphics/objects/x30/other.png");
    std::string base = dir.path().string();
    EXPECT_EQ(ResolvePath(base + "\\graphics\\OBJECTS\\X30\\seastar.PNG"),
              dir.path() / "Graphics/Objects/x30/Seastar.png");
    EXPECT_EQ(ResolvePath(base + "/Graphics/objects/x30/other.png"), dir.path() / "Graphics/objects/x30/other.png");
    EXPECT_FALSE(FileExists(base + "/Graphics/none.png"));
    // For writing, the part that exists takes its spelling from the disk ("Graphics"), while the
    // part still to be created keeps the caller's spelling ("New").
    EXPECT_EQ(ResolvePathForWriting(base + "/graphics/New/file.txt"), dir.path() / "Graphics/New/file.txt");
}

TEST(Paths, MasksAndNaturalOrder) {
    // The masks follow the Windows habit: "*.*" also fits a name without a dot, and "file.*" fits
    // "file". A "?" stands for exactly one character, and case does not count.
    struct Case {
        const char* name;
        const char* mask;
        bool match;
    } cases[] = {{"readme", "*.*", true},   {"a.txt", "*.TXT", true},
                 {"a.txt", "*.png", false}, {"a_patch12.q2p", "a_patch*.q2p", true},
                 {"abc", "a?c", true},      {"ac", "a?c", false},
                 {"file", "file.*", true},  {"x.tar.gz", "*.gz", true}};
    for (const auto& c : cases)
        EXPECT_EQ(MatchesMask(c.name, c.mask), c.match) << c.name << " " << c.mask;

    test::TempDir dir;
    for (const char* n : {"a_patch10.q2p", "a_patch2.q2p", "A.q2p", "a_patch1.q2p", "b.q2p"})
        Touch(dir.path() / n);
    fs::create_directories(dir.path() / "sub");
    // Runs of digits compare as numbers, so patch 2 comes before patch 10, where a plain text
    // comparison would reverse them.
    std::vector<std::string> expected = {"A.q2p", "a_patch1.q2p", "a_patch2.q2p", "a_patch10.q2p", "b.q2p"};
    EXPECT_EQ(ListDirectory(dir.path().string(), "*.Q2P"), expected);
    EXPECT_EQ(ListDirectory(dir.path().string(), "*.*", {.files = false, .directories = true}),
              std::vector<std::string>{"sub"});
}

TEST(Paths, RemoveRecursiveDoesNotFollowLinks) {
    test::TempDir dir;
    Touch(dir.path() / "keep/precious.txt");
    Touch(dir.path() / "gone/a/b.txt");
    // The removal must delete the link itself and not descend into the folder it points to.
    fs::create_directory_symlink(dir.path() / "keep", dir.path() / "gone/link");
    EXPECT_TRUE(RemoveRecursive((dir.path() / "gone").string()));
    EXPECT_FALSE(fs::exists(dir.path() / "gone"));
    EXPECT_TRUE(fs::exists(dir.path() / "keep/precious.txt"));
}

TEST(Paths, AFolderSwappedIntoPlaceTradesPlacesWithTheOldOne) {
    test::TempDir dir;
    const fs::path staged = dir.path() / ".m.new", target = dir.path() / "m";
    Touch(staged / "new.txt");
    // Without an old folder this is a plain move, so the staged name is gone afterwards.
    EXPECT_TRUE(SwapFolderIntoPlace(staged, target));  // nothing there before
    EXPECT_TRUE(fs::exists(target / "new.txt"));
    EXPECT_FALSE(fs::exists(staged));

    Touch(staged / "newer.txt");
    EXPECT_TRUE(SwapFolderIntoPlace(staged, target));
    EXPECT_TRUE(fs::exists(target / "newer.txt"));
    EXPECT_FALSE(fs::exists(target / "new.txt"));
    EXPECT_TRUE(fs::exists(staged / "new.txt")) << "the old folder, for its owner to remove";

    fs::remove_all(staged);
    // With nothing staged the swap fails and must leave the folder in place as it is.
    EXPECT_FALSE(SwapFolderIntoPlace(staged, target));
    EXPECT_TRUE(fs::exists(target / "newer.txt"));
}

TEST(Files, AtomicSaveReplacesWholeOrNotAtAll) {
    test::TempDir dir;
    fs::path target = dir.path() / "Sub/room.txt";
    // The folder "Sub" does not exist yet; the save creates it.
    ASSERT_TRUE(SaveFileAtomically(target.string(), "first"));
    ASSERT_TRUE(SaveFileAtomically(target.string(), "second"));
    EXPECT_EQ(*ReadWholeFile(target.string()), "second");
    // One entry in the folder means that no temporary file stayed behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(target.parent_path()), fs::directory_iterator()), 1);
    // A folder in the way of the file: the save fails and says so.
    fs::create_directories(dir.path() / "blocked");
    EXPECT_FALSE(SaveFileAtomically((dir.path() / "blocked").string(), "x"));
    // Only a carriage return directly before a line feed goes; the lone one between "b" and "c"
    // stays.
    EXPECT_EQ(StripCarriageReturns("a\r\nb\rc\r\n"), "a\nb\rc\n");
}

TEST(Files, ASaveRemovesTheTemporaryFilesThatKilledSavesLeft) {
    test::TempDir dir;
    const fs::path target = dir.path() / "stats.bin";
    // The id of a process that has ended.
    const pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    waitpid(gone, nullptr, 0);
    const std::string dead = std::to_string(gone), own = std::to_string(getpid());
    const std::vector<std::string> stale = {"stats.bin." + dead + ".0.tmp", "stats.bin." + dead + ".17.tmp",
                                            // A killed process of an earlier start had this process's id.
                                            "stats.bin." + own + ".5.tmp"};
    // Temporary names have the form name.process.number.tmp. The entries here each miss it in one
    // way or belong to someone else: a living process, another file, a number that is not one, an
    // extra ending, or missing parts.
    const std::vector<std::string> kept = {
        "stats.bin.1.0.tmp",                   // the first process still runs: its save may be under way
        "stats.bin.check." + dead + ".0.tmp",  // another file's, removed when that file is saved
        "stats.bin." + dead + ".x.tmp",
        "stats.bin." + dead + ".0.tmp.old",
        "stats.bin.tmp",
        "other.bin." + dead + ".0.tmp"};
    for (const auto& name : stale)
        Touch(dir.path() / name);
    for (const auto& name : kept)
        Touch(dir.path() / name);
    // The save does the cleaning as well, so both lists are checked after this one call.
    ASSERT_TRUE(SaveFileAtomically(target.string(), "new"));
    for (const auto& name : stale)
        EXPECT_FALSE(fs::exists(dir.path() / name)) << name;
    for (const auto& name : kept)
        EXPECT_TRUE(fs::exists(dir.path() / name)) << name;
    EXPECT_EQ(*ReadWholeFile(target.string()), "new");
}

TEST(Files, AFailedSaveTellsTheFileAndTheReason) {
    test::TempDir dir;
    const fs::path target = dir.path() / "big.bin";
    ASSERT_TRUE(SaveFileAtomically(target.string(), "old"));
    EXPECT_TRUE(LastSaveFailure().path.empty());
    // A file size limit stands for a full disk: the write fails part way.
    struct sigaction ignore {
    }, previous{};
    // By default this signal ends the process. Ignored, it lets the write return an error that the
    // save can report.
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previous);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit cap = saved;
    // Only the soft limit is lowered, because an ordinary process could not raise the hard limit
    // again.
    cap.rlim_cur = 1000;
    setrlimit(RLIMIT_FSIZE, &cap);
    const bool saved_ = SaveFileAtomically(target.string(), std::string(5000, 'x'));
    // The limit and the signal handling are put back before any expectation, since the test
    // program's own output could also run into the limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &previous, nullptr);
    EXPECT_FALSE(saved_);
    EXPECT_EQ(LastSaveFailure().path, target.string());
    EXPECT_EQ(LastSaveFailure().reason, std::errc::file_too_large);
    // The old content survives because the file is replaced only after the new data is completely
    // written.
    EXPECT_EQ(*ReadWholeFile(target.string()), "old");

    fs::create_directories(dir.path() / "blocked");
    EXPECT_FALSE(SaveFileAtomically((dir.path() / "blocked").string(), "x"));
    EXPECT_EQ(LastSaveFailure().path, (dir.path() / "blocked").string());
    EXPECT_EQ(LastSaveFailure().reason, std::errc::is_a_directory);
    ASSERT_TRUE(SaveFileAtomically(target.string(), "again"));
    EXPECT_TRUE(LastSaveFailure().path.empty()) << "a save that succeeds clears the failure";
}

TEST(Files, AFileSizeLimitFailsTheSaveWithoutEndingTheProcess) {
    test::TempDir dir;
    const fs::path target = dir.path() / "big.bin";
    ASSERT_TRUE(SaveFileAtomically(target.string(), "old"));
    // SIGXFSZ keeps its default disposition, which ends a process that writes past the limit.
    const pid_t child = fork();
    // The limit and the signal are changed in a child so that the test program keeps its own.
    // Expectations would be recorded only in the child's copy of the memory, so the result comes
    // back as the exit code.
    if (child == 0) {
        signal(SIGXFSZ, SIG_DFL);
        // The hard limit falls too and cannot be raised again without privileges, which does no
        // harm in a process about to end.
        const rlimit cap{1000, 1000};
        setrlimit(RLIMIT_FSIZE, &cap);
        const bool saved = SaveFileAtomically(target.string(), std::string(5000, 'x'));
        const bool tooLarge = LastSaveFailure().reason == std::errc::file_too_large;
        struct sigaction now {};
        sigaction(SIGXFSZ, nullptr, &now);
        sigset_t pending;
        sigpending(&pending);
        // The save must leave the caller's signal state as it found it: still the default
        // disposition, and no SIGXFSZ waiting to be delivered later.
        const bool untouched = now.sa_handler == SIG_DFL && sigismember(&pending, SIGXFSZ) == 0;
        _exit(saved ? 1 : !tooLarge ? 2 : !untouched ? 3 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // The exit code means something only if the child ended by itself, so this is checked first
    // and stops the test.
    ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: reported saved, 2: another reason, 3: the signal's disposition changed";
    EXPECT_EQ(*ReadWholeFile(target.string()), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1) << "a .tmp stayed";
}

TEST(Files, TwoThreadsSavingOneFileBothSucceedInAnyFolder) {
    test::TempDir dir;
    // The names below are relative, so the test runs inside its own folder.
    const test::ScopedWorkingDir inDir(dir.path());
    // A name without a folder is listed as "./a.txt" by the clean-up of stale temporary files.
    for (const std::string name : {"a.txt", "d/a.txt"}) {
        // Both threads count failures, so the counter must be atomic.
        std::atomic<int> failed{0};
        auto saveOften = [&](char fill) {
            // Each save needs a temporary name of its own, and one thread's clean-up must not take
            // the file the other is still writing. Contents of 100 to 399 bytes make the saves
            // differ in length.
            for (int i = 0; i < 300; ++i)
                if (!SaveFileAtomically(name, std::string(size_t(100 + i), fill)))
                    ++failed;
        };
        std::thread first(saveOften, 'a'), second(saveOften, 'b');
        first.join();
        second.join();
        EXPECT_EQ(failed, 0) << name;
        const fs::path folder = fs::path(name).parent_path();
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.empty() ? "." : folder), fs::directory_iterator()), 1)
            << name;
    }
}

TEST(Files, ANameTooLongForTheTemporarySuffixIsSavedAndItsLeftoversCleaned) {
    EXPECT_EQ(FileNameWithin("stats.bin", 20), "stats.bin");
    // A name of 240 characters is allowed by itself but leaves too little room below NAME_MAX for
    // the temporary suffix.
    const std::string longName(240, 'n');
    const std::string fitted = FileNameWithin(longName, 229);
    EXPECT_EQ(fitted.size(), 229u);
    // The first 212 characters are kept and the last 17 tell names apart: two names that differ
    // only beyond the cut still get different results.
    EXPECT_EQ(fitted.substr(0, 212), longName.substr(0, 212));
    EXPECT_NE(FileNameWithin(longName + "a", 229), FileNameWithin(longName + "b", 229));
    EXPECT_EQ(FileNameWithin(longName, 229), fitted) << "the same name fits the same way";

    const pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    waitpid(gone, nullptr, 0);
    const std::string dead = std::to_string(gone);
    // 230 is the first length that must be shortened, as NAME_MAX - 26 is 229 when NAME_MAX is
    // 255; the last one is the longest name the system allows.
    for (size_t length : {size_t(230), size_t(240), size_t(NAME_MAX)}) {
        SCOPED_TRACE(length);
        test::TempDir dir;
        const std::string name(length, 'q');
        const std::string stem = FileNameWithin(name, NAME_MAX - 26);
        // The unshortened variant adds a dot, the process id and ".0.tmp", which is the id's
        // length plus 7. With a five-digit id, a name of 240 gives 252 and fits, while one of 255
        // does not.
        std::vector<std::string> stale = {stem + "." + dead + ".3.tmp"};
        // What builds before fitted names left, where it fits.
        if (name.size() + dead.size() + 7 <= NAME_MAX)
            stale.push_back(name + "." + dead + ".0.tmp");
        // Process 1 is running, so this file could belong to a save under way and must stay.
        const std::string live = stem + ".1.0.tmp";
        for (const auto& leftover : stale)
            Touch(dir.path() / leftover);
        Touch(dir.path() / live);
        ASSERT_TRUE(SaveFileAtomically((dir.path() / name).string(), "kept")) << LastSaveFailure().reason.message();
        EXPECT_EQ(*ReadWholeFile((dir.path() / name).string()), "kept");
        for (const auto& leftover : stale)
            EXPECT_FALSE(fs::exists(dir.path() / leftover)) << leftover;
        EXPECT_TRUE(fs::exists(dir.path() / live));
    }
}

TEST(Files, AFolderCleanUpRemovesTheLeftoversOfEveryFileInIt) {
    test::TempDir dir;
    const pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    waitpid(gone, nullptr, 0);
    const std::string dead = std::to_string(gone);
    const std::vector<std::string> stale = {"1234_0001.q2s." + dead + ".0.tmp", "stats.bin.check." + dead + ".4.tmp"};
    // The kept names are, in order, a running process's file, a finished file, one with nothing
    // before the process id, one with an extra ending, and one with "y" where the process id
    // belongs.
    const std::vector<std::string> kept = {"1234_0002.q2s.1.0.tmp", "1234_0001.q2s", "." + dead + ".0.tmp",
                                           "x." + dead + ".0.tmp.old", "x.y." + dead + ".tmp"};
    for (const auto& name : stale)
        Touch(dir.path() / name);
    for (const auto& name : kept)
        Touch(dir.path() / name);
    RemoveStaleTempFilesIn(dir.path().string());
    for (const auto& name : stale)
        EXPECT_FALSE(fs::exists(dir.path() / name)) << name;
    for (const auto& name : kept)
        EXPECT_TRUE(fs::exists(dir.path() / name)) << name;
    // A folder that does not exist must be passed over without an exception.
    RemoveStaleTempFilesIn((dir.path() / "missing").string());
}

TEST(Settings, RoundTripWithMode0600AndDamageTolerance) {
    test::TempDir dir;
    fs::path file = dir.path() / "cfg/settings.txt";
    SettingsStore store(file);
    store.SetNumber("windowWidth", 1024);
    // Tabs and line breaks also separate fields and entries in the file, so a value containing
    // them has to be escaped to come back whole.
    store.SetString("lastProfile", "Tab\there\nand line");
    store.SetBinary("password", {0, 1, 0xfe});
    ASSERT_TRUE(store.Save());
    // Only the owner may read or write the file, which also holds a password.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

    SettingsStore again(file);
    again.Load();
    EXPECT_EQ(again.GetNumber("windowWidth"), 1024u);
    EXPECT_EQ(again.GetString("lastProfile"), "Tab\there\nand line");
    EXPECT_EQ(again.GetBinary("password"), (std::vector<uint8_t>{0, 1, 0xfe}));
    // A value is found only under the type it was stored with; a number does not turn into text.
    EXPECT_EQ(again.GetString("windowWidth"), std::nullopt);

    // A line without the expected fields and one with an unreadable number are skipped one by one,
    // and the valid entry after them is still loaded.
    std::ofstream(file, std::ios::app) << "broken line\nx\tn\tnot-a-number\ny\tn\t7\n";
    SettingsStore damaged(file);
    damaged.Load();
    EXPECT_EQ(damaged.GetNumber("y"), 7u);
    EXPECT_EQ(damaged.GetNumber("x"), std::nullopt);
    std::ofstream(file) << "garbage";
    // Loading again into the same store drops what it held before, so "y" is gone and not left
    // over from the first load.
    damaged.Load();
    EXPECT_EQ(damaged.GetNumber("y"), std::nullopt);
}

TEST(Platform, SteppedClockTempFolderAndText) {
    UseSteppedClock(500);
    EXPECT_EQ(NowMs(), 500);
    StepClock(10);
    // Under the stepped clock a sleep moves the time on: 500 + 10 + 5 = 515.
    SleepMs(5);
    EXPECT_EQ(NowMs(), 515);
    // The clock choice holds for the whole process, so it is put back for the tests that follow.
    UseSystemClock();
    // The folder part of the name is dropped, so "../" cannot lead out of the private folder.
    fs::path tmp = TempFilePath("../qp2.tmp");
    EXPECT_EQ(tmp.parent_path(), PrivateTempFolder());
    EXPECT_EQ(fs::status(PrivateTempFolder()).permissions() & fs::perms::all, fs::perms::owner_all);
    // In code page 1252 byte 0x80 is the euro sign, three bytes in UTF-8, and 0xE9 is an accented
    // e, two bytes. The next check goes the other way and adds a plain letter, which is the same
    // in both.
    EXPECT_EQ(Cp1252ToUtf8("\x80\xe9"), "\xe2\x82\xac\xc3\xa9");
    EXPECT_EQ(Utf8ToCp1252("\xe2\x82\xac\xc3\xa9z"), "\x80\xe9z");
    EXPECT_TRUE(EqualsIgnoreCase("Envir", "ENVIR"));
}
