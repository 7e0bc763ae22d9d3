/*
 * Answers geometric questions about directed segments by the sign of a line equation or by the
 * segment's axis direction. GetDirection underlies the extent and sub-segment calculations, while
 * GetSide underlies the quadrilateral test. Nothing is cached, so a segment's end points may be
 * changed freely between calls.
 */
#include "imaging/builder/img_perimeter.h"

#include <cmath>

EDirection SSegment::GetDirection() const {
    if (x0 == x1 && y0 > y1)
        return dir_up;
    if (x0 == x1 && y0 < y1)
        return dir_down;
    if (y0 == y1 && x0 > x1)
        return dir_left;
    if (y0 == y1 && x0 < x1)
        return dir_right;
    return dir_none;
}

// For (0,0) to (10,0), A is 0, B is 10 and C is 0, so the point (5,3) gives 30 and side 2: below a
// segment running right.
int SSegment::GetSide(const SPosF& p) const {
    // Exact on the line: integer-valued corners give integer products in double.
    const double v = A() * p.x + B() * p.y + C();
    return v > 0 ? 2 : v < 0 ? 1 : 0;
}

// Divides by A, so the segment must not be horizontal.
float SSegment::XAtY(float y) const {
    return float((-B() * y - C()) / A());
}

// Divides by B, so the segment must not be vertical.
float SSegment::YAtX(float x) const {
    return float((-A() * x - C()) / B());
}

void SSegment::PointAt(SPosF& out, float t) const {
    out.x = x0 + (x1 - x0) * t;
    out.y = y0 + (y1 - y0) * t;
}

// Both segments must run the same way. The two connecting sides go from outer to inner, so the
// inside is right of the one at the end and left of the one at the start.
bool SSegment::IsInQuad(const SPosF& p, const SSegment& in) const {
    if (GetSide(p) == 1 || in.GetSide(p) == 2)
        return false;
    const SSegment ends{x1, y1, in.x1, in.y1};
    const SSegment starts{x0, y0, in.x0, in.y0};
    return !(ends.GetSide(p) == 1 || starts.GetSide(p) == 2);
}

void SSegment::GetExtent(float& lo, float& hi) const {
    switch (GetDirection()) {
        case dir_left:
            lo = x1;
            hi = x0;
            break;
        case dir_right:
            lo = x0;
            hi = x1;
            break;
        case dir_up:
            lo = y1;
            hi = y0;
            break;
        case dir_down:
            lo = y0;
            hi = y1;
            break;
        default:
            break;
    }
}

// The interval is low end first; left and up swap it to keep their direction, so (20,40) on a left
// edge runs from 40 to 20.
void SSegment::SubSegment(SSegment& out, std::pair<float, float> interval) const {
    const auto [a, b] = interval;
    switch (GetDirection()) {
        case dir_left:
            out = SSegment{b, y0, a, y0};
            break;
        case dir_right:
            out = SSegment{a, y0, b, y0};
            break;
        case dir_up:
            out = SSegment{x0, b, x0, a};
            break;
        case dir_down:
            out = SSegment{x0, a, x0, b};
            break;
        default:
            break;
    }
}

float SSegment::Length() const {
    return std::hypot(x1 - x0, y1 - y0);
}

// The remainder closes the outline: of four corners, edge 3 runs from corner 3 to corner 0. There
// must be at least one corner.
SSegment SImgPerimeter::Edge(size_t i) const {
    const SPosF& a = corners[i];
    const SPosF& b = corners[(i + 1) % corners.size()];
    return SSegment{a.x, a.y, b.x, b.y};
}
