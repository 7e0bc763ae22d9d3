/*
 * Prepares and animates background rectangles that ripple like a reflection. Build looks up the
 * eight shifted frames in the sprite cache and, when they are absent, renders the rectangle's
 * image part once and lets BuildBgRectFrames derive them. It then creates the work image, whose
 * presence tells the room drawing that the rectangle is usable. On each drawing DrawBgRectRipple
 * fills that image row by row, taking the whole-pixel part of a wave as a shift and its fraction
 * as the choice of frame. The destructor gives the counted references back to the cache.
 */
#include "imaging/scene/ripple_rect.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "data/string_utils.h"
#include "graphics/sprite.h"
#include "graphics/transform2d.h"
#include "imaging/scene/bg_rect.h"

namespace {

constexpr float kPi = 3.1415927f;

// Channel bits of a pixel mixed with its right neighbour by f, each channel at its own position.
uint32_t MixChannel(uint32_t a, uint32_t b, uint32_t mask, float f) {
    // The final mask cuts off fraction bits that would spill into the channel below. For green,
    // 0x4000 and 0x8000 with f = 0.25 give 0x3000 + 0x2000 = 0x5000. The weights add up to 1, so
    // the sum can't overflow its channel.
    const uint32_t lo = uint32_t(double(a & mask) * (1.0 - f));
    const uint32_t hi = uint32_t(double(b & mask) * f);
    return (lo + hi) & mask;
}

}  // namespace

SRippleRect::~SRippleRect() {
    if (!g_SpriteCache)
        return;
    for (CSprite* f : frames)
        g_SpriteCache->Release(f);
    g_SpriteCache->Release(mask);
}

// The key covers everything that shapes the frames' pixels: image, source part and colour. A new
// property that changes the pixels must be added, or differing rectangles would share frames.
std::string RippleFramesName(const SBgRect& r) {
    const std::string key = FormatString("%s/%d/%d/%d/%d/%d/%d/%d/%d", r.imgName.c_str(), r.srcPos.x, r.srcPos.y,
                                         r.srcSize.x, r.srcSize.y, r.color.a, r.color.r, r.color.g, r.color.b);
    return FormatString("bgrr/%u/0", StringHash(key));
}

void SRippleRect::Build(const SBgRect& rect) {
    if (rect.imgName.empty() || !g_SpriteCache)
        return;
    std::string name = RippleFramesName(rect);
    for (int k = 0; k < kFrames; ++k) {
        // Only the last character is swapped, so the stem must end in a single digit and kFrames
        // can't exceed 10.
        name.back() = char('0' + k);
        frames[size_t(k)] = g_SpriteCache->Find(name);
    }
    if (!rect.maskName.empty())
        mask = g_SpriteCache->GetOrLoad(rect.maskName, sg_room);

    if (!frames[0]) {
        std::unique_ptr<CImage> image(CImage_GetImageAdopt(rect.imgName, true));
        if (!image || image->IsEmpty())
            return;
        if (mask && (mask->GetWidth() != image->GetWidth() || mask->GetHeight() != image->GetHeight()))
            return;
        const int w = image->GetWidth(), h = image->GetHeight();
        CImage base;
        base.Create(w, h);
        const SSrcPart part = ComputeSrcPart(rect, w, h);
        CTransform2D m;
        // Stretches the chosen part over the full image size: a 50 x 20 part of a 200 x 100 image
        // is scaled by 4 and 5. The colour is baked in here too.
        m.Scale(float(w) / float(part.w), float(h) / float(part.h));
        m.Translate(float(w) / 2, float(h) / 2);
        base.BltTransformRect(image.get(), part.x, part.y, part.w, part.h, m, rect.color, 0, true);
        BuildBgRectFrames(frames, &base, name);
    }
    if (!frames[0])
        return;
    // Found frames may come from a rectangle without this mask: a mask of another size is ignored.
    if (mask && (mask->GetWidth() != frames[0]->GetWidth() || mask->GetHeight() != frames[0]->GetHeight())) {
        // The pointer is cleared after the release so that the destructor doesn't release the mask
        // a second time.
        g_SpriteCache->Release(mask);
        mask = nullptr;
    }
    work = std::make_unique<CImage>();
    work->Create(frames[0]->GetWidth(), frames[0]->GetHeight());
    // The ripple step never writes the last column, but the mask pass gives it the mask's alpha;
    // starting from that state makes the first frame like every later one at the same time.
    if (mask)
        work->SetInvertedAlphaFrom(mask);
}

void BuildBgRectFrames(std::array<CSprite*, SRippleRect::kFrames>& frames, CImage* base, std::string name) {
    const int w = base->GetWidth(), h = base->GetHeight();
    const uint32_t* src = base->GetBits();
    for (int k = 0; k < SRippleRect::kFrames; ++k) {
        auto sprite = std::make_unique<CSprite>();
        sprite->Create(w, h);
        uint32_t* dst = sprite->GetBits();
        const float f = float(k) * 0.125f;
        // The last column keeps the empty image's 0; images 1 px wide have nothing to mix.
        for (int y = 0; y < h && dst && src; ++y) {
            const uint32_t* s = src + size_t(y) * size_t(w);
            uint32_t* d = dst + size_t(y) * size_t(w);
            for (int x = 0; x + 1 < w; ++x)
                d[x] = 0xFF000000u | MixChannel(s[x], s[x + 1], 0xFF0000u, f) | MixChannel(s[x], s[x + 1], 0xFF00u, f) |
                       MixChannel(s[x], s[x + 1], 0xFFu, f);
        }
        sprite->BitsChanged();
        name.back() = char('0' + k);
        // The raw pointer has to be taken before the move, which leaves the unique_ptr empty.
        frames[size_t(k)] = sprite.get();
        g_SpriteCache->Add(std::move(sprite), sg_room, name);
    }
}

void DrawBgRectRipple(CImage* work, const SRippleRect& rect, int time) {
    if (!work || !rect.frames[0])
        return;
    const int w = work->GetWidth();
    const int rows = std::min(rect.frames[0]->GetHeight(), work->GetHeight());
    uint32_t* dstBits = work->GetBits();
    if (!dstBits || w < 2)
        return;
    const float a = float(time) * 0.014285714f, b = float(time) * 0.005f;
    for (int y = 0; y < rows; ++y) {
        // Two waves are added, one repeating every 7 rows with height 0.4 and one every 40 rows
        // with height 1, so v stays within -1.4 and 1.4 and n within -2 and 1.
        const float v = std::sin(kPi * (0.2857143f * float(y) + a)) * 0.4f + std::sin(kPi * (0.05f * float(y) + b));
        const int n = int(std::floor(v));
        // The shift n and the frame's j/8 px to the left together follow v in steps of 1/8 px. For
        // v = 0.3, n is 0 and j is 5. Just below v = 1 the offset is 0, and at v = 1 it is 1 -
        // 7/8, so there is no jump.
        int j = 7 - int((v - float(n)) * 8);
        // For a tiny negative v, v - n can round to 1.0, which gives j = -1.
        if (j < 0 || j > 7)
            j = 0;
        CSprite* frame = rect.frames[size_t(j)];
        const uint32_t* src = frame ? frame->GetBits() : nullptr;
        if (!src || frame->GetWidth() != w)
            continue;
        src += size_t(y) * size_t(w);
        uint32_t* dst = dstBits + size_t(y) * size_t(w);
        // Copy counts clamp at 0, so images narrower than the shift copy nothing.
        const int span = w - 1;
        if (n > 0) {
            const int clear = std::min(n, span);
            std::fill(dst, dst + clear, 0u);
            std::memcpy(dst + clear, src, size_t(span - clear) * sizeof(uint32_t));
        } else if (n < 0) {
            const int shift = std::min(-n, span);
            std::memcpy(dst, src + shift, size_t(span - shift) * sizeof(uint32_t));
            std::fill(dst + (span - shift), dst + span, 0u);
        } else {
            std::memcpy(dst, src, size_t(span) * sizeof(uint32_t));
        }
    }
    work->BitsChanged();
}
