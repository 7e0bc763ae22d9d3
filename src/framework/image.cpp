#include "framework/image.h"

#include <algorithm>
#include <vector>

#include "framework/blend.h"
#include "framework/raster.h"

namespace Sexy {

namespace {

Rect Bounds(const Image& image) {
    return Rect(0, 0, image.GetWidth(), image.GetHeight());
}

}  // namespace

void Image::FillRect(const Rect& rect, const Color& color, int drawMode) {
    const Rect r = rect.Intersection(Bounds(*this));
    if (r.IsEmpty())
        return;
    const std::vector<uint32_t> row(size_t(r.mWidth), color.ToArgb());
    uint32_t* bits = GetBits();
    for (int y = r.mY; y < r.mY + r.mHeight; ++y)
        BlendSpan(bits + size_t(y) * mWidth + r.mX, row.data(), r.mWidth, Tint(), drawMode);
}

void Image::Blt(const Image* src, int x, int y, const Rect& srcRect, const Color& color, int drawMode) {
    if (src)
        BlitRect(*this, Bounds(*this), *src, srcRect, x, y, Tint(color), drawMode);
}

void Image::BltF(const Image* src, float x, float y, const Rect& srcRect, const Rect& clip, const Color& color,
                 int drawMode) {
    if (!src)
        return;
    AffineMap map;
    map.x0 = double(x) - srcRect.mX;
    map.y0 = double(y) - srcRect.mY;
    DrawMapped(*this, clip, *src, srcRect, map, Tint(color), drawMode, Filter::kBilinear, Edges::kClear);
}

void Image::StretchBlt(const Image* src, const Rect& destRect, const Rect& srcRect, const Rect& clip,
                       const Color& color, int drawMode, bool fast) {
    if (!src || destRect.IsEmpty() || srcRect.IsEmpty())
        return;
    AffineMap map;
    map.xx = double(destRect.mWidth) / srcRect.mWidth;
    map.yy = double(destRect.mHeight) / srcRect.mHeight;
    map.x0 = destRect.mX - srcRect.mX * map.xx;
    map.y0 = destRect.mY - srcRect.mY * map.yy;
    DrawMapped(*this, clip, *src, srcRect, map, Tint(color), drawMode, fast ? Filter::kNearest : Filter::kBilinear,
               Edges::kRepeat);
}

void Image::BltMatrix(const Image* src, float x, float y, const Matrix3& matrix, const Rect& clip, const Color& color,
                      int drawMode, const Rect& srcRect, bool smooth) {
    if (!src)
        return;
    const double cx = srcRect.mX + srcRect.mWidth / 2.0, cy = srcRect.mY + srcRect.mHeight / 2.0;
    const auto& m = matrix.m;
    AffineMap map;
    map.xx = m[0][0];
    map.xy = m[0][1];
    map.yx = m[1][0];
    map.yy = m[1][1];
    map.x0 = m[0][2] + double(x) - (map.xx * cx + map.xy * cy);
    map.y0 = m[1][2] + double(y) - (map.yx * cx + map.yy * cy);
    DrawMapped(*this, clip, *src, srcRect, map, Tint(color), drawMode, smooth ? Filter::kBilinear : Filter::kNearest,
               Edges::kClear);
}

void MemoryImage::Create(int width, int height) {
    if (width <= 0 || height <= 0) {
        width = 0;
        height = 0;
    }
    std::vector<uint32_t>(size_t(width) * size_t(height), 0u).swap(mBits);
    mWidth = width;
    mHeight = height;
}

void MemoryImage::Swap(MemoryImage& other) {
    mBits.swap(other.mBits);
    std::swap(mWidth, other.mWidth);
    std::swap(mHeight, other.mHeight);
}

}  // namespace Sexy
