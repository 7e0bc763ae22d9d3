#include "framework/blend.h"
#include "framework/copy_span.h"
#include "framework/vector_clones.h"

#include <algorithm>
#include <cstring>

// The loops below are written for the vectoriser: its full cost model is needed to take them
// (the default one at -O2 refuses any loop with a remainder).
#pragma GCC optimize("tree-vectorize", "vect-cost-model=dynamic")

namespace Sexy {

Tint::Tint(const Color& color)
    : r(uint32_t(std::clamp(color.mRed, 0, 255))),
      g(uint32_t(std::clamp(color.mGreen, 0, 255))),
      b(uint32_t(std::clamp(color.mBlue, 0, 255))),
      a(uint32_t(std::clamp(color.mAlpha, 0, 255))) {}

namespace {

// Runs are classified in chunks of this many pixels, in one pass over source and destination:
// clear source runs over an opaque destination are skipped, opaque ones copied, a clear
// destination takes a copy, and an opaque destination takes the cheaper equation. Smaller chunks find more such runs
// but spend more on classifying than the blend itself costs.
constexpr int kChunk = 64;

struct Channels {
    uint32_t a, r, g, b;
};

[[gnu::always_inline]] inline Channels Unpack(uint32_t p) {
    return {p >> 24, (p >> 16) & 255, (p >> 8) & 255, p & 255};
}

[[gnu::always_inline]] inline uint32_t Pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// What a tint does: nothing (white), only the alpha (a white colour of some alpha, as a fade), or
// every channel. A channel's product with 255 divided by 255 is the channel itself, so the second
// kind leaves out the colour's products and gives the same pixels.
enum class TintKind { kNone, kAlpha, kFull };

TintKind KindOf(const Tint& t) {
    if (t.IsWhite())
        return TintKind::kNone;
    return (t.r & t.g & t.b) == 255 ? TintKind::kAlpha : TintKind::kFull;
}

template <TintKind kTint>
[[gnu::always_inline]] inline Channels Tinted(uint32_t p, const Tint& t) {
    Channels c = Unpack(p);
    if constexpr (kTint != TintKind::kNone)
        c.a = Div255Floor(c.a * t.a);
    if constexpr (kTint == TintKind::kFull) {
        c.r = Div255Floor(c.r * t.r);
        c.g = Div255Floor(c.g * t.g);
        c.b = Div255Floor(c.b * t.b);
    }
    return c;
}

template <TintKind kTint>
[[gnu::always_inline]] inline void CopyTinted(uint32_t* __restrict dst, const uint32_t* __restrict src, int n,
                                              const Tint& t) {
    if constexpr (kTint == TintKind::kNone) {
        CopySpan(dst, src, n);
    } else {
        for (int i = 0; i < n; ++i) {
            const Channels s = Tinted<kTint>(src[i], t);
            dst[i] = Pack(s.a, s.r, s.g, s.b);
        }
    }
}

// Eight pixels as 32-bit words, and the same bits as sixteen 16-bit lanes.
typedef uint32_t Words8 __attribute__((vector_size(32)));
typedef int32_t SignedWords8 __attribute__((vector_size(32)));
typedef uint16_t Lanes16 __attribute__((vector_size(32)));

// Eight pixels over eight opaque ones: out = (s sa + d (255 - sa)) / 255, rounded, alpha 255.
// Every product and sum is at most 255 * 255, so each channel is blended in a 16-bit lane: blue
// and red of a pixel in the lanes of its low and high half, green (and alpha, whose result is
// replaced) in those of its copy shifted down a byte. A 16-bit multiply takes sixteen channels at
// once; a pixel's alpha reaches both of its lanes by one shuffle of its high lane (alpha and red)
// and a shift. The rounding division by 255 is Div255Round's (t + (t >> 8)) >> 8 with
// t = x + 128 < 2^16, which equals (257 t) >> 16, the high half of one more 16-bit product.
// Vectors are passed by reference: a 32-byte vector as a value would change the calling
// convention between the two builds of the loops.
[[gnu::always_inline]] inline void BlendOverOpaque(const Words8& sp, const Words8& dp, Words8& out) {
    const Lanes16 lanes = Lanes16(sp);
    const Lanes16 alpha =
        __builtin_shufflevector(lanes, lanes, 1, 1, 3, 3, 5, 5, 7, 7, 9, 9, 11, 11, 13, 13, 15, 15) >> 8;
    const Lanes16 inv = 255 - alpha;
    Lanes16 rb = Lanes16(sp & 0x00FF00FF) * alpha + Lanes16(dp & 0x00FF00FF) * inv + 128;
    Lanes16 ga = (Lanes16(sp) >> 8) * alpha + (Lanes16(dp) >> 8) * inv + 128;
    for (int k = 0; k < 16; ++k) {
        rb[k] = uint16_t((uint32_t(rb[k]) * 257) >> 16);
        ga[k] = uint16_t((uint32_t(ga[k]) * 257) >> 16);
    }
    out = Words8(rb) | (Words8(ga) << 8) | 0xFF000000;
}

// Destination alpha 255 everywhere: the equation of BlendOverOpaque.
template <TintKind kTint>
[[gnu::always_inline]] inline void OverOpaque(uint32_t* __restrict dst, const uint32_t* __restrict src, int n,
                                              const Tint& t) {
    // Red and blue share one 32-bit lane and green another: each product stays below 2^16, so
    // the fields never carry into each other.
    for (int i = 0; i < n; ++i) {
        const Channels s = Tinted<kTint>(src[i], t);
        const uint32_t sp = Pack(0, s.r, s.g, s.b), dp = dst[i];
        const uint32_t inv = 255 - s.a;
        const auto div255 = [](uint32_t x) {
            x += 0x00800080;
            return ((x + ((x >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
        };
        const uint32_t rb = div255((sp & 0x00FF00FF) * s.a + (dp & 0x00FF00FF) * inv);
        const uint32_t g = div255(((sp >> 8) & 0x000000FF) * s.a + ((dp >> 8) & 0x000000FF) * inv);
        dst[i] = 0xFF000000 | rb | (g << 8);
    }
}

// OverOpaque with every source pixel `argb` (alpha 1 to 254, no tint): the source's products are
// the same for every pixel and are made once.
[[gnu::always_inline]] inline void ColorOverOpaque(uint32_t* __restrict dst, int n, uint32_t argb) {
    const uint32_t sa = argb >> 24, inv = 255 - sa;
    const uint32_t sourceRb = (argb & 0x00FF00FF) * sa, sourceG = ((argb >> 8) & 0x000000FF) * sa;
    for (int i = 0; i < n; ++i) {
        const uint32_t dp = dst[i];
        const auto div255 = [](uint32_t x) {
            x += 0x00800080;
            return ((x + ((x >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
        };
        const uint32_t rb = div255(sourceRb + (dp & 0x00FF00FF) * inv);
        const uint32_t g = div255(sourceG + ((dp >> 8) & 0x000000FF) * inv);
        dst[i] = 0xFF000000 | rb | (g << 8);
    }
}

// Any destination alpha. The weights ws = 255 sa and wd = da (255 - sa) are exact integers and
// their sums stay below 2^24, so the float quotient rounds as the integer one would.
template <TintKind kTint>
[[gnu::always_inline]] inline void OverAny(uint32_t* __restrict dst, const uint32_t* __restrict src, int n,
                                           const Tint& t) {
    for (int i = 0; i < n; ++i) {
        const Channels s = Tinted<kTint>(src[i], t);
        const Channels d = Unpack(dst[i]);
        const uint32_t ws = s.a * 255;
        const uint32_t wd = d.a * (255 - s.a);
        const uint32_t sum = ws + wd;
        const float inv = 1.0f / float(int(std::max(sum, 1u)));
        const uint32_t r = uint32_t(int(float(int(s.r * ws + d.r * wd)) * inv + 0.5f));
        const uint32_t g = uint32_t(int(float(int(s.g * ws + d.g * wd)) * inv + 0.5f));
        const uint32_t b = uint32_t(int(float(int(s.b * ws + d.b * wd)) * inv + 0.5f));
        const uint32_t blended = Pack(Div255Round(sum), r, g, b);
        const uint32_t source = Pack(s.a, s.r, s.g, s.b);
        const uint32_t keepSource = 0u - uint32_t(d.a == 0);
        dst[i] = blended ^ ((blended ^ source) & keepSource);
    }
}

template <TintKind kTint>
[[gnu::always_inline]] inline void Additive(uint32_t* __restrict dst, const uint32_t* __restrict src, int n,
                                            const Tint& t) {
    for (int i = 0; i < n; ++i) {
        const Channels s = Tinted<kTint>(src[i], t);
        const Channels d = Unpack(dst[i]);
        const uint32_t r = std::min<uint32_t>(255, d.r + Div255Round(s.r * s.a));
        const uint32_t g = std::min<uint32_t>(255, d.g + Div255Round(s.g * s.a));
        const uint32_t b = std::min<uint32_t>(255, d.b + Div255Round(s.b * s.a));
        dst[i] = Pack(d.a, r, g, b);
    }
}

// A chunk without tint: each pixel over an opaque one takes the equation of BlendOverOpaque, which
// gives an opaque or a clear source its result too; pixels over another destination are left as
// they are, and take the general equation after the pass.
[[gnu::always_inline]] inline void OverOpaquePixels(uint32_t* __restrict d, const uint32_t* __restrict s) {
    for (int i = 0; i < kChunk; i += 8) {
        Words8 sp, dp, blended;
        std::memcpy(&sp, s + i, sizeof sp);
        std::memcpy(&dp, d + i, sizeof dp);
        BlendOverOpaque(sp, dp, blended);
        const Words8 out = (SignedWords8(dp) >> 24) == -1 ? blended : dp;
        std::memcpy(d + i, &out, sizeof out);
    }
    for (int i = 0; i < kChunk; ++i)
        if ((d[i] >> 24) != 255)
            OverAny<TintKind::kNone>(d + i, s + i, 1, Tint());
}

// A chunk without tint whose source seems to mix alphas. Under a sprite on the screen its whole
// destination is opaque, which a pass of ANDs over it tells at less cost than a select for every
// eight pixels: then each pixel takes the equation of BlendOverOpaque.
[[gnu::always_inline]] inline void MixedChunk(uint32_t* __restrict d, const uint32_t* __restrict s) {
    Words8 dest = ~Words8{};
#pragma GCC unroll 8
    for (int i = 0; i < kChunk; i += 8) {
        Words8 dp;
        std::memcpy(&dp, d + i, sizeof dp);
        dest &= dp;
    }
    uint32_t destAlpha = 0xFF000000;
    for (int k = 0; k < 8; ++k)
        destAlpha &= dest[k];
    if (destAlpha != 0xFF000000) {
        OverOpaquePixels(d, s);
        return;
    }
#pragma GCC unroll 8
    for (int i = 0; i < kChunk; i += 8) {
        Words8 sp, dp, blended;
        std::memcpy(&sp, s + i, sizeof sp);
        std::memcpy(&dp, d + i, sizeof dp);
        BlendOverOpaque(sp, dp, blended);
        std::memcpy(d + i, &blended, sizeof blended);
    }
}

// Whether a chunk of source pixels seems to be neither all clear nor all opaque, by three of its
// pixels: a chunk that is, as in a picture or the margins of a sprite, is skipped or copied once
// classified, cheaper than it is blended.
[[gnu::always_inline]] inline bool LooksMixed(const uint32_t* s) {
    const uint32_t first = s[0] >> 24, middle = s[kChunk / 2] >> 24, last = s[kChunk - 1] >> 24;
    return first != middle || middle != last || (first != 0 && first != 255);
}

// One chunk. `run` gathers the AND of the source alphas in its low byte (255: all opaque) and
// the AND of their complements in the next (255: all clear); the destination's alphas are ANDed
// (255: all opaque) and ORed (0: all clear, as in a new layer). Under a fade (a white tint) the
// colours are compared too: a colour blended over itself on an opaque pixel gives that pixel, as a
// cross-fade does wherever its two pictures agree.
template <TintKind kTint>
[[gnu::always_inline]] inline void NormalChunk(uint32_t* __restrict d, const uint32_t* __restrict s, int count,
                                               const Tint& t) {
    uint32_t run = 0xFFFF, destAlpha = 0xFF000000, destAny = 0, colourDiffers = 0;
    for (int i = 0; i < count; ++i) {
        run &= (s[i] >> 24) | ((~s[i] >> 24) << 8);
        destAlpha &= d[i];
        destAny |= d[i];
        if constexpr (kTint == TintKind::kAlpha)
            colourDiffers |= (s[i] ^ d[i]) & 0x00FFFFFF;
    }
    const bool destOpaque = destAlpha == 0xFF000000;
    if (((run & 0xFF) == 0xFF && t.a == 255) || (destAny >> 24) == 0)
        CopyTinted<kTint>(d, s, count, t);  // onto clear pixels the tinted source is copied too
    else if (destOpaque && ((run >> 8) == 0xFF || (kTint == TintKind::kAlpha && colourDiffers == 0)))
        return;
    else if (destOpaque)
        OverOpaque<kTint>(d, s, count, t);
    else
        OverAny<kTint>(d, s, count, t);  // also copies onto the clear destination pixels
}

// Whole chunks have a constant length, so each is one pass of vector code without remainder.
template <TintKind kTint>
[[gnu::always_inline]] inline void Normal(uint32_t* __restrict dst, const uint32_t* __restrict src, int n,
                                          const Tint& t) {
    int start = 0;
    while (start + kChunk <= n) {
        // Without tint, chunks that seem to mix alphas over an opaque pixel (a sprite over the
        // screen) are blended without being classified, which would cost more than their blend.
        // They are taken as a run, in a loop of their own that keeps its constants in registers;
        // chunks that seem all clear or all opaque are classified.
        if constexpr (kTint == TintKind::kNone)
            if (LooksMixed(src + start) && (dst[start] >> 24) == 255) {
                do {
                    MixedChunk(dst + start, src + start);
                    start += kChunk;
                } while (start + kChunk <= n && LooksMixed(src + start) && (dst[start] >> 24) == 255);
                continue;
            }
        NormalChunk<kTint>(dst + start, src + start, kChunk, t);
        start += kChunk;
    }
    if (start < n)
        NormalChunk<kTint>(dst + start, src + start, n - start, t);
}

template <TintKind kTint>
[[gnu::always_inline]] inline void BlendIn(uint32_t* dst, const uint32_t* src, int n, const Tint& t, int drawMode) {
    if (drawMode == kDrawModeAdditive)
        Additive<kTint>(dst, src, n, t);
    else
        Normal<kTint>(dst, src, n, t);
}

// Mostly over an opaque screen, where nothing is written: a chunk is only read unless it holds a
// clear pixel.
[[gnu::always_inline]] inline void ClearChunk(uint32_t* __restrict d, int count) {
    uint32_t lowest = 0xFFFFFFFFu;
    for (int i = 0; i < count; ++i)
        lowest = std::min(lowest, d[i]);
    if (lowest <= 0x00FFFFFFu)
        for (int i = 0; i < count; ++i)
            d[i] = d[i] <= 0x00FFFFFFu ? 0u : d[i];
}

}  // namespace

QP2_VECTOR_CLONES void BlendClearSpan(uint32_t* dst, int n, int drawMode) {
    if (drawMode == kDrawModeAdditive)
        return;
    int start = 0;
    for (; start + kChunk <= n; start += kChunk)
        ClearChunk(dst + start, kChunk);
    if (start < n)
        ClearChunk(dst + start, n - start);
}

QP2_VECTOR_CLONES void FillSpan(uint32_t* dst, int n, uint32_t argb) {
    // Pieces of a constant length compile to plain vector stores without a remainder loop.
    int start = 0;
    for (; start + kChunk <= n; start += kChunk)
        std::fill_n(dst + start, kChunk, argb);
    std::fill_n(dst + start, n - start, argb);
}

QP2_VECTOR_CLONES void BlendColorSpan(uint32_t* dst, const uint32_t* row, int n, uint32_t argb) {
    const uint32_t alpha = argb >> 24;
    if (alpha == 255) {
        FillSpan(dst, n, argb);
        return;
    }
    if (alpha == 0) {
        Normal<TintKind::kNone>(dst, row, n, Tint());
        return;
    }
    // A translucent colour over an opaque screen, chunk by chunk; other chunks take the general blend.
    for (int start = 0; start < n; start += kChunk) {
        const int count = std::min(kChunk, n - start);
        uint32_t destAll = 0xFFFFFFFFu;
        for (int i = 0; i < count; ++i)
            destAll &= dst[start + i];
        if ((destAll >> 24) == 255)
            ColorOverOpaque(dst + start, count, argb);
        else
            NormalChunk<TintKind::kNone>(dst + start, row + start, count, Tint());
    }
}

QP2_VECTOR_CLONES void FadeOpaqueSpan(uint32_t* dst, const uint32_t* src, int n, uint32_t alpha) {
    // An opaque source under the fade's tint has the tint's alpha, and over an opaque pixel that is
    // the equation of BlendOverOpaque with that alpha in every source pixel.
    const uint32_t sourceAlpha = std::min(alpha, 255u) << 24;
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        Words8 sp, dp, out;
        std::memcpy(&sp, src + i, sizeof sp);
        std::memcpy(&dp, dst + i, sizeof dp);
        sp = (sp & 0x00FFFFFF) | sourceAlpha;
        BlendOverOpaque(sp, dp, out);
        std::memcpy(dst + i, &out, sizeof out);
    }
    if (i < n) {
        Words8 sp{}, dp{}, out;
        std::memcpy(&sp, src + i, size_t(n - i) * sizeof(uint32_t));
        std::memcpy(&dp, dst + i, size_t(n - i) * sizeof(uint32_t));
        sp = (sp & 0x00FFFFFF) | sourceAlpha;
        BlendOverOpaque(sp, dp, out);
        std::memcpy(dst + i, &out, size_t(n - i) * sizeof(uint32_t));
    }
}

QP2_VECTOR_CLONES bool SpanHolds(const uint32_t* pixels, int n, uint32_t mask) {
    uint32_t any = 0;
    for (int i = 0; i < n; ++i)
        any |= pixels[i];
    return (any & mask) != 0;
}

namespace {

// The tinted spans have a function of their own: in one with the untinted loops the compiler
// spills more of their registers.
QP2_VECTOR_CLONES void BlendTintedSpan(uint32_t* dst, const uint32_t* src, int n, const Tint& tint, int drawMode) {
    if (KindOf(tint) == TintKind::kAlpha)
        BlendIn<TintKind::kAlpha>(dst, src, n, tint, drawMode);
    else
        BlendIn<TintKind::kFull>(dst, src, n, tint, drawMode);
}

}  // namespace

QP2_VECTOR_CLONES void BlendSpan(uint32_t* dst, const uint32_t* src, int n, const Tint& tint, int drawMode) {
    if (n <= 0)
        return;
    if (KindOf(tint) == TintKind::kNone)
        BlendIn<TintKind::kNone>(dst, src, n, tint, drawMode);
    else
        BlendTintedSpan(dst, src, n, tint, drawMode);
}

}  // namespace Sexy
