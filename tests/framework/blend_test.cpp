#include <gtest/gtest.h>

#include <random>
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

// The equations of blend.h, one pixel at a time in exact integer arithmetic.
uint32_t ReferenceBlend(uint32_t dst, uint32_t src, const Tint& t, int mode) {
    const auto channel = [](uint32_t p, int shift) { return (p >> shift) & 255; };
    const uint32_t sa = channel(src, 24) * t.a / 255, sr = channel(src, 16) * t.r / 255,
                   sg = channel(src, 8) * t.g / 255, sb = channel(src, 0) * t.b / 255;
    const uint32_t da = channel(dst, 24), dr = channel(dst, 16), dg = channel(dst, 8), db = channel(dst, 0);
    const auto pack = [](uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; };
    const auto rounded = [](uint32_t num, uint32_t den) { return (2 * num + den) / (2 * den); };
    if (mode == kDrawModeAdditive) {
        const auto add = [&](uint32_t d, uint32_t s) { return std::min<uint32_t>(255, d + rounded(s * sa, 255)); };
        return pack(da, add(dr, sr), add(dg, sg), add(db, sb));
    }
    if (da == 0)
        return pack(sa, sr, sg, sb);
    const uint32_t ws = sa * 255, wd = da * (255 - sa), sum = ws + wd;
    const auto mix = [&](uint32_t s, uint32_t d) { return rounded(s * ws + d * wd, sum); };
    return pack(rounded(sum, 255), mix(sr, dr), mix(sg, dg), mix(sb, db));
}

// Random spans built from runs, so that every shortcut (copied, skipped, onto an opaque or a clear
// destination) meets runs of every length and position, and pixels where it must not apply.
TEST(Blend, EveryPathMatchesTheEquationsOverRandomSpans) {
    std::mt19937 random(4357);
    const auto draw = [&](uint32_t bound) { return uint32_t(random() & 0x7FFFFFFF) % bound; };
    // n pixels in runs of one alpha kind: clear, opaque or translucent. A destination is mostly
    // opaque, as the screen is.
    const auto runs = [&](size_t n, bool destination) {
        std::vector<uint32_t> pixels;
        while (pixels.size() < n) {
            const uint32_t kind = draw(destination ? 6 : 3), length = 1 + draw(90);
            for (uint32_t i = 0; i < length && pixels.size() < n; ++i) {
                const uint32_t alpha = kind == 0 ? 0 : kind == 2 ? draw(256) : 255;
                pixels.push_back(alpha << 24 | draw(1 << 24));
            }
        }
        return pixels;
    };
    const Color tints[] = {Color::White, Color(255, 255, 255, 0), Color(200, 255, 100, 255), Color(30, 200, 255, 140)};
    for (int trial = 0; trial < 400; ++trial) {
        const size_t n = 1 + draw(trial % 4 == 0 ? 8 : 700);
        std::vector<uint32_t> src = runs(n, false), dst = runs(n, true);
        // Some spans keep a single kind of pixel throughout, so that every chunk takes a shortcut.
        if (trial % 5 == 0)
            std::fill(src.begin(), src.end(), trial % 2 ? 0xFF123456u : 0x00ABCDEFu);
        if (trial % 3 == 0)
            std::fill(dst.begin(), dst.end(), 0xFF305070u);
        const Tint tint(tints[trial % 4]);
        for (int mode : {kDrawModeNormal, kDrawModeAdditive}) {
            std::vector<uint32_t> out = dst;
            BlendSpan(out.data(), src.data(), int(n), tint, mode);
            for (size_t i = 0; i < n; ++i)
                ASSERT_EQ(out[i], ReferenceBlend(dst[i], src[i], tint, mode))
                    << "trial " << trial << ", mode " << mode << ", pixel " << i << " of " << n << std::hex << ", src "
                    << src[i] << ", dst " << dst[i];
        }
    }
}

// Over an opaque destination every source alpha meets every pair of channel values: a span of one
// source pixel over all 256 destination values, with the channels of each pixel spread apart so
// that every channel of the packed lanes sees every pair.
TEST(Blend, OverAnOpaqueScreenEveryAlphaAndChannelPairMatchesTheEquation) {
    const auto spread = [](uint32_t alpha, uint32_t v) { return alpha << 24 | v << 16 | (255 - v) << 8 | (v ^ 0x5A); };
    std::vector<uint32_t> screen(256), src(256), out(256);
    for (uint32_t d = 0; d < 256; ++d)
        screen[d] = spread(255, d ^ 0xA5);
    for (uint32_t alpha = 0; alpha < 256; ++alpha) {
        for (uint32_t s = 0; s < 256; ++s) {
            std::fill(src.begin(), src.end(), spread(alpha, s));
            out = screen;
            BlendSpan(out.data(), src.data(), int(out.size()), Tint(), kDrawModeNormal);
            for (uint32_t d = 0; d < 256; ++d)
                ASSERT_EQ(out[d], ReferenceBlend(screen[d], src[d], Tint(), kDrawModeNormal))
                    << std::hex << "src " << src[d] << ", dst " << screen[d];
        }
    }
}

// A screen with a few pixels that are not opaque under a sprite of mixed alphas: those pixels take
// the general equation, however their neighbours are blended.
TEST(Blend, HolesInAnOpaqueScreenTakeTheGeneralEquation) {
    const uint32_t holeAlphas[] = {0, 1, 128, 254};
    for (int n : {64, 200, 1024}) {
        std::vector<uint32_t> src(static_cast<size_t>(n)), dst(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            src[size_t(i)] = uint32_t(i * 37 % 256) << 24 | uint32_t(i * 0x030507 & 0xFFFFFF);
            const bool hole = i % 29 == 5;
            dst[size_t(i)] = (hole ? holeAlphas[i % 4] : 255) << 24 | uint32_t(i * 0x070301 & 0xFFFFFF);
        }
        std::vector<uint32_t> out = dst;
        BlendSpan(out.data(), src.data(), n, Tint(), kDrawModeNormal);
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(out[size_t(i)], ReferenceBlend(dst[size_t(i)], src[size_t(i)], Tint(), kDrawModeNormal))
                << "pixel " << i << " of " << n;
    }
}

// A fade (a white tint of some alpha) is the blend of the source with its alpha scaled.
TEST(Blend, AFadeIsTheBlendOfTheSourceWithItsAlphaScaled) {
    std::mt19937 random(4357);
    const auto draw = [&](uint32_t bound) { return uint32_t(random() & 0x7FFFFFFF) % bound; };
    for (int trial = 0; trial < 100; ++trial) {
        const size_t n = 1 + draw(300);
        std::vector<uint32_t> src(n), dst(n);
        for (size_t i = 0; i < n; ++i) {
            const uint32_t kind = draw(3), alpha = kind == 0 ? 0 : kind == 1 ? draw(256) : 255;
            src[i] = alpha << 24 | draw(1 << 24);
            dst[i] = (trial % 2 ? 255 : draw(256)) << 24 | draw(1 << 24);  // an opaque screen, or a layer
        }
        const uint32_t fade = 1 + draw(254);
        std::vector<uint32_t> faded = src;
        for (uint32_t& p : faded)
            p = Div255Floor((p >> 24) * fade) << 24 | (p & 0xFFFFFF);
        for (int mode : {kDrawModeNormal, kDrawModeAdditive}) {
            std::vector<uint32_t> expected = dst, got = dst;
            BlendSpan(expected.data(), faded.data(), int(n), Tint(), mode);
            BlendSpan(got.data(), src.data(), int(n), Tint(Color(255, 255, 255, int(fade))), mode);
            ASSERT_EQ(got, expected) << "trial " << trial << ", mode " << mode << ", fade " << fade;
        }
    }
}

// Under a fade a picture blended over the same picture on an opaque screen leaves it, as the
// equation does; a pixel of another colour, a destination pixel that is not opaque, or a tint of
// another colour in the chunk takes the equation.
TEST(Blend, AFadeOverTheSamePictureGivesTheEquation) {
    struct Case {
        const char* what;
        uint32_t flip;       // bits flipped in the destination pixel at index 5
        uint32_t alphaAt70;  // the destination's alpha at index 70
        Color tint;
    };
    const Case cases[] = {
        {"the same picture", 0, 255, Color(255, 255, 255, 100)},
        {"one pixel of another colour", 0x00FF0000, 255, Color(255, 255, 255, 100)},
        {"one destination pixel not opaque", 0, 200, Color(255, 255, 255, 100)},
        {"a tint of another colour", 0, 255, Color(255, 200, 255, 100)},
    };
    for (const Case& c : cases) {
        for (int n : {32, 100}) {
            std::vector<uint32_t> src(static_cast<size_t>(n)), dst(static_cast<size_t>(n));
            for (size_t i = 0; i < src.size(); ++i) {
                src[i] = uint32_t(i * 53 % 256) << 24 | uint32_t(i * 0x0A0B0C & 0xFFFFFF);
                dst[i] = 0xFF000000 | (src[i] & 0xFFFFFF);
            }
            dst[5] ^= c.flip;
            if (n > 70)
                dst[70] = c.alphaAt70 << 24 | (dst[70] & 0xFFFFFF);
            std::vector<uint32_t> out = dst;
            BlendSpan(out.data(), src.data(), n, Tint(c.tint), kDrawModeNormal);
            for (size_t i = 0; i < out.size(); ++i)
                ASSERT_EQ(out[i], ReferenceBlend(dst[i], src[i], Tint(c.tint), kDrawModeNormal))
                    << c.what << ", " << n << " pixels, pixel " << i;
        }
    }
}

// The fade of opaque pixels over opaque ones, without the blend's classifying, gives the blend's
// pixels: every alpha's own equation, spans shorter than a step and with a remainder.
TEST(Blend, AFadeOfOpaquePixelsIsTheBlendUnderTheFadesTint) {
    std::mt19937 random(4357);
    for (uint32_t alpha : {0u, 1u, 100u, 127u, 128u, 254u, 255u})
        for (int n : {1, 7, 8, 64, 100}) {
            std::vector<uint32_t> src(static_cast<size_t>(n)), dst(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i) {
                src[size_t(i)] = 0xFF000000u | uint32_t(random() & 0xFFFFFF);
                dst[size_t(i)] = 0xFF000000u | uint32_t(random() & 0xFFFFFF);
            }
            dst[0] = src[0];  // a pixel where the two agree
            std::vector<uint32_t> expected = dst, got = dst;
            BlendSpan(expected.data(), src.data(), n, Tint(Color(255, 255, 255, int(alpha))), kDrawModeNormal);
            FadeOpaqueSpan(got.data(), src.data(), n, alpha);
            ASSERT_EQ(got, expected) << "alpha " << alpha << ", " << n << " pixels";
        }
}

// A clear span stands for a source of 0x00000000 pixels, which it never reads.
TEST(Blend, ClearSpanIsTheBlendOfAClearSource) {
    std::mt19937 random(4357);
    const auto draw = [&](uint32_t bound) { return uint32_t(random() & 0x7FFFFFFF) % bound; };
    for (int trial = 0; trial < 100; ++trial) {
        const size_t n = 1 + draw(300);
        std::vector<uint32_t> dst(n);
        for (uint32_t& p : dst) {
            const uint32_t kind = draw(trial % 2 ? 3 : 40);  // some spans hold a single clear pixel
            p = (kind == 0 ? 0 : kind == 1 ? draw(256) : 255) << 24 | draw(1 << 24);
        }
        const std::vector<uint32_t> zeros(n, 0);
        for (int mode : {kDrawModeNormal, kDrawModeAdditive}) {
            std::vector<uint32_t> expected = dst, got = dst;
            BlendSpan(expected.data(), zeros.data(), int(n), Tint(Color(30, 200, 255, 140)), mode);
            BlendClearSpan(got.data(), int(n), mode);
            ASSERT_EQ(got, expected) << "trial " << trial << ", mode " << mode;
        }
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
