// The sound functions as room scripts call them: on OpenAL's null output, without a sound system
// and without a device.
#include <gtest/gtest.h>

#include <AL/al.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/settings.h"
#include "app/sound/sound_system.h"
#include "lua_utils/lua_utils.h"
#include "platform/clock.h"
#include "platform/missing_files.h"
#include "scripting/script_host.h"
#include "support/sound_files.h"
#include "support/temp_dir.h"

namespace {

// A working folder with the base scripts the host loads and a few sounds, the settings, and a
// script host; the sound system is the test's.
class ScriptSounds {
public:
    ScriptSounds() : cwd(dir.path()) {
        platform::UseSteppedClock(100000);
        for (const char* script :
             {"Scripts/Global.lua", "Scripts/PlaySpriteSet.lua", "Scripts/Rooms/Secret_scripts/utils.lua"})
            Write(script, "\n");
        Write("Sounds/hit.wav", test::MakeWaveTone(0.5));
        Write("Music/theme.ogg", test::MakeOggTone(1.0));
        settings = std::make_unique<CGameSettings>();
        settings->sfxVolume = 127;
        settings->chatAmount = 1;
    }
    ~ScriptSounds() {
        DestroyScriptHost();
        sounds.reset();
        settings.reset();
        platform::UseSystemClock();
    }
    void StartScripts() { CreateScriptHost(); }

    void Write(const std::string& name, const std::string& bytes) {
        const std::filesystem::path path = dir.path() / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // The value of a Lua expression as text.
    std::string Eval(const std::string& expression) {
        lua_utils::eval("__probe = tostring(" + expression + ")");
        lua_State* L = lua_utils::get_state();
        lua_getglobal(L, "__probe");
        std::string value = lua_tostring(L, -1) ? lua_tostring(L, -1) : "?";
        lua_pop(L, 1);
        return value;
    }
    int EvalInt(const std::string& expression) { return std::stoi(Eval(expression)); }
    void Run(const std::string& code) { lua_utils::eval(code); }

    test::TempDir dir;
    test::ScopedWorkingDir cwd;
    std::unique_ptr<CGameSettings> settings;
    std::unique_ptr<CSoundSystem> sounds;
};

// What OpenAL holds for the one source the scripts played.
struct SSourceState {
    float gain = -1, pitch = -1;
    bool looping = false, playing = false;
};
std::optional<SSourceState> OnlySource() {
    std::optional<SSourceState> found;
    for (ALuint id = 1; id < 256; ++id) {
        if (!alIsSource(id))
            continue;
        if (found)
            return std::nullopt;
        SSourceState s;
        ALint looping = 0, state = 0;
        alGetSourcef(id, AL_GAIN, &s.gain);
        alGetSourcef(id, AL_PITCH, &s.pitch);
        alGetSourcei(id, AL_LOOPING, &looping);
        alGetSourcei(id, AL_SOURCE_STATE, &state);
        s.looping = looping == AL_TRUE;
        s.playing = state == AL_PLAYING;
        found = s;
    }
    return found;
}

class SoundScriptApiTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.sounds = std::make_unique<CSoundSystem>();
        ASSERT_FALSE(world.sounds->IsFailed());
        world.StartScripts();
    }
    ScriptSounds world;
};

TEST_F(SoundScriptApiTest, ScriptsPlayAndControlASoundAtTheirShareOfTheEffectsVolume) {
    const int h = world.EvalInt("PlaySoundBIND('Sounds/hit.wav', 255, 1.5)");
    ASSERT_GT(h, 0);
    const std::string handle = std::to_string(h);
    std::optional<SSourceState> s = OnlySource();
    ASSERT_TRUE(s);
    EXPECT_FLOAT_EQ(s->gain, 127.0f / 255.0f);
    EXPECT_FLOAT_EQ(s->pitch, 1.5f);
    EXPECT_FALSE(s->looping);
    EXPECT_EQ(world.Eval("IsPlaying(" + handle + ")"), "true");

    // The volume is the script's share of the effects volume, in whole steps: 127 x 100 / 255 = 49.
    world.Run("SetVolume(" + handle + ", 100)");
    EXPECT_FLOAT_EQ(OnlySource()->gain, 49.0f / 255.0f);
    world.Run("SetPitch(" + handle + ", 0.5)");
    EXPECT_FLOAT_EQ(OnlySource()->pitch, 0.5f);
    world.Run("SetLooping(" + handle + ", true)");
    EXPECT_TRUE(OnlySource()->looping);

    // Handle 0 and negative handles are ignored.
    world.Run("SetVolume(0, 255)");
    world.Run("SetPitch(-1, 2)");
    world.Run("StopSound(0)");
    s = OnlySource();
    EXPECT_FLOAT_EQ(s->gain, 49.0f / 255.0f);
    EXPECT_FLOAT_EQ(s->pitch, 0.5f);
    EXPECT_TRUE(s->playing);

    world.Run("StopSound(" + handle + ")");
    EXPECT_FALSE(OnlySource()->playing);
    EXPECT_EQ(world.Eval("IsPlaying(" + handle + ")"), "false");
}

TEST_F(SoundScriptApiTest, ALoopLoopsAndEverySoundBelongsToTheRoom) {
    EXPECT_EQ(world.Eval("PreloadSound('Sounds/hit.wav')"), "true");
    const int h = world.EvalInt("PlayLoopBIND('Sounds/hit.wav', 200, 1.0)");
    ASSERT_GT(h, 0);
    std::optional<SSourceState> s = OnlySource();
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->looping);
    EXPECT_FLOAT_EQ(s->gain, float(127 * 200 / 255) / 255.0f);
    // The campaign releases a room's sounds when it leaves the room.
    world.Run("StopSound(" + std::to_string(h) + ")");
    world.sounds->Cleanup();
    ASSERT_NE(world.sounds->FindBuffer("Sounds/hit.wav"), -1);
    world.sounds->UnloadRoomSounds();
    EXPECT_EQ(world.sounds->FindBuffer("Sounds/hit.wav"), -1);
}

TEST_F(SoundScriptApiTest, AMissingSoundIsMissingForTheRestOfTheRun) {
    EXPECT_EQ(world.Eval("PlaySoundBIND('Sounds/late.xxx', 255, 1.0)"), "-1");
    EXPECT_EQ(world.Eval("PreloadSound('Sounds/late.xxx')"), "false");
    world.Write("Sounds/late.ogg", test::MakeOggTone(0.2));
    EXPECT_EQ(world.Eval("PlaySoundBIND('Sounds/late.xxx', 255, 1.0)"), "-1");
    EXPECT_EQ(world.Eval("PlayLoopBIND('Sounds/late.xxx', 255, 1.0)"), "-1");
    // A name that is not ".xxx" is looked for as it stands.
    EXPECT_EQ(world.Eval("PreloadSound('Sounds/none.wav')"), "false");
}

// A script names sounds inside the game's folders: a full path or one that climbs out with ".."
// reads as a missing file, even where it leads to a sound that plays by its own name.
TEST_F(SoundScriptApiTest, ASoundNamedOutsideTheGameFoldersIsMissing) {
    std::vector<std::string> missing;
    platform::SetMissingFileObserver([&](const std::string& name) { missing.push_back(name); });
    const std::string folder = world.dir.path().filename().string();
    for (const std::string& name : std::vector<std::string>{
             (world.dir.path() / "Sounds/hit.wav").string(), "../" + folder + "/Sounds/hit.wav",
             "Sounds/../../" + folder + "/Sounds/hit.wav", "..\\" + folder + "\\Sounds\\hit.wav"}) {
        missing.clear();
        EXPECT_EQ(world.Eval("PlaySoundBIND([[" + name + "]], 255, 1.0)"), "-1") << name;
        EXPECT_EQ(world.Eval("PlayLoopBIND([[" + name + "]], 255, 1.0)"), "-1") << name;
        EXPECT_EQ(world.Eval("PreloadSound([[" + name + "]])"), "false") << name;
        EXPECT_EQ(missing, std::vector<std::string>(3, name));
    }
    EXPECT_FALSE(OnlySource());
    EXPECT_EQ(world.Eval("PreloadSound('Sounds/../Sounds/hit.wav')"), "true");
    platform::SetMissingFileObserver({});
}

TEST_F(SoundScriptApiTest, TheMusicAndTheChatAmount) {
    EXPECT_EQ(world.Eval("GetMusic()"), "-1");
    world.sounds->PlayMusic("Music/theme.ogg", true, 100);
    ASSERT_GT(world.sounds->GetMusicHandle(), 0);
    EXPECT_EQ(world.EvalInt("GetMusic()"), world.sounds->GetMusicHandle());
    world.sounds->StopMusic();
    EXPECT_EQ(world.Eval("GetMusic()"), "-1");

    EXPECT_EQ(world.Eval("GetChatAmount()"), "1");
    world.settings.reset();
    EXPECT_EQ(world.Eval("GetChatAmount()"), "2");
    // Without settings no sound is played.
    EXPECT_EQ(world.Eval("PlaySoundBIND('Sounds/hit.wav', 255, 1.0)"), "-1");
}

TEST_F(SoundScriptApiTest, StoppingADialogueLinesTimedHandleEndsItWithin100Ms) {
    const int line = world.sounds->CreateTimedHandle(2000, kSoundCategorySpeech, true, false);
    const std::string handle = std::to_string(line);
    EXPECT_EQ(world.Eval("IsPlaying(" + handle + ")"), "true");
    world.Run("StopSound(" + handle + ")");
    platform::StepClock(99);
    EXPECT_EQ(world.Eval("IsPlaying(" + handle + ")"), "true");
    platform::StepClock(2);
    EXPECT_EQ(world.Eval("IsPlaying(" + handle + ")"), "false");
}

// Every function, and what it gives when nothing can sound.
constexpr const char* kSilentCalls[][2] = {
    {"GetMusic()", "-1"},
    {"PlaySoundBIND('Sounds/hit.wav', 255, 1.0)", "-1"},
    {"PlayLoopBIND('Sounds/hit.wav', 255, 1.0)", "-1"},
    {"PreloadSound('Sounds/hit.wav')", "false"},
    {"IsPlaying(1)", "false"},
    {"select('#', SetPitch(1, 2.0))", "0"},
    {"select('#', SetLooping(1, true))", "0"},
    {"select('#', SetVolume(1, 255))", "0"},
    {"select('#', StopSound(1))", "0"},
    {"GetChatAmount()", "1"},
};

TEST(SoundScriptApiSilent, WithoutASoundSystemEveryFunctionIsSilent) {
    ScriptSounds world;
    world.StartScripts();
    for (const auto& [call, result] : kSilentCalls)
        EXPECT_EQ(world.Eval(call), result) << call;
}

// Runs in a process of its own, where OpenAL is asked for a driver that does not exist.
int RunWithoutADevice() {
    ScriptSounds world;
    world.sounds = std::make_unique<CSoundSystem>();
    world.StartScripts();
    int wrong = 0;
    if (!world.sounds->IsFailed()) {
        std::cerr << "a device opened\n";
        return 1;
    }
    for (const auto& [call, result] : kSilentCalls)
        if (world.Eval(call) != result) {
            std::cerr << call << " gave " << world.Eval(call) << "\n";
            ++wrong;
        }
    // The sound system still times a dialogue line; scripts are told it is not playing.
    const int line = world.sounds->CreateTimedHandle(2000, kSoundCategorySpeech, true, false);
    if (!world.sounds->IsPlaying(line) || world.Eval("IsPlaying(" + std::to_string(line) + ")") != "false") {
        std::cerr << "the timed handle\n";
        ++wrong;
    }
    return wrong == 0 ? 0 : 1;
}

TEST(SoundScriptApiSilent, WithoutADeviceEveryFunctionIsSilent) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* previous = std::getenv("ALSOFT_DRIVERS");
    const std::string kept = previous ? previous : "";
    setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
    EXPECT_EXIT(std::exit(RunWithoutADevice()), ::testing::ExitedWithCode(0), "");
    if (previous)
        setenv("ALSOFT_DRIVERS", kept.c_str(), 1);
    else
        unsetenv("ALSOFT_DRIVERS");
}

}  // namespace
