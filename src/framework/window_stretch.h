// The frame as a window of another size shows it: stretched into the letterbox with the linear
// filter of SDL's software renderer, bit for bit, and redone only where the frame has changed since
// the last time. A resting room changes a few per cent of its pixels from one frame to the next,
// while stretching the whole frame took most of an idle frame's time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/rect.h"

namespace Sexy {

// A pixel as the window shows it: its colour channels through the gamma ramp, its alpha as it is.
inline uint32_t ThroughRamp(uint32_t argb, const std::array<uint8_t, 256>& ramp) {
    return (argb & 0xFF000000u) | (uint32_t(ramp[(argb >> 16) & 255]) << 16) |
           (uint32_t(ramp[(argb >> 8) & 255]) << 8) | ramp[argb & 255];
}

// Where the renderer puts a frame of frameW x frameH in an output of outputW x outputH when it keeps
// the frame's aspect: the whole width with bars above and below, or the whole height with bars beside.
Rect LetterboxRect(int frameW, int frameH, int outputW, int outputH);

// The taps of one axis of the linear filter: output pixel i mixes source pixels mIndex[i] and the
// one after it, the second with the weight mFrac[i] of 128. Outputs whose position falls outside
// the two outer pixels' centres take the outer pixel whole (weight 0 for the second tap).
struct StretchAxis {
    std::vector<int> mIndex;
    std::vector<uint8_t> mFrac;
    // For each output, the weight of its second tap for each of its four channels: mFrac[i] four times;
    // then four zeros.
    std::vector<uint32_t> mWeights;
    int Next(int i, int sourceCount) const {
        return mIndex[std::size_t(i)] + (mIndex[std::size_t(i)] + 1 < sourceCount);
    }
};
// The filter's sampling positions, in 16.16 fixed point as the renderer makes them.
StretchAxis MakeStretchAxis(int sourceCount, int outputCount);

// Stretches `source` (width x height pixels, at least 2 x 2, rows without padding) to `to` inside
// `output`, whose rows are `outputPitch` pixels apart. Each channel mixes its two rows, then the two
// columns of that, with weights of 128ths, and is rounded down once at the end. An empty `to` writes nothing.
void StretchLinear(const uint32_t* source, int width, int height, uint32_t* output, int outputPitch, const Rect& to);

class FrameStretch {
public:
    // The next Stretch writes every pixel of its rectangle.
    void Reset() {
        mShown.clear();
        mUnscaledShown = false;
    }

    // Brings `to` inside `output` up to date with `frame` through the colour ramp (nullptr: none):
    // output pixels whose taps have not changed since the last call are left as they are. Returns
    // the rectangles written, at most one for each run of changed rows. `to` must still hold what
    // the last call wrote there: at the frame's own size the frame is compared with it. An empty `to`
    // writes nothing.
    const std::vector<Rect>& Stretch(const uint32_t* frame, int width, int height, const std::array<uint8_t, 256>* ramp,
                                     uint32_t* output, int outputPitch, const Rect& to);

private:
    // Marks the chunks of source row y that differ from the kept copy and brings the copy up to date.
    void TakeRow(const uint32_t* frame, const std::array<uint8_t, 256>* ramp, int y);
    // At the frame's own size the output itself is what was last shown, and the frame is compared
    // with it directly; `whole` writes every pixel.
    void CopyChanges(const uint32_t* frame, const std::array<uint8_t, 256>* ramp, uint32_t* output, int outputPitch,
                     bool whole);

    int mWidth = 0, mHeight = 0;
    Rect mTo;
    StretchAxis mColumns, mRows;
    // For each chunk of source columns, the first and last output columns whose taps reach it.
    std::vector<int> mFirstReaching, mLastReaching;
    // The frame as last stretched, through the ramp.
    std::vector<uint32_t> mShown;
    // The output holds the frame as last shown, unscaled.
    bool mUnscaledShown = false;
    int mChunks = 0;
    // For each source row, its chunks of columns that changed in this call.
    std::vector<uint8_t> mChanged;
    std::vector<uint16_t> mMixed;
    std::vector<Rect> mWritten;
};

}  // namespace Sexy
