// Which objects bob freely in the water. Only the drawing reads the result (the float groups).
#include "room/rules/rules_support.h"

using namespace rules;

// Gives each placed object its own index as float group when it may bob alone, or -1 when it must
// stay still. Weightless objects and walls are settled at once; the others depend on what holds
// them down or up. Unplaced objects keep their old group.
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
        // This excludes sinks, so at most one of the two holder walks runs. With waterLevel 5 an
        // object whose top is in row 6 qualifies and one in row 5 does not; a negative level sets
        // no limit.
        const bool floatsUnder = o->GetWeight() == ow_floating && !sinks && (waterLevel < 0 || o->GetY() > waterLevel);
        // Only the objects that hold o matter: walk its holder lists.
        if (sinks) {
            for (const int i : o->restsOn[hold_down]) {
                if (i >= count || i == n)
                    continue;
                CRoomObject* h = objects[size_t(i)].get();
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
            for (const int i : o->restsOn[hold_up]) {
                if (i >= count || i == n)
                    continue;
                CRoomObject* h = objects[size_t(i)].get();
                if (h->IsWall())
                    firm = true;
                else if (h->GetWeight() == ow_heavy)
                    heavy = normal = true;
                else if (h->GetWeight() == ow_normal)
                    normal = true;
            }
        }
        // Heavy wins over everything, and a normal holder outweighs a firm one. With no flag set
        // the object bobs.
        if (heavy)
            o->floatGroup = -1;
        else if (!firm || normal)
            o->floatGroup = n;
        else
            o->floatGroup = -1;
    }
    // This waits for the main loop, since a snail copies a group that must already be final.
    for (CCritter* snail : critters)
        if (IsLiveClass(snail, cc_snail))
            if (const CRoomObject* held = ObjectStickedToSnail(snail))
                snail->floatGroup = held->floatGroup;
}
