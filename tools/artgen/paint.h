// Colours, the two looks of the game (painted, and the glowing line art of virtual-reality rooms) and the
// few fill and stroke recipes every drawing uses, so that all art shares one light and one outline style.
#pragma once

#include <cairo.h>

#include <cstdint>

namespace artgen {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

constexpr Rgb Hex(uint32_t rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Lighter(Rgb c, double amount);  // towards white
Rgb Darker(Rgb c, double amount);   // towards black

enum class Look { Painted, Hologram };

// The light comes from above: painted fills run from a lit top to a shaded bottom, with a darker outline.
// In the hologram look every fill is a faint tint and every outline a glowing line of the hologram colour.
class Pen {
public:
    Pen(cairo_t* cr, Look look) : mCr(cr), mLook(look) {}

    cairo_t* Cr() const { return mCr; }
    Look GetLook() const { return mLook; }
    bool Hologram() const { return mLook == Look::Hologram; }

    // Fill and outline the current path (the path is consumed). outline is the line width; 0 draws none.
    void Solid(Rgb base, double outline = 1.0, double alpha = 1.0);
    // Like Solid, without shading: for small details (eyes, spots, stripes).
    void Flat(Rgb colour, double outline = 0.0, double alpha = 1.0);
    // Stroke the current path only.
    void Line(Rgb colour, double width, double alpha = 1.0);
    // A soft round light: opaque at the centre, clear at the radius.
    void Glow(double x, double y, double radius, Rgb colour, double alpha);

    // The colour a painted colour takes in the hologram look.
    static Rgb HologramOf(Rgb c);

private:
    void Outline(Rgb base, double width, double alpha);

    cairo_t* mCr;
    Look mLook;
};

// Path helpers (they add to the current path).
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);

}  // namespace artgen
