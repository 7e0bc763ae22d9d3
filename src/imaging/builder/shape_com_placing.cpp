// Laying composition pieces on a shape composition: measuring how much a sequence along an edge
// would overlap what is covered already, and drawing the pieces while recording what they cover.
//
// Positions are in the 36-pixel working geometry; drawing scales them to the image's real cell size,
// which the builder saved before switching to the working geometry.
#include <cmath>

#include "graphics/cell_view.h"
#include "graphics/sprite_set.h"
#include "graphics/transform2d.h"
#include "imaging/builder/img_builder.h"
#include "imaging/builder/shape_com.h"
#include "imaging/builder/sprite_set_comps.h"
#include "imaging/scene/random_draw.h"
#include "room/model/selection.h"

namespace {

// Jitter of more than this share of a cell to the right or downwards is checked for leaving the shape.
constexpr float kJitterCheckShare = 0.5f;
// Pixels sampled for that check, in steps of this many.
constexpr int kJitterSampleStep = 2;
// The share of samples outside the shape above which the jitter is cut down...
constexpr float kJitterOutsideShare = 0.25f;
// ... to this share of itself.
constexpr float kJitterReduction = 0.2f;

bool ContainsCorners(const CSelection& s, int x0, int y0, int x1, int y1) {
    return s.PixelIn(x0, y0) && s.PixelIn(x1, y0) && s.PixelIn(x0, y1) && s.PixelIn(x1, y1);
}

}  // namespace

float CShapeCom::LaySegment(CImgBuilder* builder, CImage* working, CImage* companionImage, const SSegment& seg,
                            const std::vector<SSpriteSetComp*>& comps, const std::vector<float>& scalesX,
                            const std::vector<float>& scalesY, float total, bool rotate, bool jitter) {
    float lo = 0, hi = 0;
    seg.GetExtent(lo, hi);
    const EDirection d = seg.GetDirection();
    const bool horizontal = d == dir_left || d == dir_right;
    // Centred on the segment: the sequence overhangs (or falls short) equally at both ends.
    const float gap = total - (hi - lo);
    float cursor = lo - gap / 2;
    float sum = 0;
    for (size_t i = 0; i < comps.size() && i < scalesX.size() && i < scalesY.size(); ++i) {
        const float w = comps[i]->GetWidth() * scalesX[i];
        const float h = comps[i]->GetHeight() * scalesY[i];
        float x = 0, y = 0;
        switch (d) {
            case dir_left:
                x = cursor;
                y = seg.y0 - h;
                break;
            case dir_right:
                x = cursor;
                y = seg.y0;
                break;
            case dir_up:
                x = seg.x0;
                y = cursor;
                break;
            case dir_down:
                x = seg.x0 - w;
                y = cursor;
                break;
            default:
                return 0;
        }
        if (builder)
            PlaceSprite(builder, working, companionImage, comps[i], x, y, scalesX[i], scalesY[i], horizontal, rotate,
                        jitter);
        else
            sum += Coverage(comps[i], x, y, scalesX[i], scalesY[i]);
        cursor += horizontal ? w : h;
    }
    return comps.empty() ? 0 : sum / float(comps.size());
}

float CShapeCom::MeasureSegment(const SSegment& seg, const std::vector<SSpriteSetComp*>& comps,
                                const std::vector<float>& scalesX, const std::vector<float>& scalesY, float total) {
    return LaySegment(nullptr, nullptr, nullptr, seg, comps, scalesX, scalesY, total, false, false);
}

void CShapeCom::PlaceSegment(CImgBuilder* builder, CImage* working, CImage* companionImage, const SSegment& seg,
                             const std::vector<SSpriteSetComp*>& comps, const std::vector<float>& scalesX,
                             const std::vector<float>& scalesY, float total, bool rotate, bool jitter) {
    if (builder)
        LaySegment(builder, working, companionImage, seg, comps, scalesX, scalesY, total, rotate, jitter);
}

void CShapeCom::PlaceSprite(CImgBuilder* builder, CImage* working, CImage* companionImage, const SSpriteSetComp* comp,
                            float x, float y, float sx, float sy, bool horizontal, bool rotate, bool jitter) {
    const float w = comp->GetWidth() * sx, h = comp->GetHeight() * sy;
    if (!builder->selComps.empty()) {
        SPos p;
        builder->ImageToRoom(p, SPos(int(x), int(y)));
        const int right = int(float(p.x) + w + 0.5f), bottom = int(float(p.y) + h + 0.5f);
        bool inside = false;
        for (const CSelection* s : builder->selComps)
            if (s && ContainsCorners(*s, p.x, p.y, right, bottom)) {
                inside = true;
                break;
            }
        if (!inside)
            return;
    }
    const int dX = GetCellView().dX, dY = GetCellView().dY;
    const float realDX = float(builder->GetRealCellDX()), realDY = float(builder->GetRealCellDY());
    CTransform2D m;
    m.Scale(realDX / float(comp->artDX) * sx, realDY / float(comp->artDY) * sy);
    if (rotate) {
        const double r = RandomUnit();
        m.RotateRad(float(r * 2 * comp->maxRotation - comp->maxRotation));
    }
    float nx = x, ny = y;
    if (jitter) {
        const float jx = comp->JitterX(horizontal);
        const float jy = comp->JitterY(horizontal);
        nx = x + jx;
        ny = y + jy;
        // Only displacements to the right or downwards are checked (as the pieces were tuned).
        if (jx / float(dX) > kJitterCheckShare || jy / float(dY) > kJitterCheckShare) {
            int outside = 0;
            for (int yy = int(ny); yy < int(ny + h); yy += kJitterSampleStep)
                for (int xx = int(nx); xx < int(nx + w); xx += kJitterSampleStep)
                    if (!IsSet(xx / dX, yy / dY))
                        ++outside;
            if (float(outside) / ((h * 0.5f) * (w * 0.5f)) > kJitterOutsideShare) {
                nx = x + kJitterReduction * jx;
                ny = y + kJitterReduction * jy;
            }
        }
    }
    m.Translate((w * 0.5f + nx) * realDX / float(dX), (h * 0.5f + ny) * realDY / float(dY));
    const double r = RandomUnit();
    const int idx = int(r * double(comp->set ? comp->set->GetFramesCount() : 0));
    const CColor white(255, 255, 255, 255);
    if (working && comp->set)
        if (CImage* frame = comp->set->GetFrame(idx))
            working->BltTransform(frame, m, white, 0, true);
    if (companionImage && comp->companion)
        if (CImage* frame = comp->companion->GetFrame(idx))
            companionImage->BltTransform(frame, m, white, 0, true);
    for (float yy = y; yy < y + h + float(dY); yy += float(dY))
        for (float xx = x; xx < x + w + float(dX); xx += float(dX))
            if (SShapeCell* cell = CellAtPixel(xx, yy))
                cell->MarkRect(x, y, w, h);
}
