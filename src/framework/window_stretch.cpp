#include "framework/window_stretch.h"

#include "framework/vector_clones.h"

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

// Sixteen 8-bit channels (four pixels), the same widened to 16 bits, and one pixel's two taps of
// mixed-down channels widened to 32 bits.
typedef uint8_t Bytes16 __attribute__((vector_size(16)));
typedef uint16_t Channels16 __attribute__((vector_size(32)));
typedef uint16_t Taps8 __attribute__((vector_size(16)));
typedef uint32_t Sums8 __attribute__((vector_size(32)));
typedef uint32_t Sums4 __attribute__((vector_size(16)));
typedef uint8_t Bytes4 __attribute__((vector_size(4)));
typedef uint8_t Bytes32 __attribute__((vector_size(32)));

// Mixes `count` channels of the rows `top` and `bottom` down into `mixed`, with the weights of 128
// `weightTop` and `weightBottom`: each result is at most 255 * 128 and fits in 16 bits.
QP2_VECTOR_CLONES void MixDownChannels(const uint8_t* __restrict top, const uint8_t* __restrict bottom, int count,
                                       int weightTop, int weightBottom, uint16_t* __restrict mixed) {
    int k = 0;
    for (; k + 16 <= count; k += 16) {
        Bytes16 up, down;
        std::memcpy(&up, top + k, sizeof up);
        std::memcpy(&down, bottom + k, sizeof down);
        // Each channel widened to 16 bits by a zero above it (the lanes are little-endian), which the
        // compiler makes one widening load, where a conversion of the vector takes four steps.
        const Bytes16 zero = {};
        const Channels16 upWide =
            Channels16(__builtin_shufflevector(up, zero, 0, 16, 1, 16, 2, 16, 3, 16, 4, 16, 5, 16, 6, 16, 7, 16, 8, 16,
                                               9, 16, 10, 16, 11, 16, 12, 16, 13, 16, 14, 16, 15, 16));
        const Channels16 downWide =
            Channels16(__builtin_shufflevector(down, zero, 0, 16, 1, 16, 2, 16, 3, 16, 4, 16, 5, 16, 6, 16, 7, 16, 8,
                                               16, 9, 16, 10, 16, 11, 16, 12, 16, 13, 16, 14, 16, 15, 16));
        const Channels16 sum = upWide * uint16_t(weightTop) + downWide * uint16_t(weightBottom);
        std::memcpy(mixed + k, &sum, sizeof sum);
    }
    for (; k < count; ++k)
        mixed[k] = uint16_t(top[k] * weightTop + bottom[k] * weightBottom);
}

// The channels of two output pixels from their taps `one` and `two` (each the left column's four
// mixed-down channels L, then the right column's R, of at most 255 * 128) and their four weights of
// R each: 128 L + frac (R - L), which is (128 - frac) L + frac R exactly and stays below 2^32 (the
// lanes wrap where R < L and come back), shifted down once. Each lane is at most 255.
[[gnu::always_inline]] inline void MixTwoPixels(const Taps8& one, const Taps8& two, const uint32_t* fractions,
                                                Sums8& sums) {
    // The taps widened to 32 bits by a zero above each (the lanes are little-endian): the left columns
    // of both pixels, then their right columns, each pixel in a 128-bit half.
    const Channels16 both = __builtin_shufflevector(one, two, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const Channels16 zero = {};
    const Sums8 left =
        Sums8(__builtin_shufflevector(both, zero, 0, 16, 1, 17, 2, 18, 3, 19, 8, 24, 9, 25, 10, 26, 11, 27));
    const Sums8 right =
        Sums8(__builtin_shufflevector(both, zero, 4, 20, 5, 21, 6, 22, 7, 23, 12, 28, 13, 29, 14, 30, 15, 31));
    Sums8 fraction;
    std::memcpy(&fraction, fractions, sizeof fraction);
    sums = ((left << kFracBits) + (right - left) * fraction) >> (2 * kFracBits);
}

// Output pixels [first, last] from the mixed-down channels, each source column's four at `mixed` + 4
// times its index, four pixels a step.
QP2_VECTOR_CLONES void MixAcrossColumns(const uint16_t* __restrict mixed, const StretchAxis& columns, int first,
                                        int last, uint32_t* __restrict out) {
    const int* index = columns.mIndex.data();
    const uint32_t* fractions = columns.mWeights.data();
    const auto taps = [&](int i) {
        Taps8 t;
        std::memcpy(&t, mixed + 4 * size_t(unsigned(index[i])), sizeof t);
        return t;
    };
    int i = first;
    for (; i + 3 <= last; i += 4) {
        Sums8 near, far;
        MixTwoPixels(taps(i), taps(i + 1), fractions + 4 * i, near);
        MixTwoPixels(taps(i + 2), taps(i + 3), fractions + 4 * i + 8, far);
        // The far pair's channels in the second byte of each lane; then within each half the near
        // pixel's bytes and the far one's, and the halves' pixels in order.
        const Bytes32 bytes = Bytes32(near | (far << 8));
        const Sums8 halves =
            Sums8(__builtin_shufflevector(bytes, bytes, 0, 4, 8, 12, 1, 5, 9, 13, 0, 0, 0, 0, 0, 0, 0, 0, 16, 20, 24,
                                          28, 17, 21, 25, 29, 16, 16, 16, 16, 16, 16, 16, 16));
        const Sums4 pixels = __builtin_shufflevector(halves, halves, 0, 4, 1, 5);
        std::memcpy(out + i, &pixels, sizeof pixels);
    }
    for (; i <= last; ++i) {
        Sums8 sums;
        MixTwoPixels(taps(i), Taps8{}, fractions + 4 * i, sums);
        const Bytes32 bytes = Bytes32(sums);
        const Bytes4 pixel = __builtin_shufflevector(bytes, bytes, 0, 4, 8, 12);
        std::memcpy(out + i, &pixel, sizeof pixel);
    }
}

// A row of output pixels [first, last] from the source rows `top` and `bottom`, mixed with the weight
// fracH of 128 for `bottom`. Each source column that the row reaches is mixed down once, into 16-bit
// channels of at most 255 * 128 in `mixed`, at the column's place in the row; the columns are then
// mixed across into products of up to 255 * 128 * 128, and shifted down once.
void StretchRow(const uint32_t* top, const uint32_t* bottom, int fracH, const StretchAxis& columns, int width,
                int first, int last, uint32_t* out, std::vector<uint16_t>& mixed) {
    const int from = columns.mIndex[size_t(first)], to = columns.Next(last, width);
    // The channels in memory order; one clear column more, which the last pixel's right tap may read
    // with no weight.
    const int channels = 4 * (to - from + 1);
    // The buffer holds a whole row and the clear column, and only grows: resized to each run of
    // changed chunks, it cleared the channels that every longer run added.
    if (mixed.size() < 4 * size_t(width + 1))
        mixed.resize(4 * size_t(width + 1));
    MixDownChannels(reinterpret_cast<const uint8_t*>(top + from), reinterpret_cast<const uint8_t*>(bottom + from),
                    channels, kFracOne - fracH, fracH, mixed.data() + 4 * size_t(from));
    std::fill_n(mixed.begin() + std::ptrdiff_t(4 * (from + channels / 4)), 4, uint16_t(0));
    MixAcrossColumns(mixed.data(), columns, first, last, out);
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

// Brings the `count` pixels at `kept` up to date with those at `from` through the ramp (nullptr:
// none), where they differ or, with `whole`, in any case. Returns whether they were written.
bool KeepChunk(const uint32_t* from, int count, const std::array<uint8_t, 256>* ramp, bool whole, uint32_t* kept) {
    std::array<uint32_t, kChunk> presented;
    if (ramp) {
        for (int i = 0; i < count; ++i)
            presented[size_t(i)] = ThroughRamp(from[i], *ramp);
        from = presented.data();
    }
    if (!whole && !ChunkDiffers(from, kept, count))
        return false;
    std::memcpy(kept, from, size_t(count) * sizeof(uint32_t));
    return true;
}

// Marks the chunks of a row that differ from the kept copy and brings the copy up to date, in one
// pass that reads each pixel once: under a cross-fade every chunk differs.
QP2_VECTOR_CLONES void KeepChangedChunks(const uint32_t* __restrict row, uint32_t* __restrict shown, int width,
                                         uint8_t* __restrict changed) {
    int x = 0, k = 0;
    for (; x + kChunk <= width; x += kChunk, ++k) {
        uint32_t differs = 0;
        for (int i = 0; i < kChunk; ++i)
            differs |= row[x + i] ^ shown[x + i];
        changed[k] = differs != 0;
        if (differs != 0) {
            for (int i = 0; i < kChunk; ++i)
                shown[x + i] = row[x + i];
        }
    }
    if (x < width) {
        changed[k] = !std::equal(row + x, row + width, shown + x);
        std::copy(row + x, row + width, shown + x);
    }
}

// Adds the columns [left, right) of output row y to the rectangles written: to the band of the
// rows just above it where there is one, else as a band of its own.
void AddToBand(std::vector<Rect>& written, Rect*& band, int left, int right, int y) {
    if (!band) {
        band = &written.emplace_back(left, y, right - left, 1);
        return;
    }
    const int bandLeft = std::min(band->mX, left);
    band->mWidth = std::max(band->mX + band->mWidth, right) - bandLeft;
    band->mX = bandLeft;
    ++band->mHeight;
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
    // Four more, which a pixel alone reads as its missing neighbour's.
    axis.mWeights.assign(4 * size_t(outputCount) + 4, 0);
    for (size_t i = 0; i < size_t(outputCount); ++i)
        std::fill_n(axis.mWeights.begin() + std::ptrdiff_t(4 * i), 4, uint32_t(axis.mFrac[i]));
    return axis;
}

void StretchLinear(const uint32_t* source, int width, int height, uint32_t* output, int outputPitch, const Rect& to) {
    if (to.mWidth <= 0 || to.mHeight <= 0)
        return;
    const StretchAxis columns = MakeStretchAxis(width, to.mWidth);
    const StretchAxis rows = MakeStretchAxis(height, to.mHeight);
    std::vector<uint16_t> mixed;
    for (int j = 0; j < to.mHeight; ++j) {
        const uint32_t* top = source + size_t(rows.mIndex[size_t(j)]) * size_t(width);
        const uint32_t* bottom = source + size_t(rows.Next(j, height)) * size_t(width);
        uint32_t* out = output + size_t(to.mY + j) * size_t(outputPitch) + size_t(to.mX);
        StretchRow(top, bottom, rows.mFrac[size_t(j)], columns, width, 0, to.mWidth - 1, out, mixed);
    }
}

void FrameStretch::TakeRow(const uint32_t* frame, const std::array<uint8_t, 256>* ramp, int y) {
    const uint32_t* row = frame + size_t(y) * size_t(mWidth);
    uint32_t* shown = mShown.data() + size_t(y) * size_t(mWidth);
    uint8_t* changed = mChanged.data() + size_t(y) * size_t(mChunks);
    if (!ramp) {
        KeepChangedChunks(row, shown, mWidth, changed);
        return;
    }
    for (int k = 0; k < mChunks; ++k) {
        const int x = k * kChunk;
        changed[k] = KeepChunk(row + x, std::min(kChunk, mWidth - x), ramp, false, shown + x);
    }
}

void FrameStretch::CopyChanges(const uint32_t* frame, const std::array<uint8_t, 256>* ramp, uint32_t* output,
                               int outputPitch, bool whole) {
    Rect* band = nullptr;
    for (int y = 0; y < mHeight; ++y) {
        const uint32_t* row = frame + size_t(y) * size_t(mWidth);
        uint32_t* out = output + size_t(mTo.mY + y) * size_t(outputPitch) + size_t(mTo.mX);
        int rowFirst = mWidth, rowLast = -1;
        for (int x = 0; x < mWidth; x += kChunk) {
            const int count = std::min(kChunk, mWidth - x);
            if (!KeepChunk(row + x, count, ramp, whole, out + x))
                continue;
            rowFirst = std::min(rowFirst, x);
            rowLast = x + count - 1;
        }
        if (rowFirst > rowLast) {
            band = nullptr;
            continue;
        }
        AddToBand(mWritten, band, mTo.mX + rowFirst, mTo.mX + rowLast + 1, mTo.mY + y);
    }
}

const std::vector<Rect>& FrameStretch::Stretch(const uint32_t* frame, int width, int height,
                                               const std::array<uint8_t, 256>* ramp, uint32_t* output, int outputPitch,
                                               const Rect& to) {
    mWritten.clear();
    // The letterbox of an output far narrower or flatter than the frame has no pixel on one side: there
    // is nothing to write, and the next stretch into a real box starts from the whole frame.
    if (to.mWidth <= 0 || to.mHeight <= 0) {
        Reset();
        return mWritten;
    }
    if (to.mWidth == width && to.mHeight == height) {
        const bool whole = !mUnscaledShown || width != mWidth || height != mHeight || !(to == mTo);
        // A later stretch to another size starts from the whole frame.
        mShown.clear();
        mWidth = width;
        mHeight = height;
        mTo = to;
        CopyChanges(frame, ramp, output, outputPitch, whole);
        mUnscaledShown = true;
        return mWritten;
    }
    mUnscaledShown = false;
    const size_t count = size_t(width) * size_t(height);
    int taken = 0;  // the source rows whose changes are known
    if (mShown.size() != count || width != mWidth || height != mHeight || !(to == mTo)) {
        mWidth = width;
        mHeight = height;
        mTo = to;
        mChunks = (width + kChunk - 1) / kChunk;
        mColumns = MakeStretchAxis(width, to.mWidth);
        mRows = MakeStretchAxis(height, to.mHeight);
        // The output columns whose taps reach each chunk's source columns.
        const auto& index = mColumns.mIndex;
        mFirstReaching.resize(size_t(mChunks));
        mLastReaching.resize(size_t(mChunks));
        for (int k = 0; k < mChunks; ++k) {
            const int changedFirst = k * kChunk, changedLast = std::min((k + 1) * kChunk, width) - 1;
            mFirstReaching[size_t(k)] =
                int(std::lower_bound(index.begin(), index.end(), changedFirst - 1) - index.begin());
            mLastReaching[size_t(k)] =
                int(std::upper_bound(index.begin(), index.end(), changedLast) - index.begin()) - 1;
        }
        mShown.resize(count);
        for (size_t i = 0; i < count; ++i)
            mShown[i] = ramp ? ThroughRamp(frame[i], *ramp) : frame[i];
        mChanged.assign(size_t(height) * size_t(mChunks), 1);
        taken = height;
    }

    Rect* band = nullptr;
    for (int j = 0; j < to.mHeight; ++j) {
        const int top = mRows.mIndex[size_t(j)], bottom = mRows.Next(j, height);
        // Each source row is compared and kept just before its first use, so the rows mixed below
        // are still in the cache.
        for (; taken <= bottom; ++taken)
            TakeRow(frame, ramp, taken);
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
            const int first = mFirstReaching[size_t(runStart)], last = mLastReaching[size_t(k - 1)];
            if (first > last)
                continue;
            StretchRow(mShown.data() + size_t(top) * size_t(width), mShown.data() + size_t(bottom) * size_t(width),
                       mRows.mFrac[size_t(j)], mColumns, width, first, last, out, mMixed);
            rowFirst = std::min(rowFirst, first);
            rowLast = last;
        }
        if (rowFirst > rowLast) {
            band = nullptr;
            continue;
        }
        AddToBand(mWritten, band, to.mX + rowFirst, to.mX + rowLast + 1, to.mY + j);
    }
    // Rows no output pixel reaches are kept too, so the copy stays the whole frame.
    for (; taken < height; ++taken)
        TakeRow(frame, ramp, taken);
    return mWritten;
}

}  // namespace Sexy
