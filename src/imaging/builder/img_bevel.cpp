// The fluffy mask cut and the bevel shading built on the fluffy polylines.
#include <algorithm>
#include <cmath>

#include "data/geometry.h"
#include "imaging/builder/img_builder.h"
#include "room/model/room_object.h"

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kPi = 3.1415927f;
// A relative distance above every real one: "no edge of this direction is near".
constexpr float kFar = 1.1f;

// One piece of a fluffy polyline with the bevel width at each of its ends; the width in between is
// interpolated along the piece.
struct SBevelSegment {
    SSegment piece;
    float startWidth = 0, endWidth = 0;
    EDirection direction = dir_none;
};

// Corrects by one turn at most, so the input must lie less than a full turn outside the circle.
// Both 0 and a full turn are left as they are.
float IntoCircle(float a) {
    if (a < 0)
        a += kTwoPi;
    else if (a > kTwoPi)
        a -= kTwoPi;
    return a;
}

float Dot(const std::array<float, 3>& a, const std::array<float, 3>& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// A cut of the run length, or nothing when the piece stands square to its edge (no finite end) or
// reaches absurdly far; runs are limited to the image, which is all the mask covers.
void Cut(int32_t* mask, int x, int y, int w, int h, EDirection d, float length, int value) {
    if (!std::isfinite(length))
        return;
    // Callers pass the amount to take away; the sign is turned here.
    CImgBuilder::AddMaskLine(mask, x, y, w, h, d, std::min(length, float(w + h + 2)), -value);
}

}  // namespace

// Takes `value` off the mask between each outer edge and its fluffy line, one pixel run per column
// or row, then settles the corner between this edge and the next. The directions imply an outline
// that runs clockwise on screen: an edge going right has the inside below it, one going down has
// it to the left. Bevel later shades only pixels whose mask is still positive, so cuts made before
// it also limit the shading.
void CImgBuilder::CutMaskByFluffy(int value) {
    if (!workingImage || mask.empty() || perimeters.empty() || perimeters[0].fluffy.empty())
        return;
    // The mask's own size: a heavy object's base image may have been resized since.
    const int W = WorkW(), H = WorkH();
    int32_t* m = mask.data();
    for (const SImgPerimeter& per : perimeters) {
        const size_t n = per.corners.size();
        // Outer points and fluffy lines are indexed by corner number below, so a perimeter whose
        // lists differ in length is skipped.
        if (per.fluffy.size() != n || per.outer.size() != n)
            continue;
        for (size_t i = 0; i < n; ++i) {
            const std::vector<SPosF>& F = per.fluffy[i];
            if (F.size() < 2)
                continue;
            const size_t last = F.size() - 1;
            const SPosF o = per.outer[i], N = per.outer[(i + 1) % n];
            const EDirection d = per.Edge(i).GetDirection();
            const EDirection dn = per.Edge((i + 1) % n).GetDirection();
            // Index of the vertex that ends the current piece. The loops walk in the direction of
            // the edge, and `advance` moves on by one piece when the walk reaches that vertex; the
            // last piece stays current to the end.
            size_t q = 1;
            SSegment piece{F[0].x, F[0].y, F[1].x, F[1].y};
            auto advance = [&](bool condition) {
                if (condition && q < last) {
                    ++q;
                    piece = SSegment{F[q - 1].x, F[q - 1].y, F[q].x, F[q].y};
                }
            };
            const int ox = int(o.x), oy = int(o.y);
            switch (d) {
                // Each run starts at the pixel just inside the outer edge and goes inward to the
                // fluffy line. For an edge going left the inside is above, hence row oy - 1; with
                // o.y = 50 and the line at y = 47 the run is 3 long.
                case dir_left:
                    for (int x = int(F[0].x); x >= int(F[last].x); --x) {
                        advance(float(x) <= F[q].x);
                        Cut(m, x, oy - 1, W, H, dir_up, o.y - piece.YAtX(float(x)), value);
                    }
                    break;
                case dir_right:
                    for (int x = int(F[0].x); x <= int(F[last].x); ++x) {
                        advance(float(x) >= F[q].x);
                        Cut(m, x, oy, W, H, dir_down, piece.YAtX(float(x)) - o.y, value);
                    }
                    break;
                case dir_up:
                    for (int y = int(F[0].y); y >= int(F[last].y); --y) {
                        advance(float(y) <= F[q].y);
                        Cut(m, ox, y, W, H, dir_right, piece.XAtY(float(y)) - o.x, value);
                    }
                    break;
                case dir_down:
                    for (int y = int(F[0].y); y <= int(F[last].y); ++y) {
                        advance(float(y) >= F[q].y);
                        Cut(m, ox - 1, y, W, H, dir_left, o.x - piece.XAtY(float(y)), value);
                    }
                    break;
                default:
                    break;
            }
            // The corner between the fluffy end and the next outer edge: cut where the outline turns
            // right (convex), restored where it turns left (concave).
            const int fx = int(F[last].x), fy = int(F[last].y), nx = int(N.x), ny = int(N.y);
            // Where the next line starts at this one's end, the runs of two edges miss a small
            // square at a convex corner and both cut it at a concave one, so one cut is added or
            // given back. For an edge going right to (100, 0) with its fluffy end at (97, 3), the
            // runs stop at column 97, and columns 98 to 99 of rows 0 to 2 are cut here.
            switch (d) {
                case dir_left:
                    if (dn == dir_up)
                        AddMaskRect(m, W, H, nx, ny - 1, fx - 1, fy + 1, -value);
                    else
                        AddMaskRect(m, W, H, fx, ny - 1, nx - 1, fy, value);
                    break;
                case dir_right:
                    if (dn == dir_down)
                        AddMaskRect(m, W, H, fx + 1, fy - 1, nx - 1, ny, -value);
                    else
                        AddMaskRect(m, W, H, nx, fy, fx, oy, value);
                    break;
                case dir_up:
                    if (dn == dir_right)
                        AddMaskRect(m, W, H, nx, fy - 1, fx - 1, ny, -value);
                    else
                        AddMaskRect(m, W, H, ox, ny - 1, fx, fy, value);
                    break;
                case dir_down:
                    if (dn == dir_left)
                        AddMaskRect(m, W, H, fx + 1, ny - 1, nx - 1, fy + 1, -value);
                    else
                        AddMaskRect(m, W, H, fx, fy, ox - 1, ny, value);
                    break;
                default:
                    break;
            }
        }
    }
}

// Shades the pixels near the fluffy lines as a rounded rim. The image is split into cells, each
// collecting the pieces that may affect it; each pixel then finds its nearest piece per edge
// direction, derives a surface normal from them and scales its colour by the light on that normal.
// It needs the working image, the mask and the perimeters together, so it must run before
// CommitWorkingImage, which drops all three.
void CImgBuilder::Bevel() {
    if (!workingImage || mask.empty() || perimeters.empty() || perimeters[0].fluffy.empty() ||
        perimeters[0].bevel.empty())
        return;
    const int W = WorkW(), H = WorkH(), dX = GetDX(), dY = GetDY();
    if (dX <= 0 || dY <= 0)
        return;
    // Rounded up so that a partial cell at the right or bottom is covered: a width of 100 with
    // cells of 32 gives 4 columns. Pixels beyond the image are skipped in the loop.
    const int gx = int(std::ceil(float(W) / float(dX))), gy = int(std::ceil(float(H) / float(dY)));
    const float diag = std::sqrt(float(dX * dX + dY * dY));
    const auto& [Ld, Lf, La] = lightWeights;
    const float tfl = Dot(toFront, toLight);
    // The light on a flat surface that faces toFront. Dividing by it gives such a surface a factor
    // of 1, so it keeps its colour.
    const float F0 = Ld * tfl * tfl + Lf + La;
    const float maxWidth = std::max({0.0f, bevelFar[0], bevelFar[1], bevelFar[2], bevelFar[3]});
    const bool floating = sourceObject && sourceObject->GetWeight() == ow_floating;
    uint32_t* bits = workingImage->GetBits();
    std::vector<std::vector<SBevelSegment>> buckets(size_t(gx) * size_t(gy));
    for (const SImgPerimeter& per : perimeters) {
        // Perimeters are shaded one after another, so pieces of the previous one must not remain.
        // Colours are read back from the image, so a pixel near two perimeters is scaled by both.
        for (auto& b : buckets)
            b.clear();
        // Each piece with its midpoint and the reach within which a cell centre may need it.
        struct SPiece {
            SBevelSegment record;
            SPosF mid;
            float reach;
        };
        std::vector<SPiece> pieces;
        for (size_t i = 0; i < per.fluffy.size() && i < per.bevel.size(); ++i) {
            const EDirection d = per.Edge(i).GetDirection();
            const auto& line = per.fluffy[i];
            for (size_t q = 0; q + 1 < line.size() && q + 1 < per.bevel[i].size(); ++q) {
                SPiece p{{SSegment{line[q].x, line[q].y, line[q + 1].x, line[q + 1].y}, per.bevel[i][q],
                          per.bevel[i][q + 1], d},
                         {},
                         0};
                p.record.piece.GetMidpoint(p.mid);
                const float len =
                    std::hypot(p.record.piece.x1 - p.record.piece.x0, p.record.piece.y1 - p.record.piece.y0);
                // Farthest a cell centre can be while a pixel of the cell is still within the
                // bevel: half the piece, half the cell diagonal and the widest far distance. A
                // piece 10 long, cells of 32 by 32 and a width of 6 give about 5 + 22.6 + 6 =
                // 33.6. A width in per.bevel above that maximum could lose pieces here.
                p.reach = len * 0.5f + diag * 0.5f + maxWidth;
                pieces.push_back(p);
            }
        }
        for (int by = 0; by < gy; ++by)
            for (int bx = 0; bx < gx; ++bx) {
                const float cx = float(bx * dX) + float(dX) * 0.5f, cy = float(by * dY) + float(dY) * 0.5f;
                auto& bucket = buckets[size_t(by) * size_t(gx) + size_t(bx)];
                for (const SPiece& p : pieces) {
                    const float ex = p.mid.x - cx, ey = p.mid.y - cy;
                    if (ex * ex + ey * ey < p.reach * p.reach)
                        bucket.push_back(p.record);
                }
            }
        for (int by = 0; by < gy; ++by)
            for (int bx = 0; bx < gx; ++bx) {
                const auto& bucket = buckets[size_t(by) * size_t(gx) + size_t(bx)];
                if (bucket.empty())
                    continue;
                for (int j = 0; j < dY; ++j)
                    for (int i = 0; i < dX; ++i) {
                        const int X = bx * dX + i, Y = by * dY + j;
                        if (X >= W || Y >= H || mask[size_t(Y) * size_t(W) + size_t(X)] <= 0)
                            continue;
                        std::array<float, 4> nearRel{kFar, kFar, kFar, kFar};
                        std::array<float, 4> angle{};
                        float minRel = kFar;
                        for (const SBevelSegment& r : bucket) {
                            float t = 0, px = 0, py = 0;
                            const float dist = GetNearestPointOnSegment(float(X), float(Y), r.piece.x0, r.piece.y0,
                                                                        r.piece.x1, r.piece.y1, t, px, py);
                            t = std::clamp(t, 0.0f, 1.0f);
                            // Distance as a share of the local width: with widths 4 and 8 and t =
                            // 0.25 the width is 5, so a distance of 2.5 gives 0.5.
                            const float rel = dist / ((1 - t) * r.startWidth + t * r.endWidth);
                            // Written as a negation so that the NaN of a zero distance over a zero
                            // width is rejected too.
                            if (!(rel < 1) || r.direction == dir_none)
                                continue;
                            minRel = std::min(minRel, rel);
                            // Directions must have the values 1 to 4 to fit the four slots.
                            const size_t k = size_t(r.direction - 1);
                            if (rel < nearRel[k]) {
                                nearRel[k] = rel;
                                // Adding half a turn gives the direction from the outline to the
                                // pixel, in the range 0 to a full turn.
                                angle[k] = std::atan2(py - float(Y), px - float(X)) + kPi;
                            }
                        }
                        if (!(minRel <= 1))
                            continue;
                        float sum = 0, sumW = 0;
                        for (size_t k = 0; k < 4; ++k) {
                            // Averages the angles, nearer edges weighing more, after shifting each
                            // to within half a turn of the running mean. Equal weights at 6.1 and
                            // 0.2 give (6.1 + 6.483) / 2, about 0.008 once wrapped; a plain
                            // average of 3.15 would point the opposite way. A direction without a
                            // near edge weighs 0.
                            float a = IntoCircle(angle[k]);
                            const float w = nearRel[k] == kFar ? 0.0f : 1 - nearRel[k];
                            if (sumW != 0 && a - sum / sumW > kPi)
                                a -= kTwoPi;
                            else if (sumW != 0 && sum / sumW - a > kPi)
                                a += kTwoPi;
                            sum += a * w;
                            sumW += w;
                        }
                        const float mean = sumW != 0 ? IntoCircle(sum / sumW) : 0.0f;
                        CColor c;
                        if (!workingImage->GetBitsPixel(X, Y, bits, &c))
                            continue;
                        const float s = 1 - minRel;
                        // The normal leans toward the outline and flattens inward: at minRel 0 it
                        // lies in the image plane, at 1 it is (0, 0, -1). At 0.5 its sideways part
                        // is 0.5 and its depth -0.75 before normalising.
                        std::array<float, 3> n{-std::cos(mean) * s, -std::sin(mean) * s, s * s - 1};
                        const float len = std::sqrt(Dot(n, n));
                        if (len != 0)
                            n = {n[0] / len, n[1] / len, n[2] / len};
                        const float dl = std::max(0.0f, Dot(n, toLight));
                        const float df = std::max(0.0f, Dot(n, toFront));
                        float f = (Ld * dl * dl + Lf * df + La) / F0;
                        // Squaring strengthens highlights only: 1.2 becomes 1.44, while darker
                        // factors stay as they are.
                        if (f > 1)
                            f *= f;
                        // Floating objects use a light without the front term up to minRel 0.85,
                        // then blend linearly into the normal factor, which is reached at 1. At
                        // 0.925 both count half.
                        if (floating) {
                            const float g = (Ld * dl + La) / F0;
                            const float h = (minRel - 0.85f) * 6.6666665f;
                            f = h <= 0 ? g : (1 - h) * g + h * f;
                        }
                        c.Scale(f);
                        workingImage->SetBitsPixel(X, Y, bits, c);
                    }
            }
    }
    workingImage->BitsChanged();
}
