// The generated art: the generator makes exactly the files of its manifest, every file the game asks for
// is among them, frame folders are consistent, and layered critters split one picture between body and
// face without overlap.
#include <cstdio>  // jpeglib.h uses FILE without including it

#include <cairo.h>
#include <gtest/gtest.h>
#include <jpeglib.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::string Frame(const std::string& folder, int n) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04d", n);
    return folder + "/" + digits + ".png";
}

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Image = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

Image LoadPng(const fs::path& path) {
    Image image(cairo_image_surface_create_from_png(path.c_str()));
    if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    return image;
}

// Runs the generator once for all tests of this program.
class GeneratedArt : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new test::TempDir();
        const fs::path list = dir_->path() / "list.txt";
        const std::string command = std::string("\"") + QP2_ARTGEN + "\" \"" + (dir_->path() / "game").string() +
                                    "\" --list \"" + list.string() + "\" > /dev/null";
        status_ = std::system(command.c_str());
        std::ifstream in(list);
        for (std::string line; std::getline(in, line);)
            listed_.push_back(line);
        for (const auto& entry : fs::recursive_directory_iterator(dir_->path() / "game"))
            if (entry.is_regular_file())
                onDisk_.insert(Lower(fs::relative(entry.path(), dir_->path() / "game").generic_string()));
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }

    static fs::path Game() { return dir_->path() / "game"; }
    // The game finds names without regard to case.
    static bool Has(const std::string& name) { return onDisk_.count(Lower(name)) > 0; }

    static test::TempDir* dir_;
    static int status_;
    static std::vector<std::string> listed_;
    static std::set<std::string> onDisk_;
};

test::TempDir* GeneratedArt::dir_ = nullptr;
int GeneratedArt::status_ = -1;
std::vector<std::string> GeneratedArt::listed_;
std::set<std::string> GeneratedArt::onDisk_;

TEST_F(GeneratedArt, MakesExactlyTheFilesOfItsManifest) {
    ASSERT_EQ(status_, 0);
    std::ifstream in(std::string(QP2_SOURCE_DIR) + "/tools/artgen/manifest.txt");
    std::vector<std::string> manifest;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#')
            manifest.push_back(line);
    std::sort(manifest.begin(), manifest.end());
    std::vector<std::string> missing, extra;
    std::set_difference(manifest.begin(), manifest.end(), listed_.begin(), listed_.end(), std::back_inserter(missing));
    std::set_difference(listed_.begin(), listed_.end(), manifest.begin(), manifest.end(), std::back_inserter(extra));
    EXPECT_TRUE(missing.empty()) << missing.size() << " not made, first " << missing.front();
    EXPECT_TRUE(extra.empty()) << extra.size() << " not in the manifest, first " << extra.front();
    EXPECT_EQ(onDisk_.size(), listed_.size()) << "names that differ only in case, or files written but not listed";
}

// Every critter frame folder the game loads, with the frames it loads (both looks).
struct FrameRange {
    const char* folder;
    int first, last;
};
constexpr FrameRange kCritterFrames[] = {
    {"SmallFish/Turn", 0, 12},
    {"SmallFish/VR-Turn", 0, 6},
    {"SmallFish/Turn-Turn-pl", 0, 21},
    {"SmallFish/VR-Turn-Turn-pl", 0, 9},
    {"SmallFish/Idle-face", 0, 0},
    {"SmallFish/VR-Idle-face", 0, 0},
    {"SmallFish/Idle-face-talk", 0, 35},
    {"SmallFish/VR-Idle-face-talk", 0, 11},
    {"SmallFish/Idle-body", 0, 35},
    {"SmallFish/VR-Idle-body", 0, 11},
    {"SmallFish/Push-face", 0, 0},
    {"SmallFish/VR-Push-face", 0, 0},
    {"SmallFish/Push-face-talk", 0, 35},
    {"SmallFish/VR-Push-face-talk", 0, 11},
    {"SmallFish/Push-body", 0, 35},
    {"SmallFish/VR-Push-body", 0, 11},
    {"SmallFish/look-to-pl-body", 0, 35},
    {"SmallFish/VR-look-to-pl-body", 0, 11},
    {"SmallFish/look-to-pl-face", 0, 35},
    {"SmallFish/VR-look-to-pl-face", 0, 11},
    {"SmallFish/look-to-pl-face-talk", 0, 35},
    {"SmallFish/VR-look-to-pl-face-talk", 0, 11},
    {"SmallFish/Turn-bg", 0, 56},
    {"BigFish/Turn", 0, 12},
    {"BigFish/VR-Turn", 0, 6},
    {"BigFish/Turn-Turn-pl", 0, 19},
    {"BigFish/VR-Turn-Turn-pl", 0, 10},
    {"BigFish/Idle-face", 0, 0},
    {"BigFish/VR-Idle-face", 0, 0},
    {"BigFish/Idle-face-talk", 0, 35},
    {"BigFish/VR-Idle-face-talk", 0, 12},
    {"BigFish/Idle-body", 0, 35},
    {"BigFish/VR-Idle-body", 0, 12},
    {"BigFish/Push-face", 0, 0},
    {"BigFish/VR-Push-face", 0, 0},
    {"BigFish/Push-face-talk", 0, 35},
    {"BigFish/VR-Push-face-talk", 0, 12},
    {"BigFish/Push-body", 0, 35},
    {"BigFish/VR-Push-body", 0, 12},
    {"BigFish/look-to-pl-body", 0, 35},
    {"BigFish/VR-look-to-pl-body", 0, 11},
    {"BigFish/look-to-pl-face", 0, 0},
    {"BigFish/VR-look-to-pl-face", 0, 0},
    {"BigFish/look-to-pl-face-talk", 0, 35},
    {"BigFish/VR-look-to-pl-face-talk", 0, 11},
    {"BigFish/Turn-bg", 0, 56},
    {"Turtle/Turn", 0, 12},
    {"Turtle/Turn-turn-pl", 0, 18},
    {"Turtle/Idle-face", 0, 0},
    {"Turtle/Idle-face-talk", 0, 35},
    {"Turtle/Idle-body", 0, 35},
    {"Turtle/Push-face", 0, 0},
    {"Turtle/Push-face-talk", 0, 35},
    {"Turtle/Push-body", 0, 35},
    {"Turtle/look-to-pl-body", 0, 35},
    {"Turtle/look-to-pl-face", 0, 0},
    {"Turtle/look-to-pl-face-talk", 0, 35},
    {"Seahorse/Idle", 0, 35},
    {"Seahorse/VR-Idle", 0, 11},
    {"Seahorse/Turn", 0, 12},
    {"Seahorse/VR-Turn", 0, 6},
    {"Seahorse/Select", 0, 18},
    {"Seahorse/VR-Select", 0, 8},
    {"SmallCrab/Walk", 0, 11},
    {"SmallCrab/VR-Walk", 0, 5},
    {"SmallCrab/Walk-talk", 0, 11},
    {"SmallCrab/VR-Walk-talk", 0, 5},
    {"SmallCrab/Sit", 0, 10},
    {"SmallCrab/VR-Sit", 0, 6},
    {"SmallCrab/Push", 0, 11},
    {"SmallCrab/VR-Push", 0, 5},
    {"SmallCrab/Push-talk", 0, 11},
    {"SmallCrab/VR-Push-talk", 0, 5},
    {"SmallCrab/Jump-1", 0, 12},
    {"SmallCrab/VR-Jump-1", 0, 6},
    {"SmallCrab/Jump-2", 12, 24},
    {"SmallCrab/VR-Jump-2", 6, 12},
    {"SmallCrab/talk", 0, 14},
    {"SmallCrab/VR-talk", 0, 5},
    {"SmallCrab/talk-inactive", 0, 14},
    {"SmallCrab/VR-talk-inactive", 0, 7},
    {"SmallCrab/turn-to-pl", 0, 11},
    {"SmallCrab/VR-turn-to-pl", 0, 5},
    {"SmallCrab/talk-to-pl", 0, 11},
    {"SmallCrab/VR-talk-to-pl", 0, 7},
    {"SmallCrab/turn-from-pl", 0, 11},
    {"SmallCrab/VR-turn-from-pl", 0, 5},
    {"BigCrab/Walk", 0, 11},
    {"BigCrab/VR-Walk", 0, 5},
    {"BigCrab/Walk-talk", 0, 11},
    {"BigCrab/VR-Walk-talk", 0, 5},
    {"BigCrab/Sit", 0, 10},
    {"BigCrab/VR-Sit", 0, 5},
    {"BigCrab/Push", 0, 11},
    {"BigCrab/VR-Push", 0, 5},
    {"BigCrab/Push-talk", 0, 11},
    {"BigCrab/VR-Push-talk", 0, 5},
    {"BigCrab/Jump-1", 0, 12},
    {"BigCrab/VR-Jump-1", 0, 6},
    {"BigCrab/Jump-2", 12, 24},
    {"BigCrab/VR-Jump-2", 6, 12},
    {"BigCrab/talk", 0, 13},
    {"BigCrab/VR-talk", 0, 5},
    {"BigCrab/sit-talk", 0, 12},
    {"BigCrab/VR-sit-talk", 0, 5},
    {"BigCrab/turn-to-pl", 0, 11},
    {"BigCrab/VR-turn-to-pl", 0, 5},
    {"BigCrab/talk-to-pl", 0, 11},
    {"BigCrab/VR-talk-to-pl", 0, 7},
    {"BigCrab/turn-from-pl", 0, 11},
    {"BigCrab/VR-turn-from-pl", 0, 5},
    {"Snail/Walk-l", 0, 17},
    {"Snail/VR-Walk-l", 0, 11},
    {"Snail/Walk-l-talk", 0, 17},
    {"Snail/VR-Walk-l-talk", 0, 11},
    {"Snail/Walk-r", 0, 17},
    {"Snail/VR-Walk-r", 0, 11},
    {"Snail/Walk-r-talk", 0, 17},
    {"Snail/VR-Walk-r-talk", 0, 11},
    {"Snail/idle-talk-r", 0, 17},
    {"Snail/vr-idle-talk-r", 0, 8},
    {"Snail/idle-talk-l", 0, 17},
    {"Snail/vr-idle-talk-l", 0, 8},
    {"Snail/Inner-l", 0, 17},
    {"Snail/VR-Inner-l", 0, 8},
    {"Snail/Inner-l-talk", 0, 17},
    {"Snail/VR-Inner-l-talk", 0, 8},
    {"Snail/Inner-r", 0, 17},
    {"Snail/VR-Inner-r", 0, 8},
    {"Snail/Inner-r-talk", 0, 17},
    {"Snail/VR-Inner-r-talk", 0, 8},
    {"Snail/Outer-l", 0, 36},
    {"Snail/VR-Outer-l", 0, 12},
    {"Snail/Outer-l-talk", 0, 36},
    {"Snail/VR-Outer-l-talk", 0, 12},
    {"Snail/Outer-r", 0, 36},
    {"Snail/VR-Outer-r", 0, 12},
    {"Snail/Outer-r-talk", 0, 36},
    {"Snail/VR-Outer-r-talk", 0, 12},
    {"Snail/look-to-pl-face-l-talk", 0, 35},
    {"Snail/VR-look-to-pl-face-l-talk", 0, 11},
    {"Snail/look-to-pl-face-r-talk", 0, 35},
    {"Snail/VR-look-to-pl-face-r-talk", 0, 11},
    {"Snail/Turn-turn-pl-l", 0, 17},
    {"Snail/VR-Turn-turn-pl-l", 0, 10},
    {"Snail/Turn-turn-pl-r", 0, 17},
    {"Snail/VR-Turn-turn-pl-r", 0, 10},
    {"Snail/Turn-l", 0, 12},
    {"Snail/VR-Turn-l", 0, 6},
    {"Snail/Turn-r", 0, 12},
    {"Snail/VR-Turn-r", 0, 6},

};

TEST_F(GeneratedArt, HoldsEveryCritterFrameTheGameLoads) {
    int frames = 0;
    for (const FrameRange& r : kCritterFrames)
        for (int n = r.first; n <= r.last; ++n, ++frames)
            EXPECT_TRUE(Has(Frame(std::string("Graphics/Critters/x30/") + r.folder, n))) << r.folder << " " << n;
    EXPECT_EQ(std::size(kCritterFrames), 151u);
    EXPECT_EQ(frames, 2332);
}

TEST_F(GeneratedArt, HoldsTheNamedImagesOfCrittersObjectsRoomsAndScreens) {
    std::vector<std::string> names = {
        // critter stills (the game names them without extension)
        "Critters/x30/SmallFish/s-skel", "Critters/x30/SmallFish/VR-s-skel", "Critters/x30/SmallFish/s-glow",
        "Critters/x30/BigFish/b-skel", "Critters/x30/BigFish/VR-b-skel", "Critters/x30/BigFish/b-glow",
        "Critters/x30/Seahorse/seahorse-skel", "Critters/x30/Seahorse/VR-seahorse-skel",
        "Critters/x30/Seahorse/seahorse-glow", "Critters/x30/Turtle/turtle-glow", "Critters/x30/SmallCrab/s-crab-skel",
        "Critters/x30/SmallCrab/s-crab-skel-inactive", "Critters/x30/SmallCrab/VR-s-crab-skel",
        "Critters/x30/SmallCrab/VR-s-crab-skel-inactive", "Critters/x30/SmallCrab/s-crab-glow",
        "Critters/x30/BigCrab/b-crab-skel", "Critters/x30/BigCrab/b-crab-skel-inactive",
        "Critters/x30/BigCrab/VR-b-crab-skel", "Critters/x30/BigCrab/VR-b-crab-skel-inactive",
        "Critters/x30/BigCrab/b-crab-glow", "Critters/x30/Snail/snail-skel-l", "Critters/x30/Snail/snail-skel-r",
        "Critters/x30/Snail/VR-snail-skel-l", "Critters/x30/Snail/snail-glow",
        // objects and rooms
        "Objects/x30/mirror2x2a", "Envir/x30/effs/water_shining", "Envir/effs/bubbles", "Envir/effs/goalSpark",
        "Envir/effs/beam_new", "Envir/effs/spark", "envir/x30/ice/ice-tile", "envir/x30/ice/VR-ice-tile",
        // play screen
        "Iface/ramecek/horni_linka_tile", "Iface/ramecek/leva_linka_tile", "Iface/ramecek/prava_linka_tile",
        "Iface/ramecek/spodni_linka_tile", "Iface/ramecek/levy_horni_roh", "Iface/ramecek/pravy_horni_roh",
        "Iface/ramecek/levy_dolni_roh", "Iface/ramecek/pravy_dolni_roh", "Iface/ramecek/menu_kruh",
        "Iface/ramecek/pravy_kruh_potvorovy", "Iface/ramecek/counter", "Iface/ramecek/menu_kruh_playback",
        "Iface/i-critters/ribbon", "Iface/i-critters/selekce_krouzek", "Iface/i-critters/fishLock",
        "Iface/kulicka/kulicka", "Iface/kulicka/kulicka_prazdna",
        // menu
        "Iface/menu_bg", "Iface/Edit/front", "Iface/Edit/back", "Iface/Edit2/front", "Iface/Edit2/back",
        "Iface/Edit2/front_dis", "Iface/Edit2/back_dis", "Iface/Listbox/listbox_back", "Iface/Listbox/listbox_front",
        "Iface/scrollbar/sipka_nahoru_default", "Iface/scrollbar/sipka_nahoru_over",
        "Iface/scrollbar/sipka_nahoru_press", "Iface/scrollbar/sipka_dolu_default", "Iface/scrollbar/sipka_dolu_over",
        "Iface/scrollbar/sipka_dolu_press", "Iface/scrollbar/slider_default", "Iface/scrollbar/slider_over",
        "Iface/scrollbar/slider_press", "Iface/scrollbar/spojnice", "Iface/Dialog/dlg_component",
        "Iface/CheckBox/checkbox", "Iface/CheckBox/checkboxYes", "Iface/GroupBox/component", "Iface/GroupBox/line",
        "Iface/GroupBox/line_end", "Iface/GroupBox/component_off", "Iface/GroupBox/line_off",
        "Iface/GroupBox/line_end_off", "Iface/Thumbnail/over", "bonus_icons/ic-all", "bonus_icons/ic-video",
        "bonus_icons/ic-puzzle", "bonus_icons/ic-making_of", "bonus_icons/ic-rooms", "bonus_icons/ic-features",
        // campaign map
        "Campaign/holeHM", "Campaign/wayHM", "Campaign/joker", "Campaign/return", "Campaign/starGained",
        "Campaign/starNotGained", "Campaign/lockLocked", "Campaign/lockUnlocked", "Campaign/pearl", "Campaign/pearl-hl",
        "Campaign/ConPart"};
    for (const char* kind : {"b-fish", "s-fish", "s-crab", "b-crab", "turtle", "snail01", "snail02", "seahorse"}) {
        names.push_back(std::string("Iface/i-critters/") + kind);
        names.push_back(std::string("Iface/i-critters/") + kind + "-gone");
    }
    for (const char* button : {"undo", "restart", "options", "exit", "playback_faster", "playback_slower",
                               "playback_play", "playback_pause"})
        for (const char* state : {"", "_over", "_pres"})
            names.push_back(std::string("Iface/buttonky/") + button + state);
    for (const char* folder : {"Slider/", "LockSlider/"})
        for (const char* image : {"slider", "slider_thumb", "slider_over", "slider_press"})
            names.push_back(std::string("Iface/") + folder + image);
    for (const char* image : {"button", "button_over", "button_press"})
        names.push_back(std::string("Iface/Button/") + image);
    for (const char* image : {"tab", "tab_over", "tab_press", "tab_disabled"})
        names.push_back(std::string("Iface/Tab/") + image);
    for (const char* fish : {"bfish", "sfish"})
        for (const char* pose : {"L", "R", "Turn1", "Turn2", "Turn3"})
            names.push_back(std::string("Objects/x30/oldfish/") + fish + pose);
    for (const std::string& name : names)
        EXPECT_TRUE(Has("Graphics/" + name + ".png")) << name;
    EXPECT_TRUE(Has("Graphics/Campaign/SeaFloor.jpg"));
    for (int n = 0; n < 3; ++n)
        EXPECT_TRUE(Has("Graphics/Campaign/gameover/000" + std::to_string(n) + ".jpg"));
    for (const char* video : {"intro", "wakeup-virgil", "wakeup-colt", "wakeup-kingC", "wakeup-shelby01",
                              "wakeup-shelby02", "wakeup-T", "labenter", "outro"})
        EXPECT_TRUE(Has(std::string("Bonuses/Thumbs/Video/") + video + ".jpg")) << video;
}

// Message boxes and the login dialog are drawn over the menu's page with this frame: inside its rim
// nothing of the page may show through.
TEST_F(GeneratedArt, TheDialogFrameIsOpaqueInside) {
    Image frame = LoadPng(Game() / "Graphics/Iface/Dialog/dlg_component.png");
    ASSERT_TRUE(frame);
    cairo_surface_flush(frame.get());
    const int w = cairo_image_surface_get_width(frame.get()), h = cairo_image_surface_get_height(frame.get());
    const int stride = cairo_image_surface_get_stride(frame.get());
    const unsigned char* data = cairo_image_surface_get_data(frame.get());
    constexpr int kRim = 8;
    for (int y = kRim; y < h - kRim; ++y)
        for (int x = kRim; x < w - kRim; ++x)
            ASSERT_EQ(reinterpret_cast<const uint32_t*>(data + y * stride)[x] >> 24, 255u) << x << ", " << y;
}

// The relative luminance of an sRGB colour, 0 for black to 1 for white.
double Luminance(int r, int g, int b) {
    const auto linear = [](int c) {
        const double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

// A list's lines are steel blue, (55, 105, 151), drawn on this back: inside its rim it is opaque, so nothing behind
// the list shows under them, and dark enough that they stand out from it by a contrast of at least 3.3 to 1.
TEST_F(GeneratedArt, TheListBackIsOpaqueAndDarkInside) {
    Image back = LoadPng(Game() / "Graphics/Iface/Listbox/listbox_back.png");
    ASSERT_TRUE(back);
    cairo_surface_flush(back.get());
    const int w = cairo_image_surface_get_width(back.get()), h = cairo_image_surface_get_height(back.get());
    const int stride = cairo_image_surface_get_stride(back.get());
    const unsigned char* data = cairo_image_surface_get_data(back.get());
    const double line = Luminance(55, 105, 151);
    constexpr int kRim = 10;
    for (int y = kRim; y < h - kRim; ++y) {
        for (int x = kRim; x < w - kRim; ++x) {
            const uint32_t p = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
            ASSERT_EQ(p >> 24, 255u) << x << ", " << y;
            const double contrast = (line + 0.05) / (Luminance((p >> 16) & 255, (p >> 8) & 255, p & 255) + 0.05);
            ASSERT_GE(contrast, 3.3) << x << ", " << y;
        }
    }
}

// The play control shows only while a solution replay waits paused; it is a lit gold button where
// every other control of the room is blue glass, so the paused state shows without a pointer over it.
TEST_F(GeneratedArt, ThePausedReplaysPlayControlStandsOut) {
    const auto face = [&](const std::string& name) {
        Image image = LoadPng(Game() / ("Graphics/Iface/buttonky/" + name + ".png"));
        EXPECT_TRUE(image) << name;
        if (!image)
            return uint32_t(0);
        cairo_surface_flush(image.get());
        // Left of the pictogram, inside the rim.
        return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(image.get()) +
                                                 11 * cairo_image_surface_get_stride(image.get()))[4];
    };
    const auto red = [](uint32_t p) { return (p >> 16) & 0xFF; };
    const auto blue = [](uint32_t p) { return p & 0xFF; };
    const uint32_t play = face("playback_play"), pause = face("playback_pause");
    EXPECT_GT(red(play), blue(play) + 60) << "the play control is not gold";
    EXPECT_GT(blue(pause), red(pause)) << "the pause control is not glass";
}

// Every film of the gallery has a thumbnail of its own: no two of them are the same picture.
TEST_F(GeneratedArt, EachFilmOfTheGalleryHasItsOwnThumbnail) {
    std::map<std::string, std::string> byContent;
    for (const auto& entry : fs::directory_iterator(Game() / "Bonuses/Thumbs/Video")) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string name = entry.path().filename().string();
        const auto [twin, added] = byContent.emplace(bytes, name);
        EXPECT_TRUE(added) << name << " shows the same picture as " << twin->second;
    }
    EXPECT_GE(byContent.size(), 10u);
}

TEST_F(GeneratedArt, HoldsTheObjectAndRoomFrameSets) {
    struct Set {
        std::string folder;
        int frames;
    };
    std::vector<Set> sets = {{"Objects/x30/Seastar", 20}, {"Objects/x30/VR-seastar", 20}, {"objects/x30/pipe", 16},
                             {"objects/x30/VR-pipe", 16}, {"Iface/potvurky_over", 4},     {"Iface/kulicka_over", 4}};
    for (const char* look : {"seaweed", "VR-seaweed"})
        for (const char* kind : {"1x1", "2x1", "1x2"})
            for (int variant = 1; variant <= 3; ++variant)
                sets.push_back({std::string("objects/x30/") + look + "/" + kind + "-0" + std::to_string(variant), 12});
    for (const Set& set : sets)
        for (int n = 0; n < set.frames; ++n)
            EXPECT_TRUE(Has(Frame("Graphics/" + set.folder, n))) << set.folder << " " << n;
    for (const char* surface : {"Graphics/Envir/x30/water surface01", "Graphics/Envir/x30/VR-water surface01"}) {
        Image frame = LoadPng(Game() / Frame(surface, 0));
        ASSERT_TRUE(frame) << surface;
        EXPECT_EQ(cairo_image_surface_get_height(frame.get()), 30);
        EXPECT_GE(cairo_image_surface_get_width(frame.get()), 600);
    }
}

// All frames of an animation have one size (the cross-fade reads both frames over the first one's size),
// and critter art is even-sized so that it centres on the shape. Scattered decorations are exempt: each
// piece covers as many cells as its own size says.
TEST_F(GeneratedArt, FramesOfAFolderShareOneEvenSize) {
    std::map<std::string, std::pair<int, int>> sizes;
    for (const std::string& name : listed_) {
        if (name.size() < 9 || name.compare(name.size() - 9, 1, "/") != 0 || name.find(".png") == std::string::npos)
            continue;
        Image image = LoadPng(Game() / name);
        ASSERT_TRUE(image) << name;
        std::pair<int, int> size{cairo_image_surface_get_width(image.get()),
                                 cairo_image_surface_get_height(image.get())};
        std::string folder = name.substr(0, name.size() - 9);
        if (folder.find("/scatter/") != std::string::npos)
            continue;
        auto [it, added] = sizes.emplace(folder, size);
        EXPECT_EQ(it->second, size) << name;
        if (folder.rfind("Graphics/Critters/", 0) == 0) {
            EXPECT_EQ(size.first % 2, 0) << name;
            EXPECT_EQ(size.second % 2, 0) << name;
        }
    }
    EXPECT_GT(sizes.size(), 151u);
}

// Body and face are added pixel by pixel: wherever one paints, the other is exactly zero, in every pair
// of frames the game may show together.
TEST_F(GeneratedArt, BodyAndFaceNeverPaintTheSamePixel) {
    struct Pair {
        std::string body, face;
    };
    std::vector<Pair> pairs;
    for (const char* kind : {"SmallFish", "BigFish", "Turtle"})
        for (const char* prefix : {"", "VR-"}) {
            if (std::string(kind) == "Turtle" && *prefix)
                continue;
            std::string base = std::string("Graphics/Critters/x30/") + kind + "/" + prefix;
            for (const char* part : {"Idle", "Push"})
                for (const char* face : {"-face", "-face-talk"})
                    pairs.push_back({base + part + "-body", base + part + face});
            pairs.push_back({base + "look-to-pl-body", base + "look-to-pl-face"});
            pairs.push_back({base + "look-to-pl-body", base + "look-to-pl-face-talk"});
        }
    auto coverage = [&](const std::string& folder, int& width, int& height) {
        std::vector<bool> painted;
        for (int n = 0;; ++n) {
            Image image = LoadPng(Game() / Frame(folder, n));
            if (!image)
                break;
            cairo_surface_flush(image.get());
            width = cairo_image_surface_get_width(image.get());
            height = cairo_image_surface_get_height(image.get());
            painted.resize(static_cast<size_t>(width) * height);
            const unsigned char* data = cairo_image_surface_get_data(image.get());
            int stride = cairo_image_surface_get_stride(image.get());
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    if (reinterpret_cast<const uint32_t*>(data + y * stride)[x] != 0)
                        painted[static_cast<size_t>(y) * width + x] = true;
        }
        return painted;
    };
    for (const Pair& pair : pairs) {
        int bw = 0, bh = 0, fw = 0, fh = 0;
        std::vector<bool> body = coverage(pair.body, bw, bh), face = coverage(pair.face, fw, fh);
        ASSERT_FALSE(body.empty()) << pair.body;
        ASSERT_FALSE(face.empty()) << pair.face;
        EXPECT_EQ(bw, fw) << pair.face;
        EXPECT_EQ(bh, fh) << pair.face;
        size_t shared = 0, facePixels = 0;
        for (size_t i = 0; i < std::min(body.size(), face.size()); ++i) {
            shared += body[i] && face[i];
            facePixels += face[i];
        }
        EXPECT_EQ(shared, 0u) << pair.body << " and " << pair.face;
        EXPECT_GT(facePixels, 20u) << pair.face << " shows no face";
    }
}

TEST_F(GeneratedArt, CompositionFoldersCarryDescriptionsAndTwins) {
    int found = 0;
    for (const std::string& name : listed_) {
        const std::string suffix = "/description";
        if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        ++found;
        std::ifstream in(Game() / name);
        std::vector<int> values;
        for (int v; in >> v;)
            values.push_back(v);
        EXPECT_EQ(values.size(), 11u) << name;
        std::string folder = name.substr(0, name.size() - suffix.size());
        EXPECT_TRUE(Has(Frame(folder, 0))) << folder;
        EXPECT_TRUE(Has(Frame(folder + "_ns", 0))) << folder << "_ns";
    }
    EXPECT_GE(found, 1);
}

// The game turns a snail's frame about its centre by its stick direction (angle in the game's convention,
// p -> (x cos a + y sin a, -x sin a + y cos a)) and slides it in from the previous cell; going round a
// corner the frames must start where the snail stood and end where it clings, so that nothing jumps.
TEST_F(GeneratedArt, SnailCornerFramesJoinTheRestingPoses) {
    struct Centroid {
        double x = 0, y = 0;
    };
    auto centroid = [&](const std::string& folder, int n) {
        Image image = LoadPng(Game() / Frame("Graphics/Critters/x30/Snail/" + folder, n));
        EXPECT_TRUE(image) << folder << " " << n;
        Centroid c;
        if (!image)
            return c;
        cairo_surface_flush(image.get());
        const int w = cairo_image_surface_get_width(image.get()), h = cairo_image_surface_get_height(image.get());
        const unsigned char* data = cairo_image_surface_get_data(image.get());
        double sum = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                double a =
                    reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(image.get()))[x] >> 24;
                c.x += a * (x + 0.5 - w / 2.0);
                c.y += a * (y + 0.5 - h / 2.0);
                sum += a;
            }
        c.x /= sum;
        c.y /= sum;
        return c;
    };
    auto turned = [](Centroid c, double degrees) {
        double a = degrees * 3.141592653589793 / 180;
        return Centroid{c.x * std::cos(a) + c.y * std::sin(a), -c.x * std::sin(a) + c.y * std::cos(a)};
    };
    struct Corner {
        const char* folder;
        const char* resting;
        double wallAngle;  // the snail's angle on the surface it reaches
        int last;
    };
    // Looking right the snail climbs a wall on its right (angle 450) or creeps down a face on its left
    // (angle 270); looking left, the other way round.
    const Corner corners[] = {{"Inner-r", "Walk-r", 450, 17},       {"Inner-l", "Walk-l", 270, 17},
                              {"Outer-r", "Walk-r", 270, 36},       {"Outer-l", "Walk-l", 450, 36},
                              {"VR-Outer-r", "VR-Walk-r", 270, 12}, {"VR-Inner-l", "VR-Walk-l", 270, 8}};
    for (const Corner& corner : corners) {
        const Centroid rest = centroid(corner.resting, 0);
        const Centroid start = turned(centroid(corner.folder, 0), corner.wallAngle);
        const Centroid end = centroid(corner.folder, corner.last);
        EXPECT_NEAR(start.x, rest.x, 1.0) << corner.folder << " starts elsewhere";
        EXPECT_NEAR(start.y, rest.y, 1.0) << corner.folder << " starts elsewhere";
        EXPECT_NEAR(end.x, rest.x, 1.0) << corner.folder << " ends elsewhere";
        EXPECT_NEAR(end.y, rest.y, 1.0) << corner.folder << " ends elsewhere";
    }
}

// Grey levels of a JPEG file, row by row; empty when it cannot be read.
struct Grey {
    int w = 0, h = 0;
    std::vector<unsigned char> v;
    int At(int x, int y) const { return v[static_cast<size_t>(y) * w + x]; }
};

Grey LoadJpegGrey(const fs::path& path) {
    Grey out;
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file)
        return out;
    jpeg_decompress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file.get());
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_GRAYSCALE;
    jpeg_start_decompress(&info);
    out.w = static_cast<int>(info.output_width);
    out.h = static_cast<int>(info.output_height);
    out.v.resize(static_cast<size_t>(out.w) * out.h);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out.v.data() + static_cast<size_t>(info.output_scanline) * out.w;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return out;
}

// A stone's outline is the sea floor's only sharp edge: the sand changes by a level or two from pixel to
// pixel, a stone's rim by dozens.
constexpr int kSandEdge = 24;

int SharpestEdgeNear(const Grey& floor, std::pair<double, double> centre, int radius) {
    const auto [cx, cy] = centre;
    int sharpest = 0;
    for (int y = int(cy) - radius; y <= int(cy) + radius; ++y)
        for (int x = int(cx) - radius; x <= int(cx) + radius; ++x)
            if (std::hypot(x - cx, y - cy) <= radius && x >= 0 && y >= 0 && x + 1 < floor.w && y + 1 < floor.h)
                sharpest = std::max(sharpest, std::abs(floor.At(x + 1, y) - floor.At(x, y)) +
                                                  std::abs(floor.At(x, y + 1) - floor.At(x, y)));
    return sharpest;
}

// The first missions of the sample's clusters (tests/artgen/sample) on the sea floor, where the clusters'
// positions put them: the map seen at a slant of 20 degrees, flattened to 0.6 of its height, from the
// maps' root offset (400, 300).
struct FirstMission {
    const char* cluster;
    double x, y;
    std::pair<double, double> OnTheFloor() const {
        const double slant = 20 * 3.14159265358979 / 180;
        return {400 + std::sin(slant) * y + std::cos(slant) * x,
                300 + (std::sin(slant) * x - std::cos(slant) * y) * 0.6};
    }
};
const FirstMission kSampleFirstMissions[] = {{"Reef", 0, 0}, {"Wreck", 200, 150}, {"Sample", 194, 8}};
constexpr int kMissionClearance = 20;

// The floor drawn without a map has its stones everywhere: the sample's custom campaign puts its first
// mission on one, for the test below to show it moved away.
TEST_F(GeneratedArt, TheSampleCustomCampaignStartsOnAStoneOfTheFloorWithoutAMap) {
    const Grey floor = LoadJpegGrey(Game() / "Graphics/Campaign/SeaFloor.jpg");
    ASSERT_EQ(floor.w, 1600);
    EXPECT_GT(SharpestEdgeNear(floor, kSampleFirstMissions[2].OnTheFloor(), kMissionClearance), kSandEdge);
}

// With the game's data at hand the generator also carves the campaigns' clusters into the sea floor: one
// image for each cluster of a map and one for its first mission, clear where nothing is carved. A custom
// campaign on the same floor gets them in its folder, where the game finds them made.
TEST(CampaignClusters, EveryClusterOfTheMapsGetsItsImages) {
    test::TempDir dir;
    const std::string command = std::string("\"") + QP2_ARTGEN + "\" \"" + dir.path().string() + "\" --data \"" +
                                QP2_SOURCE_DIR + "/tests/artgen/sample\" > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const char* cluster :
         {"Graphics/Campaign/Clusters/Reef", "Graphics/Campaign/Clusters/Wreck", "Custom/Campaigns/Sample/Sample"}) {
        for (const char* suffix : {"", "_first"}) {
            fs::path file = dir.path() / (std::string(cluster) + suffix + ".png");
            Image image = LoadPng(file);
            ASSERT_TRUE(image) << file;
            cairo_surface_flush(image.get());
            const int w = cairo_image_surface_get_width(image.get()), h = cairo_image_surface_get_height(image.get());
            const unsigned char* data = cairo_image_surface_get_data(image.get());
            auto alpha = [&](int x, int y) {
                return reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(image.get()))[x] >>
                       24;
            };
            EXPECT_EQ(alpha(0, 0), 0u) << file << ": the corner is not carved";
            // The carving has faded out before the border, or the map shows the picture's rectangle.
            constexpr int kRim = 3;
            unsigned rim = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (std::min({x, y, w - 1 - x, h - 1 - y}) < kRim)
                        rim = std::max(rim, alpha(x, y));
            EXPECT_LT(rim, 8u) << file << ": the carving reaches the border";
            unsigned deepest = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    deepest = std::max(deepest, alpha(x, y));
            EXPECT_GT(deepest, 200u) << file << ": no hollow carved";
        }
    }
    // The forking cluster spreads over more than one hollow.
    Image reef = LoadPng(dir.path() / "Graphics/Campaign/Clusters/Reef.png");
    Image first = LoadPng(dir.path() / "Graphics/Campaign/Clusters/Reef_first.png");
    EXPECT_GT(cairo_image_surface_get_width(reef.get()), 2 * cairo_image_surface_get_width(first.get()));
    // The floor's stones keep away from the carved missions, or a stone shows through a carving's fading
    // rim, cut off where the carving covers it.
    const Grey floor = LoadJpegGrey(dir.path() / "Graphics/Campaign/SeaFloor.jpg");
    ASSERT_EQ(floor.w, 1600);
    for (const FirstMission& mission : kSampleFirstMissions)
        EXPECT_LE(SharpestEdgeNear(floor, mission.OnTheFloor(), kMissionClearance), kSandEdge)
            << mission.cluster << ": a stone lies near its first mission";
}

}  // namespace
