// A Lua thread running one global function, anchored in the global table "coroutines".
//
// Every coroutine object, copies included, holds a key of its own in that table; the thread lives
// while one key refers to it. Threads are never closed by hand: Lua collects them.
#pragma once

#include <string>

#include "lauxlib.h"
#include "lua.h"
#include "lua_utils/param.h"

namespace lua_utils::internal {

class coroutine {
public:
    enum status_t { created = 0, running = 1, suspended = 2, finished = 3 };

    coroutine() = default;
    // Without a parent state the coroutine holds no thread, and running it does nothing.
    coroutine(lua_State* parent, const std::string& function);
    coroutine(const coroutine& other);
    coroutine(coroutine&& other) noexcept;
    coroutine& operator=(const coroutine& other);
    coroutine& operator=(coroutine&& other) noexcept;
    ~coroutine();

    // Attaches a thread that exists already (an unpersisted one); the parent must be set first.
    void set_state(lua_State* thread);
    void set_parent_state(lua_State* parent) { parent_state_ = parent; }

    // Resumes the thread with `args`; the values it yielded, returned or failed with are appended
    // to `results` when given, and left on its stack otherwise.
    void run(const param_vec& args, param_vec* results);

    int get_status() const { return status_; }
    lua_State* get_state() const { return state_; }
    lua_State* get_parent_state() const { return parent_state_; }
    int get_ref() const { return ref_; }
    const std::string& get_name() const { return name_; }

    template <typename Archive>
    void serialize(Archive& ar, unsigned /*version*/) {
        ar& name_;
        ar& status_;
    }

private:
    void release();

    std::string name_;
    lua_State* state_ = nullptr;
    lua_State* parent_state_ = nullptr;
    int ref_ = LUA_NOREF;
    int status_ = created;
};

// Pushes the global table "coroutines", creating it (with "n" = 0) when it is missing.
void push_coroutines_table(lua_State* L);

// The thread that runs at the moment (the innermost resumed coroutine), or null.
lua_State* running_thread();

}  // namespace lua_utils::internal
