/*
 * Checks how PreprocessRoomScript turns the keywords of macro room scripts into Lua text. A table
 * of small inputs pins the exact output, spaces included; separate tests cover line ends, the
 * automatic dialogue, handler numbering and long lines. The last test expands a longer script and
 * lets Lua compile it, which shows that the pieces fit together. No expanded script is run, so the
 * functions it names need not exist.
 */
#include <gtest/gtest.h>

#include "lauxlib.h"
#include "lua.h"
#include "scripting/preprocessor.h"

namespace {

// Opening that PAUSE and OBJECT_SAY put before their call. The asserts go link by link, so a nil
// is named before the next call would index it. The `if` is left open, and each expected output
// closes it with its own ` end`.
const std::string kGuard =
    "assert(Room(), \"room\");assert(Room():GetRoomSound(), \"roomsound\");"
    "assert(Room():GetRoomSound():GetCurrentDlg(), \"currentDlg\");"
    "if Room():GetRoomSound():GetCurrentDlg() == __currentDialog then ";

struct Case {
    const char* name;
    std::string input;
    std::string output;
    // gtest finds this friend by argument-dependent lookup and prints the short name in place of
    // the whole struct.
    friend void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }
};

class PreprocessorCases : public ::testing::TestWithParam<Case> {};

TEST_P(PreprocessorCases, Expands) {
    EXPECT_EQ(PreprocessRoomScript(GetParam().input), GetParam().output);
}

// Each case is a separate call, so handler numbers start at 0 in every one. In `SLEEP DISABLE 2`
// the keyword met while SLEEP looks for its argument is expanded first, giving Disable and then
// Sleep(2), but START_DLG takes the word SAY as a plain dialogue name. Keywords are recognised
// only as whole words between spaces or line ends: a tab or a semicolon attached to one leaves the
// text unchanged. The name at the start of a case becomes part of the test's name, so it must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Keywords, PreprocessorCases,
    ::testing::Values(
        Case{"handler", "ON_ROOM_LOAD\nx = 1\nend",
             "OnEvent(Enums.OnLoad, \"OnLoad_0\") function OnLoad_0(eventId)\nx = 1\nend"},
        Case{"object_filter", "ON_MOVE_START box\n",
             "OnEvent(Enums.OnMoveStart, \"OnMoveStart_0\") function OnMoveStart_0(eventId, objectId, direction) "
             "assert(box ~= nil, \"Object box does not exist.\") if objectId ~= box then return end "
             "local posX = ObjectX(objectId) local posY = ObjectY(objectId) \n"},
        Case{"object_on_next_line", "ON_INIT\nx",
             "OnEvent(Enums.OnInit, \"OnInit_0\") function OnInit_0(eventId, objectId)"
             "assert(\n ~= nil, \"Object \n does not exist.\") if objectId ~= \n then return end "
             "local posX = ObjectX(objectId) local posY = ObjectY(objectId) x"},
        Case{"begin_prologue", "ON_ROOM_BEGIN",
             "OnEvent(Enums.OnStart, \"OnStart_0\") function OnStart_0(eventId)"
             "globals.brArray={} globals.br_time=0 __had_begin__ = true"},
        Case{"sleep", "SLEEP 2", " Sleep(2) "}, Case{"pause", "PAUSE 2", " " + kGuard + "Sleep(2) end"},
        Case{"keyword_before_argument", "SLEEP DISABLE 2", " Disable(eventId) Sleep(2) "},
        Case{"death_dialog", "START_DEATH_DLG d1",
             " StartDlg(\"d1\", __surviveAbsTime, true) local __currentDialog = \"d1\""},
        Case{"dialog_named_by_keyword", "START_DLG SAY x",
             " StartDlg(\"SAY\", __surviveAbsTime, false) local __currentDialog = \"SAY\" x"},
        Case{"object_say", "OBJECT_SAY a b c", " " + kGuard + "  ObjectSay(\"a\",b,\"c\") end"},
        Case{"branch_once_cond", "BR_ONCE_COND 3 x>2",
             " if (sw == 3)and ((globals.brArray[3] == nil) or (globals.brArray[3] == 0)) and ( x>2) then"},
        Case{"branch", "BR 1",
             " if (sw == 1)and ((globals.brArray[1] == nil) or (math.random(1, globals.brArray[1]+2) == 1)) then"},
        Case{"fade", "FADE_TO_BLACK FADE_TO_WHITE 2", "  FadeToWhite(2) "},
        Case{"timers", "ON_TIMER 5 TIMER Name",
             " OnTimer(5, \"On_Timer0\") function On_Timer0(eventId) if __had_begin__ == nil then return end   "
             "function Name(eventId) if __had_begin__ == nil then return end "},
        Case{"survive", "SURVIVE 300", " local __surviveAbsTime = Survive(eventId, 300) "},
        Case{"tab_hides_keyword", "SLEEP\t2", "SLEEP\t2"}, Case{"keyword_with_semicolon", "DISABLE;", "DISABLE;"},
        Case{"missing_argument", "x SLEEP", "x "}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// The object name stands right before the line end, so a carriage return left in place would
// become part of `fish` in the generated comparison.
TEST(Preprocessor, CarriageReturnsBeforeLineFeedsAreDropped) {
    const std::string lf = "ON_MOVE_START fish\nSLEEP 2\nPAUSE 1\nend\n";
    const std::string crlf = "ON_MOVE_START fish\r\nSLEEP 2\r\nPAUSE 1\r\nend\r\n";
    EXPECT_EQ(PreprocessRoomScript(crlf), PreprocessRoomScript(lf));
    EXPECT_EQ(PreprocessRoomScript("x\ry"), "x\ry");  // a lone CR belongs to its word
}

// Looks for fragments only: the dialogue starts, the coroutine yields until the sound ends, and
// the dialogue is stopped only if it is still the current one.
TEST(Preprocessor, AutoDialogWaitsForEachLine) {
    const std::string out = PreprocessRoomScript("AUTO_DLG talk");
    EXPECT_NE(out.find("StartDlg(\"talk\", __surviveAbsTime, false) "), std::string::npos);
    EXPECT_NE(out.find("coroutine.yield(\"sound_end\", handle) "), std::string::npos);
    EXPECT_NE(out.find("if Room():GetRoomSound():GetCurrentDlg() == __currentDialog then StopDlg() end "),
              std::string::npos);
}

// Generated handlers are global Lua functions, so two texts loaded into one state with the same
// numbers would overwrite each other's handlers. The third argument returns the next free number,
// to be passed as the start for the following text.
TEST(Preprocessor, HandlerNumbersCarryOnFromAGivenStart) {
    int next = 0;
    // One counter serves all kinds of handler: the load event takes 0, the timer takes 1, and 2 is
    // returned.
    const std::string room = PreprocessRoomScript("ON_ROOM_LOAD end ON_TIMER 1 end", 0, &next);
    EXPECT_NE(room.find("OnLoad_0"), std::string::npos);
    EXPECT_NE(room.find("On_Timer1"), std::string::npos);
    EXPECT_EQ(next, 2);
    // `next` is both the start and the place for the result: the handler takes 2 and leaves 3.
    const std::string idle = PreprocessRoomScript("ON_ROOM_LOAD end", next, &next);
    EXPECT_NE(idle.find("OnLoad_2"), std::string::npos);
    EXPECT_EQ(next, 3);
}

TEST(Preprocessor, LongLinesPassWhole) {
    // The line holds no keyword, so it must come back unchanged. Doubling it also checks that the
    // text after the first long line is kept.
    const std::string line = "x = '" + std::string(5000, 'a') + "'\n";
    EXPECT_EQ(PreprocessRoomScript(line + line), line + line);
}

}  // namespace

namespace {

TEST(Preprocessor, AMacroScriptWithCrLfLineEndsCompiles) {
    // BR_ONCE_COND opens an `if` that needs its own `end` besides the handler's, and PAUSE and
    // OBJECT_SAY close theirs themselves. An expansion with one `end` too many or too few would
    // make the compilation fail.
    const std::string script =
        "ON_ROOM_BEGIN\r\n"
        "  SURVIVE 100\r\n"
        "  START_DLG intro\r\n"
        "  SAY hello\r\n"
        "  PAUSE 1\r\n"
        "  OBJECT_SAY fish 2 bye\r\n"
        "  STOP_DLG intro\r\n"
        "end\r\n"
        "ON_MOVE_START box\r\n"
        "  BR_ONCE_COND 1 posX>2\r\n"
        "    SLEEP 2\r\n"
        "    REG_BR\r\n"
        "  end\r\n"
        "  if ANY_DIALOG then DISABLE end\r\n"
        "  AUTO_DEATH_DLG last\r\n"
        "  FADE_TO_WHITE 0.5\r\n"
        "end\r\n"
        "ON_TIMER 3\r\n"
        "  DIALOG_WAIT\r\n"
        "end\r\n";
    const std::string lua = PreprocessRoomScript(script);
    lua_State* L = luaL_newstate();
    // luaL_loadstring only compiles the chunk, so a bare state without the standard libraries is
    // enough.
    const int status = luaL_loadstring(L, lua.c_str());
    // After a failed load the error message is on top of the stack. It must be read before
    // lua_close, which frees the string.
    EXPECT_EQ(status, 0) << lua_tostring(L, -1) << "\n" << lua;
    lua_close(L);
}

}  // namespace
