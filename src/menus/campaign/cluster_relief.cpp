/*
 * Paints a relief in grey and opacity over a stretch of background, starting from a height plane
 * in which 255 is untouched floor and lower values are deeper. CarveRelief drives the work: it
 * stamps the brushes into the heights, blurs them, lets Shade derive a grey and an alpha plane,
 * blurs those too, and packs them into one image that is blended onto the floor. The order
 * matters, because Shade compares neighbouring heights and needs the stamps' edges already
 * softened into slopes. Everything up to the last step happens at the oversampled size; the final
 * stretch brings the result down to w x h.
 */
#include "menus/campaign/cluster_relief.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "graphics/image.h"
#include "menus/campaign/campaign.h"

namespace {
// The relief is drawn at twice the final size and shrunk, which smooths the stamps' steps.
constexpr int kOversampling = 2;
// One pass spreads a step by one pixel to each side, so ten passes reach ten oversampled pixels,
// or five in the finished image.
constexpr int kHeightBlurs = 10;
constexpr int kShadingBlurs = 10;
constexpr float kSlopeGain = 8.0f;
constexpr float kDepthDarkening = 0.4f;
// Opacity saturates quickly: a depth of 3 gives 192, and a depth of 4 gives 256, clamped to 255.
constexpr float kDepthOpacity = 64.0f;
constexpr float kShadingStrength = 2.25f;

int Red(uint32_t pixel) {
    return int(pixel >> 16 & 255);
}

// Keeps the darker of the plane and the brush's red, the brush's top-left at (left, top).
void Stamp(SReliefPlane& heights, const CImage& brush, int left, int top) {
    const uint32_t* bits = brush.GetBits();
    if (!bits)
        return;
    // Clips the brush to the plane, so a centre near or beyond the edge is allowed. With left = -5
    // the copy starts at brush column 5, which lands in plane column 0; a brush wholly outside
    // leaves an empty range.
    const int x0 = std::max(0, -left), y0 = std::max(0, -top);
    const int x1 = std::min(brush.GetWidth(), heights.w - left), y1 = std::min(brush.GetHeight(), heights.h - top);
    for (int y = y0; y < y1; ++y) {
        uint8_t* row = &heights.At(0, top + y);
        const uint32_t* src = bits + size_t(y) * size_t(brush.GetWidth());
        // Taking the minimum makes overlapping stamps merge at the deeper value, so neither their
        // order nor repeated stamping changes the result.
        for (int x = x0; x < x1; ++x)
            row[left + x] = std::min(row[left + x], uint8_t(Red(src[x])));
    }
}

void StampCentred(SReliefPlane& heights, const CImage& brush, int centreX, int centreY) {
    Stamp(heights, brush, centreX - brush.GetWidth() / 2, centreY - brush.GetHeight() / 2);
}

// Lit from the lower left: a pixel higher than its lower-left neighbour faces the light. The
// border stays clear.
void Shade(SReliefPlane& heights, SReliefPlane& grey, SReliefPlane& alpha) {
    for (int y = 1; y <= heights.h - 2; ++y)
        for (int x = 1; x <= heights.w - 2; ++x) {
            // For a height of 200 beside a neighbour of 190, grey is 10 * 8 + 128 - 55 * 0.4 =
            // 186. Level, uncarved floor gives 128 with alpha 0.
            const int height = heights.At(x, y);
            const int neighbour = heights.At(x - 1, y + 1);
            grey.At(x, y) = uint8_t(std::clamp(
                float(height - neighbour) * kSlopeGain + 128.0f - float(255 - height) * kDepthDarkening, 0.0f, 255.0f));
            alpha.At(x, y) = uint8_t(std::clamp(float(255 - height) * kDepthOpacity, 0.0f, 255.0f));
        }
}
}  // namespace

void BlurPlane(SReliefPlane& plane) {
    const int w = plane.w, h = plane.h;
    if (w < 3 || h < 3)
        return;
    // Rows summed 1 2 1 across, then three rows summed 1 2 1 down: the 3 x 3 weights, exactly.
    std::vector<uint16_t> across(size_t(w) * size_t(h));
    // The first and last rows are summed as well, since their inner neighbours need them below.
    // Finishing this pass first lets the next one overwrite the plane in place.
    for (int y = 0; y < h; ++y) {
        const uint8_t* in = &plane.At(0, y);
        uint16_t* out = &across[size_t(y) * size_t(w)];
        for (int x = 1; x <= w - 2; ++x)
            out[x] = uint16_t(in[x - 1] + 2 * in[x] + in[x + 1]);
    }
    for (int y = 1; y <= h - 2; ++y) {
        const uint16_t* above = &across[size_t(y - 1) * size_t(w)];
        const uint16_t* row = above + w;
        const uint16_t* below = row + w;
        uint8_t* out = &plane.At(0, y);
        for (int x = 1; x <= w - 2; ++x)
            out[x] = uint8_t((above[x] + 2 * row[x] + below[x]) / 16);
    }
}

std::unique_ptr<CImage> CarveRelief(const std::vector<CMissionNode*>& nodes, const SReliefBrushes& brushes, int left,
                                    int top, int w, int h, CImage* background, int bgX, int bgY) {
    // The hollow brush is required, while a null groove just leaves out the links.
    if (w <= 0 || h <= 0 || !brushes.hollow)
        return nullptr;
    const int bigW = kOversampling * w;
    const int bigH = kOversampling * h;
    const CColor white(255, 255, 255, 255);
    // Truncates to whole map pixels before scaling, so positions on the big plane are even: a
    // screen x of 10.7 with left = 3 gives 2 * (10 - 3) = 14.
    const auto place = [&](const CMissionNode& node, int& x, int& y) {
        x = kOversampling * (int(MapToScreenX(node.mapX, node.mapY)) - left);
        y = kOversampling * (int(MapToScreenY(node.mapX, node.mapY)) - top);
    };

    SReliefPlane heights(bigW, bigH, 255);
    for (const CMissionNode* node : nodes) {
        int nx = 0, ny = 0;
        place(*node, nx, ny);
        StampCentred(heights, *brushes.hollow, nx, ny);
        if (!node->parent || !brushes.groove)
            continue;
        int px = 0, py = 0;
        place(*node->parent, px, py);
        // Stepping by the longer axis moves the groove about one pixel at a time, which leaves no
        // gaps. For offsets of 30 and 12 the step is 1/30.
        const int length = std::max(std::abs(nx - px), std::abs(ny - py));
        // A node on its parent's pixel stamps once.
        const float step = length > 0 ? 1.0f / float(length) : INFINITY;
        for (float t = 0; t <= 1.0f; t += step)
            StampCentred(heights, *brushes.groove, nx + int(float(px - nx) * t), ny + int(float(py - ny) * t));
    }
    for (int i = 0; i < kHeightBlurs; ++i)
        BlurPlane(heights);

    SReliefPlane grey(bigW, bigH, 0), alpha(bigW, bigH, 0);
    Shade(heights, grey, alpha);
    for (int i = 0; i < kShadingBlurs; ++i) {
        BlurPlane(grey);
        BlurPlane(alpha);
    }
    CImage shading;
    shading.Create(bigW, bigH);
    uint32_t* shade = shading.GetBits();
    // Plane and bitmap are both row-major and of equal size, so one index serves both. The grey
    // goes into all three colour channels below the alpha byte.
    for (size_t i = 0; i < grey.v.size(); ++i) {
        const uint32_t g = grey.v[i];
        shade[i] = uint32_t(alpha.v[i]) << 24 | g << 16 | g << 8 | g;
    }
    shading.BitsChanged();

    CImage floor;
    floor.Create(bigW, bigH);
    if (background)
        floor.BltStretchedFromRect(background, bgX, bgY, w, h, white, 0);
    floor.BlendScaled(&shading, 0, 0, kShadingStrength);

    auto image = std::make_unique<CImage>();
    image->Create(w, h);
    image->BltStretched(&floor, 0, 0, w, h, white, 0, false);
    return image;
}
