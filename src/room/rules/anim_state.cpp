/*
 * Closes the directed motion a representation still stores by raising its stop event, then
 * overwrites state, times and direction, so the event goes out before the new values are in place.
 */
#include "room/rules/anim_state.h"

#include "graphics/representation/gr_representation.h"
#include "room/active_room.h"
#include "room/rules/rules_support.h"

void ApplyAnimState(CGrRepresentation& repr, int state, int dir, int duration) {
    CRoomObject* owner = repr.owner;
    // Restarting the same state in the same direction raises nothing and only renews the times; a
    // state stored with dir_none ends without a stop event.
    if (repr.animDir != dir_none && (dir != repr.animDir || state != repr.animState)) {
        const double id = owner ? owner->GetId() : -1;
        if (repr.animState == as_falling) {
            rules::Raise(se_fall_stop, {id, double(repr.animDir)});
            if (owner && owner->GetRoom())
                rules::PlayEffect(*owner->GetRoom(), owner, oe_landing);
        } else {
            rules::Raise(se_move_stop, {id, double(repr.animDir)});
        }
    }
    // The stored start is the active room's clock now, whatever start the caller asked for.
    const CRoom* clockRoom = g_ActRoom ? g_ActRoom.get() : (owner ? owner->GetRoom() : nullptr);
    const int now = clockRoom ? clockRoom->gameTime : 0;
    repr.animState = state;
    repr.animStartTime = now;
    repr.animEndTime = now + duration;
    repr.animDir = dir;
}
