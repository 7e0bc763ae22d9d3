/*
 * Answers small questions about animation, strength and pushing, and forwards events, sounds and
 * animations to what surrounds the room. Scripts, sound, settings and representations may each be
 * absent: lookups then give a fixed default and requests do nothing. A push test takes two steps,
 * PushStrength for the critter and IsPushable for the object's weight.
 */
#include "room/rules/rules_support.h"

#include "app/settings.h"
#include "app/sound/room_sound.h"
#include "app/sound/sound_system.h"
#include "graphics/representation/gr_representation.h"
#include "scripting/script_host.h"

int GameSpeedSetting() {
    return g_Settings ? g_Settings->gameSpeed : 1;
}

SRoomServices g_RoomServices;
SRoomViewLayout g_RoomViewLayout;

namespace rules {

int AnimStateOf(const CRoomObject* o) {
    const CGrRepresentation* r = Repr(o);
    return r ? r->animState : as_none;
}

int AnimDirOf(const CRoomObject* o) {
    const CGrRepresentation* r = Repr(o);
    return r ? r->animDir : dir_none;
}

// The default 0 reads as already over to callers that wait while the end lies after gameTime.
int AnimEndOf(const CRoomObject* o) {
    const CGrRepresentation* r = Repr(o);
    return r ? r->animEndTime : 0;
}

void Raise(int event, std::initializer_list<double> args) {
    if (!g_ScriptHost)
        return;
    lua_utils::param_vec params;
    params.reserve(args.size());
    for (double a : args)
        params.emplace_back(a);
    g_ScriptHost->RaiseScriptEvent(event, params);
}

void PlayEffect(CRoom& room, CRoomObject* object, int effect) {
    if (CRoomSound* sound = room.GetRoomSound())
        sound->ObjectEffect(object, effect);
}

void StartAnim(CRoomObject* o, int state, int dir, int duration, int time) {
    if (CGrRepresentation* r = Repr(o))
        r->StartAnimStateDir(state, dir, duration, time);
}

bool IsSoundPlaying(int handle) {
    return g_SoundSystem && g_SoundSystem->IsPlaying(handle);
}

// as_falling is left out because RaiseMotionEndEvents tests it apart, with se_fall_end as its
// event.
bool IsMovingState(int state) {
    switch (state) {
        case as_moving_freely:
        case as_pushing:
        case as_pushed:
        case as_jumping_up:
        case as_jumping_up_pushing:
        case as_jumping_side:
        case as_jumping_side_pushing:
        case as_jumping_off:
        case as_jumping_off_pushing:
        case as_jumping_down:
            return true;
        default:
            return false;
    }
}

int StrengthOf(const CRoomObject* o) {
    // An object given the critter weight by a script holds like an ordinary critter.
    constexpr int kOrdinaryStrength = 3;
    // A null object gets the ordinary 3 as well, not 0.
    const CCritter* c = o && o->IsCritter() ? const_cast<CRoomObject*>(o)->AsCritter() : nullptr;
    return c ? c->GetStrength() : kOrdinaryStrength;
}

int PushStrength(const CCritter& c) {
    // Heavy comes first, so the higher strength wins when both answers are yes.
    if (c.CanPushHeavyItems())
        return 2;
    return c.CanPushNormalItems() ? 1 : 0;
}

bool IsPushable(int weight, int strength) {
    switch (weight) {
        case ow_floating:
        case ow_normal:
            return strength >= 1;
        // PushStrength never goes below 0, so any critter can push a neutral object; strength 1
        // adds floating and normal ones but still fails for ow_heavy.
        case ow_neutral:
            return strength >= 0;
        case ow_heavy:
            return strength >= 2;
        default:
            return false;  // undefined, static and swimming objects are never pushed
    }
}

}  // namespace rules
