/*
 * Runs script functions as Lua threads and keeps those threads from being collected while they are
 * needed. The anchor is a key in a global table: construction and set_state take one, a copy takes
 * another, a move hands it over and release gives it back. run resumes the thread, updates the
 * status, reports errors and collects the values left on the thread's stack. Nested runs share
 * g_running, which each one sets for its resume and restores afterwards.
 */
#include "lua_utils/coroutine.h"

#include "lauxlib.h"
#include "lua_utils/assert.h"
#include "lua_utils/error_text.h"
#include "lua_utils/raw_globals.h"
#include "lua_utils/script_limits.h"

namespace lua_utils::internal {
namespace {

const char* const kTableName = "coroutines";
const char* const kRunName = "lua_utils::internal::coroutine::run";
// Slots that one operation pushes on the parent's stack at most.
constexpr int kSlotsNeeded = 4;

// Innermost thread being resumed: nested resumes take over its C-call depth, so endless recursion
// through events ends in a Lua error instead of a stack overflow.
lua_State* g_running = nullptr;

}  // namespace

void push_coroutines_table(lua_State* L) {
    push_global(L, kTableName);
    if (lua_istable(L, -1))
        return;
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushnumber(L, 0);
    lua_pushstring(L, "n");
    // lua_rawset expects the key below the value. The number was pushed first, so this turns
    // table, 0, "n" into table, "n", 0.
    lua_insert(L, -2);
    lua_rawset(L, -3);
    // One reference goes to set_global, the other stays on the stack as this function's result.
    lua_pushvalue(L, -1);
    set_global(L, kTableName);
}

lua_State* running_thread() {
    return g_running;
}

coroutine::coroutine(lua_State* parent, const std::string& function) : name_(function), parent_state_(parent) {
    // A manager that a script made for itself has no state: its coroutines hold no thread and never run.
    if (!parent)
        return;
    push_coroutines_table(parent);
    state_ = lua_newthread(parent);
    // luaL_ref pops the thread and stores it in the table just below it. From here on the key
    // protects the thread from the collector.
    ref_ = luaL_ref(parent, -2);
    lua_pop(parent, 1);
    push_global(parent, function.c_str());
    // The first lua_resume expects the function on the thread's own stack, below the arguments.
    lua_xmove(parent, state_, 1);
    status_ = created;
}

// The other members start with their defaults and hold no key, so the release inside operator=
// returns at once.
coroutine::coroutine(const coroutine& other) : status_(finished) {
    *this = other;
}

coroutine::coroutine(coroutine&& other) noexcept
    : name_(std::move(other.name_)),
      state_(other.state_),
      parent_state_(other.parent_state_),
      ref_(other.ref_),
      status_(other.status_) {
    // With its key gone, the source's destructor releases nothing, so the key is freed only once.
    other.ref_ = LUA_NOREF;
    other.state_ = nullptr;
}

coroutine& coroutine::operator=(const coroutine& other) {
    if (this == &other)
        return *this;
    release();
    name_ = other.name_;
    state_ = other.state_;
    parent_state_ = other.parent_state_;
    status_ = other.status_;
    // The copy shares the thread but must not share the key, or the first object to be released
    // would free the other's anchor. If no new key can be taken below, ref_ stays LUA_NOREF and
    // run does nothing on this copy.
    ref_ = LUA_NOREF;
    if (parent_state_ && other.ref_ != LUA_NOREF && lua_checkstack(parent_state_, kSlotsNeeded)) {
        push_global(parent_state_, kTableName);
        if (lua_istable(parent_state_, -1)) {
            lua_rawgeti(parent_state_, -1, other.ref_);
            ref_ = luaL_ref(parent_state_, -2);
        } else {
            LU_REPORT("lua_utils::internal::coroutine::operator=", "lua_istable(parent_state, -2)", "");
        }
        lua_pop(parent_state_, 1);
    }
    return *this;
}

coroutine& coroutine::operator=(coroutine&& other) noexcept {
    if (this == &other)
        return *this;
    release();
    name_ = std::move(other.name_);
    state_ = other.state_;
    parent_state_ = other.parent_state_;
    ref_ = other.ref_;
    status_ = other.status_;
    other.ref_ = LUA_NOREF;
    other.state_ = nullptr;
    return *this;
}

coroutine::~coroutine() {
    release();
}

void coroutine::release() {
    if (ref_ == LUA_NOREF || !parent_state_ || !lua_checkstack(parent_state_, kSlotsNeeded))
        return;
    push_global(parent_state_, kTableName);
    if (lua_istable(parent_state_, -1))
        luaL_unref(parent_state_, -1, ref_);
    else
        LU_REPORT("lua_utils::internal::coroutine::~coroutine", "((lua_type(parent_state, (-1)) == 5))", "");
    lua_pop(parent_state_, 1);
    // Clearing the key makes a second release harmless.
    ref_ = LUA_NOREF;
}

void coroutine::set_state(lua_State* thread) {
    if (state_) {
        LU_REPORT("lua_utils::internal::coroutine::set_state", "(state == 0)", "");
        return;
    }
    if (!parent_state_ || !lua_checkstack(parent_state_, kSlotsNeeded))
        return;
    state_ = thread;
    ref_ = LUA_NOREF;
    push_coroutines_table(parent_state_);
    // A thread can push itself only onto its own stack, so lua_xmove then carries it to the
    // parent's, where the table waits. Both must belong to the same Lua state.
    lua_pushthread(thread);
    lua_xmove(thread, parent_state_, 1);
    ref_ = luaL_ref(parent_state_, -2);
    lua_pop(parent_state_, 1);
}

void coroutine::run(const param_vec& args, param_vec* results) {
    if (!parent_state_ || !state_ || ref_ == LUA_NOREF)
        return;
    lua_State* const parent = parent_state_;
    lua_State* const thread = state_;
    // Runs nest when scripts raise events: each level holds its anchors on the parent's stack.
    if (!lua_checkstack(parent, kSlotsNeeded)) {
        LU_REPORT(kRunName, "lua_checkstack(parent_state)", format_message("%1%: too many nested runs", name_));
        return;
    }
    const int parent_top = lua_gettop(parent);

    // The table and the thread on the parent's stack keep the thread alive while it runs, even
    // when its own code releases every key.
    push_global(parent, kTableName);
    if (lua_istable(parent, -1))
        lua_rawgeti(parent, -1, ref_);
    else
        lua_pushnil(parent);

    // The stack height below the values that the resume will leave. A new thread still holds its
    // function, which the call consumes: a height of 1 gives base 0. If it then yields "sleep" and
    // 2, top is 2 and two values are collected. Once they are popped, a suspended thread has no
    // function to subtract.
    const int base = lua_gettop(thread) - (status_ == suspended ? 0 : 1);
    status_ = running;
    if (!lua_checkstack(thread, static_cast<int>(args.size()) + LUA_MINSTACK)) {
        status_ = finished;
        lua_settop(parent, parent_top);
        return;
    }
    for (const param& arg : args)
        push_param(thread, arg);

    lua_State* const outer = g_running;
    lua_setlevel(outer ? outer : parent, thread);
    g_running = thread;
    int result = 0;
    {
        // The braces end `call` as soon as the resume returns, so the error reports below are made
        // outside its lifetime.
        const script_call call(name_);
        result = lua_resume(thread, static_cast<int>(args.size()));
    }
    g_running = outer;
    const int top = lua_gettop(thread);

    if (result != 0 && result != LUA_YIELD) {
        const std::string error = error_text(thread, -1);
        if (result == LUA_ERRRUN)
            LU_REPORT(kRunName, "result != LUA_ERRRUN", format_message("%1% runtime error: %2%", name_, error));
        if (result == LUA_ERRMEM)
            LU_REPORT(kRunName, "result != LUA_ERRMEM", format_message("%1% memory error: %2%", name_, error));
        if (result == LUA_ERRERR)
            LU_REPORT(kRunName, "result != LUA_ERRERR", format_message("%1% internal error: %2%", name_, error));
        LU_REPORT(kRunName, "result == 0 || result == LUA_YIELD",
                  format_message("%1% unknown error: %2%", name_, error));
    }
    // Only a yield leaves something to resume; a return and an error both end the coroutine.
    status_ = result == LUA_YIELD ? suspended : finished;

    if (results) {
        const int retcount = top - base;
        if (retcount < 0) {
            LU_REPORT(kRunName, "(retcount >= 0)", "stack corruption.");
        } else {
            // Popping the values matters for a suspended thread: left there, they would be mixed
            // with the arguments of the next resume.
            read_params(thread, retcount, *results);
            lua_pop(thread, retcount);
        }
    }
    // Drops the table and the thread pushed above, so nested runs leave the parent's stack as they
    // found it.
    lua_settop(parent, parent_top);
}

}  // namespace lua_utils::internal
