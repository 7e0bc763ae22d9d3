/*
 * Interpolates animation values over time and computes angles and distances in the plane, keeping
 * no state between calls. The segment functions build on one another: Projection tells where the
 * point falls along the segment, GetPointSegmentDistanceEx picks the matching distance, and the
 * remaining two wrap it. Degenerate input, such as equal times or a segment of zero length, is
 * caught before a division.
 */
#include "data/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kThreeHalvesPi = 4.712389f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kDegreesPerRadian = 57.295776f;
// Below this the vector is taken as horizontal.
constexpr float kVerticalEpsilon = 0.001f;

float ClampBetween(float t, int32_t t0, int32_t t1) {
    float lo = float(std::min(t0, t1));
    float hi = float(std::max(t0, t1));
    return std::clamp(t, lo, hi);
}

float Distance(float ax, float ay, float bx, float by) {
    return std::sqrt((ax - bx) * (ax - bx) + (ay - by) * (ay - by));
}

// Projection parameter of the point on the segment; 0 for a segment of zero length.
float Projection(float px, float py, float x1, float y1, float x2, float y2) {
    float lengthSquared = (y2 - y1) * (y2 - y1) + (x2 - x1) * (x2 - x1);
    if (lengthSquared == 0)
        return 0;
    return ((py - y1) * (y2 - y1) + (px - x1) * (x2 - x1)) / lengthSquared;
}
}  // namespace

float InterpolateLinear(float a, float b, int32_t t0, int32_t t1, float t) {
    if (t0 == t1)
        return a;
    t = ClampBetween(t, t0, t1);
    return a + (t - float(t0)) * (b - a) / float(t1 - t0);
}

// The sine runs from -pi/2 to pi/2 while k goes from 0 to 1. A quarter of the way gives about
// 0.146 of the change, half way exactly half.
float InterpolateSinus(float a, float b, int32_t t0, int32_t t1, float t) {
    if (t0 == t1)
        return a;
    t = ClampBetween(t, t0, t1);
    float k = (t - float(t0)) / float(t1 - t0);
    return a + (std::sin(k * kPi - kHalfPi) + 1) * (b - a) * 0.5f;
}

float GetVectorAngle(float x, float y) {
    float n = -y;
    // Keeps the division below away from zero. The zero vector also ends here and counts as
    // pointing right.
    if (std::fabs(n) < kVerticalEpsilon)
        return x < 0 ? kThreeHalvesPi : kHalfPi;
    // atan covers only the right half-turn, so downward vectors get pi added and negative results
    // a full turn. For (1, 1), n is -1, atan gives -pi/4 and the result is 3 pi/4, down and right.
    float a = std::atan(x / n);
    if (n < 0)
        a += kPi;
    if (a < 0)
        a += kTwoPi;
    // A tiny negative angle plus 2 pi can round to 2 pi itself, which lies outside the range.
    if (a >= kTwoPi)
        a -= kTwoPi;
    return a;
}

float GetVectorAngleDeg(float x, float y) {
    return GetVectorAngle(x, y) * kDegreesPerRadian;
}

float GetPointLineDistance(float px, float py, float x1, float y1, float x2, float y2) {
    float length = Distance(x1, y1, x2, y2);
    if (length == 0)
        return Distance(px, py, x1, y1);
    // The cross product is the parallelogram's area; divided by its base, it gives the height.
    return std::fabs((y1 - py) * (x2 - x1) - (x1 - px) * (y2 - y1)) / length;
}

float GetPointSegmentDistanceEx(float px, float py, float x1, float y1, float x2, float y2, float& t) {
    t = Projection(px, py, x1, y1, x2, y2);
    if (t <= 0)
        return Distance(px, py, x1, y1);
    if (t < 1)
        return GetPointLineDistance(px, py, x1, y1, x2, y2);
    return Distance(px, py, x2, y2);
}

float GetPointSegmentDistance(float px, float py, float x1, float y1, float x2, float y2) {
    float t = 0;
    return GetPointSegmentDistanceEx(px, py, x1, y1, x2, y2, t);
}

float GetNearestPointOnSegment(float px, float py, float x1, float y1, float x2, float y2, float& t, float& nx,
                               float& ny) {
    float distance = GetPointSegmentDistanceEx(px, py, x1, y1, x2, y2, t);
    if (t <= 0) {
        nx = x1;
        ny = y1;
    } else if (t < 1) {
        nx = x1 + (x2 - x1) * t;
        ny = y1 + (y2 - y1) * t;
    } else {
        nx = x2;
        ny = y2;
    }
    return distance;
}

int32_t TruncToInt32(float v) {
    if (std::isnan(v))
        return 0;
    // As a float this limit is 2^31, one above the largest int32_t, so the comparison must include
    // equality; converting a value out of range is undefined.
    if (v >= 2147483647.0f)
        return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0f)
        return std::numeric_limits<int32_t>::min();
    return int32_t(v);
}
