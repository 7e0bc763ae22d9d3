// Colours of the framework: 8-bit channels.
#pragma once

#include <cstdint>

namespace Sexy {

struct Color {
    int mRed = 0, mGreen = 0, mBlue = 0, mAlpha = 255;

    constexpr Color() = default;
    constexpr Color(int r, int g, int b, int a = 255) : mRed(r), mGreen(g), mBlue(b), mAlpha(a) {}
    // From 0xAARRGGBB.
    static constexpr Color FromArgb(uint32_t argb) {
        return Color(int((argb >> 16) & 255), int((argb >> 8) & 255), int(argb & 255), int(argb >> 24));
    }
    uint32_t ToArgb() const;  // channels clamped to 0..255
    bool operator==(const Color&) const = default;

    static const Color White;
    static const Color Black;
};

// Constant-initialised, so that other static objects may use them.
inline constexpr Color Color::White{255, 255, 255, 255};
inline constexpr Color Color::Black{0, 0, 0, 255};

// Draw modes of every blit and fill.
enum DrawMode { kDrawModeNormal = 0, kDrawModeAdditive = 1 };

}  // namespace Sexy
