// What OpenAL really plays: its wave driver writes the mix into a file, in real time, while the sound
// system plays an impact, a spoken line and looping music that loses and regains the focus. The
// pitches and gains are compared with each other, not with absolute levels.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <thread>

#include "app/settings.h"
#include "app/sound/room_sound.h"
#include "app/sound/sound_system.h"
#include "platform/clock.h"
#include "room/model/room.h"
#include "support/sound_files.h"
#include "support/temp_dir.h"

namespace {

void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

void Wait(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Waits until the handle has ended, then leaves a gap of silence behind it.
void PlayOut(CSoundSystem& sounds, int handle) {
    for (int i = 0; i < 300 && sounds.IsPlaying(handle); ++i)
        Wait(10);
    Wait(200);
}

// Runs in a process of its own, whose OpenAL writes into the wave file that its configuration names.
int PlayIntoTheWaveDriver(const std::filesystem::path& folder) {
    test::ScopedWorkingDir cwd(folder);
    CGameSettings settings;
    settings.speechVolume = 200;
    auto sounds = std::make_unique<CSoundSystem>();
    if (sounds->IsFailed()) {
        std::cerr << "the wave driver did not open\n";
        return 1;
    }
    // An impact at full volume, then at half volume and half again as high.
    const int impact = sounds->LoadSoundFile("Sounds/impact.xxx", false, kSoundCategoryEffects);
    PlayOut(*sounds, sounds->PlayBuffer(impact, 255, false, false, 0, 0, 0, 1.0f));
    PlayOut(*sounds, sounds->PlayBuffer(impact, 128, false, false, 0, 0, 0, 1.5f));

    // A spoken line of a room's dialogue, streamed at the speech volume.
    {
        CRoom room(12, 8, 30, 30);
        CRoomSound& talk = *room.GetRoomSound();
        talk.LoadDialogFile("dialog.txt", true);
        sounds->OpenStream("Sounds/Rooms/talk-a1.ogg", true, kSoundCategorySpeech);
        talk.StartDlg("talk", -1, false);
        PlayOut(*sounds, talk.Say("a1"));
    }

    // Looping music of a file of 0.2 s; the focus is lost (a 250 ms pause fade) and regained, and the
    // music finally stops with its 500 ms fade.
    sounds->PlayMusic("Music/loop.ogg", true, 64);
    Wait(500);
    for (int c = 0; c < kSoundCategoryCount; ++c)
        sounds->PauseCategory(c, false, 250);
    Wait(700);
    for (int c = 0; c < kSoundCategoryCount; ++c)
        sounds->ResumeCategory(c, false, 250);
    Wait(400);
    sounds->StopMusic();
    Wait(800);
    sounds.reset();  // closes the device: the driver completes the file
    return 0;
}

// The first channel of the 16-bit file the driver wrote, as values -1..1.
std::vector<double> ReadFirstChannel(const std::filesystem::path& path, int& rate) {
    std::ifstream in(path, std::ios::binary);
    const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto u32 = [&b](size_t at) {
        return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
               uint32_t(uint8_t(b[at + 3])) << 24;
    };
    const auto u16 = [&b](size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); };
    std::vector<double> samples;
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0)
        return samples;
    int channels = 0, bits = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint32_t size = u32(at + 4);
        if (b.compare(at, 4, "fmt ") == 0) {
            channels = u16(at + 10);
            rate = int(u32(at + 12));
            bits = u16(at + 22);
        } else if (b.compare(at, 4, "data") == 0 && channels > 0 && bits == 16) {
            const size_t end = std::min(b.size(), at + 8 + size_t(size));
            for (size_t s = at + 8; s + size_t(2 * channels) <= end; s += size_t(2 * channels))
                samples.push_back(double(int16_t(u16(s))) / 32768.0);
            break;
        }
        at += 8 + size_t(size);
    }
    return samples;
}

// A stretch of output that is not silent, in samples.
struct SSpan {
    size_t first, end;
};

// Spans of sound, split where 10 ms windows stay silent for 50 ms or more.
std::vector<SSpan> SoundingSpans(const std::vector<double>& s, int rate) {
    const size_t window = size_t(rate / 100);
    std::vector<SSpan> spans;
    size_t silentWindows = 0;
    for (size_t w = 0; w + window <= s.size(); w += window) {
        double sum = 0;
        for (size_t i = w; i < w + window; ++i)
            sum += s[i] * s[i];
        const bool sounding = std::sqrt(sum / double(window)) > 0.003;
        if (sounding) {
            if (spans.empty() || silentWindows >= 5)
                spans.push_back({w, w + window});
            spans.back().end = w + window;
            silentWindows = 0;
        } else {
            ++silentWindows;
        }
    }
    return spans;
}

double Rms(const std::vector<double>& s, size_t first, size_t count) {
    double sum = 0;
    for (size_t i = first; i < first + count; ++i)
        sum += s[i] * s[i];
    return std::sqrt(sum / double(count));
}

// Rising zero crossings per second.
double Frequency(const std::vector<double>& s, size_t first, size_t count, int rate) {
    int rising = 0;
    for (size_t i = first + 1; i < first + count; ++i)
        rising += s[i - 1] < 0 && s[i] >= 0;
    return rising * double(rate) / double(count);
}

constexpr char kFolderVariable[] = "QP2_SOUND_OUTPUT_FOLDER";

TEST(SoundOutput, PitchGainFadesAndThePauseOnLostFocusReachTheDevice) {
    // The playing process runs this test again: it finds the folder of the first one in the
    // environment, so that the file it writes is read here.
    test::TempDir dir;
    const char* inherited = std::getenv(kFolderVariable);
    const std::filesystem::path folder = inherited ? std::filesystem::path(inherited) : dir.path();
    setenv(kFolderVariable, folder.c_str(), 1);
    WriteFile(folder / "Sounds/impact.wav", test::MakeWaveTone(0.3));
    WriteFile(folder / "Sounds/Rooms/talk-a1.ogg", test::MakeOggTone(0.4));
    WriteFile(folder / "Music/loop.ogg", test::MakeOggTone(0.2));
    WriteFile(folder / "dialog.txt", "talk-a1 z A line of its own\n");
    const std::filesystem::path output = folder / "mix.wav";
    const std::filesystem::path config = folder / "alsoft.conf";
    std::ofstream(config) << "[general]\ndrivers=wave\nchannels=stereo\nsample-type=int16\nfrequency=44100\n"
                             "hrtf=false\nstereo-mode=speakers\noutput-limiter=false\ndither=false\n"
                             "[wave]\nfile="
                          << output.string() << "\n";

    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* previous = std::getenv("ALSOFT_DRIVERS");
    const std::string kept = previous ? previous : "";
    setenv("ALSOFT_CONF", config.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    EXPECT_EXIT(std::exit(PlayIntoTheWaveDriver(folder)), ::testing::ExitedWithCode(0), "");
    unsetenv("ALSOFT_CONF");
    unsetenv(kFolderVariable);
    if (previous)
        setenv("ALSOFT_DRIVERS", kept.c_str(), 1);
    else
        unsetenv("ALSOFT_DRIVERS");

    int rate = 0;
    const std::vector<double> s = ReadFirstChannel(output, rate);
    ASSERT_GT(rate, 0);
    const std::vector<SSpan> spans = SoundingSpans(s, rate);
    // Impact, impact, line, music, music after the focus came back.
    ASSERT_EQ(spans.size(), 5u);
    const size_t ms = size_t(rate / 1000);
    const auto length = [&](int i) { return double(spans[size_t(i)].end - spans[size_t(i)].first) / rate; };
    // Steady levels are measured from 20 ms to 170 ms into each span.
    const auto level = [&](int i) { return Rms(s, spans[size_t(i)].first + 20 * ms, 150 * ms); };
    const auto pitch = [&](int i) { return Frequency(s, spans[size_t(i)].first + 20 * ms, 150 * ms, rate); };

    EXPECT_NEAR(pitch(0), 440, 440 * 0.03);
    EXPECT_NEAR(pitch(1) / pitch(0), 1.5, 0.04);
    EXPECT_NEAR(length(1) / length(0), 1 / 1.5, 0.1);
    EXPECT_NEAR(level(1) / level(0), 128.0 / 255, 0.03);
    EXPECT_NEAR(pitch(2) / pitch(0), 1.0, 0.03);
    EXPECT_NEAR(level(2) / level(0), 200.0 / 255, 0.04);
    EXPECT_NEAR(pitch(3) / pitch(0), 1.0, 0.03);
    EXPECT_NEAR(level(3) / level(0), 64.0 / 255, 0.02);

    // The music loops without a gap for 0.5 s, then fades over 250 ms into the pause.
    EXPECT_GT(length(3), 0.65);
    const SSpan& beforePause = spans[3];
    EXPECT_LT(Rms(s, beforePause.end - 100 * ms, 80 * ms), level(3) * 0.6) << "the pause fades";
    // 700 ms away, of which the fade took 250.
    EXPECT_GT(double(spans[4].first - beforePause.end) / rate, 0.35) << "paused while the focus is away";
    // Back at its own level, then 500 ms of fade after 400 ms.
    EXPECT_NEAR(Rms(s, spans[4].first + 50 * ms, 150 * ms) / level(3), 1.0, 0.1);
    EXPECT_GT(length(4), 0.75);
    EXPECT_LT(Rms(s, spans[4].end - 150 * ms, 100 * ms), level(3) * 0.5) << "the stop fades";
}

}  // namespace
