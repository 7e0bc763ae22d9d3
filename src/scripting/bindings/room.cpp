// CRoom for scripts, and the active room.
#include <luabind/luabind.hpp>

#include "app/sound/room_sound.h"
#include "imaging/scene/room_gr_representation.h"
#include "room/active_room.h"
#include "room/model/critter.h"
#include "room/model/room.h"
#include "scripting/bindings/ownership.h"
#include "scripting/bindings/room_api.h"

namespace script_api {
namespace {

using ObjectRef = LiveRef<CRoomObject>;
using CritterRef = LiveRef<CCritter>;

LiveRef<CRoom> GetActRoom() {
    // The room serves as both the object and the room it was reached through. With no active room
    // both are null and the script gets a null reference. Once another room becomes active, a
    // reference kept from before throws on its next use.
    return {g_ActRoom.get(), g_ActRoom.get()};
}

// Pairs an object with the room it came from, which the live check later compares with the active
// room. A null object gives a null reference, while any other must be alive at this moment,
// because the LiveRef constructor reads its dynamic type. References made through a room that is
// not active throw when they are used.
ObjectRef Object(CRoom& room, CRoomObject* object) {
    return {object, &room};
}
// Does the same for critters. Keeping the type CCritter lets scripts call critter methods on the
// result without a cast.
CritterRef Critter(CRoom& room, CCritter* critter) {
    return {critter, &room};
}

// The room's own reset would leave a room in play without its grid.
void Init(CRoom& room) {
    // Compares addresses, so a room that a script built with the CRoom constructor may still be
    // reset as long as it is not the active one.
    if (&room == g_ActRoom.get())
        ScriptError("CRoom.Init: the room is in use.");
    room.Init();
}

ObjectRef GetObjectAt(CRoom& room, int x, int y) {
    // If the lookup gives null, the script receives a null reference and no error is raised here.
    // The other lookups that go through Object and Critter behave the same way.
    return Object(room, room.GetObjectAt(x, y));
}
CritterRef GetCritterAt(CRoom& room, int x, int y) {
    return Critter(room, room.GetCritterAt(x, y));
}
ObjectRef GetObjectByIndex(CRoom& room, int index) {
    return Object(room, room.GetObject(index));
}
// Shares the script name GetObject with the lookup by index. luabind chooses by the argument, so
// GetObject(3) goes by index and GetObject("door") by name.
ObjectRef GetObjectByName(CRoom& room, const std::string& name) {
    return Object(room, room.GetObject(name));
}
CritterRef GetCritter(CRoom& room, int index) {
    return Critter(room, room.GetCritter(index));
}
ObjectRef GetWall(CRoom& room) {
    return Object(room, room.GetWall());
}
ObjectRef FirstObject(CRoom& room) {
    return Object(room, room.FirstObject());
}
ObjectRef FirstPlacedObject(CRoom& room) {
    return Object(room, room.FirstPlacedObject());
}
CritterRef FirstLiveCritter(CRoom& room) {
    return Critter(room, room.FirstLiveCritter());
}
// The iteration by reference has no script form; scripts walk GetObjectsCount and GetObject.
void NextByReference(CRoom&, const luabind::object&) {
    ScriptError(
        "CRoom.NextObject, NextPlacedObject and NextLiveCritter cannot be called from a script: use "
        "GetObjectsCount and GetObject.");
}

// The room takes a script-made object over; the script value goes on referring to it.
void AddObject(CRoom& room, lua_State* L, const luabind::object& value) {
    // TakeFromLua works on a stack index, so the value is pushed first and then addressed as -1.
    value.push(L);
    std::unique_ptr<CRoomObject> owned =
        TakeFromLua<CRoomObject, ObjectRef>(L, -1, [&room](CRoomObject* object) { return ObjectRef(object, &room); });
    // Popping before the test keeps the stack balanced on the error path too. The script value
    // stays alive meanwhile, since the parameter still refers to it.
    lua_pop(L, 1);
    // Adding the same value to the active room a second time ends here: after the first call its
    // holder only refers to the object and refuses to release it, so TakeFromLua returns null.
    if (!owned)
        ScriptError("CRoom.AddObject: the object is nil, or not made by a script, or has an owner already.");
    // Until this call the local unique_ptr is the sole owner, and the script's new reference would
    // fail its live check. It passes once the active room lists the object.
    room.AddObject(std::move(owned));
}
LiveRef<CRoomGrRepresentation> GetRoomGrRepres(CRoom& room) {
    // The live check compares this pointer with the room's current representation, so a reference
    // kept from before a replacement throws even though the room itself is still active.
    return {room.GetGrRepres(), &room};
}
LiveRef<CRoomSound> GetRoomSound(CRoom& room) {
    return {room.GetRoomSound(), &room};
}

void RemoveObject(CRoom& room, CRoomObject* object) {
    // Called for its check alone, so its result is dropped. A reference to a freed object has
    // already thrown while luabind converted the argument, which leaves null as the case to handle
    // here.
    Needed(object, "CRoom.RemoveObject");
    // Removed objects stay alive until the end of the tick and the live check searches them too,
    // so the script may go on using its reference for the rest of that tick.
    room.RemoveObject(object);
}
bool CanTryToEnter(CRoom& room, CRoomObject* object, int x, int y) {
    return room.CanTryToEnter(&Needed(object, "CRoom.CanTryToEnter"), x, y);
}
// Scripts call this CanPlaceObject as well, and the two coordinates tell the forms apart. The C++
// names differ so that taking the address of either function for the binding is unambiguous.
bool CanPlaceObjectXY(CRoom& room, CRoomObject* object, int x, int y) {
    return room.CanPlaceObject(&Needed(object, "CRoom.CanPlaceObject"), x, y);
}
bool CanPlaceObject(CRoom& room, CRoomObject* object) {
    return room.CanPlaceObject(&Needed(object, "CRoom.CanPlaceObject"));
}
bool ObjectWantsToFallDown(CRoom& room, CRoomObject* object) {
    return room.ObjectWantsToFallDown(&Needed(object, "CRoom.ObjectWantsToFallDown"));
}
bool ObjectWantsToFallUp(CRoom& room, CRoomObject* object) {
    return room.ObjectWantsToFallUp(&Needed(object, "CRoom.ObjectWantsToFallUp"));
}
ObjectRef ObjectStickedToSnail(CRoom& room, CCritter* critter) {
    // A null critter is answered with a null reference and the room is not asked, unlike the calls
    // that pass their object through Needed.
    return Object(room, critter ? room.ObjectStickedToSnail(critter) : nullptr);
}
void PlaceObject(CRoom& room, CRoomObject* object) {
    room.PlaceObject(&Needed(object, "CRoom.PlaceObject"));
}
void PlaceObjectXY(CRoom& room, CRoomObject* object, int x, int y) {
    // Needed is given the script's own name for the call, so the text must be kept in step with
    // the name registered in RoomClass.
    room.PlaceObjectXY(&Needed(object, "CRoom.PlaceObjectXY"), x, y);
}
void UnplaceObject(CRoom& room, CRoomObject* object) {
    room.UnplaceObject(&Needed(object, "CRoom.UnplaceObject"));
}
void MoveObjectTo(CRoom& room, CRoomObject* object, int x, int y) {
    room.MoveObjectTo(&Needed(object, "CRoom.MoveObjectTo"), x, y);
}
CritterRef GetActiveCritter(CRoom& room) {
    return Critter(room, room.GetActiveCritter());
}
void Resize(CRoom& room, int width, int height, int dx, int dy) {
    room.Resize(width, height, dx, dy);
}
bool CritterMoveAttempt(CRoom& room, CCritter* critter, int dir, bool flag, bool countMove) {
    // A null critter counts as a failed attempt: the test stops before the room is asked and the
    // script gets false. The direction is a number from Enums, such as dir_left, which is 1.
    return critter && room.CritterMoveAttempt(critter, dir, flag, countMove);
}
int CountBeamsHittingObject(CRoom& room, CRoomObject* object) {
    return room.CountBeamsHittingObject(&Needed(object, "CRoom.CountBeamsHittingObject"));
}
CritterRef GetCritterByChar(CRoom& room, int letter) {
    // The letter arrives as a character code, not as a text: a script passes string.byte("s"),
    // which is 115, and the cast turns it back into 's'.
    return Critter(room, room.GetCritterByChar(char(letter)));
}
int GetCritterIdByChar(CRoom& room, int letter) {
    // Returns a plain number, which carries no live check, whereas GetCritterByChar returns a
    // checked reference for the same letter.
    return room.GetCritterIdByChar(char(letter));
}
void ShiftContent(CRoom& room, int dx, int dy) {
    room.ShiftContent(dx, dy);
}

}  // namespace

// Gathers the free function GetActRoom and the class in one scope, so the caller registers both
// with a single entry.
luabind::scope RoomClass() {
    using namespace luabind;
    // The comma is luabind's own operator, which chains the two registrations. A method that hands
    // out an object owned by the game belongs behind a wrapper returning a LiveRef, because a raw
    // pointer would reach the script unchecked. Names registered twice, GetObject and
    // CanPlaceObject, are overloads that luabind resolves by the arguments.
    return def("GetActRoom", &GetActRoom), class_<CRoom>("CRoom")
                                               .def(constructor<int, int, int, int>())
                                               .def("Init", &Init)
                                               .def("InGameMode", &CRoom::InGameMode)
                                               .def("GetTime", &CRoom::GetTime)
                                               .def("GetXSize", &CRoom::GetXSize)
                                               .def("GetYSize", &CRoom::GetYSize)
                                               .def("IsInside", &CRoom::IsInside)
                                               .def("Resize", &Resize)
                                               .def("SetWaterLevel", &CRoom::SetWaterLevel)
                                               .def("GetWaterLevel", &CRoom::GetWaterLevel)
                                               .def("PosIsFree", &CRoom::PosIsFree)
                                               .def("PosIsWall", &CRoom::PosIsWall)
                                               .def("PosIsItem", &CRoom::PosIsItem)
                                               .def("PosIsCritter", &CRoom::PosIsCritter)
                                               .def("GetObjectAt", &GetObjectAt)
                                               .def("GetCritterAt", &GetCritterAt)
                                               .def("ShiftContent", &ShiftContent)
                                               .def("GetObjectsCount", &CRoom::GetObjectsCount)
                                               .def("GetObject", &GetObjectByIndex)
                                               .def("GetObject", &GetObjectByName)
                                               .def("GetCritter", &GetCritter)
                                               .def("GetWall", &GetWall)
                                               .def("FirstObject", &FirstObject)
                                               .def("NextObject", &NextByReference)
                                               .def("FirstPlacedObject", &FirstPlacedObject)
                                               .def("NextPlacedObject", &NextByReference)
                                               .def("FirstLiveCritter", &FirstLiveCritter)
                                               .def("NextLiveCritter", &NextByReference)
                                               .def("AddObject", &AddObject)
                                               .def("RemoveObject", &RemoveObject)
                                               .def("CanTryToEnter", &CanTryToEnter)
                                               .def("CanPlaceObject", &CanPlaceObjectXY)
                                               .def("CanPlaceObject", &CanPlaceObject)
                                               .def("ObjectWantsToFallDown", &ObjectWantsToFallDown)
                                               .def("ObjectWantsToFallUp", &ObjectWantsToFallUp)
                                               .def("ObjectStickedToSnail", &ObjectStickedToSnail)
                                               .def("PlaceObject", &PlaceObject)
                                               .def("PlaceObjectXY", &PlaceObjectXY)
                                               .def("UnplaceObject", &UnplaceObject)
                                               .def("MoveObjectTo", &MoveObjectTo)
                                               .def("GetActiveCritter", &GetActiveCritter)
                                               .def("SetActiveCritter", &CRoom::SetActiveCritter)
                                               .def("ActivateNextCritter", &CRoom::ActivateNextCritter)
                                               .def("InitGrRepres", &CRoom::InitGrRepres)
                                               .def("GetGrRepres", &GetRoomGrRepres)
                                               .def("HowLongIsRoomSolved", &CRoom::HowLongIsRoomSolved)
                                               .def("HowLongIsRoomLost", &CRoom::HowLongIsRoomLost)
                                               .def("LookAtPlayer", &CRoom::LookAtPlayer)
                                               .def("LookFromPlayer", &CRoom::LookFromPlayer)
                                               .def("LookAtBg", &CRoom::LookAtBg)
                                               .def("LookFromBg", &CRoom::LookFromBg)
                                               .def("GetRoomSound", &GetRoomSound)
                                               .def("GetMaxMoves", &CRoom::GetMaxMoves)
                                               .def("GetNMoves", &CRoom::GetNMoves)
                                               .def("CritterMoveAttempt", &CritterMoveAttempt)
                                               .def("DisableControl", &CRoom::DisableControl)
                                               .def("EnableControl", &CRoom::EnableControl)
                                               .def("ControlDisabled", &CRoom::ControlDisabled)
                                               .def("DisableEnd", &CRoom::DisableEnd)
                                               .def("EnableEnd", &CRoom::EnableEnd)
                                               .def("EndDisabled", &CRoom::EndDisabled)
                                               .def("BreakControl", &CRoom::BreakControl)
                                               .def("CountBeamsHittingObject", &CountBeamsHittingObject)
                                               .def("SetSolved", &CRoom::SetSolved)
                                               .def("GetCritterByChar", &GetCritterByChar)
                                               .def("GetCritterIdByChar", &GetCritterIdByChar)
                                               .def("SetAsIntro", &CRoom::SetAsIntro);
}

}  // namespace script_api
