/*
 * Keeps track of which parts of a cell shape's outline and open cells are covered by laid pieces,
 * and measures what is still free. The constructor turns perimeter corners into edges and links
 * them to the cells beside them. MarkRect then records a placed rectangle in a cell's pixel mask
 * and, through MarkCovered, in the interval lists of its edges. GetUncoveredIntervals and Coverage
 * read those records back to find gaps and to score a candidate position. The cell size is read
 * from the global cell view on each use, so it has to stay the same from construction to the last
 * call.
 */
#include "imaging/builder/shape_com.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/geometry.h"
#include "graphics/cell_view.h"
#include "imaging/builder/sprite_set_comps.h"

namespace {

// A rectangle reaches an edge's line when the line lies within this many pixels of it.
constexpr float kMarkTolerance = 2.0f;

int CellDX() {
    return GetCellView().dX;
}

int CellDY() {
    return GetCellView().dY;
}

bool IsHorizontal(EDirection d) {
    return d == dir_left || d == dir_right;
}

}  // namespace

bool IntervalLess(const SInterval& a, const SInterval& b) {
    return a.first < b.first;
}

void SShapeEdge::NormalizeIntervals(std::vector<SInterval>& list) const {
    if (list.empty())
        return;
    std::stable_sort(list.begin(), list.end(), IntervalLess);
    // After a merge i stays put, so the grown interval is compared with its next neighbour too.
    // Taking the larger end handles contained intervals: {0, 10}, {2, 5}, {9, 12} become {0, 12}.
    for (size_t i = 0; i + 1 < list.size();) {
        if (list[i].second >= list[i + 1].first) {
            list[i].second = std::max(list[i].second, list[i + 1].second);
            list.erase(list.begin() + long(i) + 1);
        } else {
            ++i;
        }
    }
    float lo = 0, hi = 0;
    seg.GetExtent(lo, hi);
    for (SInterval& v : list) {
        if (v.first < lo)
            v.first = lo;
        if (v.second > hi)
            v.second = hi;
    }
    // Clamping turns an interval wholly outside the edge inside out, and it is dropped here: with
    // extent 0 to 36, {40, 50} becomes {40, 36}.
    std::erase_if(list, [](const SInterval& v) { return !(v.first < v.second); });
}

void SShapeEdge::MarkCovered(float x, float y, float w, float h) {
    const EDirection d = seg.GetDirection();
    // A horizontal edge tests the rectangle's vertical reach and records its x span: an edge at y
    // 36 is reached by a rectangle ending at 34.5. The span may overhang the edge or miss it
    // sideways, as normalizing trims or drops it.
    if (IsHorizontal(d)) {
        if (y - kMarkTolerance <= seg.y0 && seg.y0 <= y + h + kMarkTolerance)
            AddInterval({x, x + w});
    } else if (IsVertical(d)) {
        if (x - kMarkTolerance <= seg.x0 && seg.x0 <= x + w + kMarkTolerance)
            AddInterval({y, y + h});
    } else {
        return;
    }
    NormalizeIntervals(covered);
}

void SShapeEdge::GetUncoveredIntervals(std::vector<SInterval>& out) const {
    out.clear();
    float lo = 0, hi = 0;
    seg.GetExtent(lo, hi);
    if (covered.empty()) {
        out.push_back({lo, hi});
        return;
    }
    // Sweeping from gap to gap relies on covered being sorted and disjoint: extent 0 to 108 with
    // {20, 40} and {60, 108} gives {0, 20} and {40, 60}.
    float cursor = lo;
    for (const SInterval& c : covered) {
        if (cursor < c.first)
            out.push_back({cursor, c.first});
        cursor = c.second;
    }
    if (covered.back().second < hi)
        out.push_back({covered.back().second, hi});
}

void SShapeEdge::GetCommonUncovered(std::vector<SInterval>& out, const SShapeEdge* other) const {
    out.clear();
    std::vector<SInterval> mine, theirs;
    GetUncoveredIntervals(mine);
    other->GetUncoveredIntervals(theirs);
    if (mine.empty() || theirs.empty())
        return;
    // Intersects the free stretches pair by pair: {0, 50} and {30, 80} share {30, 50}, and
    // stretches that merely touch share nothing. Bare coordinates are compared, so both edges must
    // run along the same axis.
    for (const SInterval& a : mine)
        for (const SInterval& b : theirs) {
            const SInterval both{std::max(a.first, b.first), std::min(a.second, b.second)};
            if (both.first < both.second)
                out.push_back(both);
        }
    NormalizeIntervals(out);
}

void SShapeCell::SetOpenSides(const uint8_t& flags) {
    openSides = flags;
    // A cell without open sides keeps its empty mask, so MarkRect skips its pixels and Coverage
    // counts none of them as covered.
    if (flags != 0)
        coverMask.assign(size_t(CellDX()) * size_t(CellDY()), 0);
}

void SShapeCell::GetOppositeEdges(SShapeEdge*& first, SShapeEdge*& second) const {
    for (SShapeEdge* e : edges) {
        const EDirection d = e->seg.GetDirection();
        // The outline runs with the shape on its right hand, so an up edge is a cell's left side
        // and a right edge its top. A cell open on all four sides yields its left and right edges,
        // because that flag is tested first.
        if (openSides & os_left_right) {
            if (d == dir_up)
                first = e;
            else if (d == dir_down)
                second = e;
        } else if (openSides & os_top_bottom) {
            if (d == dir_left)
                second = e;
            else if (d == dir_right)
                first = e;
        }
    }
}

void SShapeCell::MarkRect(float x, float y, float w, float h) {
    for (SShapeEdge* e : edges)
        e->MarkCovered(x, y, w, h);
    if (coverMask.empty())
        return;
    const int dX = CellDX(), dY = CellDY();
    if (coverMask.size() != size_t(dX) * size_t(dY))
        return;  // made at another cell size
    for (int j = 0; j < dY; ++j) {
        const float py = float(this->y * dY + j);
        if (py < y || py > y + h)
            continue;
        for (int i = 0; i < dX; ++i) {
            // Mask indices are local to the cell while the rectangle is in image pixels: column 5
            // of cell 2 at width 36 is pixel 77.
            const float px = float(this->x * dX + i);
            if (px >= x && px <= x + w)
                coverMask[size_t(j * dX + i)] = 1;
        }
    }
}

CShapeCom::CShapeCom(const CShape& shape, const std::vector<SImgPerimeter>* perimeters) : CShape(shape) {
    const int w = GetXSize(), h = GetYSize();
    cells.resize(size_t(w) * size_t(h));
    if (perimeters)
        for (const SImgPerimeter& p : *perimeters) {
            const size_t n = p.corners.size();
            // The last pass joins the final corner back to the first, which closes the outline.
            for (size_t j = 1; j <= n; ++j) {
                const SPosF& a = p.corners[j - 1];
                const SPosF& b = p.corners[j == n ? 0 : j];
                // Cells hold raw pointers to these edges, so an edge must not be removed or
                // replaced while the cells are in use.
                edges.push_back(std::make_unique<SShapeEdge>(SShapeEdge{SSegment{a.x, a.y, b.x, b.y}, {}}));
            }
        }
    const int dX = CellDX(), dY = CellDY();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            SShapeCell& cell = cells[size_t(y) * size_t(w) + size_t(x)];
            cell.x = x;
            cell.y = y;
            if (!IsSet(x, y))
                continue;
            uint8_t flags = 0;
            if (!IsSet(x, y - 1))
                flags |= os_top;
            if (!IsSet(x, y + 1))
                flags |= os_bottom;
            if (!IsSet(x - 1, y))
                flags |= os_left;
            if (!IsSet(x + 1, y))
                flags |= os_right;
            // The narrow flags are added to the single ones, so a cell open just left and right
            // holds 1 + 4 + 16 = 21.
            if ((flags & os_left) && (flags & os_right))
                flags |= os_left_right;
            if ((flags & os_top) && (flags & os_bottom))
                flags |= os_top_bottom;
            cell.SetOpenSides(flags);
            // The corners are whole pixels on axis-aligned edges, so a distance of exactly 0 means on it.
            const float ax = float(x * dX), ay = float(y * dY), bx = float((x + 1) * dX), by = float((y + 1) * dY);
            // Two corners are enough to find all four sides: the left and top sides meet at (ax,
            // ay), the right and bottom ones at (bx, by). The direction test rejects edges that
            // touch the corner but bound the shape the other way.
            for (const auto& e : edges) {
                const SSegment& s = e->seg;
                const EDirection d = s.GetDirection();
                if (GetPointSegmentDistance(ax, ay, s.x0, s.y0, s.x1, s.y1) == 0 && (d == dir_up || d == dir_right))
                    cell.edges.push_back(e.get());
                else if (GetPointSegmentDistance(bx, by, s.x0, s.y0, s.x1, s.y1) == 0 &&
                         (d == dir_down || d == dir_left))
                    cell.edges.push_back(e.get());
            }
        }
}

SShapeCell* CShapeCom::GetCell(int x, int y) {
    if (!IsInside(x, y))
        return nullptr;
    // Points into cells, which is not resized after construction, so the pointer stays valid as
    // long as this object.
    return &cells[size_t(y) * size_t(GetXSize()) + size_t(x)];
}

void CShapeCom::GetCornerCells(std::vector<SShapeCell*>& out) {
    for (SShapeCell& c : cells)
        if ((c.openSides & (os_left | os_right)) && (c.openSides & (os_top | os_bottom)))
            out.push_back(&c);
}

void CShapeCom::GetNarrowCells(std::vector<SShapeCell*>& out) {
    for (SShapeCell& c : cells)
        if (c.openSides & (os_left_right | os_top_bottom))
            out.push_back(&c);
}

SShapeCell* CShapeCom::CellAtPixel(float px, float py) {
    return GetCell(int(px / float(CellDX())), int(py / float(CellDY())));
}

float CShapeCom::DepthInDirection(SPosF& p, EDirection dir) const {
    const int dX = CellDX(), dY = CellDY();
    float dx = 0, dy = 0;
    switch (dir) {
        case dir_left:
            dy = -float(dY);
            break;
        case dir_right:
            dy = float(dY);
            break;
        case dir_up:
            dx = float(dX);
            break;
        case dir_down:
            dx = -float(dX);
            break;
        default:
            return 0;  // no way into the shape
    }
    const float step = dx != 0 ? float(dX) : float(dY);
    float depth = 0;
    // The starting cell is counted without a test, so the result is at least one cell. For a right
    // edge over a strip two cells thick at height 36, p.y goes from 1 to 37 and 73, where the cell
    // is unset, and the depth is 72.
    do {
        p.x += dx;
        p.y += dy;
        depth += step;
    } while (IsSet(int(p.x / float(dX)), int(p.y / float(dY))));
    return depth;
}

float CShapeCom::MinDepthAlongSegment(const SSegment& seg) const {
    const float step = float(std::min(CellDX(), CellDY()));
    const int n = int(std::ceil(seg.Length() / step));
    const EDirection d = seg.GetDirection();
    float least = std::numeric_limits<float>::infinity();
    for (int k = 0; k < n; ++k) {
        // t stays below 1 and runs from the end with the smaller coordinate, so the far end, where
        // the next cell begins, is not sampled: a 72-pixel edge at step 36 is sampled at 0 and 36.
        const float t = float(k) / float(n);
        SPosF p;
        switch (d) {
            case dir_left:
                p = SPosF(seg.x1 + t * (seg.x0 - seg.x1), seg.y0 - 1.0f);
                break;
            case dir_right:
                p = SPosF(seg.x0 + t * (seg.x1 - seg.x0), seg.y0 + 1.0f);
                break;
            case dir_up:
                p = SPosF(seg.x0 + 1.0f, seg.y1 + t * (seg.y0 - seg.y1));
                break;
            case dir_down:
                p = SPosF(seg.x0 - 1.0f, seg.y0 + t * (seg.y1 - seg.y0));
                break;
            default:
                return least;
        }
        least = std::min(least, DepthInDirection(p, d));
    }
    return least;
}

float CShapeCom::Coverage(const SSpriteSetComp* comp, float x, float y, float sx, float sy) {
    const float w = comp->GetWidth() * sx, h = comp->GetHeight() * sy;
    const int dX = CellDX(), dY = CellDY();
    float sum = 0;
    // The extra cell in the bounds reaches a last row or column that the rectangle only partly
    // enters: y 30 and h 10 at height 36 visit 30 and 66, hence rows 0 and 1.
    for (float yy = y; yy < y + h + float(dY); yy += float(dY))
        for (float xx = x; xx < x + w + float(dX); xx += float(dX)) {
            const SShapeCell* cell = CellAtPixel(xx, yy);
            // Drops cells that the extra step overshoots, and positions outside the grid, which
            // add neither coverage nor penalty.
            if (!cell || !(float(cell->x * dX) < x + w) || !(float(cell->y * dY) < y + h))
                continue;
            // One unset cell settles the score at once. LaySegment averages over the pieces, so
            // with the default of 100 a single such piece among four still gives a mean of at
            // least 25.
            if (!IsSet(int(xx / float(dX)), int(yy / float(dY))))
                return penalty;
            if (cell->coverMask.size() != size_t(dX) * size_t(dY))
                continue;
            for (int j = 0; j < dY; ++j) {
                const float py = float(cell->y * dY + j);
                if (py < y || py > y + h)
                    continue;
                for (int i = 0; i < dX; ++i) {
                    const float px = float(cell->x * dX + i);
                    if (px >= x && px <= x + w && cell->coverMask[size_t(j * dX + i)] == 1)
                        sum += 1;
                }
            }
        }
    return sum / (w * h);
}
