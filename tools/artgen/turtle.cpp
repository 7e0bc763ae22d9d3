/*
 * Draws the turtle from vector shapes in a side and a front view, posed by phase, beat, push,
 * mouth and lid. Parts are painted back to front, so later ones hide the joins of earlier ones and
 * the order of the calls is part of the picture. Both views share the flipper and eye helpers.
 * InFace then tells which points belong to the face; it has its own numbers for the head's place
 * and size, so a head that moves needs a change there too.
 */
#include "turtle.h"

#include <cmath>

#include "motion.h"

namespace artgen {
namespace {

const Rgb kShell = Hex(0x9C5C26);
const Rgb kPlate = Hex(0xC98A3A);
const Rgb kSkin = Hex(0xC8B45A);
const Rgb kSpot = Hex(0x7E6A2A);
const Rgb kBelly = Hex(0xF0DC96);

constexpr double kNeckCut = 27.0;  // the head, from here forward, is the face layer
// The side view's head reaches 10 to either side of kHeadX, so its back edge lies at 37 - 10 = 27,
// exactly at kNeckCut. Move the two together.
constexpr double kHeadX = 37.0, kHeadY = -1.0;

// The shape is drawn along +x from its root and then turned. As y points down, angles grow
// clockwise: 2.3 points backwards and down.
void Flipper(Pen& pen, double rootX, double rootY, double angle, double length, double width, Rgb skin) {
    cairo_t* cr = pen.Cr();
    cairo_save(cr);
    cairo_translate(cr, rootX, rootY);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, -width * 0.5);
    cairo_curve_to(cr, length * 0.4, -width * 0.9, length * 0.85, -width * 0.4, length, width * 0.15);
    cairo_curve_to(cr, length * 0.7, width * 0.45, length * 0.3, width * 0.6, 0, width * 0.5);
    cairo_close_path(cr);
    pen.Solid(skin, 1.0);
    Ellipse(cr, length * 0.45, 0, width * 0.16, width * 0.12);
    pen.Flat(kSpot, 0, 0.8);
    Ellipse(cr, length * 0.7, width * 0.05, width * 0.12, width * 0.1);
    pen.Flat(kSpot, 0, 0.8);
    cairo_restore(cr);
}

void Eye(Pen& pen, double x, double y, double r, double lid) {
    cairo_t* cr = pen.Cr();
    Ellipse(cr, x, y, r, r * 0.9);
    pen.Flat(Hex(0xFFF8E8), 0.7);
    Ellipse(cr, x + r * 0.25, y, r * 0.6, r * 0.6);
    pen.Flat(Hex(0x1E1A14));
    Ellipse(cr, x + r * 0.05, y - r * 0.3, r * 0.22, r * 0.22);
    pen.Flat(Hex(0xFFFFFF));
    // A heavy upper lid, half down even when awake: the turtle's calm look.
    double closed = 0.3 + 0.7 * lid;
    // The lid's rectangle is wider than the eye and is trimmed by this clip. A Cairo clip can only
    // shrink, so the restore below is what lifts it for later drawing.
    cairo_save(cr);
    Ellipse(cr, x, y, r * 1.1, r * 1.0);
    cairo_clip(cr);
    // With lid 0, closed is 0.3 and the lid ends 0.54 r above the eye's centre; with lid 1 it ends
    // r below it, at the bottom of the clip.
    cairo_rectangle(cr, x - r * 1.3, y - r * 1.2, r * 2.6, 2.2 * r * closed);
    pen.Flat(Darker(kSkin, 0.12));
    cairo_move_to(cr, x - r * 1.2, y - r * 1.1 + 2.2 * r * closed);
    cairo_line_to(cr, x + r * 1.2, y - r * 1.1 + 2.2 * r * closed);
    pen.Line(Darker(kSkin, 0.6), 0.8);
    cairo_restore(cr);
}

}  // namespace

void Turtle::DrawSide(Pen& pen, const Pose& pose) const {
    cairo_t* cr = pen.Cr();
    // The beat scales both swings, so 0 holds the flippers still. Even with stroke at -1 and push
    // at 1 the near front flipper stands at 2.45 - 0.45 - 0.3 = 1.7, past the quarter turn of
    // 1.57, and so still points backwards, away from the face.
    const double stroke = Wave(pose.phase, 1) * pose.beat;
    const double rear = Wave(pose.phase, 1, 0.3) * pose.beat;
    const double push = pose.push;

    // Far flippers, behind the shell.
    Flipper(pen, 6, 6, 2.3 + 0.4 * stroke - 0.2 * push, 24, 8, Darker(kSkin, 0.25));
    Flipper(pen, -26, 8, 2.6 - 0.3 * rear, 12, 6, Darker(kSkin, 0.25));
    // Tail.
    cairo_move_to(cr, -32, 4);
    cairo_line_to(cr, -42, 9 + rear);
    cairo_line_to(cr, -31, 10);
    cairo_close_path(cr);
    pen.Solid(kSkin, 0.9);
    // Neck and head.
    cairo_move_to(cr, 16, -4);
    cairo_curve_to(cr, 22, -7, 28, -8, kHeadX - 2, kHeadY - 7);
    cairo_line_to(cr, kHeadX - 2, kHeadY + 6);
    cairo_curve_to(cr, 28, 8, 22, 9, 16, 10);
    cairo_close_path(cr);
    pen.Solid(kSkin, 1.0);
    Ellipse(cr, 22, 1, 2.0, 1.6);
    pen.Flat(kSpot, 0, 0.8);
    Ellipse(cr, kHeadX, kHeadY, 10, 7.5);
    pen.Solid(kSkin, 1.1);
    Ellipse(cr, kHeadX - 3, kHeadY - 4.5, 1.6, 1.2);
    pen.Flat(kSpot, 0, 0.8);
    Eye(pen, kHeadX + 2.5, kHeadY - 2.2, 2.8, pose.lid);
    // Beak and mouth.
    const double mx = kHeadX + 9, my = kHeadY + 2.5;
    // Up to 0.05 the mouth is a closed line, not a sliver of an opening. At 1 the opening is 5.5
    // deep.
    if (pose.mouth > 0.05) {
        double open = 1 + 4.5 * pose.mouth;
        cairo_move_to(cr, mx - 7, my);
        cairo_line_to(cr, mx + 1.5, my - 0.5);
        cairo_line_to(cr, mx - 0.5, my + open);
        cairo_curve_to(cr, mx - 3, my + open * 0.9, mx - 6, my + 1, mx - 7, my);
        cairo_close_path(cr);
        pen.Flat(Hex(0x5A1A14), 0.8);
    } else {
        cairo_move_to(cr, mx - 7, my + (push > 0 ? -0.3 : 0.5));
        cairo_curve_to(cr, mx - 4, my + 1.5, mx - 1, my + 0.5, mx + 1, my - 0.5);
        pen.Line(Darker(kSkin, 0.65), 1.0);
    }
    if (push > 0) {
        cairo_move_to(cr, kHeadX - 1, kHeadY - 6.5);
        cairo_line_to(cr, kHeadX + 5, kHeadY - 4.5);
        pen.Line(Darker(kSkin, 0.6), 1.1);
    }

    // Shell: a dome over a pale belly plate, with a rim of small plates.
    cairo_move_to(cr, -34, 6);
    cairo_curve_to(cr, -34, -16, -18, -24, -4, -24);
    cairo_curve_to(cr, 12, -24, 24, -14, 24, 4);
    cairo_curve_to(cr, 14, 12, -24, 12, -34, 6);
    cairo_close_path(cr);
    // The outline is needed again below, once to fill the shell and once to clip its plates. The
    // copy belongs to this method and is freed after its last use.
    cairo_path_t* shell = cairo_copy_path(cr);
    cairo_move_to(cr, -30, 6);
    cairo_curve_to(cr, -20, 14, 14, 14, 22, 5);
    cairo_line_to(cr, 22, 9);
    cairo_curve_to(cr, 12, 16, -20, 16, -30, 9);
    cairo_close_path(cr);
    pen.Solid(kBelly, 0.9);
    cairo_append_path(cr, shell);
    pen.Solid(kShell, 1.2);
    cairo_save(cr);
    cairo_append_path(cr, shell);
    // The clip keeps the plates and the rim line on the dome: the line runs on to x = 26, while
    // the dome ends at 24.
    cairo_clip(cr);
    // Plates: a middle row and a lower row, lighter in the middle of each.
    static constexpr double kPlates[][4] = {{-20, -14, 8, 6.5}, {-5, -17, 8.5, 6.5}, {10, -12, 7.5, 6}, {-26, -1, 6, 5},
                                            {-13, -3, 6.5, 5},  {1, -4, 6.5, 5},     {14, 0, 5.5, 4.5}};
    for (const auto& p : kPlates) {
        Ellipse(cr, p[0], p[1], p[2], p[3]);
        pen.Solid(kPlate, 0.9);
    }
    cairo_move_to(cr, -34, 4);
    cairo_curve_to(cr, -20, 10, 12, 10, 26, 2);
    pen.Line(Darker(kShell, 0.45), 1.6, 0.8);
    cairo_restore(cr);
    cairo_path_destroy(shell);

    // Near flippers, in front. They sweep down and back and never reach the head, which is the face layer.
    Flipper(pen, 12, 8, 2.45 + 0.45 * stroke - 0.3 * push, 28, 9, kSkin);
    Flipper(pen, -24, 10, 2.75 - 0.35 * rear, 13, 6.5, kSkin);
}

void Turtle::DrawFront(Pen& pen, const Pose& pose) const {
    cairo_t* cr = pen.Cr();
    const double stroke = Wave(pose.phase, 1) * pose.beat;
    for (double side : {-1.0, 1.0}) {
        cairo_save(cr);
        // A scale of -1 mirrors the whole flipper, swing included, so both sides beat in step from
        // one set of numbers.
        cairo_scale(cr, side, 1);
        Flipper(pen, 16, 8, 0.35 + 0.35 * stroke, 24, 8.5, kSkin);
        cairo_restore(cr);
    }
    // The shell from the front: a wide dome with its rim.
    cairo_move_to(cr, -34, 4);
    cairo_curve_to(cr, -34, -20, 34, -20, 34, 4);
    cairo_curve_to(cr, 22, 10, -22, 10, -34, 4);
    cairo_close_path(cr);
    pen.Solid(kShell, 1.2);
    Ellipse(cr, 0, -8, 12, 7);
    pen.Solid(kPlate, 0.9);
    Ellipse(cr, -20, -3, 8, 5.5);
    pen.Solid(kPlate, 0.9);
    Ellipse(cr, 20, -3, 8, 5.5);
    pen.Solid(kPlate, 0.9);
    Ellipse(cr, 0, 12, 22, 6);
    pen.Solid(kBelly, 0.9);
    // Head.
    Ellipse(cr, 0, 8, 11, 9);
    pen.Solid(kSkin, 1.1);
    Ellipse(cr, -3, 1.5, 1.6, 1.1);
    pen.Flat(kSpot, 0, 0.8);
    Ellipse(cr, 3.5, 2, 1.3, 1.0);
    pen.Flat(kSpot, 0, 0.8);
    for (double side : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, side * 5, 6);
        // Eye sets the pupil a little towards +x. Scaling by -side turns that towards the middle
        // on both sides, so the pupils look slightly inwards.
        cairo_scale(cr, -side, 1);
        Eye(pen, 0, 0, 2.8, pose.lid);
        cairo_restore(cr);
    }
    if (pose.mouth > 0.05) {
        // Fully open, the mouth is 4 high each way around y = 13 and so ends at 17, just at the
        // head's lower edge.
        Ellipse(cr, 0, 13, 4.5, 0.8 + 3.2 * pose.mouth);
        pen.Flat(Hex(0x5A1A14), 0.8);
    } else {
        cairo_move_to(cr, -5, 12.5);
        cairo_curve_to(cr, -2, 14.5, 2, 14.5, 5, 12.5);
        pen.Line(Darker(kSkin, 0.65), 1.0);
    }
}

bool Turtle::InFace(View view, double x, double y) const {
    switch (view) {
        case View::Side:
            return x >= kNeckCut;
        case View::Front: {
            // The same centre as the head's ellipse of 11 by 9, but slightly larger, so that its
            // outline counts as face too. The point (11.5, 8) lies outside the head's own radius,
            // yet gives about 0.95 and is in.
            double dx = x / 11.8, dy = (y - 8) / 9.6;
            return dx * dx + dy * dy <= 1.0;
        }
        case View::Back:
            return false;
    }
    return false;
}

}  // namespace artgen
