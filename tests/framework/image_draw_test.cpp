#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "framework/blend.h"
#include "framework/graphics.h"
#include "framework/image.h"

namespace Sexy {
namespace {

constexpr uint32_t kBackground = 0xFF204060;

// Opaque pixels that differ everywhere, so a shift or a flip shows.
MemoryImage Pattern(int w, int h, uint32_t alpha = 255) {
    MemoryImage image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.GetBits()[y * w + x] = (alpha << 24) | uint32_t((x * 40 + 7) & 255) << 16 |
                                         uint32_t((y * 40 + 3) & 255) << 8 | uint32_t((x * y + 11) & 255);
    return image;
}

MemoryImage Filled(int w, int h, uint32_t pixel) {
    MemoryImage image(w, h);
    std::fill_n(image.GetBits(), w * h, pixel);
    return image;
}

uint32_t At(const Image& image, int x, int y) {
    return image.GetBits()[y * image.GetWidth() + x];
}

// The destination pixel of (x, y) for a copy of `src` placed at (ox, oy), else the background.
uint32_t Placed(const Image& src, int ox, int oy, int x, int y) {
    const int sx = x - ox, sy = y - oy;
    if (sx < 0 || sy < 0 || sx >= src.GetWidth() || sy >= src.GetHeight())
        return kBackground;
    return At(src, sx, sy);
}

void ExpectPlaced(const Image& dest, const Image& src, int ox, int oy, const char* what) {
    for (int y = 0; y < dest.GetHeight(); ++y)
        for (int x = 0; x < dest.GetWidth(); ++x)
            ASSERT_EQ(At(dest, x, y), Placed(src, ox, oy, x, y)) << what << " at " << x << "," << y;
}

TEST(MemoryImage, CreateZeroFillsAndRejectsEmptySizes) {
    MemoryImage image(3, 2);
    image.GetBits()[0] = 0xFFFFFFFF;
    image.Create(4, 5);
    EXPECT_EQ(image.GetWidth(), 4);
    EXPECT_EQ(image.GetHeight(), 5);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(image.GetBits()[i], 0u);
    // Nor are sizes of more pixels than 8192 x 8192.
    for (const auto& [w, h] : {std::pair{-1, 5}, std::pair{5, 0}, std::pair{100000, 100000}, std::pair{8193, 8192},
                               std::pair{1 << 20, 65}}) {
        image.Create(w, h);
        EXPECT_EQ(image.GetWidth(), 0);
        EXPECT_EQ(image.GetHeight(), 0);
    }
}

TEST(ImageBlt, ClipsAtEveryEdge) {
    const MemoryImage src = Pattern(5, 4);
    const struct {
        int x, y;
    } places[] = {{-3, 1}, {6, 1}, {2, -2}, {2, 5}, {-4, -3}, {7, 6}, {-5, 0}, {8, 0}, {0, -4}, {0, 8}, {-2, -1}};
    for (const auto& p : places) {
        MemoryImage dest = Filled(8, 8, kBackground);
        dest.Blt(&src, p.x, p.y, Rect(0, 0, 5, 4), Color::White, kDrawModeNormal);
        ExpectPlaced(dest, src, p.x, p.y, "Blt");
    }
}

TEST(ImageBlt, SourceRectangleOutsideTheSourceIsCut) {
    const MemoryImage src = Pattern(4, 4);
    MemoryImage dest = Filled(6, 6, kBackground);
    // Only source columns 2..3 and rows 0..3 exist of (2, -1, 5, 5).
    dest.Blt(&src, 1, 1, Rect(2, -1, 5, 5), Color::White, kDrawModeNormal);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            const bool inside = x >= 1 && x < 3 && y >= 2 && y < 6;
            EXPECT_EQ(At(dest, x, y), inside ? At(src, x + 1, y - 2) : kBackground) << x << "," << y;
        }
}

TEST(ImageFillRect, ClipsAndBlends) {
    MemoryImage dest = Filled(4, 4, 0xFF000000);
    dest.FillRect(Rect(-2, 2, 4, 10), Color(255, 0, 0, 128), kDrawModeNormal);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(At(dest, x, y), (x < 2 && y >= 2) ? 0xFF800000u : 0xFF000000u) << x << "," << y;
}

// Fills of every kind of colour over a destination of clear, translucent and opaque pixels give what
// the blend of a row of the colour gives, at widths on both sides of the blend's chunks.
TEST(ImageFillRect, EqualsTheBlendOfARowOfTheColour) {
    std::mt19937 random(4357);
    MemoryImage before(300, 3);
    for (int i = 0; i < 300 * 3; ++i) {
        // The middle row is opaque, as the screen is.
        const uint32_t kind = i / 300 == 1 ? 2 : uint32_t(random() & 0x7FFFFFFF) % 3;
        const uint32_t alpha = kind == 0 ? 0 : kind == 1 ? uint32_t(random() & 0x7FFFFFFF) % 256 : 255;
        before.GetBits()[i] = alpha << 24 | (uint32_t(random() & 0x7FFFFFFF) & 0xFFFFFF);
    }
    const Color colours[] = {Color(10, 200, 30),    Color(10, 200, 30, 100), Color(10, 200, 30, 0),
                             Color(250, 7, 130, 1), Color(250, 7, 130, 254), Color(300, -4, 20, 999)};
    for (const Color& colour : colours)
        for (int mode : {kDrawModeNormal, kDrawModeAdditive})
            for (const Rect& rect : {Rect(0, 0, 300, 3), Rect(5, 1, 1, 1), Rect(3, 0, 64, 2), Rect(-7, 1, 200, 9)}) {
                MemoryImage filled = Filled(300, 3, 0), blended = Filled(300, 3, 0);
                std::copy_n(before.GetBits(), 300 * 3, filled.GetBits());
                std::copy_n(before.GetBits(), 300 * 3, blended.GetBits());
                filled.FillRect(rect, colour, mode);
                const Rect r = rect.Intersection(Rect(0, 0, 300, 3));
                const std::vector<uint32_t> row(size_t(r.mWidth), colour.ToArgb());
                for (int y = r.mY; y < r.mY + r.mHeight; ++y)
                    BlendSpan(blended.GetBits() + y * 300 + r.mX, row.data(), r.mWidth, Tint(), mode);
                ASSERT_TRUE(std::equal(filled.GetBits(), filled.GetBits() + 300 * 3, blended.GetBits()))
                    << "colour " << std::hex << colour.ToArgb() << ", mode " << mode << ", x " << std::dec << rect.mX
                    << ", width " << rect.mWidth;
            }
}

// A deferred fill is made at the first look at the pixels, read-only ones included, and belongs to
// the pixels it was meant for.
TEST(ImageDeferFill, FillsAtTheFirstAccessToThePixels) {
    MemoryImage image = Pattern(5, 3);
    image.DeferFill(0xFF112233u);
    const MemoryImage& readOnly = image;
    EXPECT_EQ(readOnly.GetBits()[14], 0xFF112233u);
    EXPECT_FALSE(image.HasPendingFill());
    image.GetBits()[14] = 1;
    EXPECT_EQ(image.GetBits()[14], 1u);  // filled once, not again

    MemoryImage other = Pattern(2, 2);
    image.DeferFill(0xFF445566u);
    image.Swap(other);
    EXPECT_EQ(other.GetBits()[0], 0xFF445566u);
    EXPECT_EQ(image.GetBits()[0], Pattern(2, 2).GetBits()[0]);

    image.DeferFill(0xFF445566u);
    image.Create(2, 1);
    EXPECT_EQ(image.GetBits()[0], 0u);
}

TEST(ImageBltMatrix, IdentityCopiesExactlyWithCentresAtHalf) {
    // Even and odd sizes: the matrix carries the image's centre to the placement.
    for (const auto& size : {std::pair{6, 4}, std::pair{5, 3}}) {
        const MemoryImage src = Pattern(size.first, size.second);
        for (bool smooth : {false, true}) {
            MemoryImage dest = Filled(10, 9, kBackground);
            Matrix3 m;
            m.Translate(2 + size.first / 2.0f, 3 + size.second / 2.0f);
            dest.BltMatrix(&src, 0, 0, m, Rect(0, 0, 10, 9), Color::White, kDrawModeNormal,
                           Rect(0, 0, size.first, size.second), smooth);
            ExpectPlaced(dest, src, 2, 3, smooth ? "smooth" : "nearest");
        }
    }
}

TEST(ImageBltMatrix, MirrorAndQuarterTurnMovePixelsExactly) {
    const MemoryImage src = Pattern(4, 3);
    for (bool smooth : {false, true}) {
        MemoryImage mirrored = Filled(4, 3, kBackground);
        Matrix3 flip;
        flip.Scale(-1, 1);
        mirrored.BltMatrix(&src, 2, 1.5f, flip, Rect(0, 0, 4, 3), Color::White, kDrawModeNormal, Rect(0, 0, 4, 3),
                           smooth);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                ASSERT_EQ(At(mirrored, x, y), At(src, 3 - x, y)) << smooth << " " << x << "," << y;

        // A quarter turn: (u, v) relative to the centre goes to (v, -u) with this rotation's signs.
        MemoryImage turned = Filled(3, 4, kBackground);
        Matrix3 quarter;
        quarter.RotateRad(float(M_PI / 2));
        turned.BltMatrix(&src, 1.5f, 2, quarter, Rect(0, 0, 3, 4), Color::White, kDrawModeNormal, Rect(0, 0, 4, 3),
                         smooth);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 3; ++x)
                ASSERT_EQ(At(turned, x, y), At(src, 3 - y, x)) << smooth << " " << x << "," << y;
    }
}

TEST(ImageBltMatrix, DegenerateMatricesDrawNothing) {
    const MemoryImage src = Pattern(4, 4);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    Matrix3 zero, zeroX, notNumber, infinite, farAway;
    zero.Scale(0, 0);
    zeroX.Scale(0, 2);
    notNumber.m[0][1] = nan;
    infinite.m[1][2] = inf;
    farAway.Translate(3e9f, -3e9f);
    for (const Matrix3* m : {&zero, &zeroX, &notNumber, &infinite, &farAway})
        for (bool smooth : {false, true}) {
            MemoryImage dest = Filled(8, 8, kBackground);
            dest.BltMatrix(&src, 4, 4, *m, Rect(0, 0, 8, 8), Color::White, kDrawModeNormal, Rect(0, 0, 4, 4), smooth);
            for (int i = 0; i < 64; ++i)
                ASSERT_EQ(dest.GetBits()[i], kBackground);
        }
}

TEST(ImageBltMatrix, RotatedDrawStaysInsideClipAndCoversTheCentre) {
    const MemoryImage src = Filled(20, 20, 0xFFFF0000);
    MemoryImage dest = Filled(40, 40, 0xFF000000);
    Matrix3 m;
    m.RotateRad(0.5f);
    const Rect clip(5, 5, 20, 30);
    dest.BltMatrix(&src, 20, 20, m, clip, Color::White, kDrawModeNormal, Rect(0, 0, 20, 20), true);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (!clip.Contains(x, y)) {
                ASSERT_EQ(At(dest, x, y), 0xFF000000u) << x << "," << y;
            }
    EXPECT_EQ(At(dest, 20, 20), 0xFFFF0000u);
    EXPECT_EQ(At(dest, 6, 20), 0xFF000000u);  // beyond the rotated square's reach
}

TEST(ImageStretchBlt, NearestDoublesPixels) {
    const MemoryImage src = Pattern(3, 2);
    MemoryImage dest = Filled(8, 6, kBackground);
    dest.StretchBlt(&src, Rect(1, 1, 6, 4), Rect(0, 0, 3, 2), Rect(0, 0, 8, 6), Color::White, kDrawModeNormal, true);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 1 && x < 7 && y >= 1 && y < 5;
            ASSERT_EQ(At(dest, x, y), inside ? At(src, (x - 1) / 2, (y - 1) / 2) : kBackground) << x << "," << y;
        }
}

TEST(ImageStretchBlt, FilteredInterpolatesAndWeighsByAlpha) {
    // Two pixels: opaque red and clear green. Filtering must not pull green into the result.
    MemoryImage src(2, 1);
    src.GetBits()[0] = 0xFFFF0000;
    src.GetBits()[1] = 0x0000FF00;
    MemoryImage dest(8, 1);
    dest.StretchBlt(&src, Rect(0, 0, 8, 1), Rect(0, 0, 2, 1), Rect(0, 0, 8, 1), Color::White, kDrawModeNormal, false);
    uint32_t previousAlpha = 256;
    for (int x = 0; x < 8; ++x) {
        const uint32_t p = At(dest, x, 0);
        if (p >> 24) {
            EXPECT_EQ(p & 0xFFFFFF, 0xFF0000u) << x;
        }
        EXPECT_LE(p >> 24, previousAlpha) << x;  // fades out towards the clear pixel
        previousAlpha = p >> 24;
    }
    EXPECT_EQ(At(dest, 0, 0), 0xFFFF0000u);  // the edge is repeated, not faded
    EXPECT_LT(At(dest, 7, 0) >> 24, 128u);
}

TEST(ImageStretchBlt, FilteredShrinkAveragesEveryPixel) {
    // One-pixel stripes: bilinear taps alone would land on single stripes; averaging sees them all.
    MemoryImage stripes(16, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            stripes.GetBits()[y * 16 + x] = x % 2 ? 0xFFFF0000 : 0x0000FF00;  // opaque red, clear green
    MemoryImage dest(3, 2);
    dest.StretchBlt(&stripes, Rect(0, 0, 3, 2), Rect(0, 0, 16, 8), Rect(0, 0, 3, 2), Color::White, kDrawModeNormal,
                    false);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(dest.GetBits()[i] & 0xFFFFFF, 0xFF0000u) << i;  // no green from the clear stripes
        EXPECT_NEAR(int(dest.GetBits()[i] >> 24), 128, 1) << i;
    }
}

// A shrink of a small source is kept and used again: it must give the bits of halving anew, through
// pixels written in place, another destination size, and an image made where another one was.
TEST(ImageStretchBlt, KeptShrinksGiveTheBitsOfNewOnes) {
    const Rect from(5, 2, 50, 16), onto(3, 1, 20, 8), smaller(2, 2, 10, 4);
    const auto drawn = [&](const MemoryImage& src, const Rect& dest) {
        MemoryImage out = Filled(30, 12, kBackground);
        out.StretchBlt(&src, dest, from, Bounds(out), Color::White, kDrawModeNormal, false);
        return std::vector<uint32_t>(out.GetBits(), out.GetBits() + 30 * 12);
    };
    // Copies live to the end, so each has an address of its own and its shrink is made for it.
    std::vector<std::unique_ptr<MemoryImage>> copies;
    const auto fresh = [&](const MemoryImage& src, const Rect& dest) {
        copies.push_back(std::make_unique<MemoryImage>(src));
        return drawn(*copies.back(), dest);
    };
    const MemoryImage first = Pattern(60, 20, 200), second = Pattern(60, 20, 90);
    alignas(MemoryImage) std::byte storage[sizeof(MemoryImage)];
    MemoryImage* picture = new (storage) MemoryImage(first);
    const std::vector<uint32_t> before = fresh(*picture, onto);

    const uint64_t made = ShrinksMadeOnThisThread();
    for (int round = 0; round < 3; ++round)
        ASSERT_EQ(drawn(*picture, onto), before) << "round " << round;
    EXPECT_EQ(ShrinksMadeOnThisThread() - made, 1u);

    picture->GetBits()[9 * 60 + 30] ^= 0x00FFFFFF;  // one pixel's colour, written in place
    const std::vector<uint32_t> changed = fresh(*picture, onto), small = fresh(*picture, smaller);
    ASSERT_NE(changed, before);
    EXPECT_EQ(drawn(*picture, onto), changed);
    EXPECT_EQ(drawn(*picture, smaller), small);
    const uint64_t both = ShrinksMadeOnThisThread();
    EXPECT_EQ(drawn(*picture, onto), changed);
    EXPECT_EQ(drawn(*picture, smaller), small);
    EXPECT_EQ(ShrinksMadeOnThisThread(), both);  // each size is kept

    picture->~MemoryImage();
    picture = new (storage) MemoryImage(second);
    EXPECT_EQ(drawn(*picture, onto), fresh(*picture, onto));
    picture->~MemoryImage();
}

TEST(ImageBltF, WholePositionCopiesAndHalfPositionBlends) {
    const MemoryImage src = Pattern(3, 3);
    MemoryImage whole = Filled(6, 6, kBackground);
    whole.BltF(&src, 2, 1, Rect(0, 0, 3, 3), Rect(0, 0, 6, 6), Color::White, kDrawModeNormal);
    ExpectPlaced(whole, src, 2, 1, "BltF");

    const MemoryImage white = Filled(2, 1, 0xFFFFFFFF);
    MemoryImage half = Filled(4, 1, 0xFF000000);
    half.BltF(&white, 0.5f, 0, Rect(0, 0, 2, 1), Rect(0, 0, 4, 1), Color::White, kDrawModeNormal);
    EXPECT_EQ(At(half, 0, 0), 0xFF808080u);
    EXPECT_EQ(At(half, 1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(At(half, 2, 0), 0xFF808080u);
    EXPECT_EQ(At(half, 3, 0), 0xFF000000u);
}

TEST(ImageBlt, IntoItselfReadsTheOldPixels) {
    MemoryImage image = Pattern(6, 1);
    const MemoryImage before = image;
    image.Blt(&image, 1, 0, Rect(0, 0, 5, 1), Color::White, kDrawModeNormal);
    for (int x = 1; x < 6; ++x)
        EXPECT_EQ(At(image, x, 0), At(before, x - 1, 0));
}

}  // namespace
}  // namespace Sexy

namespace Sexy {
namespace {

// A plain per-pixel bilinear sample with clear outside, alpha-weighted, for source point (u, v).
uint32_t ReferenceSample(const Image& src, double u, double v) {
    const double su = u - 0.5, sv = v - 0.5;
    const int x = int(std::floor(su)), y = int(std::floor(sv));
    const double fx = su - x, fy = sv - y;
    double a = 0, c[3] = {0, 0, 0};
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            const int px = x + i, py = y + j;
            if (px < 0 || py < 0 || px >= src.GetWidth() || py >= src.GetHeight())
                continue;
            const uint32_t p = At(src, px, py);
            const double w = (i ? fx : 1 - fx) * (j ? fy : 1 - fy) * double(p >> 24);
            a += w;
            for (int k = 0; k < 3; ++k)
                c[k] += w * double((p >> (16 - 8 * k)) & 255);
        }
    if (a <= 0)
        return 0;
    uint32_t out = uint32_t(std::lround(a)) << 24;
    for (int k = 0; k < 3; ++k)
        out |= uint32_t(std::lround(c[k] / a)) << (16 - 8 * k);
    return out;
}

TEST(ImageBltMatrix, BilinearPathsMatchAPlainSampler) {
    // Translucent, varied pixels; the screen is clear, so each drawn pixel is the sample itself.
    MemoryImage src(9, 7);
    for (int i = 0; i < 63; ++i)
        src.GetBits()[i] = uint32_t(60 + i * 3) << 24 | uint32_t(i * 0x050301 + 0x203040);
    const struct {
        const char* what;
        float sx, sy, angle, x, y;
    } cases[] = {
        {"enlarged", 2.5f, 2.5f, 0, 20.3f, 18.7f},   {"shrunk", 0.6f, 0.45f, 0, 20, 20},
        {"mirrored", -1.7f, 1.3f, 0, 21.1f, 19.4f},  {"stretched flat", 3.1f, 0.8f, 0, 19.5f, 20},
        {"rotated", 1.8f, 1.8f, 0.7f, 20.2f, 20.6f}, {"rotated, mirrored", -1.2f, 2.2f, 2.5f, 20, 19},
    };
    for (const auto& c : cases) {
        Matrix3 m;
        m.Scale(c.sx, c.sy);
        m.RotateRad(c.angle);
        MemoryImage dest(40, 40);
        dest.BltMatrix(&src, c.x, c.y, m, Rect(0, 0, 40, 40), Color::White, kDrawModeNormal, Rect(0, 0, 9, 7), true);
        // The reference maps each destination centre back through the inverse of m.
        const double det = double(m.m[0][0]) * m.m[1][1] - double(m.m[0][1]) * m.m[1][0];
        int drawn = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                const double px = x + 0.5 - c.x, py = y + 0.5 - c.y;
                const double u = (m.m[1][1] * px - m.m[0][1] * py) / det + 4.5;
                const double v = (-m.m[1][0] * px + m.m[0][0] * py) / det + 3.5;
                const uint32_t expected = ReferenceSample(src, u, v);
                const uint32_t got = At(dest, x, y);
                drawn += got != 0;
                for (int shift : {24, 16, 8, 0})
                    ASSERT_NEAR(int((got >> shift) & 255), int((expected >> shift) & 255), 1)
                        << c.what << " at " << x << "," << y << std::hex << ": " << got << " vs " << expected;
            }
        EXPECT_GT(drawn, 10) << c.what;
    }
}

}  // namespace
}  // namespace Sexy

namespace Sexy {
namespace {

// A sprite with wide clear margins is drawn passing over them, and must give the very bits of a
// draw that samples everything. The reference draws get one faint pixel in a far corner of the
// margin, so that nothing is passed over, and are compared away from that corner.
TEST(ImageDraw, ClearMarginsGiveTheBitsOfAFullDraw) {
    std::mt19937 random(4357);
    const auto draw = [&](uint32_t bound) { return uint32_t(random() & 0x7FFFFFFF) % bound; };
    // Clear (with colour), translucent and opaque pixels alike.
    const auto anyPixel = [&] { return (std::array<uint32_t, 3>{0, draw(256), 255}[draw(3)]) << 24 | draw(1 << 24); };
    constexpr int kW = 30, kH = 24;
    MemoryImage sprite(kW, kH);
    for (int y = 7; y < 17; ++y)
        for (int x = 9; x < 21; ++x)
            sprite.GetBits()[y * kW + x] = anyPixel();
    sprite.GetBits()[12 * kW + 3] = 0x00ABCDEF;  // colour under a clear pixel: copies write it, filters ignore it
    MemoryImage screen(70, 60);
    for (int i = 0; i < 70 * 60; ++i)
        screen.GetBits()[i] = anyPixel();

    // Every draw is axis-aligned: destination = (x0 + sx u, y0 + sy v) for source point (u, v).
    struct Draw {
        const char* what;
        float x0, sx, y0, sy;
        std::function<void(MemoryImage&, const MemoryImage&)> run;
    };
    const Rect all(0, 0, 70, 60), whole(0, 0, kW, kH);
    const auto matrix = [&](float sx, float sy, float x, float y, Color color, int mode, bool smooth) {
        return [=](MemoryImage& dest, const MemoryImage& src) {
            Matrix3 m;
            m.Scale(sx, sy);
            dest.BltMatrix(&src, x, y, m, all, color, mode, whole, smooth);
        };
    };
    const Color tint(200, 120, 255, 180);
    const Draw draws[] = {
        {"enlarged", 35.3f - 1.233f * 15, 1.233f, 30.6f - 1.233f * 12, 1.233f,
         matrix(1.233f, 1.233f, 35.3f, 30.6f, Color::White, kDrawModeNormal, true)},
        {"mirrored, squeezed", 34 + 1.5f * 15, -1.5f, 29.5f - 0.8f * 12, 0.8f,
         matrix(-1.5f, 0.8f, 34, 29.5f, Color::White, kDrawModeNormal, true)},
        {"shrunk, tinted", 30.2f - 0.7f * 15, 0.7f, 31 - 0.7f * 12, 0.7f,
         matrix(0.7f, 0.7f, 30.2f, 31, tint, kDrawModeNormal, true)},
        {"nearest", 36 - 1.6f * 15, 1.6f, 30.4f - 1.6f * 12, 1.6f,
         matrix(1.6f, 1.6f, 36, 30.4f, Color::White, kDrawModeNormal, false)},
        {"additive", 35 - 2.0f * 15, 2.0f, 29.3f - 2.0f * 12, 2.0f,
         matrix(2, 2, 35, 29.3f, tint, kDrawModeAdditive, true)},
        {"copied", 20, 1, 17, 1,
         [&](MemoryImage& dest, const MemoryImage& src) { dest.Blt(&src, 20, 17, whole, tint, kDrawModeNormal); }},
        {"half-pixel offset", 20.5f, 1, 17.25f, 1,
         [&](MemoryImage& dest, const MemoryImage& src) {
             dest.BltF(&src, 20.5f, 17.25f, whole, all, Color::White, kDrawModeNormal);
         }},
        {"stretched, repeated edges", 5, 50.0f / kW, 8, 40.0f / kH,
         [&](MemoryImage& dest, const MemoryImage& src) {
             dest.StretchBlt(&src, Rect(5, 8, 50, 40), whole, all, Color::White, kDrawModeNormal, false);
         }},
        {"stretched, nearest", 5, 50.0f / kW, 8, 40.0f / kH,
         [&](MemoryImage& dest, const MemoryImage& src) {
             dest.StretchBlt(&src, Rect(5, 8, 50, 40), whole, all, Color::White, kDrawModeNormal, true);
         }},
    };
    for (const Draw& d : draws) {
        MemoryImage passed = screen;
        d.run(passed, sprite);
        EXPECT_NE(std::vector<uint32_t>(passed.GetBits(), passed.GetBits() + 70 * 60),
                  std::vector<uint32_t>(screen.GetBits(), screen.GetBits() + 70 * 60))
            << d.what;
        for (const auto& [cu, cv] : {std::pair{0, 0}, std::pair{kW - 1, kH - 1}}) {
            MemoryImage full = sprite;
            full.GetBits()[cv * kW + cu] = 0x01FFFFFF;
            MemoryImage expected = screen;
            d.run(expected, full);
            for (int y = 0; y < 60; ++y)
                for (int x = 0; x < 70; ++x) {
                    const float u = (float(x) + 0.5f - d.x0) / d.sx, v = (float(y) + 0.5f - d.y0) / d.sy;
                    if (std::fabs(u - (float(cu) + 0.5f)) < 2.5f && std::fabs(v - (float(cv) + 0.5f)) < 2.5f)
                        continue;  // reached by the corner pixel
                    ASSERT_EQ(At(passed, x, y), At(expected, x, y))
                        << d.what << ", corner " << cu << "," << cv << ", at " << x << "," << y;
                }
        }
    }
}

}  // namespace
}  // namespace Sexy
