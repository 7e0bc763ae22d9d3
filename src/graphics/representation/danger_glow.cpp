// The pulsing outline glow of dangerous objects: an eight-frame sprite set generated from the shape
// and the cell size, shared through the sprite-set cache by every object of that shape.
#include <cmath>
#include <memory>
#include <numbers>

#include "data/string_utils.h"
#include "graphics/cell_view.h"
#include "graphics/el_sprite_set.h"
#include "graphics/element.h"
#include "graphics/image.h"
#include "graphics/representation/danger_glow.h"
#include "graphics/representation/gr_representation.h"
#include "graphics/sprite_set.h"
#include "room/model/room_object.h"
#include "room/model/shape.h"

namespace {

// DangerGlowName writes the same prefix as a literal. The two must stay equal, because
// UpdateDangerGlow recognises an old glow by this prefix alone.
constexpr const char* kGlowPrefix = "dng/";
constexpr float kGlowPeriod = 50.0f;
constexpr uint32_t kGlowRgb = 0x00C0FF00;  // red 192, green 255, blue 0

// Which sides and corners of a cell border on a different field value. A corner is set only when
// both sides next to it are clear, so it marks a neighbour that touches the cell at that point
// alone.
struct SEdges {
    bool l, r, u, d, ul, ur, dl, dr;
};

// Compares raw field values, so two filled cells with different values also have an edge between
// them. For a one-cell shape, the border cell at (-1, -1) has equal neighbours to the right and
// below, and only dr is set.
SEdges EdgesOf(const CShape& shape, int x, int y) {
    const int c = shape.GetField(x, y);
    auto differs = [&](int ox, int oy) { return shape.GetField(x + ox, y + oy) != c; };
    SEdges e{};
    e.l = differs(-1, 0);
    e.r = differs(1, 0);
    e.u = differs(0, -1);
    e.d = differs(0, 1);
    e.ul = !e.l && !e.u && differs(-1, -1);
    e.ur = !e.r && !e.u && differs(1, -1);
    e.dl = !e.l && !e.d && differs(-1, 1);
    e.dr = !e.r && !e.d && differs(1, 1);
    return e;
}

// Distance to the nearest edge in cell units, stretched towards the ends of each side.
double EdgeDistance(const SEdges& e, double u, double v) {
    // The taper is 1 in the middle of a side and 0.25 at its ends. With only the left edge set and
    // u = 0.2, the distance is 0.2 at v = 0.5 but 0.8 at v = 0. The factor 4 of the corners equals
    // 1 / 0.25, so the glow joins up where a side meets a corner.
    auto taper = [](double s) { return 0.75 * (1 - std::sqrt(2 * std::fabs(s - 0.5))) + 0.25; };
    // Without any edge the result stays 2, which the caller draws as fully clear.
    double d = 2.0;
    auto offer = [&](bool on, double value) {
        if (on && value < d)
            d = value;
    };
    offer(e.l, u / taper(v));
    offer(e.r, (1 - u) / taper(v));
    offer(e.u, v / taper(u));
    offer(e.d, (1 - v) / taper(u));
    offer(e.ul, 4 * std::hypot(u, v));
    offer(e.ur, 4 * std::hypot(1 - u, v));
    offer(e.dl, 4 * std::hypot(u, 1 - v));
    offer(e.dr, 4 * std::hypot(1 - u, 1 - v));
    return d;
}

}  // namespace

// Draws every frame cell by cell, including the border ring. A 3 x 2 shape with cells of 20 gives
// frames of 100 x 80 pixels, and shape cell (-1, -1) starts at pixel (0, 0).
std::unique_ptr<CSpriteSet> GenerateDangerGlow(const CShape& shape, int cw, int ch) {
    auto set = std::make_unique<CSpriteSet>();
    const int w = shape.GetXSize(), h = shape.GetYSize();
    const int imageW = (w + 2) * cw, imageH = (h + 2) * ch;
    for (int frame = 0; frame < kDangerGlowFrames; ++frame) {
        auto image = std::make_unique<CImage>();
        image->Create(imageW, imageH);
        uint32_t* bits = image->GetBits();
        for (int y = -1; y <= h; ++y) {
            for (int x = -1; x <= w; ++x) {
                const SEdges edges = EdgesOf(shape, x, y);
                // Ripples run inwards inside the shape and outwards outside it.
                const double k = shape.GetField(x, y) != 0 ? -4 * std::numbers::pi : 4 * std::numbers::pi;
                for (int py = 0; py < ch; ++py) {
                    uint32_t* row = bits + size_t((y + 1) * ch + py) * size_t(imageW) + size_t((x + 1) * cw);
                    const double v = (py + 0.5) / ch;
                    for (int px = 0; px < cw; ++px) {
                        const double u = (px + 0.5) / cw;
                        const double d = EdgeDistance(edges, u, v);
                        // Each frame shifts the sine by pi / 4, so eight frames make one full turn
                        // and the loop closes without a jump; another frame count needs another
                        // step. Outside the shape at d = 0.5 the alpha is 0 in frame 2 and 48 in
                        // frame 6. It cannot exceed 192, since a is at most 1.
                        double a = 0;
                        if (d < 1.0)
                            a = 0.5 * (1 - d) * (std::sin(k * d - frame * std::numbers::pi / 4) + 1);
                        // Clear pixels keep the glow's colour, so that filtering and cross-fades
                        // between frames never pull dark fringes into the glow.
                        const uint32_t alpha = uint32_t(std::floor(192 * a * a));
                        row[px] = (alpha << 24) | kGlowRgb;
                    }
                }
            }
        }
        image->BitsChanged();
        set->AddFrame(std::move(image));
    }
    return set;
}

std::string DangerGlowName(const CShape& shape, int cw, int ch) {
    return FormatString("dng/x%d/x%d/%s", cw, ch, shape.GetIdent().c_str());
}

// Safe to repeat after the danger state, shape or cell size changes: the old glow goes first, then
// a new one is added if it still applies. Stopping at the first match is enough because no call
// leaves more than one behind.
void CGrRepresentation::UpdateDangerGlow() {
    CGrElContainer* root = RootContainer();
    if (root) {
        // Generated sets keep their ident in the set name; their path stays empty.
        for (int i = 0; i < root->GetElemsCount(); ++i) {
            CGrElSpriteSet* set = root->GetElement(i)->AsGrElSpriteSet();
            if (set && (set->GetSetName().starts_with(kGlowPrefix) || set->GetPath().starts_with(kGlowPrefix))) {
                root->RemoveElement(i);
                break;
            }
        }
    }
    // Stays -1 on the early return below, so the index never points at the removed glow.
    genSetInd = -1;
    if (!owner || !owner->dangerous || !owner->GetShape() || !g_SpriteSetCache)
        return;
    const SCellView cell = GetCellView();
    const std::string name = DangerGlowName(*owner->GetShape(), cell.dX, cell.dY);
    CSpriteSet* set = g_SpriteSetCache->Find(name);
    if (!set) {
        std::unique_ptr<CSpriteSet> made = GenerateDangerGlow(*owner->GetShape(), cell.dX, cell.dY);
        // The ident is set before the set enters the cache, and it is also what the search above
        // recognises later.
        made->SetIdent(name);
        set = g_SpriteSetCache->Add(made.release());
    }
    // The glow needs a container to sit in. A plain root loses its transforms and becomes the
    // first child of a new container, and the effect transforms are then built again with that
    // container as the root.
    if (!root) {
        grElem->RemoveTransforms();
        auto wrapper = std::make_unique<CGrElContainer>();
        wrapper->AddElement(grElem);
        grElem = wrapper.release();
        AddEffectTransforms();
        root = RootContainer();
    }
    auto glow = std::make_unique<CGrElSpriteSet>(set, cell.dX, cell.dY);
    glow->SetLayer(-1);
    glow->SetAnimation(true, kGlowPeriod, 0);
    genSetInd = root->AddElement(glow.release());
}
