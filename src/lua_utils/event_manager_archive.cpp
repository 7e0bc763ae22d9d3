// The saved form of the event manager: its lists and counters, and the sleeping threads as one
// persisted blob. Waiters for events and sounds are saved without their threads.
#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/binary_object.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/utility.hpp>
#include <boost/serialization/vector.hpp>

#include <stdexcept>

#include "lua_utils/assert.h"
#include "lua_utils/event_manager.h"
#include "lua_utils/s11n.h"

namespace lua_utils {
namespace {

// A blob longer than this cannot come from a consistent save; refusing it keeps a damaged length
// from allocating gigabytes.
constexpr uint32_t kMaxBlobSize = 64u << 20;

}  // namespace

template <typename Archive>
void event_manager::save(Archive& ar, unsigned /*version*/) const {
    std::vector<size_t> left_out;
    const std::string blob = const_cast<event_manager*>(this)->save_coroutines(left_out);
    ar << registrations_;
    ar << items_;
    if (left_out.empty()) {
        ar << timed_items_;
    } else {
        std::vector<timed_item> kept;
        for (size_t i = 0; i < timed_items_.size(); ++i) {
            if (std::find(left_out.begin(), left_out.end(), i) == left_out.end())
                kept.push_back(timed_items_[i]);
        }
        ar << kept;
    }
    ar << next_registration_id_;
    ar << next_item_id_;
    ar << timer_;
    ar << timed_registrations_;
    const uint32_t length = static_cast<uint32_t>(blob.size());
    ar << length;
    ar << boost::serialization::make_binary_object(blob.data(), length);
}

template <typename Archive>
void event_manager::load(Archive& ar, unsigned /*version*/) {
    // Read into a manager of its own first, so that a damaged archive leaves this one whole.
    event_manager loaded(state_);
    ar >> loaded.registrations_;
    ar >> loaded.items_;
    ar >> loaded.timed_items_;
    ar >> loaded.next_registration_id_;
    ar >> loaded.next_item_id_;
    ar >> loaded.timer_;
    ar >> loaded.timed_registrations_;
    uint32_t length = 0;
    ar >> length;
    if (length > kMaxBlobSize)
        throw std::runtime_error("the saved script state is damaged");
    std::string blob(length, '\0');
    ar >> boost::serialization::make_binary_object(blob.data(), length);
    loaded.load_coroutines(blob.data(), blob.size());

    if (merge_on_load_) {
        merge_loaded(loaded, merge_threshold_);
    } else {
        // What is not archived stays: delivery, the ignore lists, the survive and merge fields.
        registrations_ = std::move(loaded.registrations_);
        items_ = std::move(loaded.items_);
        timed_items_ = std::move(loaded.timed_items_);
        next_registration_id_ = loaded.next_registration_id_;
        next_item_id_ = loaded.next_item_id_;
        timer_ = loaded.timer_;
        timed_registrations_ = std::move(loaded.timed_registrations_);
    }
    loaded.items_.clear();
    loaded.timed_items_.clear();
    if (state_)
        lua_gc(state_, LUA_GCCOLLECT, 0);
}

template <typename Archive>
void event_manager::serialize(Archive& ar, unsigned version) {
    boost::serialization::split_member(ar, *this, version);
}

std::string event_manager::save_coroutines(std::vector<size_t>& left_out) {
    left_out.clear();
    last_save_whole_ = true;
    if (!state_ || !lua_checkstack(state_, LUA_MINSTACK))
        return {};
    lua_State* L = state_;
    const int top = lua_gettop(L);
    internal::push_coroutines_table(L);
    const int anchors = lua_gettop(L);
    // Pushes the thread of the i-th sleeper (nil when it has none) from its anchor.
    auto push_thread = [&](size_t i) {
        const internal::coroutine& co = timed_items_[i].co;
        if (co.get_state() && co.get_ref() != LUA_NOREF)
            lua_rawgeti(L, anchors, co.get_ref());
        else
            lua_pushnil(L);
    };
    // Keys 1..n in the order of the sleepers saved, the left-out ones skipped as in the archive.
    auto push_thread_table = [&](const std::vector<size_t>& skip) {
        lua_newtable(L);
        int key = 1;
        for (size_t i = 0; i < timed_items_.size(); ++i) {
            if (std::find(skip.begin(), skip.end(), i) != skip.end())
                continue;
            push_thread(i);
            lua_rawseti(L, -2, key++);
        }
    };
    // Persisting addresses the permanents table right under the value.
    PushIgnoredItemTableforSerializeToStack(L);
    const int base = lua_gettop(L);

    std::string blob;
    push_thread_table(left_out);
    std::string error;
    bool out_of_memory = false;
    bool saved = persist(L, blob, &error, &out_of_memory);
    last_save_whole_ = !out_of_memory;
    lua_settop(L, base);
    if (!saved) {
        // Find the sleepers that cannot be saved, report each, and save the others.
        for (size_t i = 0; i < timed_items_.size(); ++i) {
            push_thread(i);
            std::string single;
            std::string reason;
            if (!persist(L, single, &reason, &out_of_memory)) {
                last_save_whole_ = last_save_whole_ && !out_of_memory;
                left_out.push_back(i);
                LU_REPORT("lua_utils::event_manager::save_coroutines", "persist",
                          format_message("The sleeping coroutine %1% cannot be saved: %2%",
                                         timed_items_[i].co.get_name(), reason));
            }
            lua_settop(L, base);
        }
        blob.clear();
        push_thread_table(left_out);
        saved = persist(L, blob, &error, &out_of_memory);
        last_save_whole_ = last_save_whole_ && !out_of_memory;
        if (!saved) {
            LU_REPORT("lua_utils::event_manager::save_coroutines", "persist",
                      format_message("The sleeping coroutines cannot be saved: %1%", error));
            left_out.clear();
            for (size_t i = 0; i < timed_items_.size(); ++i)
                left_out.push_back(i);
            blob.clear();
            lua_settop(L, base);
            lua_newtable(L);
            // A failed persist leaves what it wrote before it failed: a blob cut short.
            if (!persist(L, blob, &error)) {
                lua_settop(L, top);
                throw std::runtime_error("not even an empty table of sleepers can be saved: " + error);
            }
        }
    }
    lua_settop(L, top);
    return blob;
}

void event_manager::load_coroutines(const char* data, size_t size) {
    if (!state_ || !lua_checkstack(state_, LUA_MINSTACK)) {
        timed_items_.clear();
        return;
    }
    lua_State* L = state_;
    const int top = lua_gettop(L);
    PushIgnoredItemTableforUnSerializeToStack(L);
    std::string error;
    const bool loaded = unpersist(L, data, size, &error);
    if (!loaded)
        LU_REPORT("lua_utils::event_manager::load_coroutines", "unpersist",
                  format_message("The sleeping coroutines cannot be restored: %1%", error));
    else if (!lua_istable(L, -1))
        LU_REPORT("lua_utils::event_manager::load_coroutines", "lua_istable(L, -1)",
                  "The sleeping coroutines were not saved as a table.");

    const bool have_table = loaded && lua_istable(L, -1);
    std::vector<timed_item> attached;
    for (size_t i = 0; i < timed_items_.size(); ++i) {
        if (!have_table)
            break;
        lua_rawgeti(L, -1, static_cast<int>(i + 1));
        lua_State* thread = lua_tothread(L, -1);
        if (thread) {
            timed_item entry = std::move(timed_items_[i]);
            entry.co.set_parent_state(L);
            entry.co.set_state(thread);
            attached.push_back(std::move(entry));
        }
        lua_pop(L, 1);
    }
    if (attached.size() != timed_items_.size())
        LU_REPORT("lua_utils::event_manager::load_coroutines", "threads == timed_items",
                  format_message("%1% of %2% sleeping coroutines came back.", attached.size(), timed_items_.size()));
    timed_items_ = std::move(attached);
    lua_settop(L, top);
}

template void event_manager::serialize(boost::archive::binary_oarchive&, unsigned);
template void event_manager::serialize(boost::archive::binary_iarchive&, unsigned);
template void event_manager::serialize(boost::archive::text_oarchive&, unsigned);
template void event_manager::serialize(boost::archive::text_iarchive&, unsigned);

}  // namespace lua_utils
