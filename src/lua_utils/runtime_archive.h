// The runtime's schedulers as binary archives in growable buffers: what a saved room state holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "lua_utils/timed_manager.h"

namespace lua_utils {

// The archive of a timed_manager or an event_manager, such as an empty one that stands in for a
// manager that cannot be written.
template <typename Manager>
std::string save_manager(const Manager& manager);

// A sleeper whose thread cannot be persisted is reported and left out of the archive.
std::string save_timed_manager();
std::string save_event_manager();

// The archived timed manager, read apart from the runtime's: a damaged archive throws. Reading it
// before the event manager is loaded lets a caller change either manager only when both are whole.
timed_manager read_timed_manager(const char* data, size_t size);

// Replaces the event manager by the archived one; a damaged archive throws and leaves it as it was.
void load_event_manager(const char* data, size_t size);

// Keeps the current event manager and carries over the archived waiters and sleepers whose
// survive time is below `threshold` (the game time of the rebuilt room, in 10 ms ticks).
void merge_event_manager(const char* data, size_t size, uint32_t threshold);

}  // namespace lua_utils
