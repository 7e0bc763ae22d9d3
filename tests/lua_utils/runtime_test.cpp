/*
 * Exercises the script runtime around the event manager: evaluating text, the libraries open to
 * scripts, file loading, timed calls, timers, assertion reports and the sleep manager. Most tests
 * run on the fixture, whose 10 ms ticks stand still until a test advances them, and read results
 * from Lua globals or from the collected reports. The sleep manager follows the process clock
 * instead, so its tests step that clock too. The file and assertion tests need no runtime and call
 * the native functions directly.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>

#include "lua_utils/include.h"
#include "lua_utils/script_utils.h"
#include "runtime_fixture.h"
#include "support/temp_dir.h"

namespace {

using lua_utils::g_timed_manager;

class RuntimeCoreTest : public test::RuntimeTest {};

TEST_F(RuntimeCoreTest, EvalReportsCutTextAndRestoresTheStack) {
    const std::string long_text = "error('boom') --" + std::string(250, 'x');
    lua_utils::eval(long_text);
    ASSERT_EQ(reports.size(), 1u);
    // The text has 16 + 250 = 266 characters, of which the report quotes the first 200; a find
    // result of 0 means that the message begins with them.
    EXPECT_EQ(reports[0].message.find("\"" + long_text.substr(0, 200) + "\" ---> error: "), 0u);
    EXPECT_NE(reports[0].message.find("boom"), std::string::npos);

    lua_utils::eval("x = 1 +");  // a syntax error runs nothing
    EXPECT_EQ(reports.size(), 2u);
    EXPECT_EQ(Global("x"), "nil");

    lua_utils::eval("return 1, 2, 3");
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(RuntimeCoreTest, ScriptsGetOnlyTheSafeLibraries) {
    // Source text may be compiled but bytecode may not, whether it comes whole through loadstring
    // or from a reader through load. A reader ends its input with nil: `given` brings that about
    // after one piece, and table.remove once `parts` is empty.
    Run("assert(io == nil and package == nil and require == nil and module == nil and debug == nil) "
        "assert(dofile == nil and loadfile == nil) "
        "assert(os.execute == nil and os.remove == nil and os.exit == nil and os.getenv == nil) "
        "assert(type(os.time()) == 'number' and os.clock() and os.date('%Y') and os.difftime(2, 1) == 1) "
        "assert(string.format('%d', 3) == '3' and table.concat({1, 2}) == '12' and math.floor(1.5) == 1) "
        "assert(loadstring('return 7')() == 7) "
        "local f, err = loadstring(string.dump(function() end)) assert(f == nil and err:find('precompiled')) "
        "local dump, given = string.dump(function() end), false "
        "assert(load(function() if given then return nil end given = true return dump end) == nil) "
        "local parts = { 'return ', '8' } "
        "assert(load(function() return table.remove(parts, 1) end)() == 8)");
}

TEST_F(RuntimeCoreTest, TheLutTableHoldsClassesAndFunctions) {
    // pcall fails both when lut lacks the name and when the call raises, so either way scripts do
    // not get the sleep manager here. Registering 'nothing' shows that a handler's function need
    // not exist yet.
    Run("assert(type(lut.event_manager) == 'userdata' or type(lut.event_manager) == 'table') "
        "assert(lut.g_event_manager() ~= nil and lut.g_timed_manager() ~= nil) "
        "assert(not pcall(lut.g_sleep_manager)) "
        "local p = lut.param_vec() p:push_back(lut.param(1)) p:push_back(lut.param('s')) p:push_back(lut.param(true)) "
        "own = lut.event_manager() own:register_func('1', 'nothing')");
}

TEST_F(RuntimeCoreTest, IncludeRunsFilesAndReportsWhatFails) {
    test::TempDir dir;
    const test::ScopedWorkingDir cwd(dir.path());
    auto write = [&](const char* name, const std::string& text) {
        std::ofstream(dir.path() / name, std::ios::binary) << text;
        return std::string(name);
    };
    const std::string good = write("good.lua", "included = 'yes'");
    const std::string empty = write("empty.lua", "");
    const std::string broken = write("broken.lua", "x = = 1");

    Run("lut.include('" + good + "')");
    EXPECT_EQ(Global("included"), "yes");
    // A name outside the game's folders reads as a missing file, even where the file exists.
    for (const std::string& name : {empty, std::string(), std::string("missing.lua"), (dir.path() / good).string(),
                                    "../" + dir.path().filename().string() + "/" + good}) {
        // An empty file, an empty name and a missing file get the same report as two paths that do
        // lead to good.lua, one absolute and one through the parent folder.
        lua_utils::include(name);
        EXPECT_EQ(reports.back().message, "Unable to load the script file \"" + name + "\".");
    }
    // A file that is read but does not compile is reported through the failed check `res == 0`
    // instead, with its name in the message.
    lua_utils::include_std(broken);
    EXPECT_EQ(reports.back().expression, "res == 0");
    EXPECT_NE(reports.back().message.find(broken), std::string::npos);
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST(ScriptFiles, OnlyRegularFilesWithinTheirBoundAreRead) {
    // A room's script name may lead anywhere: a named pipe would wait for a writer, a device would never
    // end, and a sparse file of a gigabyte would be taken whole.
    test::TempDir dir;
    const test::ScopedWorkingDir cwd(dir.path());
    const std::string pipe = "script.lua";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", "zero.lua");
    std::ofstream("huge.lua").close();
    // One byte above the bound is enough, and resizing spares the test from writing that much
    // data.
    std::filesystem::resize_file("huge.lua", lua_utils::kMaxScriptSourceBytes + 1);
    std::ofstream("fits.lua") << "x = 1";
    std::vector<char> text;
    EXPECT_TRUE(lua_utils::read_whole_file("fits.lua", text));
    for (const char* name : {"zero.lua", "huge.lua"})
        EXPECT_FALSE(lua_utils::read_whole_file(name, text)) << name;
    // The read runs on a thread of its own so that a hang shows as a timeout; without the release
    // below, read.get() would wait for good.
    auto read = std::async(std::launch::async, [&] {
        std::vector<char> contents;
        return lua_utils::read_whole_file(pipe, contents);
    });
    if (read.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        ADD_FAILURE() << "reading a named pipe waits for a writer";
        // Being opened for writing and closed again lets the reader go.
        close(open(pipe.c_str(), O_WRONLY | O_NONBLOCK));
    }
    EXPECT_FALSE(read.get());
    std::vector<char> contents;
    EXPECT_FALSE(lua_utils::read_whole_file(".", contents)) << "a folder";
}

TEST_F(RuntimeCoreTest, TimedCallsGetTheirPositionAndRepeat) {
    Run("calls = '' function T(position, tag) calls = calls .. position .. tag .. ';' end "
        "local tm = lut.g_timed_manager() "
        "for _, tag in ipairs({ 'a', 'b', 'c' }) do local p = lut.param_vec() p:push_back(lut.param(tag)) "
        "  last = tm:register_func('T', 2, p) end");
    EXPECT_EQ(Global("last"), "3");
    // The first run does not wait for the 2-second interval: one tick after registration all three
    // are called.
    AdvanceSeconds(0.01);
    lua_utils::update();
    EXPECT_EQ(Global("calls"), "0a;1b;2c;");
    // With 'a' gone the positions close up, b getting 0 and c getting 1 in the next run, while ids
    // stay as they were given.
    g_timed_manager().unregister_func(1);
    AdvanceSeconds(1);
    lua_utils::update();
    EXPECT_EQ(Global("calls"), "0a;1b;2c;");
    AdvanceSeconds(1.1);
    lua_utils::update();
    EXPECT_EQ(Global("calls"), "0a;1b;2c;0b;1c;");
}

TEST_F(RuntimeCoreTest, TickScriptsUpdatesOnEveryTenthCall) {
    // An interval of 0 makes T due at each update, so `calls` counts updates.
    Run("calls = 0 function T() calls = calls + 1 end lut.g_timed_manager():register_func('T', 0, lut.param_vec())");
    int updates = 0;
    for (int i = 1; i <= 30; ++i) {
        AdvanceSeconds(0.01);
        TickScripts();
        updates = std::stoi(Global("calls"));
    }
    // The tick counter is process-wide; thirty calls make exactly three updates wherever it stood.
    EXPECT_EQ(updates, 3);
}

TEST_F(RuntimeCoreTest, AccessorsReportWhenTheRuntimeIsDown) {
    lua_utils::done();
    lua_utils::update();
    lua_utils::g_event_manager().invoke("1", {});
    EXPECT_TRUE(Reported("lua_utils not initialized"));
    lua_utils::eval("x = 1");
    EXPECT_EQ(reports.back().expression, "(L)");
    // The runtime is started again so that TearDown has one to stop, and L is read anew because
    // the old pointer belongs to the closed state.
    lua_utils::init();
    L = lua_utils::get_state();
}

TEST_F(RuntimeCoreTest, TimersFollowTheTimeSourceAndSurviveAWrap) {
    ticks = 0xFFFFFFFFu / 10 - 5;  // 50 ms before the 32-bit tick count wraps
    lua_utils::timer timer;
    // 20 ticks are 200 ms and cross the wrap, so the raw count is now smaller than at the start.
    // Going back 40 ticks puts the clock 20 before the start, and the difference must come out
    // negative, not as some 49 days.
    ticks += 20;
    EXPECT_NEAR(timer.elapsed(), 0.2, 1e-9);
    ticks -= 40;
    EXPECT_NEAR(timer.elapsed(), -0.2, 1e-9);
}

TEST(AssertionHandler, AlwaysIgnoreSilencesOneSite) {
    int shown = 0;
    std::string last;
    auto previous = lua_utils::set_assert_dialog([&](const lua_utils::assert_report&, const std::string& text) {
        ++shown;
        last = text;
        return lua_utils::assert_choice::always_ignore;
    });
    EXPECT_FALSE(lua_utils::report_assertion("file.cpp", 10, "f", "x > 0", ""));
    EXPECT_EQ(last, "x > 0\n\nFile file.cpp (line 10)\nFunction f");
    EXPECT_FALSE(lua_utils::report_assertion("file.cpp", 10, "g", "x > 0", "another message"));
    EXPECT_EQ(shown, 1);
    lua_utils::set_assert_dialog([&](const lua_utils::assert_report&, const std::string&) {
        ++shown;
        return lua_utils::assert_choice::abort;
    });
    EXPECT_TRUE(lua_utils::report_assertion("file.cpp", 11, "f", "x > 0", "m"));
    EXPECT_EQ(shown, 2);
    // The dialogs hold references to locals of this test, so they must be replaced before it
    // returns.
    lua_utils::set_assert_dialog(previous);
}

}  // namespace

#include "platform/clock.h"

namespace {

// The clock is stepped before the runtime starts, so that the sleep manager's own start is on it too.
class SleepManagerTest : public test::RuntimeTest {
protected:
    void SetUp() override {
        platform::UseSteppedClock();
        test::RuntimeTest::SetUp();
    }
    void TearDown() override {
        // The runtime goes down while the clock is still stepped, the reverse of SetUp.
        test::RuntimeTest::TearDown();
        platform::UseSystemClock();
    }
};

TEST_F(SleepManagerTest, SleepsOnTheProcessClockAndReportsOddDurations) {
    Run("woke = 0 function S(seconds) while true do coroutine.yield('sleep', seconds) woke = woke + 1 end end");
    lua_utils::sleep_manager& sleeper = lua_utils::g_sleep_manager();
    lua_utils::coroutine co = lua_utils::new_coroutine("S");
    // A sleep above 60 seconds is reported but not shortened, so the coroutine is filed for the
    // full 75.
    sleeper.run(co, {75.0}, nullptr, "long");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].message, "Sleep-duration longer than minute: 75 secons.");
    ASSERT_EQ(sleeper.items().size(), 1u);

    int finished = 0;
    sleeper.finished.connect([&](const lua_utils::coroutine&) { ++finished; });
    platform::StepClock(74'000);
    sleeper.update();
    EXPECT_EQ(Global("woke"), "0");
    platform::StepClock(1'000);  // due at exactly its wake time: not strictly later, unlike events
    sleeper.update();
    EXPECT_EQ(Global("woke"), "1");
    // S yields again inside its loop, so it is filed anew and `finished` does not fire.
    EXPECT_EQ(sleeper.items().size(), 1u);
    EXPECT_EQ(finished, 0);
}

}  // namespace
