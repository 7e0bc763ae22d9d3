/*
 * Drives the script host through what it offers the game: loading files, raising events, calling
 * Lua functions, and reading or setting globals. Each test acts on g_ScriptHost, then looks at the
 * Lua side with Global, which evaluates an expression and gives its value as text, "nil" when
 * there is none. Script errors do not stop a test but gather in reports, so a test checks that
 * list where errors matter. Handlers run only while a room exists, so tests of events and sleeps
 * call MakeRoom first.
 */
#include <gtest/gtest.h>

#include "host_fixture.h"

namespace {

using test::HostTest;

TEST_F(HostTest, BaseScriptsRunOncePerStartAndNamesCompareByteByByte) {
    EXPECT_EQ(Global("base_runs"), "1");
    EXPECT_EQ(Global("play_sprite_set_loaded"), "true");
    g_ScriptHost->LoadScript("Scripts/Global.lua", false);
    EXPECT_EQ(Global("base_runs"), "1");
    // Another spelling is another name: the (case-blind) file runs again.
    g_ScriptHost->LoadScript("scripts/global.lua", false);
    EXPECT_EQ(Global("base_runs"), "2");

    Write("Rooms/room.lua", "room_runs = (room_runs or 0) + 1\n");
    g_ScriptHost->LoadScript("Rooms/room.lua", true);
    g_ScriptHost->LoadScript("Rooms/room.lua", true);
    EXPECT_EQ(Global("room_runs"), "1");

    g_ScriptHost->debugViewMode = CScriptHost::dv_globals;
    // Reset begins a fresh Lua state and runs the base scripts again, so their count falls from 2
    // back to 1. The list of loaded names is cleared too, which is why room.lua can run once more
    // below, while the debug view mode stays.
    g_ScriptHost->Reset();
    EXPECT_EQ(Global("base_runs"), "1");
    EXPECT_EQ(Global("room_runs"), "nil");
    // Only the base scripts are listed; the respelled name and room.lua are gone.
    EXPECT_EQ(g_ScriptHost->GetLoadedScripts().size(), 3u);
    EXPECT_EQ(g_ScriptHost->debugViewMode, CScriptHost::dv_globals);
    g_ScriptHost->LoadScript("Rooms/room.lua", true);
    EXPECT_EQ(Global("room_runs"), "1");
}

TEST_F(HostTest, ScriptTextKeepsLongLinesAndDropsCarriageReturns) {
    const std::string longValue(5000, 'a');
    // The last line has no line ending and must still run.
    Write("Rooms/long.lua", "first = 1\r\nlong = '" + longValue + "'\r\nlast = 3");
    g_ScriptHost->LoadScript("Rooms/long.lua", true);
    EXPECT_EQ(Global("first"), "1");
    EXPECT_EQ(Global("#long"), "5000");
    EXPECT_EQ(Global("last"), "3");
    EXPECT_TRUE(reports.empty());
}

TEST_F(HostTest, ScriptErrorsNameTheFileAndLineAndLoadingGoesOn) {
    Write("Rooms/broken.lua", "x = 1\r\ny = = 2\r\n");
    Write("Rooms/fine.lua", "fine = true\n");
    g_ScriptHost->LoadScript("Rooms/broken.lua", true);
    g_ScriptHost->LoadScript("Rooms/fine.lua", false);
    ASSERT_EQ(reports.size(), 1u);
    // The error is on the second line of the source, and preprocessing must not shift that number.
    EXPECT_NE(reports[0].message.find("Rooms/broken.lua:2:"), std::string::npos) << reports[0].message;
    EXPECT_EQ(Global("fine"), "true");
    // A missing preprocessed script runs nothing, silently; a missing plain one is reported.
    g_ScriptHost->LoadScript("Rooms/missing.lua", true);
    EXPECT_EQ(reports.size(), 1u);
    g_ScriptHost->LoadScript("Rooms/missing2.lua", false);
    EXPECT_EQ(reports.size(), 2u);
}

TEST_F(HostTest, EventsReachHandlersOnlyWithARoom) {
    // A handler receives an id ahead of the event's own arguments. The number 1.0 turns into the
    // text "1", so joined with "x" it gives "1x".
    Run("hits = 0 function OnLoadHandler(id, a, b) hits = hits + 1 last = tostring(a) .. b end "
        "OnEvent(23, 'OnLoadHandler')");
    // Without a room the event is dropped and not kept for later: after MakeRoom one more event
    // makes one hit, not two.
    g_ScriptHost->RaiseScriptEvent(23, {1.0, std::string("x")});
    EXPECT_EQ(Global("hits"), "0");
    MakeRoom();
    g_ScriptHost->RaiseScriptEvent(23, {1.0, std::string("x")});
    EXPECT_EQ(Global("hits"), "1");
    EXPECT_EQ(Global("last"), "1x");
    g_ScriptHost->SetEventsEnabled(false);
    g_ScriptHost->RaiseScriptEvent(23, {});
    EXPECT_EQ(Global("hits"), "1");
}

// Only a single string result counts. A number is not converted, two results are refused, and an
// error or a missing function also gives empty text.
TEST_F(HostTest, SaveTextIsOneStringOrEmpty) {
    const struct {
        const char* save;
        const char* expected;
    } cases[] = {
        {"function save() return 'x=1' end", "x=1"},   {"function save() return 42 end", ""},
        {"function save() return 'a', 'b' end", ""},   {"function save() end", ""},
        {"function save() error('no state') end", ""}, {"save = nil", ""},
    };
    for (const auto& c : cases) {
        lua_utils::eval(c.save);
        EXPECT_EQ(g_ScriptHost->CallScriptSave(), c.expected) << c.save;
    }
    // The last case left save as nil, so this text does not depend on that function.
    EXPECT_EQ(g_ScriptHost->CallScriptSaveGlobals(), "globals");
}

TEST_F(HostTest, CalledFunctionsGiveTheirResultsAndAreNotResumed) {
    Run("function twice(a) calls = (calls or 0) + 1 coroutine.yield('sleep', 1) calls = 99 end "
        "function sum(a, b) return a + b end");
    lua_utils::param_vec results;
    g_ScriptHost->CallScriptFunction("sum", {2.0, 3.0}, &results);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(std::get<double>(results[0]), 5.0);
    MakeRoom();
    // The function yields as a sleeping handler would, but a direct call has no one to wake it.
    // Play(300) outlasts the one-second sleep, and calls would be 99 had it gone on.
    g_ScriptHost->CallScriptFunction("twice", {}, nullptr);
    Play(300);
    EXPECT_EQ(Global("calls"), "1");
}

TEST_F(HostTest, IgnoredRegistrationsAsText) {
    EXPECT_EQ(g_ScriptHost->GetScriptRegistrationsText(), "");
    auto& ignored = lua_utils::g_event_manager().ignored_registrations();
    ignored.emplace("9", "OnFallStop_1");
    ignored.emplace("23", "OnLoad_0");
    ignored.emplace("10", "OnStar_2");
    // Event numbers are keys of text, so they sort as text: "10", "23", "9", whatever the order of
    // insertion.
    EXPECT_EQ(g_ScriptHost->GetScriptRegistrationsText(), "OnStar_2 (10)\nOnLoad_0 (23)\nOnFallStop_1 (9)\n");
}

TEST_F(HostTest, ClockIsTheActiveRoomsTime) {
    EXPECT_EQ(GetActRoomTime(), 0u);
    MakeRoom(1234);
    EXPECT_EQ(GetActRoomTime(), 1234u);
    EXPECT_EQ(GetScriptHost(), g_ScriptHost);
}

TEST_F(HostTest, GlobalNumbersFollowDottedPaths) {
    Run("a = {b = {}}");
    g_ScriptHost->SetGlobalNumber("lever", 4);
    // The path is walked through a and then b, and only the last name is set. Where a table on the
    // way does not exist, as with missing.c, nothing is created.
    g_ScriptHost->SetGlobalNumber("a.b.c", 7);
    g_ScriptHost->SetGlobalNumber("missing.c", 1);
    EXPECT_EQ(Global("lever"), "4");
    EXPECT_EQ(Global("a.b.c"), "7");
    EXPECT_EQ(Global("missing"), "nil");
}

// The host sets and reads globals outside every call, where a metamethod of the scripts' would run
// unprotected and without a budget (one that loops held the game for ever).
TEST_F(HostTest, TheHostReachesGlobalsWithoutTheirMetamethods) {
    // Both metamethods fire only for absent keys, so globals is set to nil first to make the
    // snapshot's lookup miss. Any access that went through them would raise an error.
    Run("a = {} globals = nil local refusing = {__index = function() error('ran') end, "
        "__newindex = function() error('ran') end} setmetatable(a, refusing) setmetatable(_G, refusing)");
    g_ScriptHost->SetGlobalNumber("lever", 4);
    g_ScriptHost->SetGlobalNumber("a.c", 7);
    g_ScriptHost->SetGlobalNumber("missing.c", 1);
    SaveScriptSnapshot();
    EXPECT_TRUE(reports.empty()) << reports.front().message;
    // The metatables must come off before Global is used, since reading the absent name missing
    // would raise the error.
    Run("setmetatable(_G, nil) setmetatable(a, nil)");
    EXPECT_EQ(Global("lever"), "4");
    EXPECT_EQ(Global("a.c"), "7");
    EXPECT_EQ(Global("missing"), "nil");
}

}  // namespace
