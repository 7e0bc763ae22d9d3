#include "framework/graphics.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "framework/blend.h"
#include "framework/copy_span.h"
#include "framework/font.h"
#include "framework/raster.h"

namespace Sexy {

namespace {

// Integer draws place at the translation rounded as the game's wrapper reads the clip back:
// truncation of (translation + 0.5).
int WholeOffset(float translation) {
    return int(translation + 0.5f);
}

constexpr int kMaxOutlineSide = 1 << 30;

}  // namespace

Graphics::Graphics(Image* dest) : mDestImage(dest) {
    ClearClipRect();
}

void Graphics::SetClipRect(int x, int y, int w, int h) {
    const Rect bounds = mDestImage ? Rect(0, 0, mDestImage->GetWidth(), mDestImage->GetHeight()) : Rect();
    mClipRect = Rect(x, y, w, h).Intersection(bounds);
}

void Graphics::ClipRect(int x, int y, int w, int h) {
    mClipRect = mClipRect.Intersection(Rect(x + WholeOffset(mTransX), y + WholeOffset(mTransY), w, h));
}

void Graphics::ClearClipRect() {
    mClipRect = mDestImage ? Rect(0, 0, mDestImage->GetWidth(), mDestImage->GetHeight()) : Rect();
}

void Graphics::PushState() {
    mStateStack.push_back({mTransX, mTransY, mClipRect, mColor, mDrawMode, mColorizeImages, mFont});
}

void Graphics::PopState() {
    if (mStateStack.empty())
        return;
    const State& state = mStateStack.back();
    mTransX = state.mTransX;
    mTransY = state.mTransY;
    mClipRect = state.mClipRect;
    mColor = state.mColor;
    mDrawMode = state.mDrawMode;
    mColorizeImages = state.mColorizeImages;
    mFont = state.mFont;
    mStateStack.pop_back();
}

void Graphics::FillRect(int x, int y, int w, int h) {
    if (!mDestImage)
        return;
    const Rect r = Rect(x + WholeOffset(mTransX), y + WholeOffset(mTransY), w, h).Intersection(mClipRect);
    mDestImage->FillRect(r, mColor, mDrawMode);
}

void Graphics::DrawRect(int x, int y, int w, int h) {
    if (w < 0 || h < 0)
        return;
    // Sizes beyond any image are cut so that w + 1 cannot overflow.
    w = std::min(w, kMaxOutlineSide);
    h = std::min(h, kMaxOutlineSide);
    // Four edges that never overlap, so a translucent outline blends each pixel once.
    FillRect(x, y, w + 1, 1);
    if (h > 0)
        FillRect(x, y + h, w + 1, 1);
    if (h > 1) {
        FillRect(x, y + 1, 1, h - 1);
        if (w > 0)
            FillRect(x + w, y + 1, 1, h - 1);
    }
}

void Graphics::DrawLine(int x1, int y1, int x2, int y2) {
    if (!mDestImage || mClipRect.IsEmpty())
        return;
    const uint32_t colour = mColor.ToArgb();
    uint32_t* bits = mDestImage->GetBits();
    const int stride = mDestImage->GetWidth();
    const long long ox = WholeOffset(mTransX), oy = WholeOffset(mTransY);
    // One pixel per step along the longer axis, both ends included; the other coordinate of step i
    // is rounded from the exact line, halves away from the start. Only the steps inside the clip
    // are visited, so a line of any length costs at most the clip's size.
    const bool xMajor = std::llabs((long long)x2 - x1) >= std::llabs((long long)y2 - y1);
    const long long a1 = (xMajor ? x1 : y1) + (xMajor ? ox : oy), a2 = (xMajor ? x2 : y2) + (xMajor ? ox : oy);
    const long long b1 = (xMajor ? y1 : x1) + (xMajor ? oy : ox), b2 = (xMajor ? y2 : x2) + (xMajor ? oy : ox);
    const long long along = std::llabs(a2 - a1), across = std::llabs(b2 - b1);
    const int stepA = a2 >= a1 ? 1 : -1, stepB = b2 >= b1 ? 1 : -1;
    const long long clipA0 = xMajor ? mClipRect.mX : mClipRect.mY;
    const long long clipA1 = clipA0 + (xMajor ? mClipRect.mWidth : mClipRect.mHeight) - 1;
    const long long clipB0 = xMajor ? mClipRect.mY : mClipRect.mX;
    const long long clipB1 = clipB0 + (xMajor ? mClipRect.mHeight : mClipRect.mWidth) - 1;
    const long long first = std::max(std::min(a1, a2), clipA0), last = std::min(std::max(a1, a2), clipA1);
    if (across == 0) {
        // Straight, as the room's grid is drawn: a row is one span, a column needs no division.
        if (b1 < clipB0 || b1 > clipB1 || first > last)
            return;
        if (xMajor) {
            thread_local std::vector<uint32_t> row;
            row.assign(size_t(last - first + 1), colour);
            BlendSpan(bits + size_t(b1) * stride + size_t(first), row.data(), int(row.size()), Tint(), mDrawMode);
        } else {
            for (long long a = first; a <= last; ++a)
                BlendSpan(bits + size_t(a) * stride + size_t(b1), &colour, 1, Tint(), mDrawMode);
        }
        return;
    }
    for (long long a = first; a <= last; ++a) {
        const long long i = (a - a1) * stepA;
        // 128-bit: the product of two 33-bit spans does not fit in 64 bits.
        const long long b =
            along == 0 ? b1 : b1 + stepB * (long long)((__int128(2) * i * across + along) / (__int128(2) * along));
        if (b < clipB0 || b > clipB1)
            continue;
        const long long x = xMajor ? a : b, y = xMajor ? b : a;
        BlendSpan(bits + size_t(y) * stride + size_t(x), &colour, 1, Tint(), mDrawMode);
    }
}

void Graphics::DrawImage(const Image* image, int x, int y) {
    if (image)
        DrawImage(image, x, y, Rect(0, 0, image->GetWidth(), image->GetHeight()));
}

void Graphics::DrawImage(const Image* image, int x, int y, const Rect& srcRect) {
    if (!image || !mDestImage)
        return;
    BlitRect(*mDestImage, mClipRect, *image, srcRect, x + WholeOffset(mTransX), y + WholeOffset(mTransY),
             mColorizeImages ? Tint(mColor) : Tint(), mDrawMode);
}

void Graphics::DrawOpaqueImage(const Image* image, int x, int y) {
    if (!image || !mDestImage)
        return;
    if (mColorizeImages || mDrawMode != kDrawModeNormal)
        return DrawImage(image, x, y);
    const int ox = x + WholeOffset(mTransX), oy = y + WholeOffset(mTransY);
    const Rect drawn =
        Rect(ox, oy, image->GetWidth(), image->GetHeight()).Intersection(mClipRect).Intersection(Bounds(*mDestImage));
    CoverPendingFill(*mDestImage, drawn);
    if (drawn.IsEmpty())
        return;
    uint32_t* to = mDestImage->GetBits();
    const uint32_t* from = image->GetBits();
    const size_t toStride = size_t(mDestImage->GetWidth()), fromStride = size_t(image->GetWidth());
    for (int row = drawn.mY; row < drawn.mY + drawn.mHeight; ++row)
        CopySpan(to + size_t(row) * toStride + size_t(drawn.mX),
                 from + size_t(row - oy) * fromStride + size_t(drawn.mX - ox), drawn.mWidth);
}

void Graphics::DrawImageF(const Image* image, float x, float y) {
    if (!image || !mDestImage)
        return;
    mDestImage->BltF(image, x + mTransX, y + mTransY, Rect(0, 0, image->GetWidth(), image->GetHeight()), mClipRect,
                     mColorizeImages ? mColor : Color::White, mDrawMode);
}

void Graphics::DrawImage(const Image* image, const Rect& destRect, const Rect& srcRect) {
    if (!image || !mDestImage)
        return;
    const Rect dest(destRect.mX + WholeOffset(mTransX), destRect.mY + WholeOffset(mTransY), destRect.mWidth,
                    destRect.mHeight);
    mDestImage->StretchBlt(image, dest, srcRect, mClipRect, mColorizeImages ? mColor : Color::White, mDrawMode, false);
}

void Graphics::DrawImageMatrix(const Image* image, const Matrix3& matrix, float x, float y) {
    if (image)
        DrawImageMatrix(image, matrix, Rect(0, 0, image->GetWidth(), image->GetHeight()), x, y);
}

void Graphics::DrawImageMatrix(const Image* image, const Matrix3& matrix, const Rect& srcRect, float x, float y) {
    if (!image || !mDestImage)
        return;
    // Destination pixel centres sit on integers here, half a pixel before the image's own rule.
    mDestImage->BltMatrix(image, x + mTransX + 0.5f, y + mTransY + 0.5f, matrix, mClipRect,
                          mColorizeImages ? mColor : Color::White, mDrawMode, srcRect, true);
}

namespace {

// One axis of a nine-part box: the source cut into a kept start, a stretched middle and a kept
// end (a third of the length each way), and where the three go in the destination.
struct BoxAxis {
    int mSrc[4];   // boundaries in the source, from its start
    int mDest[4];  // boundaries in the destination, from its start
};

BoxAxis SplitBoxAxis(int srcLength, int destLength) {
    const int corner = srcLength / 3;
    int destCorner = corner;
    int destEndCorner = corner;
    // Too small for both corners: they share the length evenly and the middle vanishes.
    if (destLength < 2 * corner) {
        destCorner = destLength / 2;
        destEndCorner = destLength - destCorner;
    }
    return {{0, corner, srcLength - corner, srcLength}, {0, destCorner, destLength - destEndCorner, destLength}};
}

}  // namespace

void Graphics::DrawImageBox(const Rect& destRect, const Image* image) {
    if (image)
        DrawImageBox(Rect(0, 0, image->GetWidth(), image->GetHeight()), destRect, image);
}

void Graphics::DrawImageBox(const Rect& srcRect, const Rect& destRect, const Image* image) {
    if (!image || !mDestImage || srcRect.IsEmpty() || destRect.IsEmpty())
        return;
    const BoxAxis across = SplitBoxAxis(srcRect.mWidth, destRect.mWidth);
    const BoxAxis down = SplitBoxAxis(srcRect.mHeight, destRect.mHeight);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect src(srcRect.mX + across.mSrc[column], srcRect.mY + down.mSrc[row],
                           across.mSrc[column + 1] - across.mSrc[column], down.mSrc[row + 1] - down.mSrc[row]);
            const Rect dest(destRect.mX + across.mDest[column], destRect.mY + down.mDest[row],
                            across.mDest[column + 1] - across.mDest[column], down.mDest[row + 1] - down.mDest[row]);
            if (src.IsEmpty() || dest.IsEmpty())
                continue;
            // Pieces at their own size are copied, so the corners stay exact.
            if (src.mWidth == dest.mWidth && src.mHeight == dest.mHeight)
                DrawImage(image, dest.mX, dest.mY, src);
            else
                DrawImage(image, dest, src);
        }
    }
}

void Graphics::DrawString(const std::string& text, int x, int y) {
    if (!mFont || !mDestImage)
        return;
    DrawText(*mDestImage, *mFont, text, float(x) + mTransX, float(y) + mTransY, mColor, mClipRect, mDrawMode);
}

void InitSoftwareTriangleTable() {
    // The rasteriser computes its steps per draw and keeps no tables; callers may still prepare it
    // before their first matrix draw, and repeated calls are harmless.
}

}  // namespace Sexy
