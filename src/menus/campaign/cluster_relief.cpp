#include "menus/campaign/cluster_relief.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "graphics/image.h"
#include "menus/campaign/campaign.h"

namespace {
// The relief is drawn at twice the final size and shrunk, which smooths the stamps' steps.
constexpr int kOversampling = 2;
constexpr int kHeightBlurs = 10;
constexpr int kShadingBlurs = 10;
constexpr float kSlopeGain = 8.0f;
constexpr float kDepthDarkening = 0.4f;
constexpr float kDepthOpacity = 64.0f;
constexpr float kShadingStrength = 2.25f;

int Red(uint32_t pixel) {
    return int(pixel >> 16 & 255);
}

void Stamp(CImage& heights, CImage* brush, int centreX, int centreY) {
    heights.ComposeMinRed(brush, centreX - brush->GetWidth() / 2, centreY - brush->GetHeight() / 2);
}

// Lit from the lower left: a pixel brighter than its lower-left neighbour faces the light.
void Shade(const CImage& heights, CImage& shading) {
    const int w = heights.GetWidth();
    const int h = heights.GetHeight();
    const uint32_t* in = heights.GetBits();
    uint32_t* out = shading.GetBits();
    for (int y = 1; y <= h - 2; ++y)
        for (int x = 1; x <= w - 2; ++x) {
            const int height = Red(in[y * w + x]);
            const int neighbour = Red(in[(y + 1) * w + x - 1]);
            const float v = std::clamp(
                float(height - neighbour) * kSlopeGain + 128.0f - float(255 - height) * kDepthDarkening, 0.0f, 255.0f);
            const float a = std::clamp(float(255 - height) * kDepthOpacity, 0.0f, 255.0f);
            const auto grey = uint32_t(v);
            out[y * w + x] = uint32_t(a) << 24 | grey << 16 | grey << 8 | grey;
        }
    shading.BitsChanged();
}
}  // namespace

std::unique_ptr<CImage> CarveRelief(const std::vector<CMissionNode*>& nodes, const SReliefBrushes& brushes, int left,
                                    int top, int w, int h, CImage* background, int bgX, int bgY) {
    if (w <= 0 || h <= 0 || !brushes.hollow)
        return nullptr;
    const int bigW = kOversampling * w;
    const int bigH = kOversampling * h;
    const CColor white(255, 255, 255, 255);
    const auto place = [&](const CMissionNode& node, int& x, int& y) {
        x = kOversampling * (int(MapToScreenX(node.mapX, node.mapY)) - left);
        y = kOversampling * (int(MapToScreenY(node.mapX, node.mapY)) - top);
    };

    CImage heights;
    heights.Create(bigW, bigH);
    heights.FillRect(0, 0, bigW, bigH, white, 0);
    for (const CMissionNode* node : nodes) {
        int nx = 0, ny = 0;
        place(*node, nx, ny);
        Stamp(heights, brushes.hollow, nx, ny);
        if (!node->parent || !brushes.groove)
            continue;
        int px = 0, py = 0;
        place(*node->parent, px, py);
        const int length = std::max(std::abs(nx - px), std::abs(ny - py));
        // A node on its parent's pixel stamps once.
        const float step = length > 0 ? 1.0f / float(length) : INFINITY;
        for (float t = 0; t <= 1.0f; t += step)
            Stamp(heights, brushes.groove, nx + int(float(px - nx) * t), ny + int(float(py - ny) * t));
    }
    for (int i = 0; i < kHeightBlurs; ++i)
        heights.Blur();

    CImage shading;
    shading.Create(bigW, bigH);
    Shade(heights, shading);
    for (int i = 0; i < kShadingBlurs; ++i)
        shading.Blur();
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
