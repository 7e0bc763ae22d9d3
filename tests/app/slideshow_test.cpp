// Slideshow scripts run by the room view's player, from script files in a private folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "app/board.h"
#include "app/slideshow.h"
#include "app/sound/sound_system.h"
#include "app/video/movie_player.h"
#include "app_fixture.h"
#include "data/packet.h"
#include "data/packet_manager.h"
#include "framework/image.h"
#include "framework/key_codes.h"
#include "graphics/image.h"
#include "scripting/script_host.h"
#include "support/sound_files.h"
#include "support/video_files.h"

namespace {

class SlideshowTest : public test::AppTest {
protected:
    void SetUp() override {
        test::AppTest::SetUp();
        Start();
        show = board->GetSlideshow();
        ASSERT_NE(show, nullptr);
    }
    // Writes the script and starts it.
    void Run(const std::string& text) {
        const std::string path = (config.path() / "show" / "desc.txt").string();
        std::filesystem::create_directories(config.path() / "show");
        std::ofstream(path, std::ios::binary) << text;
        show->Start(path);
    }
    void Picture(const char* name) {
        Sexy::MemoryImage image(40, 30);
        for (int i = 0; i < 40 * 30; ++i)
            image.GetBits()[i] = 0xFF2080C0;
        std::filesystem::create_directories(config.path() / "show");
        ASSERT_TRUE(Sexy::WritePng(image, (config.path() / "show" / name).string()));
    }

    CSlideshow* show = nullptr;
};

TEST_F(SlideshowTest, OnlyABareSlideshowKeywordStartsAScript) {
    struct Case {
        const char* script;
        bool starts;
    };
    const Case cases[] = {
        {"slideshow\n", true},
        {"  // a comment only\n\nSLIDESHOW   // the header\nTEXT hi\n", true},
        {"SLIDESHOW now\n", false},
        {"TEXT hi\nSLIDESHOW\n", false},
        {"", false},
    };
    for (const Case& c : cases) {
        Run(c.script);
        EXPECT_EQ(show->GetState() == CSlideshow::st_slideshow, c.starts) << c.script;
        show->Stop();
    }
    show->Start("no/such/script.txt");
    EXPECT_TRUE(show->IsIdle());
    // Running out of lines ends the show in the next step.
    Run("SLIDESHOW\n");
    Pass();
    EXPECT_TRUE(show->IsIdle());
}

TEST_F(SlideshowTest, CommandsSetTheTextAndItsLook) {
    Run("SLIDESHOW\n"
        "NO_LOCALIZE\n"
        "TEXT Hello there   // not shown\n"
        "TEXT_ADD again\n"
        "TEXT_COLOR 300 -5 0 0\n"
        "TEXT_JUSTIFY LEFT\n"
        "IMAGE_STRETCH uniform_fill\n"
        "IMAGE_STRETCH sideways\n"
        "IMAGE_TRANSITION FADE 0\n"
        "KEYPRESS\n"
        "END\n"
        "TEXT never\n");
    Pass();
    EXPECT_EQ(show->GetTextLines(), (std::vector<std::string>{"Hello there", "again"}));
    EXPECT_EQ(show->GetTextColor().ToInt(), CColor(255, 0, 0, 0).ToInt());
    EXPECT_EQ(show->GetHorizontalJustify(), -1);
    EXPECT_EQ(show->GetVerticalJustify(), 1);
    EXPECT_EQ(show->GetStretch(), CSlideshow::sf_uniform_fill);
    EXPECT_EQ(show->GetTransition(), CSlideshow::tr_none);
    EXPECT_TRUE(show->IsWaitingForKey());
    // The board gives the key to the player only: the debug keys do not pass.
    board->HandleKeyDown('X', true, true, false);
    EXPECT_EQ(g_ScriptHost->debugViewMode, CScriptHost::dv_off);
    Pass();
    EXPECT_TRUE(show->IsIdle());
    EXPECT_EQ(show->GetTextLines().size(), 2u) << "nothing after END ran";
}

TEST_F(SlideshowTest, SleepsCountUpdateStepsAndAPressEndsThem) {
    Run("SLIDESHOW\nSLEEP 0.004\nSLEEP 1.5\nSLEEP 5\nKEYPRESS\nTEXT_COLOR 1 2 3\nEND\n");
    Passes(149);
    EXPECT_EQ(show->GetState(), CSlideshow::st_slideshow);
    EXPECT_FALSE(show->IsWaitingForKey());
    Passes(2);
    // Now in the five-second sleep: a press ends it, and the key wait that follows needs another.
    board->HandleMouseDown(5, 5, 1, false, false, false);
    Pass();
    EXPECT_TRUE(show->IsWaitingForKey());
    board->HandleKeyDown(Sexy::KEYCODE_SPACE, false, false, false);
    Pass();
    EXPECT_TRUE(show->IsIdle());
    EXPECT_EQ(show->GetTextColor().ToInt(), CColor(1, 2, 3, 255).ToInt());

    // Seconds times the step rate in float: 0.29 s are 29 steps, not 28.
    Run("SLIDESHOW\nSLEEP 0.29\nTEXT_COLOR 4 5 6\nKEYPRESS\n");
    Passes(29);
    EXPECT_EQ(show->GetTextColor().ToInt(), CColor(255, 255, 255, 255).ToInt());
    Pass();
    EXPECT_EQ(show->GetTextColor().ToInt(), CColor(4, 5, 6, 255).ToInt());

    // A sleep beyond any count still sleeps, until a press.
    Run("SLIDESHOW\nSLEEP 1e30\nTEXT_COLOR 7 8 9\n");
    Passes(3);
    EXPECT_EQ(show->GetState(), CSlideshow::st_slideshow);
    EXPECT_EQ(show->GetTextColor().ToInt(), CColor(255, 255, 255, 255).ToInt());
    board->HandleKeyDown('A', false, false, false);
    Pass();
    EXPECT_EQ(show->GetTextColor().ToInt(), CColor(7, 8, 9, 255).ToInt());
}

TEST_F(SlideshowTest, ASleepBeyondTheStepCounterLastsUntilAPress) {
    Run("SLIDESHOW\nSLEEP 1e300\nTEXT later\nEND\n");
    Passes(10);
    EXPECT_EQ(show->GetState(), CSlideshow::st_slideshow);
    EXPECT_TRUE(show->GetTextLines().empty()) << "the sleep was skipped";
    board->HandleMouseDown(5, 5, 1, false, false, false);
    Pass();
    EXPECT_EQ(show->GetTextLines().size(), 1u);
}

TEST_F(SlideshowTest, AnImageFadesInOverTwoSecondsOrAtOnceOnAClick) {
    Picture("a.png");
    Picture("b.png");
    Run("SLIDESHOW\nIMAGE a.png\nIMAGE_TRANSITION FADE 2\nIMAGE b.png\nKEYPRESS\n");
    Pass();
    EXPECT_TRUE(show->HasImage());
    EXPECT_TRUE(show->HasNextImage());
    EXPECT_FLOAT_EQ(show->GetFadeStep(), 0.005f);
    Passes(150);
    EXPECT_TRUE(show->HasNextImage()) << "still fading";
    EXPECT_FALSE(show->IsWaitingForKey());
    board->HandleMouseDown(5, 5, 1, false, false, false);
    Passes(2);
    EXPECT_FALSE(show->HasNextImage());
    EXPECT_TRUE(show->HasImage());
    EXPECT_TRUE(show->IsWaitingForKey());
    // Escape stops it even while it waits for a key.
    board->HandleKeyDown(Sexy::KEYCODE_ESCAPE, false, false, false);
    EXPECT_TRUE(show->IsIdle());
    EXPECT_FALSE(show->HasImage());
}

// A script names its images from its own folder: a full path, or a ".." that climbs above that
// folder, shows nothing, nor does a name that is no regular file.
TEST_F(SlideshowTest, AnImageNamedOutsideTheScriptsFolderOrNoFileShowsNothing) {
    Picture("a.png");
    Picture("../outside.png");
    ASSERT_EQ(mkfifo((config.path() / "show/pipe.png").c_str(), 0600), 0);
    for (const std::string& name : std::vector<std::string>{(config.path() / "show/a.png").string(), "../outside.png",
                                                            "sub/../../outside.png", "/dev/zero", "pipe.png"}) {
        Run("SLIDESHOW\nIMAGE " + name + "\nKEYPRESS\n");
        Pass();
        EXPECT_FALSE(show->HasImage()) << name;
    }
    std::filesystem::create_directories(config.path() / "show/sub");
    Run("SLIDESHOW\nIMAGE sub/../a.png\nKEYPRESS\n");
    Pass();
    EXPECT_TRUE(show->HasImage());
}

// The step whose addition completes the fade also swaps the images, and the script goes on in it.
TEST_F(SlideshowTest, TheUpdateThatCompletesAFadeSwapsTheImages) {
    struct Case {
        const char* seconds;
        int steps;  // updates after the IMAGE command's own, to the swap (a float sum of the fade step)
    };
    const Case cases[] = {{"1", 101}, {"0.5", 51}};
    Picture("b.png");
    for (const Case& c : cases) {
        Run(std::string("SLIDESHOW\nIMAGE_TRANSITION FADE ") + c.seconds +
            "\nIMAGE b.png\nTEXT_COLOR 1 2 3\nKEYPRESS\n");
        Pass();
        ASSERT_TRUE(show->HasNextImage()) << c.seconds;
        Passes(c.steps - 1);
        EXPECT_TRUE(show->HasNextImage()) << c.seconds;
        EXPECT_EQ(show->GetTextColor().ToInt(), CColor(255, 255, 255, 255).ToInt()) << c.seconds;
        Pass();
        EXPECT_FALSE(show->HasNextImage()) << c.seconds;
        EXPECT_TRUE(show->HasImage()) << c.seconds;
        EXPECT_EQ(show->GetTextColor().ToInt(), CColor(1, 2, 3, 255).ToInt()) << c.seconds;
        show->Stop();
    }
}

TEST_F(SlideshowTest, WordsAreCountedFromZeroAcrossBlankRuns) {
    EXPECT_EQ(CSlideshow::GetWord(0, "  FADE \t 2 "), "FADE");
    EXPECT_EQ(CSlideshow::GetWord(1, "  FADE \t 2 "), "2");
    EXPECT_EQ(CSlideshow::GetWord(2, "  FADE \t 2 "), "");
}

TEST_F(SlideshowTest, LongTextWrapsWithinTheViewAndAnOverlongWordStandsAlone) {
    const std::string word(400, 'w');
    Run("SLIDESHOW\nNO_LOCALIZE\nTEXT " + word + " short " + word + "\n");
    Pass();
    EXPECT_EQ(show->GetTextLines(), (std::vector<std::string>{word + " ", "short ", word}));
}

// Subtitle files beside a video: keys of the subtitle table become its texts, the speaker letter
// gives the colour, and a record cut short ends the file.
TEST_F(SlideshowTest, SubtitleFilesGiveTimedColouredTexts) {
    const std::filesystem::path folder = config.path() / "video";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "clip.txt", std::ios::binary) << "1200 4000 c   intro-1  \r\n"
                                                            "4000 5000 cc plain words\n"
                                                            "5000 6000";
    show->LoadSubtitles((folder / "clip.ogg").string());
    const auto& subtitles = show->GetSubtitles();
    ASSERT_EQ(subtitles.size(), 2u);
    EXPECT_EQ(subtitles[0].start, 1200);
    EXPECT_EQ(subtitles[0].end, 4000);
    EXPECT_EQ(subtitles[0].text, "Somewhere on the reef, a pearl has gone missing.");
    EXPECT_EQ(subtitles[0].color.ToInt(), CColor(224, 255, 96, 255).ToInt());
    EXPECT_EQ(subtitles[1].text, "plain words");
    EXPECT_EQ(subtitles[1].color.ToInt(), CColor(255, 255, 255, 255).ToInt());
    // A path too short to name a video has no subtitles.
    show->LoadSubtitles("a.b");
    EXPECT_TRUE(show->GetSubtitles().empty());
}

// A video plays through the room view's player with its subtitles; Space stops it.
TEST_F(SlideshowTest, AVideoPlaysWithItsSubtitlesAndSpaceStopsIt) {
    const std::filesystem::path folder = config.path() / "video";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "clip.ogv", std::ios::binary)
        << test::MakeTheoraVideo(64, 48, 100, 25, [](int, int, int) { return 0x3060C0u; });
    std::ofstream(folder / "clip.txt", std::ios::binary) << "0 100000 a hello\n";
    show->PlayVideo((folder / "clip.ogv").string(), false);
    ASSERT_EQ(show->GetState(), CSlideshow::st_video);
    Passes(20);
    EXPECT_EQ(show->GetState(), CSlideshow::st_video);
    EXPECT_EQ(show->GetShownSubtitle(), (std::vector<std::string>{"hello"}));
    // The room view gives the player its frames; focus loss leaves a video's sound running.
    app->LostFocus();
    EXPECT_FALSE(board->IsInactive());
    board->HandleKeyDown(Sexy::KEYCODE_SPACE, false, false, false);
    EXPECT_TRUE(show->IsIdle());
}

// Losing the focus pauses the sounds with a fade (a video excepted, above); regaining it resumes them.
TEST_F(SlideshowTest, LosingTheFocusPausesTheMusicUntilItComesBack) {
    const std::filesystem::path music = config.path() / "theme.ogg";
    std::ofstream(music, std::ios::binary) << test::MakeOggTone(2.0);
    g_SoundSystem->PlayMusic(music.string(), true, 200);
    const int handle = g_SoundSystem->GetMusicHandle();
    ASSERT_NE(handle, -1);
    app->LostFocus();
    EXPECT_TRUE(board->IsInactive());
    EXPECT_TRUE(g_SoundSystem->IsPlaying(handle)) << "fading out";
    platform::StepClock(260);
    bool paused = false;
    for (int i = 0; i < 100 && !paused; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        paused = g_SoundSystem->IsPaused(handle);
    }
    EXPECT_TRUE(paused);
    app->GotFocus();
    EXPECT_FALSE(board->IsInactive());
    EXPECT_TRUE(g_SoundSystem->IsPlaying(handle));
    g_SoundSystem->StopMusic();
}

// A video, its sound track and its subtitles all from a packet: the first frame shows red, the last
// blue, the sound track plays as music while the video runs, and the subtitle comes up on time.
TEST_F(SlideshowTest, AVideoFromAPacketPlaysWithItsSoundAndSubtitles) {
    const std::filesystem::path source = config.path() / "packed";
    std::filesystem::create_directories(source / "Video");
    std::ofstream(source / "Video/reef.ogv", std::ios::binary)
        << test::MakeTheoraVideo(64, 48, 10, 10, [](int frame, int, int) {
               return frame == 0 ? 0xFF0000u : frame == 9 ? 0x0000FFu : 0x00FF00u;
           });
    std::ofstream(source / "Video/reef.sound.ogg", std::ios::binary) << test::MakeOggTone(1.0);
    std::ofstream(source / "Video/reef.txt", std::ios::binary) << "300 800 c from the packet\n";
    const std::string packet = (config.path() / "video.q2p").string();
    std::ostringstream log;
    {
        test::ScopedWorkingDir cwd(source);
        ASSERT_TRUE(CPacket::Create(packet, "Video/*.*", log, false)) << log.str();
    }
    ASSERT_TRUE(g_PacketManager->LoadPacket(packet, false));

    show->PlayVideo("reef.ogv", true);
    ASSERT_EQ(show->GetState(), CSlideshow::st_video);
    const int music = g_SoundSystem->GetMusicHandle();
    ASSERT_NE(music, -1) << "the sound track opens from the packet";
    EXPECT_TRUE(g_SoundSystem->IsPlaying(music));
    const auto centre = [] { return CMoviePlayer::GetFrameImage()->GetBits()[24 * 64 + 32] & 0xFFFFFF; };
    const auto near = [](uint32_t pixel, uint32_t rgb) {
        for (int shift : {0, 8, 16})
            if (std::abs(int((pixel >> shift) & 255) - int((rgb >> shift) & 255)) > 24)
                return false;
        return true;
    };
    Pass();
    EXPECT_TRUE(near(centre(), 0xFF0000)) << std::hex << centre();
    EXPECT_TRUE(show->GetShownSubtitle().empty());
    uint32_t last = 0;
    bool subtitled = false;
    for (int step = 0; step < 300 && show->GetState() == CSlideshow::st_video; ++step) {
        last = centre();
        subtitled = subtitled || show->GetShownSubtitle() == std::vector<std::string>{"from the packet"};
        Pass();
    }
    EXPECT_TRUE(show->IsIdle());
    EXPECT_TRUE(near(last, 0x0000FF)) << std::hex << last;
    EXPECT_TRUE(subtitled);
    EXPECT_EQ(g_SoundSystem->GetMusicHandle(), -1) << "the sound track ends with the video";
}

}  // namespace
