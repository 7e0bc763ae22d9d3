// The filtering loops of the rasteriser: four taps per output pixel, mixed by weight and alpha,
// out = (sum(w a c) / sum(w a), alpha sum(w a)) with bilinear weights w. Colour is weighted by
// alpha so that clear pixels neither darken nor tint their neighbours; a pixel that sits exactly
// on a source pixel centre reproduces it. Pixel centres are at i + 0.5.
#pragma once

#include <cstdint>
#include <vector>

namespace Sexy {

// The source pixels that a row may read: rectangle [x0, x1) x [y0, y1) of `bits`. With
// `repeatEdges` the taps beyond it take the edge pixels, otherwise they are clear.
struct SourceWindow {
    const uint32_t* bits;
    int stride;
    int x0, y0, x1, y1;
    bool repeatEdges;
};

// The horizontal taps of an axis-aligned draw, one entry per output column: left and right
// source columns (already inside the window), masks that clear a tap outside it, and the
// fraction towards the right tap.
struct ColumnTaps {
    const int* left;
    const int* right;
    const uint32_t* leftMask;
    const uint32_t* rightMask;
    const float* frac;
    // Columns in [pairedBegin, pairedEnd) have right = left + 1, so their two taps are read as
    // one pair of neighbouring pixels. Any range is valid; the others read their taps one by one.
    int pairedBegin = 0, pairedEnd = 0;
};

// The rows of an axis-aligned draw. Each source row is filtered across once into premultiplied
// columns and kept while the next output rows still sample it, so an enlarged image reads each
// source row once; output rows then mix two filtered rows without any indexed reads.
class AxisAlignedFilter {
public:
    // The filtered rows are kept in `scratch`, which grows as needed and must serve no other
    // filter while this one is used (the rasteriser lends one buffer per thread to its draws).
    AxisAlignedFilter(const SourceWindow& src, const ColumnTaps& columns, int n, std::vector<float>& scratch);
    // One output row whose samples lie at source y `v`: it mixes source rows UpperRow(v) and the one below.
    void Row(float v, uint32_t* out);
    static int UpperRow(float v);

private:
    struct FilteredRow {
        int source = 0;
        bool valid = false;
        float *a = nullptr, *r = nullptr, *g = nullptr, *b = nullptr;  // alpha and alpha-weighted channels
    };
    // The row filtered, from the cache or into a slot other than `keep`.
    const FilteredRow& Filtered(int sourceRow, const FilteredRow* keep);

    SourceWindow mSrc;
    ColumnTaps mColumns;
    int mCount;
    FilteredRow mRows[2];
};

// One output row of any affine draw: output pixel k samples at (u0 + k du, v0 + k dv). Every
// sample must lie above -1 on both axes (the rasteriser draws only where taps reach the window).
void MixAffineRow(const SourceWindow& src, float u0, float du, float v0, float dv, uint32_t* out, int n);

}  // namespace Sexy
