// The play screen's frame, buttons, critter icons and pearls; the menu's controls and backdrop; the
// campaign map's sea floor, pearls, stars, locks and carving brushes. One look throughout: deep teal
// glass panels with a warm gold rim, pale blue labels drawn by the game.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "campaign.h"
#include "crab.h"
#include "critter.h"
#include "fish.h"
#include "jobs.h"
#include "motion.h"
#include "noise.h"
#include "output.h"
#include "paint.h"
#include "seahorse.h"
#include "snail.h"
#include "turtle.h"

namespace artgen {
namespace {

constexpr double kPi = 3.141592653589793;
// Both folder names end in a slash because file names are appended to them directly.
const std::string kIface = "Graphics/Iface/";
const std::string kCampaign = "Graphics/Campaign/";

const Rgb kGlass = Hex(0x123E52);
const Rgb kGlassLight = Hex(0x2A7890);
const Rgb kGold = Hex(0xE0A848);
// This lime marks what is chosen as well as what is pointed at: button rims, the selection ring,
// the thumbnail frame and the tick of a checkbox.
const Rgb kHover = Hex(0x72FF00);

// The look of a control in one saved picture. Most controls are saved in the first three states;
// Disabled is drawn for the tabs, while edit fields and group boxes take a plain bool instead.
enum class State { Normal, Over, Pressed, Disabled };

// Runs a painting callback on a new surface. The context and the pen share one target, so raw
// cairo calls and pen strokes can be mixed in any order. The callback has finished when this
// returns, so callers may capture their locals by reference.
Surface Draw(int w, int h, const std::function<void(cairo_t*, Pen&)>& paint) {
    Surface image(w, h);
    Context context = image.Context();
    Pen pen(context.get(), Look::Painted);
    paint(context.get(), pen);
    return image;
}

// A glass panel with a gold rim, brighter under the pointer and darker while pressed.
void Panel(cairo_t* cr, double x, double y, double w, double h, double r, State state, double rim = 2.0,
           double opacity = 0.95) {
    // State changes just these three colours and the highlight's strength; the geometry stays put,
    // so a control does not jump when its picture is swapped. Opacity applies to the fill, while
    // the rim is always solid.
    Rgb top = kGlassLight, bottom = kGlass, edge = kGold;
    if (state == State::Over) {
        top = Lighter(top, 0.2);
        edge = Lighter(kGold, 0.3);
    } else if (state == State::Pressed) {
        top = Darker(top, 0.3);
        bottom = Darker(bottom, 0.3);
    } else if (state == State::Disabled) {
        // Moves 70 percent of the way to grey, which leaves a trace of the teal; the rim loses its
        // gold entirely.
        top = Mix(top, Hex(0x606870), 0.7);
        bottom = Mix(bottom, Hex(0x404850), 0.7);
        edge = Hex(0x8A8A8A);
    }
    // A stroke lies half on each side of its path, so the path is inset by half the rim. For a
    // width of 64 and a rim of 2 it runs from 1 to 63 and the stroke fills 0 to 64 without being
    // cut.
    RoundedRect(cr, x + rim / 2, y + rim / 2, w - rim, h - rim, r);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(fill, 0, top.r, top.g, top.b, opacity);
    cairo_pattern_add_color_stop_rgba(fill, 1, bottom.r, bottom.g, bottom.b, opacity);
    cairo_set_source(cr, fill);
    // Keeps the path so that the rim is stroked along exactly the shape that was filled.
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so ours can be released once the fill is
    // done.
    cairo_pattern_destroy(fill);
    cairo_set_source_rgb(cr, edge.r, edge.g, edge.b);
    cairo_set_line_width(cr, rim);
    cairo_stroke(cr);
    // A highlight along the top edge.
    RoundedRect(cr, x + rim + 2, y + rim + 1, w - 2 * rim - 4, std::clamp(h * 0.35, 2.0, 18.0), r * 0.7);
    cairo_set_source_rgba(cr, 1, 1, 1, state == State::Pressed ? 0.04 : 0.12);
    cairo_fill(cr);
}

// Normal gives an empty suffix. The endings come from the caller because the sets of files differ:
// round buttons end in "_pres", menu controls in "_press". Callers whose resting picture is called
// "_default" handle Normal themselves.
std::string Suffix(State s, const char* over, const char* pressed, const char* disabled = "_disabled") {
    switch (s) {
        case State::Over:
            return over;
        case State::Pressed:
            return pressed;
        case State::Disabled:
            return disabled;
        default:
            return "";
    }
}

// ---- in-room interface ----

// Pictograms of the in-room buttons, white on a round button face.
void Pictogram(cairo_t* cr, const std::string& name, Rgb ink = {1, 1, 1}) {
    // Coordinates below are for a 22 x 22 button with its middle at (11, 11); a button of another
    // size would need a scale first. Colour, width and round caps set here serve every branch.
    cairo_set_source_rgb(cr, ink.r, ink.g, ink.b);
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (name == "undo") {
        // The arc begins at about (5.8, 10.3), next to the arrowhead's point at (5.5, 11), so the
        // arrow seems to turn back to the left.
        cairo_arc(cr, 11, 12, 5.5, -kPi * 0.9, kPi * 0.6);
        cairo_stroke(cr);
        cairo_move_to(cr, 3.5, 6);
        cairo_line_to(cr, 5.5, 11);
        cairo_line_to(cr, 9.5, 7.5);
        cairo_stroke(cr);
    } else if (name == "restart") {
        // The arc ends at 1.5 pi, the top of the circle at (11, 5), where the solid arrowhead
        // starts and points clockwise.
        cairo_arc(cr, 11, 11, 6, -kPi * 0.3, kPi * 1.5);
        cairo_stroke(cr);
        cairo_move_to(cr, 11, 2.5);
        cairo_line_to(cr, 15, 5);
        cairo_line_to(cr, 11, 7.5);
        cairo_close_path(cr);
        cairo_fill(cr);
    } else if (name == "options") {
        for (int k = 0; k < 8; ++k) {
            double a = k * kPi / 4;
            cairo_move_to(cr, 11 + 4.5 * std::cos(a), 11 + 4.5 * std::sin(a));
            cairo_line_to(cr, 11 + 7.5 * std::cos(a), 11 + 7.5 * std::sin(a));
        }
        // Stroking the eight spokes first empties the path. Otherwise cairo would join the last
        // spoke to the start of the circle with a line.
        cairo_stroke(cr);
        cairo_arc(cr, 11, 11, 4.5, 0, kTau);
        cairo_stroke(cr);
    } else if (name == "exit") {
        cairo_move_to(cr, 6, 6);
        cairo_line_to(cr, 16, 16);
        cairo_move_to(cr, 16, 6);
        cairo_line_to(cr, 6, 16);
        cairo_stroke(cr);
    } else if (name == "playback_play") {
        cairo_move_to(cr, 7, 5);
        cairo_line_to(cr, 17, 11);
        cairo_line_to(cr, 7, 17);
        cairo_close_path(cr);
        cairo_fill(cr);
    } else if (name == "playback_pause") {
        cairo_rectangle(cr, 6, 5, 3.5, 12);
        cairo_rectangle(cr, 12.5, 5, 3.5, 12);
        cairo_fill(cr);
    } else {
        // Any name not matched above lands here, and anything but "playback_faster" gets arrows to
        // the left. A mistyped button name therefore shows the slower symbol instead of failing.
        bool faster = name == "playback_faster";
        for (int k = 0; k < 2; ++k) {
            // The triangles start at 4 and 11 and are 7 wide, so the pair spans 4 to 18 and is
            // centred on 11.
            double x = 4 + k * 7;
            if (faster) {
                cairo_move_to(cr, x, 6);
                cairo_line_to(cr, x + 7, 11);
                cairo_line_to(cr, x, 16);
            } else {
                cairo_move_to(cr, x + 7, 6);
                cairo_line_to(cr, x, 11);
                cairo_line_to(cr, x + 7, 16);
            }
            cairo_close_path(cr);
            cairo_fill(cr);
        }
    }
}

// Saves three pictures per name, at rest, under the pointer and pressed. The name serves both as
// the file name and as the key that Pictogram compares.
void RoundButton(Output& out, const std::string& name) {
    for (State s : {State::Normal, State::Over, State::Pressed}) {
        out.SavePng(
            kIface + "buttonky/" + name + Suffix(s, "_over", "_pres") + ".png", Draw(22, 22, [&](cairo_t* cr, Pen&) {
                Rgb face = s == State::Over ? Hex(0x3AA0B8) : (s == State::Pressed ? Hex(0x0E3444) : Hex(0x1E6A80));
                Rgb ink{1, 1, 1};
                // The play control shows while a solution replay waits paused: a lit gold button that
                // asks to be pressed, unlike every other control.
                if (name == "playback_play") {
                    face = s == State::Over ? Lighter(kGold, 0.35) : (s == State::Pressed ? Darker(kGold, 0.3) : kGold);
                    // White would be faint on gold, so the symbol turns dark teal here.
                    ink = kGlass;
                }
                // Radius 10 plus half of the 1.5 rim makes 10.75, which just fits the 11 pixels
                // from centre to edge.
                cairo_arc(cr, 11, 11, 10, 0, kTau);
                cairo_set_source_rgb(cr, face.r, face.g, face.b);
                cairo_fill_preserve(cr);
                Rgb rim = s == State::Over ? kHover : kGold;
                cairo_set_source_rgb(cr, rim.r, rim.g, rim.b);
                cairo_set_line_width(cr, 1.5);
                cairo_stroke(cr);
                cairo_save(cr);
                // The symbol sinks by 0.8 pixel while pressed; the face and rim stay in place.
                cairo_translate(cr, 0, s == State::Pressed ? 0.8 : 0);
                Pictogram(cr, name, ink);
                cairo_restore(cr);
            }));
    }
}

// An elliptical glass plate. Its path is inset by 1.5, twice what half the rim needs, so the soft
// edge stays clear of the border of the picture.
Surface Backing(int w, int h) {
    return Draw(w, h, [&](cairo_t* cr, Pen&) {
        Ellipse(cr, w / 2.0, h / 2.0, w / 2.0 - 1.5, h / 2.0 - 1.5);
        // The gradient's inner circle sits at 35 percent of the height, above the middle, so the
        // plate looks lit from above.
        cairo_pattern_t* fill = cairo_pattern_create_radial(w / 2.0, h * 0.35, 1, w / 2.0, h / 2.0, w / 2.0);
        cairo_pattern_add_color_stop_rgba(fill, 0, kGlassLight.r, kGlassLight.g, kGlassLight.b, 0.85);
        cairo_pattern_add_color_stop_rgba(fill, 1, kGlass.r, kGlass.g, kGlass.b, 0.85);
        cairo_set_source(cr, fill);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(fill);
        cairo_set_source_rgba(cr, kGold.r, kGold.g, kGold.b, 0.9);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    });
}

// A critter's portrait for the critter column: its picture fitted into the 66 x 70 icon box. A gone
// critter is shown grey and faded.
Surface Icon(const Surface& picture, bool gone) {
    // Takes a finished picture of any size, fits its longer side to 54 pixels and keeps its
    // proportions. A picture of 128 x 64 is scaled by 0.42 to 54 x 27 and lands at (6, 21.5),
    // centred on (33, 35). One smaller than 54 is enlarged.
    Surface icon = Draw(66, 70, [&](cairo_t* cr, Pen&) {
        double scale = std::min(54.0 / picture.Width(), 54.0 / picture.Height());
        // The offset is in icon pixels, so it has to come before the scale; after it, it would
        // shrink along with the picture.
        cairo_translate(cr, 33 - picture.Width() * scale / 2, 35 - picture.Height() * scale / 2);
        cairo_scale(cr, scale, scale);
        picture.Flush();
        cairo_set_source_surface(cr, picture.Get(), 0, 0);
        cairo_paint(cr);
    });
    if (gone) {
        // Cairo may still hold unfinished drawing, so it is flushed before the pixels are touched
        // directly. MarkDirty afterwards tells cairo that they have changed.
        icon.Flush();
        for (int y = 0; y < icon.Height(); ++y) {
            uint32_t* row = icon.Row(y);
            for (int x = 0; x < icon.Width(); ++x) {
                uint32_t p = row[x];
                // Reads whole 32-bit words with alpha in the top byte, so the shifts work whatever
                // the machine's byte order.
                uint32_t a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
                // The weights add up to 100, so grey is an average and cannot exceed the largest
                // channel, which in turn is at most alpha. The result is thus still a valid
                // premultiplied pixel. For channels 200, 100, 50 grey is 124, stored as 62.
                uint32_t grey = (r * 30 + g * 59 + b * 11) / 100;
                // Premultiplied: halving alpha halves every channel.
                row[x] = (a / 2) << 24 | (grey / 2) << 16 | (grey / 2) << 8 | (grey / 2);
            }
        }
        icon.MarkDirty();
    }
    return icon;
}

// Gives each critter a living and a gone icon. Fish and turtle are rendered with a default pose,
// the others supply their own portraits; all pass through Icon, so they end up the same size.
void CritterIcons(Output& out) {
    Pose pose;
    const Fish small(Fish::Small()), big(Fish::Big());
    const Turtle turtle;
    // The gone picture is made from the original again, so neither file depends on the other.
    auto save = [&](const std::string& name, const Surface& picture) {
        out.SavePng(kIface + "i-critters/" + name + ".png", Icon(picture, false));
        out.SavePng(kIface + "i-critters/" + name + "-gone.png", Icon(picture, true));
    };
    save("s-fish", RenderCritter(small, pose, Look::Painted));
    save("b-fish", RenderCritter(big, pose, Look::Painted));
    save("turtle", RenderCritter(turtle, pose, Look::Painted));
    save("seahorse", SeahorsePortrait());
    save("s-crab", CrabPortrait(Crab::Small()));
    save("b-crab", CrabPortrait(Crab::Big()));
    save("snail01", SnailPortrait(false));
    save("snail02", SnailPortrait(true));
}

// Writes the fixed parts of the play screen: frame tiles and corners, button plates, round
// buttons, marks for the critter column, glows and pearls.
void InRoomInterface(Output& out) {
    const std::string frame = kIface + "ramecek/";
    auto lineTile = [&](int w, int h) {
        return Draw(w, h, [&](cairo_t* cr, Pen&) {
            // The shading runs across the short side and is constant along the long one, so tiles
            // join without a seam. A square tile would count as vertical.
            bool horizontal = w > h;
            cairo_pattern_t* bar =
                horizontal ? cairo_pattern_create_linear(0, 0, 0, h) : cairo_pattern_create_linear(0, 0, w, 0);
            cairo_pattern_add_color_stop_rgb(bar, 0, Darker(kGold, 0.4).r, Darker(kGold, 0.4).g, Darker(kGold, 0.4).b);
            // The brightest stop lies at 0.45, slightly before the middle, and the far edge is the
            // darkest: the bar looks round and lit from the top or the left.
            cairo_pattern_add_color_stop_rgb(bar, 0.45, Lighter(kGold, 0.3).r, Lighter(kGold, 0.3).g,
                                             Lighter(kGold, 0.3).b);
            cairo_pattern_add_color_stop_rgb(bar, 1, Darker(kGold, 0.5).r, Darker(kGold, 0.5).g, Darker(kGold, 0.5).b);
            cairo_set_source(cr, bar);
            cairo_paint(cr);
            cairo_pattern_destroy(bar);
        });
    };
    out.SavePng(frame + "horni_linka_tile.png", lineTile(16, 8));
    out.SavePng(frame + "spodni_linka_tile.png", lineTile(16, 8));
    out.SavePng(frame + "leva_linka_tile.png", lineTile(8, 16));
    out.SavePng(frame + "prava_linka_tile.png", lineTile(8, 16));
    // The stud looks the same from all directions, so the four corners share one drawing and
    // differ in name only.
    for (const char* corner : {"levy_horni_roh", "pravy_horni_roh", "levy_dolni_roh", "pravy_dolni_roh"})
        out.SavePng(frame + corner + ".png", Draw(12, 12, [&](cairo_t* cr, Pen& pen) {
                        Ellipse(cr, 6, 6, 5.5, 5.5);
                        pen.Solid(kGold, 1.0);
                        Ellipse(cr, 6, 6, 2, 2);
                        pen.Flat(Hex(0x5FD8FF));
                    }));
    out.SavePng(frame + "menu_kruh.png", Backing(40, 34));
    out.SavePng(frame + "menu_kruh_playback.png", Backing(40, 34));
    out.SavePng(frame + "pravy_kruh_potvorovy.png", Backing(66, 70));
    out.SavePng(frame + "counter.png",
                Draw(64, 26, [](cairo_t* cr, Pen&) { Panel(cr, 0, 0, 64, 26, 8, State::Normal); }));
    // Each name must be one that Pictogram knows.
    for (const char* name : {"undo", "restart", "options", "exit", "playback_faster", "playback_slower",
                             "playback_play", "playback_pause"})
        RoundButton(out, name);

    const std::string critters = kIface + "i-critters/";
    // The ribbon and the selection ring use the 66 x 70 size of Icon, so they can be laid over a
    // portrait without an offset.
    out.SavePng(critters + "ribbon.png", Draw(66, 70, [](cairo_t* cr, Pen&) {
                    cairo_move_to(cr, 6, 58);
                    cairo_line_to(cr, 58, 8);
                    cairo_set_source_rgba(cr, 0.1, 0.1, 0.14, 0.85);
                    cairo_set_line_width(cr, 9);
                    cairo_stroke(cr);
                }));
    out.SavePng(critters + "selekce_krouzek.png", Draw(66, 70, [](cairo_t* cr, Pen&) {
                    // Centred on (33, 35), the point on which Icon centres its portraits. With
                    // half the stroke the ring reaches 33.25 from the middle, within the 35
                    // available above and below.
                    Ellipse(cr, 33, 35, 30, 32);
                    cairo_set_source_rgba(cr, kHover.r, kHover.g, kHover.b, 0.8);
                    cairo_set_line_width(cr, 2.5);
                    cairo_stroke(cr);
                }));
    out.SavePng(critters + "fishLock.png", Draw(22, 24, [](cairo_t* cr, Pen& pen) {
                    // Cairo raises an end angle that lies below the start by full turns, so this
                    // runs from pi to 2 pi. With y pointing down, that is the upper half of the
                    // circle.
                    cairo_arc(cr, 11, 10, 5.5, kPi, 0);
                    pen.Line(Hex(0xC8CCD4), 2.5);
                    RoundedRect(cr, 3, 10, 16, 12, 2);
                    pen.Solid(kGold, 1.0);
                    Ellipse(cr, 11, 15, 1.6, 1.6);
                    pen.Flat(Hex(0x302010));
                }));
    // Glows of the active critter and of a pearl under the pointer: sixteen frames (all the interface
    // looks for) of one slow pulse.
    constexpr int kGlowFrames = 16;
    // Frame i stands for i / 16 of the pulse, so the last one is at 15/16 and the next step is
    // frame 0 again. Dividing by 15 would show the same picture twice in a row.
    out.SaveFrames(kIface + "potvurky_over", 0, kGlowFrames - 1, [](int i) {
        return Draw(82, 84, [&](cairo_t*, Pen& pen) {
            pen.Glow(41, 42, 36 + 3 * Wave(double(i) / kGlowFrames, 1), Hex(0xFFE08A), 0.55);
        });
    });
    out.SaveFrames(kIface + "kulicka_over", 0, kGlowFrames - 1, [](int i) {
        return Draw(32, 32, [&](cairo_t*, Pen& pen) {
            // The radius stays near 14 in a picture with 16 pixels from centre to edge, so the
            // glow can swell by 1.5 without being cut into a square.
            pen.Glow(16, 16, 14 + 1.5 * Wave(double(i) / kGlowFrames, 1), Hex(0xC8FFFF), 0.7);
        });
    });
    // Makes the solid pearl and the empty place for one. The empty one is a see-through disc with
    // a gold rim and a plus sign, the full one an opaque ball with a cool grey rim.
    auto pearl = [](bool empty) {
        return Draw(24, 24, [&](cairo_t* cr, Pen& pen) {
            // The inner circle is up and to the left of the ball's middle, which places the shine
            // there.
            cairo_pattern_t* shine = cairo_pattern_create_radial(9, 8, 1, 12, 12, 11);
            if (empty) {
                cairo_pattern_add_color_stop_rgba(shine, 0, 0.8, 0.95, 1, 0.35);
                cairo_pattern_add_color_stop_rgba(shine, 1, 0.2, 0.5, 0.6, 0.25);
            } else {
                cairo_pattern_add_color_stop_rgb(shine, 0, 1, 1, 1);
                cairo_pattern_add_color_stop_rgb(shine, 0.6, 0.86, 0.88, 0.95);
                cairo_pattern_add_color_stop_rgb(shine, 1, 0.6, 0.62, 0.78);
            }
            cairo_set_source(cr, shine);
            cairo_arc(cr, 12, 12, 10.5, 0, kTau);
            cairo_fill(cr);
            cairo_pattern_destroy(shine);
            // The fill has used up the path, so the circle is laid again for its outline.
            cairo_arc(cr, 12, 12, 10.5, 0, kTau);
            pen.Line(empty ? kGold : Hex(0x8088A0), 1.2);
            if (empty) {
                cairo_move_to(cr, 12, 7);
                cairo_line_to(cr, 12, 17);
                cairo_move_to(cr, 7, 12);
                cairo_line_to(cr, 17, 12);
                pen.Line(Hex(0xFFFFFF), 2);
            }
        });
    };
    out.SavePng(kIface + "kulicka/kulicka.png", pearl(false));
    out.SavePng(kIface + "kulicka/kulicka_prazdna.png", pearl(true));
}

// ---- menu controls ----

// The menu's buttons. Their labels are dark teal at rest and turn lime green under the pointer, so the
// button is pale sand at rest and deep teal under the pointer and while pressed: each label reads on its face.
void ButtonFace(cairo_t* cr, double w, double h, State state) {
    // Rim and corner radius are fixed here, unlike in Panel. There is no branch for Disabled,
    // which would come out like Normal.
    constexpr double kRim = 2.0, kRadius = 16.0;
    Rgb top = Hex(0xF6EED6), bottom = Hex(0xD2BE8A), edge = kGold;
    if (state == State::Over) {
        top = Hex(0x2E7486);
        bottom = Hex(0x134656);
        edge = Lighter(kGold, 0.3);
    } else if (state == State::Pressed) {
        // Here the top is darker than the bottom, the reverse of the other states, so the button
        // looks pushed in. The rim keeps its resting gold.
        top = Hex(0x123C4A);
        bottom = Hex(0x1E5868);
    }
    RoundedRect(cr, kRim / 2, kRim / 2, w - kRim, h - kRim, kRadius);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(fill, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(fill, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    cairo_set_source_rgb(cr, edge.r, edge.g, edge.b);
    cairo_set_line_width(cr, kRim);
    cairo_stroke(cr);
    RoundedRect(cr, kRim + 2, kRim + 1, w - 2 * kRim - 4, h * 0.35, kRadius * 0.7);
    cairo_set_source_rgba(cr, 1, 1, 1, state == State::Pressed ? 0.05 : 0.25);
    cairo_fill(cr);
}

// Writes the menu's widgets, one folder for each kind. Controls that sit together are drawn at
// matching sizes, so a change of size in one usually calls for a change in its neighbour.
void MenuControls(Output& out) {
    for (State s : {State::Normal, State::Over, State::Pressed}) {
        out.SavePng(kIface + "Button/button" + Suffix(s, "_over", "_press") + ".png",
                    Draw(154, 41, [&](cairo_t* cr, Pen&) { ButtonFace(cr, 154, 41, s); }));
    }
    // Tabs are the one control here that Panel also draws as disabled; that file gets the default
    // "_disabled" ending.
    for (State s : {State::Normal, State::Over, State::Pressed, State::Disabled}) {
        out.SavePng(kIface + "Tab/tab" + Suffix(s, "_over", "_press") + ".png",
                    Draw(120, 34, [&](cairo_t* cr, Pen&) { Panel(cr, 0, 0, 120, 34, 10, s); }));
    }
    // A field is two layers of equal size, a dark back and a rim that goes in front. The rim's
    // path at 1 with width 2 covers the outer 2 pixels, and the back starts at 2, so they meet
    // without overlapping.
    auto field = [](int w, int h, bool front, bool disabled) {
        return Draw(w, h, [&](cairo_t* cr, Pen&) {
            if (front) {
                // The frame over the text: a rim only, clear inside.
                RoundedRect(cr, 1, 1, w - 2, h - 2, h / 3.0);
                Rgb rim = disabled ? Hex(0x8A8A8A) : kGold;
                cairo_set_source_rgb(cr, rim.r, rim.g, rim.b);
                cairo_set_line_width(cr, 2);
                cairo_stroke(cr);
            } else {
                RoundedRect(cr, 2, 2, w - 4, h - 4, h / 3.0);
                Rgb c = disabled ? Hex(0x2A3034) : Hex(0x0A2836);
                cairo_set_source_rgba(cr, c.r, c.g, c.b, 0.95);
                cairo_fill(cr);
            }
        });
    };
    out.SavePng(kIface + "Edit/back.png", field(300, 36, false, false));
    out.SavePng(kIface + "Edit/front.png", field(300, 36, true, false));
    out.SavePng(kIface + "Edit2/back.png", field(200, 36, false, false));
    out.SavePng(kIface + "Edit2/front.png", field(200, 36, true, false));
    // The narrow field has a greyed pair as well; the 300 pixel one is saved in its enabled form
    // only.
    out.SavePng(kIface + "Edit2/back_dis.png", field(200, 36, false, true));
    out.SavePng(kIface + "Edit2/front_dis.png", field(200, 36, true, true));
    // Behind a list's lines: opaque, so nothing of the page or the picture behind it shows under them, and
    // nearly black, the darkest back for its steel blue lines while its lime line under the pointer still reads.
    out.SavePng(kIface + "Listbox/listbox_back.png", Draw(190, 198, [](cairo_t* cr, Pen&) {
                    // Inset by 2 pixels, so it ends where the gold rim of the front picture
                    // begins.
                    RoundedRect(cr, 2, 2, 186, 194, 10);
                    const Rgb back = Hex(0x040C12);
                    cairo_set_source_rgb(cr, back.r, back.g, back.b);
                    cairo_fill(cr);
                }));
    // Just the rim, with nothing painted inside, so the list's lines stay visible through it.
    out.SavePng(kIface + "Listbox/listbox_front.png", Draw(190, 198, [](cairo_t* cr, Pen&) {
                    RoundedRect(cr, 1, 1, 188, 196, 10);
                    cairo_set_source_rgb(cr, kGold.r, kGold.g, kGold.b);
                    cairo_set_line_width(cr, 2);
                    cairo_stroke(cr);
                }));
    for (State s : {State::Normal, State::Over, State::Pressed}) {
        // Each arrow is saved separately for every state. The resting picture is called
        // "_default", since Suffix would give it no ending.
        for (bool up : {true, false}) {
            std::string name = std::string(up ? "sipka_nahoru" : "sipka_dolu") +
                               (s == State::Normal ? "_default" : Suffix(s, "_over", "_press"));
            out.SavePng(kIface + "scrollbar/" + name + ".png", Draw(20, 20, [&](cairo_t* cr, Pen&) {
                            Panel(cr, 0, 0, 20, 20, 6, s, 1.5);
                            // y0 is the base of the triangle and y1 its tip. Swapping 7 and 13
                            // turns the arrow over and keeps it centred on y = 10.
                            double y0 = up ? 13 : 7, y1 = up ? 7 : 13;
                            cairo_move_to(cr, 5.5, y0);
                            cairo_line_to(cr, 10, y1);
                            cairo_line_to(cr, 14.5, y0);
                            cairo_close_path(cr);
                            cairo_set_source_rgb(cr, 1, 1, 1);
                            cairo_fill(cr);
                        }));
        }
        // The handle is 16 wide and starts at x = 2, which centres it in the 20 pixels that the
        // arrows also use.
        out.SavePng(
            kIface + "scrollbar/slider" + (s == State::Normal ? "_default" : Suffix(s, "_over", "_press")) + ".png",
            Draw(20, 32, [&](cairo_t* cr, Pen&) { Panel(cr, 2, 0, 16, 32, 6, s, 1.5); }));
    }
    out.SavePng(kIface + "scrollbar/spojnice.png", Draw(20, 16, [](cairo_t* cr, Pen&) {
                    // The groove spans 7 to 13, the middle of the same 20 pixel width. It fills
                    // the full height in one flat colour, so copies can be stacked without a
                    // visible joint.
                    cairo_rectangle(cr, 7, 0, 6, 16);
                    cairo_set_source_rgba(cr, 0.04, 0.16, 0.22, 0.9);
                    cairo_fill(cr);
                }));
    for (bool yes : {false, true})
        out.SavePng(kIface + "CheckBox/checkbox" + (yes ? "Yes" : "") + ".png",
                    Draw(23, 23, [&](cairo_t* cr, Pen& pen) {
                        Panel(cr, 0, 0, 23, 23, 5, State::Normal, 1.5);
                        // Both pictures share the same box and differ only by the tick, so the box
                        // does not shift when it is switched.
                        if (yes) {
                            cairo_move_to(cr, 5.5, 12);
                            cairo_line_to(cr, 10, 17);
                            cairo_line_to(cr, 18, 6);
                            pen.Line(kHover, 3);
                        }
                    }));
    for (const char* folder : {"Slider/", "LockSlider/"}) {
        // Converted to a string because comparing two character pointers would compare addresses,
        // not text.
        bool steps = std::string(folder) == "LockSlider/";
        out.SavePng(kIface + folder + "slider.png", Draw(200, 14, [&](cairo_t* cr, Pen&) {
                        RoundedRect(cr, 1, 3, 198, 8, 4);
                        cairo_set_source_rgba(cr, 0.04, 0.16, 0.22, 0.95);
                        cairo_fill_preserve(cr);
                        cairo_set_source_rgb(cr, kGold.r, kGold.g, kGold.b);
                        cairo_set_line_width(cr, 1.2);
                        cairo_stroke(cr);
                        // Marks three stops, at both ends and in the middle. No colour is set for
                        // the dots: they use the gold left over from the stroke above, so that
                        // stroke has to come first.
                        if (steps)
                            for (double x : {4.0, 100.0, 196.0}) {
                                cairo_arc(cr, x, 7, 2.5, 0, kTau);
                                cairo_fill(cr);
                            }
                    }));
        for (State s : {State::Normal, State::Over, State::Pressed}) {
            // These file names follow a pattern of their own, with "slider_thumb" for the resting
            // handle, so Suffix is not used.
            std::string name =
                s == State::Normal ? "slider_thumb" : (s == State::Over ? "slider_over" : "slider_press");
            out.SavePng(kIface + folder + name + ".png",
                        Draw(18, 28, [&](cairo_t* cr, Pen&) { Panel(cr, 0, 0, 18, 28, 6, s, 1.5); }));
        }
    }
    // Message boxes and the login dialog open over the menu's page: an opaque frame keeps the page's
    // title and buttons from reading through.
    out.SavePng(kIface + "Dialog/dlg_component.png",
                Draw(96, 96, [](cairo_t* cr, Pen&) { Panel(cr, 0, 0, 96, 96, 18, State::Normal, 3, 1.0); }));
    // Enabled and disabled boxes differ in colour alone. All three pieces take the line's height
    // from kLineY, which keeps them level when put side by side.
    for (bool off : {false, true}) {
        const std::string s = off ? "_off" : "";
        Rgb c = off ? Hex(0x858585) : Hex(0x6BBFFF);
        // The frame is drawn as a nine-part box under the title: its top edge stays open between
        // the corners, where the title sits; the strip and its end cap draw the line right of it.
        constexpr double kLineY = 3;
        out.SavePng(kIface + "GroupBox/component" + s + ".png", Draw(24, 24, [&](cairo_t* cr, Pen&) {
                        cairo_set_source_rgba(cr, c.r, c.g, c.b, 0.08);
                        RoundedRect(cr, 1, kLineY, 22, 20, 6);
                        cairo_fill(cr);
                        cairo_set_source_rgb(cr, c.r, c.g, c.b);
                        cairo_set_line_width(cr, 2);
                        RoundedRect(cr, 1, kLineY, 22, 20, 6);
                        cairo_stroke(cr);
                        // The clear operator erases instead of painting, so it has to come after
                        // the tint and the frame. It cuts x from 8 to 16, between the rounded
                        // corners that end at 7 and begin again at 17, and goes down to y = 5,
                        // past the line's lower edge at 4.
                        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
                        cairo_rectangle(cr, 8, 0, 8, kLineY + 2);
                        cairo_fill(cr);
                    }));
        out.SavePng(kIface + "GroupBox/line" + s + ".png", Draw(8, 8, [&](cairo_t* cr, Pen&) {
                        cairo_set_source_rgb(cr, c.r, c.g, c.b);
                        // Covers y from 2 to 4, the same rows as the frame's top edge, which is a
                        // 2 pixel stroke centred on 3.
                        cairo_rectangle(cr, 0, kLineY - 1, 8, 2);
                        cairo_fill(cr);
                    }));
        out.SavePng(kIface + "GroupBox/line_end" + s + ".png", Draw(8, 8, [&](cairo_t* cr, Pen&) {
                        cairo_arc(cr, 4, kLineY, 3, 0, kTau);
                        cairo_set_source_rgb(cr, c.r, c.g, c.b);
                        cairo_fill(cr);
                    }));
    }
    out.SavePng(kIface + "Thumbnail/over.png", Draw(128, 96, [](cairo_t* cr, Pen&) {
                    // An outline with an empty middle, so the thumbnail beneath it stays visible.
                    RoundedRect(cr, 2, 2, 124, 92, 8);
                    cairo_set_source_rgba(cr, kHover.r, kHover.g, kHover.b, 0.9);
                    cairo_set_line_width(cr, 3);
                    cairo_stroke(cr);
                }));
    out.SavePng(kIface + "menu_bg.png",
                Draw(600, 450, [](cairo_t* cr, Pen&) { Panel(cr, 0, 0, 600, 450, 36, State::Normal, 4); }));

    // Bonus tab icons.
    struct BonusIcon {
        const char* name;
        // Adds shapes in a 32 x 32 space and fills them itself. The colour is set by the loop
        // below before the call, so the icons all share it.
        std::function<void(cairo_t*)> draw;
    };
    const BonusIcon icons[] = {
        {"ic-all",
         [](cairo_t* cr) {
             // k % 2 picks the column and k / 2 the row: k = 3 gives the square at (17, 17).
             // Squares of 9 with gaps of 2 span 6 to 26, centred on 16.
             for (int k = 0; k < 4; ++k)
                 cairo_rectangle(cr, 6 + (k % 2) * 11, 6 + (k / 2) * 11, 9, 9);
             cairo_fill(cr);
         }},
        {"ic-video",
         [](cairo_t* cr) {
             cairo_rectangle(cr, 5, 9, 16, 14);
             cairo_fill(cr);
             // Starts a new shape for the lens. It is left open because a fill closes it anyway.
             cairo_move_to(cr, 21, 16);
             cairo_line_to(cr, 28, 11);
             cairo_line_to(cr, 28, 21);
             cairo_fill(cr);
         }},
        {"ic-puzzle",
         [](cairo_t* cr) {
             cairo_rectangle(cr, 7, 7, 18, 18);
             cairo_fill(cr);
             cairo_arc(cr, 16, 7, 3.5, 0, kTau);
             // Cairo links the two circles with a line, and the fill closes the shape back along
             // that same line. It encloses no area, so it does not show.
             cairo_arc(cr, 25, 16, 3.5, 0, kTau);
             cairo_fill(cr);
         }},
        {"ic-making_of",
         [](cairo_t* cr) {
             cairo_move_to(cr, 8, 25);
             cairo_line_to(cr, 22, 7);
             cairo_set_line_width(cr, 4);
             cairo_stroke(cr);
             cairo_arc(cr, 23, 7, 3, 0, kTau);
             cairo_fill(cr);
         }},
        {"ic-rooms",
         [](cairo_t* cr) {
             // Three bars, 7 pixels apart, with widths of 20, 15 and 10.
             for (int k = 0; k < 3; ++k)
                 cairo_rectangle(cr, 6, 6 + k * 7, 20 - k * 5, 5);
             cairo_fill(cr);
         }},
        {"ic-features",
         [](cairo_t* cr) {
             for (int k = 0; k < 10; ++k) {
                 // Ten points, 36 degrees apart, starting at the top. Even ones lie on the outer
                 // radius and odd ones on the inner, which makes a five-pointed star.
                 double a = -kPi / 2 + k * kPi / 5, r = k % 2 ? 5 : 12;
                 if (k == 0)
                     cairo_move_to(cr, 16 + r * std::cos(a), 16 + r * std::sin(a));
                 else
                     cairo_line_to(cr, 16 + r * std::cos(a), 16 + r * std::sin(a));
             }
             cairo_close_path(cr);
             cairo_fill(cr);
         }},
    };
    for (const BonusIcon& icon : icons)
        out.SavePng(std::string("Graphics/bonus_icons/") + icon.name + ".png", Draw(32, 32, [&](cairo_t* cr, Pen&) {
                        // Sets the one pale blue that every icon uses; the drawing callbacks rely
                        // on it.
                        cairo_set_source_rgb(cr, 0.42, 0.75, 1.0);
                        icon.draw(cr);
                    }));
}

// ---- campaign map ----

// 16 pixels: the map's star counter draws it at y 5, and the players' list below starts at y 20.
Surface Star(bool gained) {
    // A star reaches 7.2 above its centre but only 5.8 below, since its lower points are slanted.
    // Placing the centre at 8.3 instead of 8 makes up for part of that and keeps the tip within
    // the picture.
    constexpr double kSize = 16, kOuter = 7.2, kInner = 3.0, kCentreY = 8.3;
    return Draw(int(kSize), int(kSize), [&](cairo_t* cr, Pen& pen) {
        // Goes on to k = 10, which lands on the first point again, before the path is closed.
        for (int k = 0; k <= 10; ++k) {
            double a = -kPi / 2 + k * kPi / 5, r = k % 2 ? kInner : kOuter;
            if (k == 0)
                cairo_move_to(cr, kSize / 2 + r * std::cos(a), kCentreY + r * std::sin(a));
            else
                cairo_line_to(cr, kSize / 2 + r * std::cos(a), kCentreY + r * std::sin(a));
        }
        cairo_close_path(cr);
        if (gained)
            pen.Solid(Hex(0xFFC83A), 1.2);
        else
            pen.Solid(Hex(0x3A5664), 1.0, 0.8);
    });
}

// Both pictures share the body and keyhole; only the shackle differs. It is drawn first, so the
// body covers the ends that meet it.
Surface Lock(bool locked) {
    return Draw(24, 28, [&](cairo_t* cr, Pen& pen) {
        if (locked)
            cairo_arc(cr, 12, 12, 6, kPi, 0);
        else
            cairo_arc(cr, 18, 9, 6, kPi * 1.1, kPi * 0.05);
        pen.Line(Hex(0xC8CCD4), 3);
        RoundedRect(cr, 3, 12, 18, 14, 3);
        pen.Solid(kGold, 1.2);
        Ellipse(cr, 12, 18, 2, 2);
        pen.Flat(Hex(0x302010));
    });
}

// Writes the map's brushes, stars, locks, pearls and symbols. The two brushes come ready made from
// functions declared elsewhere; the rest is drawn here.
void CampaignImages(Output& out) {
    out.SavePng(kCampaign + "holeHM.png", HollowBrush());
    out.SavePng(kCampaign + "wayHM.png", GrooveBrush());
    out.SavePng(kCampaign + "starGained.png", Star(true));
    out.SavePng(kCampaign + "starNotGained.png", Star(false));
    out.SavePng(kCampaign + "lockLocked.png", Lock(true));
    out.SavePng(kCampaign + "lockUnlocked.png", Lock(false));
    for (bool lit : {false, true})
        out.SavePng(kCampaign + (lit ? "pearl-hl.png" : "pearl.png"), Draw(28, 28, [&](cairo_t* cr, Pen& pen) {
                        // The glow goes first. The pearl, 9.5 in radius, then covers its middle
                        // and leaves a halo out to 14.
                        if (lit)
                            pen.Glow(14, 14, 14, Hex(0xFFF0B0), 0.7);
                        cairo_pattern_t* shine = cairo_pattern_create_radial(11, 10, 1, 14, 14, 10);
                        cairo_pattern_add_color_stop_rgb(shine, 0, 1, 1, 1);
                        cairo_pattern_add_color_stop_rgb(shine, 0.7, 0.88, 0.9, 0.96);
                        cairo_pattern_add_color_stop_rgb(shine, 1, 0.62, 0.64, 0.8);
                        cairo_set_source(cr, shine);
                        cairo_arc(cr, 14, 14, 9.5, 0, kTau);
                        cairo_fill(cr);
                        cairo_pattern_destroy(shine);
                    }));
    out.SavePng(kCampaign + "ConPart.png",
                Draw(10, 10, [](cairo_t*, Pen& pen) { pen.Glow(5, 5, 5, Hex(0xFFE890), 0.9); }));
    out.SavePng(kCampaign + "joker.png", Draw(32, 32, [](cairo_t* cr, Pen& pen) {
                    // A crowned face. The crown is painted after the disc and overlaps its upper
                    // part; the eyes and the mouth follow in white.
                    Ellipse(cr, 16, 16, 13, 13);
                    pen.Solid(Hex(0x8A4AD0), 1.2);
                    cairo_move_to(cr, 9, 12);
                    cairo_line_to(cr, 12, 7);
                    cairo_line_to(cr, 16, 11);
                    cairo_line_to(cr, 20, 7);
                    cairo_line_to(cr, 23, 12);
                    cairo_close_path(cr);
                    pen.Solid(kGold, 0.8);
                    Ellipse(cr, 12.5, 17, 1.8, 1.8);
                    pen.Flat(Hex(0xFFFFFF));
                    Ellipse(cr, 19.5, 17, 1.8, 1.8);
                    pen.Flat(Hex(0xFFFFFF));
                    // With y pointing down, angles between 0 and pi lie below the centre, so this
                    // arc is a smile. Trimming 0.2 at each end keeps it short of a half circle.
                    cairo_arc(cr, 16, 20, 4, 0.2, kPi - 0.2);
                    pen.Line(Hex(0xFFFFFF), 1.4);
                }));
    out.SavePng(kCampaign + "return.png", Draw(28, 24, [](cairo_t* cr, Pen& pen) {
                    // A single outline goes around head and shaft, so the arrow gets one unbroken
                    // edge with no seam where the two meet.
                    cairo_move_to(cr, 3, 12);
                    cairo_line_to(cr, 13, 3);
                    cairo_line_to(cr, 13, 8);
                    cairo_line_to(cr, 25, 8);
                    cairo_line_to(cr, 25, 16);
                    cairo_line_to(cr, 13, 16);
                    cairo_line_to(cr, 13, 21);
                    cairo_close_path(cr);
                    pen.Solid(kGold, 1.2);
                }));
    // Cluster symbols for campaign maps to name with "SYMBOL".
    const std::pair<const char*, Rgb> symbols[] = {
        {"reef", Hex(0xFF7F6A)}, {"kelp", Hex(0x7DB53A)}, {"wreck", Hex(0xC89038)}, {"deep", Hex(0x5FD8FF)}};
    // The colour is copied into the callback under a new name because before C++20 a lambda cannot
    // capture a structured binding. The name is used outside the callback and needs no copy.
    for (const auto& [name, colour] : symbols)
        out.SavePng(kCampaign + "symbols/" + name + ".png", Draw(40, 40, [&, c = colour](cairo_t* cr, Pen& pen) {
                        // Every symbol is the same glass disc with a coloured one inside, so they
                        // are told apart by colour alone.
                        Ellipse(cr, 20, 20, 17, 17);
                        pen.Solid(kGlass, 2.0);
                        Ellipse(cr, 20, 20, 9, 9);
                        pen.Solid(c, 1.2);
                    }));
}

}  // namespace

// Adds four entries, each a label and a function that takes an Output; nothing is drawn here. The
// functions share constants but no changing state, and none reads a file that another writes, so
// their order does not matter.
void AddInterfaceJobs(std::vector<Job>& jobs) {
    jobs.push_back({"in-room interface", InRoomInterface});
    jobs.push_back({"critter icons", CritterIcons});
    jobs.push_back({"menu controls", MenuControls});
    jobs.push_back({"campaign images", CampaignImages});
}

}  // namespace artgen
