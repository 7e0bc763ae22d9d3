// A background rectangle drawn like a reflection on moving water.
//
// Eight copies of the rectangle's image, shifted left by k/8 pixel, live in the sprite cache under
// "bgrr/<hash>/k", so rectangles with the same image part and colour (and copied rooms) share them.
// Every frame the rows of one copy are moved by whole pixels into the work image.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "graphics/image.h"

class CSprite;
struct SBgRect;

struct SRippleRect {
    static constexpr int kFrames = 8;

    // Counted references in the sprite cache; all present together, all of the work image's size.
    std::array<CSprite*, kFrames> frames{};
    // Counted reference; only kept when it has the frames' size (the mask pass needs that).
    CSprite* mask = nullptr;
    std::unique_ptr<CImage> work;

    SRippleRect() = default;
    SRippleRect(const SRippleRect&) = delete;
    SRippleRect& operator=(const SRippleRect&) = delete;
    // Releases the frames and the mask.
    ~SRippleRect();

    // Finds or builds the frames; without image (or with a mask of another size) no work image.
    void Build(const SBgRect& rect);
};

// Cache-name stem of a rectangle's frames, "bgrr/<hash>/0".
std::string RippleFramesName(const SBgRect& rect);
// The eight sub-pixel frames of a base image, added to the sprite cache under the stem's names.
void BuildBgRectFrames(std::array<CSprite*, SRippleRect::kFrames>& frames, CImage* base, std::string name);
// One animation step of the rectangle into the work image at room time t.
void DrawBgRectRipple(CImage* work, const SRippleRect& rect, int time);
