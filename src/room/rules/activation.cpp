// The critter the player controls, and how control passes from one critter to another.
#include "graphics/representation/gr_representation.h"
#include "room/history/session_recorder.h"
#include "room/rules/rules_support.h"

using namespace rules;

namespace {

constexpr int kActivationTicks = 40;
constexpr int kLookEndTicks = 15;

// Deactivation animation by critter class: a crab shows it, fish and snails end it at once.
int DeactivationTicks(const CCritter& c) {
    switch (c.GetCritClass()) {
        case cc_crab:
            return kActivationTicks;
        case cc_fish:
        case cc_snail:
            return 0;
        // A negative result makes SetActiveCritter skip the animation altogether, while 0 still
        // puts the critter into as_deactivated, with no duration.
        default:
            return -1;
    }
}

bool HasActivationAnimation(const CCritter& c) {
    const int cls = c.GetCritClass();
    return cls == cc_fish || cls == cc_snail || cls == cc_crab;
}

}  // namespace

void CRoom::SetActiveCritter(CCritter* c) {
    // While this is set, even a null request leaves activeCritter as it was.
    if (controlDisabled)
        return;
    // A lostTime above -1 turns any request into a release: the current critter is deactivated and
    // none takes its place.
    if (lostTime > -1)
        c = nullptr;
    if (c == activeCritter)
        return;
    if (CCritter* old = activeCritter) {
        // A dead critter keeps its dying animation.
        if (old->IsPlaced() && old->IsAlive() && DeactivationTicks(*old) >= 0)
            StartAnim(old, as_deactivated, dir_none, DeactivationTicks(*old), gameTime);
        Raise(se_deactivate, {double(old->GetId())});
    }
    // The switch sits between the two events, so se_deactivate is raised with the old critter
    // still in activeCritter and se_activate with the new one.
    activeCritter = c;
    if (c) {
        c->SetDisabled(false);
        c->SetReqMovementDirection(dir_none);
        if (HasActivationAnimation(*c))
            StartAnim(c, as_activated, dir_none, kActivationTicks, gameTime);
        Raise(se_activate, {double(c->GetId())});
    }
    if (g_SessionRecorder)
        g_SessionRecorder->RecordEvent(sc_critter_switch);
}

void CRoom::ActivateNextCritter(bool skipDisabled) {
    CCritter* const active = activeCritter;
    CCritter* n = active;
    NextLiveCritter(n);
    while (skipDisabled && n && n->IsDisabled())
        NextLiveCritter(n);
    // The walk ran off the end, so it starts over from the first live critter and stops if it
    // comes back to the active one. With A, B, C in order, C active and A disabled, it picks B;
    // with B disabled too, it reaches C and SetActiveCritter changes nothing.
    if (!n) {
        n = FirstLiveCritter();
        while (skipDisabled && n && n->IsDisabled() && n != active)
            NextLiveCritter(n);
    }
    SetActiveCritter(n);
}

void CRoom::ActivatePreviousCritter(bool skipDisabled) {
    CCritter* const active = activeCritter;
    CCritter* n = active;
    // From no critter at all, PrevLiveCritter gives the last one.
    PrevLiveCritter(n);
    while (skipDisabled && n && n->IsDisabled())
        PrevLiveCritter(n);
    if (!n) {
        n = LastLiveCritter();
        while (skipDisabled && n && n->IsDisabled() && n != active)
            PrevLiveCritter(n);
    }
    SetActiveCritter(n);
}

void CRoom::ActivateRecentCritter() {
    // prevCritterB is used only when prevCritterA is null or already active; a prevCritterA that
    // then fails the test below leaves control unchanged.
    CCritter* candidate = prevCritterA && prevCritterA != activeCritter ? prevCritterA : prevCritterB;
    if (candidate && candidate->IsAlive() && candidate->IsPlaced() && !candidate->IsDisabled())
        SetActiveCritter(candidate);
}

void CRoom::RecordCritterSwitch() {
    if (g_SessionRecorder)
        g_SessionRecorder->RecordEvent(sc_critter_switch);
}

void CRoom::FinishLookAtPlayer(CCritter* c) {
    if (!c)
        return;
    // A completed turn is undone over kLookEndTicks, one still under way is cut to as_none at
    // once, and other states are left alone.
    if (AnimStateOf(c) == as_looking_at_player)
        StartAnim(c, as_turning_from_player, dir_none, kLookEndTicks, gameTime);
    else if (AnimStateOf(c) == as_turning_to_player)
        StartAnim(c, as_none, dir_none, 0, gameTime);
}

void CRoom::FinishLookAtBg(CCritter* c) {
    if (!c)
        return;
    if (AnimStateOf(c) == as_looking_at_bg)
        StartAnim(c, as_turning_from_bg, dir_none, kLookEndTicks, gameTime);
    else if (AnimStateOf(c) == as_turning_to_bg)
        StartAnim(c, as_none, dir_none, 0, gameTime);
}
