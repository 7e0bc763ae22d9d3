#include <gtest/gtest.h>

#include <vector>

#include "framework/blend.h"

namespace Sexy {
namespace {

struct BlendCase {
    const char* what;
    uint32_t dst, src;
    Color tint;
    int mode;
    uint32_t expected;
};

// Expected values worked out by hand from the equations in blend.h.
const BlendCase kCases[] = {
    {"opaque source replaces", 0xFF102030, 0xFFA0B0C0, Color::White, kDrawModeNormal, 0xFFA0B0C0},
    {"clear source keeps destination", 0xFF102030, 0x00A0B0C0, Color::White, kDrawModeNormal, 0xFF102030},
    {"clear source keeps translucent destination", 0x80102030, 0x00A0B0C0, Color::White, kDrawModeNormal, 0x80102030},
    {"half over opaque", 0xFF000000, 0x80FF0000, Color::White, kDrawModeNormal, 0xFF800000},
    {"onto clear copies exactly", 0x00000000, 0x40123456, Color::White, kDrawModeNormal, 0x40123456},
    {"colour under clear source onto clear destination", 0x00ABCDEF, 0x00123456, Color::White, kDrawModeNormal,
     0x00123456},
    // sa = 128, da = 128: wd = 128 * 127; oa = (128 * 255 + 128 * 127) / 255 = 191.75 -> 192;
    // r = 255 * 128 * 255 / (128 * 255 + 128 * 127) = 170.2 -> 170.
    {"half over half", 0x80000000, 0x80FF0000, Color::White, kDrawModeNormal, 0xC0AA0000},
    {"tint scales colour and alpha", 0x00000000, 0xFFFFFFFF, Color(255, 128, 0, 128), kDrawModeNormal, 0x80FF8000},
    {"tint truncates", 0x00000000, 0xFF030303, Color(100, 100, 100, 255), kDrawModeNormal, 0xFF010101},
    {"tint alpha 0 draws nothing", 0xFF102030, 0xFFFFFFFF, Color(255, 255, 255, 0), kDrawModeNormal, 0xFF102030},
    {"additive adds s * sa", 0xFF102030, 0x80FF0000, Color::White, kDrawModeAdditive, 0xFF902030},
    {"additive saturates", 0xFFF0F0F0, 0xFF404040, Color::White, kDrawModeAdditive, 0xFFFFFFFF},
    {"additive keeps destination alpha", 0x20000000, 0xFF0000FF, Color::White, kDrawModeAdditive, 0x200000FF},
    {"additive tinted", 0xFF000000, 0xFFFFFFFF, Color(255, 0, 0, 128), kDrawModeAdditive, 0xFF800000},
};

TEST(Blend, EquationsGiveExactResults) {
    for (const BlendCase& c : kCases) {
        // Alone and inside long runs of the same pair, so that every chunk path is taken.
        for (int n : {1, 15, 63, 64, 65, 200}) {
            std::vector<uint32_t> dst(size_t(n), c.dst), src(size_t(n), c.src);
            BlendSpan(dst.data(), src.data(), n, Tint(c.tint), c.mode);
            for (int i = 0; i < n; ++i)
                ASSERT_EQ(dst[size_t(i)], c.expected) << c.what << ", run of " << n << ", pixel " << i;
        }
    }
}

TEST(Blend, MixedRunsMatchPixelByPixel) {
    // A run mixing clear, opaque and translucent pixels over mixed destinations gives the same as
    // blending each pixel alone.
    std::vector<uint32_t> src, dst;
    for (int i = 0; i < 200; ++i) {
        const uint32_t alpha = (i / 40) % 2 ? 255 : (i * 37) % 256;
        src.push_back((alpha << 24) | uint32_t(i * 0x010203));
        dst.push_back((i < 100 ? 0xFF000000 : uint32_t((i * 11) % 256) << 24) | uint32_t(i * 0x030201 & 0xFFFFFF));
    }
    for (int mode : {kDrawModeNormal, kDrawModeAdditive}) {
        std::vector<uint32_t> whole = dst, single = dst;
        const Tint tint(Color(200, 255, 100, 230));
        BlendSpan(whole.data(), src.data(), int(src.size()), tint, mode);
        for (size_t i = 0; i < src.size(); ++i)
            BlendSpan(&single[i], &src[i], 1, tint, mode);
        EXPECT_EQ(whole, single) << "mode " << mode;
    }
}

TEST(Blend, Div255MatchesIntegerDivision) {
    for (uint32_t x = 0; x <= 255 * 255; ++x) {
        ASSERT_EQ(Div255Floor(x), x / 255);
        ASSERT_EQ(Div255Round(x), (2 * x + 255) / 510);
    }
}

}  // namespace
}  // namespace Sexy
