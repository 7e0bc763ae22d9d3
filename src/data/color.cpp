/*
 * Arithmetic on signed colour channels: packing, blending, shading and peeling off portions of
 * 255. Fractional results return to integers through one saturating truncation, and limiting to
 * 255 or to 0 is a separate step that only some operations take, so channels may leave 0..255 in
 * between.
 */
#include "data/color.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// 1/255 as the float constant the colour arithmetic is defined with.
constexpr float kInv255 = 0.003921569f;

int32_t Cap255(int32_t c) {
    return std::min(c, 255);
}

// Truncation toward zero. Factors come from scripts and data, so a product may be NaN or out of
// range: NaN gives 0 and the rest saturates instead of being undefined.
int32_t Trunc(double value) {
    // The clamp below would pass a NaN through, so it is caught first.
    if (std::isnan(value))
        return 0;
    constexpr double kMax = double(std::numeric_limits<int32_t>::max());
    constexpr double kMin = double(std::numeric_limits<int32_t>::min());
    return int32_t(std::clamp(value, kMin, kMax));
}

}  // namespace

uint32_t CColor::ToInt() const {
    // Fields stay separate only for channels in 0..255: a green of 256 sets red's lowest bit.
    return (uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
}

void CColor::BlendWith(CColor other, float t) {
    // With t = 0.25, 100 and 200 give 125; t outside 0..1 extrapolates.
    auto mix = [t](int32_t c, int32_t o) { return Trunc(double(c) * double(1 - t) + double(o) * double(t)); };
    r = mix(r, other.r);
    g = mix(g, other.g);
    b = mix(b, other.b);
    a = mix(a, other.a);
}

CColor CColor::AtMostOne() const {
    return CColor(Cap255(r), Cap255(g), Cap255(b), Cap255(a));
}

bool CColor::LowerForOne() {
    // Taking the maximum first stops the subtraction going below 0. Repeated calls take 600 to
    // 345, 90 and then 0, where the result turns true.
    r = std::max(r, 255) - 255;
    g = std::max(g, 255) - 255;
    b = std::max(b, 255) - 255;
    return r == 0 && g == 0 && b == 0;
}

bool CColor::LowerAForOne() {
    a = std::max(a, 255) - 255;
    return a == 0;
}

CColor CColor::Multiply(const CColor& other) const {
    // k fades the other colour's effect: at 0 the channel keeps its value, at 1 it is the plain
    // product. With k = 0.5, 200 against 128 gives 150.
    float k = (float(a) * kInv255) * (float(other.a) * kInv255);
    auto channel = [&](int32_t c, int32_t oc) {
        return Trunc(double((float(oc) * kInv255) * k + 1 - k) * double(float(c) * kInv255) * 255.0);
    };
    return CColor(channel(r, other.r), channel(g, other.g), channel(b, other.b), other.a);
}

void CColor::Scale(float f) {
    r = Cap255(Trunc(double(r) * double(f)));
    g = Cap255(Trunc(double(g) * double(f)));
    b = Cap255(Trunc(double(b) * double(f)));
}

void CColor::Clamp() {
    r = std::clamp(r, 0, 255);
    g = std::clamp(g, 0, 255);
    b = std::clamp(b, 0, 255);
    a = std::clamp(a, 0, 255);
}

void CColor::MixWithFourthPower(float k) {
    if (std::isnan(k))
        k = 0;
    k = std::clamp(k, -1.0f, 1.0f);
    auto channel = [k](int32_t c) {
        float p = float(c) * kInv255;
        // For a channel of 128, k = 1 gives 16 and k = -1 gives 239.
        return Trunc(double(p * p * p * p * k) * 255.0 + double((1 - k) * float(c)));
    };
    r = channel(r);
    g = channel(g);
    b = channel(b);
    // Negative k can overshoot: 200 at k = -1 reaches 303. This limits alpha too.
    Clamp();
}
