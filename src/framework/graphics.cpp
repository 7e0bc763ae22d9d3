#include "framework/graphics.h"

#include <cstdlib>

#include "framework/blend.h"
#include "framework/font.h"
#include "framework/raster.h"

namespace Sexy {

namespace {

// Integer draws place at the translation rounded as the game's wrapper reads the clip back:
// truncation of (translation + 0.5).
int WholeOffset(float translation) {
    return int(translation + 0.5f);
}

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

void Graphics::FillRect(int x, int y, int w, int h) {
    if (!mDestImage)
        return;
    const Rect r = Rect(x + WholeOffset(mTransX), y + WholeOffset(mTransY), w, h).Intersection(mClipRect);
    mDestImage->FillRect(r, mColor, mDrawMode);
}

void Graphics::DrawRect(int x, int y, int w, int h) {
    if (w < 0 || h < 0)
        return;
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
    if (!mDestImage)
        return;
    const int ox = WholeOffset(mTransX), oy = WholeOffset(mTransY);
    const uint32_t colour = mColor.ToArgb();
    uint32_t* bits = mDestImage->GetBits();
    const int stride = mDestImage->GetWidth();
    // Bresenham over 64-bit steps; each pixel, both ends included, is blended once.
    long long x = (long long)x1 + ox, y = (long long)y1 + oy;
    const long long ex = (long long)x2 + ox, ey = (long long)y2 + oy;
    const long long dx = std::llabs(ex - x), dy = -std::llabs(ey - y);
    const int sx = x < ex ? 1 : -1, sy = y < ey ? 1 : -1;
    long long err = dx + dy;
    const long long rx0 = mClipRect.mX, ry0 = mClipRect.mY;
    const long long rx1 = rx0 + mClipRect.mWidth, ry1 = ry0 + mClipRect.mHeight;
    for (;;) {
        if (x >= rx0 && x < rx1 && y >= ry0 && y < ry1)
            BlendSpan(bits + size_t(y) * stride + size_t(x), &colour, 1, Tint(), mDrawMode);
        if (x == ex && y == ey)
            break;
        const long long e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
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
