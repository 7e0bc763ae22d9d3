// Colours, vectors and matrices.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/color.h"
#include "graphics/transform2d.h"
#include "graphics/vector2.h"

namespace {

// Checks the small value types by calling them with literal numbers, with no fixture and no state
// shared between tests. Colour channels are plain integers that may pass 255 or fall below 0, so
// many tests pin down which operations cap, floor or truncate them and which leave alpha alone.
// The vector and matrix tests fix the conventions other code relies on: the zero vector, the sense
// of rotation and the order in which transforms act.
TEST(Color, ToIntIsUnmaskedSoHighBitsSpillIntoTheNextChannel) {
    EXPECT_EQ(CColor(300, 0, 0, 0).ToInt(), 0x012C0000u);
    EXPECT_EQ(CColor(0x11, 0x22, 0x33, 0x44).ToInt(), 0x44112233u);
    EXPECT_EQ(CColor(0x80112233u).ToInt(), 0x80112233u);
}

TEST(Color, LowerForOneStepsOverBrightChannelsDown) {
    CColor c(600, 100, 0, 255);
    // Each call takes 255 off the colour channels and stops at 0: red goes 600, 345, 90, 0. The
    // result turns true once all three are 0; alpha is not touched and has a method of its own
    // below.
    EXPECT_FALSE(c.LowerForOne());
    EXPECT_EQ(c, CColor(345, 0, 0, 255));
    EXPECT_FALSE(c.LowerForOne());
    EXPECT_EQ(c, CColor(90, 0, 0, 255));
    EXPECT_TRUE(c.LowerForOne());
    EXPECT_EQ(c, CColor(0, 0, 0, 255));

    CColor alpha(0, 0, 0, 300);
    EXPECT_FALSE(alpha.LowerAForOne());
    EXPECT_EQ(alpha.a, 45);
    EXPECT_TRUE(alpha.LowerAForOne());
}

TEST(Color, MultiplyWeighsByBothAlphas) {
    // Both opaque: the plain product c * o / 255 (truncated after the float factors).
    CColor product = CColor(200, 100, 255, 255).Multiply(CColor(128, 255, 0, 255));
    // 200 * 128 / 255 = 100.4, cut to 100.
    EXPECT_EQ(product.r, 100);
    EXPECT_EQ(product.g, 100);
    EXPECT_EQ(product.b, 0);
    EXPECT_EQ(product.a, 255);
    // Either alpha 0: the colour is unchanged, alpha taken from the other.
    CColor clear = CColor(200, 100, 50, 0).Multiply(CColor(0, 0, 0, 255));
    EXPECT_EQ(clear, CColor(200, 100, 50, 255));
    CColor clearOther = CColor(200, 100, 50, 255).Multiply(CColor(0, 0, 0, 0));
    EXPECT_EQ(clearOther, CColor(200, 100, 50, 0));
}

TEST(Color, ScaleCapsAboveButNotBelowAndClampBoundsBoth) {
    CColor c(200, 10, -20, 77);
    c.Scale(2.0f);
    // 400 is capped to 255, but -40 stays until Clamp raises it to 0. Alpha is not scaled.
    EXPECT_EQ(c, CColor(255, 20, -40, 77));
    c.Clamp();
    EXPECT_EQ(c, CColor(255, 20, 0, 77));
    // Unlike Scale, this one limits alpha too: 999 becomes 255.
    EXPECT_EQ(CColor(300, 256, 0, 999).AtMostOne(), CColor(255, 255, 0, 255));
}

TEST(Color, BlendWithTruncatesEveryChannel) {
    CColor c(0, 100, 255, 0);
    c.BlendWith(CColor(255, 0, 0, 255), 0.5f);
    // Halfway is 127.5 for red, blue and alpha, cut to 127 whether the channel rises or falls.
    EXPECT_EQ(c, CColor(127, 50, 127, 127));
}

TEST(Color, MixWithFourthPowerDarkensMidTonesAndClampsTheFactor) {
    CColor dark(128, 255, 0, 255);
    dark.MixWithFourthPower(1.0f);
    EXPECT_EQ(dark.r, 16);  // (128/255)^4 * 255
    // 255 and 0 are fixed points of the fourth power; only the tones between them get darker.
    EXPECT_EQ(dark.g, 255);
    EXPECT_EQ(dark.b, 0);
    CColor clamped(128, 128, 128, 255);
    // A factor of 5 acts like 1, so the result is 16 again and not far below 0.
    clamped.MixWithFourthPower(5.0f);
    EXPECT_EQ(clamped.r, 16);
    CColor bright(128, 0, 0, 255);
    bright.MixWithFourthPower(-1.0f);
    // A factor of -1 is let through and pushes away from the dark tone: 2 * 128 - 16.2 = 239.8,
    // cut to 239.
    EXPECT_EQ(bright.r, 239);  // -16 + 256, in range
}

TEST(Color, BrokenFactorsGiveDefinedChannels) {
    CColor scaled(100, 0, -100, 255);
    scaled.Scale(std::numeric_limits<float>::infinity());
    // Scale caps only at the top, so -100 times infinity ends at the smallest integer while 100
    // ends at 255.
    EXPECT_EQ(scaled, CColor(255, 0, std::numeric_limits<int32_t>::min(), 255));  // 0 * inf is NaN: 0
    CColor blended(10, 20, 30, 40);
    blended.BlendWith(CColor(), std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(blended, CColor(0, 0, 0, 0));
    CColor mixed(128, 0, 0, 255);
    mixed.MixWithFourthPower(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(mixed, CColor(128, 0, 0, 255));  // as k = 0
    // Lowering the smallest channel floors it at 0 instead of wrapping round.
    CColor lowest(std::numeric_limits<int32_t>::min(), 0, 0, std::numeric_limits<int32_t>::min());
    EXPECT_TRUE(lowest.LowerForOne());
    EXPECT_TRUE(lowest.LowerAForOne());
    EXPECT_EQ(lowest, CColor(0, 0, 0, 0));
}

TEST(Color, Predicates) {
    EXPECT_TRUE(CColor(256, 0, 0, 0).IsMoreThanOne());
    // Only the colour channels count here, so alpha 999 makes no difference. IsZero ignores alpha
    // as well, IsAZero looks at nothing else, and the comparison takes in all four.
    EXPECT_FALSE(CColor(255, 255, 255, 999).IsMoreThanOne());
    EXPECT_TRUE(CColor(0, 0, 0, 9).IsZero());
    EXPECT_TRUE(CColor(1, 1, 1, 0).IsAZero());
    EXPECT_TRUE(CColor(1, 2, 3, 4) != CColor(1, 2, 3, 5));
}

TEST(Vector2, NormalizeLeavesTheZeroVector) {
    // Dividing by a length of 0 would give NaN, so the vector comes back as it was.
    CVector2 zero = CVector2(0, 0).Normalize();
    EXPECT_EQ(zero.x, 0);
    EXPECT_EQ(zero.y, 0);
    CVector2 unit = CVector2(3, 4).Normalize();
    EXPECT_NEAR(unit.x, 0.6f, 1e-6);
    EXPECT_NEAR(unit.y, 0.8f, 1e-6);
    EXPECT_FLOAT_EQ(CVector2(3, 4).Magnitude(), 5);
    EXPECT_FLOAT_EQ(CVector2(1, 2).Dot(CVector2(3, 4)), 11);
    EXPECT_EQ(CVector2(1, 2).Perp().x, -2);
}

TEST(Transform2D, CallsApplyToPointsInCallOrder) {
    float x, y;
    CTransform2D translateThenRotate;
    translateThenRotate.Translate(10, 0);
    translateThenRotate.RotateDeg(90);
    // The origin first moves to (10, 0), and the turn by 90 degrees then carries it to (0, -10).
    // In the other order below, the turn leaves the origin in place and only the move counts.
    translateThenRotate.Apply(0, 0, x, y);
    EXPECT_NEAR(x, 0, 1e-5);
    EXPECT_NEAR(y, -10, 1e-5);

    CTransform2D rotateThenTranslate;
    rotateThenTranslate.RotateDeg(90);
    rotateThenTranslate.Translate(10, 0);
    rotateThenTranslate.Apply(0, 0, x, y);
    EXPECT_NEAR(x, 10, 1e-5);
    EXPECT_NEAR(y, 0, 1e-5);

    // operator* puts the left operand first in the product: (A * B) p = A (B p).
    CTransform2D a, b;
    a.Scale(2);
    b.Translate(1, 0);
    (a * b).Apply(0, 0, x, y);
    // b moves the origin to 1 and a doubles it to 2; b * a would give 1.
    EXPECT_FLOAT_EQ(x, 2);
}

}  // namespace
