// How critters die: crushed by a fall, burnt by a beam or touching a dangerous object. Any death
// loses the room; the body stays and from then on falls and is held like an item.
#include <vector>

#include "app/sound/room_sound.h"
#include "graphics/representation/gr_representation.h"
#include "room/rules/rules_support.h"

using namespace rules;

namespace {

constexpr int kDyingTicks = 30;

// The weight a body takes: it sinks (or, for the seahorse, hovers) like an item of that weight.
int BodyWeight(const CCritter& c) {
    switch (c.GetCritType()) {
        case ct_seahorse:
            return ow_neutral;
        case ct_sea_turtle:
            return ow_heavy;
        default:
            return ow_normal;
    }
}

}  // namespace

void CRoom::KillCritter(CCritter* c, bool byBeam) {
    if (!c || c->IsDead())
        return;
    worldChanged = true;
    if (c->GetWeight() == ow_swim)
        c->SetWeight(BodyWeight(*c));
    c->SetDead(true);
    StartAnim(c, as_dying, dir_none, kDyingTicks, gameTime);
    PlayEffect(*this, c, byBeam ? oe_beam_death : oe_death);
    Raise(se_death, {double(c->GetId()), 1});
    if (roomSound && !roomSound->IsCurrentDlgPersistent())
        roomSound->StopDlg(true, true);
    if (!roomSound || roomSound->GetCurrentDlg().empty())
        Raise(se_generic_death, {double(c->GetId()), activeCritter ? double(activeCritter->GetId()) : -1.0});
    if (c == activeCritter)
        SetActiveCritter(nullptr);
    MarkLost();
}

void CRoom::KillNearDangerous() {
    if (!gameMode)
        return;
    // The cell itself and its four neighbours; diagonal contact is harmless.
    static constexpr int kTouch[5][2] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (size_t n = 0; n < objects.size(); ++n) {
        CRoomObject* d = objects[n].get();
        if (!d->IsPlaced() || !d->dangerous)
            continue;
        // Deaths raise events, which may change the object: find the victims first.
        std::vector<CCritter*> victims;
        ForEachCellByColumn(d, [&](int i, int j) {
            for (const auto& t : kTouch) {
                CRoomObject* o = GetObjectAt(d->GetX() + i + t[0], d->GetY() + j + t[1]);
                if (o && o != d && IsLive(o) && o->GetCritType() != ct_sea_turtle)
                    victims.push_back(o->AsCritter());
            }
        });
        for (CCritter* victim : victims)
            if (IsLive(victim))
                KillCritter(victim, false);
    }
}
