/*
 * Renders critters that have side, front and back drawings, and writes a fish's animation folders
 * from them. WriteFishFolders makes a pose for each frame; turning poses go through RenderCritter,
 * which picks the view from the yaw, while the idle, push and look folders are split by RenderBody
 * and RenderFace into two layers that can differ in length. Both layers use the same InFace test,
 * so they fit together without overlap or gap.
 */
#include "critter.h"

#include <algorithm>
#include <cmath>

#include "motion.h"
#include "output.h"

namespace artgen {
namespace {

// Compared with the cosine of the yaw, so the front or back view covers turns from about 65 to 115
// degrees.
constexpr double kSideViewLimit = 0.42;  // below this width the side view gives way

double NormalizedYaw(double yaw) {
    while (yaw > 180)
        yaw -= 360;
    while (yaw <= -180)
        yaw += 360;
    return yaw;
}

// Draws into a group first so that alpha applies to the finished picture; applied shape by shape,
// overlapping parts would show through each other. RenderCritter also relies on a weight of 0
// skipping the draw altogether.
void DrawLayered(cairo_t* cr, double alpha, const std::function<void()>& draw) {
    if (alpha <= 0.001)
        return;
    cairo_push_group(cr);
    draw();
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, std::min(alpha, 1.0));
}

Surface RenderView(const LayeredCritter& critter, View view, const Pose& pose, Look look) {
    Surface image(critter.Width(), critter.Height());
    Context cr = image.Context();
    cairo_translate(cr.get(), critter.Width() / 2.0, critter.Height() / 2.0);
    Pen pen(cr.get(), look);
    switch (view) {
        case View::Side:
            critter.DrawSide(pen, pose);
            break;
        case View::Front:
            critter.DrawFront(pen, pose);
            break;
        case View::Back:
            critter.DrawBack(pen, pose);
            break;
    }
    return image;
}

Surface Split(const LayeredCritter& critter, View view, const Pose& pose, Look look, bool face) {
    Surface image = RenderView(critter, view, pose, look);
    double cx = critter.Width() / 2.0, cy = critter.Height() / 2.0;
    // Tests pixel centres relative to the image centre, which is the origin RenderView draws from.
    image.KeepWhere([&](int x, int y) { return critter.InFace(view, x + 0.5 - cx, y + 0.5 - cy) == face; });
    return image;
}

}  // namespace

Surface RenderCritter(const LayeredCritter& critter, const Pose& pose, Look look, double scale, int margin) {
    // The side view turns about the vertical axis and narrows; near the middle of the turn the front (or
    // back) view takes over, growing to its full width.
    double yaw = NormalizedYaw(pose.yaw);
    // 1 facing right, about 0 towards the player and -1 facing left, where the negative scale
    // mirrors the side view. At 60 degrees it is 0.5, half the width.
    double squeeze = std::cos(yaw * kTau / 360.0);
    bool sideways = std::fabs(squeeze) >= kSideViewLimit;
    double side = sideways ? 1.0 : 0.0;
    double front = !sideways && yaw > 0 ? 1.0 : 0.0;
    double back = !sideways && yaw < 0 ? 1.0 : 0.0;
    // The new view starts at 0.65 of its width where the side view stops and reaches full width at
    // 90 degrees; at 80 degrees it is about 0.86.
    double grow = 1.0 - std::fabs(squeeze) / kSideViewLimit * 0.35;

    const int width = static_cast<int>((critter.Width() + 2 * margin) * scale);
    const int height = static_cast<int>((critter.Height() + 2 * margin) * scale);
    Surface image(width, height);
    Context context = image.Context();
    cairo_t* cr = context.get();
    cairo_translate(cr, width / 2.0, height / 2.0);
    cairo_scale(cr, scale, scale);
    Pen pen(cr, look);
    // With weight 0 the lambda does not run, which keeps a squeeze near 0 out of cairo_scale,
    // where a zero factor would put the context into an error state.
    DrawLayered(cr, side, [&] {
        cairo_save(cr);
        cairo_scale(cr, squeeze, 1.0);
        critter.DrawSide(pen, pose);
        cairo_restore(cr);
    });
    for (auto [weight, view] : {std::pair{front, View::Front}, std::pair{back, View::Back}}) {
        DrawLayered(cr, weight, [&, view = view] {
            cairo_save(cr);
            cairo_scale(cr, grow, 1.0);
            if (view == View::Front)
                critter.DrawFront(pen, pose);
            else
                critter.DrawBack(pen, pose);
            cairo_restore(cr);
        });
    }
    return image;
}

Surface RenderBody(const LayeredCritter& critter, View view, const Pose& pose, Look look) {
    return Split(critter, view, pose, look, false);
}

Surface RenderFace(const LayeredCritter& critter, View view, const Pose& pose, Look look) {
    return Split(critter, view, pose, look, true);
}

void WriteFishFolders(Output& out, const LayeredCritter& critter, const FishFolders& f) {
    const std::string base = "Graphics/Critters/x30/" + f.kind + "/";
    auto folder = [&](const std::string& name) { return base + f.prefix + name; };
    const Look look = f.look;

    auto idle = [&](double t, double push) {
        Pose pose;
        pose.phase = t;
        pose.push = push;
        pose.beat = push > 0 ? 1.35 : 1.0;
        return pose;
    };
    // Holds the phase at 0, as the silent face does, so that only mouth and lids change. The lid
    // never drops below push * 0.3, the silent face's value, so pushing eyes stay narrowed between
    // blinks.
    auto talking = [&](double t, int frames, double push) {
        Pose pose = idle(0, push);
        pose.mouth = TalkMouth(t, frames);
        pose.lid = std::max(Blink(t), push * 0.3);
        return pose;
    };

    for (double push : {0.0, 1.0}) {
        const std::string name = push > 0 ? "Push" : "Idle";
        out.SaveFrames(folder(name + "-body"), 0, f.idle - 1,
                       [&](int i) { return RenderBody(critter, View::Side, idle(Cycle(i, f.idle), push), look); });
        Pose silent = idle(0, push);
        silent.lid = push * 0.3;
        out.SavePng(FrameName(folder(name + "-face"), 0), RenderFace(critter, View::Side, silent, look));
        out.SaveFrames(folder(name + "-face-talk"), 0, f.idle - 1, [&](int i) {
            return RenderFace(critter, View::Side, talking(Cycle(i, f.idle), f.idle, push), look);
        });
    }

    // Turning round: the new direction is already set when the turn starts, so the stored frames run from
    // facing left to facing right, by way of the player.
    out.SaveFrames(folder("Turn"), 0, f.turn - 1, [&](int i) {
        Pose pose = idle(Cycle(i, f.turn) * 0.5, 0);
        // Runs from 180 down to 0. Staying positive leads it through the front view; a negative
        // range would show the back.
        pose.yaw = 180.0 * (1.0 - Once(i, f.turn));
        return RenderCritter(critter, pose, look);
    });

    out.SaveFrames(folder(f.turnPlayerFolder), 0,
                   f.fromPlayerEnd > f.turnPlayer - 1 ? f.fromPlayerEnd : f.turnPlayer - 1, [&](int i) {
                       Pose pose = idle(Cycle(i, f.turnPlayer), 0);
                       // The yaw goes from 0 to 90 up to toPlayerEnd and returns to 0 between
                       // fromPlayerStart and fromPlayerEnd; frames in neither range keep the yaw
                       // that idle returns. The max lets the way back be a single frame.
                       if (i <= f.toPlayerEnd)
                           pose.yaw = 90.0 * Smooth(static_cast<double>(i) / f.toPlayerEnd);
                       else if (i >= f.fromPlayerStart && i <= f.fromPlayerEnd)
                           pose.yaw = 90.0 * (1.0 - Smooth(static_cast<double>(i - f.fromPlayerStart) /
                                                           std::max(1, f.fromPlayerEnd - f.fromPlayerStart)));
                       return RenderCritter(critter, pose, look);
                   });

    out.SaveFrames(folder("look-to-pl-body"), 0, f.lookBody - 1,
                   [&](int i) { return RenderBody(critter, View::Front, idle(Cycle(i, f.lookBody), 0), look); });
    out.SaveFrames(folder("look-to-pl-face"), 0, f.lookFace - 1, [&](int i) {
        Pose pose = idle(0, 0);
        pose.lid = Blink(Cycle(i, f.lookFace));
        return RenderFace(critter, View::Front, pose, look);
    });
    out.SaveFrames(folder("look-to-pl-face-talk"), 0, f.lookFaceTalk - 1, [&](int i) {
        return RenderFace(critter, View::Front, talking(Cycle(i, f.lookFaceTalk), f.lookFaceTalk, 0), look);
    });

    // Looking into the room: frames 0-10 turn away, 10-46 idle seen from behind, 46-56 turn back.
    if (f.background) {
        constexpr int kAway = 10, kBack = 46, kLast = 56;
        // Built from base and painted, so the prefix and look in f have no effect here, and two
        // sets of one kind with background on would write the same files. The phase counts from
        // frame 10, so one idle cycle fills the 36 frames seen from behind.
        out.SaveFrames(base + "Turn-bg", 0, kLast, [&](int i) {
            Pose pose = idle(Cycle(i - kAway, kBack - kAway), 0);
            if (i <= kAway)
                pose.yaw = -90.0 * Smooth(static_cast<double>(i) / kAway);
            else if (i < kBack)
                pose.yaw = -90.0;
            else
                pose.yaw = -90.0 * (1.0 - Smooth(static_cast<double>(i - kBack) / (kLast - kBack)));
            return RenderCritter(critter, pose, Look::Painted);
        });
    }
}

// Fills a unit circle stretched to the image, so a size that is not square gives an ellipse. Alpha
// falls to 0 at the rim, leaving no visible edge.
Surface GlowImage(int width, int height) {
    Surface image(width, height);
    Context cr = image.Context();
    cairo_translate(cr.get(), width / 2.0, height / 2.0);
    cairo_scale(cr.get(), width / 2.0, height / 2.0);
    cairo_pattern_t* light = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(light, 0.0, 1, 1, 0.85, 0.95);
    cairo_pattern_add_color_stop_rgba(light, 0.55, 1, 0.95, 0.7, 0.55);
    cairo_pattern_add_color_stop_rgba(light, 1.0, 1, 0.9, 0.6, 0);
    cairo_set_source(cr.get(), light);
    cairo_arc(cr.get(), 0, 0, 1, 0, kTau);
    cairo_fill(cr.get());
    cairo_pattern_destroy(light);
    return image;
}

}  // namespace artgen
