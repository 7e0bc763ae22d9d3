/*
 * Mixes colours and turns cairo paths into filled and outlined shapes in one of two looks. Callers
 * build a path on the context, often with Ellipse or RoundedRect, then call Solid, Flat or Line,
 * which paint it and leave the path empty. Solid and Flat fill with a preserving call so that
 * Outline can stroke the same path afterwards. Source colour, line width, caps and joins stay
 * changed on the context.
 */
#include "paint.h"

#include <algorithm>
#include <cmath>

namespace artgen {

// t = 0 gives a and t = 1 gives b; t is not clamped, so values outside that range overshoot.
Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Lighter(Rgb c, double amount) {
    return Mix(c, {1, 1, 1}, amount);
}

Rgb Darker(Rgb c, double amount) {
    return Mix(c, {0, 0, 0}, amount);
}

Rgb Pen::HologramOf(Rgb c) {
    // Keep a trace of the creature's own hue inside the cyan of the virtual world, and keep it bright.
    Rgb neon = Mix(c, Rgb{0.25, 1.0, 0.85}, 0.65);
    // Dividing by the largest channel brings it to 1 and keeps the hue. Black mixes to (0.1625,
    // 0.65, 0.5525) and ends as (0.25, 1, 0.85).
    double top = std::max({neon.r, neon.g, neon.b});
    return top > 0 ? Rgb{neon.r / top, neon.g / top, neon.b / top} : neon;
}

void Pen::Outline(Rgb base, double width, double alpha) {
    if (width <= 0)
        return;
    cairo_set_line_join(mCr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(mCr, CAIRO_LINE_CAP_ROUND);
    if (Hologram()) {
        Rgb neon = HologramOf(base);
        // The glow is two strokes of one path: a faint one 2.6 times as wide, then a bright,
        // thinner core over it.
        cairo_set_source_rgba(mCr, neon.r, neon.g, neon.b, 0.28 * alpha);
        cairo_set_line_width(mCr, width * 2.6);
        cairo_stroke_preserve(mCr);
        cairo_set_source_rgba(mCr, Lighter(neon, 0.4).r, Lighter(neon, 0.4).g, Lighter(neon, 0.4).b, 0.95 * alpha);
        cairo_set_line_width(mCr, width * 0.9);
        cairo_stroke_preserve(mCr);
    } else {
        Rgb dark = Darker(base, 0.62);
        cairo_set_source_rgba(mCr, dark.r, dark.g, dark.b, alpha);
        cairo_set_line_width(mCr, width);
        cairo_stroke_preserve(mCr);
    }
}

void Pen::Solid(Rgb base, double outline, double alpha) {
    if (Hologram()) {
        Rgb neon = HologramOf(base);
        cairo_set_source_rgba(mCr, neon.r, neon.g, neon.b, 0.16 * alpha);
        cairo_fill_preserve(mCr);
        // The fill is only 16 percent opaque, so a shape asked for without an outline still gets a
        // thin one to stay visible.
        Outline(base, outline > 0 ? outline : 0.8, alpha);
        cairo_new_path(mCr);
        return;
    }
    double x0, y0, x1, y1;
    // The gradient spans the shape's own height, so small and large shapes get the same range from
    // light to dark. Extents are in user space, so the shading turns with a rotated context.
    cairo_path_extents(mCr, &x0, &y0, &x1, &y1);
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, y0, 0, y1);
    Rgb top = Lighter(base, 0.38), bottom = Darker(base, 0.28);
    cairo_pattern_add_color_stop_rgba(shade, 0.0, top.r, top.g, top.b, alpha);
    cairo_pattern_add_color_stop_rgba(shade, 0.45, base.r, base.g, base.b, alpha);
    cairo_pattern_add_color_stop_rgba(shade, 1.0, bottom.r, bottom.g, bottom.b, alpha);
    cairo_set_source(mCr, shade);
    cairo_fill_preserve(mCr);
    cairo_pattern_destroy(shade);
    Outline(base, outline, alpha);
    cairo_new_path(mCr);
}

void Pen::Flat(Rgb colour, double outline, double alpha) {
    if (Hologram()) {
        Rgb neon = HologramOf(colour);
        cairo_set_source_rgba(mCr, neon.r, neon.g, neon.b, 0.3 * alpha);
        cairo_fill_preserve(mCr);
        Outline(colour, outline > 0 ? outline : 0.6, alpha * 0.8);
        cairo_new_path(mCr);
        return;
    }
    cairo_set_source_rgba(mCr, colour.r, colour.g, colour.b, alpha);
    cairo_fill_preserve(mCr);
    Outline(colour, outline, alpha);
    cairo_new_path(mCr);
}

void Pen::Line(Rgb colour, double width, double alpha) {
    cairo_set_line_join(mCr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(mCr, CAIRO_LINE_CAP_ROUND);
    Rgb c = Hologram() ? Lighter(HologramOf(colour), 0.3) : colour;
    cairo_set_source_rgba(mCr, c.r, c.g, c.b, alpha);
    cairo_set_line_width(mCr, width);
    // Unlike the preserving calls in Outline, this stroke clears the path.
    cairo_stroke(mCr);
}

void Pen::Glow(double x, double y, double radius, Rgb colour, double alpha) {
    Rgb c = Hologram() ? HologramOf(colour) : colour;
    cairo_pattern_t* light = cairo_pattern_create_radial(x, y, 0, x, y, radius);
    cairo_pattern_add_color_stop_rgba(light, 0.0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(light, 0.5, c.r, c.g, c.b, alpha * 0.45);
    cairo_pattern_add_color_stop_rgba(light, 1.0, c.r, c.g, c.b, 0);
    cairo_set_source(mCr, light);
    // The arc is added to the current path, so that path should be empty on entry or it is filled
    // with the light as well.
    cairo_arc(mCr, x, y, radius, 0, 2 * M_PI);
    cairo_fill(mCr);
    cairo_pattern_destroy(light);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A zero scale would make the matrix singular and put the whole context into an error state.
    if (rx <= 0 || ry <= 0)
        return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The path survives the restore but the scaling does not, so a later outline has an even width
    // all round.
    cairo_restore(cr);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side: for 10 by 3.5, a radius of 3 becomes 1.75. cairo
    // joins the four arcs with the straight sides.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

}  // namespace artgen
