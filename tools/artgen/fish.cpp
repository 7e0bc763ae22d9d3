/*
 * Draws a fish with cairo from the side, front and back, plus its bones, all from one FishLooks of
 * colours and proportions. Positions are parts of the length L or body height H around an origin
 * at the fish's middle, with y growing downwards; the three view methods expect a context already
 * centred there, while Skeleton makes and centres its own. The side view samples the body outline
 * once per pose, then hangs the fins on it and clips the markings to it. Later shapes hide the
 * roots of earlier ones, so the drawing order matters. Body motion has to stay out of the region
 * that InFace reports.
 */
#include "fish.h"

#include <cmath>
#include <vector>

#include "motion.h"

namespace artgen {
namespace {

// Fractions of the fish's length along its axis (tail tip -0.5, nose +0.5).
constexpr double kPeduncle = -0.30;  // where the tail fin starts
// The outline closes to a point here, short of +0.5, which leaves room for lips that stick out in
// front of the nose.
constexpr double kNose = 0.47;
// For the 88 pixel fish the cut lies at x = 20.7, for the 120 pixel one at 28.2. The bands, spots
// and gill line all end behind it; a marking moved further forward would be split between the
// layers.
constexpr double kFaceCut = 0.235;  // from here forward everything belongs to the face layer
constexpr double kEyeX = 0.33;
constexpr int kSamples = 40;

// One half wave of a sine: 0 at both ends, 1 at s = 0.5. The test outside 0..1 matters because
// finAlong raises the result to a fractional power, which would give NaN for a negative number.
double Bell(double s) {
    return s <= 0 || s >= 1 ? 0 : std::sin(3.141592653589793 * s);
}

// The body may swell only behind the head, so that the head is the same in every body frame.
double BreathWeight(double x) {
    // Not zero only for x between -0.24 and 0.12, with its peak at -0.06. Both limits matter: the
    // tail root keeps its thickness and the swelling ends well before kFaceCut at 0.235.
    return Bell((x + 0.24) / 0.36);
}

}  // namespace

// H comes to 0.31 * 88 = 27.3 pixels, so the eye radius is about 4.1. The 96 pixel width leaves 4
// pixels beyond each end of the fish. No spot colour is set because spots stay off.
FishLooks Fish::Small() {
    FishLooks f;
    f.width = 96;
    f.height = 36;
    f.length = 88;
    f.depth = 0.31;
    f.body = Hex(0xFF8A1E);
    f.belly = Hex(0xFFD27A);
    f.fin = Hex(0xFF6A10);
    f.band = Hex(0xFFF6E6);
    f.lip = Hex(0xE8562A);
    f.bands = true;
    f.eye = 0.15;
    f.mouth = 0.8;
    return f;
}

// H comes to 0.42 * 120 = 50.4 pixels and the eye radius to about 5.5: a smaller part of the
// height than on the small fish, yet larger in pixels. No band colour is set because bands stay
// off.
FishLooks Fish::Big() {
    FishLooks f;
    f.width = 128;
    f.height = 64;
    f.length = 120;
    f.depth = 0.42;
    f.body = Hex(0xC83246);
    f.belly = Hex(0xF59A6E);
    f.fin = Hex(0xF2B630);
    f.spot = Hex(0x5FD8FF);
    f.lip = Hex(0xF07A6A);
    f.spots = true;
    f.eye = 0.11;
    f.mouth = 1.25;
    return f;
}

// Three parallel lists of kSamples + 1 points in pixels, running from the tail root to the nose. x
// rises throughout, so finAlong can look up a position by a plain scan; top values are negative,
// bottom ones positive.
struct Fish::Outline {
    std::vector<double> x, top, bottom;
};

// Computes half the body height at 41 evenly spaced points along the axis. The pose changes only
// the swelling, so the x values are the same in every frame.
Fish::Outline Fish::BodyOutline(const Pose& pose) const {
    const double L = mLooks.length, H = mLooks.depth * L;
    const double swell = 0.05 * Wave(pose.phase, 1) + 0.06 * pose.push;
    Outline o;
    for (int i = 0; i <= kSamples; ++i) {
        double s = static_cast<double>(i) / kSamples;
        double x = kPeduncle + (kNose - kPeduncle) * s;
        // The power 0.72 moves the thickest point from the middle towards the tail: s^0.72 reaches
        // 0.5 at s = 0.38, which is x = -0.006.
        double core = std::sin(3.141592653589793 * std::pow(s, 0.72));
        // The second term keeps the tail root from closing: at s = 0 the sine is 0 and half is 0.1
        // * H. It fades to nothing at the nose. The max keeps a tiny negative rounding error out
        // of the fractional power.
        double half = 0.5 * H * (std::pow(std::max(core, 0.0), 0.75) + 0.2 * std::pow(1 - s, 4));
        half *= 1 + swell * BreathWeight(x);
        o.x.push_back(x * L);
        // The factors 0.97 and 1.03 make the belly slightly fuller than the back.
        o.top.push_back(-half * 0.97);
        o.bottom.push_back(half * 1.03);
    }
    return o;
}

// Paints white, pupil and glint, then lowers a lid in the body colour over them. The lid takes the
// larger of lid and squint, and squint also tilts its lower edge.
void Fish::DrawEye(Pen& pen, double x, double y, double r, double lid, double squint) const {
    cairo_t* cr = pen.Cr();
    Ellipse(cr, x, y, r, r);
    pen.Flat(Hex(0xFFFFFF), 0.8);
    Ellipse(cr, x + r * 0.22, y, r * 0.62, r * 0.66);
    pen.Flat(Hex(0x1B2430));
    Ellipse(cr, x + r * 0.02, y - r * 0.28, r * 0.24, r * 0.24);
    pen.Flat(Hex(0xFFFFFF));
    double closed = std::max(lid, squint);
    if (closed > 0.01) {
        cairo_save(cr);
        // The clip, slightly wider than the eye, gives the lid rectangle a round shape and still
        // covers the rim of the white. A clip can only shrink, so the save and restore around it
        // are needed before anything else is drawn.
        Ellipse(cr, x, y, r * 1.06, r * 1.06);
        cairo_clip(cr);
        // The edge travels from 1.1 r above the centre to 1.1 r below it. With closed = 0.5 it
        // crosses the centre; with 1 it has passed the bottom of the eye.
        double edge = y - r * 1.1 + 2.2 * r * closed;
        cairo_rectangle(cr, x - r * 1.2, y - r * 1.2, r * 2.4, edge - (y - r * 1.2));
        pen.Flat(mLooks.body);
        cairo_move_to(cr, x - r * 1.1, edge);
        cairo_line_to(cr, x + r * 1.1, edge - squint * r * 0.5);
        pen.Line(Darker(mLooks.body, 0.6), 0.9);
        cairo_restore(cr);
    }
}

// Chooses one of three mouths: an open one above 0.05, pressed lips while pushing, otherwise a
// slight smile. The open mouth is tested first, so a fish that talks while pushing still moves its
// lips.
void Fish::DrawMouthSide(Pen& pen, const Pose& pose) const {
    cairo_t* cr = pen.Cr();
    const double L = mLooks.length, H = mLooks.depth * L;
    const double mx = kNose * L - 0.01 * L, my = 0.08 * H;
    const double size = mLooks.mouth;
    if (pose.mouth > 0.05) {
        double ry = (0.03 + 0.13 * pose.mouth) * H * size;
        // On the big fish with pose.mouth = 1, rx is 0.055 * 120 * 1.25 = 8.25. Centred at 55.2,
        // the lips reach x = 63.45, just inside the 64 pixels of half the art width, so there is
        // hardly room for a larger mouth.
        double rx = (0.035 + 0.02 * pose.mouth) * L * size;
        Ellipse(cr, mx, my, rx, ry);
        pen.Flat(mLooks.lip, 1.0);
        Ellipse(cr, mx + rx * 0.15, my, rx * 0.62, ry * 0.6);
        pen.Flat(Hex(0x4A0E14));
    } else if (pose.push > 0) {
        // Pressed lips while pushing.
        cairo_move_to(cr, mx - 0.07 * L * size, my + 0.02 * H);
        cairo_line_to(cr, mx + 0.015 * L, my);
        pen.Line(Darker(mLooks.lip, 0.5), 1.3);
    } else {
        cairo_move_to(cr, mx - 0.06 * L * size, my + 0.01 * H);
        cairo_curve_to(cr, mx - 0.03 * L, my + 0.07 * H, mx, my + 0.04 * H, mx + 0.012 * L, my - 0.01 * H);
        pen.Line(Darker(mLooks.lip, 0.45), 1.1);
    }
}

// Paints from back to front: tail, dorsal and anal fins, body, markings, gill, pectoral fin, head.
// The multiples of the phase are whole numbers, so a phase of 1 gives the same picture as 0 and
// the swim cycle closes.
void Fish::DrawSide(Pen& pen, const Pose& pose) const {
    cairo_t* cr = pen.Cr();
    const double L = mLooks.length, H = mLooks.depth * L;
    const Outline o = BodyOutline(pose);
    const double beat = pose.beat;
    const double tail = Wave(pose.phase, 2) * beat;
    const double fin = Wave(pose.phase, 3, 0.1) * beat;

    // Tail fin: beats from side to side, so it seems to narrow and widen as it swings.
    const double baseX = kPeduncle * L, baseHalf = -o.top.front();
    // With tail at 1 the reach is the full 0.2 * L and the tips touch -0.5 * L, the end of the
    // fish. At 0 it is 78 percent of that, at -1 only 56 percent.
    const double reach = (0.5 + kPeduncle) * L * (0.78 + 0.22 * tail);
    const double lift = 0.06 * H * Wave(pose.phase, 2, 0.25) * beat;
    // The root starts 2 pixels inside the body, which is painted later and hides the seam.
    // baseHalf comes from the outline's first point, so the fin matches the tail root's thickness.
    cairo_move_to(cr, baseX + 2, -baseHalf);
    cairo_curve_to(cr, baseX - reach * 0.4, -baseHalf - 0.1 * H, baseX - reach * 0.8, -0.38 * H + lift, baseX - reach,
                   -0.44 * H + lift);
    cairo_curve_to(cr, baseX - reach * 0.72, -0.15 * H + lift, baseX - reach * 0.72, 0.15 * H + lift, baseX - reach,
                   0.44 * H + lift);
    cairo_curve_to(cr, baseX - reach * 0.8, 0.38 * H + lift, baseX - reach * 0.4, baseHalf + 0.1 * H, baseX + 2,
                   baseHalf);
    cairo_close_path(cr);
    pen.Solid(mLooks.fin, 1.0, 0.95);
    for (double ray : {-0.28, -0.1, 0.1, 0.28}) {
        cairo_move_to(cr, baseX, ray * 0.3 * H);
        cairo_line_to(cr, baseX - reach * 0.85, ray * H + lift);
        pen.Line(Darker(mLooks.fin, 0.25), 0.6, 0.7);
    }

    // Dorsal and anal fins ripple along their length.
    auto finAlong = [&](double from, double to, double height, bool top, double shift) {
        // Finds the last sample at or before each end. Samples lie 0.01925 * L apart, so the
        // dorsal fin's range of -0.20 to 0.12 gives i0 = 5 and i1 = 21.
        int i0 = 0, i1 = 0;
        for (int i = 0; i <= kSamples; ++i) {
            if (o.x[i] <= from * L)
                i0 = i;
            if (o.x[i] <= to * L)
                i1 = i;
        }
        const std::vector<double>& edge = top ? o.top : o.bottom;
        double sign = top ? -1 : 1;
        // Starts 1.5 pixels inside the body, because sign points outwards: -1 on the back, 1 on
        // the belly. The body then covers the fin's lower edge.
        cairo_move_to(cr, o.x[i0], edge[i0] - sign * 1.5);
        for (int i = i0; i <= i1; ++i) {
            double s = static_cast<double>(i - i0) / std::max(1, i1 - i0);
            // Squeezing s into 0.05..0.95 keeps Bell above 0, so the fin has blunt ends about a
            // third of the full height. The term s * 5 sets each point at a different moment of
            // the ripple, which makes it run along the fin.
            double h = height * H * std::pow(Bell(s * 0.9 + 0.05), 0.6) *
                       (1 + 0.18 * std::sin(kTau * (pose.phase * 3 + shift) - s * 5) * beat);
            cairo_line_to(cr, o.x[i] - s * 0.04 * L, edge[i] + sign * h);
        }
        cairo_line_to(cr, o.x[i1], edge[i1] - sign * 1.5);
        cairo_close_path(cr);
        pen.Solid(mLooks.fin, 0.9, 0.95);
    };
    finAlong(-0.20, 0.12, 0.3, true, 0.0);
    finAlong(-0.24, -0.02, 0.2, false, 0.4);

    // Body.
    cairo_move_to(cr, o.x[0], o.top[0]);
    for (size_t i = 1; i < o.x.size(); ++i)
        cairo_line_to(cr, o.x[i], o.top[i]);
    // Comes back along the belly from nose to tail root, so both halves form one closed shape. The
    // decrement sits inside the test because i is unsigned and could not drop below 0.
    for (size_t i = o.x.size(); i-- > 0;)
        cairo_line_to(cr, o.x[i], o.bottom[i]);
    cairo_close_path(cr);
    // Copied before painting, because the outline is needed again as a clip. The copy belongs to
    // this method and is freed at its end, so an early return added in between would leak it.
    cairo_path_t* body = cairo_copy_path(cr);
    pen.Solid(mLooks.body, 1.1);

    // Belly, bands and spots stay inside the body.
    cairo_save(cr);
    cairo_append_path(cr, body);
    cairo_clip(cr);
    Ellipse(cr, 0.05 * L, 0.42 * H, 0.42 * L, 0.3 * H);
    pen.Flat(mLooks.belly, 0, pen.Hologram() ? 0.4 : 0.75);
    if (mLooks.bands) {
        for (double at : {0.17, -0.1}) {
            // Each band runs from -H to H, well past the body, and the clip trims it to the
            // outline. The edges lie 0.055 * L apart, about 4.8 pixels on the small fish, and both
            // bulge towards the nose.
            cairo_move_to(cr, (at - 0.03) * L, -H);
            cairo_curve_to(cr, (at + 0.02) * L, -0.2 * H, (at + 0.02) * L, 0.2 * H, (at - 0.03) * L, H);
            cairo_line_to(cr, (at - 0.085) * L, H);
            cairo_curve_to(cr, (at - 0.035) * L, 0.2 * H, (at - 0.035) * L, -0.2 * H, (at - 0.085) * L, -H);
            cairo_close_path(cr);
            pen.Flat(mLooks.band, 1.0);
        }
    }
    if (mLooks.spots) {
        // Each entry holds x as a part of the length, y as a part of the height and a radius as a
        // part of the length. The radius uses L in both directions, so the spots are round
        // whatever the body's depth.
        static constexpr double kSpots[][3] = {{-0.18, -0.12, 0.035}, {-0.06, -0.2, 0.03}, {0.05, -0.08, 0.032},
                                               {-0.12, 0.08, 0.028},  {0.1, -0.25, 0.025}, {-0.24, 0.0, 0.022},
                                               {0.0, 0.12, 0.024},    {0.17, -0.12, 0.027}};
        for (const auto& s : kSpots) {
            Ellipse(cr, s[0] * L, s[1] * H, s[2] * L, s[2] * L);
            pen.Flat(mLooks.spot, 0.6, 0.9);
        }
    }
    // Scales: a faint pattern of arcs on the back.
    if (!pen.Hologram()) {
        for (double sx = -0.22; sx < 0.2; sx += 0.06)
            for (double sy = -0.3; sy < 0.1; sy += 0.13) {
                cairo_arc(cr, sx * L, sy * H, 0.03 * L, -1.2, 1.2);
                pen.Line(Darker(mLooks.body, 0.25), 0.5, 0.35);
            }
    }
    // Drops the body clip; the pectoral fin and the lips reach past the outline and would be cut
    // off.
    cairo_restore(cr);

    // Gill cover: a curved line just behind the head.
    cairo_move_to(cr, 0.2 * L, -0.28 * H);
    // The curve's furthest point is x = 0.226 * L, just short of kFaceCut, so the line stays in
    // the body layer.
    cairo_curve_to(cr, 0.235 * L, -0.1 * H, 0.235 * L, 0.12 * H, 0.2 * L, 0.3 * H);
    pen.Line(Darker(mLooks.body, 0.45), 1.0, 0.8);

    // Pectoral fin: paddles from its root behind the gill.
    cairo_save(cr);
    cairo_translate(cr, 0.12 * L, 0.12 * H);
    // The fin points backwards from the origin, so a larger angle lifts its tip. It rests at 0.35
    // radians, about 20 degrees, and pushing raises it by up to 0.2 more for a push of 1.
    cairo_rotate(cr, 0.35 + 0.35 * fin + 0.2 * pose.push);
    cairo_move_to(cr, 0, -0.04 * H);
    cairo_curve_to(cr, -0.08 * L, -0.16 * H, -0.17 * L, -0.02 * H, -0.16 * L, 0.12 * H);
    cairo_curve_to(cr, -0.1 * L, 0.1 * H, -0.04 * L, 0.08 * H, 0, 0.05 * H);
    cairo_close_path(cr);
    pen.Solid(Lighter(mLooks.fin, 0.15), 0.8, 0.9);
    cairo_restore(cr);

    // Head: eye and mouth.
    DrawEye(pen, kEyeX * L, -0.12 * H, mLooks.eye * H, pose.lid, pose.push > 0 ? 0.0 : 0.0);
    if (pose.push > 0) {
        // A frown of effort above the eye.
        cairo_move_to(cr, (kEyeX - 0.05) * L, -0.32 * H);
        cairo_line_to(cr, (kEyeX + 0.05) * L, -0.25 * H);
        pen.Line(Darker(mLooks.body, 0.6), 1.2);
    }
    DrawMouthSide(pen, pose);
    cairo_path_destroy(body);
}

// Both halves mirror each other through side, which flips positions as well as rotation. The fins'
// roots at 0.3 * H lie within the body's half width of 0.34 * H and vanish under it.
void Fish::DrawFront(Pen& pen, const Pose& pose) const {
    cairo_t* cr = pen.Cr();
    const double H = mLooks.depth * mLooks.length;
    const double breath = 1 + 0.04 * Wave(pose.phase, 1);
    const double fin = Wave(pose.phase, 3, 0.1) * pose.beat;

    // Pectoral fins stand out to both sides and paddle.
    for (double side : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, side * 0.3 * H, 0.12 * H);
        cairo_rotate(cr, side * (0.5 + 0.3 * fin));
        Ellipse(cr, side * 0.22 * H, 0, 0.24 * H, 0.09 * H);
        pen.Solid(Lighter(mLooks.fin, 0.1), 0.8, 0.9);
        cairo_restore(cr);
    }
    // Dorsal fin above, seen edge-on.
    cairo_move_to(cr, -0.06 * H, -0.42 * H);
    cairo_curve_to(cr, -0.02 * H, -0.62 * H, 0.03 * H, -0.66 * H, 0.05 * H * (1 + 0.5 * fin), -0.7 * H);
    cairo_line_to(cr, 0.07 * H, -0.42 * H);
    cairo_close_path(cr);
    pen.Solid(mLooks.fin, 0.8);
    // Body.
    Ellipse(cr, 0, 0, 0.34 * H * breath, 0.5 * H);
    pen.Solid(mLooks.body, 1.1);
    Ellipse(cr, 0, 0.22 * H, 0.24 * H * breath, 0.22 * H);
    pen.Flat(mLooks.belly, 0, pen.Hologram() ? 0.4 : 0.7);
    if (mLooks.bands) {
        cairo_save(cr);
        Ellipse(cr, 0, 0, 0.34 * H * breath, 0.5 * H);
        cairo_clip(cr);
        // Two ellipses in one path with the even-odd rule paint just the ring between them. The
        // inner one ignores the breath, so the band never moves into the face ellipse, whose half
        // width is also 0.27 * H.
        Ellipse(cr, 0, 0, 0.31 * H * breath, 0.47 * H);
        Ellipse(cr, 0, 0, 0.27 * H, 0.43 * H);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        pen.Flat(mLooks.band, 0.8);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_restore(cr);
    }
    // Face: two eyes and the mouth, all inside the face region.
    const double r = mLooks.eye * H * 0.95;
    // On the small fish r is 0.1425 * H, more than the eyes' offset of 0.13 * H, so they overlap a
    // little and the right one, painted second, lies on top. On the big fish a gap remains.
    for (double side : {-1.0, 1.0}) {
        double x = side * 0.13 * H, y = -0.13 * H;
        Ellipse(cr, x, y, r, r);
        pen.Flat(Hex(0xFFFFFF), 0.8);
        Ellipse(cr, x - side * r * 0.1, y + r * 0.1, r * 0.58, r * 0.6);
        pen.Flat(Hex(0x1B2430));
        Ellipse(cr, x - side * r * 0.25, y - r * 0.2, r * 0.22, r * 0.22);
        pen.Flat(Hex(0xFFFFFF));
        if (pose.lid > 0.01) {
            cairo_save(cr);
            Ellipse(cr, x, y, r * 1.05, r * 1.05);
            cairo_clip(cr);
            // Starts above the eye and reaches y + r at lid = 1, the bottom of the white; the
            // extra 0.1 pixel covers its soft edge.
            cairo_rectangle(cr, x - r * 1.2, y - r * 1.2, r * 2.4, 2.2 * r * pose.lid + 0.1);
            pen.Flat(mLooks.body);
            cairo_restore(cr);
        }
    }
    const double my = 0.17 * H, size = mLooks.mouth;
    if (pose.mouth > 0.05) {
        Ellipse(cr, 0, my, (0.07 + 0.03 * pose.mouth) * H * size, (0.025 + 0.1 * pose.mouth) * H * size);
        pen.Flat(mLooks.lip, 1.0);
        Ellipse(cr, 0, my, (0.045 + 0.02 * pose.mouth) * H * size, (0.012 + 0.07 * pose.mouth) * H * size);
        pen.Flat(Hex(0x4A0E14));
    } else {
        cairo_move_to(cr, -0.07 * H * size, my - 0.01 * H);
        cairo_curve_to(cr, -0.03 * H, my + 0.05 * H, 0.03 * H, my + 0.05 * H, 0.07 * H * size, my - 0.01 * H);
        pen.Line(Darker(mLooks.lip, 0.4), 1.1);
    }
}

// No face is painted here and the pose's lid, mouth and push are ignored, in step with InFace,
// which is false for this view. The tail comes last because it is closest to the viewer.
void Fish::DrawBack(Pen& pen, const Pose& pose) const {
    cairo_t* cr = pen.Cr();
    const double H = mLooks.depth * mLooks.length;
    const double breath = 1 + 0.04 * Wave(pose.phase, 1);
    const double fin = Wave(pose.phase, 3, 0.1) * pose.beat;
    const double tail = Wave(pose.phase, 2) * pose.beat;
    for (double side : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, side * 0.3 * H, 0.12 * H);
        cairo_rotate(cr, side * (0.5 + 0.3 * fin));
        Ellipse(cr, side * 0.22 * H, 0, 0.24 * H, 0.09 * H);
        pen.Solid(Lighter(mLooks.fin, 0.1), 0.8, 0.9);
        cairo_restore(cr);
    }
    Ellipse(cr, 0, 0, 0.34 * H * breath, 0.5 * H);
    pen.Solid(Darker(mLooks.body, 0.1), 1.1);
    // The tail fin, nearest to the player, swings from side to side.
    cairo_save(cr);
    cairo_translate(cr, tail * 0.06 * H, 0);
    cairo_move_to(cr, 0, -0.15 * H);
    cairo_curve_to(cr, 0.18 * H * tail, -0.4 * H, 0.1 * H, -0.55 * H, 0.04 * H, -0.62 * H);
    cairo_line_to(cr, -0.04 * H, -0.62 * H);
    cairo_curve_to(cr, -0.1 * H, -0.3 * H, -0.1 * H, 0.3 * H, -0.04 * H, 0.62 * H);
    cairo_line_to(cr, 0.04 * H, 0.62 * H);
    cairo_curve_to(cr, 0.1 * H, 0.55 * H, 0.18 * H * tail, 0.4 * H, 0, 0.15 * H);
    cairo_close_path(cr);
    pen.Solid(mLooks.fin, 0.9);
    cairo_restore(cr);
}

// Takes pixels measured from the fish's middle, as the view methods do. The side view is split by
// a vertical line; the front view uses an ellipse 0.27 * H by 0.36 * H, centred slightly low.
// Change these limits together with the head's shapes.
bool Fish::InFace(View view, double x, double y) const {
    const double L = mLooks.length, H = mLooks.depth * L;
    switch (view) {
        case View::Side:
            return x >= kFaceCut * L;
        case View::Front: {
            double dx = x / (0.27 * H), dy = (y - 0.01 * H) / (0.36 * H);
            return dx * dx + dy * dy <= 1.0;
        }
        case View::Back:
            return false;
    }
    return false;
}

// Uses the same fractions of L and H as the living fish, so the bones line up with the body they
// replace. There is no pose, hence a single still picture.
Surface Fish::Skeleton(Look look) const {
    Surface image(mLooks.width, mLooks.height);
    Context context = image.Context();
    cairo_t* cr = context.get();
    cairo_translate(cr, mLooks.width / 2.0, mLooks.height / 2.0);
    Pen pen(cr, look);
    const double L = mLooks.length, H = mLooks.depth * L;
    const Rgb bone = Hex(0xF1E9D2);
    // Spine with ribs.
    cairo_move_to(cr, kPeduncle * L, 0);
    cairo_line_to(cr, 0.22 * L, -0.02 * H);
    pen.Line(Darker(bone, 0.5), 2.6);
    cairo_move_to(cr, kPeduncle * L, 0);
    cairo_line_to(cr, 0.22 * L, -0.02 * H);
    pen.Line(bone, 1.5);
    for (double x = -0.24; x < 0.18; x += 0.055) {
        // Ribs are longest near x = -0.04, the middle of the Bell range, and shorten towards tail
        // and skull. Their tips lean back by 0.03 * L.
        double h = 0.38 * H * Bell((x + 0.3) / 0.52);
        for (double sign : {-1.0, 1.0}) {
            cairo_move_to(cr, x * L, 0);
            cairo_curve_to(cr, (x + 0.02) * L, sign * h * 0.5, (x - 0.01) * L, sign * h * 0.9, (x - 0.03) * L,
                           sign * h);
            pen.Line(bone, 1.1);
        }
    }
    // Tail fin rays.
    for (double ray : {-0.38, -0.2, 0.0, 0.2, 0.38}) {
        cairo_move_to(cr, kPeduncle * L, 0);
        cairo_line_to(cr, -0.48 * L, ray * H);
        pen.Line(bone, 0.9);
    }
    // Skull with an empty eye.
    cairo_move_to(cr, 0.22 * L, -0.3 * H);
    cairo_curve_to(cr, 0.4 * L, -0.32 * H, 0.48 * L, -0.05 * H, 0.47 * L, 0.05 * H);
    cairo_curve_to(cr, 0.4 * L, 0.3 * H, 0.3 * L, 0.32 * H, 0.22 * L, 0.3 * H);
    cairo_close_path(cr);
    pen.Solid(bone, 1.0);
    Ellipse(cr, kEyeX * L, -0.1 * H, mLooks.eye * H, mLooks.eye * H);
    pen.Flat(Hex(0x2A2A30));
    return image;
}

}  // namespace artgen
