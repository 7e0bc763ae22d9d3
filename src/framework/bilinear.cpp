#include "framework/bilinear.h"

#include <algorithm>

// Written for the vectoriser, which needs its full cost model to take these loops.
#pragma GCC optimize("tree-vectorize", "vect-cost-model=dynamic")

namespace Sexy {

namespace {

[[gnu::always_inline]] inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t c, uint32_t d, float x1, float y1) {
    const float x0 = 1.0f - x1, y0 = 1.0f - y1;
    const float wa = x0 * y0 * float(int(a >> 24));
    const float wb = x1 * y0 * float(int(b >> 24));
    const float wc = x0 * y1 * float(int(c >> 24));
    const float wd = x1 * y1 * float(int(d >> 24));
    const float alpha = (wa + wb) + (wc + wd);
    // The bias keeps a clear result finite and is far too small to move a rounded channel.
    const float inv = 1.0f / (alpha + 1e-6f);
    const auto channel = [&](int shift) {
        const float sum = (wa * float(int((a >> shift) & 255)) + wb * float(int((b >> shift) & 255))) +
                          (wc * float(int((c >> shift) & 255)) + wd * float(int((d >> shift) & 255)));
        return uint32_t(std::min(int(sum * inv + 0.5f), 255));
    };
    const uint32_t oa = uint32_t(std::min(int(alpha + 0.5f), 255));
    return (oa << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
}

// The lower of two neighbouring taps along one axis; s > -1, so truncating s + 1 floors s.
[[gnu::always_inline]] inline int Floor(float s) {
    return int(s + 1.0f) - 1;
}

// All ones when tap i is inside [first, end) or edges repeat, else zero.
[[gnu::always_inline]] inline uint32_t InsideMask(int i, int first, int end, uint32_t repeat) {
    return 0u - (uint32_t(uint32_t(i - first) < uint32_t(end - first)) | repeat);
}

}  // namespace

__attribute__((target_clones("avx2", "default"))) void MixAxisAlignedRow(const SourceWindow& src,
                                                                         const ColumnTaps& columns, float v,
                                                                         uint32_t* __restrict out, int n) {
    const float s = v - 0.5f;
    const int top = Floor(s);
    const float fy = std::clamp(s - float(top), 0.0f, 1.0f);
    const uint32_t topMask = InsideMask(top, src.y0, src.y1, src.repeatEdges);
    const uint32_t bottomMask = InsideMask(top + 1, src.y0, src.y1, src.repeatEdges);
    const uint32_t* __restrict r0 = src.bits + size_t(std::clamp(top, src.y0, src.y1 - 1)) * src.stride;
    const uint32_t* __restrict r1 = src.bits + size_t(std::clamp(top + 1, src.y0, src.y1 - 1)) * src.stride;
    const int* __restrict left = columns.left;
    const int* __restrict right = columns.right;
    const uint32_t* __restrict leftMask = columns.leftMask;
    const uint32_t* __restrict rightMask = columns.rightMask;
    const float* __restrict frac = columns.frac;
    for (int k = 0; k < n; ++k) {
        const uint32_t a = r0[left[k]] & leftMask[k] & topMask;
        const uint32_t b = r0[right[k]] & rightMask[k] & topMask;
        const uint32_t c = r1[left[k]] & leftMask[k] & bottomMask;
        const uint32_t d = r1[right[k]] & rightMask[k] & bottomMask;
        out[k] = Mix(a, b, c, d, frac[k], fy);
    }
}

__attribute__((target_clones("avx2", "default"))) void MixAffineRow(const SourceWindow& src, float u0, float du,
                                                                    float v0, float dv, uint32_t* __restrict out,
                                                                    int n) {
    const uint32_t* __restrict bits = src.bits;
    const int stride = src.stride;
    const uint32_t repeat = src.repeatEdges;
    const int x0 = src.x0, x1 = src.x1, y0 = src.y0, y1 = src.y1;
    for (int k = 0; k < n; ++k) {
        const float su = u0 + du * float(k) - 0.5f, sv = v0 + dv * float(k) - 0.5f;
        const int x = Floor(su), y = Floor(sv);
        // Where s + 1 rounds up to a whole number the fraction is a hair below 0, which no channel shows.
        const float fx = su - float(x), fy = sv - float(y);
        const int xl = std::clamp(x, x0, x1 - 1), xr = std::clamp(x + 1, x0, x1 - 1);
        const int yt = std::clamp(y, y0, y1 - 1), yb = std::clamp(y + 1, y0, y1 - 1);
        const uint32_t ml = InsideMask(x, x0, x1, repeat), mr = InsideMask(x + 1, x0, x1, repeat);
        const uint32_t mt = InsideMask(y, y0, y1, repeat), mb = InsideMask(y + 1, y0, y1, repeat);
        const uint32_t a = bits[yt * stride + xl] & ml & mt;
        const uint32_t b = bits[yt * stride + xr] & mr & mt;
        const uint32_t c = bits[yb * stride + xl] & ml & mb;
        const uint32_t d = bits[yb * stride + xr] & mr & mb;
        out[k] = Mix(a, b, c, d, fx, fy);
    }
}

}  // namespace Sexy
