#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

#include "framework/bilinear.h"

namespace Sexy {
namespace {

// Reading two neighbouring taps as one pair must give the very bits of reading them one by one,
// for any pixels, fractions and edge treatment; the taps are drawn the way the rasteriser makes
// them (clamped to the window, masked outside it unless edges repeat).
TEST(AxisAlignedFilter, PairedTapsMatchSingleTapsBitForBit) {
    std::mt19937 random(4357);
    const auto draw = [&](uint32_t bound) { return uint32_t(random() & 0x7FFFFFFF) % bound; };
    constexpr int kWidth = 40, kHeight = 6;
    for (int trial = 0; trial < 200; ++trial) {
        std::vector<uint32_t> bits(kWidth * kHeight);
        for (uint32_t& p : bits) {
            // Clear, opaque and translucent pixels alike.
            const uint32_t alpha = std::array<uint32_t, 3>{0, 255, draw(256)}[draw(3)];
            p = alpha << 24 | draw(1 << 24);
        }
        const int x0 = int(draw(10)), x1 = kWidth - int(draw(10));
        const bool repeat = trial % 2 == 0;
        const SourceWindow window{bits.data(), kWidth, x0, 1, x1, kHeight - 1, repeat};

        const int n = 1 + int(draw(70));
        std::vector<int> left(static_cast<size_t>(n)), right(static_cast<size_t>(n));
        std::vector<uint32_t> leftMask(static_cast<size_t>(n)), rightMask(static_cast<size_t>(n));
        std::vector<float> frac(static_cast<size_t>(n));
        // A monotonic walk across the window, starting and ending beyond it.
        const float start = float(x0) - 1.5f, step = float(x1 - x0 + 2) / float(n) * (trial % 3 ? 1.0f : 0.3f);
        for (size_t k = 0; k < size_t(n); ++k) {
            const float s = start + step * float(k);
            const int i = int(s + 1.0f) - 1;
            const auto inside = [&](int c) { return repeat || (c >= x0 && c < x1); };
            left[k] = std::clamp(i, x0, x1 - 1);
            right[k] = std::clamp(i + 1, x0, x1 - 1);
            leftMask[k] = inside(i) ? ~0u : 0u;
            rightMask[k] = inside(i + 1) ? ~0u : 0u;
            frac[k] = std::clamp(s - float(i), 0.0f, 1.0f);
        }
        ColumnTaps single{left.data(), right.data(), leftMask.data(), rightMask.data(), frac.data()};
        ColumnTaps paired = single;
        int k = 0;
        while (k < n && right[size_t(k)] != left[size_t(k)] + 1)
            ++k;
        paired.pairedBegin = paired.pairedEnd = k;
        while (paired.pairedEnd < n && right[size_t(paired.pairedEnd)] == left[size_t(paired.pairedEnd)] + 1)
            ++paired.pairedEnd;
        if (trial == 0) {
            ASSERT_GT(paired.pairedEnd - paired.pairedBegin, n / 2);  // the run covers the middle
        }

        std::vector<float> scratchOne, scratchTwo;
        AxisAlignedFilter one(window, single, n, scratchOne), two(window, paired, n, scratchTwo);
        for (float v : {0.3f, 1.5f, 2.0f + float(draw(1000)) / 1000.0f, 4.9f, 6.2f}) {
            std::vector<uint32_t> expected(static_cast<size_t>(n)), got(static_cast<size_t>(n));
            one.Row(v, expected.data());
            two.Row(v, got.data());
            ASSERT_EQ(got, expected) << "trial " << trial << ", v " << v;
        }
    }
}

}  // namespace
}  // namespace Sexy
