/*
 * Samples a source image bilinearly into rows of output pixels, by two paths. For axis-aligned
 * draws, AxisAlignedFilter has FilterAcross turn a source row into float columns of alpha and
 * alpha-weighted colour, keeps two such rows, and lets MixDown blend them and divide the alpha out
 * again. For other mappings, MixAffineRow fetches four taps per pixel and gives them to Mix. The
 * kept rows point into the caller's scratch vector, so it must not be resized while the filter is
 * in use.
 */
#include "framework/bilinear.h"
#include "framework/vector_clones.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

// Written for the vectoriser, which needs its full cost model to take these loops.
//
// The rounded channels need no clamp: a channel sum is at most 255 times the alpha sum and the
// weights add up to 1, so float error stays far below the half that would round past 255.
#pragma GCC optimize("tree-vectorize", "vect-cost-model=dynamic")

namespace Sexy {

namespace {

// The taps are upper left, upper right, lower left and lower right. Halfway between an opaque red
// pixel and a clear one, wa and alpha are both 127.5: the result has alpha 128 and red 127.5 * 255
// / 127.5 = 255, so the edge fades without darkening.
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
        return uint32_t(int(sum * inv + 0.5f));
    };
    const uint32_t oa = uint32_t(int(alpha + 0.5f));
    return (oa << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
}

// The lower of two neighbouring taps along one axis; s > -1, so truncating s + 1 floors s.
[[gnu::always_inline]] inline int Floor(float s) {
    // For s = -0.5 this gives int(0.5) - 1 = -1, where a plain cast would give 0.
    return int(s + 1.0f) - 1;
}

// All ones when tap i is inside [first, end) or edges repeat, else zero.
[[gnu::always_inline]] inline uint32_t InsideMask(int i, int first, int end, uint32_t repeat) {
    // As unsigned numbers, an i below first wraps to a huge value, so one comparison tests both
    // ends. With the range [0, 4), i = 3 gives all ones and i = -1 gives zero. The repeat flag
    // must be 0 or 1, or the negation would not yield a full mask.
    return 0u - (uint32_t(uint32_t(i - first) < uint32_t(end - first)) | repeat);
}

}  // namespace

namespace {

QP2_VECTOR_CLONES void FilterAcross(const uint32_t* __restrict row, const ColumnTaps& columns, int n,
                                    float* __restrict outA, float* __restrict outR, float* __restrict outG,
                                    float* __restrict outB) {
    const int* __restrict left = columns.left;
    const int* __restrict right = columns.right;
    const uint32_t* __restrict leftMask = columns.leftMask;
    const uint32_t* __restrict rightMask = columns.rightMask;
    const float* __restrict frac = columns.frac;
    const auto filter = [&](int k, uint32_t p, uint32_t q) {
        const float wq = frac[k], wp = 1.0f - wq;
        const float ap = wp * float(int(p >> 24)), aq = wq * float(int(q >> 24));
        // Colours stay multiplied by alpha, up to 255 * 255, so that two rows can be added with
        // plain weights before MixDown divides.
        outA[k] = ap + aq;
        outR[k] = ap * float(int((p >> 16) & 255)) + aq * float(int((q >> 16) & 255));
        outG[k] = ap * float(int((p >> 8) & 255)) + aq * float(int((q >> 8) & 255));
        outB[k] = ap * float(int(p & 255)) + aq * float(int(q & 255));
    };
    const auto single = [&](int k) { filter(k, row[left[k]] & leftMask[k], row[right[k]] & rightMask[k]); };
    // Clamping keeps the three loops within n and makes them cover each column once. The default
    // range of 0 to 0 sends every column through the last loop.
    const int pairedBegin = std::clamp(columns.pairedBegin, 0, n);
    const int pairedEnd = std::clamp(columns.pairedEnd, pairedBegin, n);
    for (int k = 0; k < pairedBegin; ++k)
        single(k);
    // One indexed read of two neighbouring pixels instead of two reads: the same taps.
    constexpr bool kLittleEndian = std::endian::native == std::endian::little;
    for (int k = pairedBegin; k < pairedEnd; ++k) {
        uint64_t pair;
        // This reads the pixel at left[k] and the one after it, so both must lie in the row's
        // memory even if a mask then clears one.
        std::memcpy(&pair, row + left[k], sizeof pair);
        // The pixel at the lower address is in the low half of the word on a little-endian machine
        // and in the high half otherwise.
        const uint32_t first = uint32_t(kLittleEndian ? pair : pair >> 32);
        const uint32_t second = uint32_t(kLittleEndian ? pair >> 32 : pair);
        filter(k, first & leftMask[k], second & rightMask[k]);
    }
    for (int k = pairedEnd; k < n; ++k)
        single(k);
}

QP2_VECTOR_CLONES void MixDown(const float* __restrict a0, const float* __restrict r0, const float* __restrict g0,
                               const float* __restrict b0, const float* __restrict a1, const float* __restrict r1,
                               const float* __restrict g1, const float* __restrict b1, float fy,
                               uint32_t* __restrict out, int n) {
    const float w1 = fy, w0 = 1.0f - fy;
    for (int k = 0; k < n; ++k) {
        const float alpha = w0 * a0[k] + w1 * a1[k];
        const float inv = 1.0f / (alpha + 1e-6f);  // see Mix
        const uint32_t r = uint32_t(int((w0 * r0[k] + w1 * r1[k]) * inv + 0.5f));
        const uint32_t g = uint32_t(int((w0 * g0[k] + w1 * g1[k]) * inv + 0.5f));
        const uint32_t b = uint32_t(int((w0 * b0[k] + w1 * b1[k]) * inv + 0.5f));
        const uint32_t oa = uint32_t(int(alpha + 0.5f));
        out[k] = (oa << 24) | (r << 16) | (g << 8) | b;
    }
}

}  // namespace

AxisAlignedFilter::AxisAlignedFilter(const SourceWindow& src, const ColumnTaps& columns, int n,
                                     std::vector<float>& scratch)
    : mSrc(src), mColumns(columns), mCount(n) {
    const size_t channelSize = size_t(n);
    // Two rows of four channels need 8n floats. Resizing can move the buffer, so the pointers are
    // taken only afterwards.
    scratch.resize(std::max(scratch.size(), 8 * channelSize));
    float* next = scratch.data();
    for (FilteredRow& row : mRows)
        for (float** channel : {&row.a, &row.r, &row.g, &row.b}) {
            *channel = next;
            next += channelSize;
        }
}

const AxisAlignedFilter::FilteredRow& AxisAlignedFilter::Filtered(int sourceRow, const FilteredRow* keep) {
    for (const FilteredRow& row : mRows)
        if (row.valid && row.source == sourceRow)
            return row;
    // With rows 3 and 4 in slots 0 and 1, the next output row may need 4 and 5: row 4 is found in
    // slot 1, and row 5 then replaces row 3 in slot 0.
    FilteredRow& row = &mRows[0] == keep ? mRows[1] : mRows[0];
    row.source = sourceRow;
    row.valid = true;
    if (!mSrc.repeatEdges && (sourceRow < mSrc.y0 || sourceRow >= mSrc.y1)) {
        for (float* channel : {row.a, row.r, row.g, row.b})
            std::fill_n(channel, mCount, 0.0f);  // a clear row outside the window
    } else {
        const int y = std::clamp(sourceRow, mSrc.y0, mSrc.y1 - 1);
        FilterAcross(mSrc.bits + size_t(y) * mSrc.stride, mColumns, mCount, row.a, row.r, row.g, row.b);
    }
    return row;
}

int AxisAlignedFilter::UpperRow(float v) {
    return Floor(v - 0.5f);
}

void AxisAlignedFilter::Row(float v, uint32_t* out) {
    // Pixel centres lie at half coordinates: v = 3.25 gives s = 2.75, top = 2 and fy = 0.75, so
    // row 3 has three quarters of the weight.
    const float s = v - 0.5f;
    const int top = UpperRow(v);
    const float fy = std::clamp(s - float(top), 0.0f, 1.0f);
    const FilteredRow& upper = Filtered(top, nullptr);
    // Passing the upper row as the one to keep stops this call from overwriting it before MixDown
    // reads it.
    const FilteredRow& lower = Filtered(top + 1, &upper);
    MixDown(upper.a, upper.r, upper.g, upper.b, lower.a, lower.r, lower.g, lower.b, fy, out, mCount);
}

QP2_VECTOR_CLONES void MixAffineRow(const SourceWindow& src, float u0, float du, float v0, float dv,
                                    uint32_t* __restrict out, int n) {
    const uint32_t* __restrict bits = src.bits;
    const int stride = src.stride;
    // The bool becomes exactly 0 or 1, as InsideMask needs.
    const uint32_t repeat = src.repeatEdges;
    const int x0 = src.x0, x1 = src.x1, y0 = src.y0, y1 = src.y1;
    for (int k = 0; k < n; ++k) {
        // Each position is computed from k rather than by adding du repeatedly, so rounding errors
        // do not build up and the pixels do not depend on each other.
        const float su = u0 + du * float(k) - 0.5f, sv = v0 + dv * float(k) - 0.5f;
        const int x = Floor(su), y = Floor(sv);
        // Where s + 1 rounds up to a whole number the fraction is a hair below 0, which no channel shows.
        const float fx = su - float(x), fy = sv - float(y);
        // Clamping keeps all four reads inside the window even when a tap lies beyond it; the
        // masks then clear such a tap unless edges repeat. The window must not be empty, as clamp
        // needs its lower bound no higher than its upper.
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
