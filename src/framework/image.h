// Images of the framework: 0xAARRGGBB pixels with straight alpha, stride = width, drawn in software.
//
// Every blit clips to the destination. The two draw modes, with the colour t as a per-channel tint
// (c * t / 255, alpha included) and sa the tinted source alpha:
//   normal:   source-over honouring the destination's alpha: oa = sa + da (1 - sa),
//             rgb = (s sa + d da (1 - sa)) / oa; onto a clear pixel the source is copied exactly;
//   additive: rgb = min(255, d + s sa); the destination's alpha is kept.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/color.h"
#include "framework/matrix.h"
#include "framework/rect.h"

namespace Sexy {

class Image {
public:
    virtual ~Image() = default;

    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }

    // Pixel access; images of this framework always hold their pixels in memory.
    virtual uint32_t* GetBits() = 0;
    virtual const uint32_t* GetBits() const = 0;
    virtual void BitsChanged() {}

    void FillRect(const Rect& rect, const Color& color, int drawMode);
    // The source rectangle of `src` at (x, y), tinted by `color`.
    void Blt(const Image* src, int x, int y, const Rect& srcRect, const Color& color, int drawMode);
    // As Blt at a sub-pixel position (bilinear), within `clip`. Beyond the outermost pixel centres
    // the image fades to clear, so its edges move smoothly; at a whole position it copies exactly.
    void BltF(const Image* src, float x, float y, const Rect& srcRect, const Rect& clip, const Color& color,
              int drawMode);
    // The source rectangle scaled into `destRect`; `fast` copies the nearest pixel, else filters
    // bilinearly with alpha weighting, after averaging the source down while it is twice the
    // destination's size or more. Either way exactly the destination rectangle is covered:
    // filtering repeats the edge pixels beyond their centres.
    void StretchBlt(const Image* src, const Rect& destRect, const Rect& srcRect, const Rect& clip, const Color& color,
                    int drawMode, bool fast);
    // Each source pixel position is taken relative to the centre of `srcRect`, mapped through `matrix`
    // and offset by (x, y). Pixel centres lie at +0.5: at scale 1 an integer placement copies exactly.
    // `smooth` samples bilinearly and fades the edges like BltF, else takes the nearest pixel.
    // Matrices that are not finite or squeeze the image to nothing draw nothing.
    void BltMatrix(const Image* src, float x, float y, const Matrix3& matrix, const Rect& clip, const Color& color,
                   int drawMode, const Rect& srcRect, bool smooth);

    // A fill of the whole image with an opaque colour that waits for the first access to the pixels:
    // a draw that is going to write every pixel with an opaque one before reading any takes it back
    // (DropPendingFill) and nothing is filled in vain.
    void DeferFill(uint32_t opaqueArgb) {
        mPendingFill = true;
        mPendingFillColor = opaqueArgb;
    }
    bool HasPendingFill() const { return mPendingFill; }
    void DropPendingFill() { mPendingFill = false; }

protected:
    // Images that hold pixels call this before handing them out.
    void ApplyPendingFill(uint32_t* bits) const;

    int mWidth = 0;
    int mHeight = 0;
    mutable bool mPendingFill = false;
    uint32_t mPendingFillColor = 0;
};

// The whole image as a rectangle at the origin: what every blit into or out of it is clipped to.
Rect Bounds(const Image& image);

// The pixels of `rect` (inside the image), row by row: a copy to tell later whether they changed.
void CopyPixels(const Image& image, const Rect& rect, std::vector<uint32_t>& pixels);
// Whether `rect` (inside the image) still holds the pixels that CopyPixels copied.
bool HoldsPixels(const Image& image, const Rect& rect, const std::vector<uint32_t>& pixels);

// How many shrinks a filtered StretchBlt to half size or less has made on this thread: those of a
// small source are kept and used again while its pixels stay the same.
uint64_t ShrinksMadeOnThisThread();

// Whether every pixel of `rect` (inside the image) has alpha 255; true for an empty rectangle.
bool IsOpaque(const Image& image, const Rect& rect);
// A plain copy of opaque pixels onto `covered` of `frame` is about to be made: when it covers the
// whole frame, the frame's pending fill is taken back, since no pixel of it would be seen.
void CoverPendingFill(Image& frame, const Rect& covered);

class MemoryImage : public Image {
public:
    MemoryImage() = default;
    MemoryImage(int width, int height) { Create(width, height); }

    // A new zero-filled buffer (every pixel 0x00000000). Sizes <= 0, or above 2^28 pixels in all,
    // give an empty image.
    void Create(int width, int height);
    uint32_t* GetBits() override {
        if (mPendingFill)
            ApplyPendingFill(mBits.data());
        return mBits.data();
    }
    const uint32_t* GetBits() const override {
        if (mPendingFill)
            ApplyPendingFill(const_cast<uint32_t*>(mBits.data()));
        return mBits.data();
    }
    // Exchanges pixels and size with another image.
    void Swap(MemoryImage& other);

private:
    std::vector<uint32_t> mBits;
};

// Loads a PNG (RGBA; the colour under alpha 0 is kept) or JPEG (alpha 255) file through the path
// resolver. A name without extension tries ".png", then ".jpg". Null on any failure.
std::unique_ptr<MemoryImage> LoadImageFile(const std::string& name);
// The same from bytes in memory (packed files).
std::unique_ptr<MemoryImage> DecodeImage(const void* data, size_t size);
// Writes a PNG; false on failure.
bool WritePng(const Image& image, const std::string& path);

}  // namespace Sexy
