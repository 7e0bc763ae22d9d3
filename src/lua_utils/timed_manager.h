// Calls global script functions again and again at a fixed period, with stored arguments.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lua.h"
#include "lua_utils/param.h"
#include "lua_utils/timer.h"

namespace lua_utils {

class timed_manager {
public:
    struct timed_item {
        uint32_t id = 0;
        std::string function;
        param_vec params;
        double next_time = 0.0;  // seconds of the manager's timer
        double period = 0.0;
        template <typename Archive>
        void serialize(Archive& ar, unsigned version);
    };

    explicit timed_manager(lua_State* L = nullptr) : state_(L) {}

    // The first call is due at the first update after the timer has passed its start.
    uint32_t register_func(const std::string& function, double period, const param_vec& params);
    void unregister_func(uint32_t id);

    // Calls every due function once, as function(position, params...), its position in the list
    // counted from 0. A call that yields is abandoned at its yield.
    void update();

    const std::vector<timed_item>& items() const { return items_; }
    const timer& get_timer() const { return timer_; }

    template <typename Archive>
    void serialize(Archive& ar, unsigned version);

private:
    std::vector<timed_item> items_;
    timer timer_;
    uint32_t next_id_ = 0;
    lua_State* state_ = nullptr;
};

}  // namespace lua_utils
