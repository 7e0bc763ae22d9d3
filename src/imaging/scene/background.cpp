// Background layers and rectangle effects: BuildBackground turns the rectangle list into two
// composite layers (shared through the sprite cache by name), ripple records, shine and moving
// rectangles; the moving and sparkle steps of the room drawing are here too.
#include <cmath>

#include "data/folders.h"
#include "data/string_utils.h"
#include "framework/random.h"
#include "graphics/cell_view.h"
#include "graphics/graphics.h"
#include "graphics/sprite.h"
#include "graphics/transform2d.h"
#include "imaging/scene/random_draw.h"
#include "imaging/scene/ripple_rect.h"
#include "imaging/scene/room_gr_representation.h"
#include "room/active_room.h"
#include "room/model/room.h"

namespace {

// Sparkle cells closer than this would make the sparkle grid endless or absurdly dense.
constexpr double kMinSparkleStep = 1.0;

// Joins the image name, placement, source part and color into one text. BuildBackground hashes it
// into the layer names, so a new field that changes how a rectangle is painted has to be added
// here, or a cached layer painted with the old value would be found again.
std::string StaticRectKey(const SBgRect& r) {
    return FormatString("%s/%d/%d/%d/%d/%d/%d/%d/%d/%d/%d/%d/%d", r.imgName.c_str(), r.pos.x, r.pos.y, r.size.x,
                        r.size.y, r.srcPos.x, r.srcPos.y, r.srcSize.x, r.srcSize.y, r.color.a, r.color.r, r.color.g,
                        r.color.b);
}

// Scales the source part to the target size, then moves it to the middle of the rectangle, because
// the image is placed by its centre. A part 36 wide drawn 72 wide at px 36 gets scale 2 and a
// shift of 72. sw and sh must not be 0.
CTransform2D PlacementTransform(int pw, int ph, int px, int py, int sw, int sh) {
    CTransform2D m;
    m.Scale(float(pw) / float(sw), float(ph) / float(sh));
    m.Translate(float(pw) * 0.5f + float(px), float(ph) * 0.5f + float(py));
    return m;
}

// Closed form of "while x > hi: x -= P; while x < lo: x += P" for any speed and time.
double WrapMovingX(double x, double lo, double hi, double period) {
    // With lo -20, hi 800 and period 820, an x of 1700 is two periods too far (900 / 820 rounded
    // up) and becomes 60. The period must be positive.
    if (x > hi)
        x -= std::ceil((x - hi) / period) * period;
    if (x < lo)
        x += std::ceil((lo - x) / period) * period;
    return x;
}

bool IsVRActive() {
    return g_ActRoom && g_ActRoom->GetGrRepres() && g_ActRoom->GetGrRepres()->IsVR();
}

}  // namespace

// The records hold the pointers needed for releasing, so the images go back to the cache before
// the lists are cleared.
void CRoomGrRepresentation::ClearBackgroundState() {
    if (g_SpriteCache) {
        g_SpriteCache->Release(bgLayer);
        g_SpriteCache->Release(bgMaskLayer);
        for (SBgRectImage& e : movingRects)
            g_SpriteCache->Release(e.image);
        for (SBgRectImage& e : shineRects)
            g_SpriteCache->Release(e.image);
    }
    bgLayer = bgMaskLayer = nullptr;
    movingRects.clear();
    shineRects.clear();
    rippleRects.clear();  // each record releases its frames and mask
}

const std::string& CRoomGrRepresentation::GetBgLayerName() const {
    return bgLayerName;
}

// Returns the indices of the rectangles that belong in the composite layers and files the others
// in the member lists. All of them refer to bgRects by index, so the background must be built
// again after that list changes.
std::vector<size_t> CRoomGrRepresentation::ClassifyRects(int detail) {
    std::vector<size_t> statics;
    for (size_t i = 0; i < bgRects.size(); ++i) {
        const SBgRect& r = bgRects[i];
        switch (r.Kind()) {
            case bgk_image:
                if (r.imgName.empty())
                    break;
                // Ripples exist only at level 2; below it the same rectangle is painted into the
                // layer as a plain image. The null ripple is filled in at the end of
                // BuildBackground.
                if (r.ripple && detail == 2)
                    rippleRects.push_back({i, nullptr});
                else
                    statics.push_back(i);
                break;
            case bgk_shine:
                if (detail >= 1)
                    shineRects.push_back(
                        {i, g_SpriteCache->GetOrLoad(r.imgName.empty() ? kDefaultShineImage : r.imgName, sg_room)});
                break;
            case bgk_moving:
                // Kept at every detail level, since DrawMovingRects still draws them standing
                // still at level 0. A record without an image is skipped there.
                movingRects.push_back({i, r.imgName.empty() ? nullptr : g_SpriteCache->GetOrLoad(r.imgName, sg_room)});
                break;
        }
    }
    return statics;
}

void CRoomGrRepresentation::BuildBackground() {
    if (!g_SpriteCache)
        return;
    // Gives back what an earlier build took, so the method can be called repeatedly.
    ClearBackgroundState();
    bgLayerName.clear();
    bgMaskLayerName.clear();
    const int detail = BgDetailLevel();
    const std::vector<size_t> statics = ClassifyRects(detail);

    std::string keyA, keyB;
    for (size_t i : statics) {
        const SBgRect& r = bgRects[i];
        const std::string hash = FormatString("%u", StringHash(StaticRectKey(r)));
        // Hashes are appended in painting order: swapping two overlapping rectangles gives another
        // picture and also another name.
        keyA += hash;
        // Holds the rectangle's hash as well as the mask's name, so the same mask on a moved
        // rectangle gives another layer. At level 0 the key stays empty and no mask layer is made.
        if (!r.maskName.empty() && detail >= 1)
            keyB += FormatString("%u", StringHash(r.maskName + "/" + hash));
    }
    if (!statics.empty()) {
        // The room's size is part of the names: a resized room must not find the old-sized layers.
        const int roomW = room ? room->GetXSize() : 0, roomH = room ? room->GetYSize() : 0;
        bgLayerName = FormatString("bgr/x%d/x%d/%dx%d/%s", dX, dY, roomW, roomH, keyA.c_str());
        if (!keyB.empty())
            bgMaskLayerName = FormatString("bgr/x%d/x%d/%dx%d/%s", dX, dY, roomW, roomH, keyB.c_str());
        bgLayer = g_SpriteCache->Find(bgLayerName);
        if (!bgMaskLayerName.empty())
            bgMaskLayer = g_SpriteCache->Find(bgMaskLayerName);
        // A layer found in the cache is used as it is. The two are decided separately, because one
        // may be there while the other still has to be painted.
        const bool paintBg = !bgLayer;
        const bool paintMask = !bgMaskLayerName.empty() && !bgMaskLayer;
        auto makeLayer = [&](const std::string& name) {
            auto sprite = std::make_unique<CSprite>();
            sprite->Create(dX * roomW, dY * roomH);
            // Fetched before the move, after which the unique_ptr is empty; the cache then owns
            // the sprite.
            CSprite* raw = sprite.get();
            g_SpriteCache->Add(std::move(sprite), sg_room, name);
            return raw;
        };
        if (paintBg)
            bgLayer = makeLayer(bgLayerName);
        if (paintMask)
            bgMaskLayer = makeLayer(bgMaskLayerName);
        if (paintBg || paintMask)
            PaintLayers(statics, paintBg, paintMask);
    }
    for (SBgRectRipple& e : rippleRects) {
        e.ripple = std::make_unique<SRippleRect>();
        e.ripple->Build(bgRects[e.rect]);
    }
}

void CRoomGrRepresentation::PaintLayers(const std::vector<size_t>& statics, bool paintBg, bool paintMask) {
    // Later rectangles are painted over earlier ones, in the order that also went into the layer
    // names.
    for (size_t i : statics) {
        const SBgRect& r = bgRects[i];
        std::unique_ptr<CImage> image(CImage_GetImageAdopt(r.imgName, true));
        if (!image || image->IsEmpty())
            continue;
        // The mask is read at every detail level: the background layer's name does not hold the
        // level, so whether a rectangle is painted must not depend on it.
        std::unique_ptr<CImage> mask;
        if (!r.maskName.empty())
            mask.reset(CImage_GetImageAdopt(r.maskName, true));
        // A mask of another size spoils only its own rectangle.
        if (mask && (mask->GetWidth() != image->GetWidth() || mask->GetHeight() != image->GetHeight()))
            continue;
        const SSrcPart part = ComputeSrcPart(r, image->GetWidth(), image->GetHeight());
        // A size of 250 hundredths at a cell of 36 gives 90 pixels.
        const int pw = HundredthsToPixels(r.size.x, dX), ph = HundredthsToPixels(r.size.y, dY);
        const int px = HundredthsToPixels(r.pos.x, dX), py = HundredthsToPixels(r.pos.y, dY);
        const CTransform2D m = PlacementTransform(pw, ph, px, py, part.w, part.h);
        if (paintBg)
            bgLayer->BltTransformRect(image.get(), part.x, part.y, part.w, part.h, m, r.color, 0, true);
        if (mask && paintMask && bgMaskLayer) {
            mask->SetColorInvertAlpha(image.get());
            // Uses the same source part and transform as the image, so the two layers line up;
            // this relies on the equal sizes checked above.
            bgMaskLayer->BltTransformRect(mask.get(), part.x, part.y, part.w, part.h, m, r.color, 0, true);
        }
    }
    if (bgLayer)
        bgLayer->BitsChanged();
    if (bgMaskLayer)
        bgMaskLayer->BitsChanged();
}

// Works out each place from the room time alone and stores nothing between frames, so the frame
// rate does not affect the movement.
void CRoomGrRepresentation::DrawMovingRects() {
    const int cdX = GetCellView().dX;
    const int detail = BgDetailLevel();
    const int t = RoomTime();
    const int roomW = room ? room->GetXSize() : 0;
    for (const SBgRectImage& e : movingRects) {
        if (!e.image || e.image->IsEmpty())
            continue;
        const SBgRect& r = bgRects[e.rect];
        const int pw = HundredthsToPixels(r.size.x, dX), ph = HundredthsToPixels(r.size.y, dY);
        double x = HundredthsToPixels(r.pos.x, dX) + pw * 0.5;
        const double W = double(cdX) * roomW;
        // Equals the distance between the two wrap limits below. A room 720 wide, a piece of 90
        // and cells of 36 give 990, with the centre running from -45 to 945, so the piece is
        // outside the room at both jumps.
        const double period = W + pw + 5.0 * cdX;
        if (detail >= 1 && period > 0) {
            const double d = r.mvDirection == dir_left ? -1.0 : 1.0;
            x += d * double(t) * double(r.mvSpeed);
            // An infinite or undefined speed would pass through the wrapping and end up in the
            // matrix.
            if (!std::isfinite(x))
                continue;
            x = WrapMovingX(x, -pw * 0.5, W + 5.0 * cdX + pw * 0.5, period);
        }
        CTransform2D m;
        m.Scale(float(pw) / float(e.image->GetWidth()), float(ph) / float(e.image->GetHeight()));
        m.Translate(float(x), float(HundredthsToPixels(r.pos.y, dY)) + float(ph) * 0.5f);
        g_Graphics->SetDrawMode(0);
        g_Graphics->SetColor(r.color);
        g_Graphics->DrawImageMatrix(e.image, m, 0, 0);
    }
}

// Keeps no sparkle state: each grid point reseeds the generator, so it draws the same numbers in
// every frame, and the time only selects the period and the position within it. The order and
// number of draws are therefore part of the picture.
void CRoomGrRepresentation::DrawShineSparkles() {
    if (shineRects.empty())
        return;
    Sexy::Graphics* g = g_Graphics->GetGraphics();
    if (!g)
        return;
    const Sexy::Rect savedClip = g->mClipRect;
    const bool vr = IsVRActive();
    const int t = RoomTime();
    for (const SBgRectImage& e : shineRects) {
        const SBgRect& r = bgRects[e.rect];
        // A stored 0 counts as 1 here, as a zero glSize does below.
        const double density = r.density == 0 ? 1.0 : r.density;
        const double flatten = r.flatten == 0 ? 1.0 : r.flatten;
        int32_t artDX = 20, artDY = 20;
        GetDXYFromPath(r.imgName, artDX, artDY);
        if (artDX <= 0)
            continue;
        const float scale = float(dX) / float(artDX);
        float glow = scale * r.glSize;
        if (glow == 0)
            glow = scale;
        const int px = HundredthsToPixels(r.pos.x, dX), py = HundredthsToPixels(r.pos.y, dY);
        const int pw = HundredthsToPixels(r.size.x, dX), ph = HundredthsToPixels(r.size.y, dY);
        // A cell of 36 with art made for 30 gives a glow of 1.2, so with factors of 1 the grid
        // steps are 120 and 90 pixels.
        const double stepX = double(glow) * density * 100;
        const double stepY = double(glow) * flatten * density * 75;
        // Negative or tiny factors from a file would never leave the loops.
        if (!(stepX >= kMinSparkleStep) || !(stepY >= kMinSparkleStep))
            continue;
        // Each rectangle clips from the caller's area and not from that of the rectangle before
        // it.
        g->mClipRect = savedClip;
        g_Graphics->ClipRect(px, py, pw, ph);
        uint32_t seedA = 0;
        bool flipA = false;
        for (double x = px; x < px + pw; x += stepX, flipA = !flipA) {
            seedA += 126;
            uint32_t seedB = seedA + 1001;
            bool flipB = false;
            for (double y = py; y < py + ph; y += stepY, flipB = !flipB) {
                // seedA also grows within a column and carries over to the next, so the number of
                // rows affects the seeds of later columns. The first two points use 205 * 1206 and
                // 284 * 1285; the unsigned product may wrap.
                seedA += 79;
                seedB += 79;
                Sexy::SeedRandom(seedA * seedB);
                Sexy::Random();
                CTransform2D m;
                if (flipA)
                    m.Scale(1, -1);
                if (flipB)
                    m.Scale(-1, 1);
                const double r1 = RandomUnit();
                const double r2 = RandomUnit();
                // The sparkle's period: 50 at least, and 100 when both draws are 0.5.
                const int P = 50 + int(50 * r2) - int(-50 * r1);
                const double r3 = RandomUnit();
                const int phase = int(r3 * P);
                // With P 100, phase 30, speed 1 and time 250 this is 3.2: c becomes 3 and frac
                // 0.2. Adding P keeps it from being negative at time 0.
                const double u = (double(t) * r.speed + P - phase) / P;
                // A speed from a file may be huge or not a number: the period count is taken
                // modulo 20 in floating point, and a sparkle without a finite phase is not drawn.
                if (!std::isfinite(u))
                    continue;
                const double frac = u - std::trunc(u);
                const int c = int(std::fmod(std::trunc(u), 20.0));
                // Skips c draws, so each period gets its own offsets, scales and angle while they
                // stay fixed within it; the pattern repeats after 20 periods.
                for (int k = 0; k < c; ++k)
                    Sexy::Random();
                const double X = x + RandomSpread(60, frac);
                const double Y = y + RandomSpread(40, frac);
                const double sx = RandomScale(frac);
                const double sy = RandomScale(frac);
                m.Scale(float(sx * glow), float(sy * glow * flatten));
                // Drawn even when VR leaves the rotation out, so that h1 and h2 get the same
                // numbers either way.
                const double angle = RandomAngle(frac);
                if (!vr)
                    m.RotateDeg(float(angle));
                const double h1 = RandomUnit();
                const double h2 = RandomUnit();
                // The sine is 0 at both ends of a period, which hides the jump to the next place.
                // Halfway, with both draws at 0.5 and full color alpha, the result is 25.
                const int alpha = int(std::sin(M_PI * frac) * (0.1 + 0.1 * h1 + 0.1 * h2) * 0.5 * r.color.a);
                g_Graphics->SetDrawMode(1);
                g_Graphics->SetColor(CColor(r.color.r, r.color.g, r.color.b, alpha));
                g_Graphics->SetColorizeImages(true);
                if (e.image)
                    g_Graphics->DrawImageMatrix(e.image, m, float(X), float(Y));
                g_Graphics->SetColorizeImages(false);
                g_Graphics->SetDrawMode(0);
            }
        }
    }
    // The clip belongs to the shared graphics object, so the caller's area is put back after the
    // last rectangle.
    g->mClipRect = savedClip;
}
