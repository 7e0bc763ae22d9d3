/*
 * Checks the native wrapper around Lua coroutines: passing values in and out, the status after
 * each run, error reports, and the entries in the global coroutines table that keep threads alive.
 * Each test defines a script function, wraps it by name with new_coroutine and drives it with run,
 * which returns at the next yield, at the end or on an error. Several tests also check that the
 * main stack is empty afterwards, since a value left there would pile up over many runs.
 */
#include <gtest/gtest.h>

#include "lua_utils/coroutine.h"
#include "runtime_fixture.h"

namespace {

using lua_utils::param_vec;
using lua_utils::internal::coroutine;

class CoroutineTest : public test::RuntimeTest {
protected:
    int AnchorCount() {
        lua_getglobal(L, "coroutines");
        int count = 0;
        lua_pushnil(L);
        while (lua_next(L, -2) != 0) {
            // The table also has the field n, which is no thread and must not be counted.
            if (lua_isthread(L, -1))
                ++count;
            // Only the value is popped; lua_next needs the key to find the next entry.
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        return count;
    }
};

TEST_F(CoroutineTest, YieldsAndResumesWithValues) {
    Run("function f(a, b) local x = coroutine.yield('sleep', 2.5) result = a .. b .. x return 'done', 7 end");
    coroutine co = lua_utils::new_coroutine("f");
    EXPECT_EQ(co.get_status(), coroutine::created);
    param_vec results;
    co.run({std::string("a"), std::string("b")}, &results);
    ASSERT_EQ(co.get_status(), coroutine::suspended);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(std::get<std::string>(results[0]), "sleep");
    EXPECT_EQ(std::get<double>(results[1]), 2.5);

    results.clear();
    // The argument of the second run becomes the result of the yield, so x is c and the script
    // joins a, b and c.
    co.run({std::string("c")}, &results);
    EXPECT_EQ(co.get_status(), coroutine::finished);
    EXPECT_EQ(Global("result"), "abc");
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(std::get<std::string>(results[0]), "done");
    EXPECT_EQ(std::get<double>(results[1]), 7.0);
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(CoroutineTest, ValuesOfOtherTypesReadAsZeroAndDigitStringsStayStrings) {
    Run("function f() coroutine.yield({}, print, nil, '42', true) end");
    coroutine co = lua_utils::new_coroutine("f");
    param_vec results;
    co.run({}, &results);
    // The nil in the middle keeps its place, so the strings and the boolean after it do not move
    // up.
    ASSERT_EQ(results.size(), 5u);
    EXPECT_EQ(std::get<double>(results[0]), 0.0);
    EXPECT_EQ(std::get<double>(results[1]), 0.0);
    EXPECT_EQ(std::get<double>(results[2]), 0.0);
    EXPECT_EQ(std::get<std::string>(results[3]), "42");
    EXPECT_EQ(std::get<bool>(results[4]), true);
}

TEST_F(CoroutineTest, MissingFunctionFailsWithTwoReports) {
    // Creating the coroutine does not fail on an unknown name; the error comes when run tries to
    // call nil.
    coroutine co = lua_utils::new_coroutine("no_such_function");
    param_vec results;
    co.run({}, &results);
    EXPECT_EQ(co.get_status(), coroutine::finished);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].expression, "result != LUA_ERRRUN");
    EXPECT_NE(reports[0].message.find("no_such_function runtime error:"), std::string::npos);
    EXPECT_EQ(reports[1].expression, "result == 0 || result == LUA_YIELD");
    ASSERT_FALSE(results.empty());  // the error value is the last one
    EXPECT_NE(std::get<std::string>(results.back()).find("attempt to call a nil value"), std::string::npos);
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(CoroutineTest, FewerValuesThanTheStackHeldAreReportedAndTheAnchorsGo) {
    // Values yielded without a reader stay on the thread; a later run that yields fewer finds its
    // stack below where it started.
    Run("function f() coroutine.yield(1, 2, 3) coroutine.yield() end");
    coroutine co = lua_utils::new_coroutine("f");
    // With no list for the results, the values 1, 2 and 3 are left on the thread's stack.
    co.run({}, nullptr);
    param_vec results;
    co.run({}, &results);
    EXPECT_EQ(co.get_status(), coroutine::suspended);
    EXPECT_TRUE(Reported("stack corruption."));
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(CoroutineTest, ErrorValuesThatAreNoStringsAreReported) {
    // A table has no text of its own, so the report names the type of the error value instead.
    Run("function f() error({}) end");
    coroutine co = lua_utils::new_coroutine("f");
    co.run({}, nullptr);
    ASSERT_FALSE(reports.empty());
    EXPECT_NE(reports[0].message.find("table value"), std::string::npos);
}

TEST_F(CoroutineTest, EveryCopyHoldsAKeyOfItsOwn) {
    Run("function f() coroutine.yield('x') end");
    {
        // Held by pointer so that the first object can go while its copies live on.
        auto first = std::make_unique<coroutine>(lua_utils::new_coroutine("f"));
        coroutine second(*first);
        coroutine third = second;
        EXPECT_EQ(AnchorCount(), 3);
        EXPECT_NE(first->get_ref(), second.get_ref());
        first.reset();
        EXPECT_EQ(AnchorCount(), 2);
        // The thread still runs after the original has gone, because each copy anchors it under
        // its own key.
        third.run({}, nullptr);
        EXPECT_EQ(third.get_status(), coroutine::suspended);
    }
    EXPECT_EQ(AnchorCount(), 0);
    lua_getglobal(L, "coroutines");
    lua_getfield(L, -1, "n");
    // The count kept in the table has to return to zero together with the anchors.
    EXPECT_EQ(lua_tonumber(L, -1), 0.0);
    lua_pop(L, 2);
}

TEST_F(CoroutineTest, WithoutParentNothingRuns) {
    // A default coroutine has no thread, and running it does nothing and reports nothing.
    coroutine co;
    co.run({1.0}, nullptr);
    EXPECT_EQ(co.get_state(), nullptr);
    EXPECT_TRUE(reports.empty());
}

TEST_F(CoroutineTest, EndlessRecursionThroughNativeResumesEndsInAnError) {
    // Each call resumes a new coroutine from native code, as a bound function raising an event does.
    lua_pushcfunction(L, [](lua_State*) -> int {
        // The lambda captures nothing, as a lua_CFunction requires, so it reaches the runtime
        // through new_coroutine and not through L.
        coroutine co = lua_utils::new_coroutine("recurse");
        co.run({}, nullptr);
        return 0;
    });
    lua_setglobal(L, "native_recurse");
    Run("depth = 0 function recurse() depth = depth + 1 native_recurse() end");
    coroutine co = lua_utils::new_coroutine("recurse");
    co.run({}, nullptr);
    EXPECT_TRUE(Reported("C stack overflow"));
    // Lua's own limit on nested C calls has to stop the recursion, before the native stack runs
    // out. The bound is loose because only the order of magnitude matters.
    EXPECT_LT(std::stoi(Global("depth")), 300);
}

}  // namespace
