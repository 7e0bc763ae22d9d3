/*
 * Supplies the schedulers' tick, from the host's time source when one is set and from the process
 * clock otherwise.
 */
#include "lua_utils/timer.h"

#include "platform/clock.h"

namespace lua_utils {
namespace {

time_source& source() {
    // Built on first use, so static initializers in other files may already call in.
    static time_source value;
    return value;
}

}  // namespace

void set_time_source(time_source value) {
    source() = std::move(value);
}

bool has_time_source() {
    return static_cast<bool>(source());
}

uint32_t process_tick() {
    static const int64_t first = platform::NowMs();
    return static_cast<uint32_t>(platform::NowMs() - first);
}

uint32_t current_tick() {
    if (source())
        return source()() * 10u;
    return process_tick();
}

}  // namespace lua_utils
