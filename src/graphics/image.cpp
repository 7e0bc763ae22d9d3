/*
 * Holds one framework memory image and does the game's pixel work on it. The holder is null after
 * a failed Load, so methods check it before use, and GetBits gives null for an empty image too.
 * Drawing operations clamp the tint and pass it on to the framework's blitters, while the
 * compositing ones loop over 32-bit pixels with alpha in the top byte. After pixels are written
 * directly, BitsChanged has to tell the framework image.
 */
#include "graphics/image.h"

#include <algorithm>
#include <cstring>

namespace {

int Clamp255(int32_t c) {
    return std::clamp(c, 0, 255);
}

Sexy::Rect WholeOf(const CImage& image) {
    return Sexy::Rect(0, 0, image.GetWidth(), image.GetHeight());
}

// Pixels outside this image read as opaque black in the compositing operations.
constexpr uint32_t kOutsidePixel = 0xFF000000u;

}  // namespace

// A framework colour made here cannot carry over-bright values: 300 becomes 255 and -5 becomes 0.
// A caller that wants more must split the colour into passes first.
Sexy::Color ToSexyColor(const CColor& c) {
    return Sexy::Color(Clamp255(c.r), Clamp255(c.g), Clamp255(c.b), Clamp255(c.a));
}

CImage::CImage() : image_(std::make_unique<Sexy::MemoryImage>()) {}

CImage::CImage(const CImage& other) : image_(std::make_unique<Sexy::MemoryImage>()) {
    if (other.IsEmpty())
        return;
    image_->Create(other.GetWidth(), other.GetHeight());
    std::memcpy(image_->GetBits(), other.GetBits(), sizeof(uint32_t) * size_t(GetWidth()) * size_t(GetHeight()));
    image_->BitsChanged();
}

CImage::~CImage() = default;

// Replaces the held image even on failure: a refused or unreadable name leaves none, so the size
// then reads as 0. Names of Content origin must pass ContentNameOpens before the loader sees them.
bool CImage::Load(const std::string& name, bool /*flag*/, platform::ENameOrigin origin) {
    if (origin == platform::ENameOrigin::Content && !platform::ContentNameOpens(name)) {
        image_.reset();
        return false;
    }
    image_ = Sexy::LoadImageFile(name);
    return image_ != nullptr;
}

// Also brings an image back into use after a failed Load, which leaves no holder.
void CImage::Create(int width, int height) {
    if (!image_)
        image_ = std::make_unique<Sexy::MemoryImage>();
    image_->Create(width, height);
}

uint32_t* CImage::GetBits() {
    return image_ && !IsEmpty() ? image_->GetBits() : nullptr;
}

const uint32_t* CImage::GetBits() const {
    return image_ && !IsEmpty() ? image_->GetBits() : nullptr;
}

void CImage::BitsChanged() {
    if (image_)
        image_->BitsChanged();
}

int CImage::GetWidth() const {
    return image_ ? image_->GetWidth() : 0;
}

int CImage::GetHeight() const {
    return image_ ? image_->GetHeight() : 0;
}

void CImage::FillRect(int x, int y, int w, int h, const CColor& color, int drawMode) {
    if (!image_)
        return;
    Sexy::Rect area = Sexy::Rect(x, y, w, h).Intersection(WholeOf(*this));
    if (area.IsEmpty())
        return;
    image_->FillRect(area, ToSexyColor(color), drawMode);
}

void CImage::Blt(CImage* src, int x, int y, const CColor& color, int drawMode) {
    // Clipped like BltClipped: a rectangle reaching outside this image must not write outside it.
    BltClipped(src, x, y, color, drawMode);
}

void CImage::BltF(CImage* src, float x, float y, const CColor& color, int drawMode) {
    if (!image_ || !src || !src->image_ || src->IsEmpty())
        return;
    image_->BltF(src->image_.get(), x, y, WholeOf(*src), WholeOf(*this), ToSexyColor(color), drawMode);
}

void CImage::BltTransform(CImage* src, const CTransform2D& m, const CColor& color, int drawMode, bool smooth) {
    if (!src)
        return;
    BltTransformRect(src, 0, 0, src->GetWidth(), src->GetHeight(), m, color, drawMode, smooth);
}

void CImage::BltTransformRect(CImage* src, int srcX, int srcY, int srcW, int srcH, const CTransform2D& m,
                              const CColor& color, int drawMode, bool smooth) {
    if (!image_ || !src || !src->image_)
        return;
    Sexy::Rect srcRect = Sexy::Rect(srcX, srcY, srcW, srcH).Intersection(WholeOf(*src));
    if (srcRect.IsEmpty())
        return;
    // The position is 0, 0 because the matrix alone places the result. The source part was cut to
    // the source's bounds above, and the clip is the whole of this image.
    image_->BltMatrix(src->image_.get(), 0, 0, m.matrix, WholeOf(*this), ToSexyColor(color), drawMode, srcRect, smooth);
}

void CImage::BltStretched(CImage* src, int x, int y, int w, int h, const CColor& color, int drawMode, bool twoPass) {
    if (!image_ || !src || !src->image_ || src->IsEmpty() || w <= 0 || h <= 0)
        return;
    Sexy::Color tint = ToSexyColor(color);
    if (!twoPass) {
        image_->StretchBlt(src->image_.get(), Sexy::Rect(x, y, w, h), WholeOf(*src), WholeOf(*this), tint, drawMode,
                           false);
        return;
    }
    // The scratch image has the exact target size, so the first stretch does the resizing and the
    // second runs at scale 1. Width and height were checked to be positive before it is made.
    Sexy::MemoryImage scratch(w, h);
    scratch.StretchBlt(src->image_.get(), Sexy::Rect(0, 0, w, h), WholeOf(*src), Sexy::Rect(0, 0, w, h), tint, drawMode,
                       false);
    image_->StretchBlt(&scratch, Sexy::Rect(x, y, w, h), Sexy::Rect(0, 0, w, h), WholeOf(*this), tint, drawMode, true);
}

// The rectangle lies in the source and is stretched over the whole of this image, the reverse of
// BltStretched, where it is the target.
void CImage::BltStretchedFromRect(CImage* src, int x, int y, int w, int h, const CColor& color, int drawMode) {
    if (!image_ || !src || !src->image_ || w <= 0 || h <= 0)
        return;
    image_->StretchBlt(src->image_.get(), WholeOf(*this), Sexy::Rect(x, y, w, h), WholeOf(*this), ToSexyColor(color),
                       drawMode, false);
}

// Trims left and top first, moving the source start along, then limits the size by the room left
// from the adjusted position. A source 64 wide at x -10 in an image 40 wide gives source start 10
// and width 54, then 40.
void CImage::BltClipped(CImage* src, int x, int y, const CColor& color, int drawMode) {
    if (!image_ || !src || !src->image_)
        return;
    int srcX = 0, srcY = 0;
    int w = src->GetWidth(), h = src->GetHeight();
    if (x < 0) {
        srcX = -x;
        w += x;
        x = 0;
    }
    if (y < 0) {
        srcY = -y;
        h += y;
        y = 0;
    }
    w = std::min(w, GetWidth() - x);
    h = std::min(h, GetHeight() - y);
    if (w <= 0 || h <= 0)
        return;
    image_->Blt(src->image_.get(), x, y, Sexy::Rect(srcX, srcY, w, h), ToSexyColor(color), drawMode);
}

// The buffer must have this image's dimensions, since the index is built from its width. Positions
// outside are ignored, so callers may pass them.
void CImage::SetBitsPixel(int x, int y, uint32_t* bits, const CColor& c) const {
    if (!bits || x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight())
        return;
    bits[size_t(y) * size_t(GetWidth()) + size_t(x)] = c.ToInt();
}

bool CImage::GetBitsPixel(int x, int y, const uint32_t* bits, CColor* out) const {
    if (!bits || !out || x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight())
        return false;
    *out = CColor(bits[size_t(y) * size_t(GetWidth()) + size_t(x)]);
    return true;
}

// Keeps, per pixel, the one with the lower red, and takes it whole, alpha included. Red 200 here
// against 120 in the source is replaced; on a tie the source wins.
void CImage::ComposeMinRed(CImage* src, int x, int y) {
    uint32_t* bits = GetBits();
    const uint32_t* srcBits = src ? src->GetBits() : nullptr;
    if (!bits || !srcBits)
        return;
    const int sw = src->GetWidth(), sh = src->GetHeight();
    for (int j = 0; j < sh; ++j) {
        for (int i = 0; i < sw; ++i) {
            CColor mine(kOutsidePixel);
            if (!GetBitsPixel(x + i, y + j, bits, &mine))
                continue;  // outside this image: nothing to write
            CColor theirs(srcBits[size_t(j) * size_t(sw) + size_t(i)]);
            if (mine.r >= theirs.r)
                SetBitsPixel(x + i, y + j, bits, theirs);
        }
    }
    BitsChanged();
}

// Only pixels under the source change: each is multiplied by its counterpart and then scaled by f.
// The rest of this image is not scaled.
void CImage::BlendScaled(CImage* src, int x, int y, float f) {
    uint32_t* bits = GetBits();
    const uint32_t* srcBits = src ? src->GetBits() : nullptr;
    if (!bits || !srcBits)
        return;
    const int sw = src->GetWidth(), sh = src->GetHeight();
    for (int j = 0; j < sh; ++j) {
        for (int i = 0; i < sw; ++i) {
            CColor p(kOutsidePixel);
            if (!GetBitsPixel(x + i, y + j, bits, &p))
                continue;
            CColor result = p.Multiply(CColor(srcBits[size_t(j) * size_t(sw) + size_t(i)]));
            result.Scale(f);
            SetBitsPixel(x + i, y + j, bits, result);
        }
    }
    BitsChanged();
}

// Colour comes from the other image, alpha from this one, inverted: an own alpha of 64 becomes
// 191. Images of different size are left alone.
void CImage::SetColorInvertAlpha(CImage* other) {
    if (!other || other->GetWidth() != GetWidth() || other->GetHeight() != GetHeight())
        return;
    uint32_t* bits = GetBits();
    const uint32_t* otherBits = other->GetBits();
    if (!bits || !otherBits)
        return;
    const size_t count = size_t(GetWidth()) * size_t(GetHeight());
    for (size_t i = 0; i < count; ++i) {
        uint32_t alpha = 255u - (bits[i] >> 24);
        bits[i] = (alpha << 24) | (otherBits[i] & 0x00FFFFFFu);
    }
    BitsChanged();
}

// The counterpart of SetColorInvertAlpha: the colour stays and the other image supplies the alpha,
// so where that one is transparent this one becomes opaque.
void CImage::SetInvertedAlphaFrom(CImage* other) {
    // The other image is read at this image's indices, so it must be at least as large.
    if (!other || other->GetWidth() < GetWidth() || other->GetHeight() < GetHeight())
        return;
    uint32_t* bits = GetBits();
    const uint32_t* otherBits = other->GetBits();
    if (!bits || !otherBits)
        return;
    const size_t count = size_t(GetWidth()) * size_t(GetHeight());
    for (size_t i = 0; i < count; ++i) {
        uint32_t alpha = 255u - (otherBits[i] >> 24);
        bits[i] = (alpha << 24) | (bits[i] & 0x00FFFFFFu);
    }
    BitsChanged();
}

// The weights add up to 16, so a flat area keeps its value and no channel can pass 255. A lone 160
// among zeros becomes 40, with 20 beside it and 10 at the corners. Alpha is blurred like the
// colours. The outermost pixels lack neighbours and keep the values copied in first; an image
// under 3 pixels wide or high is thus unchanged.
void CImage::Blur() {
    const uint32_t* bits = GetBits();
    if (!bits)
        return;
    const int w = GetWidth(), h = GetHeight();
    // Results go to a second buffer because each pixel needs its neighbours' old values.
    auto blurred = std::make_unique<Sexy::MemoryImage>(w, h);
    uint32_t* out = blurred->GetBits();
    std::memcpy(out, bits, sizeof(uint32_t) * size_t(w) * size_t(h));
    static constexpr int kWeights[3][3] = {{1, 2, 1}, {2, 4, 2}, {1, 2, 1}};
    for (int y = 1; y <= h - 2; ++y) {
        for (int x = 1; x <= w - 2; ++x) {
            uint32_t sum[4] = {0, 0, 0, 0};
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    uint32_t p = bits[size_t(y + dy) * size_t(w) + size_t(x + dx)];
                    uint32_t weight = uint32_t(kWeights[dy + 1][dx + 1]);
                    for (int c = 0; c < 4; ++c)
                        sum[c] += ((p >> (8 * c)) & 255u) * weight;
                }
            }
            uint32_t result = 0;
            for (int c = 0; c < 4; ++c)
                result |= (sum[c] / 16) << (8 * c);
            out[size_t(y) * size_t(w) + size_t(x)] = result;
        }
    }
    // The old memory image is destroyed here, so pointers obtained earlier from GetBits no longer
    // hold.
    image_ = std::move(blurred);
    BitsChanged();
}

// The caller owns the returned image and must delete it. A failed load gives null, and the
// unfinished object is freed here.
CImage* CImage_GetImageAdopt(const std::string& name, bool flag) {
    auto image = std::make_unique<CImage>();
    if (!image->Load(name, flag))
        return nullptr;
    return image.release();
}
