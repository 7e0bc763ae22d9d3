/*
 * Draws a seahorse from the side, front and back with cairo paths, and saves its idle, turn and
 * select frames along with two skeletons and a glow image. Spine turns a pose into a list of
 * points with radii; the side view and the skeleton both build on that list, so a change there
 * moves both. The front view keeps its own narrower copy of the torso formula, and the back view
 * paints over the front one. WriteSeahorseArt fills in a Pose for each frame and passes it to
 * RenderCritter, once per look.
 */
#include "seahorse.h"

#include <cmath>
#include <vector>

#include "critter.h"
#include "motion.h"
#include "output.h"

namespace artgen {
namespace {

const Rgb kGold = Hex(0xF6BE2C);
const Rgb kRing = Hex(0xD9781A);
const Rgb kFin = Hex(0xFFE9A0);

// A centre on the body line and the body's radius there; the side view flattens the radius
// vertically by 0.9, the skeleton scales it by 0.75.
struct SpinePoint {
    double x, y, r;
};

// The seahorse's centre line from the neck down through the belly and round the curled tail.
std::vector<SpinePoint> Spine(const Pose& pose) {
    std::vector<SpinePoint> spine;
    // Tail sweep in half turns: at 1.7 the angle runs from pi to -0.7 pi, about 306 degrees. The
    // wave term tightens and loosens the curl over the cycle.
    const double curl = 1.7 + 0.12 * Wave(pose.phase, 1);
    constexpr int kTorso = 12, kTail = 16;
    // Both ends are included, so the torso gives 13 points, from y -13 to y 12. The radius bulge
    // has died away by s = 0.8, where min holds the sine at pi, leaving 4.2 - 1.6 = 2.6 at the
    // last point.
    for (int i = 0; i <= kTorso; ++i) {
        double s = static_cast<double>(i) / kTorso;
        double x = -2.5 + 5.5 * std::sin(3.141592653589793 * s * 0.9);
        double y = -13 + 25 * s;
        double r = 4.2 + 3.0 * std::sin(3.141592653589793 * std::min(1.0, s * 1.25)) - 1.6 * s;
        spine.push_back({x, y, r});
    }
    const SpinePoint end = spine.back();
    // Placing the centre 5.5 to the right, the same as the starting radius, makes the spiral leave
    // from directly below the last torso point. Change the two numbers together or the tail shifts
    // sideways off the body.
    const double cx = end.x + 5.5, cy = end.y + 2;
    // Starts at 1 because u = 0 would nearly repeat the torso's end. The spiral tightens from 5.5
    // to 2.2 while the body thins to 1.1, and with y growing downwards the falling angle carries
    // the tail down, right and then up.
    for (int i = 1; i <= kTail; ++i) {
        double u = static_cast<double>(i) / kTail;
        double a = 3.141592653589793 * (1 - u * curl);
        double radius = 5.5 * (1 - 0.6 * u);
        spine.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a), 3.0 - 1.9 * u});
    }
    return spine;
}

class Seahorse : public LayeredCritter {
public:
    int Width() const override { return 36; }
    int Height() const override { return 64; }

    void DrawSide(Pen& pen, const Pose& pose) const override {
        cairo_t* cr = pen.Cr();
        // DrawFront and DrawBack repeat this bob with the same 0.25 offset, which keeps the height
        // steady when the view changes.
        const double bob = 1.2 * Wave(pose.phase, 1, 0.25) - pose.push * 0;
        cairo_save(cr);
        cairo_translate(cr, 0, bob);
        std::vector<SpinePoint> spine = Spine(pose);
        // Dorsal fin on the back: it flutters fast, as a seahorse's fin does.
        const double flutter = Wave(pose.phase, 6) * pose.beat;
        cairo_move_to(cr, -5.5, -4);
        for (int k = 0; k <= 6; ++k) {
            // Angles from 2.6 to 3.92 radians have negative cosines, so the whole fan points left,
            // behind the back. The k * 1.1 term gives each tip its own length, between 5.3 and
            // 7.7.
            double a = 2.6 + k * 0.22;
            double len = 6.5 + 1.2 * std::sin(k * 1.1 + flutter * 2.0);
            cairo_line_to(cr, -5 + len * std::cos(a), 1 + len * std::sin(a) - 2);
        }
        cairo_line_to(cr, -5.5, 6);
        cairo_close_path(cr);
        pen.Solid(kFin, 0.7, 0.85);
        // Segments from the tail tip up to the neck, each with its ring.
        for (size_t i = spine.size(); i-- > 0;) {
            const SpinePoint& p = spine[i];
            Ellipse(cr, p.x, p.y, p.r, p.r * 0.9);
            pen.Solid(i % 2 ? kGold : Lighter(kGold, 0.08), 0.9);
        }
        // A second pass, since a ring drawn with its own segment would be partly covered by the
        // next one. The arc spans 0.15 pi to 0.85 pi, the lower edge with y pointing down.
        for (size_t i = 1; i < spine.size(); i += 2) {
            const SpinePoint& p = spine[i];
            cairo_arc(cr, p.x, p.y, p.r * 0.85, 3.141592653589793 * 0.15, 3.141592653589793 * 0.85);
            pen.Line(kRing, 0.8, 0.9);
        }
        // Belly highlight.
        Ellipse(cr, 3.8, -1, 2.2, 5);
        pen.Flat(Lighter(kGold, 0.5), 0, 0.6);
        // Head: snout, crest and a big eye.
        const double nod = 0.6 * Wave(pose.phase, 1);
        // From here the origin is the middle of the head, so the nod adds to the bob already
        // applied. The two restores at the end undo this state and the outer one.
        cairo_save(cr);
        cairo_translate(cr, 0, -19 + nod);
        cairo_move_to(cr, 3, -3.2);
        cairo_line_to(cr, 12.5, -1.4);
        cairo_line_to(cr, 13, 1.6);
        cairo_line_to(cr, 3, 2.6);
        cairo_close_path(cr);
        pen.Solid(kGold, 0.9);
        Ellipse(cr, 13, 0.1, 1.2, 1.9);
        pen.Flat(Darker(kRing, 0.3), 0.6);
        Ellipse(cr, 0, 0, 6.2, 5.6);
        pen.Solid(kGold, 1.0);
        cairo_move_to(cr, -4, -4.5);
        cairo_line_to(cr, -3, -9.5);
        cairo_line_to(cr, -1, -6.5);
        cairo_line_to(cr, 0.5, -10);
        cairo_line_to(cr, 2, -5);
        cairo_close_path(cr);
        pen.Solid(kRing, 0.8);
        Ellipse(cr, 1.5, -1, 2.5, 2.5);
        pen.Flat(Hex(0xFFFFFF), 0.7);
        Ellipse(cr, 2.2, -1, 1.5, 1.6);
        pen.Flat(Hex(0x1B2430));
        Ellipse(cr, 1.5, -1.8, 0.6, 0.6);
        pen.Flat(Hex(0xFFFFFF));
        // Small pectoral fin behind the head.
        cairo_move_to(cr, -3, 3);
        // Only a control point follows the flutter; the fin's ends stay fixed to the body.
        cairo_curve_to(cr, -7, 3 + flutter, -8, 6, -4, 6.5);
        cairo_close_path(cr);
        pen.Solid(kFin, 0.6, 0.85);
        cairo_restore(cr);
        cairo_restore(cr);
    }

    void DrawFront(Pen& pen, const Pose& pose) const override {
        cairo_t* cr = pen.Cr();
        const double bob = 1.2 * Wave(pose.phase, 1, 0.25);
        cairo_save(cr);
        cairo_translate(cr, 0, bob);
        for (int i = 12; i >= 0; --i) {
            double s = i / 12.0;
            // The torso radius from Spine with a bulge of 2.6 in place of 3.0. It is a separate
            // copy, so a change to the torso there has to be repeated here by hand.
            double r = 4.2 + 2.6 * std::sin(3.141592653589793 * std::min(1.0, s * 1.25)) - 1.6 * s;
            Ellipse(cr, 0, -13 + 25 * s, r * 0.8, r * 0.9);
            pen.Solid(kGold, 0.9);
        }
        // The tail seen end on: six ellipses from y 14 down to 25, their half width shrinking from
        // 2.6 to 1.1.
        for (int i = 0; i < 6; ++i) {
            Ellipse(cr, 0, 14 + i * 2.2, 2.6 - i * 0.3, 1.4);
            pen.Solid(kGold, 0.7);
        }
        Ellipse(cr, 0, -19, 5.6, 5.6);
        pen.Solid(kGold, 1.0);
        cairo_move_to(cr, -2.5, -23.5);
        cairo_line_to(cr, 0, -29);
        cairo_line_to(cr, 2.5, -23.5);
        cairo_close_path(cr);
        pen.Solid(kRing, 0.8);
        for (double side : {-1.0, 1.0}) {
            Ellipse(cr, side * 2.6, -20, 2.2, 2.2);
            pen.Flat(Hex(0xFFFFFF), 0.7);
            Ellipse(cr, side * 2.4, -19.7, 1.3, 1.4);
            pen.Flat(Hex(0x1B2430));
        }
        Ellipse(cr, 0, -16.5, 1.7, 1.5);
        pen.Flat(Darker(kRing, 0.3), 0.6);
        cairo_restore(cr);
    }

    void DrawBack(Pen& pen, const Pose& pose) const override {
        Pose plain = pose;
        DrawFront(pen, plain);
        // Seen from behind the eyes are hidden under a darker back.
        cairo_t* cr = pen.Cr();
        // DrawFront has restored its own translation, so the bob is added again here. Centre and
        // radius must match the head in DrawFront, or the eyes and mouth would show at the edge.
        Ellipse(cr, 0, -19 + 1.2 * Wave(pose.phase, 1, 0.25), 5.6, 5.6);
        pen.Solid(Darker(kGold, 0.12), 1.0);
    }

    bool InFace(View, double, double) const override { return false; }
};

Surface Skeleton(Look look) {
    Surface image(36, 64);
    Context context = image.Context();
    cairo_t* cr = context.get();
    // Half of 36 by 64, which puts the origin in the middle of the image, where the Spine
    // coordinates expect it.
    cairo_translate(cr, 18, 32);
    Pen pen(cr, look);
    const Rgb bone = Hex(0xF1E9D2);
    std::vector<SpinePoint> spine = Spine(Pose{});
    for (size_t i = 0; i < spine.size(); ++i) {
        const SpinePoint& p = spine[i];
        cairo_arc(cr, p.x, p.y, p.r * 0.75, 0, kTau);
        pen.Line(bone, 0.9);
    }
    Ellipse(cr, 0, -19, 5.6, 5);
    pen.Solid(bone, 0.9);
    Ellipse(cr, 1.5, -20, 2, 2);
    pen.Flat(Hex(0x2A2A30));
    cairo_move_to(cr, 3, -20);
    cairo_line_to(cr, 12, -18);
    pen.Line(bone, 2);
    return image;
}

}  // namespace

Surface SeahorsePortrait(double scale) {
    return RenderCritter(Seahorse(), Pose{}, Look::Painted, scale);
}

void WriteSeahorseArt(Output& out) {
    const Seahorse seahorse;
    const std::string base = "Graphics/Critters/x30/Seahorse/";
    struct Counts {
        std::string prefix;
        Look look;
        int idle, turn, select;
    };
    for (const Counts& c : {Counts{"", Look::Painted, 36, 13, 19}, Counts{"VR-", Look::Hologram, 12, 7, 9}}) {
        out.SaveFrames(base + c.prefix + "Idle", 0, c.idle - 1, [&](int i) {
            Pose pose;
            pose.phase = Cycle(i, c.idle);
            return RenderCritter(seahorse, pose, c.look);
        });
        out.SaveFrames(base + c.prefix + "Turn", 0, c.turn - 1, [&](int i) {
            Pose pose;
            // Yaw falls from 180 degrees when Once gives 0 to 0 when it gives 1, so the turn
            // finishes on the unrotated side.
            pose.yaw = 180.0 * (1.0 - Once(i, c.turn));
            return RenderCritter(seahorse, pose, c.look);
        });
        // Chosen: a happy twirl all the way round.
        out.SaveFrames(base + c.prefix + "Select", 0, c.select - 1, [&](int i) {
            Pose pose;
            double t = Cycle(i, c.select);
            pose.phase = t;
            pose.beat = 2;
            // The factor 1.1 brings the argument to 1 at t of about 0.91, so the twirl completes
            // before the cycle does. A full 360 degrees ends on the heading it started from.
            pose.yaw = 360.0 * Smooth(t * 1.1);
            return RenderCritter(seahorse, pose, c.look);
        });
    }
    out.SavePng(base + "seahorse-skel.png", Skeleton(Look::Painted));
    out.SavePng(base + "VR-seahorse-skel.png", Skeleton(Look::Hologram));
    // The glow is 12 pixels wider and taller than the 36 by 64 art.
    out.SavePng(base + "seahorse-glow.png", GlowImage(48, 76));
}

}  // namespace artgen
