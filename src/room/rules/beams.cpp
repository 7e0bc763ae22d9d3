// Laser beams: each emitter's beam runs across empty cells until something stops it or it leaves
// the room. In play it kills the living critters it reaches, except the sea turtle, which stops it.
#include <cstddef>

#include "imaging/scene/room_gr_representation.h"
#include "room/active_room.h"
#include "room/rules/rules_support.h"

using namespace rules;

namespace {

// A beam that leaves the room is drawn this many cells beyond the edge.
constexpr int kBeyondEdge = 5;
// Sparks slow down a little every tick; a rebounding back spark loses most of its vertical speed.
constexpr float kSparkDamping = 0.98f;
constexpr float kReboundDamping = -0.7f;
constexpr float kSparkLift = 0.0002f;

}  // namespace

void CRoom::UpdateBeams(bool killing) {
    const bool kills = killing && gameMode;
    for (size_t n = 0; n < objects.size(); ++n) {
        CRoomObject* o = objects[n].get();
        if (!o->IsPlaced())
            continue;
        // Killing raises events; the emitter list is walked by position and re-read each time.
        for (size_t e = 0; e < o->beams.size(); ++e) {
            const int dir = ValidDir(o->beams[e].dir);
            int len = 0;
            if (dir != dir_none) {
                // The walk stays inside the room, so the grid is read directly (row by row, with
                // its border of kBorder cells on every side).
                const ptrdiff_t stride = xSize + 2 * kBorder;
                const ptrdiff_t step = kDX[dir] + kDY[dir] * stride;
                int x = o->GetX() + o->beams[e].x, y = o->GetY() + o->beams[e].y;
                ptrdiff_t cell = (y + kBorder) * stride + (x + kBorder);
                for (;;) {
                    x += kDX[dir];
                    y += kDY[dir];
                    cell += step;
                    if (!IsInside(x, y)) {
                        len += kBeyondEdge;
                        break;
                    }
                    CRoomObject* hit = grid[size_t(cell)];
                    if (!hit) {
                        ++len;
                        continue;
                    }
                    if (IsLive(hit) && hit->GetCritType() != ct_sea_turtle) {
                        if (kills) {
                            KillCritter(hit->AsCritter(), true);
                            break;
                        }
                        ++len;
                        continue;
                    }
                    if (hit->IsCritter() && !hit->IsLiveCritter()) {
                        ++len;
                        continue;
                    }
                    break;
                }
            }
            if (e >= o->beams.size())
                break;
            SBeamEmitor& beam = o->beams[e];
            if (kills)
                continue;
            if (gameMode) {
                beam.prevl = beam.al;
                beam.al = len;
            } else {
                beam.al = beam.prevl = len;
            }
        }
    }
}

int CRoom::CountBeamsHittingObject(CRoomObject* target) {
    int count = 0;
    for (auto& o : objects) {
        if (!o->IsPlaced())
            continue;
        for (const SBeamEmitor& beam : o->beams) {
            const int dir = ValidDir(beam.dir);
            if (dir == dir_none)
                continue;
            int x = o->GetX() + beam.x, y = o->GetY() + beam.y;
            for (;;) {
                x += kDX[dir];
                y += kDY[dir];
                if (x < -kBorder || x >= xSize + kBorder || y < -kBorder || y >= ySize + kBorder)
                    break;
                if (const CRoomObject* hit = GetObjectAt(x, y)) {
                    if (hit == target)
                        ++count;
                    break;
                }
            }
        }
    }
    return count;
}

void CRoom::UpdateBeamParticles(int time) {
    const CRoomGrRepresentation* rep = g_ActRoom ? g_ActRoom->GetGrRepres() : nullptr;
    const float dX = float(rep ? rep->dX : g_CellDX), dY = float(rep ? rep->dY : g_CellDY);
    auto occupied = [this, dX, dY](float px, float py) {
        const int cx = int(px / dX), cy = int(py / dY);
        return GetObjectAt(cx, cy) != nullptr;
    };
    auto dampedMove = [](SBeamSpark& s) {
        s.vx *= kSparkDamping;
        s.vy *= kSparkDamping;
        s.x += s.vx;
        s.y += s.vy;
    };
    for (auto& o : objects) {
        if (!o->IsPlaced())
            continue;
        for (SBeamEmitor& beam : o->beams)
            for (int slot = 0; slot < SBeamEmitor::kSparkSlots; ++slot) {
                SBeamSpark& s = beam.sparks[size_t(slot)];
                if (s.endTime <= time)
                    continue;
                if (slot < SBeamEmitor::kEndSparks) {
                    s.x += s.vx;
                    s.y += s.vy;
                    continue;
                }
                const bool odd = slot % 2 == 1;
                if (occupied(s.x, s.y)) {
                    if (!odd)
                        dampedMove(s);
                    continue;
                }
                if (odd) {
                    const float nx = s.x + s.vx, ny = s.y + s.vy;
                    if (occupied(nx, ny)) {
                        if (int(nx / dX) != int(s.x / dX))
                            s.vx = -s.vx;
                        if (int(ny / dY) != int(s.y / dY))
                            s.vy = kReboundDamping * s.vy;
                    }
                    s.vy -= kSparkLift * dY;
                }
                dampedMove(s);
            }
    }
}
