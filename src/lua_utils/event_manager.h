// The scheduler of room scripts: event handlers, periodic handlers and suspended coroutines.
//
// Scripts register global functions for named events ("23") or for a period; each call runs in a
// coroutine of its own. A coroutine that yields "sleep" with seconds, "event" with a name or
// "sound_end" with a sound handle is filed and resumed when that comes, with what the resumer
// passes. Events are delivered only while `enabled`.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "lua.h"
#include "lua_utils/coroutine.h"
#include "lua_utils/param.h"
#include "lua_utils/timer.h"

namespace lua_utils {

class event_manager {
public:
    static constexpr uint32_t kNoSurvive = 0xFFFFFFFFu;
    static constexpr int kFirstRegistrationId = 10;
    static constexpr int kFirstItemId = 100;  // the last id given; the first item gets 101

    struct registration {
        std::string function;
        int32_t id = 0;
        bool unregistered = false;
        template <typename Archive>
        void serialize(Archive& ar, unsigned /*version*/) {
            ar& function& id& unregistered;
        }
    };

    struct timed_registration {
        int32_t id = 0;
        std::string function;
        double next_time = 0.0;  // seconds of the manager's timer
        double period = 0.0;
        bool unregistered = false;
        template <typename Archive>
        void serialize(Archive& ar, unsigned /*version*/) {
            ar& id& function& next_time& period& unregistered;
        }
    };

    // A coroutine waiting for an event (`event` set) or for the end of a sound (`sound` set).
    struct item {
        internal::coroutine co;
        std::string event;
        int32_t sound = 0;
        uint32_t survive = kNoSurvive;
        int32_t id = 0;
        template <typename Archive>
        void serialize(Archive& ar, unsigned /*version*/) {
            ar& id& event& co& survive;
        }
    };

    // A sleeping coroutine.
    struct timed_item {
        internal::coroutine co;
        double wake_time = 0.0;  // seconds of the manager's timer
        uint32_t survive = kNoSurvive;
        int32_t id = 0;
        template <typename Archive>
        void serialize(Archive& ar, unsigned /*version*/) {
            ar& id& wake_time& co& survive;
        }
    };

    explicit event_manager(lua_State* L = nullptr);

    // Script operations.
    void register_func(const std::string& event, const std::string& function);
    void register_func(double period, const std::string& function);
    void invoke(const std::string& event, const param_vec& params);
    void unregister(int id);
    void set_survive_time(int unused, uint32_t survive);
    void AddToIgnored(int id);
    void clear();

    // Host operations.
    void update();
    void notify_sound_end(int32_t sound);
    void set_enabled(bool enabled) { enabled_ = enabled; }
    bool is_enabled() const { return enabled_; }
    void set_merge_on_load(bool merge, uint32_t threshold);
    // Runs a coroutine once and files it by what it yielded.
    void run_item(internal::coroutine co, const param_vec& args);

    // The sleeping threads persisted as one table, keys 1..n in the order of `timed_items`. Sleepers
    // whose threads cannot be persisted are reported and their positions added to `left_out`; so are
    // those that could not be persisted for want of script memory, which makes the save not whole.
    // Throws std::runtime_error when not even an empty table can be persisted.
    std::string save_coroutines(std::vector<size_t>& left_out);
    // False when the last save left sleepers out for want of script memory: its archive loads, but
    // it is not the scripts' state.
    bool last_save_whole() const { return last_save_whole_; }
    // Attaches the threads of a blob to the loaded sleepers; sleepers left without one are dropped.
    void load_coroutines(const char* data, size_t size);

    // Boost.Serialization (binary and text archives).
    template <typename Archive>
    void save(Archive& ar, unsigned version) const;
    template <typename Archive>
    void load(Archive& ar, unsigned version);
    template <typename Archive>
    void serialize(Archive& ar, unsigned version);

    // Read by the host's snapshot and the debug overlays.
    const std::multimap<std::string, registration>& registrations() const { return registrations_; }
    const std::vector<timed_registration>& timed_registrations() const { return timed_registrations_; }
    const std::vector<item>& items() const { return items_; }
    const std::vector<timed_item>& timed_items() const { return timed_items_; }
    std::multimap<std::string, std::string>& ignored_registrations() { return ignored_registrations_; }
    std::vector<int32_t>& ignored_timed_ids() { return ignored_timed_ids_; }
    const timer& get_timer() const { return timer_; }
    lua_State* get_state() const { return state_; }

private:
    int32_t next_id_for_item() { return ++next_item_id_; }
    uint32_t take_survive();
    bool is_ignored(const std::string& event, const std::string& function) const;
    // Carries the loaded waiters and sleepers whose survive time is below the threshold over into
    // this manager, which keeps everything else.
    void merge_loaded(event_manager& loaded, uint32_t threshold);

    uint32_t survive_time_ = 0;
    bool survive_pending_ = false;
    bool merge_on_load_ = false;
    uint32_t merge_threshold_ = 0;
    bool last_save_whole_ = true;
    int32_t next_registration_id_ = kFirstRegistrationId;
    int32_t next_item_id_ = kFirstItemId;
    std::multimap<std::string, registration> registrations_;
    std::vector<timed_registration> timed_registrations_;
    bool enabled_ = true;
    std::vector<item> items_;
    std::vector<timed_item> timed_items_;
    timer timer_;
    lua_State* state_ = nullptr;
    std::multimap<std::string, std::string> ignored_registrations_;
    std::vector<int32_t> ignored_timed_ids_;
};

}  // namespace lua_utils
