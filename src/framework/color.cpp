/*
 * Packs four int channels into one word, clamping each first so that 300 becomes 255 instead of
 * spilling into its neighbour.
 */
#include "framework/color.h"

#include <algorithm>

namespace Sexy {

uint32_t Color::ToArgb() const {
    auto channel = [](int c) { return uint32_t(std::clamp(c, 0, 255)); };
    return (channel(mAlpha) << 24) | (channel(mRed) << 16) | (channel(mGreen) << 8) | channel(mBlue);
}

}  // namespace Sexy
