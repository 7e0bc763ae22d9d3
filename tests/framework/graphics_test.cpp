/*
 * Draws rectangles, lines, fills and images through Graphics into small memory images and compares
 * the resulting pixels exactly. Most targets start out opaque black; Changed then lists the pixels
 * that drawing has altered, and At reads single ones. Image draws use plain or patterned sources
 * from Filled and Pattern, so a misplaced or softened pixel shows up in the comparison.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "framework/blend.h"
#include "framework/graphics.h"

namespace Sexy {
namespace {

constexpr uint32_t kBackground = 0xFF000000;

MemoryImage Filled(int w, int h, uint32_t pixel) {
    MemoryImage image(w, h);
    std::fill_n(image.GetBits(), w * h, pixel);
    return image;
}

// Gives each pixel its own opaque colour, so a shift by one pixel is noticed. For the largest
// image used, 4 by 6, the last value is 23 * 0x0A1B2C + 0x102030 = 16290084, still below 1 << 24,
// so the sum never spills into alpha.
MemoryImage Pattern(int w, int h) {
    MemoryImage image(w, h);
    for (int i = 0; i < w * h; ++i)
        image.GetBits()[i] = 0xFF000000u | uint32_t(i * 0x0A1B2C + 0x102030);
    return image;
}

uint32_t At(const Image& image, int x, int y) {
    return image.GetBits()[y * image.GetWidth() + x];
}

// Works only on images first filled with kBackground, and drawing in that very colour goes unseen.
std::set<std::pair<int, int>> Changed(const Image& image) {
    std::set<std::pair<int, int>> points;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (At(image, x, y) != kBackground)
                points.insert({x, y});
    return points;
}

TEST(Graphics, DrawRectOutlinesOnePixelCoveringBothCorners) {
    MemoryImage dest = Filled(8, 8, kBackground);
    Graphics g(&dest);
    g.SetColor(Color(255, 255, 255, 128));
    // The outline reaches x + width and y + height: columns 1 to 4 and rows 2 to 4, one more each
    // way than a fill of that size.
    g.DrawRect(1, 2, 3, 2);
    std::set<std::pair<int, int>> expected;
    for (int x = 1; x <= 4; ++x) {
        expected.insert({x, 2});
        expected.insert({x, 4});
    }
    expected.insert({1, 3});
    expected.insert({4, 3});
    EXPECT_EQ(Changed(dest), expected);
    // Corners are blended once, like every other outline pixel.
    EXPECT_EQ(At(dest, 1, 2), At(dest, 2, 2));
    // Half-transparent white over black gives 0x80. A corner blended by both of its sides would
    // come out near 0xC0.
    EXPECT_EQ(At(dest, 4, 4), 0xFF808080u);
}

TEST(Graphics, DrawLineDrawsBothEndsAndClips) {
    MemoryImage dest = Filled(10, 10, kBackground);
    Graphics g(&dest);
    g.DrawLine(1, 1, 6, 3);
    const auto points = Changed(dest);
    EXPECT_TRUE(points.count({1, 1}));
    EXPECT_TRUE(points.count({6, 3}));
    EXPECT_EQ(points.size(), 6u);  // one pixel per column of the longer axis

    // Each step of the longer axis takes the nearest pixel of the exact line, in every direction.
    const struct {
        int x1, y1, x2, y2;
        std::set<std::pair<int, int>> pixels;
    } lines[] = {
        {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}}, {4, 2, 0, 0, {{4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},
        {2, 0, 0, 3, {{2, 0}, {1, 1}, {1, 2}, {0, 3}}},         {3, 3, 3, 3, {{3, 3}}},
        {0, 4, 3, 4, {{0, 4}, {1, 4}, {2, 4}, {3, 4}}},         {5, 4, 5, 1, {{5, 4}, {5, 3}, {5, 2}, {5, 1}}},
    };
    for (const auto& line : lines) {
        MemoryImage image = Filled(6, 6, kBackground);
        Graphics lg(&image);
        lg.DrawLine(line.x1, line.y1, line.x2, line.y2);
        EXPECT_EQ(Changed(image), line.pixels) << line.x1 << "," << line.y1 << " to " << line.x2 << "," << line.y2;
    }

    // Lines blend their colour into their pixels and leave every other one alone.
    const Color translucent(200, 100, 50, 140);
    for (const auto& [x2, y2] : {std::pair{7, 2}, std::pair{2, 8}, std::pair{8, 9}}) {
        // An opaque draw on black finds which pixels the line covers; the translucent draw must
        // then touch exactly those.
        MemoryImage shape = Filled(10, 10, kBackground);
        Graphics sg(&shape);
        sg.DrawLine(2, 2, x2, y2);
        const auto pixels = Changed(shape);
        MemoryImage image(10, 10);
        // Pixels of many alphas and colours, so that blending is checked over clear, translucent
        // and opaque ground.
        for (int i = 0; i < 100; ++i)
            image.GetBits()[i] = uint32_t(i * 37 % 256) << 24 | uint32_t(i * 0x030507);
        const MemoryImage before = image;
        Graphics lg(&image);
        lg.SetColor(translucent);
        lg.DrawLine(2, 2, x2, y2);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                uint32_t expected = At(before, x, y);
                const uint32_t colour = translucent.ToArgb();
                // The expected pixel is blended once by BlendSpan, so a line that visits a pixel
                // twice would fail.
                if (pixels.count({x, y}))
                    BlendSpan(&expected, &colour, 1, Tint(), kDrawModeNormal);
                EXPECT_EQ(At(image, x, y), expected) << "line to " << x2 << "," << y2 << " at " << x << "," << y;
            }
    }

    // Lines far beyond the clip cost only the clip's width.
    MemoryImage clipped = Filled(10, 10, kBackground);
    Graphics c(&clipped);
    c.SetClipRect(2, 0, 3, 10);
    // The ends are 4000000000 apart, more than a 32-bit int holds, and stepping through each pixel
    // would take billions of steps. The clip leaves columns 2 to 4.
    c.DrawLine(-2000000000, 5, 2000000000, 5);
    EXPECT_EQ(Changed(clipped), (std::set<std::pair<int, int>>{{2, 5}, {3, 5}, {4, 5}}));
    // The earlier line is still in the image, so the diagonal adds its three pixels to those.
    c.DrawLine(-2000000000, -2000000000, 2000000000, 2000000000);
    EXPECT_EQ(Changed(clipped), (std::set<std::pair<int, int>>{{2, 5}, {3, 5}, {4, 5}, {2, 2}, {3, 3}, {4, 4}}));
}

TEST(Graphics, TranslationAndClipApplyToFillsAndImages) {
    MemoryImage dest = Filled(10, 10, kBackground);
    Graphics g(&dest);
    g.Translate(2, 3);
    g.ClipRect(0, 0, 4, 4);  // in translated coordinates: (2, 3) to (6, 7)
    EXPECT_EQ(g.mClipRect, Rect(2, 3, 4, 4));
    g.SetColor(Color(0, 0, 255));
    // The fill is far larger than the clip on every side, so the clip alone decides which pixels
    // turn blue.
    g.FillRect(-5, -5, 100, 100);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(At(dest, x, y), g.mClipRect.Contains(x, y) ? 0xFF0000FFu : kBackground) << x << "," << y;
}

TEST(Graphics, ImagesAreTintedOnlyWithColorize) {
    const MemoryImage white = Filled(2, 2, 0xFFFFFFFF);
    MemoryImage dest = Filled(4, 2, kBackground);
    Graphics g(&dest);
    g.SetColor(Color(255, 0, 0));
    g.DrawImage(&white, 0, 0);
    // The colour was set before the first draw too, but tints images only from here on: white
    // times red gives red.
    g.SetColorizeImages(true);
    g.DrawImage(&white, 2, 0);
    EXPECT_EQ(At(dest, 0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(At(dest, 2, 0), 0xFFFF0000u);
}

TEST(Graphics, MatrixDrawPutsPixelCentresOnIntegers) {
    // Odd sizes copy exactly at an integer place, even sizes at a half-integer place.
    struct Case {
        int w, h;
        float x, y;
        int left, top;
    };
    // A 5 by 3 image centred on pixel (4, 4) starts at 4 - 2 = 2 and 4 - 1 = 3. For 4 by 6 the
    // centre falls between pixels, so 4.5 - 1.5 = 3 and 4.5 - 2.5 = 2 are whole and nothing is
    // filtered.
    for (const Case& c : {Case{5, 3, 4, 4, 2, 3}, Case{4, 6, 4.5f, 4.5f, 3, 2}}) {
        const MemoryImage src = Pattern(c.w, c.h);
        MemoryImage dest = Filled(10, 10, kBackground);
        Graphics g(&dest);
        g.Translate(1, 1);
        // The 1 taken off each coordinate is given back by the translation, which must therefore
        // apply to matrix draws as well.
        g.DrawImageMatrix(&src, Matrix3(), c.x - 1, c.y - 1);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                const int sx = x - c.left, sy = y - c.top;
                const bool inside = sx >= 0 && sy >= 0 && sx < c.w && sy < c.h;
                ASSERT_EQ(At(dest, x, y), inside ? At(src, sx, sy) : kBackground) << c.w << ": " << x << "," << y;
            }
    }
}

TEST(Graphics, MatrixDrawOffTheGridFilters) {
    const MemoryImage src = Filled(3, 3, 0xFFFFFFFF);
    MemoryImage dest = Filled(10, 10, kBackground);
    Graphics g(&dest);
    // Moved half a pixel right, the three columns cover half of column 3, all of 4 and 5, and half
    // of 6. Half white over black is 0x80.
    g.DrawImageMatrix(&src, Matrix3(), 4.5f, 4);
    EXPECT_EQ(At(dest, 4, 4), 0xFFFFFFFFu);
    EXPECT_EQ(At(dest, 3, 4), 0xFF808080u);  // half covered by the image's left column
    EXPECT_EQ(At(dest, 6, 4), 0xFF808080u);
}

TEST(Graphics, ScaledDrawFillsTheDestinationRectangle) {
    const MemoryImage src = Filled(2, 2, 0xFF00FF00);
    MemoryImage dest = Filled(10, 10, kBackground);
    Graphics g(&dest);
    // Two pixels stretched over seven must still give full green up to the edges, with no soft
    // border and nothing outside the rectangle.
    g.DrawImageRect(&src, 1, 2, 7, 5, 0, 0, 2, 2);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(At(dest, x, y), Rect(1, 2, 7, 5).Contains(x, y) ? 0xFF00FF00u : kBackground) << x << "," << y;
}

TEST(Graphics, NullImagesAndEmptyDestinationsAreIgnored) {
    MemoryImage dest = Filled(4, 4, kBackground);
    Graphics g(&dest);
    g.DrawImage(nullptr, 0, 0);
    g.DrawImageMatrix(nullptr, Matrix3(), 0, 0);
    g.DrawImageF(nullptr, 0, 0);
    g.DrawString("text", 0, 10);  // no font set
    EXPECT_TRUE(Changed(dest).empty());
    // With no target image, fills and lines must simply return; there is no pixel to compare, so
    // the test passes by getting through them.
    Graphics none(nullptr);
    none.FillRect(0, 0, 4, 4);
    none.DrawLine(0, 0, 3, 3);
}

}  // namespace
}  // namespace Sexy
