// The clock of the script schedulers: milliseconds in 32 bits, read through the game's time source.
#pragma once

#include <cstdint>
#include <functional>

namespace lua_utils {

// Game time in 10 ms ticks. Empty until the host sets one; kept across done and init.
using time_source = std::function<uint32_t()>;

void set_time_source(time_source source);
bool has_time_source();

// The tick in milliseconds: ten times the time source, else the process clock since first use.
uint32_t current_tick();

// The process clock in milliseconds since first use, whatever the time source.
uint32_t process_tick();

// Seconds from tick `start` to tick `now`, signed, so that a wrap of the 32-bit count does no harm.
inline double ticks_to_seconds(uint32_t start, uint32_t now) {
    return static_cast<int32_t>(now - start) * 0.001;
}

struct timer {
    uint32_t start = current_tick();

    double elapsed() const { return ticks_to_seconds(start, current_tick()); }

    template <typename Archive>
    void serialize(Archive& ar, unsigned /*version*/) {
        ar& start;
    }
};

}  // namespace lua_utils
