// A point or direction in screen pixels.
#pragma once

#include <cmath>

struct CVector2 {
    float x = 0, y = 0;

    CVector2() = default;
    CVector2(float vx, float vy) : x(vx), y(vy) {}

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    float MagnitudeSquared() const { return x * x + y * y; }
    float Dot(const CVector2& v) const { return x * v.x + y * v.y; }
    // A vector of length 0 has no direction and is returned unchanged.
    CVector2 Normalize() const {
        float len = Magnitude();
        if (len == 0)
            return *this;
        float inv = 1 / len;
        return CVector2(x * inv, y * inv);
    }
    CVector2 Perp() const { return CVector2(-y, x); }
};
