#include "framework/blend.h"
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
// clear source runs over an opaque destination are skipped, opaque ones copied, and an opaque
// destination takes the cheaper equation. Smaller chunks find more such runs but spend more on
// classifying than the blend itself costs.
constexpr int kChunk = 64;

// Whole spans are first tested block by block, so that a test that fails (as it does for most
// sprite rows, whose first pixels are clear) stops after a few pixels.
constexpr int kTestBlock = 64;

struct Channels {
    uint32_t a, r, g, b;
};

[[gnu::always_inline]] inline Channels Unpack(uint32_t p) {
    return {p >> 24, (p >> 16) & 255, (p >> 8) & 255, p & 255};
}

[[gnu::always_inline]] inline uint32_t Pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

template <bool kTinted>
[[gnu::always_inline]] inline Channels Tinted(uint32_t p, const Tint& t) {
    Channels c = Unpack(p);
    if constexpr (kTinted) {
        c.a = Div255Floor(c.a * t.a);
        c.r = Div255Floor(c.r * t.r);
        c.g = Div255Floor(c.g * t.g);
        c.b = Div255Floor(c.b * t.b);
    }
    return c;
}

template <bool kTinted>
[[gnu::always_inline]] inline void CopyTinted(uint32_t* __restrict dst, const uint32_t* __restrict src, int n,
                                              const Tint& t) {
    if constexpr (!kTinted) {
        std::memcpy(dst, src, size_t(n) * sizeof(uint32_t));
    } else {
        for (int i = 0; i < n; ++i) {
            const Channels s = Tinted<true>(src[i], t);
            dst[i] = Pack(s.a, s.r, s.g, s.b);
        }
    }
}

// Destination alpha 255 everywhere: out = (s sa + d (255 - sa)) / 255, alpha stays 255. Red and
// blue share one 32-bit lane and green another: each product stays below 2^16, so the fields
// never carry into each other.
template <bool kTinted>
[[gnu::always_inline]] inline void OverOpaque(uint32_t* __restrict dst, const uint32_t* __restrict src, int n,
                                              const Tint& t) {
    for (int i = 0; i < n; ++i) {
        const Channels s = Tinted<kTinted>(src[i], t);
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

// Any destination alpha. The weights ws = 255 sa and wd = da (255 - sa) are exact integers and
// their sums stay below 2^24, so the float quotient rounds as the integer one would.
template <bool kTinted>
[[gnu::always_inline]] inline void OverAny(uint32_t* __restrict dst, const uint32_t* __restrict src, int n,
                                           const Tint& t) {
    for (int i = 0; i < n; ++i) {
        const Channels s = Tinted<kTinted>(src[i], t);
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

template <bool kTinted>
[[gnu::always_inline]] inline void Additive(uint32_t* __restrict dst, const uint32_t* __restrict src, int n,
                                            const Tint& t) {
    for (int i = 0; i < n; ++i) {
        const Channels s = Tinted<kTinted>(src[i], t);
        const Channels d = Unpack(dst[i]);
        const uint32_t r = std::min<uint32_t>(255, d.r + Div255Round(s.r * s.a));
        const uint32_t g = std::min<uint32_t>(255, d.g + Div255Round(s.g * s.a));
        const uint32_t b = std::min<uint32_t>(255, d.b + Div255Round(s.b * s.a));
        dst[i] = Pack(d.a, r, g, b);
    }
}

// Whether every pixel of the span has alpha 255, or every one alpha 0.
template <bool kOpaque>
[[gnu::always_inline]] inline bool AllAlpha(const uint32_t* __restrict p, int n) {
    const auto holds = [](uint32_t all, uint32_t any) { return kOpaque ? (all >> 24) == 255 : (any >> 24) == 0; };
    int start = 0;
    for (; start + kTestBlock <= n; start += kTestBlock) {
        uint32_t all = 0xFFFFFFFF, any = 0;
        for (int i = 0; i < kTestBlock; ++i) {
            all &= p[start + i];
            any |= p[start + i];
        }
        if (!holds(all, any))
            return false;
    }
    uint32_t all = 0xFFFFFFFF, any = 0;
    for (int i = start; i < n; ++i) {
        all &= p[i];
        any |= p[i];
    }
    return holds(all, any);
}

// One chunk. `run` gathers the AND of the source alphas in its low byte (255: all opaque) and
// the AND of their complements in the next (255: all clear).
template <bool kTinted>
[[gnu::always_inline]] inline void NormalChunk(uint32_t* __restrict d, const uint32_t* __restrict s, int count,
                                               const Tint& t) {
    uint32_t run = 0xFFFF, destAlpha = 0xFF000000;
    for (int i = 0; i < count; ++i) {
        run &= (s[i] >> 24) | ((~s[i] >> 24) << 8);
        destAlpha &= d[i];
    }
    const bool destOpaque = destAlpha == 0xFF000000;
    if ((run & 0xFF) == 0xFF && t.a == 255)
        CopyTinted<kTinted>(d, s, count, t);
    else if (destOpaque && (run >> 8) == 0xFF)
        return;
    else if (destOpaque)
        OverOpaque<kTinted>(d, s, count, t);
    else
        OverAny<kTinted>(d, s, count, t);  // also copies onto the clear destination pixels
}

// An opaque source is copied and an opaque destination (the screen) takes the cheaper equation
// in one pass over the whole span, without classifying runs: that equation gives clear and
// opaque source pixels exactly, and its single pass costs less than finding them. A clear
// destination (a new layer) takes a copy of the tinted source. Other spans go
// chunk by chunk; whole chunks have a constant length, so each is one pass of vector code
// without remainder.
template <bool kTinted>
[[gnu::always_inline]] inline void Normal(uint32_t* __restrict dst, const uint32_t* __restrict src, int n,
                                          const Tint& t) {
    if (t.a == 255 && AllAlpha<true>(src, n)) {
        CopyTinted<kTinted>(dst, src, n, t);
        return;
    }
    if (AllAlpha<true>(dst, n)) {
        if (t.a != 0 && !AllAlpha<false>(src, n))
            OverOpaque<kTinted>(dst, src, n, t);
        return;
    }
    if (AllAlpha<false>(dst, n)) {
        CopyTinted<kTinted>(dst, src, n, t);  // onto clear pixels the tinted source is copied
        return;
    }
    int start = 0;
    for (; start + kChunk <= n; start += kChunk)
        NormalChunk<kTinted>(dst + start, src + start, kChunk, t);
    if (start < n)
        NormalChunk<kTinted>(dst + start, src + start, n - start, t);
}

}  // namespace

QP2_VECTOR_CLONES void BlendSpan(uint32_t* dst, const uint32_t* src, int n, const Tint& tint, int drawMode) {
    if (n <= 0)
        return;
    const bool tinted = !tint.IsWhite();
    if (drawMode == kDrawModeAdditive) {
        if (tinted)
            Additive<true>(dst, src, n, tint);
        else
            Additive<false>(dst, src, n, tint);
    } else if (tinted) {
        Normal<true>(dst, src, n, tint);
    } else {
        Normal<false>(dst, src, n, tint);
    }
}

}  // namespace Sexy
