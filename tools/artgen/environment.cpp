// The room's surroundings: water surface, light, bubbles, ice, and the stone kit that generation scripts
// build walls from (tiles, edge and corner sets, beam emitters, compositions, scattered and covering
// pieces), the background scenes with their masks and the images that drift across a room.
#include <algorithm>
#include <cmath>
#include <string>

#include "jobs.h"
#include "motion.h"
#include "noise.h"
#include "output.h"
#include "paint.h"

namespace artgen {
namespace {

// Draws its pictures from formulas, noise and fixed seeds, so the same arguments give the same
// image again. There are two routes to a Surface: PixelImage asks a colour function for each pixel
// and packs the answer, while the other functions trace Cairo paths and fill them directly or
// through a Pen that carries the look. The three functions near the end choose frames, variants
// and looks, call the drawing functions and pass the results to Output under their file names.
// AddEnvironmentJobs registers those three, which share constants but no changing state.
constexpr double kPi = 3.141592653589793;
const std::string kEnvir = "Graphics/Envir/x30/";

// Builds one 32-bit pixel with alpha in the top byte, then red, green and blue. Alpha is clamped
// before the colours are multiplied by it, so no colour byte can exceed the alpha byte, as
// premultiplied pixels require. Half-transparent white gives 0.5 * 255 + 0.5 = 128 in every byte:
// 0x80808080.
uint32_t Pack(double r, double g, double b, double a) {
    auto c = [](double v) { return static_cast<uint32_t>(v * 255.0 + 0.5); };
    auto unit = [](double v) { return std::clamp(v, 0.0, 1.0); };
    // Cairo keeps premultiplied colour.
    a = unit(a);
    return c(a) << 24 | c(unit(r) * a) << 16 | c(unit(g) * a) << 8 | c(unit(b) * a);
}

// Fills an image pixel by pixel; colour(x, y) returns straight (r, g, b, a) in [0, 1].
template <typename F>
Surface PixelImage(int width, int height, F colour) {
    Surface image(width, height);
    // Cairo wants a surface flushed before its pixels are touched directly and marked dirty
    // afterwards; without the second step, later drawing could work from stale contents.
    image.Flush();
    for (int y = 0; y < height; ++y) {
        uint32_t* row = image.Row(y);
        for (int x = 0; x < width; ++x) {
            auto [r, g, b, a] = colour(x, y);
            row[x] = Pack(r, g, b, a);
        }
    }
    image.MarkDirty();
    return image;
}

struct Rgba {
    double r, g, b, a;
};

// ---- water and light ----

Surface WaterSurface(int frame, int frames, Look look) {
    constexpr int kWidth = 900, kHeight = 30;
    double t = Cycle(frame, frames);
    if (look == Look::Hologram) {
        return PixelImage(kWidth, kHeight, [&](int x, int y) {
            // The line swings between 19 and 23, so kHeight - line below is at least 7 and never
            // zero. One wave is 60 pixels long, so 15 whole waves fit into 900 and the right edge
            // meets the left.
            double line = 21 + 2.0 * std::sin(x * kTau / 60 + t * kTau);
            double d = std::fabs(y - line);
            double glow = std::exp(-d * d / 3.0) + (y > line ? 0.25 * (y - line) / (kHeight - line) : 0);
            double grid = (x % 30 == 0 && y > line) ? 0.35 : 0.0;
            return Rgba{0.3, 1.0, 0.9, std::min(1.0, glow * 0.9 + grid)};
        });
    }
    // The water above the calm level, cut along the wave by the game. It lies over the room's background,
    // so it is a translucent tint with drifting caustics; the game makes the wave's edge opaque itself.
    return PixelImage(kWidth, kHeight, [&](int x, int y) {
        double u = static_cast<double>(x) / kWidth, v = static_cast<double>(y) / kHeight;
        double n = TileFbm(u + t / 30.0, v * 0.12 + t * 0.25, 30, 3, 17);
        // Bright veins appear where the noise is within 0.125 of 0.5, and squaring narrows them: n
        // = 0.5 gives 1, n = 0.5625 gives 0.25. The last factor makes them stronger with depth,
        // from 0.35 at the top row towards 1 at the bottom.
        double caustic = std::pow(std::max(0.0, 1 - std::fabs(n - 0.5) * 8), 2) * (0.35 + 0.65 * v);
        return Rgba{0.35 + 0.55 * caustic, 0.72 + 0.28 * caustic, 0.82 + 0.18 * caustic,
                    0.3 + 0.1 * v + 0.35 * caustic};
    });
}

Surface Sparkle(int size, Rgb colour, double arms) {
    Surface image(size, size);
    Context context = image.Context();
    cairo_t* cr = context.get();
    double c = size / 2.0;
    Pen pen(cr, Look::Painted);
    pen.Glow(c, c, c * 0.8, colour, 0.7);
    for (int k = 0; k < arms; ++k) {
        // This comes to k * pi / arms. Each streak runs through the centre and shows at both ends,
        // so half a turn is enough: 4 arms stand at 0, 45, 90 and 135 degrees and make eight
        // points.
        double a = k * kPi / arms * 2 / 2;
        cairo_save(cr);
        cairo_translate(cr, c, c);
        cairo_rotate(cr, a);
        // Squashes the unit circle and its gradient together into a thin streak, because the
        // pattern is set while this scale is in force. At size 48 it is 24 pixels long and about 2
        // wide to each side of the centre.
        cairo_scale(cr, c, c * 0.09);
        cairo_pattern_t* ray = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
        cairo_pattern_add_color_stop_rgba(ray, 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(ray, 1, colour.r, colour.g, colour.b, 0);
        cairo_set_source(cr, ray);
        cairo_arc(cr, 0, 0, 1, 0, kTau);
        cairo_fill(cr);
        cairo_pattern_destroy(ray);
        cairo_restore(cr);
    }
    pen.Glow(c, c, c * 0.25, Hex(0xFFFFFF), 1.0);
    return image;
}

Surface Bubble() {
    constexpr int kSize = 24;
    Surface image(kSize, kSize);
    Context context = image.Context();
    cairo_t* cr = context.get();
    // Nearly clear in the middle and dense at the rim: alpha goes from 0.08 through 0.25 at four
    // fifths of the radius to 0.85 at the edge.
    cairo_pattern_t* inside = cairo_pattern_create_radial(12, 12, 0, 12, 12, 11);
    cairo_pattern_add_color_stop_rgba(inside, 0, 0.7, 0.95, 1, 0.08);
    cairo_pattern_add_color_stop_rgba(inside, 0.8, 0.75, 0.97, 1, 0.25);
    cairo_pattern_add_color_stop_rgba(inside, 1, 0.9, 1, 1, 0.85);
    cairo_set_source(cr, inside);
    cairo_arc(cr, 12, 12, 11, 0, kTau);
    cairo_fill(cr);
    cairo_pattern_destroy(inside);
    Ellipse(cr, 8.5, 8, 3.2, 2.2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    cairo_fill(cr);
    return image;
}

Surface IceTile(Look look) {
    constexpr int kSize = 90;
    return PixelImage(kSize, kSize, [&](int x, int y) {
        double u = static_cast<double>(x) / kSize, v = static_cast<double>(y) / kSize;
        double n = TileFbm(u, v, 3, 4, 41);
        double streak = TileFbm(u * 0.5 + v * 0.5, v * 0.25, 4, 3, 43);
        // The factor 30 keeps cracks thin: only noise within 1/30 of 0.5 gives a value above zero.
        double crack = std::max(0.0, 1 - std::fabs(TileFbm(u, v, 2, 3, 47) - 0.5) * 30);
        if (look == Look::Hologram)
            return Rgba{0.35, 1.0, 0.95, 0.25 + 0.4 * crack + 0.2 * n};
        // The sum can pass 1 where noise is high; Pack clamps the channels, so such spots saturate
        // instead of wrapping.
        double light = 0.75 + 0.25 * n + 0.15 * streak;
        return Rgba{0.72 * light + 0.2 * crack, 0.9 * light + 0.1 * crack, 1.0 * light, 0.9};
    });
}

// ---- the stone kit ----

const Rgb kStone = Hex(0x5E6C74);
const Rgb kStoneWarm = Hex(0x8A7A5E);
const Rgb kMoss = Hex(0x7FAE48);

// Rock: cobbles of slate and ochre stone with dark joints, each lit from the upper left, with grain.
Rgba StonePixel(double u, double v, uint32_t seed) {
    Cells c = TileCells(u, v, 5, seed);
    // The gap between the two nearest distances is small along the border of two cobbles. Up to
    // 0.03 the pixel is full joint (0), from 0.19 it is full stone (1), and a gap of 0.11 gives
    // 0.5.
    double joint = std::clamp((c.second - c.nearest - 0.03) / 0.16, 0.0, 1.0);
    double grain = TileFbm(u, v, 6, 4, seed + 3);
    double tone = Hash(c.cell, 7, seed);
    // Stretching the tone past both ends leaves some cobbles in a pure colour: below about 0.115
    // plain slate, above about 0.885 plain ochre, a blend between.
    Rgb colour = Mix(kStone, kStoneWarm, std::clamp(tone * 1.3 - 0.15, 0.0, 1.0));
    // Upper-left faces of a cobble catch the light, lower-right ones fall into shade.
    double light = 0.95 + 0.3 * (-c.dx - c.dy) - 0.35 * c.nearest * c.nearest + 0.3 * (grain - 0.5);
    // Joints keep 35 percent of the light. The square root makes the brightness rise quickly away
    // from the joint, so joint = 0.5 already gives about 0.81.
    light *= 0.35 + 0.65 * std::sqrt(joint);
    return {colour.r * light, colour.g * light, colour.b * light, 1.0};
}

Surface RockTile(Look look) {
    constexpr int kSize = 90;
    return PixelImage(kSize, kSize, [&](int x, int y) {
        Rgba p = StonePixel(static_cast<double>(x) / kSize, static_cast<double>(y) / kSize, 5);
        if (look == Look::Hologram) {
            // 15 divides the tile size of 90, so the grid runs on evenly from one tile to the
            // next.
            bool line = x % 15 == 0 || y % 15 == 0;
            return Rgba{0.2, 0.9, 0.8, line ? 0.7 : 0.12 + 0.1 * p.r};
        }
        return p;
    });
}

// Edge frame by 4-neighbour code (1 up, 2 right, 4 down, 8 left filled): a rim of rounded stones on every
// open side, lit from above, moss on the top, shadow underneath. 40 x 40: the rim reaches past the cell.
Surface EdgeFrame(int code, int variant, Look look) {
    constexpr int kSize = 40;
    Surface image(kSize, kSize);
    Context context = image.Context();
    cairo_t* cr = context.get();
    cairo_translate(cr, kSize / 2.0, kSize / 2.0);
    Pen pen(cr, look);
    for (int side = 0; side < 4; ++side) {
        // A set bit means a filled neighbour, so that side gets no rim. Code 5 (1 + 4) has rock
        // above and below, and only sides 1 and 3, right and left, are drawn.
        if (code & (1 << side))
            continue;
        cairo_save(cr);
        // With y pointing down a positive angle turns clockwise, so sides 0 to 3 come out as up,
        // right, down and left, in the order of the code's bits.
        cairo_rotate(cr, side * kPi / 2);  // work as if on the top side
        for (int k = 0; k < 4; ++k) {
            // The sines stand in for random numbers: they shift each stone by up to 1.8 pixels,
            // differently per variant and side, yet repeat exactly on the next run.
            double x = -13 + k * 8.7 + 1.8 * std::sin(variant * 3.1 + k * 1.7 + side);
            double r = 4.2 + 1.2 * std::fabs(std::sin(variant * 1.9 + k * 2.3 + side * 0.7));
            // The cell's edge lies at -15 and the image ends at -20. The highest a stone can reach
            // is -14.5 - 0.8 - 5.4 * 0.8 = -19.62, so larger radii or offsets would be cut off.
            Ellipse(cr, x, -14.5 + 0.8 * std::cos(k * 2.1 + variant), r * 1.1, r * 0.8);
            pen.Solid(Mix(kStone, kStoneWarm, 0.3 + 0.25 * std::sin(k + variant)), 0.9);
        }
        if (side == 0) {
            for (int k = 0; k < 5; ++k) {
                double x = -13 + k * 6.5 + std::sin(k * 3.3 + variant) * 1.5;
                cairo_move_to(cr, x - 2.5, -15);
                cairo_curve_to(cr, x - 1, -19.5, x + 1, -19.5, x + 2.5, -15);
                cairo_close_path(cr);
                pen.Solid(kMoss, 0.6, 0.9);
            }
        }
        if (side == 2) {
            cairo_rectangle(cr, -15, -15, 30, 4);
            // Zero alpha makes this fill leave the hologram frame unchanged.
            cairo_set_source_rgba(cr, 0, 0.05, 0.1, look == Look::Hologram ? 0 : 0.35);
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }
    return image;
}

// Inner-corner pieces: 0 upper-left, 1 upper-right, 2 lower-right, 3 lower-left of the cell.
Surface CornerFrame(int corner, int variant, Look look) {
    constexpr int kSize = 40;
    Surface image(kSize, kSize);
    Context context = image.Context();
    cairo_t* cr = context.get();
    cairo_translate(cr, kSize / 2.0, kSize / 2.0);
    // The piece below is drawn for the upper-left corner, and each clockwise quarter turn carries
    // it to the next one in the order given above.
    cairo_rotate(cr, corner * kPi / 2);
    Pen pen(cr, look);
    Ellipse(cr, -14, -14, 5.5 + variant * 0.4, 4.8);
    pen.Solid(Mix(kStone, kStoneWarm, 0.4), 0.9);
    Ellipse(cr, -10.5, -15.5, 3, 2.4);
    pen.Solid(kStoneWarm, 0.8);
    return image;
}

// Beam emitter: frame 0 the lamp's housing, frames 1-4 its lens facing up, right, down, left.
Surface BeamFrame(int frame, Look look) {
    constexpr int kSize = 30;
    Surface image(kSize, kSize);
    Context context = image.Context();
    cairo_t* cr = context.get();
    cairo_translate(cr, 15, 15);
    Pen pen(cr, look);
    const Rgb brass = Hex(0xC89038), lens = Hex(0xB6FF70);
    if (frame == 0) {
        Ellipse(cr, 0, 0, 9, 9);
        pen.Solid(brass, 1.1);
        Ellipse(cr, 0, 0, 5, 5);
        pen.Solid(Darker(brass, 0.3), 0.8);
        pen.Glow(0, 0, 5, lens, 0.6);
        return image;
    }
    // The values are multiplied by pi below, so 0.5 is one clockwise quarter turn and frame 2
    // points right. Entry 0 just keeps the index equal to the frame number, which must lie between
    // 0 and 4.
    static constexpr double kAngle[5] = {0, 0, 0.5, 1.0, 1.5};  // quarter turns from "up"
    cairo_rotate(cr, kAngle[frame] * kPi);
    cairo_move_to(cr, -6, -4);
    cairo_line_to(cr, -4.5, -14);
    cairo_line_to(cr, 4.5, -14);
    cairo_line_to(cr, 6, -4);
    cairo_close_path(cr);
    pen.Solid(brass, 1.0);
    Ellipse(cr, 0, -13.5, 4, 1.8);
    pen.Flat(lens, 0.7);
    pen.Glow(0, -14, 6, lens, 0.8);
    return image;
}

// A composition piece: one stone, shell or coral drawn on its own, and its shadowless twin (the outline
// alone, opaque) that the game uses to cut the composed image.
Surface CompositionPiece(const std::string& kind, int frame, bool silhouette, Look look) {
    const bool coral = kind == "coral";
    const int w = coral ? 30 : 24, h = coral ? 30 : 18;
    Surface image(w, h);
    Context context = image.Context();
    cairo_t* cr = context.get();
    Pen pen(cr, look);
    // Paints the path currently in the context. Both twins trace the same path and differ only
    // here, so geometry must not depend on silhouette, or the cut-out would no longer match the
    // picture.
    auto finish = [&](Rgb colour) {
        if (silhouette) {
            cairo_set_source_rgba(cr, 1, 1, 1, 1);
            cairo_fill(cr);
        } else {
            pen.Solid(colour, 0.9);
        }
    };
    if (coral) {
        // A branching coral standing on the top side.
        const Rgb colours[3] = {Hex(0xFF7F6A), Hex(0xF4A640), Hex(0xD85A9A)};
        for (int b = 0; b < 5; ++b) {
            // The five branches share one foot at the bottom centre and spread by 4.5 pixels each,
            // with tips between 6 and 14 pixels from the top.
            double x = 15 + (b - 2) * 4.5 + std::sin(frame * 2.0 + b) * 1.5;
            double top = 6 + 8 * std::fabs(std::sin(frame + b * 1.7));
            cairo_move_to(cr, 15 - 1.5, 30);
            cairo_curve_to(cr, 15, 22, x - 1.8, 18, x - 1.6, top);
            // Cairo's arc runs towards growing angles, so from pi to 0 it goes on to 2 pi, which
            // with y pointing down passes over the top and rounds the tip.
            cairo_arc(cr, x, top, 1.8, kPi, 0);
            cairo_curve_to(cr, x + 1.8, 18, 16.5, 22, 15 + 1.5, 30);
            cairo_close_path(cr);
            finish(colours[frame % 3]);
        }
        return image;
    }
    // rx stays within 7 to 11 and ry within 4.5 to 7.5, so around (12, 10) the stone fits the 24 x
    // 18 image for any frame.
    double rx = 9 + 2 * std::sin(frame * 1.3), ry = 6 + 1.5 * std::cos(frame * 1.7);
    Ellipse(cr, 12, 10, rx, ry);
    finish(Mix(kStone, kStoneWarm, 0.2 + 0.15 * (frame % 4)));
    if (!silhouette) {
        Ellipse(cr, 9, 7, rx * 0.4, ry * 0.3);
        pen.Flat(Lighter(kStone, 0.4), 0, 0.45);
    }
    return image;
}

// Writes the eleven values in parameter order on one line, with the flags as 0 or 1. The stones
// below become "2 1 1 1 1 0 0 30 25 8 10".
std::string Description(int border, bool left, bool top, bool right, bool bottom, bool narrowAcross, bool narrowUpDown,
                        int scalePercent, int rotationDegrees, int perpPercent, int alongPercent) {
    return std::to_string(border) + " " + std::to_string(left) + " " + std::to_string(top) + " " +
           std::to_string(right) + " " + std::to_string(bottom) + " " + std::to_string(narrowAcross) + " " +
           std::to_string(narrowUpDown) + " " + std::to_string(scalePercent) + " " + std::to_string(rotationDegrees) +
           " " + std::to_string(perpPercent) + " " + std::to_string(alongPercent) + "\n";
}

// Scattered decorations for the faces of walls, sized in whole cells (1 x 1 or 2 x 1).
Surface ScatterPiece(int frame, Look look) {
    // The remainder alone picks the motif and the width, so frames 2 and 5 are the pebble clusters
    // two cells wide. This test must agree with the switch below.
    const bool wide = frame % 3 == 2;
    const int w = wide ? 60 : 30, h = 30;
    Surface image(w, h);
    Context context = image.Context();
    cairo_t* cr = context.get();
    Pen pen(cr, look);
    switch (frame % 3) {
        case 0: {  // a scallop shell
            cairo_move_to(cr, 15, 24);
            for (int k = 0; k <= 8; ++k) {
                double a = kPi + k * kPi / 8;
                // Nine points follow the upper half circle from left to right, and every second
                // one sits 1.2 pixels lower, which gives the rim its scalloped edge.
                cairo_line_to(cr, 15 + 10 * std::cos(a), 22 + 11 * std::sin(a) + (k % 2) * 1.2);
            }
            cairo_close_path(cr);
            pen.Solid(Hex(0xF5C8A0), 0.9);
            for (int k = 1; k < 8; ++k) {
                double a = kPi + k * kPi / 8;
                cairo_move_to(cr, 15, 24);
                cairo_line_to(cr, 15 + 9 * std::cos(a), 22 + 10 * std::sin(a));
                pen.Line(Hex(0xC89870), 0.7);
            }
            break;
        }
        case 1: {  // a small anemone
            for (int k = 0; k < 9; ++k) {
                double a = kPi * (1.1 + 0.8 * k / 8.0);
                cairo_move_to(cr, 15, 22);
                cairo_line_to(cr, 15 + 11 * std::cos(a), 22 + 11 * std::sin(a));
                pen.Line(Hex(0xFF9AB8), 2.2);
            }
            // Drawn after the tentacles so that the foot covers the point at (15, 22) where they
            // all meet.
            Ellipse(cr, 15, 23, 6, 4);
            pen.Solid(Hex(0xE25A8A), 0.9);
            break;
        }
        default: {  // a cluster of pebbles
            for (int k = 0; k < 7; ++k) {
                double x = 8 + k * 7.3, y = 21 + 3 * std::sin(k * 2.3);
                Ellipse(cr, x, y, 4 + (k % 3), 3 + (k % 2));
                pen.Solid(Mix(kStone, kStoneWarm, (k % 4) / 3.0), 0.8);
            }
            break;
        }
    }
    return image;
}

// Covers laid over the lower half of scattered pieces: tufts of sand and weed.
Surface CoverPiece(int frame, Look look) {
    Surface image(30, 15);
    Context context = image.Context();
    cairo_t* cr = context.get();
    Pen pen(cr, look);
    cairo_move_to(cr, 0, 15);
    // The sand's upper edge stays between y = 5 and y = 11, as the two sines together move it by
    // at most 3 from 8.
    for (int k = 0; k <= 10; ++k)
        cairo_line_to(cr, k * 3, 8 - 3 * std::sin(k * 0.9 + frame) * std::sin(k * 0.31));
    cairo_line_to(cr, 30, 15);
    cairo_close_path(cr);
    pen.Solid(Hex(0xD8C490), 0.7);
    for (int k = 0; k < 4; ++k) {
        // The blades start at y = 12, below the lowest possible sand edge, so they never float
        // above it. The frame number shifts them right; at frame 3 the last stands at x = 28 of
        // 30.
        double x = 4 + k * 7 + frame;
        cairo_move_to(cr, x, 12);
        cairo_curve_to(cr, x - 1, 6, x + 2, 3, x + 1 + (k % 2), 1);
        pen.Line(kMoss, 1.4);
    }
    return image;
}

// ---- background scenes ----

struct Scene {
    std::string name;
    Rgb top, bottom;
    // Feeds the ridges, specks, light shafts, rocks and kelp, so changing it rearranges the whole
    // scene but keeps its colours.
    uint32_t seed;
    // Adds the roof and dims the light shafts from 0.13 to 0.05.
    bool cave;
};

// Turns noise around 0.5 into a height around base: 0.75 gives base + amplitude / 2. Since y
// points down, larger results lie lower in the picture.
double Ridge(double x, uint32_t seed, double base, double amplitude) {
    return base + amplitude * (TileFbm(x, 0.3, 4, 4, seed) - 0.5) * 2;
}

// The painted scene behind a room, 20 x 15 cells; the foreground rocks and weed are marked in the mask.
void DrawScene(const Scene& s, Surface& image, Surface& mask) {
    const int w = image.Width(), h = image.Height();
    {
        // This context ends with the block, before another one is opened on the same image for the
        // foreground.
        Context context = image.Context();
        cairo_t* cr = context.get();
        cairo_pattern_t* sea = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgb(sea, 0, s.top.r, s.top.g, s.top.b);
        cairo_pattern_add_color_stop_rgb(sea, 1, s.bottom.r, s.bottom.g, s.bottom.b);
        cairo_set_source(cr, sea);
        cairo_paint(cr);
        cairo_pattern_destroy(sea);
        // Shafts of light from the surface.
        for (int k = 0; k < 5; ++k) {
            // For a width of 600 the shafts start near 60, 180, 300, 420 and 540, each moved by up
            // to 30 pixels according to the seed.
            double x = w * (0.1 + 0.2 * k) + 30 * std::sin(s.seed + k);
            cairo_move_to(cr, x - 18, 0);
            cairo_line_to(cr, x + 18, 0);
            cairo_line_to(cr, x + 90, h * 0.85);
            cairo_line_to(cr, x + 20, h * 0.85);
            cairo_close_path(cr);
            cairo_pattern_t* shaft = cairo_pattern_create_linear(0, 0, 0, h * 0.85);
            cairo_pattern_add_color_stop_rgba(shaft, 0, 0.85, 1, 0.9, s.cave ? 0.05 : 0.13);
            // Alpha reaches zero exactly where the shape ends, so the shaft has no visible lower
            // edge.
            cairo_pattern_add_color_stop_rgba(shaft, 1, 0.85, 1, 0.9, 0);
            cairo_set_source(cr, shaft);
            cairo_fill(cr);
            cairo_pattern_destroy(shaft);
        }
        // Distant ridges, each nearer one darker and warmer.
        for (int layer = 0; layer < 3; ++layer) {
            // Farther ridges come first and nearer ones cover them. At a height of 450 the base
            // line moves down from 279 to 324 and 369, while the amplitude shrinks from 54 to 45
            // and 36.
            double base = h * (0.62 + 0.1 * layer), amp = h * (0.12 - 0.02 * layer);
            Rgb c = Mix(Mix(s.bottom, s.top, 0.55 - 0.2 * layer), Hex(0x3A3020), 0.12 * layer);
            cairo_move_to(cr, 0, h);
            for (int x = 0; x <= w; x += 6)
                cairo_line_to(cr, x, Ridge(static_cast<double>(x) / w, s.seed + layer * 31, base, amp));
            cairo_line_to(cr, w, h);
            cairo_close_path(cr);
            cairo_set_source_rgb(cr, c.r, c.g, c.b);
            cairo_fill(cr);
        }
        if (s.cave) {
            // A cave roof hanging from the top.
            cairo_move_to(cr, 0, 0);
            for (int x = 0; x <= w; x += 6)
                cairo_line_to(cr, x, Ridge(static_cast<double>(x) / w, s.seed + 99, h * 0.12, h * 0.1));
            cairo_line_to(cr, w, 0);
            cairo_close_path(cr);
            cairo_set_source_rgb(cr, s.bottom.r * 0.7, s.bottom.g * 0.7, s.bottom.b * 0.7);
            cairo_fill(cr);
        }
        // Specks floating in the water.
        for (int k = 0; k < 140; ++k) {
            // The second argument of Hash separates the values drawn for one speck: 1 and 2 place
            // it, 3 sizes it and 4 sets its alpha. Using 3 for both radii keeps it round.
            double x = Hash(k, 1, s.seed) * w, y = Hash(k, 2, s.seed) * h;
            Ellipse(cr, x, y, 0.8 + Hash(k, 3, s.seed), 0.8 + Hash(k, 3, s.seed));
            cairo_set_source_rgba(cr, 0.8, 1, 0.95, 0.12 + 0.2 * Hash(k, 4, s.seed));
            cairo_fill(cr);
        }
    }
    // Foreground: dark rocks and kelp at the bottom corners, drawn into the image and marked in the mask.
    Context imageContext = image.Context();
    Context maskContext = mask.Context();
    // The mask starts fully opaque; the foreground is then cut out of it, so transparent mask
    // pixels mean rock or kelp.
    cairo_set_source_rgba(maskContext.get(), 1, 1, 1, 1);
    cairo_paint(maskContext.get());
    // Both contexts run through the same path code, which keeps picture and mask aligned. Anything
    // that differs between them belongs in finish.
    for (cairo_t* cr : {imageContext.get(), maskContext.get()}) {
        bool isMask = cr == maskContext.get();
        // Each piece is filled on its own, so overlapping pieces add up instead of cancelling.
        auto finish = [&] {
            if (isMask) {
                // CLEAR erases whatever the path covers, regardless of the source colour. The
                // operator stays set in the context, so it is put back to OVER after the fill.
                cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
                cairo_fill(cr);
                cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            } else {
                cairo_set_source_rgb(cr, s.bottom.r * 0.45, s.bottom.g * 0.55, s.bottom.b * 0.5);
                cairo_fill(cr);
            }
        };
        for (int corner = 0; corner < 2; ++corner) {
            // The right corner mirrors the left: x is measured from the side wall and dir points
            // into the room.
            double x0 = corner == 0 ? 0 : w, dir = corner == 0 ? 1 : -1;
            cairo_move_to(cr, x0, h);
            for (int k = 0; k <= 12; ++k) {
                double u = k / 12.0;
                double x = x0 + dir * u * w * 0.22;
                // The sine falls from about 0.98 at the wall to 0.2 at the inner end, and the hash
                // roughens it. At a height of 450 the rock is 56 to 78 pixels tall at the wall and
                // 11 to 16 at its tip.
                double y = h - h * 0.16 * std::sin(kPi * (1 - u) * 0.5 + 0.2) * (0.8 + 0.3 * Hash(k, corner, s.seed));
                cairo_line_to(cr, x, y);
            }
            cairo_line_to(cr, x0 + dir * w * 0.22, h);
            cairo_close_path(cr);
            finish();
            for (int k = 0; k < 4; ++k) {
                // Stalks stand 14, 36, 58 and 80 pixels from the wall, each reaching higher than
                // the one before: at a height of 450 the tips are at y = 270, 252, 234 and 216.
                double x = x0 + dir * (14 + k * 22);
                cairo_move_to(cr, x - 3, h);
                cairo_curve_to(cr, x - 10, h * 0.85, x + 8, h * 0.75, x + 2 * std::sin(k + s.seed),
                               h * (0.6 - 0.04 * k));
                cairo_curve_to(cr, x + 12, h * 0.75, x - 4, h * 0.85, x + 3, h);
                cairo_close_path(cr);
                finish();
            }
        }
    }
}

// Images that cross a room slowly: a school of far-off fish, a drifting jellyfish.
Surface FishSchool() {
    Surface image(180, 60);
    Context context = image.Context();
    cairo_t* cr = context.get();
    // Fixed hash seeds scatter the 16 fish the same way in every run. Their tails are on the left,
    // so the school faces right.
    for (int k = 0; k < 16; ++k) {
        double x = 12 + Hash(k, 5, 3) * 150, y = 10 + Hash(k, 6, 3) * 40, s = 0.7 + 0.5 * Hash(k, 7, 3);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, s, s);
        Ellipse(cr, 0, 0, 7, 2.8);
        cairo_move_to(cr, -6, 0);
        cairo_line_to(cr, -11, -3);
        cairo_line_to(cr, -11, 3);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 0.55, 0.8, 0.85, 0.45);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    return image;
}

Surface Jellyfish() {
    Surface image(40, 70);
    Context context = image.Context();
    cairo_t* cr = context.get();
    // The tentacles begin at y = 18, along the lower edge of the bell, and are stroked first so
    // that the bell is painted over their upper ends.
    for (int k = 0; k < 6; ++k) {
        double x = 9 + k * 4.4;
        cairo_move_to(cr, x, 18);
        cairo_curve_to(cr, x - 4, 35, x + 4, 50, x - 1 + std::sin(k) * 3, 68);
        cairo_set_source_rgba(cr, 1, 0.75, 0.85, 0.45);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, 4, 20);
    cairo_curve_to(cr, 4, 2, 36, 2, 36, 20);
    cairo_curve_to(cr, 28, 17, 12, 17, 4, 20);
    cairo_close_path(cr);
    cairo_pattern_t* bell = cairo_pattern_create_radial(20, 8, 2, 20, 12, 18);
    cairo_pattern_add_color_stop_rgba(bell, 0, 1, 0.9, 0.95, 0.8);
    cairo_pattern_add_color_stop_rgba(bell, 1, 1, 0.55, 0.75, 0.45);
    cairo_set_source(cr, bell);
    cairo_fill(cr);
    cairo_pattern_destroy(bell);
    return image;
}

// The light beam: the game stretches this image along the beam (8 pixels stand for one cell) and tints it,
// so it is a white bar whose brightness falls off from its middle line.
Surface BeamImage() {
    constexpr int kLength = 8, kThickness = 12;
    return PixelImage(kLength, kThickness, [](int, int y) {
        // The half pixel measures from pixel centres, which makes the bar symmetric: rows 5 and 6
        // both give d = 0.083 and, after the cap, alpha 1, while rows 0 and 11 give about 0.07.
        // Nothing depends on x, so stretching along the beam shows no pattern.
        double d = std::fabs((y + 0.5) - kThickness / 2.0) / (kThickness / 2.0);
        double core = std::exp(-d * d * 9.0), halo = std::exp(-d * d * 2.2) * 0.45;
        return Rgba{1.0, 1.0, 1.0, std::min(1.0, core + halo)};
    });
}

void WaterAndLight(Output& out) {
    // Used both as the length of the cycle and for the last frame number, so changing it here
    // keeps the animation and its files in step.
    constexpr int kFrames = 4;
    out.SaveFrames(kEnvir + "water surface01", 0, kFrames - 1,
                   [](int i) { return WaterSurface(i, kFrames, Look::Painted); });
    out.SaveFrames(kEnvir + "VR-water surface01", 0, kFrames - 1,
                   [](int i) { return WaterSurface(i, kFrames, Look::Hologram); });
    out.SavePng(kEnvir + "effs/water_shining.png", Sparkle(48, Hex(0xC8FFF0), 4));
    // The paths written out in full lie outside the x30 folder that kEnvir names.
    out.SavePng("Graphics/Envir/effs/bubbles.png", Bubble());
    out.SavePng("Graphics/Envir/effs/goalSpark.png", Sparkle(24, Hex(0xFFD060), 2));
    out.SavePng("Graphics/Envir/effs/beam_new.png", BeamImage());
    out.SavePng("Graphics/Envir/effs/spark.png", Sparkle(8, Hex(0xF0FFB0), 2));
    out.SavePng(kEnvir + "ice/ice-tile.png", IceTile(Look::Painted));
    out.SavePng(kEnvir + "ice/VR-ice-tile.png", IceTile(Look::Hologram));
}

void StoneKit(Output& out) {
    const std::string rock = kEnvir + "rock/";
    // Both pairs deduce to the same type, with the prefix as a plain character pointer, which the
    // braced list needs. The lambdas below capture look = look because structured bindings cannot
    // be captured directly before C++20.
    for (auto [prefix, look] : {std::pair{"", Look::Painted}, std::pair{"VR-", Look::Hologram}}) {
        const std::string p = prefix;
        out.SavePng(rock + p + "rock-tile.png", RockTile(look));
        // Code 15 would have all four neighbours filled and thus no rim to draw, so the set ends
        // at 14.
        out.SaveFrames(rock + p + "edges", 0, 14, [&, look = look](int code) { return EdgeFrame(code, 0, look); });
        out.SaveFrames(rock + p + "corners", 0, 3, [&, look = look](int c) { return CornerFrame(c, 0, look); });
        // Numbered variants for scripts that pick one at random per cell.
        for (int v = 0; v < 3; ++v) {
            // Variant 0 is the plain set above, so the numbered folders use v + 1: edges0 holds
            // variant 1 and edges2 holds variant 3.
            out.SaveFrames(rock + p + "edges" + std::to_string(v), 0, 14,
                           [&, look = look](int code) { return EdgeFrame(code, v + 1, look); });
            out.SaveFrames(rock + p + "corners" + std::to_string(v), 0, 3,
                           [&, look = look](int c) { return CornerFrame(c, v + 1, look); });
        }
        out.SaveFrames(kEnvir + "beam/" + p + "emitter", 0, 4, [&, look = look](int f) { return BeamFrame(f, look); });
    }
    // Compositions laid along outlines, each with its description and a shadowless twin.
    struct Composition {
        // Names the folder and also selects the drawing: CompositionPiece compares it with "coral"
        // and draws a stone for any other name.
        std::string name;
        int frames;
        std::string description;
    };
    const Composition compositions[] = {
        {"stones", 8, Description(2, true, true, true, true, false, false, 30, 25, 8, 10)},
        {"coral", 6, Description(1, false, true, false, false, false, false, 25, 10, 4, 15)},
    };
    for (const Composition& c : compositions) {
        const std::string folder = kEnvir + "comp/" + c.name;
        // The twins in the "_ns" folder use the same frame numbers, so a piece and its outline are
        // matched by number.
        out.SaveFrames(folder, 0, c.frames - 1,
                       [&](int f) { return CompositionPiece(c.name, f, false, Look::Painted); });
        out.SaveFrames(folder + "_ns", 0, c.frames - 1,
                       [&](int f) { return CompositionPiece(c.name, f, true, Look::Painted); });
        out.SaveText(folder + "/description", c.description);
    }
    out.SaveFrames(kEnvir + "scatter/reef", 0, 5, [](int f) { return ScatterPiece(f, Look::Painted); });
    out.SaveFrames(kEnvir + "cover/sand", 0, 3, [](int f) { return CoverPiece(f, Look::Painted); });
}

void Backgrounds(Output& out) {
    const Scene scenes[] = {
        {"shallows", Hex(0x3C9AA0), Hex(0x0E3A4E), 11, false},
        {"deep", Hex(0x1E6478), Hex(0x061C2C), 23, false},
        {"cave", Hex(0x245A60), Hex(0x0A1E26), 37, true},
    };
    for (const Scene& s : scenes) {
        // 20 x 15 cells of 30 pixels. The mask has to match the image in size, since DrawScene
        // takes its measurements from the image and uses them for both.
        Surface image(600, 450), mask(600, 450);
        DrawScene(s, image, mask);
        out.SavePng(kEnvir + "bg/" + s.name + ".png", image);
        out.SavePng(kEnvir + "bg/" + s.name + "-mask.png", mask);
    }
    out.SavePng(kEnvir + "moving/fish-school.png", FishSchool());
    out.SavePng(kEnvir + "moving/jellyfish.png", Jellyfish());
}

}  // namespace

void AddEnvironmentJobs(std::vector<Job>& jobs) {
    jobs.push_back({"water and light", WaterAndLight});
    jobs.push_back({"stone kit", StoneKit});
    jobs.push_back({"backgrounds", Backgrounds});
}

}  // namespace artgen
