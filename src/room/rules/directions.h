// The four grid directions and their steps. y grows downwards.
#pragma once

#include "data/enums.h"

namespace rules {

inline constexpr int kDX[dir_count] = {0, -1, 1, 0, 0};
inline constexpr int kDY[dir_count] = {0, 0, 0, -1, 1};
inline constexpr int kOpposite[dir_count] = {dir_none, dir_right, dir_left, dir_down, dir_up};

// Directions come from files and scripts; anything outside the table is no direction at all.
inline int ValidDir(int dir) {
    return dir > dir_none && dir < dir_count ? dir : dir_none;
}
inline int DX(int dir) {
    return kDX[ValidDir(dir)];
}
inline int DY(int dir) {
    return kDY[ValidDir(dir)];
}
inline int Opposite(int dir) {
    return kOpposite[ValidDir(dir)];
}
inline bool IsHorizontal(int dir) {
    return dir == dir_left || dir == dir_right;
}

// The side of the holding relations that a fall in `dir` uses: down for a fall, up for a rise.
inline int HoldSideOf(int dir) {
    return dir == dir_down ? 1 : 0;
}

}  // namespace rules
