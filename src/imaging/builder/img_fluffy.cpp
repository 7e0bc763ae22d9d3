// Fluffy edges: a random polyline along every outline edge, wandering between the edge's inward and
// outward offset lines, and random bevel widths along it. Draws come from the framework's generator
// one per statement, in the order below, so that a seed gives the same outline on every build.
#include <cmath>

#include "imaging/builder/img_builder.h"
#include "imaging/scene/random_draw.h"

namespace {

// Tries for one edge's points before candidates are taken unchecked (a band too thin to hit).
constexpr int kFailuresPerPoint = 1000;

SPosF Between(const SPosF& a, const SPosF& b, double r) {
    return SPosF(float(a.x + (b.x - a.x) * r), float(a.y + (b.y - a.y) * r));
}

// Inner point when it is the outer one, else a random point between them.
SPosF RandomOnSpan(const SPosF& inner, const SPosF& outer) {
    if (inner == outer)
        return inner;
    const double r = RandomUnit();
    return Between(inner, outer, r);
}

// A candidate for the k-th point of an edge of direction d between S and E at share t.
SPosF Candidate(EDirection d, const SPosF& S, const SPosF& E, float t, const SPosF& in, const SPosF& out,
                const float amounts[4]) {
    SPosF p;
    switch (d) {
        case dir_left:
        case dir_right: {
            const double jitter = RandomUnit();
            p.x = float(S.x + (E.x - S.x) * t + (2 * jitter - 1) * amounts[d - 1]);
            const double r = RandomUnit();
            p.y = d == dir_left ? float(in.y + (out.y - in.y) * r) : float(out.y + (in.y - out.y) * r);
            break;
        }
        case dir_up:
        case dir_down: {
            const double r = RandomUnit();
            p.x = d == dir_up ? float(out.x + (in.x - out.x) * r) : float(in.x + (out.x - in.x) * r);
            const double jitter = RandomUnit();
            p.y = float(S.y + (E.y - S.y) * t + (2 * jitter - 1) * amounts[d - 1]);
            break;
        }
        default:
            break;
    }
    return p;
}

}  // namespace

void CImgBuilder::MakeFluffyEdges(SImgPerimeter& per, const float offsets[8], const float sizes[4],
                                  const float amounts[4]) {
    per.fluffy.clear();
    const size_t n = per.corners.size();
    if (n == 0 || per.inner.size() != n || per.outer.size() != n)
        return;
    SPosF S;
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        const SSegment I{per.inner[i].x, per.inner[i].y, per.inner[j].x, per.inner[j].y};
        const SSegment O{per.outer[i].x, per.outer[i].y, per.outer[j].x, per.outer[j].y};
        const EDirection d = O.GetDirection();
        if (i == 0)
            S = RandomOnSpan(per.inner[0], per.outer[0]);
        const SPosF E = i + 1 == n ? per.fluffy[0].front() : RandomOnSpan(per.inner[j], per.outer[j]);
        std::vector<SPosF> line{S};
        const bool axis = d >= dir_left && d <= dir_down;
        const float size = axis ? sizes[d - 1] : 1.0f;
        const float length = std::hypot(E.x - S.x, E.y - S.y);
        const int count = size > 0 ? int(std::ceil(length / size)) : 0;
        const bool band = axis && offsets[2 * (d - 1)] + offsets[2 * (d - 1) + 1] != 0;
        int failures = 0;
        for (int k = 1; band && k <= count; ++k) {
            const float t = float(k) / float(count + 1);
            for (;;) {
                const SPosF p = Candidate(d, S, E, t, per.inner[i], per.outer[i], amounts);
                if (failures >= count * kFailuresPerPoint || O.IsInQuad(p, I)) {
                    line.push_back(p);
                    break;
                }
                ++failures;
            }
        }
        line.push_back(E);
        per.fluffy.push_back(std::move(line));
        S = E;
    }
}

void CImgBuilder::MakeFluffyDistances(SImgPerimeter& per, const float nearDist[4], const float farDist[4]) {
    for (size_t i = 0; i < per.fluffy.size() && i < per.corners.size(); ++i) {
        const EDirection d = per.Edge(i).GetDirection();
        std::vector<float> widths;
        for (size_t k = 0; k < per.fluffy[i].size(); ++k) {
            const double r = RandomUnit();
            widths.push_back(d == dir_none ? 0.0f : float(nearDist[d - 1] + (farDist[d - 1] - nearDist[d - 1]) * r));
        }
        per.bevel.push_back(std::move(widths));
    }
}

void CImgBuilder::DistFlPerimeters() {
    if (!workingImage || perimeters.empty() || !perimeters[0].bevel.empty())
        return;
    for (SImgPerimeter& p : perimeters)
        MakeFluffyDistances(p, bevelNear.data(), bevelFar.data());
}
