// Which objects bob freely in the water. Only the drawing reads the result (the float groups).
#include "room/rules/rules_support.h"

using namespace rules;

void CRoom::UpdateFloatGroups() {
    const int count = GetObjectsCount();
    for (int n = 0; n < count; ++n) {
        CRoomObject* o = objects[size_t(n)].get();
        if (!o->IsPlaced())
            continue;
        if (o->GetWeight() == ow_none) {
            o->floatGroup = n;
            continue;
        }
        if (o->IsWall()) {
            o->floatGroup = -1;
            continue;
        }
        bool heavy = false, firm = false, normal = false;
        const bool sinks = ObjectWantsToFallDown(o);
        const bool floatsUnder = o->GetWeight() == ow_floating && !sinks && (waterLevel < 0 || o->GetY() > waterLevel);
        // Only the objects that hold o matter: walk the set entries of its holding relations.
        if (sinks) {
            const auto& held = o->restsOn[hold_down];
            for (size_t i = 0; i < held.size() && i < size_t(count); ++i) {
                if (!held[i] || int(i) == n)
                    continue;
                CRoomObject* h = objects[i].get();
                if (h->IsWall() || (h->IsCritter() && h->GetWeight() != ow_swim))
                    firm = true;
                if (h->GetWeight() == ow_floating && !ObjectWantsToFallDown(h)) {
                    normal = true;
                    if (o->GetWeight() == ow_heavy)
                        heavy = true;
                }
            }
        }
        if (floatsUnder) {
            const auto& held = o->restsOn[hold_up];
            for (size_t i = 0; i < held.size() && i < size_t(count); ++i) {
                if (!held[i] || int(i) == n)
                    continue;
                CRoomObject* h = objects[i].get();
                if (h->IsWall())
                    firm = true;
                else if (h->GetWeight() == ow_heavy)
                    heavy = normal = true;
                else if (h->GetWeight() == ow_normal)
                    normal = true;
            }
        }
        if (heavy)
            o->floatGroup = -1;
        else if (!firm || normal)
            o->floatGroup = n;
        else
            o->floatGroup = -1;
    }
    for (CCritter* snail : critters)
        if (IsLiveClass(snail, cc_snail))
            if (const CRoomObject* held = ObjectStickedToSnail(snail))
                snail->floatGroup = held->floatGroup;
}
