// Edge composition: pieces of the sprite-set compositions laid along the shape's outline, corners
// first, then narrow passages, then whatever the edges still leave uncovered.
//
// The pieces were measured for 36-pixel cells, so the composition works in that geometry: the room's
// cell size is 36 x 36 while it runs (the selections follow it), the shape's outline is traced at that
// size, and only the drawing scales positions to the image's real cells.
#include <algorithm>
#include <limits>
#include <memory>

#include "graphics/cell_view.h"
#include "imaging/builder/img_builder.h"
#include "imaging/builder/shape_com.h"
#include "imaging/builder/sprite_set_comps.h"
#include "imaging/scene/room_gr_representation.h"
#include "room/model/room.h"
#include "room/model/room_object.h"
#include "room/model/selection.h"
#include "room/model/shape.h"

namespace {

constexpr int kWorkingCell = 36;
constexpr int kPlacementAttempts = 20;
// A placement is drawn only while its coverage stays at or below this (no empty cell, mostly uncovered).
constexpr float kMaxCoverage = 1.0f;

// The room's cell size switched to the working geometry for a scope. The source object's room
// representation is switched when it has one (so that its selections follow), else the default
// cell size that serves without a room.
class CWorkingCellSize {
public:
    CWorkingCellSize(CRoomObject* object, int size) {
        CRoom* room = object ? object->GetRoom() : nullptr;
        repres = room ? room->GetGrRepres() : nullptr;
        if (repres) {
            savedW = repres->GetDX();
            savedH = repres->GetDY();
            repres->SetDX(size);
            repres->SetDY(size);
        } else {
            savedW = g_CellDX;
            savedH = g_CellDY;
            g_CellDX = g_CellDY = size;
        }
    }
    ~CWorkingCellSize() {
        if (repres) {
            repres->SetDX(savedW);
            repres->SetDY(savedH);
        } else {
            g_CellDX = savedW;
            g_CellDY = savedH;
        }
    }
    CWorkingCellSize(const CWorkingCellSize&) = delete;
    CWorkingCellSize& operator=(const CWorkingCellSize&) = delete;

    int SavedW() const { return savedW; }
    int SavedH() const { return savedH; }

private:
    CRoomGrRepresentation* repres = nullptr;
    int savedW = 0, savedH = 0;
};

// The composition edge key of an outline edge: the open side it bounds.
uint8_t EdgeKey(EDirection d) {
    switch (d) {
        case dir_left:
            return os_bottom;
        case dir_right:
            return os_top;
        case dir_up:
            return os_left;
        case dir_down:
            return os_right;
        default:
            return 0;
    }
}

// Where a corner piece of size w x h lies in cell c: against the first pair of open sides that meet.
bool CornerPosition(const SShapeCell& c, float w, float h, float& x, float& y) {
    const float D = float(kWorkingCell);
    const float left = float(c.x) * D, top = float(c.y) * D;
    const float right = float(c.x + 1) * D - w, bottom = float(c.y + 1) * D - h;
    const uint8_t s = c.openSides;
    if ((s & os_left) && (s & os_top)) {
        x = left;
        y = top;
    } else if ((s & os_right) && (s & os_top)) {
        x = right;
        y = top;
    } else if ((s & os_left) && (s & os_bottom)) {
        x = left;
        y = bottom;
    } else if ((s & os_right) && (s & os_bottom)) {
        x = right;
        y = bottom;
    } else {
        return false;
    }
    return true;
}

// Pixels that the companion leaves clear become clear in the working image (over the shared area).
void ClearByCompanion(CImage& working, const CImage& companion) {
    uint32_t* bits = working.GetBits();
    const uint32_t* mask = companion.GetBits();
    if (!bits || !mask)
        return;
    const int w = std::min(working.GetWidth(), companion.GetWidth());
    const int h = std::min(working.GetHeight(), companion.GetHeight());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((mask[y * companion.GetWidth() + x] >> 24) == 0)
                bits[y * working.GetWidth() + x] &= 0x00FFFFFFu;
    working.BitsChanged();
}

}  // namespace

void CImgBuilder::AddSSetComp(const std::string& dir, bool withCompanion) {
    if (!compSet)
        compSet = std::make_unique<CSpriteSetComps>();
    compSet->AddComp(dir, withCompanion);
}

void CImgBuilder::ClearSSetComp() {
    if (!compSet)
        return;
    compSet->Clear();
    compSet.reset();
}

void CImgBuilder::ComposeEdges(bool scaling, bool rotate, bool jitter, bool companion) {
    if (!workingImage || !compSet || !sourceObject || !shape)
        return;
    const CWorkingCellSize working(sourceObject, kWorkingCell);
    // Another room on screen would answer the cell size: the working geometry could not be had.
    if (GetDX() != kWorkingCell || GetDY() != kWorkingCell)
        return;
    savedCellW = working.SavedW();
    savedCellH = working.SavedH();

    std::unique_ptr<CImage> companionImage;
    if (companion) {
        if (baseCopy) {
            companionImage = std::make_unique<CImage>(*baseCopy);
            companionImage->Blt(workingImage.get(), 0, 0, CColor(255, 255, 255, 255), 0);
        } else {
            companionImage = std::make_unique<CImage>(*workingImage);
        }
    }
    CImage* work = workingImage.get();
    CImage* comp = companionImage.get();

    std::vector<SSegment> segments = ShapeEdgeSegments(*shape, kWorkingCell, kWorkingCell);
    MergeSegments(segments);
    const std::vector<SImgPerimeter> outline = BuildPerimeters(std::move(segments));
    CShapeCom sc(*shape, &outline);

    ComposeCorners(work, comp, sc, rotate);

    std::vector<SShapeCell*> narrow;
    sc.GetNarrowCells(narrow);
    for (SShapeCell* c : narrow) {
        const std::vector<SSpriteSetComp*>& comps = compSet->CompsFor(c->openSides);
        if (comps.empty() || c->edges.size() == 4)
            continue;
        SShapeEdge* a = nullptr;
        SShapeEdge* b = nullptr;
        c->GetOppositeEdges(a, b);
        if (!a || !b)
            continue;
        std::vector<SInterval> common;
        a->GetCommonUncovered(common, b);
        for (const SInterval& interval : common) {
            SSegment part;
            a->seg.SubSegment(part, interval);
            ComposeSegment(work, comp, part, comps, sc, false, rotate, jitter);
        }
    }

    for (const auto& e : sc.GetEdges()) {
        const std::vector<SSpriteSetComp*>& comps = compSet->CompsFor(EdgeKey(e->seg.GetDirection()));
        if (comps.empty())
            continue;
        std::vector<SInterval> open;
        e->GetUncoveredIntervals(open);
        for (const SInterval& interval : open) {
            SSegment part;
            e->seg.SubSegment(part, interval);
            ComposeSegment(work, comp, part, comps, sc, scaling, rotate, jitter);
        }
    }

    if (companionImage)
        ClearByCompanion(*workingImage, *companionImage);
}

void CImgBuilder::ComposeCorners(CImage* working, CImage* companion, CShapeCom& sc, bool rotate) {
    std::vector<SShapeCell*> corners;
    sc.GetCornerCells(corners);
    for (SShapeCell* c : corners) {
        const std::vector<SSpriteSetComp*>& comps = compSet->CompsFor(c->openSides);
        if (comps.empty())
            continue;
        float best = sc.penalty;
        const SSpriteSetComp* bestComp = nullptr;
        float bestX = 0, bestY = 0;
        for (int attempt = 0; attempt < kPlacementAttempts && best != 0; ++attempt) {
            const SSpriteSetComp* piece = comps[size_t(CSpriteSetComps::PickComp(comps, -1, attempt, false, 0))];
            float x = 0, y = 0;
            if (!CornerPosition(*c, piece->GetWidth(), piece->GetHeight(), x, y))
                break;
            const float cov = sc.Coverage(piece, x, y, 1, 1);
            if (attempt == 0 || cov < best) {
                best = cov;
                bestComp = piece;
                bestX = x;
                bestY = y;
            }
        }
        if (bestComp && best <= kMaxCoverage)
            sc.PlaceSprite(this, working, companion, bestComp, bestX, bestY, 1, 1, true, rotate, false);
    }
}

bool CImgBuilder::SegmentInSelections(const SSegment& seg) const {
    const int n = int(seg.Length() / (float(GetDX() + GetDY()) * 0.5f) + 0.5f);
    if (n == 0)
        return false;
    for (int k = 0; k <= n; ++k) {
        SPosF at;
        seg.PointAt(at, float(k) / float(n));
        SPos room;
        ImageToRoom(room, SPos(int(at.x), int(at.y)));
        for (const CSelection* s : selComps)
            if (s && s->PixelIn(room.x, room.y))
                return true;
    }
    return false;
}

void CImgBuilder::ComposeSegment(CImage* working, CImage* companion, const SSegment& seg,
                                 const std::vector<SSpriteSetComp*>& comps, CShapeCom& sc, bool scaling, bool rotate,
                                 bool jitter) {
    if (!selComps.empty() && !SegmentInSelections(seg))
        return;
    const EDirection d = seg.GetDirection();
    const bool horizontal = d == dir_left || d == dir_right;
    const float length = seg.Length();
    // No draws inside: the same for every attempt.
    const float depth = sc.MinDepthAlongSegment(seg);
    float best = std::numeric_limits<float>::infinity();
    std::vector<SSpriteSetComp*> sequence, keptSequence;
    std::vector<float> scalesX, scalesY, keptX, keptY;
    float total = 0, keptTotal = 0;
    for (int attempt = 0; attempt < kPlacementAttempts && best != 0; ++attempt) {
        CSpriteSetComps::ChooseSequence(sequence, scalesX, scalesY, total, comps, length, horizontal, scaling, depth);
        const float cov = sc.MeasureSegment(seg, sequence, scalesX, scalesY, total);
        if (cov < best) {
            best = cov;
            keptSequence = sequence;
            keptX = scalesX;
            keptY = scalesY;
            keptTotal = total;
        }
    }
    if (best <= kMaxCoverage)
        sc.PlaceSegment(this, working, companion, seg, keptSequence, keptX, keptY, keptTotal, rotate, jitter);
}
