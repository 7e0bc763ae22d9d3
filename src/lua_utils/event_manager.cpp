/*
 * Delivers named events, sound ends and elapsed time to script functions that run as coroutines. A
 * registration starts a new coroutine for each delivery. When a coroutine yields a kind of wait
 * and its argument, run_item files it as a waiter, which a matching invoke, notify_sound_end or
 * update later resumes. A waiter leaves its list before it runs, so it has to yield again to go on
 * waiting. Time-based work happens only inside update, which therefore has to be called regularly.
 */
#include "lua_utils/event_manager.h"

#include <algorithm>

#include "lua_utils/assert.h"

namespace lua_utils {
namespace {

// Open bounds of the numbers that truncate to a 32-bit sound handle.
constexpr double kLowestHandle = -2147483649.0;
constexpr double kHighestHandle = 2147483648.0;

template <typename List>
auto find_by_id(List& list, int32_t id) {
    return std::find_if(list.begin(), list.end(), [id](const auto& entry) { return entry.id == id; });
}

}  // namespace

event_manager::event_manager(lua_State* L) : state_(L) {}

void event_manager::register_func(const std::string& event, const std::string& function) {
    registrations_.emplace(event, registration{function, next_registration_id_++, false});
}

void event_manager::register_func(double period, const std::string& function) {
    // Both kinds of registration draw on one counter, so a bare id is enough for unregister and
    // AddToIgnored. The first call falls due a full period from now, not at once.
    timed_registrations_.push_back({next_registration_id_++, function, timer_.elapsed() + period, period, false});
}

void event_manager::unregister(int id) {
    for (auto& [event, entry] : registrations_) {
        if (entry.id == id) {
            // The entry is only marked and stays in the map; invoke skips it from then on, even in
            // a delivery that has already collected its id.
            entry.unregistered = true;
            break;
        }
    }
    auto timed = find_by_id(timed_registrations_, id);
    if (timed != timed_registrations_.end())
        timed->unregistered = true;
}

// The value is kept for the next waiter to be filed: take_survive hands it out once, and waiters
// after that get kNoSurvive until it is set again.
void event_manager::set_survive_time(int /*unused*/, uint32_t survive) {
    survive_time_ = survive;
    survive_pending_ = true;
}

void event_manager::AddToIgnored(int id) {
    for (const auto& [event, entry] : registrations_) {
        if (entry.id == id) {
            // Stores the event and the function rather than the id, so other registrations of the
            // same function for this event fall silent too, later ones included. A timed
            // registration is ignored by its id alone.
            ignored_registrations_.emplace(event, entry.function);
            return;
        }
    }
    if (find_by_id(timed_registrations_, id) != timed_registrations_.end()) {
        ignored_timed_ids_.push_back(id);
        return;
    }
    LU_REPORT("lua_utils::event_manager::AddToIgnored", "(false)", format_message("Unable to find reg %1%", id));
}

// The registration counter is not reset, so an id that a script still holds does not come to name
// a newer handler.
void event_manager::clear() {
    registrations_.clear();
    timed_registrations_.clear();
    items_.clear();
    timed_items_.clear();
    // Destroying the waiters has released their keys, so a full collection can now free their
    // threads.
    if (state_)
        lua_gc(state_, LUA_GCCOLLECT, 0);
}

void event_manager::set_merge_on_load(bool merge, uint32_t threshold) {
    merge_on_load_ = merge;
    merge_threshold_ = threshold;
}

uint32_t event_manager::take_survive() {
    if (!survive_pending_)
        return kNoSurvive;
    survive_pending_ = false;
    return survive_time_;
}

bool event_manager::is_ignored(const std::string& event, const std::string& function) const {
    auto [first, last] = ignored_registrations_.equal_range(event);
    return std::any_of(first, last, [&](const auto& pair) { return pair.second == function; });
}

// Owns the coroutine it is given: each return that files no waiter destroys it and releases its
// key. A script that yields an unknown kind, or an argument of the wrong type, is therefore not
// resumed.
void event_manager::run_item(internal::coroutine co, const param_vec& args) {
    param_vec results;
    co.run(args, &results);
    if (co.get_status() != internal::coroutine::suspended || results.empty())
        return;
    const std::string* kind = std::get_if<std::string>(&results[0]);
    if (!kind || results.size() < 2)
        return;
    const param& argument = results[1];
    if (*kind == "sleep") {
        const double* seconds = std::get_if<double>(&argument);
        if (!seconds)
            return;
        timed_item entry{std::move(co), 0.0, take_survive(), 0};
        // With 10.0 on the timer, a sleep of 2.5 gives 12.5, and update wakes it once the timer
        // has passed that value. A sleep of 0 still waits for a later update, because update
        // collects the due ids before it runs anything.
        entry.wake_time = timer_.elapsed() + *seconds;
        entry.id = next_id_for_item();
        timed_items_.push_back(std::move(entry));
    } else if (*kind == "event") {
        const std::string* event = std::get_if<std::string>(&argument);
        if (!event)
            return;
        item entry{std::move(co), *event, 0, take_survive(), 0};
        entry.id = next_id_for_item();
        items_.push_back(std::move(entry));
    } else if (*kind == "sound_end") {
        const double* sound = std::get_if<double>(&argument);
        // A handle is a 32-bit number: anything beyond (or NaN) names no sound and files nothing.
        if (!sound || !(*sound > kLowestHandle && *sound < kHighestHandle))
            return;
        // The bounds above make this cast valid: 2147483647.9 truncates to 2147483647, while
        // converting 2147483648.0 would be undefined behaviour. The event name stays empty because
        // this waiter is found by its handle.
        item entry{std::move(co), std::string(), static_cast<int32_t>(*sound), take_survive(), 0};
        entry.id = next_id_for_item();
        items_.push_back(std::move(entry));
    }
}

// Handlers may file new waiters, register handlers or clear the manager while a list is walked:
// the walks take the ids due first and then run those still present, so what is added during a
// delivery waits for the next one.
void event_manager::invoke(const std::string& event, const param_vec& params) {
    if (!enabled_)
        return;

    std::vector<int32_t> waiting;
    for (const item& entry : items_) {
        if (entry.event == event)
            waiting.push_back(entry.id);
    }
    for (int32_t id : waiting) {
        auto found = find_by_id(items_, id);
        if (found == items_.end())
            continue;
        // The coroutine is taken out and its entry erased before it runs. Running may append to
        // items_ or clear it, which would invalidate `found`, and a nested invoke of the same
        // event must not find this waiter again.
        internal::coroutine co = std::move(found->co);
        items_.erase(found);
        run_item(std::move(co), params);
    }

    std::vector<int32_t> handlers;
    auto [first, last] = registrations_.equal_range(event);
    for (auto it = first; it != last; ++it)
        handlers.push_back(it->second.id);
    for (int32_t id : handlers) {
        auto [from, to] = registrations_.equal_range(event);
        auto found = std::find_if(from, to, [id](const auto& pair) { return pair.second.id == id; });
        if (found == to || found->second.unregistered || is_ignored(event, found->second.function))
            continue;
        param_vec args;
        args.reserve(params.size() + 1);
        // A handler gets its own id first, which lets it unregister itself: parameters 5 and "x"
        // reach handler 3 as 3, 5, "x". Resumed waiters get the parameters alone.
        args.emplace_back(static_cast<double>(id));
        args.insert(args.end(), params.begin(), params.end());
        run_item(internal::coroutine(state_, found->second.function), args);
    }
}

void event_manager::notify_sound_end(int32_t sound) {
    std::vector<int32_t> waiting;
    for (const item& entry : items_) {
        // Waiters for named events carry sound 0, so without the second test a notification for
        // handle 0 would wake them all.
        if (entry.sound == sound && sound != 0)
            waiting.push_back(entry.id);
    }
    for (int32_t id : waiting) {
        auto found = find_by_id(items_, id);
        if (found == items_.end())
            continue;
        internal::coroutine co = std::move(found->co);
        items_.erase(found);
        run_item(std::move(co), {});
    }
}

void event_manager::update() {
    std::vector<int32_t> due;
    for (const timed_item& entry : timed_items_) {
        if (entry.wake_time < timer_.elapsed())
            due.push_back(entry.id);
    }
    for (int32_t id : due) {
        auto found = find_by_id(timed_items_, id);
        if (found == timed_items_.end())
            continue;
        internal::coroutine co = std::move(found->co);
        timed_items_.erase(found);
        // While delivery is off, due sleepers are dropped without running.
        if (enabled_)
            run_item(std::move(co), {});
    }

    // Periodic registrations keep their due times while delivery is off, so an overdue one runs
    // once at the first update after it is switched on again.
    if (!enabled_)
        return;
    std::vector<int32_t> periodic;
    for (const timed_registration& entry : timed_registrations_) {
        if (!entry.unregistered && entry.next_time < timer_.elapsed())
            periodic.push_back(entry.id);
    }
    for (int32_t id : periodic) {
        auto found = find_by_id(timed_registrations_, id);
        if (found == timed_registrations_.end() || found->unregistered)
            continue;
        // Counted from now, not from the missed due time: a period of 1.0 due at 5.0 but handled
        // at 8.2 runs once and is next due at 9.2, with no catching up. It is set before the
        // ignore test, so an ignored entry keeps its rhythm instead of being due at every update.
        found->next_time = timer_.elapsed() + found->period;
        if (std::find(ignored_timed_ids_.begin(), ignored_timed_ids_.end(), id) != ignored_timed_ids_.end())
            continue;
        // A copy, because the handler may register another timer or clear the manager, either of
        // which can invalidate `found`.
        const std::string function = found->function;
        run_item(internal::coroutine(state_, function), {static_cast<double>(id)});
    }
}

void event_manager::merge_loaded(event_manager& loaded, uint32_t threshold) {
    for (item& entry : loaded.items_) {
        // Only entries below the threshold are taken over: with a threshold of 3, a survive value
        // of 2 passes and 3 does not.
        if (entry.survive >= threshold)
            continue;
        // A loaded waiter replaces the one here with the same id, since find_by_id returns only
        // the first match.
        std::erase_if(items_, [&](const item& mine) { return mine.id == entry.id; });
        items_.push_back(std::move(entry));
    }
    for (timed_item& entry : loaded.timed_items_) {
        if (entry.survive >= threshold)
            continue;
        std::erase_if(timed_items_, [&](const timed_item& mine) { return mine.id == entry.id; });
        // Whole seconds only: the time left is carried over truncated.
        const double remaining = static_cast<double>(static_cast<int64_t>(entry.wake_time - loaded.timer_.elapsed()));
        // The two managers have separate timers, so the wake time is moved to this one. An entry
        // due at 12.7 on a loaded timer at 10.0 has 2.7 left, cut to 2; with this timer at 100.0
        // it wakes after 102.0.
        entry.wake_time = timer_.elapsed() + remaining;
        timed_items_.push_back(std::move(entry));
    }
}

}  // namespace lua_utils
