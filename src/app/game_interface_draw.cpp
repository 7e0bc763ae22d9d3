// Drawing the interface: the background behind the room, the frame around it, the critter column
// or the replay controls, the step meter, the buttons, the hint text and the fade. The pearl row is
// drawn in game_interface_pearls.cpp.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <tuple>

#include "app/board.h"
#include "app/game_interface.h"
#include "data/text_table.h"
#include "framework/graphics.h"
#include "graphics/graphics.h"
#include "graphics/image.h"
#include "graphics/sprite_set.h"
#include "graphics/text_style.h"
#include "room/active_room.h"
#include "room/model/critter.h"
#include "room/model/move_replay.h"
#include "room/model/room.h"

namespace {

// The two folders with a closing slash are joined directly to a file name in LoadImages. The glow
// folders have none, because they go to CSpriteSet::Load as they stand.
constexpr const char* kCritterFolder = "Graphics/Iface/i-critters/";
constexpr const char* kButtonFolder = "Graphics/Iface/buttonky/";
constexpr const char* kCritterGlowFolder = "Graphics/Iface/potvurky_over";
constexpr const char* kPearlGlowFolder = "Graphics/Iface/kulicka_over";
// Frames of a glow set that are looked for; the glow cycles through the first four.
constexpr int kGlowFramesSought = 16;
// The glow shows a frame for a hundred updates and starts over after four.
constexpr int kGlowCycleSteps = 400;
constexpr float kGlowFramesPerStep = 0.01f;

// The single images, in the order of CGameInterface's image table.
constexpr const char* kImageFiles[] = {
    "Graphics/Iface/ramecek/horni_linka_tile.png", "Graphics/Iface/ramecek/leva_linka_tile.png",
    "Graphics/Iface/ramecek/prava_linka_tile.png", "Graphics/Iface/ramecek/spodni_linka_tile.png",
    "Graphics/Iface/ramecek/levy_horni_roh.png",   "Graphics/Iface/ramecek/pravy_horni_roh.png",
    "Graphics/Iface/ramecek/levy_dolni_roh.png",   "Graphics/Iface/ramecek/pravy_dolni_roh.png",
    "Graphics/Iface/ramecek/menu_kruh.png",        "Graphics/Iface/ramecek/pravy_kruh_potvorovy.png",
    "Graphics/Iface/ramecek/counter.png",          "Graphics/Iface/ramecek/menu_kruh_playback.png",
    "Graphics/Iface/i-critters/ribbon.png",        "Graphics/Iface/i-critters/selekce_krouzek.png",
    "Graphics/Iface/i-critters/fishLock.png",      "Graphics/Iface/kulicka/kulicka.png",
    "Graphics/Iface/kulicka/kulicka_prazdna.png",
};

// Critter icons and their tooltips, in the order of the icon table.
struct SCritterIconInfo {
    // A stem without extension. LoadImages makes two files of it: "s-fish" gives s-fish.png for a
    // critter that is placed and alive, and s-fish-gone.png for any other.
    const char* file;
    const char* toolTip;
};
// Indexed by ECritterIcon. The static_assert in LoadImages catches a missing row, but not two
// swapped ones, which would show the wrong icon and tooltip.
constexpr SCritterIconInfo kCritterIcons[] = {
    {"s-fish", "SMALL_FISH_TLTP"}, {"b-fish", "BIG_FISH_TLTP"},   {"seahorse", "SEAHORSE_TLTP"},
    {"turtle", "SEA_TURTLE_TLTP"}, {"s-crab", "SMALL_CRAB_TLTP"}, {"b-crab", "BIG_CRAB_TLTP"},
    {"snail01", "SNAIL1_TLTP"},    {"snail02", "SNAIL2_TLTP"},
};

// The buttons of the row: slot, image name and tooltip, in the order of the button image table.
struct SButtonInfo {
    // Three numbers belong to a button: the control indexes the pressed marks, the slot gives its
    // place on screen, and the row in kButtons picks its images. Exit has row 3 but slot 4.
    CGameInterface::EControl control;
    int slot;
    const char* file;
    const char* toolTip;
};
// The input file keeps its own table of the same controls and slots, kButtonSlots. A button moved
// here must be moved there too, or it would be drawn in one place and pressed in another.
constexpr SButtonInfo kButtons[] = {
    {CGameInterface::gc_undo, 0, "undo", "UNDO_BTN_TLTP"},
    {CGameInterface::gc_restart, 1, "restart", "RESTART_BTN_TLTP"},
    {CGameInterface::gc_options, 2, "options", "OPTIONS"},
    {CGameInterface::gc_exit, 4, "exit", "EXIT_BTN_TLTP"},
};

// Follows EReplayImage, not EControl: play and pause are two images of the single control
// gc_play_pause.
constexpr const char* kReplayFiles[] = {"playback_faster", "playback_slower", "playback_play", "playback_pause"};
// Suffixes of the normal, hovered and pressed looks.
constexpr const char* kLookSuffixes[] = {"", "_over", "_pres"};

constexpr int kToolTipDelay = 30;
const CColor kToolTipColor(255, 255, 255, 255);
const CColor kWhite(255, 255, 255, 255);
const CColor kBackgroundColor(20, 30, 80, 255);
const CColor kStepMeterColor(128, 255, 255, 255);
constexpr int kHintRed = 192, kHintGreen = 192, kHintBlue = 255;
constexpr int kHintBaseAlpha = 96;
// Radians per unit of room time: 200 units make about 6.283, one full turn of the sine, so the
// hint brightens and dims once in that time.
constexpr double kHintPulseRate = 0.0314159;
constexpr int kHintMargin = 4;

// The returned pointer owns the image. If the packet yields null, the result is an empty pointer.
std::unique_ptr<CImage> LoadImage(const std::string& file) {
    return std::unique_ptr<CImage>(CImage::GetImageFromPacket(file, true));
}

// The image drawn over (x, y, w, h), tinted white with the given alpha.
void DrawTinted(CImage* image, int x, int y, int w, int h, int alpha) {
    if (!image)
        return;
    // Colorizing is what lets the alpha of the colour act on the image. It has to be switched off
    // again afterwards, because the other images of the interface are drawn right after the glow
    // and expect to be untinted.
    g_Graphics->SetColorizeImages(true);
    g_Graphics->SetColor(CColor(255, 255, 255, alpha));
    g_Graphics->DrawImageStretched(image, x, y, w, h);
    g_Graphics->SetColorizeImages(false);
}

}  // namespace

// Fills the image tables by position, so each name table must keep the order of its enum. The
// assertions compare only the lengths; they stop the build when an image is added on one side
// alone.
void CGameInterface::LoadImages() {
    static_assert(std::size(kImageFiles) == im_count);
    static_assert(std::size(kCritterIcons) == ci_count);
    static_assert(std::size(kButtons) == std::tuple_size_v<decltype(buttonImages)>);
    static_assert(std::size(kReplayFiles) == ri_count);
    // Set before the loading and whatever its outcome, so a file that cannot be loaded is not
    // tried again on every draw. MouseDown also waits for this flag.
    imagesLoaded = true;
    for (size_t i = 0; i < images.size(); ++i)
        images[i] = LoadImage(kImageFiles[i]);
    for (size_t i = 0; i < critterIcons.size(); ++i) {
        // The second index is the look: 0 for present, 1 for gone. DrawCritterColumn picks it with
        // the same two numbers.
        critterIcons[i][0] = LoadImage(std::string(kCritterFolder) + kCritterIcons[i].file + ".png");
        critterIcons[i][1] = LoadImage(std::string(kCritterFolder) + kCritterIcons[i].file + "-gone.png");
    }
    for (size_t b = 0; b < buttonImages.size(); ++b)
        for (size_t look = 0; look < bl_count; ++look)
            buttonImages[b][look] =
                LoadImage(std::string(kButtonFolder) + kButtons[b].file + kLookSuffixes[look] + ".png");
    for (size_t r = 0; r < replayImages.size(); ++r)
        for (size_t look = 0; look < bl_count; ++look)
            replayImages[r][look] =
                LoadImage(std::string(kButtonFolder) + kReplayFiles[r] + kLookSuffixes[look] + ".png");
    critterGlow = std::make_unique<CSpriteSet>();
    critterGlow->Load(kCritterGlowFolder, 0, kGlowFramesSought - 1, 1);
    pearlGlow = std::make_unique<CSpriteSet>();
    pearlGlow->Load(kPearlGlowFolder, 0, kGlowFramesSought - 1, 1);
    glowFrameCount = critterGlow->GetFramesCount();
}

void CGameInterface::ShowToolTip(const char* key, int delay) const {
    if (g_TextTable)
        g_Graphics->ShowToolTip(g_TextTable->GetText(key), kToolTipColor, delay);
}

// ---- background ----

void CGameInterface::DrawBackground(Sexy::Graphics*) {
    if (!g_Graphics || !board)
        return;
    const CRoom* room = g_ActRoom.get();
    // Without a room the reference is bound to backgroundName itself, so the comparison below
    // finds no change and the last image stays in place.
    const std::string& name = room ? room->imgBehindInterface : backgroundName;
    if (name != backgroundName) {
        backgroundName = name;
        // The layer keeps a stretched copy of the old image and would go on showing it, so it is
        // dropped together with the image. An empty name then leaves no image, and the plain
        // colour below fills the view.
        backgroundLayer.Reset();
        background.reset();
        if (!name.empty())
            background = LoadImage(name);
    }
    g_Graphics->SetTranslation(0, 0);
    if (Sexy::Graphics* g = g_Graphics->GetGraphics())
        g->ClearClipRect();
    const int w = board->GetViewWidth(), h = board->GetViewHeight();
    if (!background || background->IsEmpty()) {
        g_Graphics->SetColor(kBackgroundColor);
        g_Graphics->FillRect(0, 0, w, h);
        return;
    }
    // Cover the view: the side that would fall short fits it, the other overflows on both sides.
    const float scale = std::max(float(w) / float(background->GetWidth()), float(h) / float(background->GetHeight()));
    // For a view of 1000 x 600 and an image of 800 x 600 the ratios are 1.25 and 1.0. The larger
    // one gives 1000 x 750, drawn from y = -75, so that 75 pixels are cut off at the top and at
    // the bottom.
    const int dw = int(float(background->GetWidth()) * scale);
    const int dh = int(float(background->GetHeight()) * scale);
    // The same every frame: filtered once, copied after.
    if (Sexy::Graphics* g = g_Graphics->GetGraphics())
        backgroundLayer.Draw(*g, *background->GetMemoryImage(), Sexy::Rect((w - dw) / 2, (h - dh) / 2, dw, dh));
}

// ---- the interface over the room ----

void CGameInterface::Draw(Sexy::Graphics*) {
    if (!g_Graphics || !board)
        return;
    // Loading waits for the first draw. Until then MouseDown takes every press without acting on
    // it.
    if (!imagesLoaded)
        LoadImages();
    const SInterfaceLayout l = ComputeLayout(true);
    // The room's drawing leaves its window's translation and clip behind.
    g_Graphics->SetTranslation(0, 0);
    if (Sexy::Graphics* g = g_Graphics->GetGraphics())
        g->ClearClipRect();
    g_Graphics->SetDrawMode(Sexy::kDrawModeNormal);
    g_Graphics->SetColorizeImages(false);

    // The order is the stacking: the frame lies lowest, the controls come over it, and the fade is
    // last so that it also covers the hint and the buttons.
    DrawFrame(l);
    // With the controls off, or without a room, only the frame, the hint and the fade remain. The
    // helpers called in this block dereference g_ActRoom without a test of their own and rely on
    // this one.
    if (controlsOn && g_ActRoom) {
        if (l.moveReplay)
            DrawReplayControls(l);
        else
            DrawCritterColumn(l);
        DrawStepMeter(l);
        DrawButtons(l);
        if (!l.moveReplay)
            DrawPearls(l);
    }
    DrawHint();
    DrawFade();
}

// The offsets tie lines and corners together. With a width of 800 and no margin, the bottom line
// starts at 29, is 689 long and ends at 718, exactly where the bottom right corner begins. A
// corner image of another size needs new offsets here.
void CGameInterface::DrawFrame(const SInterfaceLayout& l) {
    const int w = l.width, h = l.height, mx = l.marginX, my = l.marginY;
    g_Graphics->SetColor(kWhite);
    g_Graphics->DrawImage(Image(im_corner_top_left), mx + 17, my + 18);
    g_Graphics->DrawImage(Image(im_corner_top_right), w - mx - 81, my + 18);
    g_Graphics->DrawImage(Image(im_corner_bottom_left), mx + 17, h - my - 30);
    g_Graphics->DrawImage(Image(im_corner_bottom_right), w - mx - 82, h - my - 30);
    // Each line is one thin slice of its tile, stretched between the corners.
    g_Graphics->DrawImageRect(Image(im_frame_top), mx + 29, my + 18, w - 2 * mx - 109, 8, 0, 0, 1, 8);
    g_Graphics->DrawImageRect(Image(im_frame_left), mx + 17, my + 30, 8, h - 2 * my - 56, 0, 0, 8, 1);
    g_Graphics->DrawImageRect(Image(im_frame_bottom), mx + 29, h - my - 26, w - 2 * mx - 111, 8, 0, 0, 1, 7);
    g_Graphics->DrawImageRect(Image(im_frame_right), w - mx - 77, my + 30, 8, h - 2 * my - 60, 0, 0, 8, 1);
}

// Maps a critter's type to a row of the icon tables. A type without an icon gives ci_none, which
// equals ci_count and lies just past the end of those tables, so callers must test for it before
// indexing.
CGameInterface::ECritterIcon CGameInterface::IconOf(const CRoom& room, const CCritter& critter) const {
    switch (critter.GetCritType()) {
        case ct_small_fish:
            return ci_small_fish;
        case ct_big_fish:
            return ci_big_fish;
        case ct_seahorse:
            return ci_seahorse;
        case ct_sea_turtle:
            return ci_sea_turtle;
        case ct_small_crab:
            return ci_small_crab;
        case ct_big_crab:
            return ci_big_crab;
        case ct_snail:
            // The first snail of the room has its own icon; every further one shares the second.
            for (const CCritter* c : room.critters) {
                // The walk goes in room order and stops at whichever comes first, the critter
                // asked for or another snail. With snails at positions 1 and 4, the one at 4 meets
                // the one at 1 first and gets the second icon.
                if (c == &critter)
                    return ci_first_snail;
                if (c->GetCritType() == ct_snail)
                    return ci_other_snail;
            }
            return ci_other_snail;
        default:
            return ci_none;
    }
}

// The two opacities add up to about 255, so the glow changes its shape while its strength stays
// nearly even.
void CGameInterface::DrawGlow(CSpriteSet* set, const std::function<void(CImage*, int)>& draw) const {
    if (!set || glowFrameCount <= 0)
        return;
    // At counter 130, f is 1.3: frame 1 is drawn with alpha 178 and then frame 2 with alpha 76.
    // From counter 150 on, the next frame is the stronger one and goes first.
    const float f = float(updateCounter % kGlowCycleSteps) * kGlowFramesPerStep;
    const int k = int(f);
    const float g = f - float(k);
    // The remainder closes the circle: with four frames, frame 3 fades into frame 0.
    const int next = (k + 1) % glowFrameCount;
    const int alphaK = int((1.0f - g) * 255.0f), alphaNext = int(g * 255.0f);
    if (alphaK >= alphaNext) {
        draw(set->GetFrame(k), alphaK);
        draw(set->GetFrame(next), alphaNext);
    } else {
        draw(set->GetFrame(next), alphaNext);
        draw(set->GetFrame(k), alphaK);
    }
}

void CGameInterface::DrawGlowStretched(CSpriteSet* set, int x, int y, int w, int h) const {
    DrawGlow(set, [&](CImage* frame, int alpha) { DrawTinted(frame, x, y, w, h, alpha); });
}

// Draws in passes: all icon backs, then the ring under the mouse, then the icons with their marks.
// A ring drawn after the icons would lie over them.
void CGameInterface::DrawCritterColumn(const SInterfaceLayout& l) {
    const CRoom& room = *g_ActRoom;
    const float s = l.iconScale;
    const int left = CritterColumnX(l);
    const auto top = [&](size_t i) { return CritterIconY(l, int(i)); };
    g_Graphics->SetColor(kWhite);
    for (size_t i = 0; i < room.critters.size(); ++i)
        g_Graphics->DrawImageStretched(Image(im_icon_back), left, top(i), l.iconWidth, l.iconSpacing);
    // While the menu is open the mouse belongs to it, so nothing behind it lights up or shows a
    // tooltip.
    if (!menuShown)
        for (size_t i = 0; i < room.critters.size(); ++i) {
            const CCritter& c = *room.critters[i];
            if (!IsOverCritterIcon(l, int(i), board->GetLastMouseX(), board->GetLastMouseY()))
                continue;
            if (c.IsPlaced() && !c.IsDead()) {
                g_Graphics->DrawImageStretched(Image(im_hover_ring), left, top(i), l.iconWidth, l.iconSpacing);
                if (const ECritterIcon icon = IconOf(room, c); icon != ci_none)
                    ShowToolTip(kCritterIcons[icon].toolTip, kToolTipDelay);
            }
            // One icon at most is under the mouse, so the search ends here, even for a dead or
            // unplaced critter, which gets neither ring nor tooltip.
            break;
        }
    for (size_t i = 0; i < room.critters.size(); ++i) {
        CCritter& c = *room.critters[i];
        const ECritterIcon icon = IconOf(room, c);
        const bool present = c.IsPlaced() && !c.IsDead();
        if (icon != ci_none)
            g_Graphics->DrawImageStretched(critterIcons[icon][present ? 0 : 1].get(), left, top(i), l.iconWidth,
                                           l.iconSpacing);
        // The ribbon marks the dead only. A critter that is alive but not placed has the gone icon
        // without it.
        if (c.IsDead())
            g_Graphics->DrawImageStretched(Image(im_ribbon), left, top(i), l.iconWidth, l.iconSpacing);
        // The marks are kept by the critter's object index, not by its position i in the column.
        if (IsCritterDisabled(c.index))
            g_Graphics->DrawImage(Image(im_lock), left + int(40 * s), top(i) + int(38 * s));
        // The glow is larger than the icon: at scale 1 it measures 82 x 83 around an icon 66 wide
        // and starts 7 pixels further left and up.
        if (&c == room.GetActiveCritter())
            DrawGlowStretched(critterGlow.get(), left - int(7 * s), top(i) - int(7 * s), int(82 * s), int(83 * s));
    }
}

// Takes the place of the critter column while the moves replay. The vertical centres come from
// ReplayControlY, shared with the layout code.
void CGameInterface::DrawReplayControls(const SInterfaceLayout& l) {
    struct SReplayControl {
        EControl control;
        int k;
    };
    static constexpr SReplayControl kControls[] = {{gc_faster, -1}, {gc_play_pause, 0}, {gc_slower, 1}};
    // Measured from the layout's width, which is 50 more than the view's during a replay, so these
    // controls sit 50 pixels further right than the same offsets would put them otherwise.
    const int right = l.width - l.marginX;
    g_Graphics->SetColor(kWhite);
    for (const SReplayControl& c : kControls) {
        const int middle = ReplayControlY(l, c.k);
        g_Graphics->DrawImage(Image(im_replay_back), right - 93, middle - 20);
        int image = ri_faster;
        const char* toolTip = "FASTER_BTN_TLTP";
        if (c.control == gc_slower) {
            image = ri_slower;
            toolTip = "SLOWER_BTN_TLTP";
        } else if (c.control == gc_play_pause) {
            image = g_ReplayRunning ? ri_play : ri_pause;
            toolTip = g_ReplayRunning ? "START_REPL_BTN_TLTP" : "PAUSE_REPL_BTN_TLTP";
        }
        int look = bl_normal;
        // The pressed look wins over the hovered one and stays until MouseUp clears the mark, even
        // when the mouse has moved off the control.
        if (pressed[c.control]) {
            look = bl_pressed;
        } else if (!menuShown && IsOverReplayControl(l, c.k, board->GetLastMouseX(), board->GetLastMouseY())) {
            look = bl_over;
            ShowToolTip(toolTip, kToolTipDelay);
        }
        g_Graphics->DrawImage(replayImages[size_t(image)][size_t(look)].get(), right - 84, middle - 15);
    }
}

// A room with a move limit shows its meter without the gallery bonus, since the player needs to
// know what is left.
void CGameInterface::DrawStepMeter(const SInterfaceLayout& l) {
    const CRoom& room = *g_ActRoom;
    const bool limited = room.GetMaxMoves() > 0;
    if (!limited && !StepMeterUnlocked())
        return;
    g_Graphics->SetColor(kWhite);
    g_Graphics->DrawImage(Image(im_counter), l.marginX + 40, l.marginY - 3);
    // A limit makes it count down: 30 allowed and 12 made show 18, and more moves than allowed
    // show 0 rather than a negative number. Without a limit the moves made are counted up.
    const int shown = limited ? std::max(0, room.GetMaxMoves() - room.GetNMoves()) : room.GetNMoves();
    g_Graphics->SetTextStyleColor(ts_normal, kStepMeterColor);
    // Right-aligned, so that the digits grow to the left; the number ends 10 pixels before the
    // right edge of the counter image, which starts at marginX + 40.
    g_Graphics->DrawString(std::to_string(shown), g_Graphics->GetTextStyle(ts_normal),
                           l.marginX + 30 + ImageWidth(im_counter), l.marginY + 3, ta_right);
}

void CGameInterface::DrawButtons(const SInterfaceLayout& l) {
    for (size_t b = 0; b < std::size(kButtons); ++b) {
        const SButtonInfo& info = kButtons[b];
        // Undo is left out during a replay, as in PressControl. Its slot stays empty and the other
        // buttons keep their places.
        if (info.control == gc_undo && l.moveReplay)
            continue;
        const int x = ButtonSlotX(l, info.slot);
        g_Graphics->SetColor(kWhite);
        g_Graphics->DrawImage(Image(im_button_back), x, l.marginY - 3);
        const int mouseX = board->GetLastMouseX(), mouseY = board->GetLastMouseY();
        int look = bl_normal;
        // The hover bounds exclude their edges: from x + 11 to x + 29, inside the button's back
        // image that starts at x.
        if (pressed[info.control]) {
            look = bl_pressed;
        } else if (!menuShown && mouseX > x + 10 && mouseX < x + 30 && mouseY > l.marginY + 7 &&
                   mouseY < l.marginY + 27) {
            look = bl_over;
            ShowToolTip(info.toolTip, kToolTipDelay);
        }
        g_Graphics->DrawImage(buttonImages[b][size_t(look)].get(), x + 9, l.marginY + 2);
    }
}

void CGameInterface::DrawHint() {
    const CRoom* room = g_ActRoom.get();
    if (!room || !g_TextTable)
        return;
    const char* key = nullptr;
    // The first matching case wins: in a lost room whose control is also disabled, the hint about
    // skipping is shown.
    if (room->ControlDisabled())
        key = "ENTER_TO_SKIP";
    else if (room->HowLongIsRoomLost() > 0)
        key = "RESTART_FOR_UNDO";
    CTextStyle* style = g_Graphics->GetTextStyle(ts_normal);
    if (!key || !style)
        return;
    // Measured once and kept, with -1 standing for not yet measured.
    if (hintTextHeight < 0)
        hintTextHeight = style->GetTextHeight();
    // The sine moves the alpha between 64 and 128 around the base of 96, so the text never
    // vanishes and never becomes opaque.
    const int alpha = kHintBaseAlpha + int(32.0 * std::sin(room->GetTime() * kHintPulseRate));
    g_Graphics->SetTextStyleColor(ts_normal, CColor(kHintRed, kHintGreen, kHintBlue, alpha));
    g_Graphics->DrawString(g_TextTable->GetText(key), style, board->GetViewWidth() - kHintMargin,
                           board->GetViewHeight() - hintTextHeight - kHintMargin, ta_right);
}

// Uses the view's own size instead of the layout's, which is wider during a replay. A negative
// counter means no fade; the length test also guards the division below.
void CGameInterface::DrawFade() {
    if (fadeCounter < 0 || fadeLength <= 0)
        return;
    CColor color = fadeColor;
    // The counter runs from the length down to 0 while the cover grows: of 100 steps, 100 left
    // give alpha 0, 50 left give 127 and 0 left give 255. At 0 the fade is still drawn, which
    // keeps the view covered.
    color.a = (fadeLength - fadeCounter) * 255 / fadeLength;
    g_Graphics->SetColor(color);
    g_Graphics->FillRect(0, 0, board->GetViewWidth(), board->GetViewHeight());
}
