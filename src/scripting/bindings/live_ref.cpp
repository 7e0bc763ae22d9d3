/*
 * Decides whether an object that a script still holds may be used, by looking for its address
 * where the game keeps such objects now. For anything inside a room, that room is first compared
 * with the active one, and only then are its contents read. The pointer in question is compared
 * but not followed, as it may point to freed memory.
 */
#include "scripting/bindings/live_ref.h"

#include <algorithm>
#include <stdexcept>

#include "app/game_interface.h"
#include "menus/profile/profile.h"
#include "room/active_room.h"
#include "room/model/critter.h"
#include "room/model/room.h"
#include "room/model/room_object.h"

namespace script_api {
namespace {

// The room scripts work on is the active one; every other room has gone or is not theirs.
bool RoomLives(const CRoom* room) {
    // The null test matters when no room is active: without it a null room would equal the empty
    // g_ActRoom and pass as living.
    return room && room == g_ActRoom.get();
}

template <class Predicate>
bool AnyObjectOf(const CRoom& room, Predicate predicate) {
    const auto matches = [&](const std::unique_ptr<CRoomObject>& o) { return o && predicate(*o); };
    // Objects removed during this tick are still alive until its end.
    return std::any_of(room.objects.begin(), room.objects.end(), matches) ||
           std::any_of(room.removedObjects.begin(), room.removedObjects.end(), matches);
}

}  // namespace

bool IsLive(const CRoom* object, const CRoom*) {
    return RoomLives(object);
}

bool IsLive(const CRoomObject* object, const CRoom* room) {
    return RoomLives(room) && AnyObjectOf(*room, [object](const CRoomObject& o) { return &o == object; });
}

// The comparison converts the critter pointer to its CRoomObject base, which needs the full class
// from critter.h.
bool IsLive(const CCritter* object, const CRoom* room) {
    return RoomLives(room) && AnyObjectOf(*room, [object](const CRoomObject& o) { return &o == object; });
}

bool IsLive(const CRoomSound* object, const CRoom* room) {
    return RoomLives(room) && room->GetRoomSound() == object;
}

bool IsLive(const CRoomGrRepresentation* object, const CRoom* room) {
    return RoomLives(room) && room->GetGrRepres() == object;
}

bool IsLive(const CGrRepresentation* object, const CRoom* room) {
    return RoomLives(room) && AnyObjectOf(*room, [object](const CRoomObject& o) { return o.GetGrRepres() == object; });
}

bool IsLive(const CGameInterface* object, const CRoom*) {
    return object && object == g_GameInterface;
}

bool IsLive(const CProfile* object, const CRoom*) {
    return object && object == g_ActProfile;
}

void ThrowFreedObject() {
    throw FreedObjectError(
        "The script refers to a game object that no longer exists (removed, or its room was replaced).");
}

}  // namespace script_api
