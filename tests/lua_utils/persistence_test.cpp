/*
 * Writes Lua values to bytes, reads them back and checks both the copies and the refusals. Persist
 * and Unpersist carry values through Lua globals, so a test can build a value in script, turn it
 * into a byte string, alter that string natively and examine the result in script again. Several
 * tests set the collector to run without pause, so that an object the reader leaves unanchored is
 * likely to show. Others feed cut, altered or hand-made streams, which must end in an error and
 * leave the runtime usable.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "lua_utils/s11n.h"
#include "runtime_fixture.h"

namespace {

class PersistenceTest : public test::RuntimeTest {
protected:
    // The bytes of the Lua expression `expression`, persisted with the runtime's permanents.
    std::string Persist(const std::string& expression) {
        // The value travels through a global because persist takes its arguments from the stack,
        // the permanents table below and the value on top.
        Run("persisted_value = " + expression);
        lua_utils::PushIgnoredItemTableforSerializeToStack(L);
        lua_getglobal(L, "persisted_value");
        std::string bytes;
        std::string error;
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function with
        // a string result cannot do.
        EXPECT_TRUE(lua_utils::persist(L, bytes, &error)) << error;
        lua_settop(L, 0);
        return bytes;
    }

    // Unpersists into the global `name`; false with the error when the bytes are refused.
    bool Unpersist(const std::string& bytes, const std::string& name, std::string* error = nullptr) {
        lua_utils::PushIgnoredItemTableforUnSerializeToStack(L);
        // On success the value lies on top and setglobal takes it; the settop after it drops what
        // is left on both paths. A refusal leaves the global as it was.
        const bool ok = lua_utils::unpersist(L, bytes.data(), bytes.size(), error);
        if (ok)
            lua_setglobal(L, name.c_str());
        lua_settop(L, 0);
        return ok;
    }

    // Packs each value as four bytes, lowest first, the way the stream holds integers: 3 becomes
    // 03 00 00 00. Shifting is done on the unsigned form, so negative values work too.
    static std::string Ints(std::initializer_list<int32_t> values) {
        std::string bytes;
        for (int32_t value : values) {
            const uint32_t v = static_cast<uint32_t>(value);
            for (int shift = 0; shift < 32; shift += 8)
                bytes.push_back(static_cast<char>(v >> shift));
        }
        return bytes;
    }
};

TEST_F(PersistenceTest, ByteFormOfSimpleValues) {
    EXPECT_EQ(Persist("nil"), std::string(8, '\0'));

    double five = 5.0;
    // A new object starts with 1, then its number in the stream and its Lua type, here 3 for
    // LUA_TNUMBER; the eight bytes of the double follow.
    std::string number = Ints({1, 1, 3});
    number.append(reinterpret_cast<const char*>(&five), 8);
    EXPECT_EQ(Persist("5"), number);

    // The inner occurrence of a table that holds itself is a reference to number 1.
    const std::string self = Persist("(function() local t = {} t.me = t return t end)()");
    EXPECT_NE(self.find(Ints({0, 1})), std::string::npos);

    // A string used as key and value is written once.
    const std::string shared = Persist("{ word = 'word' }");
    EXPECT_EQ(shared.find("word"), shared.rfind("word"));
}

TEST_F(PersistenceTest, CyclicGraphsRoundTripUnderAnAggressiveCollector) {
    // Scripts may not change the collector's pace; the test does, natively.
    lua_gc(L, LUA_GCSETPAUSE, 0);
    lua_gc(L, LUA_GCSETSTEPMUL, 1000);
    const std::string bytes = Persist(R"(
        (function()
            local box = { name = 'box' }
            local count = 0
            local function a() count = count + 1 return box, count end
            local function b() count = count + 10 return box, count end
            box.a, box.b = a, b
            local graph = { box = box, list = {}, [box] = 'keyed', env = setfenv(function() return marker end, { marker = 'own env' }) }
            for i = 1, 200 do graph.list[i] = { i = i, back = graph, text = string.rep('x', i) } end
            graph.self = graph
            return graph
        end)())");
    // The original graph is collected first, so what the checks find can come from the bytes
    // alone.
    Run("persisted_value = nil collectgarbage('collect')");
    ASSERT_TRUE(Unpersist(bytes, "g"));
    // Both closures count in one upvalue: 1 after a, then 11 after b adds 10; separate copies
    // would give 10. The last check shows that a closure's link to the globals table leads to the
    // live table and not to a copy.
    Run("collectgarbage('collect') "
        "assert(g.self == g and g.list[200].back == g and g.list[7].text == 'xxxxxxx') "
        "assert(g[g.box] == 'keyed') "
        "local _, c1 = g.box.a() local box, c2 = g.box.b() "
        "assert(box == g.box and c1 == 1 and c2 == 11, 'shared upvalue') "
        "assert(g.env() == 'own env') "
        "assert(getfenv(g.box.a) == _G)");
}

TEST_F(PersistenceTest, AnUpvalueThatLeadsBackToItsClosuresIsSharedAgain) {
    // The root is a closure whose upvalue holds a table that holds a second closure with the same
    // upvalue: the upvalue is met again while its own value is still being read.
    const std::string bytes = Persist(R"(
        (function()
            local box = {}
            local function a() return box end
            local function b() return box end
            box.a, box.b = a, b
            return a
        end)())");
    lua_gc(L, LUA_GCSETPAUSE, 0);
    ASSERT_TRUE(Unpersist(bytes, "a"));
    Run("local box = a() assert(box.b() == box and box.a == a)");
}

TEST_F(PersistenceTest, ASuspendedCoroutineResumesWithItsLocals) {
    const std::string bytes = Persist(R"(
        coroutine.create(function(start)
            local sum = start
            while true do sum = sum + coroutine.yield(sum) end
        end))");
    // The sum is 5, then 6, when the coroutine is saved again, so the copy reaches 16 with 10
    // more. The bytes taken before the first resume still give a coroutine that has not started.
    Run("local co = persisted_value assert(coroutine.resume(co, 5)) assert(coroutine.resume(co, 1))");
    const std::string running = Persist("persisted_value");
    ASSERT_TRUE(Unpersist(running, "co"));
    Run("local ok, sum = coroutine.resume(co, 10) assert(ok and sum == 16, tostring(sum))");
    ASSERT_TRUE(Unpersist(bytes, "fresh"));
    Run("local ok, sum = coroutine.resume(fresh, 3) assert(ok and sum == 3)");
}

TEST_F(PersistenceTest, ACoroutineResumesWithRegistersFarAboveItsSavedValues) {
    // The yield uses the lowest registers; the locals declared after it lie far above the values
    // that the thread holds when it is saved, and are written once it resumes.
    std::string names;
    std::string values;
    for (int i = 1; i <= 150; ++i) {
        names += (i > 1 ? ", v" : "v") + std::to_string(i);
        values += (i > 1 ? ", " : "") + std::to_string(i);
    }
    Run("source = coroutine.create(function() coroutine.yield() local " + names + " = " + values +
        " return v1 + v75 + v150 end) assert(coroutine.resume(source))");
    // The reader has to give the thread a stack with room for all registers of its function, not
    // merely for the values saved; 1 + 75 + 150 makes the 226 below.
    const std::string suspended = Persist("source");
    ASSERT_TRUE(Unpersist(suspended, "co"));
    Run("local ok, sum = coroutine.resume(co) assert(ok and sum == 226, tostring(sum))");
}

TEST_F(PersistenceTest, RefusedValuesGiveErrorsAndLeaveTheStack) {
    struct Case {
        const char* expression;
        const char* error;
    };
    const Case cases[] = {
        {"string.len", "Attempt to persist a C function"},
        {"{ f = print }", "Attempt to persist a C function"},
        {"newproxy(true)", "Type not literally persistable by default"},
        {"setmetatable({}, { __persist = false })", "Metatable forbade persistence"},
        {"setmetatable({}, { __persist = 1 })", "__persist not nil, boolean, or function"},
        {"setmetatable({}, { __persist = function() return 1 end })", "__persist function did not return a function"},
        {"{ 1, 0/0 }", "NaN"},
        {"0/0", "NaN"},
    };
    for (const Case& c : cases) {
        Run(std::string("persisted_value = ") + c.expression);
        // A marker below the two arguments: a refused persist must leave a stack of exactly these
        // three slots.
        lua_pushinteger(L, 99);
        lua_utils::PushIgnoredItemTableforSerializeToStack(L);
        lua_getglobal(L, "persisted_value");
        std::string bytes;
        std::string error;
        EXPECT_FALSE(lua_utils::persist(L, bytes, &error)) << c.expression;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.expression << ": " << error;
        EXPECT_EQ(lua_gettop(L), 3);
        lua_settop(L, 0);
    }
}

TEST_F(PersistenceTest, RestorersAndRawRefilling) {
    const std::string bytes = Persist(R"(
        { special = setmetatable({}, { __persist = function(t) return function() return { restored = true } end end }),
          guarded = setmetatable({ field = 1 }, { __newindex = function() error('refused') end }) })");
    // The function that __persist returns is what gets written, and the reader calls it to make
    // `special`. `guarded` can come back only if its field is set raw, past the __newindex that
    // raises an error.
    ASSERT_TRUE(Unpersist(bytes, "r"));
    Run("assert(r.special.restored) assert(r.guarded.field == 1)");
}

TEST_F(PersistenceTest, ScriptsPersistDataButCannotLoadCode) {
    // Writing a function is allowed; it is the reading function open to scripts that turns it
    // down.
    Run("local bytes = persistence.persist({}, { 1, 'two', { three = true } }) "
        "local t = persistence.unpersist({}, bytes) assert(t[2] == 'two' and t[3].three) "
        "local code = persistence.persist({}, function() return 1 end) "
        "local ok, err = pcall(persistence.unpersist, {}, code) "
        "assert(not ok and err:find('functions are not accepted'), err)");
}

TEST_F(PersistenceTest, CutAndDamagedInputIsRefusedWithoutHarm) {
    lua_gc(L, LUA_GCSETPAUSE, 0);
    const std::string bytes = Persist(R"(
        (function()
            local shared = { 1, 2, 3 }
            local co = coroutine.create(function(x)
                local function inner() return shared end
                local y = coroutine.yield(x)
                return inner(), y
            end)
            coroutine.resume(co, 'start')
            return { co = co, shared = shared, text = 'some text', n = 2.5 }
        end)())");
    // Every proper prefix, the empty one included, must be refused, so no cut record may pass as a
    // complete one.
    for (size_t length = 0; length < bytes.size(); ++length) {
        std::string error;
        EXPECT_FALSE(Unpersist(bytes.substr(0, length), "cut", &error)) << length;
    }
    // The fixed seed gives the same damage in each run.
    std::mt19937 random(4357);
    for (int round = 0; round < 3000; ++round) {
        std::string damaged = bytes;
        const int flips = 1 + static_cast<int>((random() & 0x7FFFFFFF) % 3);
        for (int i = 0; i < flips; ++i) {
            const size_t at = (random() & 0x7FFFFFFF) % damaged.size();
            damaged[at] = static_cast<char>(random() & 0xFF);
        }
        // The result is not checked, since a changed byte inside a string or a number can still
        // load. What loads is stored and collected but never resumed.
        Unpersist(damaged, "damaged");
        // A full collection walks what was loaded, so a broken object shows up near the round that
        // made it.
        if (round % 100 == 0)
            lua_gc(L, LUA_GCCOLLECT, 0);
    }
    Run("damaged = nil cut = nil collectgarbage('collect')");
    ASSERT_TRUE(Unpersist(bytes, "whole"));
    Run("local ok, a, b = coroutine.resume(whole.co, 'end') assert(ok and a == whole.shared and b == 'end')");
}

// An open upvalue whose slot is out of order is refused before it leaves the set of upvalues that
// the reader frees on every way out; otherwise each refusal would leak one upvalue for good.
TEST_F(PersistenceTest, AnOpenUpvalueInTheWrongSlotIsRefusedWithoutLeaking) {
    Run("source = coroutine.create(function() local kept = 1 coroutine.yield(function() return kept end) end) "
        "assert(coroutine.resume(source))");
    std::string bytes = Persist("source");
    // The thread record ends with the slot of its last open upvalue and the nil that closes the list.
    const size_t slotAt = bytes.size() - 12;
    // Nil is written as eight zero bytes, which leaves the four before them for the slot.
    ASSERT_EQ(bytes.substr(slotAt + 4), std::string(8, '\0'));
    ASSERT_TRUE(Unpersist(bytes, "whole"));
    bytes.replace(slotAt, 4, 4, '\xFF');

    // Lua gives its memory use as whole kilobytes and a remainder in bytes, so 1024 * count +
    // remainder is the exact figure. Collecting first leaves just what is still held.
    auto liveBytes = [this] {
        lua_gc(L, LUA_GCCOLLECT, 0);
        return 1024 * lua_gc(L, LUA_GCCOUNT, 0) + lua_gc(L, LUA_GCCOUNTB, 0);
    };
    std::string error;
    // One refusal comes before the measurement, so that anything set up once is not counted as
    // growth.
    ASSERT_FALSE(Unpersist(bytes, "damaged", &error));
    EXPECT_NE(error.find("the order of open upvalues"), std::string::npos) << error;
    const int before = liveBytes();
    constexpr int kRefusals = 200;
    for (int i = 0; i < kRefusals; ++i)
        Unpersist(bytes, "damaged");
    // An upvalue takes more than a pointer, so one leaked per refusal would pass this bound, which
    // is 1600 bytes with 8-byte pointers.
    EXPECT_LT(liveBytes() - before, kRefusals * int(sizeof(void*)));
}

TEST_F(PersistenceTest, DeepNestingIsRefusedBothWays) {
    Run("deep = {} local t = deep for i = 1, 5000 do t.next = {} t = t.next end");
    lua_utils::PushIgnoredItemTableforSerializeToStack(L);
    lua_getglobal(L, "deep");
    std::string bytes;
    std::string error;
    EXPECT_FALSE(lua_utils::persist(L, bytes, &error));
    EXPECT_NE(error.find("nested too deeply"), std::string::npos);
    lua_settop(L, 0);

    // Hand-made: tables inside tables far beyond the limit.
    std::string nested;
    // persist refuses to write this depth, so the stream is built by hand: each table's first key
    // is followed by the next table as its value. Keys are numbered from 100001 to stay clear of
    // the tables' 1 to 5000. No table is closed at the end, so the depth check has to act before
    // the input runs out.
    for (int32_t i = 1; i <= 5000; ++i) {
        nested += Ints({1, i, 5, 0, 0, 0});           // new table, literal, no metatable
        nested += Ints({1, 100000 + i, 4, 1}) + "k";  // key "k"
    }
    EXPECT_FALSE(Unpersist(nested, "nested", &error));
    EXPECT_NE(error.find("nested too deeply"), std::string::npos);
}

TEST_F(PersistenceTest, GlobalsMergeIntoTheCurrentTable) {
    Run("globals = { a = 1, b = { 2 } }");
    std::ostringstream out;
    ASSERT_TRUE(lua_utils::save_global(out, "globals"));
    Run("globals = { a = 5, c = 3 }");
    std::istringstream in(out.str());
    ASSERT_TRUE(lua_utils::load_global(in, "globals"));
    // a is overwritten, b is added, and c, absent from the saved table, stays.
    Run("assert(globals.a == 1 and globals.b[1] == 2 and globals.c == 3)");

    // A global that is no table gives way to a new one with n = 0, and the merge goes into that.
    Run("globals = 7");
    std::istringstream again(out.str());
    ASSERT_TRUE(lua_utils::load_global(again, "globals"));
    Run("assert(type(globals) == 'table' and globals.n == 0 and globals.a == 1)");

    Run("globals = { f = print }");
    std::ostringstream refused;
    EXPECT_FALSE(lua_utils::save_global(refused, "globals"));
    EXPECT_TRUE(refused.str().empty());
    EXPECT_TRUE(Reported("Attempt to persist a C function"));
    EXPECT_EQ(lua_gettop(L), 0);
}

}  // namespace
