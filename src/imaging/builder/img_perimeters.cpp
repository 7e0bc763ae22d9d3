// Perimeters: the closed outlines of the shape traced from its cells, their outward and inward
// offset polygons, and the mask band between an outline and its outward polygon.
#include <algorithm>

#include "imaging/builder/img_builder.h"
#include "room/model/shape.h"

namespace {

// The turn to the right of travelling in d, with y growing downwards.
EDirection RightTurn(EDirection d) {
    switch (d) {
        case dir_left:
            return dir_up;
        case dir_right:
            return dir_down;
        case dir_up:
            return dir_right;
        case dir_down:
            return dir_left;
        default:
            return dir_none;
    }
}

// Exact comparison works for outline points because they are whole multiples of the cell size,
// computed the same way for neighbouring cells.
bool Same(float ax, float ay, float bx, float by) {
    return ax == bx && ay == by;
}

}  // namespace

// Emits a cell side wherever the neighbour across it is empty, directed so that the cell lies on
// its right. A lone 20-pixel cell at the origin gives a left side from (0,20) up to (0,0) and a
// top side from (0,0) to (20,0). Cells on the border ask for fields outside the shape, which count
// as empty.
std::vector<SSegment> CImgBuilder::ShapeEdgeSegments(const CShape& shape, int dX, int dY) {
    std::vector<SSegment> out;
    for (int cy = 0; cy < shape.GetYSize(); ++cy)
        for (int cx = 0; cx < shape.GetXSize(); ++cx) {
            if (shape.GetField(cx, cy) == 0)
                continue;
            const float L = float(cx * dX), R = float((cx + 1) * dX), T = float(cy * dY), B = float((cy + 1) * dY);
            if (shape.GetField(cx - 1, cy) == 0)
                out.push_back({L, B, L, T});
            if (shape.GetField(cx + 1, cy) == 0)
                out.push_back({R, T, R, B});
            if (shape.GetField(cx, cy + 1) == 0)
                out.push_back({R, B, L, B});
            if (shape.GetField(cx, cy - 1) == 0)
                out.push_back({L, T, R, T});
        }
    return out;
}

// Grows one segment at both ends until a full pass joins nothing, then starts on the next. Passes
// repeat because a segment skipped early may touch later: from 0-20 with 40-60 and 20-40 left, the
// first pass takes 20-40 and the second 40-60.
void CImgBuilder::MergeSegments(std::vector<SSegment>& segments) {
    std::vector<SSegment> merged;
    std::vector<SSegment> rest = std::move(segments);
    while (!rest.empty()) {
        SSegment cur = rest.front();
        rest.erase(rest.begin());
        const EDirection d = cur.GetDirection();
        for (bool joined = true; joined;) {
            joined = false;
            for (size_t i = 0; i < rest.size();) {
                const SSegment& s = rest[i];
                // Direction must match too: where two cells touch only diagonally, their sides
                // meet on one line but run opposite ways and must stay separate.
                const bool sameLine = s.GetDirection() == d && (IsVertical(d) ? s.x0 == cur.x0 : s.y0 == cur.y0);
                if (sameLine && Same(s.x0, s.y0, cur.x1, cur.y1)) {
                    cur.x1 = s.x1;
                    cur.y1 = s.y1;
                } else if (sameLine && Same(s.x1, s.y1, cur.x0, cur.y0)) {
                    cur.x0 = s.x0;
                    cur.y0 = s.y0;
                } else {
                    ++i;
                    continue;
                }
                // The end point was copied above, since erasing invalidates s. The index stays put
                // because the next segment moves into this place.
                rest.erase(rest.begin() + long(i));
                joined = true;
            }
        }
        merged.push_back(cur);
    }
    segments = std::move(merged);
}

// Chains segments end to start until each chain closes. A hole becomes a perimeter of its own,
// with the filled cells still on the right of travel.
std::vector<SImgPerimeter> CImgBuilder::BuildPerimeters(std::vector<SSegment> rest) {
    std::vector<SImgPerimeter> out;
    while (!rest.empty()) {
        std::vector<SSegment> chain{rest.front()};
        rest.erase(rest.begin());
        while (!Same(chain.back().x1, chain.back().y1, chain.front().x0, chain.front().y0)) {
            std::vector<size_t> candidates;
            for (size_t i = 0; i < rest.size(); ++i)
                if (Same(rest[i].x0, rest[i].y0, chain.back().x1, chain.back().y1))
                    candidates.push_back(i);
            if (candidates.empty())
                break;  // an open chain cannot come from cells; stop rather than loop
            // With filled cells (0,0) and (1,1) of size 20, a chain coming down to (20,20) finds
            // one segment going left and one going right. Left is the right turn from down, so it
            // follows the first cell's own bottom side.
            size_t take = candidates[0];
            // Where only diagonal cells touch, the outline turns right to stay around its own cells.
            if (candidates.size() > 1 && rest[candidates[0]].GetDirection() != RightTurn(chain.back().GetDirection()))
                take = candidates[1];
            chain.push_back(rest[take]);
            rest.erase(rest.begin() + long(take));
        }
        SImgPerimeter p;
        // Start points are enough, because each segment ends where the next begins.
        for (const SSegment& s : chain)
            p.corners.push_back(SPosF(s.x0, s.y0));
        out.push_back(std::move(p));
    }
    return out;
}

void CImgBuilder::CreatePerimeters() {
    if (!workingImage || !perimeters.empty() || !shape)
        return;
    std::vector<SSegment> segments = ShapeEdgeSegments(*shape, GetDX(), GetDY());
    // Merging must come before chaining so that every corner is a real turn. A joint left in the
    // middle of a straight side would be moved twice by OffsetPolygon, once for each of its two
    // edges.
    MergeSegments(segments);
    perimeters = BuildPerimeters(std::move(segments));
}

// Moves each corner by the offsets of the two edges meeting there; they are perpendicular, so one
// shifts x and the other y. The even entries of o are inward and the odd ones outward, in the
// order left, right, up, down. With o[3] and o[5] both 2, the top left corner (0,0) of a square
// moves outward to (-2,-2).
void CImgBuilder::OffsetPolygon(const SImgPerimeter& perimeter, bool outward, const float o[8],
                                std::vector<SPosF>& out) {
    out.clear();
    const size_t n = perimeter.corners.size();
    for (size_t i = 0; i < n; ++i) {
        SPosF p = perimeter.corners[i];
        // Adding n before subtracting 1 keeps the unsigned index from wrapping at corner 0.
        for (const SSegment& e : {perimeter.Edge((i + n - 1) % n), perimeter.Edge(i)}) {
            switch (e.GetDirection()) {
                case dir_left:
                    p.y += outward ? o[1] : -o[0];
                    break;
                case dir_right:
                    p.y += outward ? -o[3] : o[2];
                    break;
                case dir_up:
                    p.x += outward ? -o[5] : o[4];
                    break;
                case dir_down:
                    p.x += outward ? o[7] : -o[6];
                    break;
                default:
                    break;
            }
        }
        out.push_back(p);
    }
}

// Needs the outlines from CreatePerimeters. Once fluffy lines exist a further call does nothing,
// so the random outline is not drawn again; without them the offset polygons are simply rebuilt
// from the corners.
void CImgBuilder::ExCoFlPerimeters(bool fluffy) {
    if (!workingImage || perimeters.empty() || !perimeters[0].fluffy.empty())
        return;
    for (SImgPerimeter& p : perimeters) {
        // Both polygons must be ready before MakeFluffyEdges, which gives up when either has a
        // different number of points from the corners.
        OffsetPolygon(p, true, offsets.data(), p.outer);
        OffsetPolygon(p, false, offsets.data(), p.inner);
        if (fluffy)
            MakeFluffyEdges(p, offsets.data(), fluffySize.data(), fluffyAmount.data());
    }
}

void CImgBuilder::ExCoMask(int value) {
    if (!workingImage)
        return;
    EnsureMask(value);
    // The band is added to whatever the mask holds, so a second pass would count it twice. The
    // flag is set even if no perimeter has outer points yet, so ExCoFlPerimeters has to run first.
    if (maskAdjusted)
        return;
    maskAdjusted = true;
    const int w = WorkW(), h = WorkH();
    int32_t* m = mask.data();
    // Ranges exclude their upper end, and AddMaskPixel drops whatever falls outside the image.
    auto addRows = [&](int xa, int xb, int ya, int yb, int v) {
        for (int y = ya; y < yb; ++y)
            for (int x = xa; x < xb; ++x)
                AddMaskPixel(m, x, y, w, h, v);
    };
    for (const SImgPerimeter& p : perimeters) {
        // Outer points come from ExCoFlPerimeters; without them there is no band to change.
        if (p.outer.size() != p.corners.size())
            continue;
        const size_t n = p.corners.size();
        for (size_t i = 0; i < n; ++i) {
            const SSegment e = p.Edge(i);
            const int x0 = int(e.x0), y0 = int(e.y0), x1 = int(e.x1);
            // Horizontal edges use their own unmoved x span, vertical ones the y span of the moved
            // corners, so no corner square is counted twice. A 20-pixel square grown by 2 has a
            // top band over x 0 to 20 and a left band over y -2 to 22, which takes in the corners.
            const int ox = int(p.outer[i].x), oy = int(p.outer[i].y), oy2 = int(p.outer[(i + 1) % n].y);
            switch (e.GetDirection()) {
                case dir_left:  // bottom side: outside is below
                    // An outline moved outward adds the strip, one moved inward takes it away.
                    // With no offset the second range is empty and nothing changes; the other
                    // three sides work alike.
                    if (oy > y0)
                        addRows(x1, x0, y0, oy, value);
                    else
                        addRows(x1, x0, oy, y0, -value);
                    break;
                case dir_right:  // top side: outside is above
                    if (oy < y0)
                        addRows(x0, x1, oy, y0, value);
                    else
                        addRows(x0, x1, y0, oy, -value);
                    break;
                case dir_up:  // left side: outside is to the left
                    if (ox < x0)
                        addRows(ox, x0, oy2, oy, value);
                    else
                        addRows(x0, ox, oy2, oy, -value);
                    break;
                case dir_down:  // right side: outside is to the right
                    if (ox > x0)
                        addRows(x0, ox, oy, oy2, value);
                    else
                        addRows(ox, x0, oy, oy2, -value);
                    break;
                default:
                    break;
            }
        }
    }
}
