/*
 * Drives the shared event manager through Lua scripts and native calls, and reads most outcomes
 * from the Lua global `log`. Scripts register handlers, or coroutines yield a kind and a value;
 * invoke, update or notify_sound_end then resumes what is due, and the order of the notes shows
 * what ran. Time moves when a test steps the fixture's clock. Registration ids start at 10 in a
 * fresh runtime, which is why tests can name 10, 11 and 12 outright.
 */
#include <gtest/gtest.h>

#include "runtime_fixture.h"

namespace {

using lua_utils::g_event_manager;
using lua_utils::param_vec;

class EventManagerTest : public test::RuntimeTest {
protected:
    // The runtime has to be up before Run can evaluate the helpers, so the base SetUp goes first.
    // Sleep is a plain yield of 'sleep' and the seconds, so its caller must be running inside a
    // coroutine.
    void SetUp() override {
        test::RuntimeTest::SetUp();
        Run("log = '' function note(text) log = log .. text .. ';' end "
            "function Sleep(s) coroutine.yield('sleep', s) end "
            "em = lut.g_event_manager()");
    }
};

TEST_F(EventManagerTest, HandlersRunInRegistrationOrderAfterWaiters) {
    Run("function A(id, x) note('A' .. id .. ':' .. x) end "
        "function B(id, x) note('B' .. id .. ':' .. x) end "
        "function W() local x = coroutine.yield('event', '23') note('W:' .. x) end "
        "em:register_func('23', 'A') em:register_func('23', 'B') em:register_func('24', 'A')");
    lua_utils::coroutine waiter = lua_utils::new_coroutine("W");
    g_event_manager().run_item(waiter, {});
    ASSERT_EQ(g_event_manager().items().size(), 1u);
    EXPECT_EQ(g_event_manager().items()[0].id, 101);

    // The waiter gets the event's values alone, while a handler gets its registration id in front
    // of them. The handler for '24' stays silent.
    g_event_manager().invoke("23", {5.0});
    EXPECT_EQ(Global("log"), "W:5;A10:5;B11:5;");
    EXPECT_TRUE(g_event_manager().items().empty());
}

TEST_F(EventManagerTest, ScriptsRaiseEventsWithParamLists) {
    Run("function H(id, n, s, b) note(type(n) .. n .. s .. tostring(b)) end em:register_func('4', 'H') "
        "local p = lut.param_vec() p:push_back(lut.param(3)) p:push_back(lut.param('t')) "
        "p:push_back(lut.param(false)) em:invoke('4', p)");
    EXPECT_EQ(Global("log"), "number3tfalse;");
}

TEST_F(EventManagerTest, SleepersWakeOnlyAfterTheirTimeAndStrictly) {
    Run("function H() note('before') Sleep(0.5) note('after') end em:register_func('1', 'H')");
    g_event_manager().invoke("1", {});
    ASSERT_EQ(g_event_manager().timed_items().size(), 1u);
    // Half a second is 50 ticks of 10 ms and lands exactly on the wake time; the single tick added
    // later passes it.
    AdvanceSeconds(0.5);
    g_event_manager().update();
    EXPECT_EQ(Global("log"), "before;");  // equal to the wake time: still asleep
    AdvanceSeconds(0.01);
    g_event_manager().update();
    EXPECT_EQ(Global("log"), "before;after;");
    EXPECT_TRUE(g_event_manager().timed_items().empty());
}

TEST_F(EventManagerTest, YieldsAreFiledByKind) {
    // Sound's 7.9 is cut to 7 and filed. The others are filed nowhere: a sleep without a number,
    // an unknown kind, a sound number that is far too large and one that is NaN.
    Run("function Sound() coroutine.yield('sound_end', 7.9) note('sound') end "
        "function Bad() coroutine.yield('sleep', 'soon') note('never') end "
        "function Other() coroutine.yield('dance', 1) end "
        "function Huge() coroutine.yield('sound_end', 1e20) end "
        "function NotANumber() coroutine.yield('sound_end', 0/0) end "
        "em:register_func('1', 'Sound') em:register_func('1', 'Bad') em:register_func('1', 'Other') "
        "em:register_func('1', 'Huge') em:register_func('1', 'NotANumber')");
    g_event_manager().invoke("1", {});
    ASSERT_EQ(g_event_manager().items().size(), 1u);
    EXPECT_EQ(g_event_manager().items()[0].sound, 7);
    EXPECT_TRUE(g_event_manager().timed_items().empty());
    g_event_manager().notify_sound_end(7);
    EXPECT_EQ(Global("log"), "sound;");
}

// Scripts may make managers of their own; with no state they hold handlers but run none.
TEST_F(EventManagerTest, AManagerMadeByAScriptRunsNothing) {
    Run("function H(id) note('H') end own = lut.event_manager() own:register_func('5', 'H') "
        "own:register_func(0, 'H') own:invoke('5', lut.param_vec())");
    EXPECT_EQ(Global("log"), "");
}

TEST_F(EventManagerTest, IgnoredAndUnregisteredHandlersDoNotRun) {
    // One counter numbers both sorts of registration: the two for event '3' get 10 and 11, and the
    // periodic one gets 12.
    Run("function A(id) note('A') end function T(id) note('T') end "
        "em:register_func('3', 'A') em:register_func('3', 'A') em:register_func(1, 'T')");
    g_event_manager().AddToIgnored(10);  // ignores every registration of the pair (3, A)
    g_event_manager().invoke("3", {});
    EXPECT_EQ(Global("log"), "");

    g_event_manager().AddToIgnored(42);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].message, "Unable to find reg 42");

    g_event_manager().AddToIgnored(12);
    AdvanceSeconds(1.5);
    g_event_manager().update();
    EXPECT_EQ(Global("log"), "");
    EXPECT_GT(g_event_manager().timed_registrations()[0].next_time, 1.0);  // the schedule goes on
}

TEST_F(EventManagerTest, PeriodicHandlersRunOncePerUpdateAndCountFromTheirRun) {
    Run("function P(id) note('P' .. id) end em:register_func(2, 'P')");
    AdvanceSeconds(2.01);
    g_event_manager().update();
    EXPECT_EQ(Global("log"), "P10;");
    // Five periods pass here, yet P runs once: the next run is counted from this one, so missed
    // runs are not made up and the second update finds nothing due.
    AdvanceSeconds(10);
    g_event_manager().update();
    g_event_manager().update();
    EXPECT_EQ(Global("log"), "P10;P10;");
    g_event_manager().unregister(10);
    AdvanceSeconds(10);
    g_event_manager().update();
    EXPECT_EQ(Global("log"), "P10;P10;");
}

TEST_F(EventManagerTest, WithDeliveryOffEventsAreLostAndDueSleepersDropped) {
    Run("function H() Sleep(1) note('woke') end function E() note('event') end "
        "em:register_func('1', 'H') em:register_func('2', 'E')");
    g_event_manager().invoke("1", {});
    g_event_manager().set_enabled(false);
    g_event_manager().invoke("2", {});
    // H is due by now, and the update removes it without resuming it, so switching delivery back
    // on cannot wake it.
    AdvanceSeconds(2);
    g_event_manager().update();
    EXPECT_TRUE(g_event_manager().timed_items().empty());
    g_event_manager().set_enabled(true);
    g_event_manager().update();
    EXPECT_EQ(Global("log"), "");
}

TEST_F(EventManagerTest, WhatADeliveryAddsWaitsForTheNextOne) {
    // A waiter that waits again for the same event, and a handler that registers another for it.
    Run("function Loop() while true do coroutine.yield('event', '5') note('loop') end end "
        "function Reg(id) note('reg') em:register_func('5', 'Late') end "
        "function Late(id) note('late') end "
        "em:register_func('5', 'Reg')");
    g_event_manager().run_item(lua_utils::new_coroutine("Loop"), {});
    // Loop waits for '5' again as soon as it is resumed; if the delivery picked up what it had
    // just filed, this call would never return.
    g_event_manager().invoke("5", {});
    EXPECT_EQ(Global("log"), "loop;reg;");
    Run("log = ''");
    // Reg adds a second Late during this delivery, and that one has to wait again, so 'late' is
    // noted once.
    g_event_manager().invoke("5", {});
    EXPECT_EQ(Global("log"), "loop;reg;late;");
}

TEST_F(EventManagerTest, AHandlerMayClearTheManagerWhileItIsWalked) {
    Run("function C(id) note('C') em:clear() end function D(id) note('D') end "
        "em:register_func('9', 'C') em:register_func('9', 'D')");
    // C empties the registrations in the middle of the walk that called it, so the walk must not
    // go on with entries it held before: D is never reached.
    g_event_manager().invoke("9", {});
    EXPECT_EQ(Global("log"), "C;");
    EXPECT_TRUE(g_event_manager().registrations().empty());
}

TEST_F(EventManagerTest, SurviveTimeArmsOnlyTheNextFiledCoroutine) {
    Run("function Quick(id) end function Slow(id) Sleep(1) end em:set_survive_time(0, 77)");
    // Quick ends without yielding, so it is not filed and leaves the 77 armed for the first Slow.
    g_event_manager().run_item(lua_utils::new_coroutine("Quick"), {});
    g_event_manager().run_item(lua_utils::new_coroutine("Slow"), {});
    g_event_manager().run_item(lua_utils::new_coroutine("Slow"), {});
    ASSERT_EQ(g_event_manager().timed_items().size(), 2u);
    EXPECT_EQ(g_event_manager().timed_items()[0].survive, 77u);
    EXPECT_EQ(g_event_manager().timed_items()[1].survive, lua_utils::event_manager::kNoSurvive);
}

TEST_F(EventManagerTest, ClearKeepsCountersAndIgnoreLists) {
    Run("function A(id) end em:register_func('1', 'A') em:add_to_ignored(10) em:clear() "
        "em:register_func('1', 'A')");
    // The first A had id 10, so 11 shows that clear did not start the count again.
    EXPECT_EQ(g_event_manager().registrations().begin()->second.id, 11);
    EXPECT_EQ(g_event_manager().ignored_registrations().size(), 1u);
}

}  // namespace
