// Room objects with art of their own: the collectable sea star, seaweed, steel pipes (the heavy objects'
// tiles), the mirror and the small fish pictures it reflects.
#include <cmath>
#include <string>

#include "critter.h"
#include "fish.h"
#include "jobs.h"
#include "motion.h"
#include "output.h"

namespace artgen {
namespace {

// Angles in this file are cairo's: y grows downwards, so positive angles turn clockwise and -kPi /
// 2 points straight up.
constexpr double kPi = 3.141592653589793;
// The trailing slash matters, because file and folder names are appended directly. The path is
// relative to the root folder held by Output.
const std::string kObjects = "Graphics/Objects/x30/";

// Draws one frame at cycle position t. Each Wave below runs a whole number of times per cycle and
// the glint makes one full turn, so the last frame leads back into the first without a jump.
Surface SeaStar(double t, Look look) {
    Surface image(30, 30);
    Context context = image.Context();
    cairo_t* cr = context.get();
    cairo_translate(cr, 15, 15);
    Pen pen(cr, look);
    // The star breathes and rocks a little; a glint runs round its arms.
    double swell = 1 + 0.05 * Wave(t, 1);
    // The quarter-cycle shift puts the widest tilt, 0.12 radians, at t = 0, when the swell is
    // exactly 1. At full swell an arm tip reaches 12.5 * 1.05 = 13.1 pixels from the centre,
    // inside the 15 available.
    cairo_rotate(cr, 0.12 * Wave(t, 1, 0.25));
    cairo_scale(cr, swell, swell);
    const Rgb body = Hex(0xFF7A3C), dots = Hex(0xFFE08A);
    constexpr int kArms = 5;
    // Even k are arm tips at radius 12.5 and odd k the notches at 4.6, in steps of 36 degrees. k =
    // 10 lands on the first tip again, so the last edge is curved like the others before the path
    // is closed.
    for (int k = 0; k <= kArms * 2; ++k) {
        double a = -kPi / 2 + k * kPi / kArms;
        double r = k % 2 ? 4.6 : 12.5;
        double x = r * std::cos(a), y = r * std::sin(a);
        if (k == 0)
            cairo_move_to(cr, x, y);
        else {
            // Both control points sit near the angle halfway between tip and notch, at radius 7.5,
            // which rounds the edges.
            double ap = -kPi / 2 + (k - 0.5) * kPi / kArms;
            double rp = 7.5;
            cairo_curve_to(cr, rp * std::cos(ap - 0.12), rp * std::sin(ap - 0.12), rp * std::cos(ap + 0.12),
                           rp * std::sin(ap + 0.12), x, y);
        }
    }
    cairo_close_path(cr);
    pen.Solid(body, 1.1);
    for (int k = 0; k < kArms; ++k) {
        double a = -kPi / 2 + k * 2 * kPi / kArms;
        // The dots shrink outwards to fit the narrowing arm: radius 0.925 at r = 3.5, but 0.65 at
        // r = 9.
        for (double r : {3.5, 6.5, 9.0}) {
            Ellipse(cr, r * std::cos(a), r * std::sin(a), 1.1 - r * 0.05, 1.1 - r * 0.05);
            pen.Flat(dots, 0, 0.9);
        }
    }
    Ellipse(cr, 0, 0, 2.2, 2.2);
    pen.Flat(Lighter(body, 0.3), 0, 0.9);
    double ga = -kPi / 2 + t * kTau;
    // The glint goes round once while its brightness pulses twice: full at t = 0.125, dark at t =
    // 0.375.
    double glint = 0.5 + 0.5 * Wave(t, 2);
    pen.Glow(9 * std::cos(ga), 9 * std::sin(ga), 4.5, Hex(0xFFFFE0), 0.75 * glint);
    return image;
}

// One seaweed piece: fronds rooted along the piece's bottom edge, swaying together.
Surface Seaweed(int cellsWide, int cellsHigh, int variant, double t, Look look) {
    const int w = 30 * cellsWide, h = 30 * cellsHigh;
    Surface image(w, h);
    Context context = image.Context();
    cairo_t* cr = context.get();
    Pen pen(cr, look);
    struct Kind {
        Rgb colour;
        int fronds;
        double width;
    };
    static const Kind kKinds[3] = {{Hex(0x7DB53A), 5, 3.6}, {Hex(0xC4623A), 6, 2.6}, {Hex(0xA8C84E), 8, 1.9}};
    // variant counts from 1, so 1, 2 and 3 pick entries 0, 1 and 2. A variant of 0 would index
    // before the table.
    const Kind& kind = kKinds[(variant - 1) % 3];
    const int fronds = kind.fronds * cellsWide;
    for (int f = 0; f < fronds; ++f) {
        // u is the middle of the frond's slot: five fronds give 0.1, 0.3, 0.5, 0.7 and 0.9. The
        // sines of f and variant below stand in for randomness; they do not depend on t, so a
        // frond keeps its root, height and width in every frame.
        double u = (f + 0.5) / fronds;
        double rootX = w * (0.08 + 0.84 * u) + std::sin(f * 7.3 + variant) * 2.0;
        double height = h * (0.62 + 0.3 * std::fabs(std::sin(f * 2.7 + variant * 1.3)));
        // Fronds lean away from the middle: in a piece one cell wide, u = 0.1 gives -2.4 pixels at
        // the tip and u = 0.9 gives 2.4.
        double lean = (u - 0.5) * 6 * cellsWide;
        // The f * 0.13 shift makes neighbouring fronds sway slightly out of step, like a wave
        // passing through the piece.
        double sway = 3.2 * cellsHigh * Wave(t, 1, f * 0.13 + variant * 0.3);
        double width = kind.width * (0.8 + 0.4 * std::fabs(std::sin(f * 1.9)));
        Rgb colour = Mix(kind.colour, Darker(kind.colour, 0.35), std::fmod(f * 0.37, 1.0));
        // A tapering ribbon along a curve that bends more towards its tip.
        constexpr int kSteps = 10;
        double xs[kSteps + 1], ys[kSteps + 1];
        for (int s = 0; s <= kSteps; ++s) {
            double v = static_cast<double>(s) / kSteps;
            // Squaring v keeps lean and sway away from the root: halfway up only a quarter of them
            // applies. The added ripple moves the whole frond, root included, by at most 1.2
            // pixels.
            xs[s] = rootX + (lean + sway) * v * v + 1.2 * std::sin(v * 5 + f + t * kTau);
            ys[s] = h - height * v;
        }
        // The outline climbs the left side and comes back down the right. width is half the
        // ribbon's breadth, and the factor falls from 1 at the root to 0.15 at the tip.
        cairo_move_to(cr, xs[0] - width, ys[0]);
        for (int s = 1; s <= kSteps; ++s)
            cairo_line_to(cr, xs[s] - width * (1 - 0.85 * s / kSteps), ys[s]);
        for (int s = kSteps; s >= 0; --s)
            cairo_line_to(cr, xs[s] + width * (1 - 0.85 * s / kSteps), ys[s]);
        cairo_close_path(cr);
        pen.Solid(colour, 0.8);
        if (variant == 2) {
            // Branching weed carries small round bladders.
            for (int s = 3; s < kSteps; s += 3) {
                Ellipse(cr, xs[s] + width * 1.4, ys[s], 1.4, 1.6);
                pen.Solid(Lighter(colour, 0.2), 0.6);
            }
        }
    }
    return image;
}

// A steel pipe piece joined towards its filled neighbours: code bits 1 up, 2 right, 4 down, 8 left.
Surface Pipe(int code, Look look) {
    Surface image(30, 30);
    Context context = image.Context();
    cairo_t* cr = context.get();
    Pen pen(cr, look);
    const Rgb steel = Hex(0x8E9AAE), dark = Hex(0x4A5466), rivet = Hex(0xD8DEE8);
    cairo_translate(cr, 15, 15);
    // Bit number and quarter turns go together: side 1 (bit value 2) turns the upward arm to the
    // right. Code 5 = 1 + 4 draws sides 0 and 2, a vertical pipe.
    for (int side = 0; side < 4; ++side) {
        if (!(code & (1 << side)))
            continue;
        // Without the save and restore the rotations would add up from one side to the next.
        cairo_save(cr);
        cairo_rotate(cr, side * kPi / 2);
        // Arm pointing up in its own frame, with a flange at the cell edge.
        cairo_rectangle(cr, -8, -15, 16, 15);
        pen.Solid(steel, 1.0);
        cairo_rectangle(cr, -10.5, -15, 21, 3.5);
        pen.Solid(Lighter(steel, 0.1), 1.0);
        for (double x : {-7.5, 7.5}) {
            Ellipse(cr, x, -13.3, 1.1, 1.1);
            pen.Flat(rivet, 0.5);
        }
        cairo_move_to(cr, -4, -12);
        cairo_line_to(cr, -4, -2);
        pen.Line(Lighter(steel, 0.5), 1.6, 0.7);
        cairo_restore(cr);
    }
    if (code == 0) {
        // A lone heavy piece: a riveted steel block.
        RoundedRect(cr, -13, -13, 26, 26, 3);
        pen.Solid(steel, 1.2);
        RoundedRect(cr, -9, -9, 18, 18, 2);
        pen.Solid(Darker(steel, 0.1), 0.8);
        // The rivets sit at 10.5, in the rim between the inner plate's edge at 9 and the block's
        // edge at 13.
        for (double x : {-10.5, 10.5})
            for (double y : {-10.5, 10.5}) {
                Ellipse(cr, x, y, 1.3, 1.3);
                pen.Flat(rivet, 0.5);
            }
    } else {
        // The hub comes after the arms so that, in the painted look, it covers their inner ends
        // where they meet.
        Ellipse(cr, 0, 0, 10, 10);
        pen.Solid(steel, 1.1);
        Ellipse(cr, 0, 0, 5.5, 5.5);
        pen.Solid(dark, 0.8);
        Ellipse(cr, -1.5, -1.5, 2, 2);
        pen.Flat(Lighter(steel, 0.4), 0, 0.6);
    }
    return image;
}

// Stretches the source to exactly width by height; the two axes scale independently, so
// proportions may change. The source must not have a zero side, as both are divisors.
Surface Scaled(const Surface& source, int width, int height) {
    Surface image(width, height);
    Context context = image.Context();
    // The scale has to be set before the source surface, because cairo fixes a source to the
    // transformation in force when it is set. The casts prevent integer division, which would turn
    // 45 / 60 into 0.
    cairo_scale(context.get(), static_cast<double>(width) / source.Width(),
                static_cast<double>(height) / source.Height());
    source.Flush();
    cairo_set_source_surface(context.get(), source.Get(), 0, 0);
    cairo_paint(context.get());
    return image;
}

// The mirror's own pictures of the fish, narrowed to three quarters as the mirror shows the room.
void MirrorFish(Output& out, const Fish& fish, const std::string& prefix) {
    auto save = [&](const std::string& name, double yaw) {
        Pose pose;
        pose.yaw = yaw;
        // The integer steps take three quarters and round down to an even width: 90 becomes 67,
        // then 66. The height stays as it is.
        Surface image = Scaled(RenderCritter(fish, pose, Look::Painted), fish.Width() * 3 / 4 / 2 * 2, fish.Height());
        out.SavePng(kObjects + "oldfish/" + prefix + name + ".png", image);
    };
    // The yaw runs from 180 through 140, 90 and 40 to 0, so L, Turn1, Turn2, Turn3, R is a turn
    // from one side to the other.
    save("L", 180);
    save("R", 0);
    save("Turn1", 140);
    save("Turn2", 90);
    save("Turn3", 40);
}

// Writes three layers of equal size: the back with the glass, an empty canvas, and the front with
// the frame. The coordinates are written out for a size of 60 and do not follow the constant.
void Mirror(Output& out) {
    const int size = 60;
    const Rgb brass = Hex(0xD8A040);
    {
        Surface back(size, size);
        Context context = back.Context();
        cairo_t* cr = context.get();
        Pen pen(cr, Look::Painted);
        RoundedRect(cr, 2, 2, 56, 56, 8);
        pen.Solid(brass, 1.2);
        RoundedRect(cr, 7, 7, 46, 46, 5);
        // The gradient runs from 7 to 53, the top and bottom of the glass rectangle. It is set on
        // the context directly, since Pen derives its shading from a single base colour.
        cairo_pattern_t* glass = cairo_pattern_create_linear(0, 7, 0, 53);
        cairo_pattern_add_color_stop_rgb(glass, 0, 0.55, 0.78, 0.86);
        cairo_pattern_add_color_stop_rgb(glass, 1, 0.16, 0.38, 0.5);
        cairo_set_source(cr, glass);
        cairo_fill(cr);
        // The context holds its own reference to the pattern; this releases the one from its
        // creation.
        cairo_pattern_destroy(glass);
        out.SavePng(kObjects + "mirror2x2a.png", back);
    }
    // The canvas the game paints the reflected fish into: transparent, the size of the mirror.
    out.SavePng(kObjects + "mirror2x2-reflection.png", Surface(size, size));
    {
        Surface front(size, size);
        Context context = front.Context();
        cairo_t* cr = context.get();
        Pen pen(cr, Look::Painted);
        // The frame again, over the reflection's edges, and a sheen across the glass.
        RoundedRect(cr, 2, 2, 56, 56, 8);
        RoundedRect(cr, 7, 7, 46, 46, 5);
        // Both rectangles are in one path and run the same way round, so the winding rule would
        // fill the glass too. Even-odd counts the inner area twice and leaves it open for the
        // layers behind.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        pen.Solid(brass, 1.2);
        // The rule stays set on the context, so it is put back for the shapes that follow.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_move_to(cr, 12, 40);
        cairo_line_to(cr, 38, 10);
        cairo_line_to(cr, 46, 10);
        cairo_line_to(cr, 18, 44);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
        cairo_fill(cr);
        for (double x : {5.0, 55.0})
            for (double y : {5.0, 55.0}) {
                Ellipse(cr, x, y, 1.6, 1.6);
                pen.Flat(Hex(0xFFF0C0), 0.5);
            }
        out.SavePng(kObjects + "mirror2x2b.png", front);
    }
}

// Frames 0 to 19 are 20 positions; frame 19 is at 0.95, so the loop does not show its first
// picture twice. The range and the count given to Cycle must change together.
void SeaStars(Output& out) {
    out.SaveFrames(kObjects + "Seastar", 0, 19, [](int i) { return SeaStar(Cycle(i, 20), Look::Painted); });
    out.SaveFrames(kObjects + "VR-seastar", 0, 19, [](int i) { return SeaStar(Cycle(i, 20), Look::Hologram); });
}

void SeaweedPieces(Output& out) {
    struct Piece {
        const char* name;
        int w, h;
    };
    for (const Piece& piece : {Piece{"1x1", 1, 1}, Piece{"2x1", 2, 1}, Piece{"1x2", 1, 2}})
        for (int variant = 1; variant <= 3; ++variant)
            for (auto [folder, look] :
                 {std::pair{"seaweed/", Look::Painted}, std::pair{"VR-seaweed/", Look::Hologram}}) {
                // Gives folders such as "seaweed/2x1-03", each holding 12 frames.
                std::string name = kObjects + folder + piece.name + "-0" + std::to_string(variant);
                // The references stay valid because SaveFrames draws every frame before it
                // returns. look is a structured binding, so it gets a capture of its own.
                out.SaveFrames(name, 0, 11, [&, look = look](int i) {
                    return Seaweed(piece.w, piece.h, variant, Cycle(i, 12), look);
                });
            }
}

// The frame number is the neighbour code itself: 0013.png has 1 + 4 + 8, joined up, down and left.
void Pipes(Output& out) {
    out.SaveFrames(kObjects + "pipe", 0, 15, [](int code) { return Pipe(code, Look::Painted); });
    out.SaveFrames(kObjects + "VR-pipe", 0, 15, [](int code) { return Pipe(code, Look::Hologram); });
}

}  // namespace

// Only adds entries to the list; drawing happens when a job is called with an Output. The fish are
// built inside the mirror job, so nothing has to outlive this function.
void AddObjectJobs(std::vector<Job>& jobs) {
    jobs.push_back({"sea stars", SeaStars});
    jobs.push_back({"seaweed", SeaweedPieces});
    jobs.push_back({"pipes", Pipes});
    jobs.push_back({"mirror", [](Output& out) {
                        Mirror(out);
                        MirrorFish(out, Fish(Fish::Big()), "bfish");
                        MirrorFish(out, Fish(Fish::Small()), "sfish");
                    }});
}

}  // namespace artgen
