// The room drawing: placement of the window in the view, then air and water, background, water
// surface, bubbles, grid, objects, subtitles and overlays, back to front.
#include <cmath>
#include <memory>

#include "app/settings.h"
#include "data/folders.h"
#include "framework/random.h"
#include "graphics/cell_view.h"
#include "graphics/element.h"
#include "graphics/graphics.h"
#include "graphics/representation/gr_representation.h"
#include "graphics/sprite.h"
#include "graphics/sprite_set.h"
#include "graphics/transform_acc.h"
#include "imaging/scene/draw_sprites.h"
#include "imaging/scene/ripple_rect.h"
#include "imaging/scene/room_gr_representation.h"
#include "room/active_room.h"
#include "room/model/room.h"
#include "room/model/room_object.h"

// The grid's current opacity share, 0 to 1. It outlives the animator: once a fade is over,
// DrawGrid keeps reading the last value from here.
CAnimableFloat g_FadeValue;
std::unique_ptr<CAnimator> g_FadeAnimator;

namespace {

const CColor kAirColor{64, 96, 128, 255};
const CColor kWaterColor{0, 32, 64, 255};
const CColor kSurfaceHighlight{192, 255, 255, 255};
constexpr const char* kWaterSurfaceFolder = "Graphics/Envir/x30/water surface01";
constexpr const char* kVRWaterSurfaceFolder = "Graphics/Envir/x30/VR-water surface01";
// The top of the water lies this share of a cell above the water level row's bottom.
constexpr double kWaterTopShare = 0.4;
// Grid lines are this opaque at full fade.
constexpr float kGridAlpha = 32;

// The sprite sets belong to the sprite set cache and have to be released through it, while the two
// images are owned here.
struct SDrawSprites {
    CSpriteSet* surface = nullptr;
    CSpriteSet* vrSurface = nullptr;
    bool surfaceTried = false, vrSurfaceTried = false;
    std::unique_ptr<CImage> bubble;
    std::unique_ptr<CImage> goalSpark;
};
SDrawSprites g_DrawSprites;

CImage* LoadOnce(std::unique_ptr<CImage>& image, const char* path) {
    if (!image)
        image.reset(CImage_GetImageAdopt(path, true));
    return image.get();
}

// With level 5 and 30 px cells the row's bottom is at 180 and the water begins at 168.
int WaterTop(int level, int cdY) {
    return int((level + 1) * double(cdY) - kWaterTopShare * cdY);
}

void StartGridFade(int startTime, int period, float target) {
    if (!g_FadeAnimator) {
        g_FadeAnimator = std::make_unique<CAnimator>();
        g_FadeAnimator->AddValue(&g_FadeValue);
    } else {
        // Brings the running fade up to the new start time before its value is taken as the
        // starting point below. A fade reversed halfway then goes on from where it stands instead
        // of jumping.
        g_FadeAnimator->SetTime(startTime);
    }
    g_FadeValue.min = g_FadeValue.value;
    g_FadeValue.max = target;
    g_FadeValue.changed = false;
    g_FadeAnimator->SetType(at_linear);
    g_FadeAnimator->SetCyclic(false);
    g_FadeAnimator->SetPeriod(float(period));
    g_FadeAnimator->SetStartTime(startTime);
}

}  // namespace

// The attempt is recorded only once the cache exists, so an early call doesn't spoil a later one.
// After a load that yields null, the folder is not tried again until ReleaseRoomDrawSprites resets
// the flags.
CSpriteSet* WaterSurfaceSet(bool vr) {
    CSpriteSet*& set = vr ? g_DrawSprites.vrSurface : g_DrawSprites.surface;
    bool& tried = vr ? g_DrawSprites.vrSurfaceTried : g_DrawSprites.surfaceTried;
    if (!set && !tried && g_SpriteSetCache) {
        tried = true;
        set = g_SpriteSetCache->LoadDirectory(vr ? kVRWaterSurfaceFolder : kWaterSurfaceFolder);
    }
    return set;
}

CImage* BubbleImage() {
    return LoadOnce(g_DrawSprites.bubble, "Graphics/Envir/effs/bubbles.png");
}

CImage* GoalSparkImage() {
    return LoadOnce(g_DrawSprites.goalSpark, "Graphics/Envir/effs/goalSpark.png");
}

void ReleaseRoomDrawSprites() {
    if (g_SpriteSetCache) {
        g_SpriteSetCache->Release(g_DrawSprites.surface, false);
        g_SpriteSetCache->Release(g_DrawSprites.vrSurface, false);
    }
    // Comes after the releases because it wipes the pointers they need. It also frees the images
    // and clears the tried flags, so the next use loads everything afresh.
    g_DrawSprites = SDrawSprites();
}

void FadeInGrid(int startTime, int period) {
    StartGridFade(startTime, period, 1.0f);
}

void FadeOutGrid(int startTime, int period) {
    StartGridFade(startTime, period, 0.0f);
}

// Whole-room drawing and rooms outside game mode return early, without setting origin, translation
// or clipping, so they use whatever the caller has set up. Only the game view places the window,
// centring it in the view and moving the room by the window's position.
void CRoomGrRepresentation::Draw(int viewWidth, int viewHeight, bool withMargins, bool wholeRoom) {
    if (!room || !g_Graphics)
        return;
    const SCellView cell = GetCellView();
    if (wholeRoom) {
        DrawRoom(room->GetXSize() * cell.dX, room->GetYSize() * cell.dY);
        return;
    }
    const int winW = int(cell.dX * wndSizeX), winH = int(cell.dY * wndSizeY);
    if (!room->InGameMode()) {
        DrawRoom(winW, winH);
        return;
    }
    // The animator has to be advanced before the position is read, or the window would lag one
    // drawing behind.
    if (wndPosAnimator)
        wndPosAnimator->SetTime(RoomTime());
    const float posX = wndPosX.GetValue(), posY = wndPosY.GetValue();
    if (withMargins) {
        const int reserve = HorizontalReserve();
        // A reserve of 48 gives plain centring, because the added 24 is half of it. A larger
        // reserve moves the window left by half the excess: 148 moves it by 50 px. Vertically the
        // 48 is fixed, so the window stays centred.
        originX = int(((viewWidth - reserve) - cell.dX * wndSizeX) * 0.5 + 24.0 - cell.dX * posX);
        originY = int(((viewHeight - 48) - cell.dY * wndSizeY) * 0.5 + 24.0 - cell.dY * posY);
    } else {
        originX = int((viewWidth - cell.dX * wndSizeX) * 0.5 - cell.dX * posX);
        originY = int((viewHeight - cell.dY * wndSizeY) * 0.5 - cell.dY * posY);
    }
    g_Graphics->SetTranslation(float(originX), float(originY));
    g_Graphics->ClipRect(int(cell.dX * posX), int(cell.dY * posY), winW, winH);
    DrawRoom(winW, winH);
}

void CRoomGrRepresentation::DrawRoom(int /*width*/, int height) {
    if (!room || !g_Graphics)
        return;
    const int t = RoomTime();
    DrawAirAndWater(0, 0);
    DrawMovingRects();
    DrawRippleRects(false);
    if (bgLayer)
        g_Graphics->DrawImage(bgLayer, 0, 0);
    DrawShineSparkles();
    // From here on the random effects of a drawing depend only on the room time, so drawing the
    // same moment twice repeats them. Moving a step that draws random numbers across this line
    // changes its picture.
    Sexy::SeedRandom(uint32_t(t));
    // Draws the masked rectangles again, now above the background layer. It reuses the rows that
    // the first pass put into the work images, so that pass must have run before.
    DrawRippleRects(true);
    if (bgMaskLayer)
        g_Graphics->DrawImage(bgMaskLayer, 0, 0);
    const int level = room->GetWaterLevel();
    // At level -1 water fills the whole room and at the room's height there is none, so neither
    // has a surface to draw.
    if (level > -1 && level < room->GetYSize())
        DrawWaterSurface();
    DrawBubbles(t);
    DrawGrid();
    DrawObjects();
    DrawSubtitles();
    DrawMovesCounter(height);
    DrawScriptDebug();
    DrawSelections();
    DrawGoalSparks();
    DrawReplayBand();
}

void CRoomGrRepresentation::DrawAirAndWater(int, int) {
    const SCellView cell = GetCellView();
    const int W = room->GetXSize() * cell.dX;
    const int L = room->GetWaterLevel();
    const int top = WaterTop(L, cell.dY);
    g_Graphics->SetDrawMode(0);
    if (L > -1) {
        g_Graphics->SetColor(kAirColor);
        g_Graphics->FillRect(0, 0, W, top);
    }
    if (L < room->GetYSize()) {
        g_Graphics->SetColor(kWaterColor);
        // The height is generous, since the water starts above the row's bottom. With 20 rows of
        // 30 px and level 5 it runs from 168 to 648, past the room's end at 600.
        g_Graphics->FillRect(0, top, W, (room->GetYSize() - L + 1) * cell.dY);
    }
}

void CRoomGrRepresentation::DrawRippleRects(bool masked) {
    const int t = RoomTime();
    for (SBgRectRipple& e : rippleRects) {
        SRippleRect* rr = e.ripple.get();
        if (!rr || !rr->work)
            continue;
        const SBgRect& r = bgRects[e.rect];
        if (masked) {
            if (!rr->mask)
                continue;
            // Changes only the alpha of the rows already in the work image; the ripple step itself
            // is not repeated.
            rr->work->SetInvertedAlphaFrom(rr->mask);
        } else {
            DrawBgRectRipple(rr->work.get(), *rr, t);
        }
        // White, because the rectangle's colour is already in the frames and would otherwise be
        // applied twice.
        g_Graphics->SetColor(CColor(255, 255, 255, 255));
        g_Graphics->DrawImageStretched(rr->work.get(), HundredthsToPixels(r.pos.x, dX), HundredthsToPixels(r.pos.y, dY),
                                       HundredthsToPixels(r.size.x, dX), HundredthsToPixels(r.size.y, dY));
    }
}

void CRoomGrRepresentation::DrawWaterSurface() {
    const SCellView cell = GetCellView();
    const int cdX = cell.dX, cdY = cell.dY;
    const int t = RoomTime();
    const int hFifth = cdY / 5;
    // Outside game mode the time stays 0, which holds the surface still.
    const int tw = room->InGameMode() ? t : 0;
    const double phase = tw * 0.0025;
    // The animation repeats every 400 units of room time: at 500 the phase is 1.25 and the
    // fraction 0.25, which in a set of 20 frames is position 5.
    const double frac = phase - std::floor(phase);
    const bool vr = cell.vReality;
    CSpriteSet* set = WaterSurfaceSet(vr);
    if (!set || set->GetFramesCount() == 0)
        return;  // no frames: no strip
    const bool smooth = !g_Settings || g_Settings->smoothAnims;
    CImage* frame = smooth ? set->GetBlendedFrame(float(frac * set->GetFramesCount()), 0.5f) : set->GetFrame(0);
    if (!frame || frame->IsEmpty())
        return;
    const int W = room->GetXSize() * cdX;
    CImage strip;
    strip.Create(W, cdY);
    int32_t sdx = 30, sdy = 30;
    GetDXYFromPath(kWaterSurfaceFolder, sdx, sdy);
    const int srcW = std::min(room->GetXSize() * sdx, frame->GetWidth());
    strip.BltStretchedFromRect(frame, 0, 0, srcW, sdy, CColor(255, 255, 255, 255), 0);
    const int surfaceY = (room->GetWaterLevel() + 1) * cdY;
    if (!vr) {
        uint32_t* bits = strip.GetBits();
        const int h = strip.GetHeight();
        const double A = tw * 0.06283185, B = tw * 0.015707964;
        for (int x = 0; x < W && bits; ++x) {
            // The wave line lies a fifth of a cell above the row's bottom and swings by up to an
            // eighth of a cell. At 30 px that is 2.25 to 9.75 px above the bottom, well inside the
            // strip.
            const double waveY =
                (surfaceY - hFifth) - std::sin(M_PI * x / (3.0 * cdX) - B) * cdY * std::cos(M_PI * x / cdX + A) * 0.125;
            int row = h - 1;
            int y = surfaceY;
            // Climbs from the strip's bottom, row and y in step, clearing the pixels below the
            // wave. The pixel at the edge gets a partial alpha to smooth it: with waveY 173.75 and
            // y 174, over is 0.25 and alpha 191.
            while (row >= 0 && y > waveY) {
                uint32_t& p = bits[size_t(row) * size_t(W) + size_t(x)];
                const double over = y - waveY;
                if (over >= 1)
                    p = 0;
                else
                    p = (p & 0x00FFFFFFu) | (uint32_t(int((1 - over) * 255)) << 24);
                --row;
                --y;
            }
            // The highlight's strength varies along the surface and stays between 0 and 1; the
            // second sine travels with time.
            const double k = 0.5 + 0.25 * (std::sin(x * M_PI / 20) + std::sin((x + tw) * 2 * M_PI / 420));
            const double wf = waveY - std::trunc(waveY);
            if (h > 2 && row >= 0) {
                uint32_t& p = bits[size_t(row) * size_t(W) + size_t(x)];
                CColor c(p);
                // The highlight is shared between two rows by the fraction of waveY, so the bright
                // line glides instead of hopping from row to row.
                c.BlendWith(kSurfaceHighlight, float(wf * k));
                p = c.ToInt();
                if (h > 3 && row >= 1) {
                    uint32_t& q = bits[size_t(row - 1) * size_t(W) + size_t(x)];
                    c.BlendWith(kSurfaceHighlight, float((1 - wf) * k));
                    q = c.ToInt();
                }
            }
        }
        strip.BitsChanged();
    }
    g_Graphics->SetColor(CColor(255, 255, 255, 255));
    g_Graphics->DrawImage(&strip, 0, surfaceY - strip.GetHeight());
}

void CRoomGrRepresentation::DrawGrid() {
    const int t = RoomTime();
    if (g_FadeAnimator) {
        g_FadeAnimator->SetTime(t);
        // A finished animator is dropped only after SetTime has run past its end, so g_FadeValue
        // already holds the final opacity.
        if (float(t) > float(g_FadeAnimator->GetStartTime()) + g_FadeAnimator->GetPeriod())
            g_FadeAnimator.reset();
    }
    g_FadeValue.changed = false;
    const bool game = room->InGameMode();
    if (game && g_FadeValue.value == 0)
        return;
    const float f = game ? g_FadeValue.value : 1.0f;
    const int a = int(f * kGridAlpha + 0.5f);
    const SCellView cell = GetCellView();
    const int W = room->GetXSize() * cell.dX, H = room->GetYSize() * cell.dY;
    const CColor light(255, 255, 255, a), dark(0, 0, 0, a);
    g_Graphics->SetDrawMode(0);
    // Each cell gets a light line on its first column and a dark one on its last, so at 30 px
    // neighbouring cells meet as dark 29 beside light 30.
    for (int i = 0; i < room->GetXSize(); ++i) {
        const int x = i * cell.dX;
        g_Graphics->SetColor(light);
        g_Graphics->DrawLine(x, 0, x, H - 1);
        g_Graphics->SetColor(dark);
        g_Graphics->DrawLine(x + cell.dX - 1, 0, x + cell.dX - 1, H - 1);
    }
    for (int j = 0; j < room->GetYSize(); ++j) {
        const int y = j * cell.dY;
        g_Graphics->SetColor(light);
        g_Graphics->DrawLine(0, y, W - 1, y);
        g_Graphics->SetColor(dark);
        g_Graphics->DrawLine(0, y + cell.dY - 1, W - 1, y + cell.dY - 1);
    }
}

// Goes through all placed objects once per layer, so the layer decides depth first and the
// placement order only within a layer. Each representation is called four times per drawing, with
// the layer passed along.
void CRoomGrRepresentation::DrawObjects() {
    const int t = RoomTime();
    const bool game = room->InGameMode();
    for (int layer = -1; layer <= 2; ++layer)
        for (CRoomObject* o = room->FirstPlacedObject(); o; room->NextPlacedObject(o))
            if (CGrRepresentation* rep = o->GetGrRepres())
                rep->Draw(game, layer, t);
}
