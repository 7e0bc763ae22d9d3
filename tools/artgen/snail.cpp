#include "snail.h"

#include <cmath>
#include <functional>

#include "critter.h"
#include "motion.h"
#include "output.h"

namespace artgen {
namespace {

constexpr int kSize = 60;        // art size: the cell in the middle, room around it for corners
constexpr double kFloor = 15.0;  // the cell's floor below the centre
constexpr double kPi = 3.141592653589793;

const Rgb kShell = Hex(0xC7782E);
const Rgb kShellLight = Hex(0xF2C46A);
const Rgb kSkin = Hex(0xE9D6A8);

struct SnailPose {
    double crawl = 0;   // position in one crawling step
    double moving = 0;  // 1 while crawling
    double mouth = 0;
    double lid = 0;
    double front = 0;      // 0 looking ahead (right), 1 looking at the player
    double shellOnly = 0;  // 1: an empty shell, the snail gone
    bool rosy = false;     // the shell of a room's second snail
};

void DrawSnail(Pen& pen, const SnailPose& p) {
    cairo_t* cr = pen.Cr();
    // While crawling the head reaches forward first and the shell follows.
    double reach = p.moving * 2.5 * std::sin(kPi * p.crawl);
    double drag = p.moving * 1.5 * std::sin(kPi * std::max(0.0, p.crawl * 1.3 - 0.3));
    double shellX = -3 + drag - 1.0, shellY = kFloor - 11.5;
    if (p.shellOnly < 1) {
        // Foot along the floor, with a ripple that runs backwards while moving.
        double headX = 10 + reach;
        cairo_move_to(cr, -13 + drag, kFloor);
        cairo_line_to(cr, headX + 4, kFloor);
        cairo_curve_to(cr, headX + 6.5, kFloor - 1, headX + 6.5, kFloor - 6, headX + 4, kFloor - 9);
        cairo_curve_to(cr, headX + 1, kFloor - 11, headX - 3, kFloor - 9, headX - 4, kFloor - 5);
        cairo_line_to(cr, -11 + drag, kFloor - 4);
        cairo_curve_to(cr, -13 + drag, kFloor - 3.5, -14 + drag, kFloor - 1, -13 + drag, kFloor);
        cairo_close_path(cr);
        pen.Solid(kSkin, 1.0);
        for (int k = 0; k < 4; ++k) {
            double x = -9 + k * 5 + 5 * std::fmod(p.crawl * p.moving * 2 + 1, 1.0);
            cairo_move_to(cr, x, kFloor - 0.5);
            cairo_line_to(cr, x + 1.5, kFloor - 2.5);
            pen.Line(Darker(kSkin, 0.3), 0.7, 0.7);
        }
        // Eye stalks: ahead, or spread towards the player.
        double sway = 0.8 * Wave(p.crawl, 1) * p.moving + 0.6 * p.mouth;
        for (int k = 0; k < 2; ++k) {
            double spread = k == 0 ? -1 : 1;
            double baseX = headX + 0.5 + spread * 1.0, baseY = kFloor - 9.5;
            double tipX = baseX + (3.5 + spread * 1.5 + sway) * (1 - p.front) + spread * 4.5 * p.front;
            double tipY = baseY - 9 + (k == 0 ? 1.2 : 0) * (1 - p.front);
            cairo_move_to(cr, baseX, baseY);
            cairo_curve_to(cr, baseX, baseY - 4, tipX - 0.5, tipY + 3, tipX, tipY);
            pen.Line(Darker(kSkin, 0.45), 2.2);
            cairo_move_to(cr, baseX, baseY);
            cairo_curve_to(cr, baseX, baseY - 4, tipX - 0.5, tipY + 3, tipX, tipY);
            pen.Line(kSkin, 1.2);
            Ellipse(cr, tipX, tipY, 2.1, 2.1);
            pen.Flat(Hex(0xFFFFFF), 0.6);
            double look = 0.7 * (1 - p.front);
            Ellipse(cr, tipX + look, tipY + 0.2 * p.front, 1.15, 1.2);
            pen.Flat(Hex(0x1A1A22));
            if (p.lid > 0.01) {
                cairo_save(cr);
                Ellipse(cr, tipX, tipY, 2.2, 2.2);
                cairo_clip(cr);
                cairo_rectangle(cr, tipX - 2.5, tipY - 2.5, 5, 4.6 * p.lid);
                pen.Flat(kSkin);
                cairo_restore(cr);
            }
        }
        // Mouth at the front of the head (under the stalks when facing the player).
        double mx = headX + 4.5 * (1 - p.front) + 0.5 * p.front, my = kFloor - 4.5;
        if (p.mouth > 0.05) {
            Ellipse(cr, mx, my, 1.4, 0.4 + 1.6 * p.mouth);
            pen.Flat(Hex(0x5A2020), 0.5);
        } else {
            cairo_move_to(cr, mx - 1.5, my - 0.3);
            cairo_curve_to(cr, mx - 0.5, my + 0.8, mx + 0.5, my + 0.8, mx + 1.5, my - 0.3);
            pen.Line(Darker(kSkin, 0.6), 0.7);
        }
    }
    // Shell: a spiral of three turns, lit from above.
    const Rgb shell = p.rosy ? Hex(0xC8508A) : kShell, shellLight = p.rosy ? Hex(0xF2A0C8) : kShellLight;
    Ellipse(cr, shellX, shellY, 10, 9.5);
    pen.Solid(shell, 1.1);
    cairo_move_to(cr, shellX + 0.5, shellY + 0.5);
    for (int i = 0; i <= 60; ++i) {
        double a = i / 60.0 * kTau * 2.6;
        double r = 0.5 + i / 60.0 * 8.2;
        cairo_line_to(cr, shellX + 0.5 + r * std::cos(a), shellY + 0.5 + r * std::sin(a) * 0.95);
    }
    pen.Line(Darker(shell, 0.5), 1.3);
    Ellipse(cr, shellX - 3, shellY - 4.5, 3.5, 2);
    pen.Flat(shellLight, 0, 0.55);
}

// Draws an upright snail through the given placement (art pixels, centred on the cell).
Surface RenderSnail(const SnailPose& pose, Look look, const cairo_matrix_t* place = nullptr, int size = kSize) {
    Surface image(size, size);
    Context context = image.Context();
    cairo_t* cr = context.get();
    cairo_translate(cr, size / 2.0, size / 2.0);
    if (place)
        cairo_transform(cr, place);
    Pen pen(cr, look);
    DrawSnail(pen, pose);
    return image;
}

// The game turns a snail's art by its stick direction: for the side it now clings to, the matrix that
// maps the stored frame onto the screen. With M that turn, a frame drawn through M^-1 * P appears on
// the screen with the placement P.
cairo_matrix_t Inverse(cairo_matrix_t m) {
    cairo_matrix_invert(&m);
    return m;
}

cairo_matrix_t Then(const cairo_matrix_t& first, const cairo_matrix_t& second) {
    cairo_matrix_t result;
    cairo_matrix_multiply(&result, &first, &second);
    return result;
}

// A rotation on the screen, clockwise as seen for positive angles (y grows downwards).
cairo_matrix_t Turned(double degrees) {
    cairo_matrix_t m;
    cairo_matrix_init_rotate(&m, degrees * kPi / 180.0);
    return m;
}

cairo_matrix_t Moved(double x, double y) {
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, x, y);
    return m;
}

// Right-looking snail on a floor, the wall ahead: it climbs onto the wall without leaving its cell. The
// game already turns the frame to the wall (a quarter turn anticlockwise); the snail turns with it.
cairo_matrix_t InnerCorner(double t) {
    cairo_matrix_t wall = Turned(-90);
    return Then(Turned(-90 * Smooth(t)), Inverse(wall));
}

// Right-looking snail at the end of a floor: it creeps over the edge and down the face below, into the
// cell diagonally ahead. The game moves the frame in a straight line from the old cell (one cell back,
// one up) and turns it to the new face (a quarter turn clockwise); the frames undo both and place the
// snail on its real path: along the top to the corner, round the corner, down the face.
cairo_matrix_t OuterCorner(double t) {
    const double cell = 30.0, half = 15.0;
    double footX, footY, angle;
    if (t < 0.3) {
        footX = -cell + half * (t / 0.3);
        footY = -half;
        angle = 0;
    } else if (t < 0.7) {
        footX = -half;
        footY = -half;
        angle = 90 * Smooth((t - 0.3) / 0.4);
    } else {
        footX = -half;
        footY = -half + half * ((t - 0.7) / 0.3);
        angle = 90;
    }
    cairo_matrix_t place = Then(Then(Moved(0, -kFloor), Turned(angle)), Moved(footX, footY));
    cairo_matrix_t slide = Moved(-cell * (1 - t), -cell * (1 - t));
    cairo_matrix_t face = Turned(90);
    return Then(Then(place, Inverse(slide)), Inverse(face));
}

struct SnailCounts {
    std::string prefix;
    std::string idleTalkPrefix;  // the idle talk folders are spelled in lower case in the VR look
    Look look;
    int walk, inner, outer, lookFrames, turnPlayer, toPlayerEnd, fromPlayerStart, turn;
};

void WriteSide(Output& out, const SnailCounts& c, bool left) {
    const std::string base = "Graphics/Critters/x30/Snail/";
    const std::string side = left ? "-l" : "-r";
    auto save = [&](const std::string& folder, int count, const std::function<Surface(int)>& frame) {
        out.SaveFrames(base + folder, 0, count - 1, [&](int i) {
            Surface image = frame(i);
            if (left)
                return image.Mirrored();
            return image;
        });
    };
    for (double talk : {0.0, 1.0}) {
        const std::string talking = talk > 0 ? "-talk" : "";
        save(c.prefix + "Walk" + side + talking, c.walk, [&](int i) {
            SnailPose p;
            p.crawl = Once(i, c.walk + 1);
            p.moving = 1;
            p.mouth = talk * TalkMouth(Cycle(i, c.walk), c.walk);
            return RenderSnail(p, c.look);
        });
        save(c.prefix + "Inner" + side + talking, c.inner, [&](int i) {
            SnailPose p;
            p.mouth = talk * TalkMouth(Cycle(i, c.inner), c.inner);
            cairo_matrix_t m = InnerCorner(Once(i, c.inner));
            return RenderSnail(p, c.look, &m);
        });
        save(c.prefix + "Outer" + side + talking, c.outer, [&](int i) {
            SnailPose p;
            double t = Once(i, c.outer);
            p.crawl = std::fmod(t * 2, 1.0);
            p.moving = 1;
            p.mouth = talk * TalkMouth(Cycle(i, c.outer), c.outer);
            cairo_matrix_t m = OuterCorner(t);
            return RenderSnail(p, c.look, &m);
        });
    }
    save(c.idleTalkPrefix + "idle-talk" + side, c.walk == 18 ? 18 : 9, [&](int i) {
        int n = c.walk == 18 ? 18 : 9;
        SnailPose p;
        p.mouth = TalkMouth(Cycle(i, n), n);
        p.lid = Blink(Cycle(i, n)) * 0.0;
        return RenderSnail(p, c.look);
    });
    save(c.prefix + "look-to-pl-face" + side + "-talk", c.lookFrames, [&](int i) {
        SnailPose p;
        p.front = 1;
        p.mouth = TalkMouth(Cycle(i, c.lookFrames), c.lookFrames);
        p.lid = Blink(Cycle(i, c.lookFrames));
        return RenderSnail(p, c.look);
    });
    save(c.prefix + "Turn-turn-pl" + side, c.turnPlayer, [&](int i) {
        SnailPose p;
        if (i <= c.toPlayerEnd)
            p.front = Smooth(static_cast<double>(i) / c.toPlayerEnd);
        else
            p.front = 1 - Smooth(static_cast<double>(i - c.fromPlayerStart) / (c.turnPlayer - 1 - c.fromPlayerStart));
        return RenderSnail(p, c.look);
    });
    // Turning round: the stored frames of the right-looking set start looking left.
    save(c.prefix + "Turn" + side, c.turn, [&](int i) {
        double yaw = 180.0 * (1 - Once(i, c.turn));
        double squeeze = std::cos(yaw * kPi / 180.0);
        if (std::fabs(squeeze) < 0.2)
            squeeze = squeeze < 0 ? -0.2 : 0.2;
        SnailPose p;
        p.front = Smooth(1 - std::fabs(yaw - 90) / 90) * 0.8;
        cairo_matrix_t m;
        cairo_matrix_init_scale(&m, squeeze, 1);
        return RenderSnail(p, c.look, &m);
    });
}

}  // namespace

Surface SnailPortrait(bool second, double scale) {
    cairo_matrix_t enlarge;
    cairo_matrix_init_scale(&enlarge, scale, scale);
    SnailPose pose;
    pose.rosy = second;
    return RenderSnail(pose, Look::Painted, &enlarge, static_cast<int>(kSize * scale));
}

void WriteSnailArt(Output& out) {
    const SnailCounts normal{"", "", Look::Painted, 18, 18, 37, 36, 18, 8, 9, 13};
    const SnailCounts vr{"VR-", "vr-", Look::Hologram, 12, 9, 13, 12, 11, 5, 5, 7};
    for (const SnailCounts* c : {&normal, &vr})
        for (bool left : {false, true})
            WriteSide(out, *c, left);

    const std::string base = "Graphics/Critters/x30/Snail/";
    SnailPose empty;
    empty.shellOnly = 1;
    Surface shell = RenderSnail(empty, Look::Painted);
    out.SavePng(base + "snail-skel-r.png", shell);
    out.SavePng(base + "snail-skel-l.png", shell.Mirrored());
    out.SavePng(base + "VR-snail-skel-l.png", RenderSnail(empty, Look::Hologram).Mirrored());
    out.SavePng(base + "snail-glow.png", GlowImage(40, 40));
}

}  // namespace artgen
