/*
 * Folds colours by scaling integer channels with float factors, each product going through one
 * checked conversion.
 */
#include "graphics/transform_acc.h"

#include <cmath>
#include <limits>

int32_t TruncColorChannel(double value) {
    if (!std::isfinite(value))
        return 0;
    constexpr double kLimit = double(std::numeric_limits<int32_t>::max());
    if (value >= kLimit)
        return std::numeric_limits<int32_t>::max();
    if (value <= -kLimit)
        return -std::numeric_limits<int32_t>::max();
    return int32_t(value);
}

void CGrTransformAcc::MultiplyColor(float r, float g, float b, float a) {
    // Truncating at every step makes the order matter slightly: 255 times 0.5 is stored as 127,
    // and half of that as 63.
    color.r = TruncColorChannel(double(color.r) * double(r));
    color.g = TruncColorChannel(double(color.g) * double(g));
    color.b = TruncColorChannel(double(color.b) * double(b));
    color.a = TruncColorChannel(double(color.a) * double(a));
}

CGrTransformAcc CGrTransformAcc::operator*(const CGrTransformAcc& other) const {
    CGrTransformAcc result;
    result.matrix = matrix * other.matrix;
    result.color = other.color;
    // A channel of 255 becomes a factor of exactly 1 in float, so white leaves the other colour
    // unchanged.
    result.MultiplyColor(float(color.r) * kColorFactor, float(color.g) * kColorFactor, float(color.b) * kColorFactor,
                         float(color.a) * kColorFactor);
    return result;
}
