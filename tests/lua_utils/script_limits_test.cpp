// Runaway scripts: every call into Lua ends as a script error once it runs too long or holds too much.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "lua_utils/script_limits.h"
#include "runtime_fixture.h"
#include "support/temp_dir.h"

namespace {

using lua_utils::g_event_manager;

// Small limits, so that a runaway script ends at once.
constexpr uint64_t kTestInstructions = 2'000'000;
// Far longer than the test instructions take, even under the sanitizers.
constexpr std::chrono::milliseconds kTestTime = std::chrono::seconds(60);
constexpr size_t kTestMemoryHeadroom = size_t(16) << 20;

class ScriptLimitsTest : public test::RuntimeTest {
protected:
    void SetUp() override {
        test::RuntimeTest::SetUp();
        previous_ =
            lua_utils::set_script_limits({.instructions = kTestInstructions,
                                          .time = kTestTime,
                                          .memory_bytes = lua_utils::script_memory_in_use() + kTestMemoryHeadroom});
    }
    void TearDown() override {
        lua_utils::set_script_limits(previous_);
        test::RuntimeTest::TearDown();
    }

    // The one report since `before` that names the budget; its message.
    std::string BudgetReport(size_t before, const std::string& budget = "instructions in one call") const {
        for (size_t i = before; i < reports.size(); ++i)
            if (reports[i].message.find(budget) != std::string::npos)
                return reports[i].message;
        return {};
    }

    // Limits of a short time and an instruction count that no case reaches.
    void LimitTime(std::chrono::milliseconds time, size_t memory_headroom = kTestMemoryHeadroom) {
        lua_utils::set_script_limits({.instructions = uint64_t(1) << 62,
                                      .time = time,
                                      .memory_bytes = lua_utils::script_memory_in_use() + memory_headroom});
    }

    lua_utils::script_limits previous_{};
};

TEST_F(ScriptLimitsTest, EveryKindOfCallEndsAtTheLineThatRanTooLong) {
    test::TempDir dir;
    const std::string file = (dir.path() / "looping.lua").string();
    std::ofstream(file) << "done_before = true\n\nwhile true do end\n";
    Run("function Handler() while true do end end "
        "function Sleeper() coroutine.yield('sleep', 0.5) local n = 0 while true do n = n + 1 end end "
        "function Timed() while true do end end "
        "function Caught() while true do pcall(function() while true do end end) end end "
        "function Resumed() while true do coroutine.resume(coroutine.create(function() while true do end end)) end end "
        "function Matched() return string.find(string.rep('a', 40), string.rep('a?', 40) .. string.rep('a', 40)) end "
        "local em = lut.g_event_manager() em:register_func('1', 'Handler') em:register_func('2', 'Sleeper') "
        "em:register_func('3', 'Caught') em:register_func('4', 'Resumed')");

    struct Case {
        const char* name;
        std::function<void()> call;
        std::string where;  // file and line in the report
    } cases[] = {
        {"chunk", [] { lua_utils::eval("while true do end"); }, "[string \"while true do end\"]:1:"},
        {"file", [&] { lua_utils::include(file); }, "looping.lua\"]:3:"},
        {"event handler", [] { g_event_manager().invoke("1", {}); }, ":1:"},
        {"sleeper",
         [&] {
             g_event_manager().invoke("2", {});
             AdvanceSeconds(1);
             lua_utils::update();
         },
         ":1:"},
        {"timed call",
         [&] {
             Run("lut.g_timed_manager():register_func('Timed', 100, lut.param_vec())");
             AdvanceSeconds(0.1);
             lua_utils::update();
         },
         ":1:"},
        {"caught by pcall", [] { g_event_manager().invoke("3", {}); }, ":1:"},
        {"caught by coroutine.resume", [] { g_event_manager().invoke("4", {}); }, ":1:"},
        // Lua runs the handler inside the hook that raised the error, where hooks are off.
        {"handler of xpcall",
         [] { lua_utils::eval("xpcall(function() while true do end end,\nfunction() while true do end end)"); }, ":2:"},
        // The matcher runs in C and backtracks here some 2^40 times.
        {"pattern", [] { lua_utils::eval("Matched()"); }, ":1:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = reports.size();
        c.call();
        const std::string report = BudgetReport(before);
        EXPECT_NE(report.find(c.where), std::string::npos) << report;
        EXPECT_EQ(lua_gettop(L), 0);
    }
    EXPECT_EQ(Global("done_before"), "true");
}

TEST_F(ScriptLimitsTest, TheBudgetIsPerOutermostCall) {
    // Each call runs three quarters of the budget (two instructions a turn); only their sum exceeds it.
    const std::string loop =
        "local n = 0 for i = 1, " + std::to_string(kTestInstructions * 3 / 8) + " do n = n + 1 end ";
    Run(loop);
    Run(loop);
    // After a call that ran out, the next starts with a whole budget again, at full speed.
    lua_utils::eval("while true do end");
    Run(loop + "finished = true");
    EXPECT_EQ(Global("finished"), "true");

    // Events that a script raises share its budget: a chain of handlers cannot go on for ever.
    Run("function Again() local n = 0 for i = 1, 100000 do n = n + 1 end lut.g_event_manager():invoke('9', "
        "lut.param_vec()) end lut.g_event_manager():register_func('9', 'Again')");
    const size_t before = reports.size();
    g_event_manager().invoke("9", {});
    EXPECT_NE(BudgetReport(before), "");
}

// The matcher recurses in C once for every "a?": a long pattern ends as a script error before it
// overflows the stack, and the matcher's depth is whole again for the next pattern.
TEST_F(ScriptLimitsTest, APatternThatNestsTooDeepEndsAtItsLine) {
    const size_t before = reports.size();
    lua_utils::eval("local n = 100000\nfound = string.find(string.rep('a', n), string.rep('a?', n))");
    const std::string report = BudgetReport(before, "levels deep");
    EXPECT_NE(report.find(":2:"), std::string::npos) << report;
    EXPECT_EQ(lua_gettop(L), 0);
    Run("found = string.find(string.rep('a', 150), string.rep('a?', 150) .. '$')");
    EXPECT_EQ(Global("found"), "1");
}

TEST_F(ScriptLimitsTest, CallsThatSpendTheirTimeOutsideLuaEndOnTheClock) {
    lua_utils::set_script_limits({.instructions = uint64_t(1) << 62,
                                  .time = std::chrono::milliseconds(50),
                                  .memory_bytes = lua_utils::script_memory_in_use() + kTestMemoryHeadroom});
    const size_t before = reports.size();
    lua_utils::eval("while true do local s = string.rep('x', 100000) end");
    EXPECT_NE(BudgetReport(before, "ms in one call").find("[string \"while true"), std::string::npos);
}

// Each comparison of two 32 MB strings is one instruction that takes milliseconds. The count hook
// reads the clock every thousand instructions, some eighty turns of this loop; the watchdog ends the
// call at the next instruction once its time is up, a few turns in.
TEST_F(ScriptLimitsTest, TheWatchdogEndsACallBetweenTwoCountsOfItsHook) {
    LimitTime(std::chrono::seconds(60), size_t(192) << 20);
    // Two strings that differ at their last byte only: the comparison reads them whole.
    Run("first = string.rep('x', 2^25) .. 'a' second = string.rep('x', 2^25) .. 'b' turns = 0");
    LimitTime(std::chrono::milliseconds(1));
    const size_t before = reports.size();
    lua_utils::eval("local a, b = first, second while true do local c = a < b local d = b < a turns = turns + 1 end");
    EXPECT_NE(BudgetReport(before, "ms in one call"), "");
    EXPECT_LT(std::stoi(Global("turns")), 40);
}

// A bound function that never returns cannot be interrupted: past its overrun the watchdog ends the
// process, naming the call.
TEST_F(ScriptLimitsTest, ACallStuckOutsideLuaEndsTheGameWithItsName) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    lua_register(L, "Stuck", [](lua_State*) -> int {
        for (;;)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    lua_utils::set_script_limits({.instructions = kTestInstructions,
                                  .time = std::chrono::milliseconds(10),
                                  .memory_bytes = lua_utils::script_memory_in_use() + kTestMemoryHeadroom,
                                  .overrun = std::chrono::milliseconds(200)});
    EXPECT_EXIT(lua_utils::eval("Stuck()"), ::testing::ExitedWithCode(EXIT_FAILURE),
                "\"Stuck\\(\\)\" did not end within 200 ms of its time limit of 10 ms");
}

// Finalisers run inside the collector, with Lua's hooks off and outside every call unless made to
// count: each of these looped for ever or filled memory unchecked.
TEST_F(ScriptLimitsTest, FinalisersSpendTheBudgetOfACall) {
    const std::string loops = "function() while true do end end";
    const std::string fills = "function() hoard = {} for i = 1, 1e8 do hoard[i] = string.rep('x', 1e4) .. i end end";
    const auto proxy = [](const std::string& finaliser) {
        return "local p = newproxy(true) getmetatable(p).__gc = " + finaliser + " p = nil ";
    };
    struct Case {
        const char* name;
        std::string script;           // run as a chunk
        std::function<void()> after;  // then this, outside every call
        std::string report;           // part of a report
    } cases[] = {
        {"collected in the call", proxy(loops) + "collectgarbage()", {}, "instructions in one call"},
        {"luabind's finaliser",
         "local o = lut.param(1) o.__finalize = " + loops + " o = nil collectgarbage()",
         {},
         "instructions in one call"},
        {"collected by native code", proxy(loops), [this] { lua_gc(L, LUA_GCCOLLECT, 0); },
         "A finaliser (__gc) failed"},
        {"at the close of the state", proxy(loops),
         [this] {
             lua_utils::done();
             lua_utils::init();
             L = lua_utils::get_state();
         },
         "A finaliser (__gc) failed"},
        {"filling memory outside every call", proxy(fills), [this] { lua_gc(L, LUA_GCCOLLECT, 0); },
         "not enough memory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = reports.size();
        lua_utils::eval(c.script);
        if (c.after)
            c.after();
        EXPECT_NE(BudgetReport(before, c.report), "");
        EXPECT_EQ(lua_gettop(L), 0);
        Run("hoard = nil collectgarbage()");
        EXPECT_LT(lua_utils::script_memory_in_use(), kTestMemoryHeadroom);
    }
}

// Standard functions that work in C: each case ran long (or for ever) unseen by the budget, or left the
// collector's settings changed for every later call.
TEST_F(ScriptLimitsTest, StandardFunctionsThatWorkInCAreCounted) {
    const struct {
        const char* name;
        const char* script;
        const char* report;
    } cases[] = {
        {"a balance that rescans the string", "string.find(string.rep('(', 3e4), '%b()')", "instructions in one call"},
        {"a long class at every place", "string.find(string.rep('b', 2e3), '[' .. string.rep('a', 1e5) .. ']*c')",
         "instructions in one call"},
        {"a capture compared again and again", "string.find(string.rep('a', 3e4), '^(.*)%1b')",
         "instructions in one call"},
        {"a sort of many elements", "local t = {} for i = 1, 2e5 do t[i] = (i * 7919) % 2e5 end table.sort(t)",
         "instructions in one call"},
        {"a sort by a C function", "local t = {} for i = 1, 2e5 do t[i] = i end table.sort(t, rawequal)",
         "instructions in one call"},
        {"a long date format", "os.date(string.rep('%c', 1e5))", "instructions in one call"},
        {"the collector stopped", "collectgarbage('stop')", "is not for scripts"},
        {"the collector's pace changed", "collectgarbage('setpause', 0)", "is not for scripts"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = reports.size();
        lua_utils::eval(std::string(c.script) + "\nfinished = true");
        EXPECT_NE(BudgetReport(before, c.report).find(":1:"), std::string::npos);
        Run("finished = nil collectgarbage()");
    }
    // What the game's scripts do with them still works.
    Run("local t = {3, 1, 2} table.sort(t) table.sort(t, function(a, b) return a > b end) "
        "sorted = table.concat(t, ',') .. string.rep('-', 2) .. string.rep('', 1e9) .. #os.date('%Y') "
        ".. collectgarbage('count') * 0");
    EXPECT_EQ(Global("sorted"), "3,2,1--40");
}

// Searches without patterns, and strings made of nothing, take no time that grows beyond their inputs:
// under a time limit far above what they need, the script goes on after them.
TEST_F(ScriptLimitsTest, PlainSearchesAndEmptyRepetitionsTakeLinearTime) {
    LimitTime(std::chrono::milliseconds(500), size_t(64) << 20);
    for (const char* script : {"found = string.find(string.rep('a', 4e6), string.rep('a', 2e6 - 1) .. 'b', 1, true)",
                               "found = string.find(string.rep('a', 4e6), string.rep('a', 2e6 - 1) .. 'b')",
                               "found = #string.rep('', 2^31 - 1)"}) {
        SCOPED_TRACE(script);
        Run(std::string(script) + " after = true");
        EXPECT_EQ(Global("after"), "true");
        Run("after = nil collectgarbage()");
    }
}

TEST_F(ScriptLimitsTest, ScriptsThatHoldTooMuchFailAndTheStateStaysUsable) {
    for (const char* text : {"t = {} for i = 1, 1e8 do t[i] = i end", "s = string.rep('x', 2^28)",
                             "local parts = {} for i = 1, 1e6 do parts[i] = string.rep('y', 1000) .. i end"}) {
        SCOPED_TRACE(text);
        const size_t before = reports.size();
        lua_utils::eval(text);
        ASSERT_GT(reports.size(), before);
        EXPECT_NE(reports.back().message.find("not enough memory"), std::string::npos) << reports.back().message;
        Run("t, s = nil, nil collectgarbage()");
    }
    EXPECT_LT(lua_utils::script_memory_in_use(), kTestMemoryHeadroom);
    Run("u = string.rep('z', 1000) .. 'end'");
    EXPECT_EQ(Global("u").size(), 1003u);

    // Native code outside a call is never refused: it pushes values without protection.
    const std::string big(kTestMemoryHeadroom * 2, 'n');
    lua_pushlstring(L, big.data(), big.size());
    EXPECT_EQ(lua_objlen(L, -1), big.size());
    lua_pop(L, 1);
}

}  // namespace
