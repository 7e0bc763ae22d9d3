// Bounds on the list lengths read from the state form: a damaged record must not make a reader
// allocate or loop without end.
#pragma once

#include <algorithm>
#include <cstdint>

inline constexpr int32_t kMaxStateListLength = 100000;

inline int ClampStateCount(int32_t count) {
    return std::clamp<int32_t>(count, 0, kMaxStateListLength);
}
