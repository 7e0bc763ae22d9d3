#include "framework/image.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "framework/blend.h"
#include "framework/raster.h"

namespace Sexy {

namespace {

// 256 MiB of pixels (8192 x 8192), the limit of images read from files: a size computed from bad input gives an
// empty image, not an exception. An image that is drawn is kept in a few copies (the builder's picture, its copy and
// the sprite made of it), so this bounds what one absurd room or object takes to about a gigabyte.
constexpr uint64_t kMaxPixels = uint64_t(1) << 26;

// `rect` of `image` at half size along the chosen axes: each pixel averages its two or four
// source pixels (one or two at an odd end), colour weighted by alpha.
std::unique_ptr<MemoryImage> Halve(const Image& image, const Rect& rect, bool alongX, bool alongY) {
    const int stepX = alongX ? 2 : 1, stepY = alongY ? 2 : 1;
    auto out = std::make_unique<MemoryImage>((rect.mWidth + stepX - 1) / stepX, (rect.mHeight + stepY - 1) / stepY);
    const int right = rect.mX + rect.mWidth, bottom = rect.mY + rect.mHeight;
    for (int y = 0; y < out->GetHeight(); ++y)
        for (int x = 0; x < out->GetWidth(); ++x) {
            uint32_t count = 0, alpha = 0, sum[3] = {0, 0, 0};
            for (int j = 0; j < stepY; ++j)
                for (int i = 0; i < stepX; ++i) {
                    const int sx = rect.mX + x * stepX + i, sy = rect.mY + y * stepY + j;
                    if (sx >= right || sy >= bottom)
                        continue;
                    const uint32_t p = image.GetBits()[size_t(sy) * image.GetWidth() + sx], a = p >> 24;
                    ++count;
                    alpha += a;
                    sum[0] += a * ((p >> 16) & 255);
                    sum[1] += a * ((p >> 8) & 255);
                    sum[2] += a * (p & 255);
                }
            uint32_t pixel = ((alpha + count / 2) / count) << 24;
            if (alpha > 0)
                pixel |= (sum[0] + alpha / 2) / alpha << 16 | (sum[1] + alpha / 2) / alpha << 8 |
                         (sum[2] + alpha / 2) / alpha;
            out->GetBits()[size_t(y) * out->GetWidth() + x] = pixel;
        }
    return out;
}

// `rect` of `image` halved until it is less than twice `destRect` along each axis.
std::unique_ptr<MemoryImage> Shrunk(const Image& image, Rect rect, const Rect& destRect) {
    std::unique_ptr<MemoryImage> reduced;
    const Image* from = &image;
    for (;;) {
        const bool alongX = rect.mWidth >= 2 * destRect.mWidth;
        const bool alongY = rect.mHeight >= 2 * destRect.mHeight;
        if (!alongX && !alongY)
            return reduced;
        reduced = Halve(*from, rect, alongX, alongY);
        from = reduced.get();
        rect = Bounds(*from);
    }
}

// The shrinks of small sources are kept: a widget's picture drawn smaller than itself is the same
// shrink frame after frame. A kept one serves while the source rectangle still holds the pixels it
// was made of (pixels may be written in place at any time), so it is the very shrink that halving
// again would give.
constexpr int64_t kKeptShrinkPixels = 1 << 14;  // of the source rectangle
constexpr size_t kKeptShrinks = 16;

struct KeptShrink {
    const Image* image = nullptr;
    Rect rect;
    int destWidth = 0, destHeight = 0;
    std::vector<uint32_t> source;  // the rectangle's pixels, row by row
    std::unique_ptr<MemoryImage> shrunk;
    uint64_t lastUse = 0;
};

struct ShrinkCache {
    std::array<KeptShrink, kKeptShrinks> kept;
    uint64_t clock = 0;
    uint64_t made = 0;
};

ShrinkCache& ThreadShrinkCache() {
    thread_local ShrinkCache cache;
    return cache;
}

// The shrink of `rect` (inside the image) for a draw onto `destRect`, kept or made; null where
// none is needed. `owned` holds a shrink of a large source, which is not kept.
const Image* ShrinkFor(const Image& image, const Rect& rect, const Rect& destRect,
                       std::unique_ptr<MemoryImage>& owned) {
    if (rect.mWidth < 2 * destRect.mWidth && rect.mHeight < 2 * destRect.mHeight)
        return nullptr;
    ShrinkCache& cache = ThreadShrinkCache();
    if (int64_t(rect.mWidth) * rect.mHeight > kKeptShrinkPixels) {
        ++cache.made;
        owned = Shrunk(image, rect, destRect);
        return owned.get();
    }
    const auto same = [&](const KeptShrink& k) {
        return k.image == &image && k.rect == rect && k.destWidth == destRect.mWidth &&
               k.destHeight == destRect.mHeight;
    };
    auto entry = std::find_if(cache.kept.begin(), cache.kept.end(), same);
    if (entry == cache.kept.end())
        entry = std::min_element(cache.kept.begin(), cache.kept.end(),
                                 [](const KeptShrink& a, const KeptShrink& b) { return a.lastUse < b.lastUse; });
    entry->lastUse = ++cache.clock;
    if (same(*entry) && HoldsPixels(image, rect, entry->source))
        return entry->shrunk.get();
    ++cache.made;
    entry->image = &image;
    entry->rect = rect;
    entry->destWidth = destRect.mWidth;
    entry->destHeight = destRect.mHeight;
    CopyPixels(image, rect, entry->source);
    entry->shrunk = Shrunk(image, rect, destRect);
    return entry->shrunk.get();
}

}  // namespace

void CopyPixels(const Image& image, const Rect& rect, std::vector<uint32_t>& pixels) {
    pixels.resize(size_t(rect.mWidth) * size_t(rect.mHeight));
    for (int y = 0; y < rect.mHeight; ++y)
        std::memcpy(pixels.data() + size_t(y) * size_t(rect.mWidth),
                    image.GetBits() + size_t(rect.mY + y) * size_t(image.GetWidth()) + size_t(rect.mX),
                    size_t(rect.mWidth) * sizeof(uint32_t));
}

bool HoldsPixels(const Image& image, const Rect& rect, const std::vector<uint32_t>& pixels) {
    if (pixels.size() != size_t(rect.mWidth) * size_t(rect.mHeight))
        return false;
    for (int y = 0; y < rect.mHeight; ++y)
        if (std::memcmp(pixels.data() + size_t(y) * size_t(rect.mWidth),
                        image.GetBits() + size_t(rect.mY + y) * size_t(image.GetWidth()) + size_t(rect.mX),
                        size_t(rect.mWidth) * sizeof(uint32_t)) != 0)
            return false;
    return true;
}

uint64_t ShrinksMadeOnThisThread() {
    return ThreadShrinkCache().made;
}

Rect Bounds(const Image& image) {
    return Rect(0, 0, image.GetWidth(), image.GetHeight());
}

void Image::FillRect(const Rect& rect, const Color& color, int drawMode) {
    const Rect r = rect.Intersection(Bounds(*this));
    if (r.IsEmpty())
        return;
    const uint32_t argb = color.ToArgb();
    uint32_t* bits = GetBits();
    // An opaque colour replaces every pixel beneath it: the blend of it is a fill.
    if (drawMode == kDrawModeNormal && (argb >> 24) == 255) {
        for (int y = r.mY; y < r.mY + r.mHeight; ++y)
            FillSpan(bits + size_t(y) * mWidth + r.mX, r.mWidth, argb);
        return;
    }
    // Any other colour is a row of it through the same blend as every image.
    thread_local std::vector<uint32_t> row;
    row.assign(size_t(r.mWidth), argb);
    for (int y = r.mY; y < r.mY + r.mHeight; ++y) {
        uint32_t* out = bits + size_t(y) * mWidth + r.mX;
        if (drawMode == kDrawModeNormal)
            BlendColorSpan(out, row.data(), r.mWidth, argb);
        else
            BlendSpan(out, row.data(), r.mWidth, Tint(), drawMode);
    }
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
    // Bilinear taps see only four pixels; a shrink to half or less first averages the source down.
    const Image* from = src;
    Rect rect = srcRect;
    std::unique_ptr<MemoryImage> reduced;
    if (!fast && rect.Intersection(Bounds(*src)) == rect) {
        if (const Image* shrunk = ShrinkFor(*src, rect, destRect, reduced)) {
            from = shrunk;
            rect = Bounds(*from);
        }
    }
    AffineMap map;
    map.xx = double(destRect.mWidth) / rect.mWidth;
    map.yy = double(destRect.mHeight) / rect.mHeight;
    map.x0 = destRect.mX - rect.mX * map.xx;
    map.y0 = destRect.mY - rect.mY * map.yy;
    DrawMapped(*this, clip, *from, rect, map, Tint(color), drawMode, fast ? Filter::kNearest : Filter::kBilinear,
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

bool IsOpaque(const Image& image, const Rect& rect) {
    const Rect r = rect.Intersection(Bounds(image));
    const uint32_t* bits = image.GetBits();
    uint32_t all = 0xFFFFFFFFu;
    for (int y = r.mY; y < r.mY + r.mHeight; ++y) {
        const uint32_t* row = bits + size_t(y) * size_t(image.GetWidth()) + r.mX;
        for (int x = 0; x < r.mWidth; ++x)
            all &= row[x];
    }
    return (all >> 24) == 255;
}

void CoverPendingFill(Image& frame, const Rect& covered) {
    if (frame.HasPendingFill() && covered.Intersection(Bounds(frame)) == Bounds(frame))
        frame.DropPendingFill();
}

void Image::ApplyPendingFill(uint32_t* bits) const {
    mPendingFill = false;
    for (int y = 0; y < mHeight; ++y)
        FillSpan(bits + size_t(y) * size_t(mWidth), mWidth, mPendingFillColor);
}

void MemoryImage::Create(int width, int height) {
    mPendingFill = false;
    if (width <= 0 || height <= 0 || uint64_t(width) * uint64_t(height) > kMaxPixels) {
        width = 0;
        height = 0;
    }
    std::vector<uint32_t>(size_t(width) * size_t(height), 0u).swap(mBits);
    mWidth = width;
    mHeight = height;
}

void MemoryImage::Swap(MemoryImage& other) {
    GetBits();  // a pending fill belongs to the pixels it was meant for
    other.GetBits();
    mBits.swap(other.mBits);
    std::swap(mWidth, other.mWidth);
    std::swap(mHeight, other.mHeight);
}

}  // namespace Sexy
