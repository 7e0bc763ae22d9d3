// Segments and closed outlines of cell shapes, shared by the image builder and shape composition.
//
// Coordinates are pixels with y growing downwards. Outlines run clockwise on screen, so the filled
// cells always lie right of the direction of travel.
#pragma once

#include <utility>
#include <vector>

#include "data/enums.h"
#include "data/pos.h"

inline bool IsVertical(EDirection d) {
    return d == dir_up || d == dir_down;
}

struct SSegment {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    // The axis direction of the segment; dir_none when it is slanted or has no length.
    EDirection GetDirection() const;
    // 2 right of the direction of travel (the filled side), 1 left of it, 0 on the line.
    int GetSide(const SPosF& p) const;
    float XAtY(float y) const;
    float YAtX(float x) const;
    void PointAt(SPosF& out, float t) const;
    void GetMidpoint(SPosF& out) const { PointAt(out, 0.5f); }
    // Whether p lies in the quadrilateral between this (outer) segment and the inner one; the
    // border counts as inside.
    bool IsInQuad(const SPosF& p, const SSegment& inner) const;
    // The segment's span along its axis (x for horizontal segments, y for vertical ones), low end
    // first; the outputs are left alone for dir_none.
    void GetExtent(float& lo, float& hi) const;
    // The part of the segment over the interval of its axis, in the segment's own direction; out is
    // left alone for dir_none.
    void SubSegment(SSegment& out, std::pair<float, float> interval) const;
    float Length() const;

private:
    // The line A x + B y + C = 0.
    double A() const { return double(y0) - double(y1); }
    double B() const { return double(x1) - double(x0); }
    double C() const { return -A() * x0 - B() * y0; }
};

struct SImgPerimeter {
    std::vector<SPosF> corners;              // edge i runs from corner i to corner i + 1 (the last back to 0)
    std::vector<SPosF> outer;                // each corner moved outwards by the outward edge offsets
    std::vector<SPosF> inner;                // and inwards by the inward ones
    std::vector<std::vector<SPosF>> fluffy;  // one polyline per edge
    std::vector<std::vector<float>> bevel;   // one width per fluffy point

    SSegment Edge(size_t i) const;
};
