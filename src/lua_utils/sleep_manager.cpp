/*
 * Runs coroutines and keeps those that ask to sleep until their wake time. After each run the
 * coroutine's status decides: a yield of "sleep" and a number queues it, and a finished one is
 * passed to finished(). Updating sends due sleepers back through the same run, so a coroutine can
 * sleep again and again.
 */
#include "lua_utils/sleep_manager.h"

#include <sstream>

#include "lua_utils/assert.h"
#include "lua_utils/timer.h"

namespace lua_utils {
namespace {

const char* const kRunName = "lua_utils::sleep_manager::run";
constexpr double kLongestSleep = 60.0;

std::string seconds_text(double seconds) {
    std::ostringstream text;
    // The classic locale keeps the decimal point the same whatever the global locale is.
    text.imbue(std::locale::classic());
    text << seconds;
    return text.str();
}

}  // namespace

sleep_manager::sleep_manager(lua_State* L) : clock_start_(process_tick()), state_(L) {}

double sleep_manager::elapsed() const {
    return ticks_to_seconds(clock_start_, process_tick());
}

void sleep_manager::run(internal::coroutine co, const param_vec& args, param_vec* results, const std::string& tag) {
    param_vec values;
    co.run(args, &values);
    // Copied before the status is examined, so the caller receives yielded values as well as final
    // ones.
    if (results)
        *results = values;
    switch (co.get_status()) {
        case internal::coroutine::suspended: {
            const std::string* kind = values.empty() ? nullptr : std::get_if<std::string>(&values[0]);
            const double* seconds = values.size() < 2 ? nullptr : std::get_if<double>(&values[1]);
            if (!kind || *kind != "sleep" || !seconds)
                return;
            if (!(*seconds > 0.0))
                LU_REPORT(kRunName, "time > 0.0f",
                          format_message("Sleep-duration negative: %1% secons.", seconds_text(*seconds)));
            if (!(*seconds < kLongestSleep))
                LU_REPORT(kRunName, "time < 60.0f",
                          format_message("Sleep-duration longer than minute: %1% secons.", seconds_text(*seconds)));
            // The wake time is absolute on the elapsed() scale: sleeping 2.5 at 10.0 gives 12.5.
            items_.push_back({std::move(co), elapsed() + *seconds, tag});
            return;
        }
        case internal::coroutine::finished:
            finished(co);
            return;
        default:
            LU_REPORT(kRunName, "false", "Default section (break?)");
            return;
    }
}

// The due sleepers are taken out first, so that one that sleeps again at once waits for the next update.
void sleep_manager::update() {
    std::vector<sleep_item> due;
    const double now = elapsed();
    for (size_t position = 0; position < items_.size();) {
        if (now >= items_[position].wake_time) {
            due.push_back(std::move(items_[position]));
            // The next item slides into this position, so the index advances only when nothing is
            // erased.
            items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(position));
        } else {
            ++position;
        }
    }
    // Running may append to items_; the items and tags used here live in the local vector and stay
    // valid.
    for (sleep_item& item : due)
        run(std::move(item.co), {}, nullptr, item.tag);
}

}  // namespace lua_utils
