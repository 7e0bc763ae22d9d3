// Conversion of packed YUV 4:2:2 (YUY2 byte order: Y0 U Y1 V) rows into 32-bit pixels.
#pragma once

#include <cstdint>

enum EYuvFlags : int {
    kYuvBt601 = 0,
    kYuvBt709 = 1,  // bit 0 selects the coefficient set; both expect studio-range input
};

// Converts the rows from `packedStart` to `packedEnd` (`stride` bytes apart) into `dest`, the last
// packed row first, the destination advancing without gaps. Each row holds `rowBytes` of packed data
// and gives `pixelsPerRow` pixels (at most rowBytes / 2); pixels are 0xFFRRGGBB.
void ConvertYUY2ToRGB32(const uint8_t* packedStart, uint32_t* dest, const uint8_t* packedEnd, int stride, int rowBytes,
                        int pixelsPerRow, int flags);
