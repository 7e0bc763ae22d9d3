/*
 * Adds one to a current-attempt counter of the record that the active profile holds as current;
 * without a record, or when the profile may not write, nothing changes.
 */
#include "menus/profile/room_counters.h"

#include "menus/profile/profile.h"

void CountRoomStatistic(ERoomCounter counter) {
    if (!g_ActProfile || !g_ActProfile->CanWrite())
        return;
    CRoomStats* record = g_ActProfile->GetCurrentRoomStats();
    if (!record)
        return;
    switch (counter) {
        case ERoomCounter::playTime:
            ++record->time;
            break;
        case ERoomCounter::undos:
            ++record->undos;
            break;
        case ERoomCounter::moves:
            ++record->moves;
            break;
    }
}
