#include "framework/window_stretch.h"

#include "framework/copy_span.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Sexy {

namespace {

constexpr int kFixedOne = 1 << 16;
constexpr int kFracBits = 7;
constexpr int kFracOne = 1 << kFracBits;
// Changes are followed in chunks of this many pixels of a row.
constexpr int kChunk = 32;

// The four channels of a pixel in 16-bit lanes, so that each takes a product of at most 255 * 128.
uint64_t Lanes16(uint32_t p) {
    const uint64_t v = p;
    return (v & 0xFFu) | ((v & 0xFF00u) << 8) | ((v & 0xFF0000u) << 16) | ((v & 0xFF000000u) << 24);
}

// A row of output pixels [first, last] from the source rows `top` and `bottom`, mixed with the weight
// fracH of 128 for `bottom`: each source column that they reach is mixed down once into `mixed`,
// then the columns are mixed across. Those products reach 255 * 128 * 128, so they are made in
// 32-bit lanes: blue and red in one word, green and alpha in the other.
void StretchRow(const uint32_t* top, const uint32_t* bottom, int fracH, const StretchAxis& columns, int width,
                int first, int last, uint32_t* out, std::vector<uint64_t>& mixed) {
    const uint64_t weightTop = uint64_t(kFracOne - fracH), weightBottom = uint64_t(fracH);
    const int from = columns.mIndex[size_t(first)], to = columns.Next(last, width);
    mixed.resize(size_t(to - from + 1));
    for (int x = from; x <= to; ++x)
        mixed[size_t(x - from)] = Lanes16(top[x]) * weightTop + Lanes16(bottom[x]) * weightBottom;
    constexpr uint64_t kEven = 0x0000FFFF0000FFFFull;
    constexpr int kShift = 2 * kFracBits;
    for (int i = first; i <= last; ++i) {
        const uint64_t left = mixed[size_t(columns.mIndex[size_t(i)] - from)];
        const uint64_t right = mixed[size_t(columns.Next(i, width) - from)];
        const uint64_t fracW = columns.mFrac[size_t(i)];
        const uint64_t blueRed = (left & kEven) * (kFracOne - fracW) + (right & kEven) * fracW;
        const uint64_t greenAlpha = ((left >> 16) & kEven) * (kFracOne - fracW) + ((right >> 16) & kEven) * fracW;
        out[i] = uint32_t((blueRed >> kShift) & 0xFF) | uint32_t(((greenAlpha >> kShift) & 0xFF) << 8) |
                 uint32_t(((blueRed >> (32 + kShift)) & 0xFF) << 16) |
                 uint32_t(((greenAlpha >> (32 + kShift)) & 0xFF) << 24);
    }
}

uint32_t ThroughRamp(uint32_t argb, const std::array<uint8_t, 256>& ramp) {
    return (argb & 0xFF000000u) | (uint32_t(ramp[(argb >> 16) & 255]) << 16) |
           (uint32_t(ramp[(argb >> 8) & 255]) << 8) | ramp[argb & 255];
}

// Whether a chunk of pixels differs, in a loop that compiles to vector compares.
bool ChunkDiffers(const uint32_t* a, const uint32_t* b, int count) {
    if (count != kChunk) {
        return !std::equal(a, a + count, b);
    }
    uint32_t differs = 0;
    for (int k = 0; k < kChunk; ++k)
        differs |= a[k] ^ b[k];
    return differs != 0;
}

}  // namespace

Rect LetterboxRect(int frameW, int frameH, int outputW, int outputH) {
    // The renderer's own arithmetic of a logical size, in single precision.
    const float wantAspect = float(frameW) / float(frameH);
    const float realAspect = float(outputW) / float(outputH);
    if (std::fabs(wantAspect - realAspect) < 0.0001f)
        return Rect(0, 0, outputW, outputH);
    if (wantAspect > realAspect) {
        const float scale = float(outputW) / float(frameW);
        const int height = int(std::floor(float(frameH) * scale));
        return Rect(0, (outputH - height) / 2, outputW, height);
    }
    const float scale = float(outputH) / float(frameH);
    const int width = int(std::floor(float(frameW) * scale));
    return Rect((outputW - width) / 2, 0, width, outputH);
}

StretchAxis MakeStretchAxis(int sourceCount, int outputCount) {
    StretchAxis axis;
    axis.mIndex.resize(size_t(outputCount));
    axis.mFrac.resize(size_t(outputCount));
    const int step = int((uint32_t(sourceCount) << 16) / uint32_t(outputCount));
    // The first output pixel's centre in source pixels, rounded to the nearest 16th of a 16th, less
    // half a pixel for the source pixels' own centres.
    const int start = int((int64_t(step) * (kFixedOne / 2) + 0x8000) >> 16) - kFixedOne / 2;
    int position = start;
    for (int i = 0; i < outputCount; ++i, position += step) {
        const int index = int(uint32_t(position) >> 16);
        if (position < 0) {
            axis.mIndex[size_t(i)] = 0;
        } else if (index > sourceCount - 2) {
            axis.mIndex[size_t(i)] = sourceCount - 1;
        } else {
            axis.mIndex[size_t(i)] = index;
            axis.mFrac[size_t(i)] = uint8_t((position >> (16 - kFracBits)) & (kFracOne - 1));
        }
    }
    return axis;
}

void StretchLinear(const uint32_t* source, int width, int height, uint32_t* output, int outputPitch, const Rect& to) {
    const StretchAxis columns = MakeStretchAxis(width, to.mWidth);
    const StretchAxis rows = MakeStretchAxis(height, to.mHeight);
    std::vector<uint64_t> mixed;
    for (int j = 0; j < to.mHeight; ++j) {
        const uint32_t* top = source + size_t(rows.mIndex[size_t(j)]) * size_t(width);
        const uint32_t* bottom = source + size_t(rows.Next(j, height)) * size_t(width);
        uint32_t* out = output + size_t(to.mY + j) * size_t(outputPitch) + size_t(to.mX);
        StretchRow(top, bottom, rows.mFrac[size_t(j)], columns, width, 0, to.mWidth - 1, out, mixed);
    }
}

void FrameStretch::TakeChanges(const uint32_t* frame, const std::array<uint8_t, 256>* ramp) {
    std::vector<uint32_t> presented(ramp ? size_t(kChunk) : 0);
    for (int y = 0; y < mHeight; ++y) {
        const uint32_t* row = frame + size_t(y) * size_t(mWidth);
        uint32_t* shown = mShown.data() + size_t(y) * size_t(mWidth);
        uint8_t* changed = mChanged.data() + size_t(y) * size_t(mChunks);
        for (int k = 0; k < mChunks; ++k) {
            const int x = k * kChunk, count = std::min(kChunk, mWidth - x);
            const uint32_t* from = row + x;
            if (ramp) {
                for (int i = 0; i < count; ++i)
                    presented[size_t(i)] = ThroughRamp(from[i], *ramp);
                from = presented.data();
            }
            changed[k] = ChunkDiffers(from, shown + x, count);
            if (changed[k])
                std::memcpy(shown + x, from, size_t(count) * sizeof(uint32_t));
        }
    }
}

const std::vector<Rect>& FrameStretch::Stretch(const uint32_t* frame, int width, int height,
                                               const std::array<uint8_t, 256>* ramp, uint32_t* output, int outputPitch,
                                               const Rect& to) {
    mWritten.clear();
    const size_t count = size_t(width) * size_t(height);
    if (mShown.size() != count || width != mWidth || height != mHeight || !(to == mTo)) {
        mWidth = width;
        mHeight = height;
        mTo = to;
        mChunks = (width + kChunk - 1) / kChunk;
        mColumns = MakeStretchAxis(width, to.mWidth);
        mRows = MakeStretchAxis(height, to.mHeight);
        mShown.resize(count);
        for (size_t i = 0; i < count; ++i)
            mShown[i] = ramp ? ThroughRamp(frame[i], *ramp) : frame[i];
        mChanged.assign(size_t(height) * size_t(mChunks), 1);
    } else {
        TakeChanges(frame, ramp);
    }

    const bool unscaled = to.mWidth == width && to.mHeight == height;
    const auto& index = mColumns.mIndex;
    Rect* band = nullptr;
    for (int j = 0; j < to.mHeight; ++j) {
        // At scale 1 each output row is its source row (the second tap weighs nothing).
        const int top = mRows.mIndex[size_t(j)], bottom = unscaled ? top : mRows.Next(j, height);
        const uint8_t* topChanged = mChanged.data() + size_t(top) * size_t(mChunks);
        const uint8_t* bottomChanged = mChanged.data() + size_t(bottom) * size_t(mChunks);
        uint32_t* out = output + size_t(to.mY + j) * size_t(outputPitch) + size_t(to.mX);
        int rowFirst = to.mWidth, rowLast = -1;
        for (int k = 0; k < mChunks;) {
            if (!topChanged[k] && !bottomChanged[k]) {
                ++k;
                continue;
            }
            const int runStart = k;
            while (k < mChunks && (topChanged[k] || bottomChanged[k]))
                ++k;
            // The output columns whose taps reach the run's source columns.
            const int changedFirst = runStart * kChunk, changedLast = std::min(k * kChunk, width) - 1;
            const int first = int(std::lower_bound(index.begin(), index.end(), changedFirst - 1) - index.begin());
            const int last = int(std::upper_bound(index.begin(), index.end(), changedLast) - index.begin()) - 1;
            if (first > last)
                continue;
            if (unscaled) {
                CopySpan(out + first, mShown.data() + size_t(j) * size_t(width) + size_t(first), last - first + 1);
            } else {
                StretchRow(mShown.data() + size_t(top) * size_t(width), mShown.data() + size_t(bottom) * size_t(width),
                           mRows.mFrac[size_t(j)], mColumns, width, first, last, out, mMixed);
            }
            rowFirst = std::min(rowFirst, first);
            rowLast = last;
        }
        if (rowFirst > rowLast) {
            band = nullptr;
            continue;
        }
        const int x = to.mX + rowFirst, right = to.mX + rowLast + 1;
        if (!band) {
            band = &mWritten.emplace_back(x, to.mY + j, right - x, 1);
        } else {
            const int left = std::min(band->mX, x);
            band->mWidth = std::max(band->mX + band->mWidth, right) - left;
            band->mX = left;
            ++band->mHeight;
        }
    }
    return mWritten;
}

}  // namespace Sexy
