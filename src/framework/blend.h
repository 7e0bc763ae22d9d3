// The one blend loop of the software renderer. Every fill, blit, filtered draw and glyph ends in
// BlendSpan: samplers write straight-alpha 0xAARRGGBB rows, which are tinted and blended here.
#pragma once

#include <cstdint>

#include "framework/color.h"

namespace Sexy {

// A per-channel multiplier c * t / 255 (alpha included), channels 0..255.
struct Tint {
    uint32_t r = 255, g = 255, b = 255, a = 255;

    Tint() = default;
    explicit Tint(const Color& color);
    bool IsWhite() const { return (r & g & b & a) == 255; }
};

// Blends n source pixels onto n destination pixels in the given draw mode:
//   normal:   out.a = sa + da (255 - sa) / 255,
//             out.rgb = (s sa 255 + d da (255 - sa)) / (sa 255 + da (255 - sa)), rounded;
//             onto a clear destination pixel (da = 0) the tinted source is copied exactly;
//   additive: out.rgb = min(255, d + s sa / 255), out.a = da.
// s and sa are the tinted source channels.
void BlendSpan(uint32_t* dst, const uint32_t* src, int n, const Tint& tint, int drawMode);

// What BlendSpan does with a source of n pixels 0x00000000, in any tint, without reading one: in
// the normal mode the destination pixels of alpha 0 become 0x00000000 (the tinted source is copied
// onto them), every other pixel is kept; the additive mode keeps them all.
void BlendClearSpan(uint32_t* dst, int n, int drawMode);

// What BlendSpan does in the normal mode with a source of n opaque pixels `argb` and no tint: it
// writes them, whatever lies beneath, so nothing is read.
void FillSpan(uint32_t* dst, int n, uint32_t argb);

// What BlendSpan does in the normal mode with a source of n pixels `argb` and no tint, for any
// colour. `row` holds at least n pixels `argb`, for the pixels that the constant colour's own
// equation does not serve.
void BlendColorSpan(uint32_t* dst, const uint32_t* row, int n, uint32_t argb);

// What BlendSpan does in the normal mode with n opaque source pixels under a white tint of alpha
// `alpha` (a fade) onto n opaque destination pixels: each channel (s alpha + d (255 - alpha)) / 255,
// rounded, in one pass without classifying the pixels.
void FadeOpaqueSpan(uint32_t* dst, const uint32_t* src, int n, uint32_t alpha);

// Whether any of n pixels has one of the bits of `mask` set.
bool SpanHolds(const uint32_t* pixels, int n, uint32_t mask);

// Exact integer quotients by 255 for 0 <= x <= 65025.
inline uint32_t Div255Floor(uint32_t x) {
    return (x + 1 + (x >> 8)) >> 8;
}
inline uint32_t Div255Round(uint32_t x) {
    return ((x + 128) + ((x + 128) >> 8)) >> 8;
}

}  // namespace Sexy
