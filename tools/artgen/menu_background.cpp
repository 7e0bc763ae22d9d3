// Full-screen pictures: the main menu's background (the whole cast in their sea, light shafts slowly
// sweeping over them; the menu cross-fades its frames, so they differ only in the light and the drifting
// specks), the gallery's video thumbnails and the three pictures of the game-over sequence.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "crab.h"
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

Surface MenuPicture(int frame) {
    const double t = Cycle(frame, kFrames);
    Surface image(kWidth, kHeight);
    Context context = image.Context();
    cairo_t* cr = context.get();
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

    // The cast, kept to the edges so the menu in the middle stays clear.
    Pose idle;
    idle.phase = 0.2;
    Place(cr, RenderCritter(Turtle(), idle, Look::Painted, 2.0), 120, 110);
    Place(cr, RenderCritter(Fish(Fish::Big()), idle, Look::Painted, 1.9), 670, 150, true);
    Place(cr, RenderCritter(Fish(Fish::Small()), idle, Look::Painted, 1.8), 110, 300);
    Place(cr, SeahorsePortrait(2.2), 730, 360, true);
    Place(cr, CrabPortrait(Crab::Small(), 2.0), 90, 520);
    Place(cr, CrabPortrait(Crab::Big(), 1.9), 690, 520, true);
    Place(cr, SnailPortrait(false, 1.9), 240, 512);

    // Specks drifting up.
    for (int k = 0; k < 120; ++k) {
        double x = Hash(k, 5, 91) * kWidth + 6 * std::sin(kTau * t + k);
        double y = std::fmod(Hash(k, 6, 91) * kHeight - t * 40 + kHeight, kHeight);
        double r = 0.8 + 1.6 * Hash(k, 7, 91);
        Ellipse(cr, x, y, r, r);
        cairo_set_source_rgba(cr, 0.85, 1, 0.95, 0.15 + 0.25 * Hash(k, 8, 91));
        cairo_fill(cr);
    }
    // A soft darkening towards the corners draws the eye to the middle.
    cairo_pattern_t* vignette =
        cairo_pattern_create_radial(kWidth / 2.0, kHeight / 2.0, 200, kWidth / 2.0, kHeight / 2.0, 560);
    cairo_pattern_add_color_stop_rgba(vignette, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(vignette, 1, 0, 0.03, 0.06, 0.45);
    cairo_set_source(cr, vignette);
    cairo_paint(cr);
    cairo_pattern_destroy(vignette);
    return image;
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

// A thumbnail of the gallery: one character in front of a patch of sea, or the whole cast.
Surface Thumbnail(const Surface* hero, bool hologram) {
    constexpr int kThumbW = 128, kThumbH = 96;
    if (!hero)
        return Scaled(MenuPicture(0), kThumbW, kThumbH);
    Surface image(kThumbW, kThumbH);
    Context context = image.Context();
    cairo_t* cr = context.get();
    cairo_pattern_t* sea = cairo_pattern_create_linear(0, 0, 0, kThumbH);
    if (hologram) {
        cairo_pattern_add_color_stop_rgb(sea, 0, 0.02, 0.1, 0.14);
        cairo_pattern_add_color_stop_rgb(sea, 1, 0.0, 0.04, 0.07);
    } else {
        cairo_pattern_add_color_stop_rgb(sea, 0, 0.2, 0.58, 0.62);
        cairo_pattern_add_color_stop_rgb(sea, 1, 0.04, 0.2, 0.28);
    }
    cairo_set_source(cr, sea);
    cairo_paint(cr);
    cairo_pattern_destroy(sea);
    if (hologram) {
        cairo_set_source_rgba(cr, 0.3, 1, 0.9, 0.25);
        cairo_set_line_width(cr, 1);
        for (int x = 0; x <= kThumbW; x += 16) {
            cairo_move_to(cr, x + 0.5, 0);
            cairo_line_to(cr, x + 0.5, kThumbH);
        }
        for (int y = 0; y <= kThumbH; y += 16) {
            cairo_move_to(cr, 0, y + 0.5);
            cairo_line_to(cr, kThumbW, y + 0.5);
        }
        cairo_stroke(cr);
    }
    double scale = std::min(100.0 / hero->Width(), 76.0 / hero->Height());
    cairo_translate(cr, kThumbW / 2.0 - hero->Width() * scale / 2, kThumbH / 2.0 - hero->Height() * scale / 2);
    cairo_scale(cr, scale, scale);
    hero->Flush();
    cairo_set_source_surface(cr, hero->Get(), 0, 0);
    cairo_paint(cr);
    return image;
}

// The thumbnails of the gallery's built-in videos. Who wakes up in which video: Virgil is the small fish,
// Colt the big fish, King C the big crab, Shelby the snail and T the sea turtle.
void VideoThumbnails(Output& out) {
    Pose idle;
    idle.phase = 0.2;
    const Surface smallFish = RenderCritter(Fish(Fish::Small()), idle, Look::Painted, 2.0);
    const Surface bigFish = RenderCritter(Fish(Fish::Big()), idle, Look::Painted, 1.5);
    const Surface kingCrab = CrabPortrait(Crab::Big(), 2.0);
    const Surface shelby = SnailPortrait(false, 2.0), shelbyAgain = SnailPortrait(true, 2.0);
    const Surface turtle = RenderCritter(Turtle(), idle, Look::Painted, 2.0);
    const Surface lab = RenderCritter(Fish(Fish::Small()), idle, Look::Hologram, 2.0);
    const struct {
        const char* name;
        const Surface* hero;
        bool hologram;
    } videos[] = {{"intro", nullptr, false},
                  {"wakeup-virgil", &smallFish, false},
                  {"wakeup-colt", &bigFish, false},
                  {"wakeup-kingC", &kingCrab, false},
                  {"wakeup-shelby01", &shelby, false},
                  {"wakeup-shelby02", &shelbyAgain, false},
                  {"wakeup-T", &turtle, false},
                  {"labenter", &lab, true},
                  {"outro", nullptr, false}};
    for (const auto& video : videos)
        out.SaveJpeg(std::string("Bonuses/Thumbs/Video/") + video.name + ".jpg", Thumbnail(video.hero, video.hologram));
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

}  // namespace artgen
