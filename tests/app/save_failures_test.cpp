// A disk that takes no more bytes: the game tells the player what could not be saved, once a kind
// until a save of that kind succeeds again, and keeps the old files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "app/save_failures.h"
#include "app/settings.h"
#include "framework/key_codes.h"
#include "framework/window_message_box.h"
#include "game_interface_fixture.h"
#include "platform/message_box.h"

namespace {

constexpr const char* kTwoFish = "Rooms/tutorial4.txt";

// No file of the process grows past its first byte while this lives: every save fails as on a full
// disk, with an error instead of the signal that would end the process.
class ScopedFullDisk {
public:
    ScopedFullDisk() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignore, &signal_);
        getrlimit(RLIMIT_FSIZE, &limit_);
        rlimit full = limit_;
        full.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &full);
    }
    ~ScopedFullDisk() {
        setrlimit(RLIMIT_FSIZE, &limit_);
        sigaction(SIGXFSZ, &signal_, nullptr);
    }
    ScopedFullDisk(const ScopedFullDisk&) = delete;
    ScopedFullDisk& operator=(const ScopedFullDisk&) = delete;

private:
    struct sigaction signal_ {};
    rlimit limit_{};
};

class SaveFailureTest : public test::GameInterfaceTest {
protected:
    void SetUp() override {
        GameInterfaceTest::SetUp();
        platform::SetMessageBoxHandler(
            [this](const std::string&, const std::string& text, platform::MessageButtons, platform::MessageAnswer& a) {
                boxes.push_back(text);
                a = platform::MessageAnswer::kOk;
                return true;
            });
        ShowSaveFailures(true);
        // What earlier tests of this process left untold.
        for (ESaveKind kind : {ESaveKind::progress, ESaveKind::settings, ESaveKind::position})
            NoteSaveResult(kind, true);
    }
    void TearDown() override {
        ShowSaveFailures(false);
        platform::SetMessageBoxHandler(nullptr);
        Sexy::InstallWindowMessageBoxes();
        GameInterfaceTest::TearDown();
    }
    void SavePosition() {
        Key(Sexy::KEYCODE_F2);
        UntilAnimationsEnd();
    }

    std::vector<std::string> boxes;
};

TEST_F(SaveFailureTest, EachKindIsToldOnceUntilASaveSucceeds) {
    Play(kTwoFish);
    {
        ScopedFullDisk full;
        SavePosition();
        EXPECT_EQ(Saves(), 0);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].find("The position could not be saved."), 0u) << boxes[0];
        EXPECT_NE(boxes[0].find(profile->GetSavesFolder()), std::string::npos) << "the file is named";
        EXPECT_NE(boxes[0].find(std::make_error_code(std::errc::file_too_large).message()), std::string::npos)
            << "and the reason";
        SavePosition();
        EXPECT_EQ(boxes.size(), 1u) << "the same failure again is not told again";

        // The statistics, as saved when a room is solved or left and when the game ends.
        EXPECT_FALSE(profile->SaveStats());
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[1].find("Your progress could not be saved."), 0u) << boxes[1];
        EXPECT_NE(boxes[1].find(profile->GetProfileFolder() + "/stats_"), std::string::npos) << boxes[1];
        EXPECT_FALSE(g_Settings->Save());
        ASSERT_EQ(boxes.size(), 3u);
        EXPECT_EQ(boxes[2].find("The settings could not be saved."), 0u) << boxes[2];
        EXPECT_FALSE(profile->SaveStats());
        EXPECT_FALSE(g_Settings->Save());
        EXPECT_EQ(boxes.size(), 3u);
    }
    // Room on the disk again: the saves work and say nothing; the next failure is told again.
    SavePosition();
    EXPECT_EQ(Saves(), 1);
    EXPECT_TRUE(g_Settings->Save());
    EXPECT_EQ(boxes.size(), 3u);
    ScopedFullDisk full;
    SavePosition();
    EXPECT_EQ(Saves(), 1);
    EXPECT_EQ(boxes.size(), 4u) << "a position";
    EXPECT_FALSE(g_Settings->Save());
    EXPECT_EQ(boxes.size(), 5u) << "the settings";
    EXPECT_FALSE(profile->SaveStats());
    EXPECT_EQ(boxes.size(), 6u) << "the progress, saved with the position in between";
}

TEST_F(SaveFailureTest, TheEditorGetsTheResultsAndNoBox) {
    Play(kTwoFish);
    ShowSaveFailures(false);
    ScopedFullDisk full;
    EXPECT_FALSE(profile->SaveStats());
    EXPECT_FALSE(g_Settings->Save());
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
