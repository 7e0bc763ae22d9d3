// Winning and losing: stars, objects that leave the room, the goal tests and the move limit.
#include "app/sound/room_sound.h"
#include "graphics/representation/gr_representation.h"
#include "room/model/selection.h"
#include "room/rules/rules_support.h"

using namespace rules;

namespace {

const char kGoalSelection[] = "goal";

}  // namespace

bool CRoom::IsObjectInSelection(CRoomObject* object, CSelection* selection) {
    bool inside = true;
    ForEachCellByColumn(object, [&](int i, int j) {
        if (inside && !selection->FieldIn(object->GetX() + i, object->GetY() + j))
            inside = false;
    });
    return inside;
}

bool CRoom::IsOutsideRoom(int x, int y, int w, int h) const {
    return x + w <= 0 || x >= xSize || y + h <= 0 || y >= ySize;
}

bool CRoom::HasLeftRoom(CRoomObject* o) {
    int x = o->GetX(), y = o->GetY(), w = ShapeW(o), h = ShapeH(o);
    // The snails only ever widen the box, so an object still in the room needs no look at them.
    if (!IsOutsideRoom(x, y, w, h))
        return false;
    // A snail clinging to the object leaves with it, so the object is gone only when both are.
    for (CCritter* snail : SnailsClingingTo(o)) {
        if (!IsLiveClass(snail, cc_snail))
            continue;
        const int sx = snail->GetX(), sy = snail->GetY();
        if (sx < x) {
            w += x - sx;
            x = sx;
        } else if (sx >= x + w) {
            w = sx - x + 1;
        }
        if (sy < y) {
            h += y - sy;
            y = sy;
        } else if (sy >= y + h) {
            h = sy - y + 1;
        }
    }
    return IsOutsideRoom(x, y, w, h);
}

void CRoom::CollectStars() {
    for (size_t n = 0; n < objects.size(); ++n) {
        CRoomObject* star = objects[n].get();
        if (!star->IsPlaced() || star->GetWeight() != ow_none)
            continue;
        CRoomObject* collector = nullptr;
        ForEachCellByColumn(star, [&](int i, int j) {
            if (CRoomObject* o = GetObjectAt(star->GetX() + i, star->GetY() + j); o && o->IsCritter())
                collector = o;
        });
        // A snail going around an outer corner passes the star's cell without stopping in it.
        if (motionKind == as_rotating_outer && IsClass(motionObject, cc_snail)) {
            const int f = SnailForward(*motionObject->AsCritter());
            if (motionObject->GetX() - DX(f) == star->GetX() && motionObject->GetY() - DY(f) == star->GetY())
                collector = motionObject;
        }
        if (!collector)
            continue;
        PlayEffect(*this, star, oe_star);
        Raise(se_star_collect, {double(star->GetId()), double(collector->GetId())});
        if (!roomSound || roomSound->GetCurrentDlg().empty())
            Raise(se_generic_star, {double(collector->GetId())});
        star->SetPlaced(false);
        ++collectedStars;
    }
}

void CRoom::RemoveLeftObjects() {
    // The snails are indexed for the first object outside the room, and again after each removal,
    // whose events may move anything. Objects inside the room, nearly all, need no index.
    bool indexed = false;
    for (size_t n = 0; n < objects.size(); ++n) {
        CRoomObject* o = objects[n].get();
        if (!o->IsPlaced() || !IsOutsideRoom(o->GetX(), o->GetY(), ShapeW(o), ShapeH(o)))
            continue;
        if (!indexed)
            IndexClingingSnails();
        indexed = true;
        if (!HasLeftRoom(o))
            continue;
        indexed = false;
        if (roomSound)
            roomSound->PlayCritterMoveSound(o, as_none);
        o->SetPlaced(false);
        if (o->GetWeight() != ow_none)
            RemoveFromGrid(o);
        if (o == activeCritter)
            ActivateNextCritter(false);
        Raise(se_disappear, {double(o->GetId())});
    }
}

void CRoom::TestMoveGoal() {
    if (solvedTime > 0 || goal != rgt_move || lostTime >= 0)
        return;
    for (auto& o : objects)
        if (o->IsPlaced() && o->goal && (AnimStateOf(o.get()) == as_falling || AnimStateOf(o.get()) == as_pushed))
            solvedTime = gameTime;
}

bool CRoom::TestGoalsAndMoveLimit() {
    if (solvedTime < 0 && lostTime < 0 && IsGoalReached())
        solvedTime = gameTime;
    // The move limit counts only while the room is still open.
    if (solvedTime < 0 && lostTime < 0 && maxMoves != 0 && moves >= maxMoves) {
        MarkLost();
        return true;
    }
    return false;
}

bool CRoom::IsGoalReached() {
    switch (goal) {
        case rgt_standard:
            // Every critter has left the room alive.
            for (auto& o : objects)
                if (o->IsCritter() && (o->IsPlaced() || !o->IsLiveCritter()))
                    return false;
            return true;
        case rgt_get_out:
            for (auto& o : objects)
                if (o->goal && o->IsPlaced())
                    return false;
            return true;
        case rgt_get_on_place: {
            const int s = GetSelectionIndByName(kGoalSelection);
            if (s < 0 || objects.empty())
                return true;
            for (auto& o : objects)
                if (o->goal && !IsObjectInSelection(o.get(), GetSelection(s)))
                    return false;
            return true;
        }
        default:
            return false;
    }
}
