// Full-screen pictures: the main menu's background (the whole cast in their sea, light shafts slowly
// sweeping over them; the menu cross-fades its frames, so they differ only in the light and the drifting
// specks), the gallery's video thumbnails and the three pictures of the game-over sequence.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "audio.h"
#include "crab.h"
#include "film.h"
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

constexpr int kWidth = 800, kHeight = 600, kFrames = 6;

void Place(cairo_t* cr, const Surface& picture, double cx, double cy, bool mirrored = false) {
    picture.Flush();
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    if (mirrored)
        cairo_scale(cr, -1, 1);
    cairo_set_source_surface(cr, picture.Get(), -picture.Width() / 2.0, -picture.Height() / 2.0);
    cairo_paint(cr);
    cairo_restore(cr);
}

// The menu's sea without its cast, at time t (0 to 1) of the light's sweep: water, light shafts, far
// ridges and the sandy floor with its stones, drawn on an 800 x 600 picture.
void PaintMenuSea(cairo_t* cr, double t) {
    Pen pen(cr, Look::Painted);
    cairo_pattern_t* sea = cairo_pattern_create_linear(0, 0, 0, kHeight);
    cairo_pattern_add_color_stop_rgb(sea, 0, 0.2, 0.58, 0.62);
    cairo_pattern_add_color_stop_rgb(sea, 0.55, 0.07, 0.3, 0.38);
    cairo_pattern_add_color_stop_rgb(sea, 1, 0.03, 0.14, 0.2);
    cairo_set_source(cr, sea);
    cairo_paint(cr);
    cairo_pattern_destroy(sea);

    // Light shafts sway a little from frame to frame.
    for (int k = 0; k < 6; ++k) {
        double x = 60 + k * 140 + 25 * std::sin(kTau * t + k * 1.3);
        double spread = 40 + 10 * std::sin(kTau * t + k);
        cairo_move_to(cr, x - 20, 0);
        cairo_line_to(cr, x + 20, 0);
        cairo_line_to(cr, x + 120 + spread, kHeight * 0.9);
        cairo_line_to(cr, x + 40, kHeight * 0.9);
        cairo_close_path(cr);
        cairo_pattern_t* shaft = cairo_pattern_create_linear(0, 0, 0, kHeight * 0.9);
        cairo_pattern_add_color_stop_rgba(shaft, 0, 0.9, 1, 0.9, 0.16 + 0.05 * std::sin(kTau * t + k));
        cairo_pattern_add_color_stop_rgba(shaft, 1, 0.9, 1, 0.9, 0);
        cairo_set_source(cr, shaft);
        cairo_fill(cr);
        cairo_pattern_destroy(shaft);
    }
    // Far ridges and the sandy floor.
    for (int layer = 0; layer < 2; ++layer) {
        cairo_move_to(cr, 0, kHeight);
        for (int x = 0; x <= kWidth; x += 8) {
            double n = TileFbm(static_cast<double>(x) / kWidth, 0.2 + layer * 0.3, 4, 4, 5 + layer);
            cairo_line_to(cr, x, kHeight * (0.62 + 0.1 * layer) + (n - 0.5) * 90);
        }
        cairo_line_to(cr, kWidth, kHeight);
        cairo_close_path(cr);
        double shade = 0.55 - 0.2 * layer;
        cairo_set_source_rgb(cr, 0.08 * shade + 0.02, 0.32 * shade, 0.38 * shade);
        cairo_fill(cr);
    }
    cairo_move_to(cr, 0, kHeight);
    for (int x = 0; x <= kWidth; x += 8)
        cairo_line_to(cr, x, kHeight - 70 + 10 * std::sin(x * 0.012) + 6 * std::sin(x * 0.041));
    cairo_line_to(cr, kWidth, kHeight);
    cairo_close_path(cr);
    pen.Solid(Hex(0xB8A878), 0);
    for (int k = 0; k < 14; ++k) {
        double x = 30 + Hash(k, 1, 77) * 740, y = kHeight - 40 + 25 * Hash(k, 2, 77), r = 8 + 16 * Hash(k, 3, 77);
        Ellipse(cr, x, y, r * 1.4, r);
        pen.Solid(Mix(Hex(0x5E6C74), Hex(0x8A7A5E), Hash(k, 4, 77)), 1.4);
    }
}

// Specks drifting up at time t (0 to 1) of the sweep, and a soft darkening towards the corners that
// draws the eye to the middle.
void PaintMenuSpecks(cairo_t* cr, double t) {
    for (int k = 0; k < 120; ++k) {
        double x = Hash(k, 5, 91) * kWidth + 6 * std::sin(kTau * t + k);
        double y = std::fmod(Hash(k, 6, 91) * kHeight - t * 40 + kHeight, kHeight);
        double r = 0.8 + 1.6 * Hash(k, 7, 91);
        Ellipse(cr, x, y, r, r);
        cairo_set_source_rgba(cr, 0.85, 1, 0.95, 0.15 + 0.25 * Hash(k, 8, 91));
        cairo_fill(cr);
    }
    cairo_pattern_t* vignette =
        cairo_pattern_create_radial(kWidth / 2.0, kHeight / 2.0, 200, kWidth / 2.0, kHeight / 2.0, 560);
    cairo_pattern_add_color_stop_rgba(vignette, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(vignette, 1, 0, 0.03, 0.06, 0.45);
    cairo_set_source(cr, vignette);
    cairo_paint(cr);
    cairo_pattern_destroy(vignette);
}

// One of the menu's cast: its picture, where the menu shows it and whether it faces left, and where
// the intro film brings it in from, off the picture.
struct SCastMember {
    Surface picture;
    double x, y;
    bool mirrored;
    double fromX, fromY;
};

// The cast, kept to the edges so the menu in the middle stays clear; each one arrives from its own
// side of the picture.
std::vector<SCastMember> MenuCast() {
    Pose idle;
    idle.phase = 0.2;
    std::vector<SCastMember> cast;
    cast.push_back({RenderCritter(Turtle(), idle, Look::Painted, 2.0), 120, 110, false, -160, 40});
    cast.push_back({RenderCritter(Fish(Fish::Big()), idle, Look::Painted, 1.9), 670, 150, true, 980, 110});
    cast.push_back({RenderCritter(Fish(Fish::Small()), idle, Look::Painted, 1.8), 110, 300, false, -140, 330});
    cast.push_back({SeahorsePortrait(2.2), 730, 360, true, 760, -90});
    cast.push_back({CrabPortrait(Crab::Small(), 2.0), 90, 520, false, -70, 520});
    cast.push_back({CrabPortrait(Crab::Big(), 1.9), 690, 520, true, 900, 520});
    cast.push_back({SnailPortrait(false, 1.9), 240, 512, false, -60, 512});
    return cast;
}

Surface MenuPicture(int frame) {
    const double t = Cycle(frame, kFrames);
    Surface image(kWidth, kHeight);
    Context context = image.Context();
    cairo_t* cr = context.get();
    PaintMenuSea(cr, t);
    for (const SCastMember& member : MenuCast())
        Place(cr, member.picture, member.x, member.y, member.mirrored);
    PaintMenuSpecks(cr, t);
    return image;
}

// The lines of the lab's hologram grid: their spacing in pixels and their opacity.
struct SLabGrid {
    int step;
    double alpha;
};

// The open sea from top to bottom of a w x h picture; with a grid, the lab's darker hologram sea.
void PaintSea(cairo_t* cr, int w, int h, std::optional<SLabGrid> grid) {
    cairo_pattern_t* sea = cairo_pattern_create_linear(0, 0, 0, h);
    if (grid) {
        cairo_pattern_add_color_stop_rgb(sea, 0, 0.02, 0.1, 0.14);
        cairo_pattern_add_color_stop_rgb(sea, 1, 0.0, 0.04, 0.07);
    } else {
        cairo_pattern_add_color_stop_rgb(sea, 0, 0.2, 0.58, 0.62);
        cairo_pattern_add_color_stop_rgb(sea, 1, 0.04, 0.2, 0.28);
    }
    cairo_set_source(cr, sea);
    cairo_paint(cr);
    cairo_pattern_destroy(sea);
    if (!grid)
        return;
    cairo_set_source_rgba(cr, 0.3, 1, 0.9, grid->alpha);
    cairo_set_line_width(cr, 1);
    for (int x = 0; x <= w; x += grid->step) {
        cairo_move_to(cr, x + 0.5, 0);
        cairo_line_to(cr, x + 0.5, h);
    }
    for (int y = 0; y <= h; y += grid->step) {
        cairo_move_to(cr, 0, y + 0.5);
        cairo_line_to(cr, w, y + 0.5);
    }
    cairo_stroke(cr);
}

Surface Scaled(const Surface& source, int width, int height) {
    Surface image(width, height);
    Context context = image.Context();
    cairo_scale(context.get(), static_cast<double>(width) / source.Width(),
                static_cast<double>(height) / source.Height());
    source.Flush();
    cairo_set_source_surface(context.get(), source.Get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(context.get()), CAIRO_FILTER_BEST);
    cairo_paint(context.get());
    return image;
}

// The film's label along the bottom of its thumbnail, white on a dark band, as the gallery shows no
// text of its own under a thumbnail.
void DrawLabel(cairo_t* cr, int width, int height, const char* label) {
    constexpr double kBand = 17, kSize = 11;
    cairo_rectangle(cr, 0, height - kBand, width, kBand);
    cairo_set_source_rgba(cr, 0.02, 0.1, 0.14, 0.72);
    cairo_fill(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, kSize);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, label, &extents);
    cairo_move_to(cr, (width - extents.width) / 2 - extents.x_bearing, height - kBand / 2 + kSize * 0.36);
    cairo_set_source_rgb(cr, 1.0, 0.96, 0.86);
    cairo_show_text(cr, label);
}

// The characters side by side round a patch of light, as they dance on the reef.
void DrawDancers(cairo_t* cr, int width, int height, const std::vector<const Surface*>& dancers) {
    cairo_pattern_t* spot = cairo_pattern_create_radial(width / 2.0, height * 0.45, 4, width / 2.0, height * 0.45, 60);
    cairo_pattern_add_color_stop_rgba(spot, 0, 1.0, 0.95, 0.7, 0.55);
    cairo_pattern_add_color_stop_rgba(spot, 1, 1.0, 0.95, 0.7, 0);
    cairo_set_source(cr, spot);
    cairo_paint(cr);
    cairo_pattern_destroy(spot);
    const size_t n = dancers.size();
    for (size_t k = 0; k < n; ++k) {
        const Surface& dancer = *dancers[k];
        const double a = kTau * (static_cast<double>(k) / n) - kTau / 4;
        const double cx = width / 2.0 + 40 * std::cos(a), cy = height * 0.43 + 25 * std::sin(a);
        const double scale = std::min(34.0 / dancer.Width(), 30.0 / dancer.Height());
        dancer.Flush();
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, 0.25 * std::sin(a * 3));
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, dancer.Get(), -dancer.Width() / 2.0, -dancer.Height() / 2.0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
}

// The heroes of the gallery's films. Who wakes up in which: Virgil is the small crab, Colt the seahorse,
// King C the big crab, Shelby the snail (twice) and T the sea turtle; the lab is seen as a hologram with
// the small fish, Guppy, looking round it. The films without a hero show the whole cast.
struct SCast {
    Surface guppy, virgil, colt, kingC, shelby, shelbyAgain, turtle, lab;
};

SCast MakeCast() {
    Pose idle;
    idle.phase = 0.2;
    // Fins reach past the cells that the rooms' art keeps to: these pictures leave them room.
    constexpr int kFinRoom = 8;
    return {RenderCritter(Fish(Fish::Small()), idle, Look::Painted, 2.0, kFinRoom),
            CrabPortrait(Crab::Small(), 2.4),
            SeahorsePortrait(2.0),
            CrabPortrait(Crab::Big(), 2.0),
            SnailPortrait(false, 2.0),
            SnailPortrait(true, 2.0),
            RenderCritter(Turtle(), idle, Look::Painted, 2.0, kFinRoom),
            RenderCritter(Fish(Fish::Small()), idle, Look::Hologram, 2.0, kFinRoom)};
}

// What a film's thumbnail shows: its hero in front of a patch of sea, the whole cast by day or at
// dusk, or the cast dancing.
enum class EScene { hero, cast, dusk, dance };

struct SFilm {
    const char* name;
    bool hologram;
    double seconds;
    EScene scene;
    const char* label;      // the gallery's label of the film (its text table entry)
    bool mirrored = false;  // the hero wakes on the right of the light, facing left
};

// The nine films of the gallery, then the gallery's own extra film and the logo film (which the gallery
// does not list).
constexpr SFilm kFilms[] = {
    {"intro", false, 8, EScene::cast, "Intro"},
    {"wakeup-virgil", false, 6, EScene::hero, "Virgil wakes up"},
    {"wakeup-colt", false, 6, EScene::hero, "Colt wakes up"},
    {"wakeup-kingC", false, 6, EScene::hero, "King wakes up"},
    {"wakeup-shelby01", false, 6, EScene::hero, "Shelby wakes up"},
    {"wakeup-shelby02", false, 6, EScene::hero, "Shelby, again", true},
    {"wakeup-T", false, 6, EScene::hero, "T wakes up"},
    {"labenter", true, 6, EScene::hero, "Into the lab"},
    {"outro", false, 8, EScene::dusk, "The end"},
    {"reefdance", false, 8, EScene::dance, "The reef dance"},
};

const Surface* HeroOf(const SCast& cast, const std::string& film) {
    if (film == "wakeup-virgil")
        return &cast.virgil;
    if (film == "wakeup-colt")
        return &cast.colt;
    if (film == "wakeup-kingC")
        return &cast.kingC;
    if (film == "wakeup-shelby01")
        return &cast.shelby;
    if (film == "wakeup-shelby02")
        return &cast.shelbyAgain;
    if (film == "wakeup-T")
        return &cast.turtle;
    if (film == "labenter")
        return &cast.lab;
    return nullptr;
}

// Who dances in the reef dance, in their order round the ring.
std::vector<const Surface*> Dancers(const SCast& cast) {
    return {&cast.guppy, &cast.virgil, &cast.colt, &cast.kingC, &cast.shelby, &cast.turtle};
}

// A thumbnail of the gallery, 128 x 96, with the film's label.
Surface Thumbnail(const SFilm& film, const SCast& cast) {
    constexpr int kThumbW = 128, kThumbH = 96;
    Surface image(kThumbW, kThumbH);
    Context context = image.Context();
    cairo_t* cr = context.get();
    switch (film.scene) {
        case EScene::cast:
        case EScene::dusk: {
            // The menu's picture of the whole cast, the end film's one later in its light's sweep and
            // in the warm light of evening.
            Surface picture = Scaled(MenuPicture(film.scene == EScene::dusk ? kFrames / 2 : 0), kThumbW, kThumbH);
            picture.Flush();
            cairo_set_source_surface(cr, picture.Get(), 0, 0);
            cairo_paint(cr);
            if (film.scene == EScene::dusk) {
                cairo_pattern_t* dusk = cairo_pattern_create_linear(0, 0, 0, kThumbH);
                cairo_pattern_add_color_stop_rgba(dusk, 0, 1.0, 0.62, 0.25, 0.45);
                cairo_pattern_add_color_stop_rgba(dusk, 1, 0.35, 0.1, 0.3, 0.45);
                cairo_set_source(cr, dusk);
                cairo_paint(cr);
                cairo_pattern_destroy(dusk);
            }
            break;
        }
        case EScene::dance:
            PaintSea(cr, kThumbW, kThumbH, std::nullopt);
            DrawDancers(cr, kThumbW, kThumbH, Dancers(cast));
            break;
        case EScene::hero: {
            const Surface& hero = *HeroOf(cast, film.name);
            PaintSea(cr, kThumbW, kThumbH, film.hologram ? std::optional(SLabGrid{16, 0.25}) : std::nullopt);
            const double scale = std::min(100.0 / hero.Width(), 62.0 / hero.Height());
            hero.Flush();
            cairo_save(cr);
            cairo_translate(cr, kThumbW / 2.0 - hero.Width() * scale / 2, 40 - hero.Height() * scale / 2);
            cairo_scale(cr, scale, scale);
            cairo_set_source_surface(cr, hero.Get(), 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
            break;
        }
    }
    DrawLabel(cr, kThumbW, kThumbH, film.label);
    return image;
}

void VideoThumbnails(Output& out) {
    const SCast cast = MakeCast();
    for (const SFilm& film : kFilms)
        out.SaveJpeg(std::string("Bonuses/Thumbs/Video/") + film.name + ".jpg", Thumbnail(film, cast));
}

// ---- films ----

Surface TitlePicture();

// Bubbles rising over a film's picture at time t (seconds) of `seconds`, and the fade in from and out
// to black at its ends.
void FinishFilmFrame(cairo_t* cr, bool hologram, double t, double seconds) {
    for (int k = 0; k < 40; ++k) {
        const double bx = Hash(k, 1, 33) * kFilmWidth + 8 * std::sin(t * 1.5 + k);
        const double by = std::fmod(Hash(k, 2, 33) * kFilmHeight - t * (30 + 40 * Hash(k, 3, 33)) + 4 * kFilmHeight,
                                    double(kFilmHeight));
        const double r = 1.5 + 3 * Hash(k, 4, 33);
        cairo_arc(cr, bx, by, r, 0, kTau);
        if (hologram)
            cairo_set_source_rgba(cr, 0.3, 1, 0.9, 0.5);
        else
            cairo_set_source_rgba(cr, 0.85, 1, 1, 0.55);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    const double fade = std::min({1.0, t / 0.6, (seconds - t) / 0.6});
    cairo_set_source_rgba(cr, 0, 0, 0, 1.0 - std::max(0.0, fade));
    cairo_paint(cr);
}

// The picture of a hero's film at time t (seconds) of `seconds`: the hero wakes (bobs, turns towards us
// and grows a little) in front of its sea, on the left of the light shaft or, mirrored, on its right.
Surface HeroFrame(const Surface& backdrop, const Surface& hero, bool hologram, bool mirrored, double t,
                  double seconds) {
    Surface image = backdrop.Copy();
    Context context = image.Context();
    cairo_t* cr = context.get();
    const double wake = std::min(1.0, t / (seconds * 0.5));
    const double scale = 0.9 + 0.25 * wake;
    const double x = kFilmWidth * (mirrored ? 0.7 : 0.5) + 30 * std::sin(t * 0.9);
    const double y = kFilmHeight * 0.55 + 12 * std::sin(t * 2.1) - 30 * wake;
    hero.Flush();
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, mirrored ? -scale : scale, scale);
    cairo_set_source_surface(cr, hero.Get(), -hero.Width() / 2.0, -hero.Height() / 2.0);
    cairo_paint(cr);
    cairo_restore(cr);
    FinishFilmFrame(cr, hologram, t, seconds);
    return image;
}

// Where a member of the cast is at time t of the intro: still off the picture before its turn, then
// gliding in and slowing down until it stops at its place. Swimmers bob on the way, walkers hop.
struct SArrival {
    double x, y;
};
SArrival ArrivalAt(const SCastMember& member, int order, double t) {
    constexpr double kFirst = 0.5, kBetween = 0.75, kJourney = 2.2;
    const double s = std::clamp((t - kFirst - order * kBetween) / kJourney, 0.0, 1.0);
    const double along = 1 - (1 - s) * (1 - s);
    const double moving = s > 0 && s < 1 ? std::sin(s * kTau / 2) : 0;
    const bool walks = member.fromY == member.y;
    const double lift = walks ? -6 * std::fabs(std::sin(t * 9)) : 10 * std::sin(t * 4 + order);
    return {member.fromX + (member.x - member.fromX) * along,
            member.fromY + (member.y - member.fromY) * along + lift * moving};
}

// The intro: the empty sea of the menu fills as the cast arrives, one after another, each from its own
// side, until all of them are in their places.
Surface IntroFrame(const std::vector<SCastMember>& cast, double t, double seconds) {
    Surface image(kFilmWidth, kFilmHeight);
    Context context = image.Context();
    cairo_t* cr = context.get();
    cairo_scale(cr, double(kFilmWidth) / kWidth, double(kFilmHeight) / kHeight);
    const double sweep = t / seconds * 0.5;
    PaintMenuSea(cr, sweep);
    for (size_t k = 0; k < cast.size(); ++k) {
        const SArrival at = ArrivalAt(cast[k], int(k), t);
        Place(cr, cast[k].picture, at.x, at.y, cast[k].mirrored);
    }
    PaintMenuSpecks(cr, sweep);
    cairo_identity_matrix(cr);
    FinishFilmFrame(cr, false, t, seconds);
    return image;
}

// The end: the cast rests in its places while the light turns to the warm glow of evening and fades.
Surface DuskFrame(const std::vector<SCastMember>& cast, double t, double seconds) {
    Surface image(kFilmWidth, kFilmHeight);
    Context context = image.Context();
    cairo_t* cr = context.get();
    cairo_scale(cr, double(kFilmWidth) / kWidth, double(kFilmHeight) / kHeight);
    const double evening = t / seconds;
    const double sweep = 0.5 + evening * 0.3;
    PaintMenuSea(cr, sweep);
    for (size_t k = 0; k < cast.size(); ++k) {
        const double rest = cast[k].y < kHeight - 120 ? 4 * std::sin(t * 1.3 + double(k)) : 0;
        Place(cr, cast[k].picture, cast[k].x, cast[k].y + rest, cast[k].mirrored);
    }
    PaintMenuSpecks(cr, sweep);
    // The low sun from above: the water takes its colour, warm at the top and violet in the deep, more
    // so as the evening goes on, and its glow spreads from above.
    cairo_pattern_t* dusk = cairo_pattern_create_linear(0, 0, 0, kHeight);
    cairo_pattern_add_color_stop_rgba(dusk, 0, 1.0, 0.55, 0.15, 0.7 + 0.3 * evening);
    cairo_pattern_add_color_stop_rgba(dusk, 1, 0.45, 0.1, 0.4, 0.7 + 0.3 * evening);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOFT_LIGHT);
    cairo_set_source(cr, dusk);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_paint_with_alpha(cr, 0.3);
    cairo_pattern_destroy(dusk);
    cairo_pattern_t* sun = cairo_pattern_create_radial(400, -60, 20, 400, -60, 460);
    cairo_pattern_add_color_stop_rgba(sun, 0, 1.0, 0.8, 0.45, 0.55 - 0.25 * evening);
    cairo_pattern_add_color_stop_rgba(sun, 1, 1.0, 0.55, 0.25, 0);
    cairo_set_source(cr, sun);
    cairo_paint(cr);
    cairo_pattern_destroy(sun);
    cairo_set_source_rgba(cr, 0.05, 0.0, 0.08, 0.3 * evening);
    cairo_paint(cr);
    cairo_identity_matrix(cr);
    FinishFilmFrame(cr, false, t, seconds);
    return image;
}

// A dancer's picture and the scale that gives it about the size of the others: the portraits differ in
// how much of their canvas the creature fills.
struct SDancer {
    const Surface* picture;
    double scale;
};

std::vector<SDancer> DancersOfTheFilm(const std::vector<const Surface*>& pictures) {
    constexpr double kVisibleArea = 9000, kAlphaSeen = 40;
    std::vector<SDancer> dancers;
    for (const Surface* picture : pictures) {
        picture->Flush();
        int x0 = picture->Width(), y0 = picture->Height(), x1 = 0, y1 = 0;
        for (int y = 0; y < picture->Height(); ++y)
            for (int x = 0; x < picture->Width(); ++x)
                if ((picture->Row(y)[x] >> 24) > kAlphaSeen) {
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
        const double area = std::max(1.0, double(x1 - x0 + 1) * double(y1 - y0 + 1));
        dancers.push_back({picture, std::clamp(std::sqrt(kVisibleArea / area), 0.7, 1.4)});
    }
    return dancers;
}

// The reef dance: the cast dances in a ring round a patch of light, the ring turning, each dancer
// hopping and swaying to the beat and facing the way it goes; the ones behind are a little smaller.
Surface DanceFrame(const Surface& backdrop, const std::vector<SDancer>& dancers, double t, double seconds) {
    Surface image = backdrop.Copy();
    Context context = image.Context();
    cairo_t* cr = context.get();
    constexpr double kCentreX = kFilmWidth / 2.0, kCentreY = kFilmHeight * 0.55, kRadiusX = 150, kRadiusY = 60;
    // Two beats a second.
    const double beat = t * 2 * kTau;
    cairo_pattern_t* spot =
        cairo_pattern_create_radial(kCentreX, kCentreY, 10, kCentreX, kCentreY, 150 + 10 * std::sin(beat / 2));
    cairo_pattern_add_color_stop_rgba(spot, 0, 1.0, 0.95, 0.7, 0.5);
    cairo_pattern_add_color_stop_rgba(spot, 1, 1.0, 0.95, 0.7, 0);
    cairo_set_source(cr, spot);
    cairo_paint(cr);
    cairo_pattern_destroy(spot);
    // The ring they dance on, a glowing track below them.
    Ellipse(cr, kCentreX, kCentreY + 40, kRadiusX, kRadiusY);
    cairo_set_source_rgba(cr, 1.0, 0.92, 0.65, 0.14);
    cairo_set_line_width(cr, 16);
    cairo_stroke(cr);
    struct SPlaced {
        const SDancer* dancer;
        double angle;
    };
    std::vector<SPlaced> ring;
    const double turn = 0.7 * t;
    for (size_t k = 0; k < dancers.size(); ++k)
        ring.push_back({&dancers[k], turn + kTau * double(k) / double(dancers.size())});
    // Those at the back of the ring first.
    std::sort(ring.begin(), ring.end(),
              [](const SPlaced& a, const SPlaced& b) { return std::sin(a.angle) < std::sin(b.angle); });
    for (const SPlaced& placed : ring) {
        const Surface& picture = *placed.dancer->picture;
        const double a = placed.angle, depth = 0.85 + 0.15 * std::sin(a);
        const double hop = std::fabs(std::sin(beat / 2 + a * 3));
        const double cx = kCentreX + kRadiusX * std::cos(a), cy = kCentreY + kRadiusY * std::sin(a) - 24 * hop;
        const double scale = depth * placed.dancer->scale;
        // The ring turns so that its front moves left and its back right.
        const bool facesLeft = std::sin(a) > 0;
        picture.Flush();
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, 0.18 * std::sin(beat / 2 + a));
        cairo_scale(cr, facesLeft ? -scale : scale, scale);
        cairo_set_source_surface(cr, picture.Get(), -picture.Width() / 2.0, -picture.Height() / 2.0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    FinishFilmFrame(cr, false, t, seconds);
    return image;
}

// The logo film: the game's name rises out of the dark sea.
Surface LogoFrame(const Surface& title, double t, double seconds) {
    Surface image(kFilmWidth, kFilmHeight);
    Context context = image.Context();
    cairo_t* cr = context.get();
    cairo_pattern_t* sea = cairo_pattern_create_linear(0, 0, 0, kFilmHeight);
    cairo_pattern_add_color_stop_rgb(sea, 0, 0.05, 0.22, 0.28);
    cairo_pattern_add_color_stop_rgb(sea, 1, 0.0, 0.04, 0.07);
    cairo_set_source(cr, sea);
    cairo_paint(cr);
    cairo_pattern_destroy(sea);
    const double rise = std::min(1.0, t / 2.0);
    title.Flush();
    cairo_save(cr);
    const double scale = 0.7;
    cairo_translate(cr, kFilmWidth / 2.0, kFilmHeight / 2.0 + 60 * (1 - rise));
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, title.Get(), -title.Width() / 2.0, -title.Height() / 2.0);
    cairo_paint_with_alpha(cr, rise);
    cairo_restore(cr);
    for (int k = 0; k < 30; ++k) {
        const double bx = 80 + Hash(k, 1, 51) * (kFilmWidth - 160);
        const double by =
            kFilmHeight - std::fmod(t * (50 + 60 * Hash(k, 2, 51)) + Hash(k, 3, 51) * kFilmHeight, double(kFilmHeight));
        cairo_arc(cr, bx, by, 1.5 + 2.5 * Hash(k, 4, 51), 0, kTau);
        cairo_set_source_rgba(cr, 0.85, 1, 1, 0.5);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    const double fade = std::min({1.0, t / 0.5, (seconds - t) / 0.5});
    cairo_set_source_rgba(cr, 0, 0, 0, 1.0 - std::max(0.0, fade));
    cairo_paint(cr);
    return image;
}

Surface FilmBackdrop(bool hologram) {
    Surface image(kFilmWidth, kFilmHeight);
    Context context = image.Context();
    cairo_t* cr = context.get();
    PaintSea(cr, kFilmWidth, kFilmHeight, hologram ? std::optional(SLabGrid{30, 0.22}) : std::nullopt);
    if (!hologram) {
        // Sand at the bottom, a light shaft from above.
        cairo_move_to(cr, 0, kFilmHeight);
        for (int x = 0; x <= kFilmWidth; x += 8)
            cairo_line_to(cr, x, kFilmHeight - 50 + 8 * std::sin(x * 0.02));
        cairo_line_to(cr, kFilmWidth, kFilmHeight);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 0.55, 0.5, 0.36);
        cairo_fill(cr);
        cairo_move_to(cr, 180, 0);
        cairo_line_to(cr, 260, 0);
        cairo_line_to(cr, 360, kFilmHeight);
        cairo_line_to(cr, 200, kFilmHeight);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 0.9, 1, 0.9, 0.12);
        cairo_fill(cr);
    }
    return image;
}

void SaveFilm(Output& out, const std::string& name, double seconds, uint32_t seed, bool bright,
              const std::function<Surface(double)>& frame) {
    const int frames = int(seconds * kFilmRate);
    out.SaveWith("Video/" + name + ".ogg", [&](const std::filesystem::path& file) {
        return EncodeTheora(file, frames, [&](int n) { return frame(double(n) / kFilmRate); });
    });
    out.SaveText("Video/" + name + ".sound.ogg", EncodeVorbis(FilmScore(seed, seconds, bright)));
}

void AddFilmJobs(std::vector<Job>& jobs) {
    uint32_t seed = 100;
    for (const SFilm& film : kFilms) {
        jobs.push_back({std::string("film ") + film.name, [film, seed](Output& out) {
                            const auto save = [&](const std::function<Surface(double)>& frame) {
                                SaveFilm(out, film.name, film.seconds, seed, !film.hologram, frame);
                            };
                            const SCast cast = MakeCast();
                            switch (film.scene) {
                                case EScene::hero: {
                                    const Surface& hero = *HeroOf(cast, film.name);
                                    const Surface backdrop = FilmBackdrop(film.hologram);
                                    save([&](double t) {
                                        return HeroFrame(backdrop, hero, film.hologram, film.mirrored, t, film.seconds);
                                    });
                                    break;
                                }
                                case EScene::cast:
                                case EScene::dusk: {
                                    const std::vector<SCastMember> members = MenuCast();
                                    save([&](double t) {
                                        return film.scene == EScene::cast ? IntroFrame(members, t, film.seconds)
                                                                          : DuskFrame(members, t, film.seconds);
                                    });
                                    break;
                                }
                                case EScene::dance: {
                                    const Surface backdrop = FilmBackdrop(false);
                                    const std::vector<SDancer> dancers = DancersOfTheFilm(Dancers(cast));
                                    save([&](double t) { return DanceFrame(backdrop, dancers, t, film.seconds); });
                                    break;
                                }
                            }
                        }});
        ++seed;
    }
    jobs.push_back({"film logo", [](Output& out) {
                        constexpr double kLogoSeconds = 5;
                        const Surface title = TitlePicture();
                        SaveFilm(out, "logo", kLogoSeconds, 99, true,
                                 [&](double t) { return LogoFrame(title, t, kLogoSeconds); });
                    }});
}

// Game over: the sea darkens, the cast stands in the last shaft of light, and something vast opens its eye.
Surface GameOverPicture(int stage) {
    Surface image(kWidth, kHeight);
    Context context = image.Context();
    cairo_t* cr = context.get();
    Pen pen(cr, Look::Painted);
    cairo_pattern_t* sea = cairo_pattern_create_linear(0, 0, 0, kHeight);
    cairo_pattern_add_color_stop_rgb(sea, 0, 0.04, 0.14, 0.18);
    cairo_pattern_add_color_stop_rgb(sea, 1, 0.0, 0.02, 0.04);
    cairo_set_source(cr, sea);
    cairo_paint(cr);
    cairo_pattern_destroy(sea);
    if (stage >= 1) {
        cairo_move_to(cr, 360, 0);
        cairo_line_to(cr, 440, 0);
        cairo_line_to(cr, 560, kHeight);
        cairo_line_to(cr, 240, kHeight);
        cairo_close_path(cr);
        cairo_pattern_t* shaft = cairo_pattern_create_linear(0, 0, 0, kHeight);
        cairo_pattern_add_color_stop_rgba(shaft, 0, 0.8, 1, 0.9, 0.22);
        cairo_pattern_add_color_stop_rgba(shaft, 1, 0.8, 1, 0.9, 0.04);
        cairo_set_source(cr, shaft);
        cairo_fill(cr);
        cairo_pattern_destroy(shaft);
        Pose idle;
        Place(cr, RenderCritter(Fish(Fish::Small()), idle, Look::Painted, 1.6), 330, 470);
        Place(cr, RenderCritter(Fish(Fish::Big()), idle, Look::Painted, 1.4), 470, 440, true);
        Place(cr, CrabPortrait(Crab::Small(), 1.6), 400, 545);
        // Dim them: they are afraid of the dark.
        cairo_set_source_rgba(cr, 0, 0.03, 0.06, 0.35);
        cairo_paint(cr);
    }
    if (stage >= 2) {
        // The eye in the deep.
        Ellipse(cr, 400, 180, 170, 70);
        cairo_pattern_t* eye = cairo_pattern_create_radial(400, 180, 10, 400, 180, 170);
        cairo_pattern_add_color_stop_rgb(eye, 0, 1.0, 0.85, 0.3);
        cairo_pattern_add_color_stop_rgb(eye, 0.6, 0.85, 0.35, 0.05);
        cairo_pattern_add_color_stop_rgb(eye, 1, 0.3, 0.05, 0.02);
        cairo_set_source(cr, eye);
        cairo_fill(cr);
        cairo_pattern_destroy(eye);
        Ellipse(cr, 400, 180, 18, 62);
        cairo_set_source_rgb(cr, 0.02, 0.01, 0.0);
        cairo_fill(cr);
        pen.Glow(400, 180, 260, Hex(0xFFB040), 0.25);
    }
    return image;
}

void GameOver(Output& out) {
    for (int stage = 0; stage < 3; ++stage) {
        char name[64];
        std::snprintf(name, sizeof name, "Graphics/Campaign/gameover/%04d.jpg", stage);
        out.SaveJpeg(name, GameOverPicture(stage));
    }
}

// The game's name as a picture, for the logo film and the title of the menu: gold letters with a dark
// rim on clear ground, the small fish swimming past the "2".
Surface TitlePicture() {
    constexpr int kTitleW = 640, kTitleH = 200;
    Surface image(kTitleW, kTitleH);
    Context context = image.Context();
    cairo_t* cr = context.get();
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 92);
    const char* title = "Quelpin 2";
    cairo_text_extents_t extents;
    cairo_text_extents(cr, title, &extents);
    const double x = (kTitleW - extents.width) / 2 - extents.x_bearing - 30, y = 135;
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, title);
    cairo_path_t* letters = cairo_copy_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgba(cr, 0.02, 0.12, 0.18, 0.9);
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
    cairo_append_path(cr, letters);
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, y - 90, 0, y + 10);
    cairo_pattern_add_color_stop_rgb(gold, 0, 1.0, 0.93, 0.55);
    cairo_pattern_add_color_stop_rgb(gold, 0.55, 0.95, 0.66, 0.22);
    cairo_pattern_add_color_stop_rgb(gold, 1, 0.78, 0.38, 0.1);
    cairo_set_source(cr, gold);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(gold);
    cairo_set_source_rgb(cr, 0.45, 0.2, 0.05);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_path_destroy(letters);
    // Bubbles rising from the letters.
    for (int k = 0; k < 9; ++k) {
        double bx = 70 + k * 62 + 10 * std::sin(k * 2.1), by = 36 + 14 * std::sin(k * 1.3), r = 4 + 3 * Hash(k, 1, 5);
        cairo_arc(cr, bx, by, r, 0, kTau);
        cairo_set_source_rgba(cr, 0.85, 1, 1, 0.7);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    Pose idle;
    idle.phase = 0.3;
    Place(cr, RenderCritter(Fish(Fish::Small()), idle, Look::Painted, 1.3), kTitleW - 90, 168);
    return image;
}

// The gallery's other items: the picture puzzle's picture (the cast on their reef, cut into 4 x 3 pieces
// by the game), its thumbnails before and after solving, and the thumbnails of the making-of slideshow
// and of the bonus room. The names follow the gallery's list, Texts/Bonuses.txt.
void GalleryPictures(Output& out) {
    constexpr int kPuzzleW = 640, kPuzzleH = 480, kThumbW = 128, kThumbH = 96;
    const Surface reef = Scaled(MenuPicture(2), kPuzzleW, kPuzzleH);
    out.SaveJpeg("Bonuses/Puzzles/reef.jpg", reef);
    // Unsolved: the picture in scrambled tiles; solved: the whole picture with a gold frame.
    Surface scrambled(kThumbW, kThumbH);
    {
        Context context = scrambled.Context();
        cairo_t* cr = context.get();
        const Surface small = Scaled(reef, kThumbW, kThumbH);
        small.Flush();
        constexpr int kCols = 4, kRows = 3, kOrder[] = {5, 10, 1, 7, 3, 11, 0, 8, 6, 2, 9, 4};
        const double cw = double(kThumbW) / kCols, ch = double(kThumbH) / kRows;
        for (int i = 0; i < kCols * kRows; ++i) {
            const int from = kOrder[i];
            cairo_save(cr);
            cairo_rectangle(cr, (i % kCols) * cw, (i / kCols) * ch, cw, ch);
            cairo_clip(cr);
            cairo_set_source_surface(cr, small.Get(), (i % kCols - from % kCols) * cw, (i / kCols - from / kCols) * ch);
            cairo_paint(cr);
            cairo_restore(cr);
            cairo_rectangle(cr, (i % kCols) * cw + 0.5, (i / kCols) * ch + 0.5, cw - 1, ch - 1);
            cairo_set_source_rgba(cr, 0, 0.05, 0.08, 0.8);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
    }
    out.SaveJpeg("Bonuses/Thumbs/Puzzle/reef.jpg", scrambled);
    Surface solved = Scaled(reef, kThumbW, kThumbH);
    {
        Context context = solved.Context();
        cairo_rectangle(context.get(), 2, 2, kThumbW - 4, kThumbH - 4);
        cairo_set_source_rgb(context.get(), 1.0, 0.8, 0.3);
        cairo_set_line_width(context.get(), 4);
        cairo_stroke(context.get());
    }
    out.SaveJpeg("Bonuses/Thumbs/PuzzleSolved/reef.jpg", solved);

    Pose idle;
    idle.phase = 0.2;
    // The making-of is about the crabs' walk: both crabs, drawn as line art on a sketch grid.
    Surface crabs(kThumbW, kThumbH);
    {
        Context context = crabs.Context();
        cairo_t* cr = context.get();
        cairo_set_source_rgb(cr, 0.05, 0.12, 0.16);
        cairo_paint(cr);
        Place(cr, CrabPortrait(Crab::Big(), 1.1), 44, 56);
        Place(cr, CrabPortrait(Crab::Small(), 1.3), 96, 60);
    }
    out.SaveJpeg("Bonuses/Thumbs/MakingOf/Crabs.jpg", crabs);
    // The bonus room: three starfish around the small fish.
    Surface stars(kThumbW, kThumbH);
    {
        Context context = stars.Context();
        cairo_t* cr = context.get();
        cairo_set_source_rgb(cr, 0.07, 0.3, 0.38);
        cairo_paint(cr);
        Place(cr, RenderCritter(Fish(Fish::Small()), idle, Look::Painted, 0.9), 64, 58);
        for (int k = 0; k < 3; ++k) {
            const double cx = 26 + 38 * k, cy = 22 + 6 * (k % 2);
            cairo_new_path(cr);
            for (int p = 0; p < 10; ++p) {
                const double a = -kTau / 4 + p * kTau / 10, r = p % 2 ? 5.0 : 12.0;
                cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
            }
            cairo_close_path(cr);
            cairo_set_source_rgb(cr, 1.0, 0.55, 0.25);
            cairo_fill(cr);
        }
    }
    out.SaveJpeg("Bonuses/Thumbs/Rooms/ThreeStars.jpg", stars);
}

void MenuBackground(Output& out) {
    for (int frame = 0; frame < kFrames; ++frame) {
        char name[64];
        std::snprintf(name, sizeof name, "Graphics/Menu/background/%04d.jpg", frame);
        out.SaveJpeg(name, MenuPicture(frame));
    }
}

}  // namespace

void AddMenuBackgroundJobs(std::vector<Job>& jobs) {
    jobs.push_back({"menu background", MenuBackground});
    jobs.push_back({"video thumbnails", VideoThumbnails});
    jobs.push_back({"game over", GameOver});
    jobs.push_back({"title", [](Output& out) { out.SavePng("Graphics/Logo/title.png", TitlePicture()); }});
}

// What the in-room interface shows around a room: the sea, dimmed so that the room stands out, or the
// lab's grid for rooms in virtual reality.
static void BehindTheRoom(Output& out) {
    constexpr int kW = 800, kH = 600;
    for (bool hologram : {false, true}) {
        Surface image(kW, kH);
        {
            Context context = image.Context();
            cairo_t* cr = context.get();
            const Surface film = FilmBackdrop(hologram);
            cairo_scale(cr, double(kW) / kFilmWidth, double(kH) / kFilmHeight);
            film.Flush();
            cairo_set_source_surface(cr, film.Get(), 0, 0);
            cairo_paint(cr);
            cairo_identity_matrix(cr);
            cairo_pattern_t* vignette = cairo_pattern_create_radial(kW / 2.0, kH / 2.0, 150, kW / 2.0, kH / 2.0, 520);
            cairo_pattern_add_color_stop_rgba(vignette, 0, 0, 0.02, 0.05, 0.35);
            cairo_pattern_add_color_stop_rgba(vignette, 1, 0, 0.02, 0.05, 0.75);
            cairo_set_source(cr, vignette);
            cairo_paint(cr);
            cairo_pattern_destroy(vignette);
        }
        out.SaveJpeg(hologram ? "Graphics/Iface/behind-lab.jpg" : "Graphics/Iface/behind-sea.jpg", image);
    }
}

void AddGalleryPictureJobs(std::vector<Job>& jobs) {
    jobs.push_back({"behind the room", BehindTheRoom});
    jobs.push_back({"gallery pictures", GalleryPictures});
}

void AddVideoJobs(std::vector<Job>& jobs) {
    AddFilmJobs(jobs);
}

}  // namespace artgen
