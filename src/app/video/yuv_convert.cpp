#include "app/video/yuv_convert.h"

#include <algorithm>

namespace {

// 14-bit fixed-point coefficients; chroma terms apply to twice the chroma difference.
struct SYuvCoefficients {
    int luma, redFromV, greenFromU, greenFromV, blueFromU;
};
constexpr SYuvCoefficients kBt601 = {19077, 13075, -3209, -6660, 16525};
constexpr SYuvCoefficients kBt709 = {19077, 14688, -1744, -4363, 17307};
constexpr int kRound = 8192;
constexpr int kShift = 14;

inline uint32_t Saturate(int v) {
    return uint32_t(std::clamp(v, 0, 255));
}

// du and dv are the sums of two chroma samples minus 256 (a single sample counts twice).
inline uint32_t Pixel(const SYuvCoefficients& k, int y, int du, int dv) {
    int l = k.luma * (y - 16) + kRound;
    uint32_t r = Saturate((l + k.redFromV * dv) >> kShift);
    uint32_t g = Saturate((l + k.greenFromU * du + k.greenFromV * dv) >> kShift);
    uint32_t b = Saturate((l + k.blueFromU * du) >> kShift);
    return 0xFF000000u | r << 16 | g << 8 | b;
}

void ConvertRow(const SYuvCoefficients& k, const uint8_t* row, int rowBytes, uint32_t* out, int pixels) {
    int macropixels = rowBytes / 4;
    for (int m = 0; m < macropixels; ++m) {
        const uint8_t* p = row + 4 * m;
        int u = p[1], v = p[3];
        // Odd pixels take the average with the next macropixel's chroma, or their own at the row's end.
        bool last = m + 1 >= macropixels;
        int nu = last ? u : p[5], nv = last ? v : p[7];
        int x = 2 * m;
        if (x < pixels)
            out[x] = Pixel(k, p[0], 2 * u - 256, 2 * v - 256);
        if (x + 1 < pixels)
            out[x + 1] = Pixel(k, p[2], u + nu - 256, v + nv - 256);
    }
}

}  // namespace

void ConvertYUY2ToRGB32(const uint8_t* packedStart, uint32_t* dest, const uint8_t* packedEnd, int stride, int rowBytes,
                        int pixelsPerRow, int flags) {
    const SYuvCoefficients& k = (flags & kYuvBt709) ? kBt709 : kBt601;
    pixelsPerRow = std::min(pixelsPerRow, rowBytes / 2);
    if (stride <= 0)
        return;
    for (long i = (packedEnd - packedStart) / stride - 1; i >= 0; --i) {
        ConvertRow(k, packedStart + i * stride, rowBytes, dest, pixelsPerRow);
        dest += pixelsPerRow;
    }
}
