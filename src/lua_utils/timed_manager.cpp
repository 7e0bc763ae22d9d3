/*
 * Starts registered script functions in fresh coroutines whenever their time on the manager's
 * timer has come. Registration appends an entry, each update walks the list and moves a due
 * entry's time forward before calling it, and one serialize template both saves and loads. The Lua
 * state stays out of the archive.
 */
#include "lua_utils/timed_manager.h"

#include <algorithm>

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>

#include "lua_utils/coroutine.h"
#include "lua_utils/param_serialization.h"

namespace lua_utils {

uint32_t timed_manager::register_func(const std::string& function, double period, const param_vec& params) {
    // Ids start at 1 and go up with each registration. Unregistering does not lower the counter,
    // and the counter is archived along with the items.
    items_.push_back({++next_id_, function, params, 0.0, period});
    return next_id_;
}

void timed_manager::unregister_func(uint32_t id) {
    auto found = std::find_if(items_.begin(), items_.end(), [id](const timed_item& item) { return item.id == id; });
    if (found != items_.end())
        items_.erase(found);
}

// The walk goes by position: a call that unregisters its own or an earlier item moves the later
// ones up, and the one that moved into the freed position waits for the next update.
void timed_manager::update() {
    for (size_t position = 0; position < items_.size(); ++position) {
        if (!(items_[position].next_time < timer_.elapsed()))
            continue;
        // Set before the call, since the script may change the list and then this position could
        // hold another item. The period counts from now, so missed periods are not made up: with
        // period 2, an item due at 4 but reached at 5.5 runs next after 7.5.
        items_[position].next_time = timer_.elapsed() + items_[position].period;
        param_vec args;
        args.reserve(items_[position].params.size() + 1);
        args.emplace_back(static_cast<double>(position));
        args.insert(args.end(), items_[position].params.begin(), items_[position].params.end());
        if (!state_)
            continue;
        internal::coroutine co(state_, items_[position].function);
        co.run(args, nullptr);
    }
}

template <typename Archive>
void timed_manager::timed_item::serialize(Archive& ar, unsigned /*version*/) {
    ar& id& function& params& next_time& period;
}

template <typename Archive>
void timed_manager::serialize(Archive& ar, unsigned /*version*/) {
    if constexpr (Archive::is_loading::value)
        items_.clear();
    ar& items_& timer_& next_id_;
}

template void timed_manager::serialize(boost::archive::binary_oarchive&, unsigned);
template void timed_manager::serialize(boost::archive::binary_iarchive&, unsigned);
template void timed_manager::serialize(boost::archive::text_oarchive&, unsigned);
template void timed_manager::serialize(boost::archive::text_iarchive&, unsigned);

}  // namespace lua_utils
