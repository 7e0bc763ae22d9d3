// The game's colour: four signed channels, never clamped when stored. Channels above 255 mean
// extra additive passes when drawn; data streams carry the colour as its four integers.
#pragma once

#include <cstdint>

struct CColor {
    int32_t r = 0, g = 0, b = 0, a = 255;

    CColor() = default;
    CColor(int32_t red, int32_t green, int32_t blue, int32_t alpha) : r(red), g(green), b(blue), a(alpha) {}
    // From 0xAARRGGBB.
    explicit CColor(uint32_t argb)
        : r(int32_t((argb >> 16) & 255)),
          g(int32_t((argb >> 8) & 255)),
          b(int32_t(argb & 255)),
          a(int32_t(argb >> 24)) {}

    int GetR() const { return r; }
    int GetG() const { return g; }
    int GetB() const { return b; }
    int GetA() const { return a; }

    // a << 24 | r << 16 | g << 8 | b in 32 bits, without clamping or masking.
    uint32_t ToInt() const;
    // Every channel becomes trunc(c (1 - t) + other t).
    void BlendWith(CColor other, float t);
    bool IsMoreThanOne() const { return r > 255 || g > 255 || b > 255; }
    bool IsZero() const { return r == 0 && g == 0 && b == 0; }
    bool IsAZero() const { return a == 0; }
    // A copy with every channel capped at 255.
    CColor AtMostOne() const;
    // r, g, b lowered by 255, floored at 0; true when all three are then 0.
    bool LowerForOne();
    // a lowered by 255, floored at 0; true when it is then 0.
    bool LowerAForOne();
    // Shading product weighted by both alphas; the result's alpha is other.a.
    CColor Multiply(const CColor& other) const;
    // r, g, b become trunc(c f), capped at 255 (no lower bound); alpha unchanged.
    void Scale(float f);
    void Clamp();
    // k in -1..1: positive darkens mid tones towards their fourth power, negative brightens.
    void MixWithFourthPower(float k);

    bool operator!=(const CColor& o) const { return r != o.r || g != o.g || b != o.b || a != o.a; }
    bool operator==(const CColor& o) const { return !(*this != o); }
};
