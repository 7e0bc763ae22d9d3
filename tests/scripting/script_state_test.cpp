// The script state saved with rooms, restored in another process, and carried over undo and restart.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "data/data_stream.h"
#include "host_fixture.h"
#include "lua_utils/runtime_archive.h"
#include "lua_utils/script_limits.h"
#include "platform/files.h"

namespace {

using test::HostTest;

constexpr const char* kSavedStateVariable = "QP2_SAVED_SCRIPT_STATE";

// A handler asleep two calls deep: locals on both levels and an upvalue shared with another closure.
const char* kDeepSleeper = R"(
local shared = 0
local function inner(a)
    local b = a * 2
    shared = shared + 1
    coroutine.yield("sleep", 2)
    shared = shared + 10
    return a + b
end
local function peek() return shared end
function OnMoveDeep(id, object, x)
    local before = x
    local r = inner(before)
    result = r + peek()
    resumed_at = GetActRoom():GetTime()
end
OnEvent(2, "OnMoveDeep")
saved_text = "restored_local = 7"
)";

std::string StateOf(CScriptHost& host, int time) {
    CStrDataStream state;
    state.WriteInt(time);
    host.SaveScriptState(&state);
    return state.GetText();
}

TEST_F(HostTest, ASleeperSavedToAFileResumesInANewProcessAtTheRightTick) {
    MakeRoom(100);
    Run(kDeepSleeper);
    g_ScriptHost->RaiseScriptEvent(2, {0.0, 5.0});
    Play(50);
    EXPECT_EQ(Global("result"), "nil");

    const std::filesystem::path file = dir.path() / "state.bin";
    std::ofstream(file, std::ios::binary) << StateOf(*g_ScriptHost, g_ActRoom->GetTime());
    ASSERT_TRUE(reports.empty()) << reports.front().message;

    const std::string command =
        std::string(kSavedStateVariable) + "='" + file.string() + "' '" +
        std::filesystem::read_symlink("/proc/self/exe").string() +
        "' --gtest_filter=HostTest.DISABLED_SavedStateChild --gtest_also_run_disabled_tests >child.log 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream log(dir.path() / "child.log");
    const std::string output((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

// The other half of the test above, run in a process of its own.
TEST_F(HostTest, DISABLED_SavedStateChild) {
    const char* path = std::getenv(kSavedStateVariable);
    if (!path)
        GTEST_SKIP() << "runs as the child of ASleeperSavedToAFileResumesInANewProcessAtTheRightTick";
    std::ifstream file(path, std::ios::binary);
    CStrDataStream state;
    state.SetText(std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>()));
    MakeRoom(state.ReadInt());
    ASSERT_EQ(g_ActRoom->GetTime(), 150);
    g_ScriptHost->LoadScriptState(&state, true);
    EXPECT_EQ(Global("restored_local"), "7");
    Play(150);
    EXPECT_EQ(Global("result"), "nil");
    Play(1);
    EXPECT_EQ(Global("resumed_at"), "301");
    // 5 + 10 from the locals, 11 from the upvalue that both closures still share.
    EXPECT_EQ(Global("result"), "26");
    EXPECT_TRUE(reports.empty()) << reports.front().message;
}

// What the room history does for an undo step: the state recorded at the step, the current state
// set aside, a fresh runtime with the room's scripts, then the merge.
class UndoTest : public HostTest {
protected:
    static constexpr const char* kScript = R"(
globals.count = globals.count or 0
OnTimer(1, "Tick")
function Tick() ticks = (ticks or 0) + 1 end
function Plain(id) coroutine.yield("sleep", 5) plain_done = true end
function Keeper(id) Survive(id, 1) coroutine.yield("sleep", 3) kept_done = GetActRoom():GetTime() end
OnEvent(0, "Plain")
OnEvent(1, "Keeper")
)";

    void LoadRoomScripts() {
        Write("Rooms/undo.lua", kScript);
        g_ScriptHost->LoadScript("Rooms/undo.lua", false);
    }

    void Undo(const std::string& recorded) {
        CStrDataStream aside;
        g_ScriptHost->SaveScriptState(&aside);
        SaveScriptSnapshot();
        // The rebuilt room's scripts load while the old room is still the active one.
        g_ScriptHost->Reset();
        LoadRoomScripts();
        CStrDataStream state;
        state.SetText(recorded);
        const int time = state.ReadInt();
        g_ScriptHost->LoadScriptState(&state, true);
        MakeRoom(time);
        LoadScriptSnapshot();
        g_ScriptHost->MergeScriptState(&aside, uint32_t(time));
    }
};

TEST_F(UndoTest, UndoRewindsSleepersCarriesSurvivorsAndKeepsGlobals) {
    MakeRoom(100);
    LoadRoomScripts();
    const std::string recorded = StateOf(*g_ScriptHost, 100);
    g_ScriptHost->RaiseScriptEvent(0, {});
    g_ScriptHost->RaiseScriptEvent(1, {});
    Run("globals.count = 5 ticks = 0");
    Play(100);

    Undo(recorded);
    EXPECT_EQ(g_ActRoom->GetTime(), 100);
    EXPECT_EQ(Global("globals.count"), "5");
    EXPECT_EQ(Global("ticks"), "nil");
    Play(301);
    EXPECT_EQ(Global("kept_done"), "401");
    EXPECT_EQ(Global("plain_done"), "nil");
    EXPECT_NE(Global("ticks"), "nil");
    Play(500);
    EXPECT_EQ(Global("plain_done"), "nil");
    EXPECT_TRUE(reports.empty()) << reports.front().message;
}

TEST_F(HostTest, RestartKeepsGlobalDisablesAndGlobalsAndRaisesOnRestart) {
    Write("Rooms/restart.lua",
          "ON_MOVE_START fish\r\n moves = (moves or 0) + 1\r\n GLOBAL_DISABLE\r\nend\r\n"
          "ON_ROOM_RESTART\r\n restarted = true\r\nend\r\n");
    MakeRoom(10);
    AddFish("fish", 1, 1);
    g_ScriptHost->LoadScript("Rooms/restart.lua", true);
    Run("globals.seen = 'yes'");
    g_ScriptHost->RaiseScriptEvent(2, {0.0, 1.0});
    g_ScriptHost->RaiseScriptEvent(2, {0.0, 1.0});
    EXPECT_EQ(Global("moves"), "1");

    SaveScriptSnapshot();
    g_ScriptHost->Reset();
    g_ScriptHost->SetGlobalNumber("fish", 0);
    g_ScriptHost->LoadScript("Rooms/restart.lua", true);
    g_ScriptHost->RaiseScriptEvent(23, {});
    LoadScriptSnapshot();
    g_ScriptHost->RaiseScriptEvent(26, {});
    EXPECT_EQ(Global("restarted"), "true");
    EXPECT_EQ(Global("globals.seen"), "yes");
    g_ScriptHost->RaiseScriptEvent(2, {0.0, 1.0});
    EXPECT_EQ(Global("moves"), "nil");
    EXPECT_EQ(g_ScriptHost->GetScriptRegistrationsText().find("OnMoveStart_0 (2)"), 0u);
}

TEST_F(HostTest, SnapshotsWithoutAUsableGlobalsTableCarryTheIgnoreListsOnly) {
    // Before any snapshot nothing happens.
    Run("globals = {a = 1}");
    LoadScriptSnapshot();
    EXPECT_EQ(Global("globals.a"), "1");
    EXPECT_FALSE(HasScriptSnapshot());

    lua_utils::g_event_manager().ignored_registrations().emplace("5", "OnFallEnd_3");
    Run("globals = {f = print}");
    SaveScriptSnapshot();
    EXPECT_FALSE(reports.empty());
    g_ScriptHost->Reset();
    Run("globals = {b = 2}");
    LoadScriptSnapshot();
    EXPECT_EQ(Global("globals.b"), "2");
    EXPECT_EQ(g_ScriptHost->GetScriptRegistrationsText(), "OnFallEnd_3 (5)\n");

    // Stored pairs join what the scripts set since; an empty table changes nothing.
    Run("globals = {}");
    SaveScriptSnapshot();
    Run("globals = {c = 3}");
    LoadScriptSnapshot();
    EXPECT_EQ(Global("globals.c"), "3");
}

TEST_F(HostTest, SleepersThatCannotBeSavedAreReportedAndPlayGoesOn) {
    MakeRoom(100);
    Run("function HoldsRoom(id) local room = GetActRoom() coroutine.yield('sleep', 1) held = true end "
        "function Loops(id) for k, v in pairs({1}) do coroutine.yield('sleep', 1) end looped = true end "
        "function Plain(id) coroutine.yield('sleep', 1) plain = true end "
        "OnEvent(0, 'HoldsRoom') OnEvent(0, 'Loops') OnEvent(0, 'Plain')");
    g_ScriptHost->RaiseScriptEvent(0, {});
    const std::string saved = StateOf(*g_ScriptHost, 100);
    EXPECT_GE(reports.size(), 2u);
    // The running game keeps all three.
    Play(101);
    EXPECT_EQ(Global("held"), "true");
    EXPECT_EQ(Global("looped"), "true");
    EXPECT_EQ(Global("plain"), "true");

    // The saved state holds the one that could be saved.
    g_ScriptHost->Reset();
    MakeRoom(100);
    CStrDataStream state;
    state.SetText(saved);
    state.ReadInt();
    g_ScriptHost->LoadScriptState(&state, true);
    Play(101);
    EXPECT_EQ(Global("plain"), "true");
    EXPECT_EQ(Global("held"), "nil");
}

// A position whose scripts' state cannot be persisted (here for want of script memory) is not
// written: the old file stays, and the save says why.
TEST_F(HostTest, AStateThatCannotBePersistedForWantOfMemoryIsNotSaved) {
    CRoom& room = MakeRoom(100);
    room.SetFileName("Rooms/hoard.txt");
    Run("function Hoards(id) local hoard = {} for i = 1, 20000 do hoard[i] = {i} end "
        "coroutine.yield('sleep', 5) counted = #hoard end OnEvent(0, 'Hoards')");
    g_ScriptHost->RaiseScriptEvent(0, {});
    const std::string file = (dir.path() / "position.q2s").string();
    ASSERT_TRUE(room.SaveRoomState(file));
    const std::optional<std::string> old = platform::ReadWholeFile(file);
    ASSERT_TRUE(old);
    ASSERT_TRUE(reports.empty()) << reports.front().message;

    // Room for what the scripts hold and a little more, not for persisting the hoard; then no room
    // at all, not even for persisting an empty table.
    for (size_t room_left : {size_t(64) << 10, size_t(0)}) {
        SCOPED_TRACE(room_left);
        const lua_utils::script_limits previous =
            lua_utils::set_script_limits({.instructions = uint64_t(1) << 28,
                                          .time = std::chrono::seconds(5),
                                          .memory_bytes = lua_utils::script_memory_in_use() + room_left});
        const bool saved = room.SaveRoomState(file);
        lua_utils::set_script_limits(previous);
        EXPECT_FALSE(saved);
        EXPECT_TRUE(platform::ReadWholeFile(file) == old) << "the old position was replaced";
        EXPECT_EQ(platform::LastSaveFailure().path, file);
        EXPECT_EQ(platform::LastSaveFailure().reason, std::errc::not_enough_memory);
    }

    // With memory again the position is saved; the running game kept its sleeper all along.
    EXPECT_TRUE(room.SaveRoomState(file));
    Play(1000);
    EXPECT_EQ(Global("counted"), "20000");
}

TEST_F(HostTest, ACutStateIsReportedAndLeavesTheManagersAsTheyWere) {
    MakeRoom(100);
    Run("function Handler(id) hits = (hits or 0) + 1 end OnEvent(4, 'Handler')");
    const std::string saved = StateOf(*g_ScriptHost, 100);
    for (size_t cut : {saved.size() / 3, saved.size() - 8}) {
        reports.clear();
        CStrDataStream state;
        state.SetText(saved.substr(0, cut));
        state.ReadInt();
        g_ScriptHost->LoadScriptState(&state, true);
        EXPECT_TRUE(Reported("damaged")) << cut;
    }
    g_ScriptHost->RaiseScriptEvent(4, {});
    EXPECT_EQ(Global("hits"), "1");
}

// The timed block is whole, the event block is not: neither manager takes anything from the state.
TEST_F(HostTest, ADamagedEventBlockLeavesTheTimedManagerAsItWas) {
    MakeRoom(100);
    Run("lut.g_timed_manager():register_func('Tick', 1, lut.param_vec())");
    const std::string timed = lua_utils::save_timed_manager();
    g_ScriptHost->Reset();
    const std::string damaged = "\x16not an archive";
    for (bool merge : {false, true}) {
        reports.clear();
        CStrDataStream written;
        written.WriteBlock(timed.data(), int32_t(timed.size()));
        written.WriteBlock(damaged.data(), int32_t(damaged.size()));
        written.WriteString("");
        CStrDataStream state;
        state.SetText(written.GetText());
        if (merge)
            g_ScriptHost->MergeScriptState(&state, 100);
        else
            g_ScriptHost->LoadScriptState(&state, true);
        EXPECT_TRUE(Reported("damaged")) << merge;
        EXPECT_TRUE(lua_utils::g_timed_manager().items().empty()) << merge;
    }
}

}  // namespace
