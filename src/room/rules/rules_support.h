// Small helpers shared by the rule files: events, durations, shape scans and the critter tests.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "room/model/critter.h"
#include "room/model/room.h"
#include "room/model/room_object.h"
#include "room/rules/directions.h"
#include "room/rules/script_events.h"

class CGrRepresentation;

// Effect sounds that the rules ask of the room's sound player, by the object's material.
enum EObjectEffect {
    oe_landing = 0,
    oe_death = 1,
    oe_beam_death = 2,
    oe_star = 5,
    oe_into_water = 6,
    oe_out_of_water = 7,
};

// The game speed setting (the default without settings), by which move durations scale as
// (5 - gameSpeed) / 3. The idle chit-chat reads the settings' GetChatAmount.
int GameSpeedSetting();

// What the rules ask of the application around the room, installed by the application at start-up.
// Until then (the editor, tests) the room runs headless: no bonuses.
struct SRoomServices {
    // Whether the player has unlocked a bonus ("grid", "dummy"); false without a menu or profile.
    std::function<bool(const std::string&)> isBonusAvailable;
};
extern SRoomServices g_RoomServices;

// The room view's size and layout flags, for fitting the cell size when a room enters game mode.
struct SRoomViewLayout {
    int width = 800;
    int height = 600;
    bool flagA = false;
    bool flagB = false;
};
extern SRoomViewLayout g_RoomViewLayout;

namespace rules {

// Posts a script event with numeric arguments (synchronously: scripts may change the room inside).
void Raise(int event, std::initializer_list<double> args = {});

// The room's sound player effect for an object; nothing when the room has no player.
void PlayEffect(CRoom& room, CRoomObject* object, int effect);
bool IsSoundPlaying(int handle);

inline CGrRepresentation* Repr(const CRoomObject* o) {
    return o ? o->GetGrRepres() : nullptr;
}
// The animation state, direction and end time of an object's representation; none without one.
int AnimStateOf(const CRoomObject* o);
int AnimDirOf(const CRoomObject* o);
int AnimEndOf(const CRoomObject* o);
void StartAnim(CRoomObject* o, int state, int dir, int duration, int time);

// The moving animation states, whose end raises "OnMoveEnd".
bool IsMovingState(int state);

inline bool IsLive(const CRoomObject* o) {
    return o && o->IsPlaced() && o->IsLiveCritter();
}
inline bool IsClass(const CRoomObject* o, int critClass) {
    return o && o->IsCritter() && o->GetCritClass() == critClass;
}
inline bool IsLiveClass(const CRoomObject* o, int critClass) {
    return IsLive(o) && o->GetCritClass() == critClass;
}

// Strength of a critter as a holder; 3 for an object that only has the critter weight.
int StrengthOf(const CRoomObject* o);
// How hard a critter pushes: 2 heavy items, 1 normal items, 0 neutral items only.
int PushStrength(const CCritter& c);
// Whether an object of this weight can be pushed with the given strength.
bool IsPushable(int weight, int strength);

// Calls f(i, j) for every set cell of the object's shape, column by column (i outer, j inner).
template <typename F>
void ForEachCellByColumn(const CRoomObject* o, F&& f) {
    const CShape* s = o->GetShape();
    if (!s)
        return;
    const int w = s->GetXSize(), h = s->GetYSize();
    for (int i = 0; i < w; ++i)
        for (int j = 0; j < h; ++j)
            if (s->GetField(i, j))
                f(i, j);
}

// A snail and the object it clings to move, fall and are held together. Calls f(p) for every placed
// object linked so to o: the snails that cling to it, in the critter list's order, then what o
// clings to. The snails are read from the room's index of clinging snails (IndexClingingSnails),
// which must be as new as the grid and the snails.
template <typename F>
void ForEachSnailLink(const CRoom& room, CRoomObject* o, F&& f) {
    for (CCritter* snail : room.SnailsClingingTo(o))
        if (snail != o)
            f(snail);
    if (CRoomObject* held = room.ObjectStickedToSnail(o); held && held->IsPlaced())
        f(held);
}

inline int ShapeW(const CRoomObject* o) {
    return o->GetShape() ? o->GetShape()->GetXSize() : 0;
}
inline int ShapeH(const CRoomObject* o) {
    return o->GetShape() ? o->GetShape()->GetYSize() : 0;
}

}  // namespace rules
