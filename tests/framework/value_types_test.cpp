/*
 * Checks the small value types: the random generator against the standard one, the order in which
 * matrix steps apply, rectangle overlap and colour packing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "framework/color.h"
#include "framework/matrix.h"
#include "framework/random.h"
#include "framework/rect.h"

namespace Sexy {
namespace {

TEST(Random, SeedZeroIsTheDefaultSeedAndOutputsHave31Bits) {
    SeedRandom(0);
    // Seed 0 must act as 4357. The top bit of each output is masked off, which leaves 0 to
    // 0x7FFFFFFF.
    std::mt19937 reference(4357);
    for (int i = 0; i < 1000; ++i) {
        const uint32_t r = Random();
        ASSERT_EQ(r, reference() & 0x7FFFFFFFu);
    }
    SeedRandom(99);
    const uint32_t first = Random();
    SeedRandom(99);
    EXPECT_EQ(Random(), first);
}

TEST(Matrix3, CallsApplyToPointsInCallOrder) {
    const float quarter = float(M_PI / 2);
    Matrix3 translateThenRotate;
    translateThenRotate.Translate(10, 0);
    translateThenRotate.RotateRad(quarter);
    float x, y;
    // The origin moves to (10, 0) first, and the quarter turn then takes it to (0, -10).
    translateThenRotate.Apply(0, 0, x, y);
    EXPECT_NEAR(x, 0, 1e-4);
    EXPECT_NEAR(y, -10, 1e-4);

    Matrix3 rotateThenTranslate;
    rotateThenTranslate.RotateRad(quarter);
    rotateThenTranslate.Translate(10, 0);
    rotateThenTranslate.Apply(0, 0, x, y);
    EXPECT_NEAR(x, 10, 1e-4);
    EXPECT_NEAR(y, 0, 1e-4);

    Matrix3 scaled;
    scaled.Scale(2, 3);
    // The right factor applies first: (1, 1) scales to (2, 3), moves to (12, 3) and turns to (3,
    // -12).
    const Matrix3 product = translateThenRotate * scaled;  // scale first, then the rest
    product.Apply(1, 1, x, y);
    EXPECT_NEAR(x, 3, 1e-4);
    EXPECT_NEAR(y, -12, 1e-4);
    scaled.LoadIdentity();
    scaled.Apply(5, 6, x, y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 6);
}

TEST(Rect, IntersectionIsEmptyWhenApart) {
    const struct {
        Rect a, b, expected;
    } cases[] = {
        {Rect(0, 0, 10, 10), Rect(5, 5, 10, 10), Rect(5, 5, 5, 5)},
        {Rect(0, 0, 10, 10), Rect(2, 3, 4, 5), Rect(2, 3, 4, 5)},
        {Rect(0, 0, 10, 10), Rect(10, 0, 5, 5), Rect()},
        {Rect(0, 0, 10, 10), Rect(-20, -20, 5, 5), Rect()},
        {Rect(0, 0, 10, 10), Rect(3, 3, -2, 4), Rect()},
        {Rect(2000000000, 0, 2000000000, 5), Rect(0, 0, 2100000000, 5), Rect(2000000000, 0, 100000000, 5)},
    };
    // Rectangles that just touch, or have a negative width, give Rect(). In the last case the
    // right edge would be 4000000000, too big for a 32-bit int.
    for (const auto& c : cases) {
        EXPECT_EQ(c.a.Intersection(c.b), c.expected);
        EXPECT_EQ(c.b.Intersection(c.a), c.expected);
    }
}

TEST(Color, ArgbPacksClampedChannels) {
    // 300 is clamped to 255 and -5 to 0. Alpha goes in the top byte, though it is the
    // constructor's last argument.
    EXPECT_EQ(Color(300, -5, 128, 64).ToArgb(), 0x40FF0080u);
    EXPECT_EQ(Color::FromArgb(0x80102030), Color(0x10, 0x20, 0x30, 0x80));
}

}  // namespace
}  // namespace Sexy
