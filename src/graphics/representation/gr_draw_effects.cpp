// The two effects a representation keeps alive while it draws: the mirror's reflection of the two
// fish, and the laser beams of emitters with their sparks and length sounds.
#include <array>
#include <cmath>
#include <memory>
#include <numbers>

#include "app/settings.h"
#include "app/sound/sound_system.h"
#include "framework/random.h"
#include "graphics/cell_view.h"
#include "graphics/el_sprite.h"
#include "graphics/element.h"
#include "graphics/graphics.h"
#include "graphics/image.h"
#include "graphics/representation/gr_representation.h"
#include "graphics/sprite.h"
#include "graphics/transform2d.h"
#include "room/active_room.h"
#include "room/history/session_hooks.h"
#include "room/model/critter.h"
#include "room/model/room.h"
#include "room/model/room_object.h"
#include "room/rules/directions.h"

namespace {

constexpr const char* kOldFish = "Graphics/Objects/x30/oldfish/";
// The order must match kMirrorPictures. It also gives the place within a fish's block of
// g_MirrorFishImages: the small fish's mp_turn1 is 1 * 5 + 2 = 7.
enum EMirrorPicture { mp_left, mp_right, mp_turn1, mp_turn2, mp_turn3, mp_count };
constexpr const char* kMirrorPictures[mp_count] = {"L", "R", "Turn1", "Turn2", "Turn3"};

// The ten reflections: big fish first, then the small fish. Loaded on first use, kept for the run.
std::array<std::unique_ptr<CImage>, 2 * mp_count> g_MirrorFishImages;
// The beam and its spark.
std::unique_ptr<CImage> g_BeamImage;
std::unique_ptr<CImage> g_SparkImage;

// Does nothing once the image is there. A load that yields null leaves the pointer empty, so the
// next call tries again.
void LoadMissing(std::unique_ptr<CImage>& image, const std::string& name) {
    if (!image)
        image.reset(CImage_GetImageAdopt(name, true));
}

}  // namespace

// Shared by Draw and DrawMirror, so both follow the same conditions. Replays switch the sway off,
// and missing settings count as sway allowed.
bool SwayAllowed(const CRoomObject& object) {
    return object.IsFreelyFloating() && (!g_Settings || g_Settings->objectsFloating) && g_ReplayStep == -1 &&
           !IsReplayingSession();
}

namespace {

void PlayEffect(const char* name) {
    if (!g_SoundSystem)
        return;
    const int volume = g_Settings ? g_Settings->sfxVolume : kDefaultSfxVolume;
    g_SoundSystem->PlayBuffer(g_SoundSystem->LoadSoundFile(name, false, 0), volume, false, false, 0, 0, 0, 1.0f);
}

}  // namespace

// The next DrawBeams loads the images again through LoadMissing. The mirror's fish pictures are
// not touched.
void ReleaseBeamSprites() {
    g_BeamImage.reset();
    g_SparkImage.reset();
}

// Repaints the image of the mirror's second child from scratch on each call: every living, placed
// fish is drawn at its distance from the mirror, corrected for moves of either one that are still
// running.
void CGrRepresentation::DrawMirror() {
    for (int fish = 0; fish < 2; ++fish)
        for (int p = 0; p < mp_count; ++p)
            LoadMissing(g_MirrorFishImages[size_t(fish * mp_count + p)],
                        std::string(kOldFish) + (fish == 0 ? "bfish" : "sfish") + kMirrorPictures[p] + ".png");
    CGrElContainer* root = RootContainer();
    CGrElement* child = root ? root->GetElement(1) : nullptr;
    CGrElSprite* reflectionElement = child ? child->AsGrElSprite() : nullptr;
    CImage* reflection = reflectionElement ? reflectionElement->GetImage() : nullptr;
    if (!reflection || !g_ActRoom)
        return;
    // Zero pixels are fully transparent. Without this, the fish from the previous call would stay
    // in the picture and leave a trail.
    std::fill_n(reflection->GetBits(), size_t(reflection->GetWidth()) * size_t(reflection->GetHeight()), 0u);
    const SCellView cell = GetCellView();
    const float cw = float(cell.dX), ch = float(cell.dY);
    const float t = float(g_ActRoom->GetTime());
    const float kM = GetAnimK();
    for (int fish = 0; fish < 2; ++fish) {
        CCritter* critter = g_ActRoom->GetCritterByChar(fish == 0 ? 'f' : 'g');
        if (!critter || critter->IsDead() || !critter->IsPlaced())
            continue;
        // The horizontal distance is taken from fish to mirror, so a fish stepping left moves its
        // picture right. With the mirror at column 10 and the big fish at column 5, this is 10 - 5
        // - 4 = 1 cell, or 30 pixels at that cell size. Rows are not reversed.
        float dx = float(owner->GetX() - critter->GetX() - (fish == 0 ? 4 : 3)) * cw;
        float dy = float(critter->GetY() - owner->GetY()) * ch;
        if (SwayAllowed(*critter)) {
            dx += float((std::sin(0.024166098 * t) + std::sin(0.034906585 * t)) * 0.25 * cw * 0.05);
            dy += float((std::sin(0.028559934 * t) + std::sin(0.044879895 * t)) * 0.5 * cw * 0.05);
        }
        // Left and right are swapped, as in a real mirror.
        int picture = critter->GetLookDir() == dir_right ? mp_left : mp_right;
        // The mirror's cell is already its destination while the move still runs, so the part not
        // yet travelled is put back. Pushed left with kM at 0.25 and 30-pixel cells, dx grows by
        // 22.5.
        if (animState == as_falling || animState == as_pushed) {
            const float back = (1 - kM) * cw;
            switch (animDir) {
                case dir_left:
                    dx += back;
                    break;
                case dir_right:
                    dx -= back;
                    break;
                case dir_up:
                    dy -= back;
                    break;
                case dir_down:
                    dy += back;
                    break;
                default:
                    break;
            }
        }
        const CGrRepresentation& fr = *critter->GetGrRepres();
        float kF = fr.GetAnimK();
        // The same correction for the fish's own move, with the signs turned round because the
        // fish sits on the other side of the subtraction.
        if (fr.animState == as_moving_freely || fr.animState == as_pushing) {
            switch (fr.animDir) {
                case dir_left:
                    dx -= (1 - kF) * cw;
                    break;
                case dir_right:
                    dx += (1 - kF) * cw;
                    break;
                case dir_up:
                    dy += (1 - kF) * ch;
                    break;
                case dir_down:
                    dy -= (1 - kF) * ch;
                    break;
                default:
                    break;
            }
        } else if (fr.animState == as_turning) {
            // The look direction is already the new one during a turn. Running the progress
            // backwards for left lets one picture sequence serve both turns and end on the picture
            // used at rest: a fish now looking left, at 0.1, becomes 0.9 and still shows mp_left.
            if (critter->GetLookDir() == dir_left)
                kF = 1 - kF;
            picture = kF < 0.2f   ? mp_right
                      : kF < 0.4f ? mp_turn3
                      : kF < 0.6f ? mp_turn2
                      : kF < 0.8f ? mp_turn1
                                  : mp_left;
        }
        CImage* image = g_MirrorFishImages[size_t(fish * mp_count + picture)].get();
        if (!image)
            continue;  // missing art: that fish is not reflected
        // Sideways offsets shrink to three quarters, so a distance of 30 pixels shows as 22.5,
        // while the vertical offset is kept in full.
        reflection->BltF(image, dx * 0.75f, dy, CColor(255, 255, 255, 255), 0);
        reflection->BitsChanged();
    }
}

// Lengths are in cells: al is the one after the current move and prevl the one before it. While
// the room is in motion, the drawn length passes from the old to the new, either in a jump or
// smoothly depending on how the motion lies to the beam.
void CGrRepresentation::DrawBeams(bool inGameMode, int time) {
    const SCellView cell = GetCellView();
    const int cw = cell.dX, ch = cell.dY;
    const CRoom* room = g_ActRoom.get();
    // Taken by reference because the pending sound and the sparks are kept in the emitter between
    // calls.
    for (SBeamEmitor& b : owner->beams) {
        const int al = b.al, pl = b.prevl;
        if (al < 0 && pl < 0)
            continue;
        const bool beamHorizontal = b.dir == dir_left || b.dir == dir_right;
        const bool beamVertical = b.dir == dir_up || b.dir == dir_down;
        float length = float(al);
        const int kind = room ? room->motionKind : 0;
        // With no motion running, a death, an unchanged length or a finished motion, the new
        // length shows at once and a waiting sound is dropped.
        if (!room || kind == 0 || kind == as_dying || kind == as_dead || al == pl || time >= room->motionEnd) {
            b.soundPending = false;
        } else {
            const bool motionHorizontal = room->motionDir == dir_left || room->motionDir == dir_right;
            const bool motionVertical = room->motionDir == dir_up || room->motionDir == dir_down;
            const float span = float(room->motionEnd - room->motionStart);
            // Motion across the beam opens or blocks its path as a whole, so the length switches
            // halfway through. Jumps count as such for horizontal beams whatever motionDir says.
            if ((beamHorizontal && motionVertical) || (beamVertical && motionHorizontal) ||
                (beamHorizontal &&
                 (kind == as_jumping_down || kind == as_jumping_up || kind == as_jumping_up_pushing))) {
                const float q = span != 0 ? float(time - room->motionStart) / span : 1.0f;
                if (q < 0.5f) {
                    length = float(pl);
                    // Armed only in the first half, then cleared after the switch, so the sound
                    // plays at most once per motion.
                    b.soundPending = true;
                } else if (b.soundPending) {
                    // Only a change of two cells or more is heard: from 6 to 3 plays
                    // laserdown.wav, from 3 to 4 plays nothing.
                    if (pl >= al + 2)
                        PlayEffect("Sounds/Laser/laserdown.wav");
                    else if (pl <= al - 2)
                        PlayEffect("Sounds/Laser/laserup.wav");
                    b.soundPending = false;
                }
            } else if ((beamHorizontal && motionHorizontal) || (beamVertical && motionVertical)) {
                // Motion along the beam changes the length evenly. From 6 to 4 during times 100 to
                // 110, time 105 gives 4 + 5 * 2 / 10 = 5.
                if (span != 0)
                    length = float(al) + float(room->motionEnd - time) * float(pl - al) / span;
                b.soundPending = false;
            }
        }
        const int dx = rules::DX(b.dir), dy = rules::DY(b.dir);
        const float animX = GetAnimX(), animY = GetAnimY();
        // Sparks appear in live play only. They start just short of the last cell's far side: a
        // beam of length 3 pointing right from column 2, with 30-pixel cells and no animation
        // offset, ends at 30 * 3.49 + 74 = 178.7.
        if (inGameMode && !IsReplayingSession() && g_ReplayStep == -1 && g_Graphics)
            DrawSparks(b, time, float(dx * cw) * (length + 0.49f) + animX + float(b.x * cw + cw / 2 - 1),
                       float(dy * ch) * (length + 0.49f) + animY + float(b.y * ch + ch / 2 - 1));
        LoadMissing(g_BeamImage, "Graphics/Envir/effs/beam_new.png");
        if (!g_Graphics || !g_BeamImage)
            continue;
        CTransform2D m;
        // The order matters: stretching first keeps the scale along the beam, and moving last lets
        // the rotation turn it about its own middle. The factor fits an 8-pixel image to the
        // length: 30 * 4 * 0.125 = 15, and 8 * 15 = 120 pixels, which is four cells.
        m.Scale(float(cw) * length * 0.125f, 1);
        static constexpr float kBeamAngles[dir_count] = {0, 180, 0, 90, 270};
        if (b.dir > dir_none && b.dir < dir_count)
            m.RotateDeg(kBeamAngles[b.dir]);
        // The middle of the beam, measured from the side of the emitter's cell where it leaves.
        // Pointing right from column 2 with length 4 and 30-pixel cells, that is 90 + 60 = 150, so
        // the beam covers 90 to 210.
        m.Translate(animX + float(b.x * cw + (cw * dx) / 2 + cw / 2) + float(cw * dx) * length * 0.5f,
                    animY + float(b.y * ch + (ch * dy) / 2 + ch / 2) + float(ch * dy) * length * 0.5f);
        // Swings between 0 and 1 and repeats every 100 time units.
        const double pulse = (std::sin(time * 0.06283186) + 1) * 0.5;
        const CColor colour = (b.selected && !inGameMode)
                                  ? CColor(188 + int(127 * pulse), 315, 60 + int(64 * pulse), 156 + int(63 * pulse))
                                  : CColor(128 + int(127 * pulse), 255, int(64 * pulse), 96 + int(63 * pulse));
        g_Graphics->SetColorizeImages(true);
        g_Graphics->SetDrawMode(1);
        g_Graphics->SetColor(colour);
        g_Graphics->DrawImageMatrix(g_BeamImage.get(), m, 0, 0);
        g_Graphics->SetColor(colour);
        // The second pass over the same place makes the beam stronger than one pass would.
        g_Graphics->DrawImageMatrix(g_BeamImage.get(), m, 0, 0);
        g_Graphics->SetColorizeImages(false);
        g_Graphics->SetDrawMode(0);
    }
}

// Uses g_Graphics without a test, so the caller has to check it, as DrawBeams does. The first
// kEndSparks slots scatter in all directions around the beam's end; the remaining ones fly back
// along the beam and live longer.
void CGrRepresentation::DrawSparks(SBeamEmitor& b, int time, float ex, float ey) {
    LoadMissing(g_SparkImage, "Graphics/Envir/effs/spark.png");
    const SCellView cell = GetCellView();
    const float cw = float(cell.dX), ch = float(cell.dY);
    static constexpr float kBaseAngles[dir_count] = {0, std::numbers::pi_v<float>, 0, std::numbers::pi_v<float> / 2,
                                                     3 * std::numbers::pi_v<float> / 2};
    const float base = (b.dir >= 0 && b.dir < dir_count) ? kBaseAngles[b.dir] : 0.0f;
    g_Graphics->SetDrawMode(1);
    g_Graphics->SetColorizeImages(true);
    // At most three new sparks per group and call, so free slots fill gradually instead of in one
    // burst: ten free ones take four calls.
    int endBudget = 3, backBudget = 3;
    for (int s = 0; s < SBeamEmitor::kSparkSlots; ++s) {
        SBeamSpark& spark = b.sparks[size_t(s)];
        const bool end = s < SBeamEmitor::kEndSparks;
        int& budget = end ? endBudget : backBudget;
        // A slot whose end time equals the current time is neither drawn nor refilled; it becomes
        // free one time unit later.
        if (budget > 0 && spark.endTime < time) {
            float speed, angle;
            int life;
            if (end) {
                speed = float(0.02 + 0.02 * Sexy::RandomUnit());
                angle = float(2 * std::numbers::pi * Sexy::RandomUnit());
                life = 5 + int(10 * Sexy::RandomUnit());
            } else {
                speed = float(0.015 + 0.015 * Sexy::RandomUnit());
                const double u2 = Sexy::RandomUnit();
                const double u3 = Sexy::RandomUnit();
                // The difference of two random numbers spreads the angle up to half a radian to
                // either side, with values near the base direction the likeliest.
                angle = float(base - 0.5 * u3 + 0.5 * u2);
                life = 50 + int(100 * Sexy::RandomUnit());
            }
            // The minus turns the spark back towards the emitter: base angle 0 gives a negative
            // vx. On screen y grows downwards, so vy needs no minus for the same effect.
            spark.vx = -std::cos(angle) * cw * speed;
            spark.vy = std::sin(angle) * ch * speed;
            spark.x = ex + spark.vx;
            spark.y = ey + spark.vy;
            spark.startTime = time;
            spark.endTime = time + life;
            --budget;
        }
        if (spark.endTime <= time || !g_SparkImage)
            continue;
        const int span = spark.endTime - spark.startTime;
        // Fades evenly with the time left: a spark living from 100 to 110 has alpha 5 * 255 / 10 =
        // 127 at time 105. The check above leaves only sparks with time remaining, so span is not
        // zero.
        g_Graphics->SetColor(CColor(255, 255, 255, (spark.endTime - time) * 255 / span));
        if (end) {
            g_Graphics->DrawImageF(g_SparkImage.get(), spark.x, spark.y);
            continue;
        }
        // A returning spark is hidden while an object occupies the cell under it. It keeps its
        // slot and shows again if the cell clears in time.
        if (g_ActRoom && g_ActRoom->GetObjectAt(int(spark.x / cw), int(spark.y / ch)))
            continue;
        const float p = 1 - float(spark.endTime - time) / float(span);
        float x = spark.x;
        // In the second half of its life the spark wavers sideways, more and more up to 2.5
        // pixels; at p = 0.75 the limit is 1.25. Only the drawn position changes, not the stored
        // one.
        if (p > 0.5f)
            x += float(std::sin((time - spark.startTime) * 0.06666667) * (2 * p - 1) * 2.5);
        g_Graphics->DrawImageF(g_SparkImage.get(), x, spark.y);
    }
    g_Graphics->SetColorizeImages(false);
    g_Graphics->SetDrawMode(0);
}
