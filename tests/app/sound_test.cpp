// The sound system on OpenAL's null output: loading, playing, streams, fades, categories and music.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "app/sound/sound_decoding.h"
#include "app/sound/sound_system.h"
#include "data/packet.h"
#include "data/packet_manager.h"
#include "platform/clock.h"
#include "support/memory_use.h"
#include "support/sound_files.h"
#include "support/temp_dir.h"

namespace {

// ofstream does not create folders, so the parents are made first. The temporary stream closes at
// the end of its statement, so the bytes are in the file when this returns.
void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

// Waits (on the real clock) for the stream thread to bring about a condition.
bool Eventually(const std::function<bool()>& condition) {
    // At most 300 rounds of 10 ms, so about 3 s. The condition runs once per round and may have
    // effects of its own: some tests call Cleanup in it, because the release they wait for happens
    // there.
    for (int i = 0; i < 300; ++i) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // One last look, for a change that came during the final sleep.
    return condition();
}

// Two clocks matter in these tests. Fades and timed handles follow the stepped clock and move only
// with StepClock, while streams play in real time on their thread. A test of a fade therefore
// steps the clock first and then gives the thread real time to act on it.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the sound system is created, so that the system never sees the real clock;
        // TearDown goes the opposite way.
        platform::UseSteppedClock(100000);
        sounds = std::make_unique<CSoundSystem>();
        ASSERT_FALSE(sounds->IsFailed());
        WriteFile(dir.path() / "Sounds/click.wav", test::MakeWaveTone(0.2));
        WriteFile(dir.path() / "Sounds/short.ogg", test::MakeOggTone(0.1));
        WriteFile(dir.path() / "Music/theme.ogg", test::MakeOggTone(2.0, 2, 44100));
        WriteFile(dir.path() / "Music/other.ogg", test::MakeOggTone(2.0, 2, 44100, 660));
    }
    void TearDown() override {
        sounds.reset();
        platform::UseSystemClock();
    }
    std::string Path(const std::string& name) { return (dir.path() / name).string(); }

    test::TempDir dir;
    std::unique_ptr<CSoundSystem> sounds;
};

}  // namespace

TEST(WaveFile, AcceptsOnlyPlayablePcmWithinTheFile) {
    std::string good = test::MakeWaveTone(0.01);
    // The RIFF header (12 bytes) and the fmt chunk (8 + 16) end at 36, where the extra chunk goes
    // in: its size 4 in little-endian order, then four bytes. The length 8 is passed because the
    // literal contains zero bytes, at which the string would otherwise end.
    std::string withList = good.substr(0, 36) + "LIST" + std::string("\x04\0\0\0abcd", 8) + good.substr(36);
    std::string longFmt = good;
    // Byte 16 is the low byte of the fmt chunk's size. No bytes are inserted, so a reader that
    // followed the 18 would look for the next chunk at 38 instead of 36.
    longFmt[16] = 18;
    // The data chunk still declares its full size, 10 bytes more than are left.
    std::string pastEnd = good.substr(0, good.size() - 10);
    std::string partialFrame = test::MakeWaveTone(0.01, 2);
    // 220 stereo frames of 4 bytes are 880 bytes; the low byte of the size at offset 40 turns that
    // into 881.
    partialFrame[40] = char(partialFrame[40] + 1);  // data size no longer a multiple of 4
    std::string threeChannels = good;
    // Byte 22 is the low byte of the channel count.
    threeChannels[22] = 3;
    // Of the two cut files, 30 bytes end inside the fmt chunk, and 40 bytes end right after the
    // "data" mark, before its size.
    struct Case {
        const char* what;
        std::string bytes;
        bool accepted;
    } cases[] = {{"plain", good, true},
                 {"LIST chunk before data", withList, true},
                 {"18-byte fmt", longFmt, false},
                 {"data beyond the file", pastEnd, false},
                 {"partial frame", partialFrame, false},
                 {"three channels", threeChannels, false},
                 {"cut header", good.substr(0, 30), false},
                 {"no data chunk", good.substr(0, 40), false}};
    for (const auto& c : cases) {
        SWaveDescription wave;
        EXPECT_EQ(ParseWaveFile(c.bytes, wave), c.accepted) << c.what;
    }
    SWaveDescription wave;
    ASSERT_TRUE(ParseWaveFile(withList, wave));
    // 0.01 s at 22050 Hz gives 220 whole frames of 2 bytes. The LIST chunk is skipped and adds
    // nothing to the size.
    EXPECT_EQ(wave.dataSize, 220u * 2);
    EXPECT_EQ(wave.sampleRate, 22050u);
}

TEST(WaveFile, MemorySourceSeeksWithinBounds) {
    const unsigned char bytes[4] = {1, 2, 3, 4};
    // The last two values are the size and the read position.
    SMemoryDataSource source{bytes, 4, 0};
    MemorySeek(&source, 0, SEEK_END);
    EXPECT_EQ(MemoryTell(&source), 4);
    unsigned char out[4];
    // At the end a read gives 0 items, which a decoder takes as the end of the file.
    EXPECT_EQ(MemoryRead(out, 1, 4, &source), 0u);
    // 4 - 10 would be -6: positions are clamped to 0 at the front and, below, from 99 to the size
    // 4 at the back.
    MemorySeek(&source, -10, SEEK_CUR);
    EXPECT_EQ(MemoryTell(&source), 0);
    MemorySeek(&source, 99, SEEK_SET);
    EXPECT_EQ(MemoryTell(&source), 4);
}

// The declared length of an Ogg file is its last granule position, which a file may set at will.
TEST(OggFile, DecodesToWhatItHoldsAndRefusesAnyOtherClaim) {
    // Six seconds take several pages: the decoder believes the last page's granule only then.
    const std::string tone = test::MakeOggTone(6.0);
    SDecodedPcm pcm;
    ASSERT_TRUE(DecodeVorbisPcm(tone, pcm));
    EXPECT_EQ(pcm.channels, 1);
    EXPECT_EQ(pcm.rate, 22050u);
    // The samples are counted in bytes: 132300 mono frames of 2 bytes each.
    EXPECT_EQ(pcm.samples.size(), size_t(6 * 22050) * 2);

    // Half a billion frames claimed by a small file: refused without a buffer of that size.
    constexpr int64_t kHugeClaim = int64_t(1) << 29;
    // Taken after the honest decode, so that only the refused files can raise the peak. Believing
    // the huge claim would take 2^29 frames x 2 bytes = 1 GiB.
    const uint64_t peakBefore = test::PeakResidentBytes();
    struct Case {
        const char* name;
        int64_t granule;
    } cases[] = {{"huge claim", kHugeClaim}, {"fewer frames than held", 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(DecodeVorbisPcm(test::WithLastGranule(tone, c.granule), pcm));
        // Before the first case pcm still holds the six seconds decoded above, so a refusal has to
        // empty it and not just return false.
        EXPECT_TRUE(pcm.samples.empty());
    }
    EXPECT_LT(test::PeakResidentBytes() - peakBefore, uint64_t(kMaxDecodedSoundBytes));
}

TEST_F(SoundTest, LoadsByContentAndRemembersMissingNames) {
    int id = sounds->LoadSoundFile(Path("Sounds/click.xxx"), false, kSoundCategoryInterface);
    ASSERT_NE(id, -1);
    // The ".xxx" name found click.wav, and letter case does not matter, so all three names lead to
    // one buffer. A different room flag or category does not make a second one.
    EXPECT_EQ(sounds->LoadSoundFile(Path("Sounds/CLICK.WAV"), false, 0), id);
    EXPECT_EQ(sounds->LoadSoundFile(Path("Sounds/click.xxx"), true, 2), id);

    // WAV bytes under an ".ogg" name load as WAV; a stream of them is refused.
    WriteFile(dir.path() / "Sounds/fake.ogg", test::MakeWaveTone(0.05));
    EXPECT_NE(sounds->LoadSoundFile(Path("Sounds/fake.ogg"), false, 0), -1);
    EXPECT_EQ(sounds->OpenStream(Path("Sounds/fake.ogg"), false, 2), -1);

    EXPECT_EQ(sounds->LoadSoundFile(Path("Sounds/absent.xxx"), false, 2), -1);
    WriteFile(dir.path() / "Sounds/absent.wav", test::MakeWaveTone(0.05));
    EXPECT_EQ(sounds->LoadSoundFile(Path("Sounds/absent.xxx"), false, 2), -1) << "missing names are remembered";
    // A missing name is missing for loads and streams alike, unlike a refused file further down,
    // which can still be opened as a stream.
    EXPECT_EQ(sounds->OpenStream(Path("Sounds/absent.xxx"), false, 2), -1);

    // The RIFF and WAVE marks are right, but what follows is too short for a chunk header.
    WriteFile(dir.path() / "Sounds/garbage.wav", "RIFF....WAVEjunk");
    EXPECT_EQ(sounds->LoadSoundFile(Path("Sounds/garbage.wav"), false, 2), -1);

    // A refused file is not decoded again at the next play, even when it has been mended since.
    WriteFile(dir.path() / "Sounds/liar.ogg", test::WithLastGranule(test::MakeOggTone(6.0), int64_t(1) << 29));
    EXPECT_EQ(sounds->LoadSoundFile(Path("Sounds/liar.xxx"), false, 2), -1);
    WriteFile(dir.path() / "Sounds/liar.ogg", test::MakeOggTone(0.1));
    EXPECT_EQ(sounds->LoadSoundFile(Path("Sounds/liar.xxx"), false, 2), -1) << "refused files are remembered";
    EXPECT_NE(sounds->OpenStream(Path("Sounds/liar.xxx"), false, 2), -1) << "as loaded sounds only";
}

TEST_F(SoundTest, LoadedSoundsPlayOnFreshSourcesUntilCleanedUp) {
    int id = sounds->LoadSoundFile(Path("Sounds/click.wav"), false, kSoundCategoryEffects);
    // Each play of a loaded sound gets a handle of its own. Both loop, because the 0.2 s click
    // could otherwise end by itself while the test runs.
    int a = sounds->PlayBuffer(id, 255, true, false, 0, 0, 0, 1.0f);
    int b = sounds->PlayBuffer(id, 128, true, false, 1, 0, 0, 1.5f);
    ASSERT_NE(a, -1);
    ASSERT_NE(b, -1);
    EXPECT_NE(a, b);
    EXPECT_TRUE(sounds->IsPlaying(a));
    EXPECT_TRUE(sounds->IsPlaying(b));
    // A fade of 0 pauses at once, so the state can be checked without a step of the clock.
    sounds->Pause(a, 0);
    EXPECT_TRUE(sounds->IsPaused(a));
    sounds->Resume(a);
    EXPECT_TRUE(sounds->IsPlaying(a));
    sounds->Stop(a, 0);
    EXPECT_FALSE(sounds->IsPlaying(a));
    EXPECT_FALSE(sounds->IsPaused(a));
    // Questions about a handle that was stopped and cleaned up must still get an answer. The other
    // one plays on, for the unloading below.
    sounds->Cleanup();
    EXPECT_FALSE(sounds->IsKept(a));
    EXPECT_EQ(sounds->PlayBuffer(9999, 255, false, false, 0, 0, 0, 1), -1);
    // Unloading a sound that still plays releases its sources first.
    sounds->UnloadSound(id);
    EXPECT_FALSE(sounds->IsPlaying(b));
    EXPECT_EQ(sounds->FindBuffer(Path("Sounds/click.wav")), -1);
}

TEST_F(SoundTest, TimedHandlesWorkEvenWithoutOutput) {
    CSoundSystem second;  // a second system is failed, like one without a device
    ASSERT_TRUE(second.IsFailed());
    EXPECT_EQ(second.LoadSoundFile(Path("Sounds/click.wav"), false, 0), -1);
    // Both systems read the same stepped clock, so the second round starts at a later time; the
    // durations count from each handle's creation.
    for (CSoundSystem* system : {sounds.get(), &second}) {
        int line = system->CreateTimedHandle(1000, kSoundCategorySpeech, true, false);
        ASSERT_NE(line, -1);
        EXPECT_TRUE(system->IsPlaying(line));
        // The end is exact: still playing at 999 ms, over at 1000.
        platform::StepClock(999);
        EXPECT_TRUE(system->IsPlaying(line));
        platform::StepClock(1);
        EXPECT_FALSE(system->IsPlaying(line));

        int paused = system->CreateTimedHandle(1000, kSoundCategorySpeech, false, false);
        system->Pause(paused, 0);
        system->Resume(paused);
        EXPECT_FALSE(system->IsPlaying(paused)) << "pausing ends a timed handle";
        int faded = system->CreateTimedHandle(1000, kSoundCategorySpeech, false, true);
        // The stop fade replaces the rest of the 1000 ms: the handle ends 100 ms after the call.
        // Its kept flag does not shield it from a direct Stop.
        system->Stop(faded, 100);
        platform::StepClock(99);
        EXPECT_TRUE(system->IsPlaying(faded));
        platform::StepClock(1);
        EXPECT_FALSE(system->IsPlaying(faded));
        EXPECT_EQ(system->CreateTimedHandle(-1, 0, false, false), -1);
    }
}

TEST_F(SoundTest, ShortUnloopedStreamPlaysToItsEnd) {
    int id = sounds->OpenStream(Path("Sounds/short.xxx"), true, kSoundCategorySpeech);
    ASSERT_NE(id, -1);
    EXPECT_EQ(sounds->OpenStream(Path("Sounds/SHORT.ogg"), true, kSoundCategorySpeech), id);
    // A stream is its own handle: playing it returns the id it was opened with, where a loaded
    // sound returns a new handle.
    EXPECT_EQ(sounds->PlayBuffer(id, 255, false, false, 0, 0, 0, 1), id);
    EXPECT_TRUE(sounds->IsPlaying(id)) << "a stream shorter than one buffer still plays";
    // The end of the data comes in real time, so stepping the clock would not bring it about.
    EXPECT_TRUE(Eventually([&] { return !sounds->IsPlaying(id); }));
    // A stopped stream stays open and plays again from the start.
    EXPECT_EQ(sounds->PlayBuffer(id, 255, false, false, 0, 0, 0, 1), id);
    EXPECT_TRUE(sounds->IsPlaying(id));
}

TEST_F(SoundTest, LoopingStreamKeepsPlayingAndFadesOut) {
    int id = sounds->OpenStream(Path("Sounds/short.ogg"), false, kSoundCategoryEffects);
    sounds->PlayBuffer(id, 255, true, false, 0, 0, 0, 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));  // several passes over a 0.1 s file
    EXPECT_TRUE(sounds->IsPlaying(id));
    sounds->Stop(id, 500);
    sounds->Pause(id, 250);  // a stop fade runs: ignored
    platform::StepClock(400);
    // The thread needs real time to see the stepped 400 ms; without it the check below could pass
    // before the fade was looked at.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(sounds->IsPlaying(id)) << "still fading";
    platform::StepClock(100);
    // 400 + 100 completes the 500 ms. Not being paused matters too: it shows that the ignored
    // Pause did not turn the stop into a pause.
    EXPECT_TRUE(Eventually([&] { return !sounds->IsPlaying(id) && !sounds->IsPaused(id); }));
}

TEST_F(SoundTest, FocusRegainedDuringPauseFadeKeepsMusicPlaying) {
    sounds->PlayMusic(Path("Music/theme.ogg"), true, 200);
    int music = sounds->GetMusicHandle();
    ASSERT_NE(music, -1);
    for (int c = 0; c < kSoundCategoryCount; ++c)
        sounds->PauseCategory(c, false, 250);
    // Only 100 of the 250 ms have passed, so the music is still fading when the focus returns.
    platform::StepClock(100);
    for (int c = 0; c < kSoundCategoryCount; ++c)
        sounds->ResumeCategory(c, false, 250);
    // 400 ms since the pause began, well past its 250: a pause that had not been called off would
    // have taken effect by now.
    platform::StepClock(300);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_TRUE(sounds->IsPlaying(music));

    sounds->PauseCategory(kSoundCategoryMusic, false, 250);
    platform::StepClock(260);
    EXPECT_TRUE(Eventually([&] { return sounds->IsPaused(music); }));
    sounds->ResumeCategory(kSoundCategoryMusic, false, 250);
    EXPECT_TRUE(sounds->IsPlaying(music));
}

TEST_F(SoundTest, NewMusicEndsPausedMusicForGood) {
    sounds->PlayMusic(Path("Music/theme.ogg"), true, 200);
    const int theme = sounds->GetMusicHandle();
    sounds->PauseCategory(kSoundCategoryMusic, false, 0);
    ASSERT_TRUE(sounds->IsPaused(theme));
    sounds->PlayMusic(Path("Music/other.ogg"), true, 200);
    const int other = sounds->GetMusicHandle();
    // Resuming acts on the whole category, so a theme that was merely left paused would start
    // again here.
    sounds->ResumeCategory(kSoundCategoryMusic, false, 0);
    EXPECT_TRUE(sounds->IsPlaying(other));
    EXPECT_FALSE(sounds->IsPlaying(theme)) << "the paused music does not come back beside the new one";
    // One call is enough, without a step of the clock: music that was already paused has no fade
    // to wait for.
    sounds->Cleanup();
    EXPECT_EQ(sounds->FindStream(Path("Music/theme.ogg")), -1) << "and it is released";
}

TEST_F(SoundTest, MusicSwitchesFadeAndComeBack) {
    sounds->PlayMusic(Path("Music/theme.ogg"), true, 200);
    int theme = sounds->GetMusicHandle();
    sounds->PlayMusic(Path("Music/theme.ogg"), true, 200);
    EXPECT_EQ(sounds->GetMusicHandle(), theme) << "the same music keeps running";

    sounds->PlayMusic(Path("Music/other.ogg"), true, 200);
    int other = sounds->GetMusicHandle();
    EXPECT_NE(other, theme);
    EXPECT_TRUE(sounds->IsPlaying(theme)) << "the old music fades out";
    // Back to the first within its fade: it is taken back and must not be deleted when the fade ends.
    sounds->PlayMusic(Path("Music/theme.ogg"), true, 200);
    EXPECT_EQ(sounds->GetMusicHandle(), theme);
    // Past the fade that the first switch began. If theme were still marked for deletion, the next
    // Cleanup would remove it.
    platform::StepClock(600);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    sounds->Cleanup();
    EXPECT_TRUE(sounds->IsPlaying(theme));
    // Cleanup is repeated because a faded stream is released only by a call that comes after the
    // thread has ended it.
    EXPECT_TRUE(Eventually([&] {
        sounds->Cleanup();
        return sounds->FindStream(Path("Music/other.ogg")) == -1;
    }));

    sounds->SetCategoryVolume(kSoundCategoryMusic, 0);
    EXPECT_TRUE(sounds->IsPlaying(theme)) << "silenced, not stopped";
    sounds->StopMusic();
    EXPECT_EQ(sounds->GetMusicHandle(), -1);
    // The name outlives the stop, although the handle is given up at once.
    EXPECT_EQ(sounds->GetMusicName(), Path("Music/theme.ogg"));
}

TEST_F(SoundTest, CategoriesSpareKeptSoundsAndRoomSoundsUnload) {
    int id = sounds->LoadSoundFile(Path("Sounds/click.wav"), true, kSoundCategorySpeech);
    int kept = sounds->PlayBuffer(id, 255, true, true, 0, 0, 0, 1);
    int plain = sounds->PlayBuffer(id, 255, true, false, 0, 0, 0, 1);
    int line = sounds->CreateTimedHandle(5000, kSoundCategorySpeech, true, false);
    // With false as the second argument kept handles are spared. The timed handle has no sound
    // behind it and still ends with its category.
    sounds->StopCategory(kSoundCategorySpeech, false, 0);
    EXPECT_TRUE(sounds->IsPlaying(kept));
    EXPECT_FALSE(sounds->IsPlaying(plain));
    EXPECT_FALSE(sounds->IsPlaying(line));
    EXPECT_TRUE(sounds->IsKept(kept));

    int stream = sounds->OpenStream(Path("Sounds/short.ogg"), true, kSoundCategoryEffects);
    sounds->PlayBuffer(stream, 255, true, false, 0, 0, 0, 1);
    // Leaving the room overrides the kept flag. Loaded sounds are gone at once, while a stream is
    // released later, by a Cleanup after its end.
    sounds->UnloadRoomSounds();
    EXPECT_FALSE(sounds->IsPlaying(kept));
    EXPECT_EQ(sounds->FindBuffer(Path("Sounds/click.wav")), -1);
    platform::StepClock(300);
    EXPECT_TRUE(Eventually([&] {
        sounds->Cleanup();
        return sounds->FindStream(Path("Sounds/short.ogg")) == -1;
    }));
}

// A room may name any number of sounds, each within a loaded sound's own cap: together they stay within
// their bound, the ones past it are silent in that room with a line in the log, and the next room has
// the whole bound again. Sounds outside rooms are not counted.
TEST_F(SoundTest, TheSoundsOfARoomTogetherStayWithinTheirBound) {
    // Three minutes of 16-bit stereo: 31.75 MB each, two of them 3.4 MB under the bound together.
    const std::string large = test::MakeWaveTone(180.0, 2, 44100);
    ASSERT_LT(large.size(), kMaxDecodedSoundBytes);
    ASSERT_GT(3 * large.size(), kMaxRoomDecodedSoundBytes);
    for (const char* name : {"a", "b", "c"})
        WriteFile(dir.path() / "Room" / (std::string(name) + ".wav"), large);
    // What counts is the decoded size, not that of the file: 1 s is 44100 x 4 = 176,400 bytes, 20
    // s are 3,528,000. The short one fits into what two large sounds leave, the long one does not.
    WriteFile(dir.path() / "Room/fits.ogg", test::MakeOggTone(1.0, 2, 44100));
    WriteFile(dir.path() / "Room/past.ogg", test::MakeOggTone(20.0, 2, 44100));

    EXPECT_NE(sounds->LoadSoundFile(Path("Room/a.wav"), true, kSoundCategoryEffects), -1);
    EXPECT_NE(sounds->LoadSoundFile(Path("Room/b.wav"), true, kSoundCategoryEffects), -1);
    EXPECT_NE(sounds->LoadSoundFile(Path("Room/fits.ogg"), true, kSoundCategoryEffects), -1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(sounds->LoadSoundFile(Path("Room/c.wav"), true, kSoundCategoryEffects), -1);
    EXPECT_EQ(sounds->LoadSoundFile(Path("Room/past.ogg"), true, kSoundCategoryEffects), -1);
    // The second try is there for the log: it must be refused again without another line.
    EXPECT_EQ(sounds->LoadSoundFile(Path("Room/past.ogg"), true, kSoundCategoryEffects), -1);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("c.wav stays silent in this room"), std::string::npos) << log;
    EXPECT_NE(log.find("past.ogg stays silent in this room"), std::string::npos) << log;
    // The first and the last mention are the same one. The check above has already ruled out that
    // there is none.
    EXPECT_EQ(log.find("past.ogg"), log.rfind("past.ogg")) << "told once: " << log;
    // The same file loads outside the room, so being past the bound does not mark it as refused
    // for good.
    EXPECT_NE(sounds->LoadSoundFile(Path("Room/c.wav"), false, kSoundCategoryInterface), -1);

    sounds->UnloadRoomSounds();
    // Unloading clears both the count and the refusal, so the name that was silent before loads
    // now.
    EXPECT_NE(sounds->LoadSoundFile(Path("Room/past.ogg"), true, kSoundCategoryEffects), -1);
    EXPECT_NE(sounds->LoadSoundFile(Path("Room/a.wav"), true, kSoundCategoryEffects), -1);
}

// Cut and damaged Ogg files: what cannot be decoded is refused, and a stream of what can is played to
// where its data ends.
TEST_F(SoundTest, CutOrDamagedOggFilesAreRefusedOrEndEarly) {
    // Twenty seconds of several pages, played ten times as fast.
    const std::string tone = test::MakeOggTone(20.0);
    std::string damaged = tone;
    // The damage starts two thirds into the file, so the headers and the earlier pages stay intact
    // and there is something to play.
    for (size_t i = damaged.size() * 2 / 3; i < damaged.size() * 2 / 3 + 400; ++i)
        damaged[i] = char(i * 7);
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"headers-cut", tone.substr(0, 60)}, {"data-cut", tone.substr(0, tone.size() / 2)}, {"damaged", damaged}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = std::string("Sounds/") + c.name + ".ogg";
        WriteFile(dir.path() / name, c.bytes);
        const int loaded = sounds->LoadSoundFile(Path(name), false, kSoundCategoryEffects);
        const int stream = sounds->OpenStream(Path(name), false, kSoundCategorySpeech);
        // Only the file of 60 bytes is this short. It does not hold the complete headers a Vorbis
        // stream starts with, so neither way of opening it can succeed.
        if (c.bytes.size() < 100) {
            EXPECT_EQ(loaded, -1);
            EXPECT_EQ(stream, -1);
            continue;
        }
        ASSERT_NE(stream, -1);
        // At pitch 10 the 20 s last about 2 s, which keeps the wait within the 3 s of Eventually.
        sounds->PlayBuffer(stream, 255, false, false, 0, 0, 0, 10);
        EXPECT_TRUE(sounds->IsPlaying(stream)) << "what was read before the fault plays";
        EXPECT_TRUE(Eventually([&] { return !sounds->IsPlaying(stream); }));
    }
}

TEST_F(SoundTest, StreamsComeFromPacketsFirst) {
    test::ScopedWorkingDir cwd(dir.path());
    // The loose file lies under Packed only, so "Music/packed.ogg" cannot be found from the
    // working folder except through the packet.
    WriteFile(dir.path() / "Packed/Music/packed.ogg", test::MakeOggTone(0.3));
    std::ostringstream log;
    {
        // The pattern is resolved from the working folder, and that gives the entries their
        // "Music/" names. The block ends before the packet is loaded, as its relative name needs
        // the outer folder again.
        test::ScopedWorkingDir inner(dir.path() / "Packed");
        ASSERT_TRUE(CPacket::Create((dir.path() / "music.q2p").string(), "Music/*.*", log, false)) << log.str();
    }
    // The manager is never handed to the sound system, which finds it by itself, so it has to
    // exist before the stream is opened.
    CPacketManager packets;
    ASSERT_TRUE(packets.LoadPacket("music.q2p", false));
    ASSERT_TRUE(packets.FileExists("Music/packed.ogg"));
    // The ".xxx" ending is resolved inside packets as well.
    int id = sounds->OpenStream("Music/packed.xxx", false, kSoundCategoryMusic);
    ASSERT_NE(id, -1);
    sounds->PlayBuffer(id, 255, false, false, 0, 0, 0, 1);
    EXPECT_TRUE(sounds->IsPlaying(id));
}
