// The room's dialogue without audio files: timed silences with framed subtitles, the key rules of
// Say and SayAuto, and who is talking.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iostream>

#include "app/sound/room_sound.h"
#include "app/sound/sound_system.h"
#include "data/data_stream.h"
#include "graphics/representation/gr_representation.h"
#include "imaging/scene/room_gr_representation.h"
#include "lua_utils/lua_utils.h"
#include "platform/clock.h"
#include "room/active_room.h"
#include "room/history/room_history.h"
#include "room/model/critter.h"
#include "room/model/room.h"
#include "scripting/script_host.h"
#include "support/sound_files.h"
#include "support/temp_dir.h"

namespace {

class RoomDialogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::UseSteppedClock(10000);
        sounds = std::make_unique<CSoundSystem>();
        room = std::make_unique<CRoom>(12, 8, 30, 30);
        auto critter = std::make_unique<CCritter>(ct_small_fish, room.get());
        fish = critter.get();
        room->AddObject(std::move(critter));
        std::ofstream(dialog) << "intro-a1 g Hello there\n"
                                 "intro-b12 x Number twelve\n"
                                 "intro-12 f Plain twelve\n";
        ASSERT_TRUE(Sound().LoadDialogFile(dialog, true));
    }
    void TearDown() override {
        room.reset();
        sounds.reset();
        platform::UseSystemClock();
    }
    CRoomSound& Sound() { return *room->GetRoomSound(); }

    test::TempDir dir;
    // A room names its dialogue file inside the game's folders.
    test::ScopedWorkingDir cwd{dir.path()};
    const std::string dialog = "dialog.txt";
    std::unique_ptr<CSoundSystem> sounds;
    std::unique_ptr<CRoom> room;
    CCritter* fish = nullptr;
};

}  // namespace

TEST_F(RoomDialogueTest, KeysAreFoundOnlyWithinTheCurrentDialogue) {
    ASSERT_EQ(Sound().GetDialogLines().size(), 3u);
    EXPECT_EQ(Sound().GetDialogLines()[0].speaker, 'g');
    EXPECT_EQ(Sound().Say("a1"), -1) << "no dialogue is current";
    EXPECT_FALSE(Sound().CanSay(1));
    Sound().StartDlg("intro", -1, false);
    // One character after the hyphen is skipped, then the number is compared over its own length.
    EXPECT_TRUE(Sound().CanSay(1));
    EXPECT_TRUE(Sound().CanSay(12));
    EXPECT_TRUE(Sound().CanSay(2)) << "intro-12: the 1 is the skipped character";
    EXPECT_FALSE(Sound().CanSay(3));
    EXPECT_EQ(Sound().CritterToSayThis("a1"), fish->GetId());
    EXPECT_EQ(Sound().CritterToSayThis("12"), -1) << "no big fish in the room";
    Sound().StopDlg(true, true);
    EXPECT_EQ(Sound().GetCurrentDlg(), "");
}

TEST_F(RoomDialogueTest, ALineWithoutAudioIsATimedSilenceWithItsSubtitle) {
    Sound().StartDlg("intro", -1, false);
    const int handle = Sound().SayAuto(1);
    ASSERT_NE(handle, -1);
    EXPECT_EQ(fish->speechSound, handle);
    EXPECT_TRUE(Sound().IsTalking(fish->GetId()));
    EXPECT_TRUE(Sound().IsTalking('g'));
    ASSERT_EQ(room->GetGrRepres()->GetSubtitles().size(), 1u);
    EXPECT_EQ(room->GetGrRepres()->GetSubtitles()[0].sound, handle);
    EXPECT_EQ(room->GetGrRepres()->GetSubtitles()[0].color, CRoomGrRepresentation::ColorFromCode('g'));
    // ("Hello there" + 20) x 50 ms.
    platform::StepClock((11 + 20) * 50 - 1);
    EXPECT_TRUE(Sound().IsTalking(fish->GetId()));
    platform::StepClock(1);
    EXPECT_FALSE(Sound().IsTalking(fish->GetId()));
    Sound().ProcessFinishedTalks();

    // A second line by the same critter stops the first at once.
    const int first = Sound().Say("a1");
    const int second = Sound().Say("a1", fish->GetId(), "g");
    EXPECT_NE(first, second);
    EXPECT_FALSE(sounds->IsPlaying(first));
    EXPECT_TRUE(sounds->IsPlaying(second));
}

TEST_F(RoomDialogueTest, TheDialogueNameIsSavedWithTheStateAndLoadsNotPersistent) {
    Sound().StartDlg("intro", 500, true);
    EXPECT_TRUE(Sound().IsDlgPersistentNow());
    CStrDataStream state;
    Sound().SaveState(state);
    Sound().StopDlg(true, false);
    Sound().LoadState(state);
    EXPECT_EQ(Sound().GetCurrentDlg(), "intro");
    EXPECT_FALSE(Sound().IsCurrentDlgPersistent());
}

// An edited room's lines lie in the editor's folder: SayAuto plays them from there when the shared
// folder has no sound for them.
TEST_F(RoomDialogueTest, SayAutoPlaysALineFromItsOwnFolder) {
    const std::filesystem::path folder = dir.path() / "Edited/Sounds";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "intro-a1.ogg", std::ios::binary) << test::MakeOggTone(0.5);
    CRoomSound::SetDialogueSource(true, folder.string() + "/");
    Sound().OpenDialogueStreams();
    Sound().StartDlg("intro", -1, false);
    const int handle = Sound().SayAuto(1);
    CRoomSound::SetDialogueSource(false, "Sounds/Rooms/");
    const int stream = sounds->FindStream((folder / "intro-a1.ogg").string());
    ASSERT_NE(stream, -1);
    EXPECT_EQ(handle, stream);
    EXPECT_TRUE(sounds->IsPlaying(stream));
    ASSERT_EQ(room->GetGrRepres()->GetSubtitles().size(), 1u);
    EXPECT_EQ(room->GetGrRepres()->GetSubtitles()[0].sound, stream) << "the subtitle lasts as long as the sound";
}

// The default material's impacts come from the ordinary or the virtual-reality folder, each with
// as many variants as it holds.
TEST_F(RoomDialogueTest, DefaultImpactsNameOnlyFilesOfTheirOwnFolder) {
    test::ScopedWorkingDir cwd(dir.path());
    const auto write = [this](const std::string& folder, int count) {
        std::filesystem::create_directories(dir.path() / "Sounds/Impacts/materials" / folder);
        for (int i = 0; i < count; ++i)
            std::ofstream(dir.path() / "Sounds/Impacts/materials" / folder / ("000" + std::to_string(i) + ".wav"));
    };
    write("common", 3);
    write("light_virtual", 1);
    const CRoomSound& sound = Sound();
    EXPECT_EQ(sound.GetImpactSoundName(ma_default, ow_normal, 2), "Sounds/Impacts/materials/common/0002.xxx");
    room->GetGrRepres()->SetRoomVR(true);
    for (int variant : {0, 1, 2})
        EXPECT_EQ(sound.GetImpactSoundName(ma_default, ow_normal, variant),
                  "Sounds/Impacts/materials/light_virtual/0000.xxx")
            << variant;
    EXPECT_EQ(sound.GetImpactSoundName(ma_default, ow_heavy, 0), "") << "no heavy virtual impacts";
}

// A room names its dialogue file and its objects' own sounds, and the dialogue file names its lines'
// sounds: each inside the game's folders, and read only when it is a regular file. A full path, a
// ".." that climbs out (even to come back) and a device or a pipe load nothing.
TEST_F(RoomDialogueTest, NamesThatLeaveTheGameFoldersOrAreNoFilesLoadNothing) {
    ASSERT_EQ(mkfifo("pipe.txt", 0600), 0);
    const std::string here = dir.path().filename().string();
    for (const std::string& name : std::vector<std::string>{(dir.path() / "dialog.txt").string(),
                                                            "../" + here + "/dialog.txt", "/dev/zero", "pipe.txt"})
        EXPECT_FALSE(Sound().LoadDialogFile(name, true)) << name;
    Sound().StartDlg("intro", -1, false);
    EXPECT_TRUE(Sound().CanSay(12)) << "the loaded lines stay";

    std::filesystem::create_directories("Edited/Sounds");
    std::filesystem::create_directories("Elsewhere");
    std::ofstream("Edited/Sounds/intro-a1.ogg", std::ios::binary) << test::MakeOggTone(0.5);
    std::ofstream("Elsewhere/intro-b2.ogg", std::ios::binary) << test::MakeOggTone(0.5);
    std::ofstream("keys.txt") << "intro-a1 g Inside\n../../Elsewhere/intro-b2 g Outside\n";
    ASSERT_TRUE(Sound().LoadDialogFile("keys.txt", true));
    CRoomSound::SetDialogueSource(true, (dir.path() / "Edited/Sounds/").string());
    EXPECT_FALSE(Sound().OpenDialogueStreams());
    CRoomSound::SetDialogueSource(false, "Sounds/Rooms/");
    EXPECT_NE(sounds->FindStream((dir.path() / "Edited/Sounds/intro-a1.ogg").string()), -1);
    EXPECT_EQ(sounds->FindStream((dir.path() / "Edited/Sounds/../../Elsewhere/intro-b2.ogg").string()), -1);

    const std::string effect = (dir.path() / "Elsewhere/intro-b2.ogg").string();
    fish->material = ma_custom;
    fish->customMaterial = effect;
    Sound().PreloadCustomObjectSounds();
    Sound().ObjectEffect(fish, ef_fall_hit);
    EXPECT_EQ(sounds->FindBuffer(effect), -1);
}

namespace {

// The text of a field of the scripts' table "globals".
std::string LuaGlobal(const char* name) {
    lua_State* L = lua_utils::get_state();
    lua_getglobal(L, "globals");
    lua_getfield(L, -1, name);
    std::string value = lua_tostring(L, -1) ? lua_tostring(L, -1) : "?";
    lua_pop(L, 2);
    return value;
}

// Runs in a process of its own, where OpenAL finds no device. A script says the second line when the
// first has ended; the lines are timed silences with their subtitles, and a kept line outlives an
// undo step.
int RunDialogueWithoutADevice() {
    int wrong = 0;
    const auto check = [&wrong](bool ok, const char* what) {
        if (!ok) {
            std::cerr << what << "\n";
            ++wrong;
        }
    };
    test::TempDir dir;
    test::ScopedWorkingDir cwd(dir.path());
    // The game's base scripts, the first of them with handlers that note the talk events in the
    // table that outlives the script state's restarts.
    for (const char* script :
         {"Scripts/Global.lua", "Scripts/PlaySpriteSet.lua", "Scripts/Rooms/Secret_scripts/utils.lua"}) {
        std::filesystem::create_directories((dir.path() / script).parent_path());
        std::filesystem::copy_file(std::string(QP2_BUILD_DIR) + "/game/" + script, dir.path() / script);
    }
    std::ofstream(dir.path() / "Scripts/Global.lua", std::ios::app)
        << "function Began(id, n) globals.talk = (globals.talk or '') .. '+' .. n end\n"
           "function Ended(id, n) globals.talk = (globals.talk or '') .. '-' .. n\n"
           "  local sound = GetActRoom():GetRoomSound()\n"
           "  if n == 0 and sound:GetCurrentDlg() == 'intro' and not sound:IsDlgPersistentNow() then\n"
           "    sound:Say('a2') end end\n";
    std::ofstream("dialog.txt") << "intro-a1 g Hello there\n"
                                   "intro-a2 s Who speaks\n"
                                   "intro-a3 \xE9 Accented\n";
    platform::UseSteppedClock(10000);
    auto sounds = std::make_unique<CSoundSystem>();
    check(sounds->IsFailed(), "a device opened");
    g_ActRoom = std::make_unique<CRoom>(12, 8, 30, 30);
    auto critter = std::make_unique<CCritter>(ct_small_fish, g_ActRoom.get());
    const int fish = critter->GetId();
    g_ActRoom->AddObject(std::move(critter));
    CreateScriptHost();
    lua_utils::eval("OnEvent(29, 'Began') OnEvent(30, 'Ended')");
    CRoomSound& sound = *g_ActRoom->GetRoomSound();
    check(sound.LoadDialogFile("dialog.txt", true), "the dialogue file");
    sound.StartDlg("intro", -1, false);
    const int first = sound.Say("a1");
    check(first != -1 && sounds->IsPlaying(first), "the first line is timed");
    const auto& subtitles = g_ActRoom->GetGrRepres()->GetSubtitles();
    check(subtitles.size() == 1 && subtitles[0].sound == first, "the first subtitle");
    platform::StepClock((11 + 20) * 50);
    sound.ProcessFinishedTalks();
    check(subtitles.size() == 2, "the second subtitle");
    platform::StepClock((10 + 20) * 50);
    sound.ProcessFinishedTalks();
    // A speaker letter is a signed char: one above 127 is told as a positive number.
    sound.Say("a3");
    platform::StepClock((8 + 20) * 50);
    sound.ProcessFinishedTalks();
    check(LuaGlobal("talk") == "+0-0+-115--115+23-23", "the talk events");

    // A line of a persistent dialogue is kept: an undo step spares it and its end is still told.
    sound.StartDlg("intro", 1000, true);
    g_RoomHistory.SetInitial();
    g_RoomHistory.Snapshot();
    const int kept = g_ActRoom->GetRoomSound()->Say("a1");
    check(sounds->IsKept(kept), "the line is kept");
    lua_utils::eval("globals.talk = ''");
    g_RoomHistory.StepBack(1);
    check(sounds->IsPlaying(kept), "the kept line plays on after the undo");
    const CGrRepresentation* face = g_ActRoom->GetObject(fish)->GetGrRepres();
    check(face && face->GetFaceState() == fcs_talk, "the fish of the rebuilt room keeps its talking face");
    platform::StepClock((11 + 20) * 50);
    g_ActRoom->GetRoomSound()->ProcessFinishedTalks();
    // The undo step ends every object's talk once; the kept line's own end follows at its end.
    check(LuaGlobal("talk") == "-0-0", "the kept line's end is told after the undo");
    check(face->GetFaceState() == fcs_none, "the fish stops talking when its kept line ends");
    if (wrong)
        std::cerr << "talk: " << LuaGlobal("talk") << "\n";
    g_RoomHistory.Shutdown();
    DestroyScriptHost();
    g_ActRoom.reset();
    sounds.reset();
    platform::UseSystemClock();
    return wrong;
}

TEST(RoomDialogueSilent, WithoutADeviceADialogueRunsToItsEndAndAKeptLineOutlivesUndo) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* previous = std::getenv("ALSOFT_DRIVERS");
    const std::string kept = previous ? previous : "";
    setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
    EXPECT_EXIT(std::exit(RunDialogueWithoutADevice()), ::testing::ExitedWithCode(0), "");
    if (previous)
        setenv("ALSOFT_DRIVERS", kept.c_str(), 1);
    else
        unsetenv("ALSOFT_DRIVERS");
}

}  // namespace
