/*
 * Draws the crabs as vector shapes with cairo and saves their animations as numbered frames. A
 * CrabPose holds the animated state of one frame and a CrabLooks the fixed shape and colours;
 * Render joins the two on a fresh surface through CrabDrawing, which keeps nothing from one frame
 * to the next. WriteCrabArt runs WriteSet once painted and once as a hologram, and WriteSet turns
 * each frame number into a pose. Coordinates start at the image centre with y growing downwards,
 * so raising a part means subtracting from its y.
 */
#include "crab.h"

#include <cmath>

#include "critter.h"
#include "motion.h"
#include "output.h"

namespace artgen {
namespace {

constexpr double kFloor = 15.0;  // the cell's floor, below the art's centre

// All members default to zero, which is a crab standing still, facing right, with eyes open and
// mouth shut. An animation therefore sets only what it moves, and a new member needs zero as its
// neutral value or the existing animations change.
struct CrabPose {
    double walk = 0;      // position in the stepping cycle
    double stepping = 0;  // 1 while walking, 0 standing still
    double sit = 0;       // 0 standing, 1 resting flat on the floor
    double mouth = 0;
    double lid = 0;
    double front = 0;   // 0 looking the way it faces (right), 1 looking at the player
    double push = 0;    // claws pressed against something on the right
    double crouch = 0;  // legs bent before or after a jump (negative: stretched)
    double lift = 0;    // height above the floor, in pixels
    double tuck = 0;    // legs drawn in while in the air
    double wave = 0;    // claws gesturing
};

class CrabDrawing {
public:
    CrabDrawing(const CrabLooks& looks, Pen& pen) : m(looks), mPen(pen), mCr(pen.Cr()) {}

    // Places the shell from the floor upwards, then paints back to front: legs and arms come first
    // so that the shell covers their roots, eyes and mouth last. For the small crab (h = 6.5) the
    // standing height is 6.5 * 0.6 + 5 = 8.9, so cy is 15 - 8.9 = 6.1; sitting multiplies the
    // height by 0.45, which puts cy near 11.
    void Draw(const CrabPose& p) {
        const double h = m.bodyHeight;
        // Height of the shell's centre above the floor: legs hold it up, sitting brings it down.
        double stand = (h * 0.6 + 5.0) * (1 - 0.55 * p.sit) * (1 - 0.35 * std::max(0.0, p.crouch)) *
                       (1 + 0.25 * std::max(0.0, -p.crouch));
        double bob = 0.7 * p.stepping * std::fabs(Wave(p.walk, 2));
        double cy = kFloor - stand - p.lift - bob;
        double cx = 1.5 * p.push;

        for (int side : {-1, 1})
            for (int k = 0; k < m.legsPerSide; ++k)
                Leg(p, side, k, cx, cy);
        for (int side : {-1, 1})
            Arm(p, side, cx, cy);
        Shell(p, cx, cy);
        Eyes(p, cx, cy);
        Mouth(p, cx, cy);
    }

private:
    void Leg(const CrabPose& p, int side, int k, double cx, double cy) {
        const double w = m.bodyWidth, h = m.bodyHeight;
        // Runs from 0 at the innermost leg to 1 at the outermost: with 4 legs it is 0, 1/3, 2/3,
        // 1. The max keeps a crab with one leg per side from dividing by zero.
        double spread = static_cast<double>(k) / std::max(1, m.legsPerSide - 1);
        double rootX = cx + side * w * (0.45 + 0.35 * spread);
        double rootY = cy + h * 0.35;
        // Alternate legs step together; each lifts its foot while it swings.
        double step = Wave(p.walk, 1, (k + (side > 0 ? 1 : 0)) * 0.5) * p.stepping;
        double reach = m.bodyHeight * 0.9 + 3.5 * spread + 2 * p.sit;
        double footX = rootX + side * reach + 2.0 * step;
        // Only the negative half of the step raises the foot, so it swings through the air one way
        // and slides along the floor the other. Lift is subtracted here just as it is from cy,
        // which keeps the legs from stretching when the whole crab leaves the floor.
        double footY = kFloor - std::max(0.0, -step) * 2.5 * p.stepping - p.lift;
        if (p.tuck > 0) {
            footX += (rootX + side * 3 - footX) * p.tuck;
            footY += (rootY + 4 - footY) * p.tuck;
        }
        double kneeX = rootX + side * reach * 0.7 + 1.0 * step;
        double kneeY = rootY - 3.0 - 1.5 * p.sit - 2 * std::max(0.0, p.crouch) + 2 * p.tuck;
        cairo_move_to(mCr, rootX, rootY);
        cairo_line_to(mCr, kneeX, kneeY);
        cairo_line_to(mCr, footX, footY);
        mPen.Line(Darker(m.shell, 0.55), 3.0);
        cairo_move_to(mCr, rootX, rootY);
        cairo_line_to(mCr, kneeX, kneeY);
        cairo_line_to(mCr, footX, footY);
        mPen.Line(Darker(m.shell, 0.08), 1.7);
    }

    void Arm(const CrabPose& p, int side, double cx, double cy) {
        const double w = m.bodyWidth, h = m.bodyHeight;
        // The claw on the side the crab faces is the bigger one; looking at the player both are alike.
        double size = m.claw * (side > 0 ? 1.0 + 0.3 * (1 - p.front) : 1.0);
        double raise = 2.5 * p.wave * Wave(p.walk, 1, side > 0 ? 0 : 0.5) + 3 * p.front * (side > 0 ? 1 : 0.6);
        double rootX = cx + side * w * 0.7, rootY = cy + h * 0.1;
        double elbowX = rootX + side * 4 * m.claw + (side > 0 ? 3 * p.push : 0);
        double elbowY = rootY - 2 - raise * 0.5;
        double handX = elbowX + side * 2 * m.claw + (side > 0 ? 4 * p.push : 1.5 * p.push);
        double handY = elbowY - 4 * m.claw - raise + 2 * p.push + 2 * p.sit;
        cairo_move_to(mCr, rootX, rootY);
        cairo_line_to(mCr, elbowX, elbowY);
        cairo_line_to(mCr, handX, handY);
        mPen.Line(Darker(m.shell, 0.55), 3.2 * m.claw);
        cairo_move_to(mCr, rootX, rootY);
        cairo_line_to(mCr, elbowX, elbowY);
        cairo_line_to(mCr, handX, handY);
        mPen.Line(m.shell, 2.0 * m.claw);
        // The pincer: a fat lower jaw and a thin upper finger that open and close.
        double open = 0.35 + 0.3 * std::fabs(Wave(p.walk, 1, side > 0 ? 0.1 : 0.6)) * (p.wave + p.stepping * 0.4);
        cairo_save(mCr);
        cairo_translate(mCr, handX, handY);
        // The negative x scale mirrors the pincer for the left arm, so the shape below is written
        // once, for the right. Up to the matching restore, all coordinates are in claw units.
        cairo_scale(mCr, side * size, size);
        cairo_rotate(mCr, -0.9 + 0.5 * p.push);
        Ellipse(mCr, 2.5, 0.6, 4.2, 2.6);
        mPen.Solid(m.claws, 0.9);
        cairo_save(mCr);
        cairo_translate(mCr, 0.5, -0.8);
        cairo_rotate(mCr, -open);
        cairo_move_to(mCr, 0, 0);
        cairo_curve_to(mCr, 2, -2.2, 5, -2.0, 6.5, -0.4);
        cairo_curve_to(mCr, 4.5, -0.6, 2.5, 0.2, 0, 0.6);
        cairo_close_path(mCr);
        mPen.Solid(m.claws, 0.8);
        cairo_restore(mCr);
        cairo_restore(mCr);
    }

    void Shell(const CrabPose& p, double cx, double cy) {
        const double w = m.bodyWidth, h = m.bodyHeight;
        // Sitting flattens only the upper outline. The curve rises three quarters of the way to
        // its control points, so the top lies 0.75 * 1.1h - 0.25 * 0.2h, about 0.78h, above the
        // centre, and about 0.68h when seated.
        double squash = 1 - 0.12 * p.sit;
        cairo_move_to(mCr, cx - w, cy + h * 0.2);
        cairo_curve_to(mCr, cx - w, cy - h * 1.1 * squash, cx + w, cy - h * 1.1 * squash, cx + w, cy + h * 0.2);
        cairo_curve_to(mCr, cx + w * 0.8, cy + h * 0.9, cx - w * 0.8, cy + h * 0.9, cx - w, cy + h * 0.2);
        cairo_close_path(mCr);
        mPen.Solid(m.shell, 1.1);
        // Rim teeth along the front edge and a pale underside.
        for (int side : {-1, 1})
            for (int k = 0; k < 2; ++k) {
                double x = cx + side * (w * (0.72 + 0.18 * k));
                cairo_move_to(mCr, x - side * 1.5, cy - h * 0.35 + k * 2);
                cairo_line_to(mCr, x + side * 1.8, cy - h * 0.55 + k * 2);
                cairo_line_to(mCr, x, cy - h * 0.05 + k * 2);
                cairo_close_path(mCr);
                mPen.Solid(m.shell, 0.7);
            }
        Ellipse(mCr, cx, cy + h * 0.45, w * 0.75, h * 0.3);
        mPen.Flat(Lighter(m.shell, 0.45), 0, 0.7);
        if (m.spotted) {
            // Each row holds x as a share of w, y as a share of h, and the radius as a share of w.
            // On the big crab (w = 21, h = 9.5) the first spot sits at -10.5, -3.3 from the
            // shell's centre, with radii of about 2.5 and 2.0.
            static constexpr double kSpots[][3] = {
                {-0.5, -0.35, 0.12}, {0.1, -0.55, 0.1}, {0.45, -0.3, 0.11}, {-0.15, -0.15, 0.08}};
            for (const auto& s : kSpots) {
                Ellipse(mCr, cx + s[0] * w, cy + s[1] * h, s[2] * w, s[2] * w * 0.8);
                mPen.Flat(m.spots, 0, 0.85);
            }
        }
    }

    void Eyes(const CrabPose& p, double cx, double cy) {
        const double w = m.bodyWidth, h = m.bodyHeight;
        double look = 0.9 * (1 - p.front);
        double droop = 2.5 * p.sit;
        for (int side : {-1, 1}) {
            double baseX = cx + side * w * 0.25, baseY = cy - h * 0.7;
            double tipX = baseX + side * 1.2 + look * 1.2, tipY = baseY - 5.5 + droop;
            cairo_move_to(mCr, baseX, baseY);
            cairo_line_to(mCr, tipX, tipY);
            mPen.Line(Darker(m.shell, 0.5), 2.4);
            cairo_move_to(mCr, baseX, baseY);
            cairo_line_to(mCr, tipX, tipY);
            mPen.Line(m.shell, 1.3);
            double r = 2.4 + 0.2 * m.claw;
            Ellipse(mCr, tipX, tipY - 1, r, r);
            mPen.Flat(Hex(0xFFFFFF), 0.7);
            Ellipse(mCr, tipX + look * 0.9, tipY - 1 + 0.2, r * 0.55, r * 0.6);
            mPen.Flat(Hex(0x15181E));
            Ellipse(mCr, tipX + look * 0.9 - 0.5, tipY - 1.7, r * 0.2, r * 0.2);
            mPen.Flat(Hex(0xFFFFFF));
            double lid = std::max(p.lid, 0.45 * p.sit);
            if (lid > 0.01) {
                // The lid is a shell-coloured rectangle let down from above the eye and clipped to
                // the eye's outline. Its top is at -1.2r and its height about 2.2r * lid, so the
                // seated crab's 0.45 ends just above the pupil's middle and 1 reaches the bottom.
                // Without the restore the clip would stay and cut away the eye drawn next.
                cairo_save(mCr);
                Ellipse(mCr, tipX, tipY - 1, r * 1.05, r * 1.05);
                cairo_clip(mCr);
                cairo_rectangle(mCr, tipX - r * 1.2, tipY - 1 - r * 1.2, r * 2.4, 2.2 * r * lid + 0.1);
                mPen.Flat(m.shell);
                cairo_restore(mCr);
            }
        }
    }

    void Mouth(const CrabPose& p, double cx, double cy) {
        const double h = m.bodyHeight;
        double mx = cx + 1.0 * (1 - p.front), my = cy - h * 0.05;
        if (p.mouth > 0.05) {
            Ellipse(mCr, mx, my, 2.2 * m.claw, (0.5 + 2.0 * p.mouth) * m.claw);
            mPen.Flat(Hex(0x4A0E14), 0.6);
        } else {
            cairo_move_to(mCr, mx - 2.2 * m.claw, my - 0.3);
            cairo_curve_to(mCr, mx - 1, my + 1.2, mx + 1, my + 1.2, mx + 2.2 * m.claw, my - 0.3);
            mPen.Line(Darker(m.shell, 0.6), 0.9);
        }
    }

    const CrabLooks& m;
    Pen& mPen;
    cairo_t* mCr;
};

// Scale enlarges the surface and the drawing together, so poses and looks stay in unscaled pixels.
// Translating before scaling puts the origin at the middle of the image: in the small crab's 48
// pixel high cell the floor is at 24 + 15 = 39.
Surface Render(const CrabLooks& looks, const CrabPose& pose, Look look, double scale = 1.0) {
    Surface image(static_cast<int>(looks.width * scale), static_cast<int>(looks.height * scale));
    Context context = image.Context();
    cairo_translate(context.get(), image.Width() / 2.0, image.Height() / 2.0);
    cairo_scale(context.get(), scale, scale);
    Pen pen(context.get(), look);
    CrabDrawing(looks, pen).Draw(pose);
    return image;
}

Surface Skeleton(const CrabLooks& looks, bool sitting, Look look) {
    CrabLooks bones = looks;
    bones.shell = Hex(0xEDE4CC);
    bones.claws = Hex(0xDCD2B8);
    bones.spots = Hex(0xC8BEA4);
    CrabPose pose;
    pose.sit = sitting ? 1 : 0;
    pose.lid = 1;
    return Render(bones, pose, look);
}

// One stepping cycle; walking and pushing take one cell per cycle.
CrabPose Walking(double t, double talk, int frames) {
    CrabPose p;
    p.walk = t;
    p.stepping = 1;
    p.mouth = talk > 0 ? TalkMouth(t, frames) : 0;
    return p;
}

// A jump: a crouch, the push off, legs drawn in while in the air, and the landing.
CrabPose Jumping(double t, bool sideways) {
    // The stages meet without a break: crouch goes from 0 to 1 by 0.15, to -1 by 0.3 and back to 0
    // by 0.85, then swells to 0.8 at 0.925 and returns to 0. Tuck peaks midway through the flight,
    // at t = 0.575. Moving a boundary means changing the divisors that go with it.
    CrabPose p;
    if (t < 0.15) {
        p.crouch = t / 0.15;
    } else if (t < 0.3) {
        p.crouch = 1 - (t - 0.15) / 0.15 * 2;
    } else if (t < 0.85) {
        double u = (t - 0.3) / 0.55;
        p.crouch = -1 + u;
        p.tuck = std::sin(3.141592653589793 * u);
    } else {
        p.crouch = std::sin(3.141592653589793 * (t - 0.85) / 0.15) * 0.8;
    }
    // The sideways jump has its own arc, from 0.15 to 0.9 with a peak of 10 at t = 0.525, and the
    // clamp holds it at 0 outside that span. The upward jump rises only 3, in step with the tucked
    // legs.
    if (sideways)
        p.lift = 10 * std::sin(3.141592653589793 * std::min(1.0, std::max(0.0, (t - 0.15) / 0.75)));
    else
        p.lift = 3 * p.tuck;
    return p;
}

// Filled by position in WriteCrabArt, so the order of the members matters: swapping two of the
// counts still compiles and silently gives two animations each other's length.
struct CrabCounts {
    std::string prefix;
    Look look;
    int walk, sit, jump, talk, sitTalk, turn, talkToPlayer;
};

void WriteSet(Output& out, const CrabLooks& looks, const CrabCounts& c) {
    const std::string base = "Graphics/Critters/x30/" + looks.kind + "/" + c.prefix;
    // The pose function gets an index counted from 0 even when the file numbers start later. The
    // callback refers to locals of this lambda, so it can be called only before SaveFrames
    // returns.
    auto save = [&](const std::string& name, int first, int count, const std::function<CrabPose(int)>& pose) {
        out.SaveFrames(base + name, first, first + count - 1,
                       [&](int i) { return Render(looks, pose(i - first), c.look); });
    };
    for (double talk : {0.0, 1.0}) {
        const std::string suffix = talk > 0 ? "-talk" : "";
        save("Walk" + suffix, 0, c.walk, [&](int i) { return Walking(Cycle(i, c.walk), talk, c.walk); });
        save("Push" + suffix, 0, c.walk, [&](int i) {
            CrabPose p = Walking(Cycle(i, c.walk), talk, c.walk);
            p.push = 1;
            return p;
        });
    }
    save("Sit", 0, c.sit, [&](int i) {
        CrabPose p;
        p.sit = Smooth(Once(i, c.sit));
        return p;
    });
    // With 13 frames the upward jump is numbered 0 to 12 and the sideways one 12 to 24, so the
    // number 12 occurs in both folders.
    save("Jump-1", 0, c.jump, [&](int i) { return Jumping(Once(i, c.jump), false); });
    // The sideways jump continues the numbering of the upward one.
    save("Jump-2", c.jump - 1, c.jump, [&](int i) { return Jumping(Once(i, c.jump), true); });
    save("talk", 0, c.talk, [&](int i) {
        CrabPose p;
        double t = Cycle(i, c.talk);
        p.walk = t;
        p.wave = 1;
        p.mouth = TalkMouth(t, c.talk);
        return p;
    });
    save(looks.sitTalkFolder, 0, c.sitTalk, [&](int i) {
        CrabPose p;
        double t = Cycle(i, c.sitTalk);
        p.sit = 1;
        p.walk = t;
        p.wave = 0.4;
        p.mouth = TalkMouth(t, c.sitTalk);
        return p;
    });
    save("turn-to-pl", 0, c.turn, [&](int i) {
        CrabPose p;
        p.front = Smooth(Once(i, c.turn));
        return p;
    });
    save("turn-from-pl", 0, c.turn, [&](int i) {
        CrabPose p;
        p.front = 1 - Smooth(Once(i, c.turn));
        return p;
    });
    save("talk-to-pl", 0, c.talkToPlayer, [&](int i) {
        CrabPose p;
        double t = Cycle(i, c.talkToPlayer);
        p.front = 1;
        p.walk = t;
        p.wave = 0.6;
        p.mouth = TalkMouth(t, c.talkToPlayer);
        return p;
    });
}

}  // namespace

Surface CrabPortrait(const CrabLooks& looks, double scale) {
    return Render(looks, CrabPose{}, Look::Painted, scale);
}

CrabLooks Crab::Small() {
    CrabLooks c;
    c.kind = "SmallCrab";
    c.skeleton = "s-crab";
    c.width = 40;
    c.height = 48;
    c.bodyWidth = 10.5;
    c.bodyHeight = 6.5;
    c.legsPerSide = 3;
    c.claw = 0.9;
    c.shell = Hex(0xF2642C);
    c.claws = Hex(0xFF8C4A);
    c.talk = 15;
    c.sitTalk = 15;
    c.vrSit = 7;
    c.vrTalkSit = 8;
    c.sitTalkFolder = "talk-inactive";
    return c;
}

CrabLooks Crab::Big() {
    CrabLooks c;
    c.kind = "BigCrab";
    c.skeleton = "b-crab";
    c.width = 72;
    c.height = 52;
    c.bodyWidth = 21;
    c.bodyHeight = 9.5;
    c.legsPerSide = 4;
    c.claw = 1.45;
    c.shell = Hex(0xC22A38);
    c.claws = Hex(0xE65A4C);
    c.spots = Hex(0xFFD9A0);
    c.spotted = true;
    c.talk = 14;
    c.sitTalk = 13;
    c.vrSit = 6;
    c.vrTalkSit = 6;
    c.sitTalkFolder = "sit-talk";
    return c;
}

// The hologram set repeats the same poses with fewer frames, and its VR- prefix keeps it apart
// from the painted files in the same folder.
void WriteCrabArt(Output& out, const CrabLooks& looks) {
    WriteSet(out, looks, {"", Look::Painted, 12, 11, 13, looks.talk, looks.sitTalk, 12, 12});
    WriteSet(out, looks, {"VR-", Look::Hologram, 6, looks.vrSit, 7, 6, looks.vrTalkSit, 6, 8});
    const std::string base = "Graphics/Critters/x30/" + looks.kind + "/";
    out.SavePng(base + looks.skeleton + "-skel.png", Skeleton(looks, false, Look::Painted));
    out.SavePng(base + looks.skeleton + "-skel-inactive.png", Skeleton(looks, true, Look::Painted));
    out.SavePng(base + "VR-" + looks.skeleton + "-skel.png", Skeleton(looks, false, Look::Hologram));
    out.SavePng(base + "VR-" + looks.skeleton + "-skel-inactive.png", Skeleton(looks, true, Look::Hologram));
    out.SavePng(base + looks.skeleton + "-glow.png", GlowImage(looks.width + 8, looks.height));
}

}  // namespace artgen
