/*
 * Turns a room script, Lua mixed with upper-case keywords, into plain Lua text in one pass. Tokens
 * cuts the text, blanks are copied, and Preprocessor::Apply sends each other token through one
 * ordered chain of tests. A keyword either writes its Lua at once or sets a pending state that a
 * later token fills in as argument. Handler names take their number from one running counter,
 * which the caller passes in and can read back. The generated code also depends on itself: dialog
 * keywords share the locals __currentDialog and __surviveAbsTime, branch keywords share
 * globals.brArray.
 */
#include "scripting/preprocessor.h"

#include <array>
#include <string_view>

namespace {

// One keyword that opens an event handler. handlerBase is used twice, as the Enums member and as
// the start of the function name; parameters is pasted verbatim, parentheses included. With
// takesObject set, a token after the keyword names the object that the handler is limited to.
struct EventKeyword {
    std::string_view keyword;
    std::string_view handlerBase;  // the name of the event in the script table Enums
    std::string_view parameters;
    bool takesObject;
};

// In rule order; ON_CRITTER_EXIT and ON_DISAPPEAR make the same kind of handler.
constexpr std::array<EventKeyword, 31> kEventKeywords = {{
    {"ON_ROOM_LOAD", "OnLoad", "(eventId)", false},
    {"ON_ROOM_BEGIN", "OnStart", "(eventId)", false},
    {"ON_STABLE_STATE", "OnStableState", "(eventId)", false},
    {"ON_QUIET_STATE", "OnQuietState", "(eventId)", false},
    {"ON_ROOM_RESTART", "OnRestart", "(eventId)", false},
    {"ON_ROOM_LOST", "OnLost", "(eventId)", false},
    {"ON_MOVE_START", "OnMoveStart", "(eventId, objectId, direction)", true},
    {"ON_MOVE_STOP", "OnMoveStop", "(eventId, objectId, direction)", true},
    {"ON_MOVE_BEGIN", "OnMoveBegin", "(eventId, objectId, direction, duration)", true},
    {"ON_MOVE_END", "OnMoveEnd", "(eventId, objectId, direction)", true},
    {"ON_FALL_START", "OnFallStart", "(eventId, objectId, direction)", true},
    {"ON_FALL_STOP", "OnFallStop", "(eventId, objectId, direction)", true},
    {"ON_FALL_BEGIN", "OnFallBegin", "(eventId, objectId, direction, duration)", true},
    {"ON_FALL_END", "OnFallEnd", "(eventId, objectId, direction)", true},
    {"ON_INIT", "OnInit", "(eventId, objectId)", true},
    {"ON_CRITTER_EXIT", "OnDisappear", "(eventId, objectId)", true},
    {"ON_DISAPPEAR", "OnDisappear", "(eventId, objectId)", true},
    {"ON_DEATH", "OnDeath", "(eventId, objectId, deathType)", true},
    {"ON_ACTIVATE", "OnActivate", "(eventId, objectId)", true},
    {"ON_DEACTIVATE", "OnDeactivate", "(eventId, objectId)", true},
    {"ON_CRIT_MOVE", "OnSuccessfullMoveAttempt", "(eventId, objectId, dir)", true},
    {"ON_CRIT_FAIL", "OnUnsuccessfullMoveAttempt", "(eventId, objectId, dir)", true},
    {"ON_STAR_COLLECT", "OnStarCollect", "(eventId, objectId, who)", true},
    {"ON_TALK_BEGIN", "OnTalkBegin", "(eventId, objectId)", true},
    {"ON_TALK_END", "OnTalkEnd", "(eventId, objectId)", true},
    {"ON_WATER_ENTERED", "OnWaterEntered", "(eventId, objectId)", true},
    {"ON_WATER_LEFT", "OnWaterLeft", "(eventId, objectId)", true},
    {"ON_IDLE_CHITCHAT", "OnIdleChitChat", "(eventId)", false},
    {"ON_GENERIC_STAR", "OnGenericStar", "(eventId, who)", false},
    {"ON_GENERIC_EXIT", "OnGenericExit", "(eventId, blocked, who)", false},
    {"ON_GENERIC_DEATH", "OnGenericDeath", "(eventId, victim, killer)", false},
}};

constexpr std::string_view kCurrentDialog = "Room():GetRoomSound():GetCurrentDlg()";

// These take no argument and set no pending state. A keyword matches only as a whole token, so
// DISABLE does not catch DISABLE_CONTROL.
struct FixedExpansion {
    std::string_view keyword;
    std::string_view text;
};

// Keywords that stand for a fixed text, between the timer keywords and SLEEP in rule order.
constexpr std::array<FixedExpansion, 7> kControlKeywords = {{
    {"DISABLE", "Disable(eventId)"},
    {"GLOBAL_DISABLE", "GlobalDisable(eventId)"},
    {"DISABLE_CONTROL", "Room():DisableControl()"},
    {"ENABLE_CONTROL", "Room():EnableControl()"},
    {"DISABLE_END", "Room():DisableEnd()"},
    {"ENABLE_END", "Room():EnableEnd()"},
    {"BREAK_CONTROL", "Room():BreakControl()"},
}};

// Leaves its if block open, so whoever writes this must also write the closing "end". The asserts
// check the chain link by link, so that a failure names the missing part.
constexpr std::string_view kDialogGuard =
    "assert(Room(), \"room\");"
    "assert(Room():GetRoomSound(), \"roomsound\");"
    "assert(Room():GetRoomSound():GetCurrentDlg(), \"currentDlg\");"
    "if Room():GetRoomSound():GetCurrentDlg() == __currentDialog then ";

// Counts one more run of branch sw: nil becomes 1, 1 becomes 2. The conditions from WriteBranch
// read this count, so a branch body without REG_BR leaves its own odds unchanged.
constexpr std::string_view kRegisterBranch =
    "if (globals.brArray[sw] == nil) then globals.brArray[sw] = 1 else globals.brArray[sw] = "
    "globals.brArray[sw] + 1 end";

enum class SayForm { kPlain, kToPlayer, kObject };
// The Once kinds need a count of nil or 0, the Random kinds get less likely as the count grows.
// The Cond kinds read one more argument, and kNone means that no branch awaits its name.
enum class BranchKind { kNone, kRandom, kOnce, kRandomCond, kOnceCond };

// Blanks, line feeds and runs of other bytes, in order. A carriage return right before a line
// feed is dropped, so that scripts with CR LF line ends read as their LF form.
class Tokens {
public:
    explicit Tokens(const std::string& text) : text_(text) {}

    // Returns false only at the end of the text. The token is a view into the text, not a copy.
    bool Next(std::string_view& token) {
        if (pos_ < text_.size() && text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n')
            ++pos_;
        if (pos_ >= text_.size())
            return false;
        const size_t start = pos_;
        if (text_[pos_] == ' ' || text_[pos_] == '\n') {
            ++pos_;
        } else {
            // Only blanks and line ends separate tokens. Tabs and punctuation stay inside, so
            // "SLEEP(" is not the keyword SLEEP. In "a\r\n" the run stops at the carriage return,
            // which the next call skips before it returns the line feed.
            while (pos_ < text_.size() && text_[pos_] != ' ' && text_[pos_] != '\n' &&
                   !(text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n'))
                ++pos_;
        }
        token = std::string_view(text_).substr(start, pos_ - start);
        return true;
    }

    // A further argument: the next token that is not a blank, taken as it stands; empty at the end.
    std::string_view NextArgument() {
        std::string_view token;
        while (Next(token)) {
            if (token != " ")
                return token;
        }
        return {};
    }

private:
    // Held by reference, so the text must outlive this object and every token taken from it.
    const std::string& text_;
    size_t pos_ = 0;
};

class Preprocessor {
public:
    Preprocessor(const std::string& text, int counter) : tokens_(text), counter_(counter) {
        out_.reserve(text.size() * 2);
    }

    // Works for one call per object, since the result is moved out of out_ and the tokens are used
    // up.
    std::string Run(int* endCounter) {
        std::string_view token;
        while (tokens_.Next(token)) {
            // Blanks bypass Apply, so the blank between a keyword and its argument does not count
            // as the argument. A line feed does go through Apply, so an argument has to stand on
            // the same line as its keyword.
            if (token == " ")
                out_ += token;
            else
                Apply(token);
        }
        // The first unused number; a caller that passes it on as the next start counter keeps
        // handler names distinct. May be null.
        if (endCounter)
            *endCounter = counter_;
        return std::move(out_);
    }

private:
    // The rules in their order: the first that holds applies.
    void Apply(std::string_view token) {
        // Tests nearer the top win even while an argument is awaited: an event keyword after
        // START_DLG still opens a handler, whereas STOP_DLG there is taken as the dialog name,
        // because its test comes later.
        if (ApplyEventKeyword(token))
            return;
        if (token == "ON_TIMER") {
            timerPending_ = true;
        } else if (token == "TIMER") {
            namedTimerPending_ = true;
        } else if (ApplyControlKeyword(token)) {
        } else if (token == "SLEEP") {
            sleepPending_ = true;
        } else if (token == "PAUSE") {
            pausePending_ = true;
        } else if (token == "SURVIVE") {
            survivePending_ = true;
        } else if (token == "ANY_DIALOG") {
            Write("(", kCurrentDialog, " ~= \"\")");
        } else if (token == "NO_DIALOG") {
            Write("(", kCurrentDialog, " == \"\")");
        } else if (token == "RUNNING_DIALOG") {
            Write(kCurrentDialog);
        } else if (token == "DIALOG_WAIT") {
            Write("while (", kCurrentDialog, " ~= \"\") do Sleep(1) end");
        } else if (token == "START_DLG" || token == "START_DEATH_DLG") {
            startDialogPending_ = true;
            deathDialog_ = token == "START_DEATH_DLG";
        } else if (startDialogPending_) {
            startDialogPending_ = false;
            WriteStartDialog(token);
        } else if (token == "STOP_DLG") {
            stopDialogPending_ = true;
        } else if (stopDialogPending_) {
            stopDialogPending_ = false;
            // Stops the dialog only while it is still the one this handler started.
            Write("if ", kCurrentDialog, " == __currentDialog then ", "  StopDlg(\"", token, "\") end");
        } else if (token == "SAY" || token == "SAY_TO_PLAYER" || token == "OBJECT_SAY") {
            sayPending_ = true;
            sayForm_ = token == "SAY"             ? SayForm::kPlain
                       : token == "SAY_TO_PLAYER" ? SayForm::kToPlayer
                                                  : SayForm::kObject;
        } else if (token == "AUTO_DLG" || token == "AUTO_DEATH_DLG") {
            autoDialogPending_ = true;
            deathDialog_ = token == "AUTO_DEATH_DLG";
        } else if (autoDialogPending_) {
            autoDialogPending_ = false;
            WriteAutoDialog(token);
        } else if (sayPending_) {
            sayPending_ = false;
            WriteSay(token);
        } else if (token == "FADE_TO_BLACK") {
            fadeToBlackPending_ = true;
        } else if (token == "FADE_TO_WHITE") {
            fadeToWhitePending_ = true;
        } else if (fadeToBlackPending_ || fadeToWhitePending_) {
            // One argument serves both flags; if both are set, white wins and black is dropped.
            Write(fadeToWhitePending_ ? "FadeToWhite(" : "FadeToBlack(", token, ") ");
            fadeToBlackPending_ = fadeToWhitePending_ = false;
        } else if (token == "BR") {
            branch_ = BranchKind::kRandom;
        } else if (token == "BR_ONCE") {
            branch_ = BranchKind::kOnce;
        } else if (token == "BR_COND") {
            branch_ = BranchKind::kRandomCond;
        } else if (token == "BR_ONCE_COND") {
            branch_ = BranchKind::kOnceCond;
        } else if (token == "REG_BR") {
            Write(kRegisterBranch);
        } else if (branch_ != BranchKind::kNone) {
            // WriteBranch reads branch_, so it can be reset only afterwards.
            WriteBranch(token);
            branch_ = BranchKind::kNone;
        } else if (objectFilterPending_) {
            objectFilterPending_ = false;
            Write("assert(", token, " ~= nil, \"Object ", token, " does not exist.\") ");
            // The event fires for any object, so the handler returns early unless the object is
            // the named one.
            Write("if objectId ~= ", token, " then return end ");
            Write("local posX = ObjectX(objectId) ", "local posY = ObjectY(objectId) ");
        } else if (timerPending_) {
            timerPending_ = false;
            // With the counter at 7, "ON_TIMER 5" gives OnTimer(5, "On_Timer7") and opens function
            // On_Timer7(eventId). The script itself supplies the function's "end".
            const std::string name = "On_Timer" + std::to_string(counter_++);
            Write("OnTimer(", token, ", \"", name, "\") ", "function ", name, "(eventId) ");
            // __had_begin__ is set by the ON_ROOM_BEGIN handler, so a timer that fires before it
            // does nothing.
            Write("if __had_begin__ == nil then return end ");
        } else if (namedTimerPending_) {
            namedTimerPending_ = false;
            Write("function ", token, "(eventId) ", "if __had_begin__ == nil then return end ");
        } else if (sleepPending_ || pausePending_) {
            // PAUSE is SLEEP inside the dialog guard: it waits only while the handler's own dialog
            // is current.
            if (pausePending_)
                Write(kDialogGuard);
            Write("Sleep(", token, ") ");
            if (pausePending_)
                Write("end");
            sleepPending_ = pausePending_ = false;
        } else if (survivePending_) {
            survivePending_ = false;
            // StartDlg receives this local, so SURVIVE has to come before START_DLG or AUTO_DLG in
            // the same Lua scope.
            Write("local __surviveAbsTime = Survive(eventId, ", token, ") ");
        } else {
            out_ += token;
        }
    }

    bool ApplyEventKeyword(std::string_view token) {
        for (const EventKeyword& event : kEventKeywords) {
            if (token != event.keyword)
                continue;
            // With the counter at 4, ON_DEATH registers and opens OnDeath_4, and the counter moves
            // to 5.
            const std::string name = std::string(event.handlerBase) + "_" + std::to_string(counter_++);
            Write("OnEvent(Enums.", event.handlerBase, ", \"", name, "\")", " ", "function ", name, event.parameters);
            // Sets up the globals that the branch and timer code reads in other handlers.
            if (event.keyword == "ON_ROOM_BEGIN")
                Write("globals.brArray={} globals.br_time=0 __had_begin__ = true");
            // Assigned rather than only set, so an event without an object also cancels a request
            // left by an earlier one.
            objectFilterPending_ = event.takesObject;
            return true;
        }
        return false;
    }

    bool ApplyControlKeyword(std::string_view token) {
        for (const FixedExpansion& control : kControlKeywords) {
            if (token == control.keyword) {
                Write(control.text);
                return true;
            }
        }
        return false;
    }

    // Declares __currentDialog, which the guards of SAY, PAUSE and STOP_DLG compare with, so those
    // must follow in the same Lua scope.
    void WriteStartDialog(std::string_view name) {
        Write("StartDlg(\"", name, "\", __surviveAbsTime, ", deathDialog_ ? "true" : "false", ") ");
        Write("local __currentDialog = \"", name, "\"");
    }

    void WriteAutoDialog(std::string_view name) {
        Write("StartDlg(\"", name, "\", __surviveAbsTime, ", deathDialog_ ? "true" : "false", ") ");
        Write("local __currentDialog = \"", name, "\" ", "local __sayIndex = 1 ");
        Write("while ", kCurrentDialog, " == __currentDialog and Room():GetRoomSound():CanSay(__sayIndex) do ");
        Write("local handle = Room():GetRoomSound():SayAuto(__sayIndex) ", "coroutine.yield(\"sound_end\", handle) ");
        Write("__sayIndex = __sayIndex + 1 ");
        Write("if ", kCurrentDialog, " == __currentDialog then Sleep(0.25) end ", "end ");
        Write("if ", kCurrentDialog, " == __currentDialog then StopDlg() end ");
    }

    void WriteSay(std::string_view first) {
        Write(kDialogGuard);
        switch (sayForm_) {
            case SayForm::kPlain:
                Write("  Say(\"", first, "\") ");
                break;
            case SayForm::kToPlayer:
                Write("  SayToPlayer(\"", first, "\") ");
                break;
            case SayForm::kObject: {
                // Read in two statements because C++ leaves the order of evaluating call arguments
                // open. "OBJECT_SAY a b c" gives ObjectSay("a",b,"c"): the second is a bare Lua
                // expression, the others are strings.
                const std::string_view second = tokens_.NextArgument();
                const std::string_view third = tokens_.NextArgument();
                Write("  ObjectSay(\"", first, "\",", second, ",\"", third, "\") ");
                break;
            }
        }
        Write("end");
    }

    // "BR 3" opens an if that holds when sw is 3 and the branch has no count yet, or else with
    // chance 1 in count + 2: 1 in 3 after one REG_BR, 1 in 4 after two. The script closes the
    // block.
    void WriteBranch(std::string_view name) {
        Write("if (sw == ", name, ")");
        if (branch_ == BranchKind::kOnce || branch_ == BranchKind::kOnceCond)
            Write("and ((globals.brArray[", name, "] == nil) or (globals.brArray[", name, "] == 0))");
        else
            Write("and ((globals.brArray[", name, "] == nil) or (math.random(1, globals.brArray[", name, "]+2) == 1))");
        // The condition is a single token, so it must be written without blanks, as in x>1.
        if (branch_ == BranchKind::kRandomCond || branch_ == BranchKind::kOnceCond)
            Write(" and ( ", tokens_.NextArgument(), ")");
        Write(" then");
    }

    // Appends the pieces from left to right.
    template <typename... Pieces>
    void Write(const Pieces&... pieces) {
        ((out_ += pieces), ...);
    }

    Tokens tokens_;
    std::string out_;
    // Next free number, shared by event and ON_TIMER handlers.
    int counter_;
    // Several of these can be set at once; the order of tests in Apply then decides, not the order
    // of the keywords. After BR and SLEEP, the next plain token goes to BR and the one after it to
    // SLEEP.
    bool objectFilterPending_ = false;
    bool startDialogPending_ = false;
    bool stopDialogPending_ = false;
    bool sayPending_ = false;
    SayForm sayForm_ = SayForm::kPlain;
    bool autoDialogPending_ = false;
    bool deathDialog_ = false;
    bool fadeToBlackPending_ = false;
    bool fadeToWhitePending_ = false;
    BranchKind branch_ = BranchKind::kNone;
    bool timerPending_ = false;
    bool namedTimerPending_ = false;
    bool sleepPending_ = false;
    bool pausePending_ = false;
    bool survivePending_ = false;
};

}  // namespace

// Each call starts with no keyword pending. From 10, a script with two event keywords and one
// completed ON_TIMER ends at 13.
std::string PreprocessRoomScript(const std::string& text, int startCounter, int* endCounter) {
    return Preprocessor(text, startCounter).Run(endCounter);
}
