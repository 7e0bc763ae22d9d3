#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <functional>
#include <new>
#include <random>
#include <span>
#include <vector>

#include "framework/filter_cache.h"
#include "framework/image.h"

namespace Sexy {
namespace {

constexpr int kScreenW = 90, kScreenH = 70;

std::vector<uint32_t> PixelsOf(const Image& image) {
    return std::vector<uint32_t>(image.GetBits(), image.GetBits() + image.GetWidth() * image.GetHeight());
}

struct Fixture {
    std::mt19937 random{4357};
    uint32_t Draw(uint32_t bound) { return uint32_t(random() & 0x7FFFFFFF) % bound; }
    // Clear (with colour), translucent and opaque pixels alike.
    uint32_t AnyPixel() { return (std::array<uint32_t, 3>{0, Draw(256), 255}[Draw(3)]) << 24 | Draw(1 << 24); }

    // A sprite with a clear margin round mixed pixels, and a screen of mixed pixels.
    MemoryImage Sprite(int w, int h) {
        MemoryImage sprite(w, h);
        for (int y = 2; y < h - 2; ++y)
            for (int x = 3; x < w - 2; ++x)
                sprite.GetBits()[y * w + x] = AnyPixel();
        return sprite;
    }
    MemoryImage Screen() {
        MemoryImage screen(kScreenW, kScreenH);
        for (uint32_t& p : std::span(screen.GetBits(), size_t(kScreenW * kScreenH)))
            p = Draw(4) == 0 ? AnyPixel() : 0xFF000000u | Draw(1 << 24);
        return screen;
    }
};

using Drawing = std::function<void(MemoryImage& screen, const MemoryImage& sprite)>;

Drawing Matrix(float sx, float sy, float x, float y, Rect clip, Color color, int mode) {
    return [=](MemoryImage& screen, const MemoryImage& sprite) {
        Matrix3 m;
        m.Scale(sx, sy);
        screen.BltMatrix(&sprite, x, y, m, clip, color, mode, Bounds(sprite), true);
    };
}

// The screen after `draw` when nothing is kept: the rows are filtered from the pixels as they are.
std::vector<uint32_t> Fresh(const MemoryImage& screen, const MemoryImage& sprite, const Drawing& draw) {
    FilterCache& cache = ThreadFilterCache();
    cache.SetCapacity(0);
    MemoryImage out = screen;
    draw(out, sprite);
    cache.SetCapacity(FilterCache::kDefaultCapacity);
    return PixelsOf(out);
}

std::vector<uint32_t> Drawn(const MemoryImage& screen, const MemoryImage& sprite, const Drawing& draw) {
    MemoryImage out = screen;
    draw(out, sprite);
    return PixelsOf(out);
}

// Draws repeated with the same map and clip come from the kept rows from the fourth on; every one
// must give the bits of filtering anew, in any tint and mode, clipped or not, and a draw of the
// same sprite with another clip or offset in between must neither use nor spoil the kept rows.
TEST(FilterCache, KeptDrawsGiveTheBitsOfFreshDraws) {
    Fixture f;
    const MemoryImage sprite = f.Sprite(36, 34);
    const MemoryImage screen = f.Screen();
    const Rect all(0, 0, kScreenW, kScreenH);
    const Color tint(200, 120, 255, 180);
    // `other` is another draw of the sprite; in another tint or mode it takes the same rows.
    const struct {
        const char* what;
        Drawing draw, other;
        bool sameRows = false;
    } cases[] = {
        {"enlarged 1.5, fractional place", Matrix(1.5f, 1.5f, 40.3f, 33.6f, all, Color::White, kDrawModeNormal),
         Matrix(1.5f, 1.5f, 41.3f, 33.6f, all, Color::White, kDrawModeNormal)},
        {"clipped", Matrix(1.5f, 1.5f, 40.3f, 33.6f, Rect(30, 25, 17, 21), Color::White, kDrawModeNormal),
         Matrix(1.5f, 1.5f, 40.3f, 33.6f, Rect(31, 20, 40, 9), Color::White, kDrawModeNormal)},
        {"clipped by the screen", Matrix(2.2f, 1.7f, 8.5f, 60.25f, all, Color::White, kDrawModeNormal),
         Matrix(2.2f, 1.7f, 8.5f, 5.25f, all, Color::White, kDrawModeNormal)},
        {"mirrored, shrunk, tinted", Matrix(-0.7f, 0.8f, 45.1f, 35.9f, all, tint, kDrawModeNormal),
         Matrix(-0.7f, 0.8f, 45.1f, 35.9f, all, Color::White, kDrawModeNormal), true},
        {"additive", Matrix(1.3f, 1.3f, 44.7f, 36.2f, all, tint, kDrawModeAdditive),
         Matrix(1.3f, 1.3f, 44.7f, 36.2f, all, tint, kDrawModeNormal), true},
        {"stretched, repeated edges",
         [&](MemoryImage& out, const MemoryImage& s) {
             out.StretchBlt(&s, Rect(5, 8, 61, 47), Bounds(s), all, Color::White, kDrawModeNormal, false);
         },
         [&](MemoryImage& out, const MemoryImage& s) {
             out.StretchBlt(&s, Rect(5, 8, 61, 48), Bounds(s), all, Color::White, kDrawModeNormal, false);
         }},
    };
    for (const auto& c : cases) {
        const std::vector<uint32_t> expected = Fresh(screen, sprite, c.draw);
        const std::vector<uint32_t> expectedOther = Fresh(screen, sprite, c.other);
        ASSERT_NE(expected, PixelsOf(screen)) << c.what;
        ASSERT_NE(expected, expectedOther) << c.what;
        const uint64_t hits = ThreadFilterCache().Hits();
        for (int round = 0; round < 6; ++round) {
            ASSERT_EQ(Drawn(screen, sprite, c.draw), expected) << c.what << ", round " << round;
            if (round == 3 || round == 4) {
                ASSERT_EQ(Drawn(screen, sprite, c.other), expectedOther) << c.what << ", round " << round;
            }
        }
        // Kept at the third draw and used from the fourth: rounds 3 to 5. The other draw's rows
        // are not kept in its two draws, or are the same rows.
        EXPECT_EQ(ThreadFilterCache().Hits() - hits, c.sameRows ? 5u : 3u) << c.what;
    }
}

// Pixels are written in place without notice: a kept draw must see any change, anywhere in the
// source rectangle, including one that moves the edge of its content, and one that is undone.
TEST(FilterCache, SeesPixelsWrittenInPlace) {
    Fixture f;
    const MemoryImage screen = f.Screen();
    const Drawing draw = Matrix(1.5f, 1.5f, 40.3f, 33.6f, Rect(0, 0, kScreenW, kScreenH), Color::White, 0);
    MemoryImage sprite = f.Sprite(36, 34);
    sprite.GetBits()[9 * 36 + 11] = 0xFF336699;
    const auto changes = std::to_array<std::function<void(MemoryImage&)>>({
        [](MemoryImage& s) { s.GetBits()[9 * 36 + 11] ^= 0x00000100; },  // one bit of green inside
        [](MemoryImage& s) { s.GetBits()[0] = 0x80FF0000; },             // the clear margin's corner
        [](MemoryImage& s) { s.GetBits()[0] = 0; },                      // and back
        [](MemoryImage& s) { s.GetBits()[33 * 36 + 35] = 0x00123456; },  // colour under clear alpha
    });
    // The screens that filtering gives, made from a copy before the sprite itself is drawn.
    std::vector<std::vector<uint32_t>> expected{Fresh(screen, sprite, draw)};
    MemoryImage changed = sprite;
    for (const auto& change : changes) {
        change(changed);
        expected.push_back(Fresh(screen, changed, draw));
    }
    ASSERT_NE(expected[1], expected[0]);
    ASSERT_NE(expected[2], expected[1]);

    const uint64_t hits = ThreadFilterCache().Hits();
    for (size_t i = 0; i <= changes.size(); ++i) {
        if (i > 0)
            changes[i - 1](sprite);
        for (int round = 0; round < 4; ++round)
            ASSERT_EQ(Drawn(screen, sprite, draw), expected[i]) << "change " << i << ", round " << round;
    }
    // The first pixels are kept at the third draw; changed ones are found at the next draw and
    // kept at the one after, as the same pixels are found again.
    EXPECT_EQ(ThreadFilterCache().Hits() - hits, 1u + 2u * 4u);
}

// A kept draw names its image by address. An image made in the storage of one that was destroyed
// has that address, and its own pixels must be filtered, not the kept rows of the one before.
TEST(FilterCache, AnImageMadeWhereAnotherWasTakesItsOwnPixels) {
    Fixture f;
    const MemoryImage screen = f.Screen();
    const Drawing draw = Matrix(1.5f, 1.5f, 40.3f, 33.6f, Rect(0, 0, kScreenW, kScreenH), Color::White, 0);
    const MemoryImage first = f.Sprite(36, 34), second = f.Sprite(36, 34);
    const std::vector<uint32_t> expectedFirst = Fresh(screen, first, draw),
                                expectedSecond = Fresh(screen, second, draw);
    ASSERT_NE(expectedFirst, expectedSecond);

    alignas(MemoryImage) std::byte storage[sizeof(MemoryImage)];
    MemoryImage* sprite = new (storage) MemoryImage(first);
    const uint64_t hits = ThreadFilterCache().Hits();
    for (int round = 0; round < 4; ++round)
        ASSERT_EQ(Drawn(screen, *sprite, draw), expectedFirst) << "round " << round;
    EXPECT_EQ(ThreadFilterCache().Hits() - hits, 1u);  // the first image's rows are kept and used
    sprite->~MemoryImage();
    sprite = new (storage) MemoryImage(second);
    EXPECT_EQ(Drawn(screen, *sprite, draw), expectedSecond);
    EXPECT_EQ(ThreadFilterCache().Hits() - hits, 1u);
    sprite->~MemoryImage();
}

// The kept bytes stay within the capacity however many sprites are drawn, and the draws stay exact.
TEST(FilterCache, StaysWithinItsCapacity) {
    Fixture f;
    const MemoryImage screen = f.Screen();
    std::vector<MemoryImage> sprites;
    for (int i = 0; i < 30; ++i)
        sprites.push_back(f.Sprite(32 + i % 7, 32 + i % 5));
    const Drawing draw = Matrix(1.5f, 1.5f, 40.3f, 33.6f, Rect(0, 0, kScreenW, kScreenH), Color::White, 0);
    std::vector<std::vector<uint32_t>> expected;
    for (const MemoryImage& sprite : sprites)
        expected.push_back(Fresh(screen, sprite, draw));

    constexpr size_t kCapacity = 256 << 10;
    FilterCache& cache = ThreadFilterCache();
    cache.SetCapacity(kCapacity);
    for (size_t drawn : {size_t(6), sprites.size()}) {
        const uint64_t hits = cache.Hits();
        for (int round = 0; round < 4; ++round)
            for (size_t i = 0; i < drawn; ++i) {
                ASSERT_EQ(Drawn(screen, sprites[i], draw), expected[i]) << "sprite " << i << ", round " << round;
                ASSERT_LE(cache.KeptBytes(), kCapacity);
                ASSERT_LE(cache.Size(), kCapacity / (8 << 10));
            }
        if (drawn == 6) {
            EXPECT_EQ(cache.Hits() - hits, 6u);  // few enough to be kept at round 2
        }
    }
    // A draw of more than an eighth of the capacity is never kept.
    const Drawing large = Matrix(4, 4, 45, 35, Rect(0, 0, kScreenW, kScreenH), Color::White, 0);
    const std::vector<uint32_t> expectedLarge = Fresh(screen, sprites[0], large);
    cache.SetCapacity(kCapacity / 2);
    const uint64_t hits = cache.Hits();
    for (int round = 0; round < 4; ++round)
        ASSERT_EQ(Drawn(screen, sprites[0], large), expectedLarge) << "round " << round;
    EXPECT_EQ(cache.Hits(), hits);
    EXPECT_EQ(cache.KeptBytes(), 0u);
    cache.SetCapacity(FilterCache::kDefaultCapacity);
}

}  // namespace
}  // namespace Sexy
