// Bubbles rising from objects: sources spawn at random once per room tick, the drawing sways and
// fades them; expired ones are purged in batches.
#include <algorithm>
#include <cmath>

#include "graphics/cell_view.h"
#include "graphics/graphics.h"
#include "graphics/transform2d.h"
#include "imaging/scene/draw_sprites.h"
#include "imaging/scene/random_draw.h"
#include "imaging/scene/room_gr_representation.h"
#include "room/model/room.h"
#include "room/model/room_object.h"

namespace {

constexpr size_t kBubblePurgeBatch = 40;
constexpr int kSourcePurgeBatch = 10;

// An endTime of 0 marks a source without an end, so it has to be tested first; otherwise such a
// source would count as expired at once. With endTime 500 the source is already over at t = 500.
bool SourceExpired(const SBubbleSource& s, int t) {
    return s.endTime != 0 && s.endTime <= t;
}

// (1 + 0.5 * (U2 - U1)) with U1, U2 in call order: a factor of 0.5 .. 1.5.
double RandomFactor() {
    const double u1 = RandomUnit();
    const double u2 = RandomUnit();
    return 1 + 0.5 * (u2 - u1);
}

}  // namespace

// A missing room or an index outside the object list stores a null object, and the source is still
// added. UpdateBubbles spawns nothing from it but still counts its end time. SetBubbleParams
// changes the last source in the list, so it has to follow the AddBubbleSource call it belongs to.
void CRoomGrRepresentation::AddBubbleSource(int objectIndex, float x, float y, float spreadX, float spreadY,
                                            int duration, float rate) {
    SBubbleSource s;
    s.object =
        room && objectIndex >= 0 && objectIndex < room->GetObjectsCount() ? room->GetObject(objectIndex) : nullptr;
    s.x = x;
    s.y = y;
    s.spreadX = spreadX;
    s.spreadY = spreadY;
    s.endTime = duration == 0 ? 0 : RoomTime() + duration;
    s.rate = rate;
    bubbleSources.push_back(s);
}

void CRoomGrRepresentation::SetBubbleParams(float riseScale, float lifeScale, float sizeScale) {
    if (bubbleSources.empty())
        return;
    SBubbleSource& s = bubbleSources.back();
    s.riseScale = riseScale;
    s.lifeScale = lifeScale;
    s.sizeScale = sizeScale;
}

// Sources hold raw object pointers, so this drops those that point to the given object. Bubbles
// already spawned stay, because they carry their own position and no link to the object.
void CRoomGrRepresentation::ForgetObject(const CRoomObject* object) {
    std::erase_if(bubbleSources, [object](const SBubbleSource& s) { return s.object == object; });
}

void CRoomGrRepresentation::UpdateBubbles() {
    const int t = RoomTime();
    const SCellView cell = GetCellView();
    // A source whose object has left the room ends with it.
    std::erase_if(bubbleSources,
                  [this](const SBubbleSource& s) { return s.object && (!room || room->IndexOfObject(s.object) < 0); });
    int expired = 0;
    for (const SBubbleSource& s : bubbleSources) {
        // Expired sources are only counted here, since erasing one would invalidate the running
        // loop; the batch purge below removes them.
        if (SourceExpired(s, t)) {
            ++expired;
            continue;
        }
        if (!s.object)
            continue;  // an objectless source has no position to start from: ignored
        // The rate is a percentage per call: a rate of 25 spawns when the draw is below 0.25, and
        // a rate of 0 never spawns.
        if (!(RandomUnit() < s.rate * 0.01))
            continue;
        auto b = std::make_unique<SBubble>();
        const double ux1 = RandomUnit();
        const double ux2 = RandomUnit();
        // Adding two draws favours the middle of the spread. With the object at 4, x 0.5, spreadX
        // 1 and draws 0.2 and 0.6, the start is 4.9 cells, or 147 px at 30 px a cell. It is fixed
        // here, so the bubble doesn't follow the object.
        b->x = float((s.object->GetX() + s.x + 0.5 * s.spreadX * (ux1 + ux2)) * cell.dX);
        const double uy1 = RandomUnit();
        const double uy2 = RandomUnit();
        b->y = float((s.object->GetY() + s.y + 0.5 * s.spreadY * (uy1 + uy2)) * cell.dY);
        b->startTime = t;
        b->lifetime = int(RandomFactor() * s.lifeScale * 100);
        b->phase = float(RandomUnit());
        b->rise = float(RandomFactor() * s.riseScale * 0.3);
        b->size = float(RandomFactor() * s.sizeScale * 0.4);
        bubbles.push_back(std::move(b));
    }
    // A bubble started at 100 with lifetime 80 is old from t = 180 on. DrawBubbles stops drawing
    // it at that same moment (k = 1), so up to 39 old ones can wait for the purge unseen.
    const auto old = [t](const std::unique_ptr<SBubble>& b) { return t - b->startTime >= b->lifetime; };
    if (size_t(std::count_if(bubbles.begin(), bubbles.end(), old)) >= kBubblePurgeBatch)
        std::erase_if(bubbles, old);
    if (expired >= kSourcePurgeBatch)
        std::erase_if(bubbleSources, [t](const SBubbleSource& s) { return SourceExpired(s, t); });
}

void CRoomGrRepresentation::DrawBubbles(int t) {
    if (bubbles.empty())
        return;
    CImage* image = BubbleImage();
    if (!image)
        return;
    for (const std::unique_ptr<SBubble>& b : bubbles) {
        // A broken lifetime or a bubble from the future would give no sensible k.
        if (b->lifetime <= 0 || t < b->startTime)
            continue;
        const double k = double(t - b->startTime) / b->lifetime;
        if (k >= 1)
            continue;
        // The factor is 3 pi, so a bubble makes one and a half swings in its life, shifted by its
        // phase. The swing widens with k, so it starts exactly at b->x.
        const double x = b->x + std::sin((k + b->phase) * 9.424778) * b->size * k * 3;
        const double y = b->y - (t - b->startTime) * double(b->rise);
        const double scale = std::sqrt(k) * b->size;
        // Opacity falls from size to half of size, not to zero: a size of 0.4 goes from alpha 102
        // to about 51, and then the bubble vanishes.
        const double alpha = (std::sqrt(1 - k) + 1) * 0.5 * b->size;
        CTransform2D m;
        m.Scale(float(scale), float(scale));
        m.Translate(float(x), float(y));
        g_Graphics->SetColorizeImages(true);
        g_Graphics->SetColor(CColor(255, 255, 255, std::clamp(int(alpha * 255), 0, 255)));
        g_Graphics->DrawImageMatrix(image, m, 0, 0);
        g_Graphics->SetColorizeImages(false);
    }
}
