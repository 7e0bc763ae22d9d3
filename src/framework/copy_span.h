// Copies of pixel rows. A single library call for a long row takes its string-move path, which on some
// processors (this one included) runs several times slower for rows of a screen-sized frame, depending
// on where the two rows lie in memory; copies in pieces of a constant size compile to plain vector moves.
#pragma once

#include <cstdint>
#include <cstring>

namespace Sexy {

inline void CopySpan(uint32_t* __restrict to, const uint32_t* __restrict from, int count) {
    constexpr int kPiece = 64;
    int start = 0;
    for (; start + kPiece <= count; start += kPiece)
        std::memcpy(to + start, from + start, kPiece * sizeof(uint32_t));
    std::memcpy(to + start, from + start, size_t(count - start) * sizeof(uint32_t));
}

}  // namespace Sexy
