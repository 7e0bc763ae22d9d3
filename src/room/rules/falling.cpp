// Which objects sink or rise one cell by themselves, and which critters that crushes.
//
// Every object tends to move (its pull) and may be held from the other side. Holding spreads from a
// few roots (walls, live critters and objects that want to stay or move the other way) through
// whatever lies against the direction; the holding force that reaches an object is the maximum over
// the roots that hold it, never a sum. An object moves when its pull along the direction beats that
// force. What lies in its way and is not held firmly is dragged along.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "room/rules/rules_support.h"

using namespace rules;

namespace {

// Holding force of walls and static objects; nothing held this firmly is ever dragged.
constexpr int kFirmHold = 5;

bool IsUnderWater(int waterLevel, int y) {
    return waterLevel < 0 || y > waterLevel;
}

}  // namespace

bool CRoom::ObjectWantsToFallDown(CRoomObject* o) const {
    const int w = waterLevel, y = o->GetY();
    switch (o->GetWeight()) {
        case ow_floating:
            return w >= 0 && y < w;
        case ow_neutral:
            // Unlike the pull table, the surface row itself counts here.
            return w >= 0 && y <= w;
        case ow_normal:
        case ow_heavy:
            return true;
        default:
            return false;
    }
}

bool CRoom::ObjectWantsToFallUp(CRoomObject* o) const {
    return o->GetWeight() == ow_floating && IsUnderWater(waterLevel, o->GetY());
}

void CRoom::ComputePull(CRoomObject* o) {
    const int w = waterLevel, y = o->GetY();
    const bool under = IsUnderWater(w, y);
    const bool surface = w >= 0 && y == w;
    auto set = [o](int dir, int force) {
        o->pullDir = dir;
        o->pullForce = force;
    };
    switch (o->GetWeight()) {
        case ow_none:
        case ow_static:
            set(dir_none, kFirmHold);
            break;
        case ow_swim:
            set(dir_none, StrengthOf(o));
            break;
        case ow_floating:
            if (under)
                set(dir_up, 2);
            else if (surface)
                set(dir_none, 2);
            else
                set(dir_down, 3);
            break;
        case ow_neutral:
            if (under || surface)
                set(dir_none, 0);
            else
                set(dir_down, 1);
            break;
        case ow_normal:
            set(dir_down, under || surface ? 2 : 3);
            break;
        case ow_heavy:
            set(dir_down, 4);
            break;
        default:
            break;
    }
}

std::vector<int> CRoom::ComputeSupports(int dir) {
    const int k = HoldSideOf(dir);
    const int count = GetObjectsCount();
    supportCount = count;
    IndexClingingSnails();
    for (auto& o : objects)
        if (o->IsPlaced()) {
            o->restsOn[k].clear();
            o->restsOnViaCrabs[k].clear();
        }

    std::vector<int> roots;
    const int against = Opposite(dir);
    for (int r = 0; r < count; ++r) {
        CRoomObject* o = objects[size_t(r)].get();
        if (!o->IsPlaced() || o->GetWeight() == ow_none)
            continue;
        const bool holds =
            o->IsWall() || IsLive(o) || ((o->pullDir == dir_none || o->pullDir == against) && o->pullForce > 0);
        if (holds) {
            roots.push_back(r);
            PropagateSupport(o, dir, r);
        }
    }

    for (auto& o : objects)
        if (o->IsPlaced())
            for (int s : o->restsOn[k])
                if (objects[size_t(s)]->IsCritter())
                    o->restsOnViaCrabs[k].push_back(s);

    return roots;
}

void CRoom::PropagateSupport(CRoomObject* o, int dir, int root) {
    const int k = HoldSideOf(dir);
    const bool isRoot = o->GetId() == root;
    if (!o->IsPlaced() || o->GetWeight() == ow_none || (o->IsWall() && !isRoot))
        return;
    // Roots spread one after another in ascending order, so a list that ends in this root has
    // been reached by it already.
    auto& held = o->restsOn[k];
    if (!held.empty() && held.back() == root)
        return;
    // Swimming fish neither are held nor pass holding on.
    if (IsLiveClass(o, cc_fish) && !isRoot)
        return;
    held.push_back(root);
    // Crabs and snails are held but pass nothing on.
    if ((IsLiveClass(o, cc_crab) || IsLiveClass(o, cc_snail)) && !isRoot)
        return;

    const int dx = DX(dir), dy = DY(dir);
    ForEachCellByColumn(o, [&](int i, int j) {
        CRoomObject* p = GetObjectAt(o->GetX() + i - dx, o->GetY() + j - dy);
        if (p && p != o)
            PropagateSupport(p, dir, root);
    });

    if (o->IsWall()) {
        // Objects beyond the room's side edges stand on the wall's border extension.
        const CShape* shape = o->GetShape();
        for (int j = 0; shape && j < shape->GetYSize(); ++j) {
            const int row = o->GetY() + j - dy;
            const bool leftEdge = shape->GetField(-o->GetX(), j);
            const bool rightEdge = shape->GetField(xSize - 1 - o->GetX(), j);
            for (int b = 1; b <= kBorder; ++b) {
                if (leftEdge)
                    if (CRoomObject* p = GetObjectAt(-b - dx, row); p && p != o)
                        PropagateSupport(p, dir, root);
                if (rightEdge)
                    if (CRoomObject* p = GetObjectAt(xSize - 1 + b - dx, row); p && p != o)
                        PropagateSupport(p, dir, root);
            }
        }
    }

    ForEachSnailLink(*this, o, [&](CRoomObject* p) { PropagateSupport(p, dir, root); });
}

bool CRoom::RelaxFallForces(CRoomObject* o, int dir) {
    if (!o->IsPlaced() || o->GetWeight() == ow_none)
        return false;
    const int k = HoldSideOf(dir);
    int hold = -1;  // P: how firmly the object stays
    int pull = -1;  // R: how hard it pulls along dir
    bool fromOthers = true;
    switch (o->GetWeight()) {
        case ow_static:
            hold = kFirmHold;
            fromOthers = false;
            break;
        case ow_swim:
            hold = StrengthOf(o);
            fromOthers = false;
            break;
        case ow_floating:
        case ow_neutral:
        case ow_normal:
        case ow_heavy:
            if (o->pullDir == dir_none || o->pullDir == Opposite(dir))
                hold = o->pullForce;
            else if (o->pullDir == dir)
                pull = o->pullForce;
            break;
        default:
            break;
    }
    // A swimming fish does not stop an object that is already falling.
    int holdFalling = hold;
    if (IsLive(o) && o->GetCritType() != ct_sea_turtle && !IsClass(o, cc_crab) && !IsClass(o, cc_snail))
        holdFalling = -1;

    if (fromOthers) {
        for (int s : o->restsOn[k]) {
            if (s == o->GetId())
                continue;
            const CRoomObject* h = objects[size_t(s)].get();
            int u = h->holdForce[k], v = h->holdForceFalling[k];
            if (IsLive(h)) {
                u = std::min(u, StrengthOf(h));
                v = std::min(v, StrengthOf(h));
            }
            hold = std::max(hold, u);
            holdFalling = std::max(holdFalling, v);
        }
    }
    bool changed = false;
    if (hold > o->holdForce[k]) {
        o->holdForce[k] = hold;
        changed = true;
    }
    if (holdFalling > o->holdForceFalling[k]) {
        o->holdForceFalling[k] = holdFalling;
        changed = true;
    }
    o->moveMark = pull > (o->falling ? o->holdForceFalling[k] : o->holdForce[k]);
    return changed;
}

void CRoom::DragAlongFall(CRoomObject* o, int dir) {
    const int k = HoldSideOf(dir);
    auto drag = [&](CRoomObject* p) {
        if (p && p != o && p->GetWeight() != ow_none && p->GetWeight() != ow_swim && !p->moveMark &&
            p->holdForce[k] < kFirmHold) {
            p->moveMark = true;
            DragAlongFall(p, dir);
        }
    };
    ForEachCellByColumn(o, [&](int i, int j) { drag(GetObjectAt(o->GetX() + i + DX(dir), o->GetY() + j + DY(dir))); });
    ForEachSnailLink(*this, o, drag);
}

void CRoom::CloseCrabHolderLists(int dir) {
    const int k = HoldSideOf(dir);
    const int count = std::min(supportCount, GetObjectsCount());
    // What rests on a crab also rests on whatever holds the crab. Only critters are ever asked
    // about as holders, and a crab is one, so the closure over the critters alone is complete. Each
    // object's list becomes what its own list reaches through live crabs: one walk an object, marking
    // what it has reached.
    std::vector<std::vector<int32_t>> reached(static_cast<size_t>(count));
    std::vector<int32_t> reachedBy(static_cast<size_t>(count), -1);
    std::vector<int32_t> crabsToWalk;
    for (int t = 0; t < count; ++t) {
        const CRoomObject* owner = objects[size_t(t)].get();
        if (!owner->IsPlaced())
            continue;
        auto& list = reached[size_t(t)];
        const auto reach = [&](const std::vector<int32_t>& holders) {
            for (const int32_t s : holders) {
                if (s >= count || reachedBy[size_t(s)] == t)
                    continue;
                reachedBy[size_t(s)] = t;
                list.push_back(s);
                if (s != t && IsLiveClass(objects[size_t(s)].get(), cc_crab))
                    crabsToWalk.push_back(s);
            }
        };
        reach(owner->restsOnViaCrabs[k]);
        while (!crabsToWalk.empty()) {
            const int32_t crab = crabsToWalk.back();
            crabsToWalk.pop_back();
            reach(objects[size_t(crab)]->restsOnViaCrabs[k]);
        }
        std::sort(list.begin(), list.end());
    }
    for (int t = 0; t < count; ++t)
        if (objects[size_t(t)]->IsPlaced())
            objects[size_t(t)]->restsOnViaCrabs[k].swap(reached[size_t(t)]);
    // The crush test asks which objects rest on a critter: the same relation, read backwards.
    restingOnCritter.resize(size_t(count));
    for (auto& list : restingOnCritter)
        list.clear();
    for (int t = 0; t < count; ++t)
        if (objects[size_t(t)]->IsPlaced())
            for (int c : objects[size_t(t)]->restsOnViaCrabs[k])
                restingOnCritter[size_t(c)].push_back(objects[size_t(t)]->GetId());
}

void CRoom::IndexCrushes(int dir, bool firstOfFall) {
    const int k = HoldSideOf(dir);
    const size_t count = size_t(std::min(supportCount, GetObjectsCount()));
    if (firstOfFall) {
        crushHolders.Build(
            count, [&](size_t t) -> const std::vector<int32_t>& { return objects[t]->restsOnViaCrabs[k]; },
            [&](size_t t) { return objects[t]->IsPlaced(); });
        crushPassesOn.assign(count, 0);
        for (size_t t = 0; t < count; ++t)
            crushPassesOn[t] = IsLiveClass(objects[t].get(), cc_crab);
    }
    std::vector<int32_t> sources, fallingSources;
    for (size_t t = 0; t < count; ++t)
        if (const CRoomObject* m = objects[t].get(); m->IsPlaced() && m->moveMark) {
            sources.push_back(int32_t(t));
            if (m->falling)
                fallingSources.push_back(int32_t(t));
        }
    markedOn = crushHolders.SpreadForwards(sources, crushPassesOn);
    fallingOn = crushHolders.SpreadForwards(fallingSources, crushPassesOn);
    // The critters that a falling critter is crushed against (but itself, which is marked).
    std::vector<int32_t> firm;
    for (size_t t = 0; t < count; ++t) {
        CRoomObject* o = objects[t].get();
        if (!IsLive(o) || o->moveMark || !o->AsCritter()->CanPushHeavyItems())
            continue;
        const CCritter* critter = o->AsCritter();
        const bool listed =
            size_t(critter->critterNumber) < critters.size() && critters[size_t(critter->critterNumber)] == critter;
        if (listed && (critter->CanCatchItems() || !fallingOn.HasOtherThan(t)))
            firm.push_back(int32_t(t));
    }
    firmBelow = crushHolders.SpreadBackwards(firm, crushPassesOn);
}

bool CRoom::IsCritterCrushed(CCritter* c, int dir) {
    // A critter is crushed by a marked object that rests on it, or, falling, against a strong
    // critter it rests on (through crabs in both cases).
    if (objectIdsArePlaces) {
        const size_t id = size_t(c->GetId());
        if (c->moveMark) {
            const bool catcher = c->GetCritType() == ct_sea_turtle || IsClass(c, cc_crab) || IsClass(c, cc_snail);
            return catcher && !c->CanPushHeavyItems() && firmBelow.HasOtherThan(id);
        }
        if (!c->CanPushHeavyItems())
            return markedOn.HasOtherThan(id);
        return c->GetCritType() == ct_big_fish && fallingOn.HasOtherThan(id);
    }

    const int k = HoldSideOf(dir);
    auto restsOn = [k](const CRoomObject* o, const CRoomObject* holder) {
        const auto& v = o->restsOnViaCrabs[k];
        return std::binary_search(v.begin(), v.end(), holder->GetId());
    };
    auto anyMarkedOn = [&](const CRoomObject* holder, bool onlyFalling) {
        if (size_t(holder->GetId()) >= restingOnCritter.size())
            return false;
        for (int i : restingOnCritter[size_t(holder->GetId())]) {
            const CRoomObject* m = objects[size_t(i)].get();
            if (m->IsPlaced() && m->moveMark && m != holder && (!onlyFalling || m->falling))
                return true;
        }
        return false;
    };

    if (c->moveMark) {
        // Of the critters that catch items, only the small crab is too weak to land on a strong one.
        const bool catcher = c->GetCritType() == ct_sea_turtle || IsClass(c, cc_crab) || IsClass(c, cc_snail);
        if (!catcher || c->CanPushHeavyItems())
            return false;
        return std::any_of(critters.begin(), critters.end(), [&](const CCritter* o) {
            return restsOn(c, o) && IsLive(o) && o != c && !o->moveMark && o->CanPushHeavyItems() &&
                   (o->CanCatchItems() || !anyMarkedOn(o, true));
        });
    }
    if (!c->CanPushHeavyItems())
        return anyMarkedOn(c, false);
    // The big fish holds what lies on it, but not what falls onto it.
    if (c->GetCritType() == ct_big_fish)
        return anyMarkedOn(c, true);
    return false;
}

bool CRoom::TestFall(int dir, bool& critterDied) {
    const int k = HoldSideOf(dir);
    critterDied = false;
    for (auto& o : objects)
        if (o->IsPlaced()) {
            o->holdForce[k] = -1;
            o->holdForceFalling[k] = -1;
            o->moveMark = false;
            ComputePull(o.get());
        }
    ComputeSupports(dir);

    for (bool changed = true; changed;) {
        changed = false;
        for (size_t i = 0; i < objects.size(); ++i)
            changed |= RelaxFallForces(objects[i].get(), dir);
    }

    bool anyMarked = false;
    for (auto& o : objects)
        anyMarked |= o->IsPlaced() && o->moveMark;
    if (!anyMarked)
        return false;
    for (size_t i = 0; i < objects.size(); ++i) {
        CRoomObject* o = objects[i].get();
        if (o->IsPlaced() && o->moveMark)
            DragAlongFall(o, dir);
    }

    // Killing raises events; the critter list is walked by position. Where every object's index is
    // its place in the object list and points into the critter list, as the holder lists assume,
    // the crush test reads an index of who reaches whom, made again after each death, which may
    // have changed anything; otherwise it closes the holder lists through crabs and asks every
    // critter.
    objectIdsArePlaces = true;
    for (size_t i = 0; i < objects.size() && objectIdsArePlaces; ++i)
        objectIdsArePlaces = size_t(objects[i]->GetId()) == i;
    for (size_t i = 0; i < critters.size() && objectIdsArePlaces; ++i)
        objectIdsArePlaces = size_t(critters[i]->critterNumber) == i && size_t(critters[i]->GetId()) < objects.size() &&
                             objects[size_t(critters[i]->GetId())].get() == critters[i];
    if (objectIdsArePlaces)
        IndexCrushes(dir, true);
    else
        CloseCrabHolderLists(dir);
    bool indexFresh = true;
    for (size_t i = 0; i < critters.size(); ++i) {
        CCritter* c = critters[i];
        if (!IsLive(c))
            continue;
        if (objectIdsArePlaces && !indexFresh)
            IndexCrushes(dir, false);
        indexFresh = true;
        if (IsCritterCrushed(c, dir)) {
            KillCritter(c, false);
            critterDied = true;
            indexFresh = false;
        }
    }
    if (critterDied)
        return false;
    for (auto& o : objects)
        if (o->IsPlaced() && o->moveMark)
            o->falling = true;
    return true;
}
