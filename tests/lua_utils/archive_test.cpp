/*
 * Saves the event and timed managers to Boost archives, starts the Lua runtime afresh and loads
 * them back, to check what scripts keep across a save. Most tests follow one path: run scripts,
 * invoke an event so that handlers fall asleep, save, Restart, load, then advance the clock and
 * update. The results are read from a log table that the scripts fill. Since Restart makes a new
 * Lua state with an empty log, whatever is logged afterwards comes from what was loaded or newly
 * run.
 */
#include <gtest/gtest.h>

#include <sstream>

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>

#include "lua_utils/runtime_archive.h"
#include "runtime_fixture.h"

namespace {

using lua_utils::g_event_manager;
using lua_utils::g_timed_manager;

// Sleep and note are ordinary script globals. Sleep only yields the word and the seconds; putting
// the coroutine to rest is up to the manager that resumed it.
const char* const kBaseScript =
    "log = {} "
    "function Sleep(s) coroutine.yield('sleep', s) end "
    "function note(text) log[#log + 1] = text end ";

// A handler asleep two calls deep, with locals and an upvalue shared by two closures.
const char* const kSleeper =
    "function make() local shared = 0 "
    "  return function() shared = shared + 1 return shared end, function() return shared end end "
    "function inner(inc) local before = inc() Sleep(1) return before, inc() end "
    "function Handler(id, a) "
    "  local inc, get = make() local label = 'x' .. a "
    "  local b, c = inner(inc) "
    "  note(label .. ':' .. b .. ':' .. c .. ':' .. get()) end "
    "function Waiter(id) coroutine.yield('event', '6') note('waiter') end "
    "lut.g_event_manager():register_func('5', 'Handler') "
    "lut.g_event_manager():register_func('7', 'Waiter') "
    "lut.g_timed_manager():register_func('Tick', 0.5, lut.param_vec())";

class ArchiveTest : public test::RuntimeTest {
protected:
    std::string SaveEvents() {
        std::ostringstream out;
        {
            // The archive's scope ends before the text is taken from the stream, because an
            // archive may still write when it is destroyed.
            boost::archive::binary_oarchive archive(out);
            archive << g_event_manager();
        }
        return out.str();
    }
    void LoadEvents(const std::string& bytes) {
        std::istringstream in(bytes);
        boost::archive::binary_iarchive archive(in);
        archive >> g_event_manager();
    }
    // Nothing of the old state survives, so the fixture's L has to be fetched again before a
    // script runs. Only the base script is run anew; a test that needs other functions defines
    // them itself or relies on the archive.
    void Restart() {
        lua_utils::done();
        lua_utils::init();
        L = lua_utils::get_state();
        Run(kBaseScript);
    }
    std::string Log() {
        Run("log_text = table.concat(log, ' ')");
        return Global("log_text");
    }
};

TEST_F(ArchiveTest, ASleepingHandlerResumesInAFreshState) {
    Run(kBaseScript);
    Run(kSleeper);
    // Both handlers start within invoke and stop at their first yield: Handler becomes a timed
    // item for one second, and Waiter an item that waits for event 6.
    g_event_manager().invoke("5", {7.0});
    g_event_manager().invoke("7", {});
    ASSERT_EQ(g_event_manager().timed_items().size(), 1u);
    // A script error and stray values on the main stack must not disturb the save.
    lua_utils::eval("error('a script error before the save')");
    lua_pushinteger(L, 1);
    lua_pushstring(L, "stray");
    const std::string saved = SaveEvents();
    // The two stray values are still there, so saving leaves the main stack balanced.
    EXPECT_EQ(lua_gettop(L), 2);
    lua_settop(L, 0);
    reports.clear();
    // Boost's binary archive begins with the length of its signature, serialization::archive,
    // which has 22 characters.
    EXPECT_EQ(static_cast<unsigned char>(saved[0]), 22u);  // no digit: a data block can hold it

    Restart();
    // Scripts may not change the collector's pace; the test does, natively.
    lua_gc(L, LUA_GCSETPAUSE, 0);
    // With no pause and a large step the collector keeps working during the load, so a
    // half-restored value that nothing holds would be collected here and not just once in a while.
    lua_gc(L, LUA_GCSETSTEPMUL, 1000);
    LoadEvents(saved);
    EXPECT_TRUE(reports.empty());
    ASSERT_EQ(g_event_manager().timed_items().size(), 1u);
    EXPECT_EQ(g_event_manager().timed_items()[0].id, 101);
    ASSERT_EQ(g_event_manager().items().size(), 1u);
    EXPECT_EQ(g_event_manager().items()[0].co.get_state(), nullptr);  // waiters lose their threads
    EXPECT_EQ(g_event_manager().registrations().size(), 2u);

    // No time has passed since the load, so the sleeper must stay asleep.
    g_event_manager().update();
    Run("assert(#log == 0)");
    AdvanceSeconds(1.01);
    g_event_manager().update();
    // The label shows that the argument 7 was kept, and 1 is the local from before the sleep. Both
    // 2s show that the two closures still share one upvalue: inc raises it and get sees it.
    // kSleeper was not run again, so the handler's code came from the archive.
    Run("assert(log[1] == 'x7:1:2:2', tostring(log[1]))");
    g_event_manager().invoke("6", {});
    Run("assert(#log == 1)");  // the loaded waiter is dropped
}

TEST_F(ArchiveTest, TextArchivesCarryTheSameState) {
    Run(kBaseScript);
    Run(kSleeper);
    g_event_manager().invoke("5", {3.0});
    std::ostringstream out;
    {
        boost::archive::text_oarchive archive(out);
        archive << g_event_manager();
    }
    Restart();
    std::istringstream in(out.str());
    {
        boost::archive::text_iarchive archive(in);
        archive >> g_event_manager();
    }
    AdvanceSeconds(1.01);
    g_event_manager().update();
    Run("assert(log[1] == 'x3:1:2:2', tostring(log[1]))");
}

TEST_F(ArchiveTest, ASleeperThatCannotBeSavedIsLeftOutAndReported) {
    Run(kBaseScript);
    // Bad keeps the native function print in a local, which cannot be written out. It stands
    // between two Good handlers, so skipping it must not spoil the one saved after it.
    Run("function Good(id) Sleep(2) note('good') end "
        "function Bad(id) local held = print Sleep(2) note(tostring(held)) end "
        "local em = lut.g_event_manager() em:register_func('1', 'Good') em:register_func('1', 'Bad') "
        "em:register_func('1', 'Good')");
    g_event_manager().invoke("1", {});
    ASSERT_EQ(g_event_manager().timed_items().size(), 3u);
    const std::string saved = SaveEvents();
    EXPECT_TRUE(Reported("Bad cannot be saved"));
    EXPECT_EQ(g_event_manager().timed_items().size(), 3u);  // the live manager keeps it

    Restart();
    LoadEvents(saved);
    ASSERT_EQ(g_event_manager().timed_items().size(), 2u);
    AdvanceSeconds(3);
    g_event_manager().update();
    EXPECT_EQ(Log(), "good good");
}

TEST_F(ArchiveTest, ADamagedArchiveThrowsAndLeavesTheManagerWhole) {
    Run(kBaseScript);
    Run(kSleeper);
    g_event_manager().invoke("5", {1.0});
    const std::string saved = SaveEvents();
    // The cuts fall at nothing, inside the signature, in the middle, and one byte before the end,
    // so even an almost complete archive has to throw.
    for (size_t length : {size_t{0}, size_t{10}, saved.size() / 2, saved.size() - 1})
        EXPECT_ANY_THROW(LoadEvents(saved.substr(0, length))) << length;
    // The failed loads went into the live manager, and its own sleeper and registrations are still
    // in place afterwards.
    EXPECT_EQ(g_event_manager().timed_items().size(), 1u);
    EXPECT_EQ(g_event_manager().registrations().size(), 2u);
}

TEST_F(ArchiveTest, AMergingLoadCarriesOverOnlySurvivors) {
    Run(kBaseScript);
    Run("function Keep(id) Sleep(5.7) note('kept') end function Lose(id) Sleep(1) note('lost') end "
        "local em = lut.g_event_manager() em:set_survive_time(0, 50) em:register_func('1', 'Keep') "
        "em:register_func('1', 'Lose')");
    g_event_manager().invoke("1", {});
    const std::string saved = SaveEvents();

    Restart();
    Run("function Now(id) end lut.g_event_manager():register_func('2', 'Now')");
    lua_utils::merge_event_manager(saved.data(), saved.size(), 100);
    // A plain load replaces the manager's contents, but a merge keeps the current registration of
    // Now and does not bring in those for event 1.
    ASSERT_EQ(g_event_manager().registrations().size(), 1u);  // the current ones stay
    ASSERT_EQ(g_event_manager().timed_items().size(), 1u);
    // The 5.7 seconds of Keep's sleep lose their fraction, so advancing 5.1 seconds is enough to
    // wake it.
    EXPECT_EQ(g_event_manager().timed_items()[0].wake_time, 5.0);  // whole seconds carried over
    AdvanceSeconds(5.1);
    g_event_manager().update();
    EXPECT_EQ(Log(), "kept");
}

TEST_F(ArchiveTest, TimedCallsKeepTheirScheduleThroughASave) {
    Run(kBaseScript);
    Run("function Tick(position, word) note(position .. word) end "
        "local p = lut.param_vec() p:push_back(lut.param('w')) "
        "lut.g_timed_manager():register_func('Tick', 1, p)");
    std::ostringstream out;
    {
        boost::archive::binary_oarchive archive(out);
        archive << g_timed_manager();
    }
    Restart();
    Run("function Tick(position, word) note(position .. word) end");
    // The load has to replace this call, which is why a single item is expected below.
    g_timed_manager().register_func("Other", 1, {});
    std::istringstream in(out.str());
    {
        boost::archive::binary_iarchive archive(in);
        archive >> g_timed_manager();
    }
    ASSERT_EQ(g_timed_manager().items().size(), 1u);
    AdvanceSeconds(0.1);
    lua_utils::update();
    // The first call, at position 0, is due at once and gets the saved parameter w.
    EXPECT_EQ(Log(), "0w");
}

}  // namespace
