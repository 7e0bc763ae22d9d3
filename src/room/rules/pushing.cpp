// Which objects a step moves, and how a step is carried out on the grid.
//
// A step first marks (moveMark) the critter and everything it would push; only when the whole chain
// can move does StartMove take the marked objects out of the grid, move them one cell and put them
// back, raising the move and water events. Positions change at once; the representations animate the
// step afterwards.
#include <algorithm>
#include <functional>
#include <span>
#include <vector>

#include "graphics/representation/gr_representation.h"
#include "room/rules/rules_support.h"

using namespace rules;

CRoomObject* CRoom::ObjectStickedToSnail(CRoomObject* critter) const {
    if (!IsClass(critter, cc_snail))
        return nullptr;
    const int side = ValidDir(critter->AsCritter()->stickDir);
    if (side == dir_none)
        return nullptr;
    CRoomObject* o = GetObjectAt(critter->GetX() + kDX[side], critter->GetY() + kDY[side]);
    return o && !o->IsCritter() ? o : nullptr;
}

void CRoom::IndexClingingSnails() {
    clingingSnails.clear();
    for (CCritter* snail : critters)
        if (snail->IsPlaced() && snail->GetCritClass() == cc_snail)
            if (const CRoomObject* held = ObjectStickedToSnail(snail))
                clingingSnails.emplace_back(held, snail);
    std::stable_sort(clingingSnails.begin(), clingingSnails.end(),
                     [](const auto& a, const auto& b) { return std::less<>()(a.first, b.first); });
    clingingSnailsOnly.clear();
    for (const auto& link : clingingSnails)
        clingingSnailsOnly.push_back(link.second);
}

std::span<CCritter* const> CRoom::SnailsClingingTo(const CRoomObject* object) const {
    const auto [first, last] =
        std::equal_range(clingingSnails.begin(), clingingSnails.end(), std::pair{object, (CCritter*)nullptr},
                         [](const auto& a, const auto& b) { return std::less<>()(a.first, b.first); });
    return {clingingSnailsOnly.data() + (first - clingingSnails.begin()), size_t(last - first)};
}

void CRoom::ClearMoveMarks() {
    for (auto& o : objects)
        if (o->IsPlaced())
            o->moveMark = false;
}

bool CRoom::MarkPushedObjects(CRoomObject* obj, int dir, int strength, bool& pushed) {
    obj->moveMark = true;
    const int dx = DX(dir), dy = DY(dir);
    bool ok = true;
    ForEachCellByColumn(obj, [&](int i, int j) {
        if (!ok)
            return;
        CRoomObject* o = GetObjectAt(obj->GetX() + i + dx, obj->GetY() + j + dy);
        if (!o || o == obj || o->GetWeight() == ow_none)
            return;
        pushed = true;
        if (o->moveMark)
            return;
        ok = IsPushable(o->GetWeight(), strength) && MarkPushedObjects(o, dir, strength, pushed);
    });
    if (!ok)
        return false;
    ForEachSnailLink(*this, obj, [&](CRoomObject* p) {
        if (!ok || p->moveMark)
            return;
        pushed = true;
        ok = IsPushable(p->GetWeight(), strength) && MarkPushedObjects(p, dir, strength, pushed);
    });
    return ok;
}

bool CRoom::CanCritterMove(CCritter* c, int dir, bool lowerRow, bool& pushed) {
    pushed = false;
    ClearMoveMarks();
    IndexClingingSnails();
    if (!MarkPushedObjects(c, dir, PushStrength(*c), pushed))
        return false;
    if (c->GetCritClass() != cc_crab)
        return true;
    // A crab needs something under it that stays where it is.
    const int row = c->GetY() + ShapeH(c) + (lowerRow ? 1 : 0);
    for (int i = 0; i < ShapeW(c); ++i) {
        const CRoomObject* below = GetObjectAt(c->GetX() + i, row);
        if (below && !below->moveMark)
            return true;
    }
    return false;
}

// Water events compare the rows before and after the step with the surface row.
struct SWaterSide {
    bool allAbove;
    bool topAbove;
};
static SWaterSide WaterSideOf(const CRoom& room, const CRoomObject* o) {
    const int w = room.waterLevel;
    return {w >= 0 && o->GetY() + ShapeH(o) <= w, w >= 0 && o->GetY() + 1 <= w};
}

void CRoom::StartMove(int dir, int state, int duration, CRoomObject* critter, bool keepActiveAnim) {
    // Scripts run inside the events below and may remove objects: work from a list of the movers
    // (destruction waits for the end of the tick) and skip any that has left play meanwhile.
    std::vector<CRoomObject*> movers;
    for (auto& o : objects)
        if (o->IsPlaced() && o->moveMark) {
            RemoveFromGrid(o.get());
            movers.push_back(o.get());
        }
    const bool pushingState = state == as_pushing || state == as_jumping_up_pushing ||
                              state == as_jumping_side_pushing || state == as_jumping_off_pushing;
    for (CRoomObject* o : movers) {
        if (!o->IsPlaced())
            continue;
        const int st = pushingState && o != critter ? int(as_pushed) : state;
        const double id = o->GetId();
        if (state == as_falling) {
            Raise(se_fall_begin, {id, double(dir), double(duration)});
            if (!(AnimStateOf(o) == as_falling && AnimDirOf(o) == dir))
                Raise(se_fall_start, {id, double(dir)});
        } else {
            Raise(se_move_begin, {id, double(dir), double(duration)});
            if (!(AnimStateOf(o) == st && AnimDirOf(o) == dir))
                Raise(se_move_start, {id, double(dir)});
        }
        if (!o->IsPlaced())
            continue;

        const SWaterSide before = WaterSideOf(*this, o);
        o->ShiftPos(DX(dir), DY(dir));
        PutIntoGrid(o);
        const SWaterSide after = WaterSideOf(*this, o);
        if (before.allAbove && !after.allAbove) {
            Raise(se_water_entered, {id});
            PlayEffect(*this, o, oe_into_water);
        } else if (!before.topAbove && after.topAbove) {
            Raise(se_water_left, {id});
            PlayEffect(*this, o, oe_out_of_water);
        }

        if (!(keepActiveAnim && o == activeCritter))
            StartAnim(o, st, dir, duration, gameTime);
        if (o->GetWeight() == ow_neutral && o->GetGrRepres())
            o->GetGrRepres()->AdjustToWaterLevel();
    }
    motionKind = state;
    motionStart = gameTime;
    motionEnd = gameTime + duration;
    motionDir = dir;
    motionObject = critter;
}

bool CRoom::CanPlaceObject(CRoomObject* object, int x, int y) {
    if (object->GetWeight() == ow_none)
        return true;
    if (!CanTryToEnter(object, x, y))
        return false;
    bool free = true;
    ForEachCellByColumn(object, [&](int i, int j) {
        const CRoomObject* o = GetObjectAt(x + i, y + j);
        if (o && o != object)
            free = false;
    });
    return free;
}

bool CRoom::CanPlaceObject(CRoomObject* object) {
    return CanPlaceObject(object, object->GetX(), object->GetY());
}

int CRoom::GetExitDirection(CCritter* c) {
    const int x = c->GetX(), y = c->GetY(), w = ShapeW(c), h = ShapeH(c);
    if (x < 0 && CanPlaceObject(c, -w, y))
        return dir_left;
    if (x + w > xSize && CanPlaceObject(c, xSize, y))
        return dir_right;
    if (y < 0 && CanPlaceObject(c, x, -h))
        return dir_up;
    if (y + h > ySize && CanPlaceObject(c, x, ySize))
        return dir_down;
    return dir_none;
}
