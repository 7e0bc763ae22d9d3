// Storage for a process-wide owner that the end of the process leaves alone.
//
// The statics of a process are destroyed in an order that no engine object can rely on, and a
// process may end without its explicit shutdown (a host returning from main or calling exit, a
// fatal error). An owner whose object reaches other process-wide state from its destructor (the
// script runtime, the caches, the active room, the sound thread) is therefore kept here: the
// shutdown empties it in its own order, and what it still holds when the process ends is left to
// the system instead of being destroyed among the statics.
#pragma once

#include <utility>

namespace platform {

template <typename T>
union NeverDestroyed {
    template <typename... Args>
    constexpr explicit NeverDestroyed(Args&&... args) : value(std::forward<Args>(args)...) {}
    // The member is deliberately not destroyed.
    ~NeverDestroyed() {}
    NeverDestroyed(const NeverDestroyed&) = delete;
    NeverDestroyed& operator=(const NeverDestroyed&) = delete;

    T value;
};

}  // namespace platform
