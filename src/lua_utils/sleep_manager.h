// Keeps coroutines that yielded "sleep" and resumes them on the process clock. Only its own update
// hands it work in this engine; it has no script binding and is not saved.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <boost/signals2/signal.hpp>

#include "lua.h"
#include "lua_utils/coroutine.h"
#include "lua_utils/param.h"

namespace lua_utils {

class sleep_manager {
public:
    struct sleep_item {
        internal::coroutine co;
        double wake_time = 0.0;  // seconds of the sleep manager's clock
        std::string tag;
    };

    explicit sleep_manager(lua_State* L);

    void run(internal::coroutine co, const param_vec& args, param_vec* results, const std::string& tag);
    void update();
    double elapsed() const;

    const std::vector<sleep_item>& items() const { return items_; }

    // Emitted for each coroutine that this manager ran to its end.
    boost::signals2::signal<void(const internal::coroutine&)> finished;

private:
    std::vector<sleep_item> items_;
    uint32_t clock_start_;
    lua_State* state_;
};

}  // namespace lua_utils
