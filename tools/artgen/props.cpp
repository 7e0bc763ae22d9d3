// The loose things the rooms' dialogue talks about, each drawn as what it is called: a jar, a barrel,
// a sea urchin, a pearl, a plug, a torpedo, a laser, an anchor, a crate and a driftwood log. The rooms name these files
// in their objects' representations; one picture covers the object's whole shape, 30 pixels a cell.
#include <cmath>
#include <string>

#include "jobs.h"
#include "output.h"
#include "paint.h"
#include "surface.h"

namespace artgen {
namespace {

constexpr double kPi = 3.141592653589793;
const std::string kProps = "Graphics/Objects/x30/props/";

// A clay jar with a narrow neck, a lip and two small handles.
Surface Jar(Look look) {
    Surface image(30, 30);
    Context context = image.Context();
    cairo_t* cr = context.get();
    Pen pen(cr, look);
    const Rgb clay = Hex(0xC8743A);
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, 15 + side * 4.5, 9);
        cairo_curve_to(cr, 15 + side * 11, 8, 15 + side * 11.5, 13, 15 + side * 8.5, 15);
        pen.Line(Darker(clay, 0.35), 1.8);
    }
    cairo_move_to(cr, 11.5, 8);
    cairo_curve_to(cr, 11.5, 11, 4, 13, 4, 20);
    cairo_curve_to(cr, 4, 26, 9, 28.5, 15, 28.5);
    cairo_curve_to(cr, 21, 28.5, 26, 26, 26, 20);
    cairo_curve_to(cr, 26, 13, 18.5, 11, 18.5, 8);
    cairo_close_path(cr);
    pen.Solid(clay, 1.1);
    RoundedRect(cr, 10, 5, 10, 3.5, 1.5);
    pen.Solid(Lighter(clay, 0.1), 1.0);
    // A painted band round the belly.
    cairo_move_to(cr, 5.2, 18);
    cairo_curve_to(cr, 10, 20, 20, 20, 24.8, 18);
    pen.Line(Hex(0xF2D29A), 1.6, 0.85);
    cairo_move_to(cr, 8, 14.5);
    cairo_curve_to(cr, 7, 17, 7, 21, 8.5, 24);
    pen.Line(Lighter(clay, 0.55), 1.4, 0.6);
    return image;
}

// A small wooden barrel: bulging staves, two iron hoops.
Surface Barrel(Look look) {
    Surface image(30, 30);
    Context context = image.Context();
    cairo_t* cr = context.get();
    Pen pen(cr, look);
    const Rgb wood = Hex(0x9A6534), iron = Hex(0x5E646E);
    auto body = [&] {
        cairo_move_to(cr, 8, 2.5);
        cairo_curve_to(cr, 3, 9, 3, 21, 8, 27.5);
        cairo_line_to(cr, 22, 27.5);
        cairo_curve_to(cr, 27, 21, 27, 9, 22, 2.5);
        cairo_close_path(cr);
    };
    body();
    pen.Solid(wood, 1.1);
    for (double x : {10.5, 15.0, 19.5}) {
        cairo_move_to(cr, x + (x - 15) * 0.1, 3);
        cairo_curve_to(cr, x + (x - 15) * 0.5, 10, x + (x - 15) * 0.5, 20, x + (x - 15) * 0.1, 27);
        pen.Line(Darker(wood, 0.4), 0.9, 0.8);
    }
    for (double y : {7.5, 22.5}) {
        const double inset = std::abs(y - 15) * 0.2;
        RoundedRect(cr, 4.2 + inset, y - 1.6, 21.6 - 2 * inset, 3.2, 1.2);
        pen.Solid(iron, 0.8);
    }
    cairo_move_to(cr, 8, 11);
    cairo_line_to(cr, 7.6, 19);
    pen.Line(Lighter(wood, 0.5), 1.5, 0.55);
    return image;
}

// A sea urchin: a dark violet ball bristling with long spines, their tips lighter.
Surface Urchin(Look look) {
    Surface image(30, 30);
    Context context = image.Context();
    cairo_t* cr = context.get();
    Pen pen(cr, look);
    const Rgb body = Hex(0x4A1E5E), spine = Hex(0x7A3C96), tip = Hex(0xE0B8F0);
    constexpr int kSpines = 22;
    cairo_translate(cr, 15, 15);
    for (int k = 0; k < kSpines; ++k) {
        const double a = k * 2 * kPi / kSpines + 0.3 * std::sin(k * 2.1);
        const double length = 11.5 + 2.5 * std::sin(k * 1.7 + 0.5);
        const double ca = std::cos(a), sa = std::sin(a);
        cairo_move_to(cr, 5 * ca - 1.1 * sa, 5 * sa + 1.1 * ca);
        cairo_line_to(cr, length * ca, length * sa);
        cairo_line_to(cr, 5 * ca + 1.1 * sa, 5 * sa - 1.1 * ca);
        cairo_close_path(cr);
        pen.Flat(spine, 0.5);
        cairo_move_to(cr, (length - 3.5) * ca, (length - 3.5) * sa);
        cairo_line_to(cr, length * ca, length * sa);
        pen.Line(tip, 0.9);
    }
    Ellipse(cr, 0, 0, 7, 6.5);
    pen.Solid(body, 1.0);
    for (int k = 0; k < 7; ++k) {
        const double a = k * 2 * kPi / 7 + 0.4;
        Ellipse(cr, 3.6 * std::cos(a), 3.4 * std::sin(a), 0.8, 0.8);
        pen.Flat(Lighter(body, 0.45), 0, 0.9);
    }
    return image;
}

// A pearl that shines: pale with a rosy and bluish sheen, a bright spot of light and a soft halo.
// It is light itself, so the hologram look only adds a cyan ring round it.
Surface Pearl(Look look) {
    Surface image(30, 30);
    Context context = image.Context();
    cairo_t* cr = context.get();
    Pen pen(cr, look);
    pen.Glow(15, 15, 14.5, Hex(0xFFF6E8), 0.55);
    cairo_pattern_t* nacre = cairo_pattern_create_radial(12, 11.5, 1, 15, 15, 9.5);
    cairo_pattern_add_color_stop_rgb(nacre, 0.0, 1.0, 1.0, 1.0);
    cairo_pattern_add_color_stop_rgb(nacre, 0.45, 0.98, 0.95, 0.92);
    cairo_pattern_add_color_stop_rgb(nacre, 0.8, 0.90, 0.86, 0.92);
    cairo_pattern_add_color_stop_rgb(nacre, 1.0, 0.74, 0.72, 0.84);
    Ellipse(cr, 15, 15, 9, 9);
    cairo_set_source(cr, nacre);
    cairo_fill(cr);
    cairo_pattern_destroy(nacre);
    Ellipse(cr, 17.5, 19, 4.5, 2.5);
    cairo_set_source_rgba(cr, 1.0, 0.8, 0.85, 0.35);
    cairo_fill(cr);
    Ellipse(cr, 11.8, 11.2, 2.6, 2.0);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_fill(cr);
    if (pen.Hologram()) {
        Ellipse(cr, 15, 15, 10.5, 10.5);
        pen.Line(Hex(0xFFFFFF), 1.0, 0.8);
    }
    return image;
}

// A plug: a tapered cork bung lying on its side, the wide end to the left.
Surface Plug(Look look) {
    Surface image(30, 30);
    Context context = image.Context();
    cairo_t* cr = context.get();
    Pen pen(cr, look);
    const Rgb cork = Hex(0xC89A5A);
    cairo_move_to(cr, 5, 4);
    cairo_line_to(cr, 25, 8);
    cairo_line_to(cr, 25, 22);
    cairo_line_to(cr, 5, 26);
    cairo_close_path(cr);
    pen.Solid(cork, 1.1);
    Ellipse(cr, 5, 15, 3, 11);
    pen.Solid(Lighter(cork, 0.2), 1.0);
    Ellipse(cr, 25, 15, 1.8, 7);
    pen.Flat(Darker(cork, 0.2), 0.6);
    static constexpr double kSpeckles[][2] = {{11, 10}, {16, 13}, {13, 19}, {19, 18}, {21, 11}, {9, 22}, {17, 23}};
    for (const auto& s : kSpeckles) {
        Ellipse(cr, s[0], s[1], 0.9, 0.7);
        pen.Flat(Darker(cork, 0.4), 0, 0.8);
    }
    return image;
}

// A torpedo two cells long, nose to the right: a steel body with a red band, fins and a propeller.
Surface Torpedo(Look look) {
    Surface image(60, 30);
    Context context = image.Context();
    cairo_t* cr = context.get();
    Pen pen(cr, look);
    const Rgb steel = Hex(0x8E9AAE), red = Hex(0xC0392B), brass = Hex(0xD8A040);
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, 12, 15 + side * 5);
        cairo_line_to(cr, 5, 15 + side * 11);
        cairo_line_to(cr, 3, 15 + side * 11);
        cairo_line_to(cr, 5, 15 + side * 4);
        cairo_close_path(cr);
        pen.Solid(Darker(steel, 0.15), 0.9);
    }
    cairo_move_to(cr, 7, 9.5);
    cairo_line_to(cr, 44, 9.5);
    cairo_curve_to(cr, 53, 9.5, 58, 12, 58, 15);
    cairo_curve_to(cr, 58, 18, 53, 20.5, 44, 20.5);
    cairo_line_to(cr, 7, 20.5);
    cairo_close_path(cr);
    pen.Solid(steel, 1.1);
    cairo_rectangle(cr, 38, 9.6, 4, 10.8);
    pen.Flat(red, 0.6);
    cairo_move_to(cr, 10, 12.3);
    cairo_line_to(cr, 46, 12.3);
    pen.Line(Lighter(steel, 0.55), 1.3, 0.7);
    RoundedRect(cr, 1.5, 11.5, 4.5, 7, 1.2);
    pen.Solid(brass, 0.8);
    return image;
}

// A laser fixed under the ceiling, its lens pointing down, glowing red.
Surface Laser(Look look) {
    Surface image(30, 30);
    Context context = image.Context();
    cairo_t* cr = context.get();
    Pen pen(cr, look);
    const Rgb steel = Hex(0x7E8A9E), rivet = Hex(0xD8DEE8), beam = Hex(0xFF3B2E);
    cairo_rectangle(cr, 3, 0, 24, 4);
    pen.Solid(Darker(steel, 0.25), 0.9);
    cairo_move_to(cr, 6, 4);
    cairo_line_to(cr, 24, 4);
    cairo_line_to(cr, 21, 20);
    cairo_line_to(cr, 9, 20);
    cairo_close_path(cr);
    pen.Solid(steel, 1.1);
    for (double x : {6.0, 24.0}) {
        Ellipse(cr, x, 2, 1.1, 1.1);
        pen.Flat(rivet, 0.4);
    }
    RoundedRect(cr, 11, 19, 8, 5, 1.5);
    pen.Solid(Darker(steel, 0.3), 0.8);
    pen.Glow(15, 25, 6, beam, 0.9);
    Ellipse(cr, 15, 24.5, 3, 2);
    pen.Flat(Lighter(beam, 0.35), 0.6);
    return image;
}

// A ship's anchor of solid steel, two cells square: ring, stock, shank and the two curved arms.
Surface Anchor(Look look) {
    Surface image(60, 60);
    Context context = image.Context();
    cairo_t* cr = context.get();
    Pen pen(cr, look);
    const Rgb steel = Hex(0x6E7888);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 30, 8, 5.5, 0, 2 * kPi);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 30, 8, 3, 2 * kPi, 0);
    pen.Solid(steel, 1.1);
    RoundedRect(cr, 15, 14, 30, 5, 2);
    pen.Solid(steel, 1.1);
    cairo_rectangle(cr, 27, 13, 6, 37);
    pen.Solid(steel, 1.1);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 30, 32, 22, 0.15 * kPi, 0.85 * kPi);
    cairo_arc_negative(cr, 30, 32, 16, 0.85 * kPi, 0.15 * kPi);
    cairo_close_path(cr);
    pen.Solid(steel, 1.1);
    for (double side : {-1.0, 1.0}) {
        const double x = 30 + side * 22 * std::cos(0.15 * kPi), y = 32 + 22 * std::sin(0.15 * kPi);
        cairo_move_to(cr, x - side * 4, y + 2);
        cairo_line_to(cr, x + side * 3, y - 9);
        cairo_line_to(cr, x + side * 3.5, y + 3);
        cairo_close_path(cr);
        pen.Solid(steel, 1.0);
    }
    cairo_move_to(cr, 28.5, 16);
    cairo_line_to(cr, 28.5, 46);
    pen.Line(Lighter(steel, 0.5), 1.2, 0.6);
    return image;
}

// Driftwood two cells long: a bleached, barked log with a knot, its sawn end showing the rings.
Surface Log(Look look) {
    Surface image(60, 30);
    Context context = image.Context();
    cairo_t* cr = context.get();
    Pen pen(cr, look);
    const Rgb bark = Hex(0x8A6A48), heart = Hex(0xD8B888);
    cairo_move_to(cr, 8, 6);
    cairo_curve_to(cr, 22, 4.5, 40, 5.5, 52, 6.5);
    cairo_line_to(cr, 52, 23.5);
    cairo_curve_to(cr, 40, 24.5, 22, 25.5, 8, 24);
    cairo_close_path(cr);
    pen.Solid(bark, 1.1);
    for (double y : {11.0, 15.5, 20.0}) {
        cairo_move_to(cr, 12, y);
        cairo_curve_to(cr, 24, y - 1.2, 36, y + 1.2, 48, y - 0.4);
        pen.Line(Darker(bark, 0.35), 0.8, 0.7);
    }
    Ellipse(cr, 30, 13, 3, 1.8);
    pen.Solid(Darker(bark, 0.3), 0.6);
    Ellipse(cr, 52, 15, 5, 8.5);
    pen.Solid(heart, 1.0);
    for (double r : {2.2, 4.4}) {
        Ellipse(cr, 52, 15, r * 0.59, r);
        pen.Line(Darker(heart, 0.3), 0.6, 0.8);
    }
    Ellipse(cr, 8, 15, 4, 9);
    pen.Solid(Darker(bark, 0.15), 0.9);
    return image;
}

// A wooden crate two cells square: planks in a frame with a cross brace.
Surface Crate(Look look) {
    Surface image(60, 60);
    Context context = image.Context();
    cairo_t* cr = context.get();
    Pen pen(cr, look);
    const Rgb wood = Hex(0xB07A40);
    cairo_rectangle(cr, 2, 2, 56, 56);
    pen.Solid(wood, 1.2);
    for (double y : {16.0, 30.0, 44.0}) {
        cairo_move_to(cr, 8, y);
        cairo_line_to(cr, 52, y);
        pen.Line(Darker(wood, 0.45), 0.9, 0.8);
    }
    cairo_move_to(cr, 8, 8);
    cairo_line_to(cr, 52, 52);
    cairo_line_to(cr, 52, 46);
    cairo_line_to(cr, 14, 8);
    cairo_close_path(cr);
    pen.Solid(Lighter(wood, 0.1), 0.9);
    cairo_rectangle(cr, 2, 2, 56, 56);
    cairo_rectangle(cr, 8, 8, 44, 44);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    pen.Solid(Lighter(wood, 0.15), 1.1);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    return image;
}

struct Prop {
    const char* name;
    Surface (*draw)(Look);
};

constexpr Prop kAllProps[] = {{"jar", Jar},     {"barrel", Barrel},   {"urchin", Urchin}, {"pearl", Pearl},
                              {"plug", Plug},   {"torpedo", Torpedo}, {"laser", Laser},   {"anchor", Anchor},
                              {"crate", Crate}, {"log", Log}};

void Props(Output& out) {
    for (const Prop& prop : kAllProps) {
        out.SavePng(kProps + prop.name + ".png", prop.draw(Look::Painted));
        out.SavePng(kProps + "VR-" + prop.name + ".png", prop.draw(Look::Hologram));
    }
}

}  // namespace

void AddPropJobs(std::vector<Job>& jobs) {
    jobs.push_back({"props", Props});
}

}  // namespace artgen
