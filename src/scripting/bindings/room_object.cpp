// CRoomObject for scripts: the common class of walls, items and critters.
#include <luabind/luabind.hpp>

#include "graphics/representation/gr_representation.h"
#include "room/model/critter.h"
#include "room/model/room.h"
#include "room/model/room_object.h"
#include "scripting/bindings/room_api.h"

namespace script_api {
namespace {

// Positions and shapes have no script class; scripts use GetX, GetY, SetXY and the room's tests.
void NoPositionValue(CRoomObject&) {
    // Scripts find the name on the class, so a call that reaches this function ends in an
    // explanation. The throw comes before the object is touched, so its state stays as it was.
    ScriptError("CRoomObject: positions cannot cross to scripts; use GetX, GetY, SetXY and GetTestedXY's parts.");
}
void NoShapeValue(CRoomObject&) {
    // A separate text from the position case, because here the way out is a test made by the room
    // and not a getter on the object.
    ScriptError("CRoomObject: shapes cannot cross to scripts; use the room's placement tests.");
}
// luabind picks a function by the number and types of its arguments. The two ints are accepted and
// ignored so that a call with two numbers matches and gets the message above instead of luabind's
// own complaint about overloads.
void NoShapeValueWH(CRoomObject& object, int, int) {
    NoShapeValue(object);
}

// Both parts come from the same object at the moment of the call: the critter pointer, and the
// room the object reports then.
LiveRef<CCritter> AsCritter(CRoomObject& object) {
    return {object.AsCritter(), object.GetRoom()};
}
LiveRef<CGrRepresentation> GetGrRepres(CRoomObject& object) {
    return {object.GetGrRepres(), object.GetRoom()};
}
LiveRef<CGrRepresentation> NewGrRepres(CRoomObject& object) {
    // The order matters: the representation is made first and fetched afterwards, so the script
    // receives what the object holds after the call, paired with its room.
    object.NewGrRepres();
    return GetGrRepres(object);
}
bool IsLiveCritter(CRoomObject& object) {
    return object.IsLiveCritter();
}
// The int return type makes the result cross to Lua as a plain number, whatever type the member
// itself returns; GetCritClass below does the same.
int GetCritType(CRoomObject& object) {
    return object.GetCritType();
}
int GetCritClass(CRoomObject& object) {
    return object.GetCritClass();
}
bool CanLeaveWater(CRoomObject& object) {
    return object.CanLeaveWater();
}
// luabind builds the std::string from the Lua string and keeps it for the length of this call.
void SetOrderChain(CRoomObject& object, const std::string& chain) {
    object.SetOrderChain(chain);
}
void AddToOrderChain(CRoomObject& object, const std::string& text) {
    object.AddToOrderChain(text);
}

}  // namespace

// The returned scope is only a description; nothing reaches a Lua state until the scope is placed
// in a module. The quoted names are what scripts call, so changing one breaks the scripts that use
// it. The classes behind the AsCritter and GetGrRepres results must be registered too before
// scripts can call methods on them.
luabind::scope RoomObjectClass() {
    using namespace luabind;
    return class_<CRoomObject>("CRoomObject")
        .def(constructor<CRoom*>())
        .def("Init", &CRoomObject::Init)
        .def("GetId", &CRoomObject::GetId)
        .def("SetId", &CRoomObject::SetId)
        .def("CreateShape", &NoShapeValueWH)
        .def("GetShape", &NoShapeValue)
        .def("SetType", &CRoomObject::SetType)
        .def("GetType", &CRoomObject::GetType)
        .def("SetWeight", &CRoomObject::SetWeight)
        .def("GetWeight", &CRoomObject::GetWeight)
        .def("IsCritter", &CRoomObject::IsCritter)
        .def("GetName", &CRoomObject::GetName)
        .def("IsWall", &CRoomObject::IsWall)
        .def("IsLiveCritter", &IsLiveCritter)
        .def("GetCritType", &GetCritType)
        .def("GetCritClass", &GetCritClass)
        .def("AsCritter", &AsCritter)
        .def("CanLeaveWater", &CanLeaveWater)
        .def("IsColliding", &CRoomObject::IsColliding)
        .def("SetPlaced", &CRoomObject::SetPlaced)
        .def("IsPlaced", &CRoomObject::IsPlaced)
        .def("SetPos", &NoPositionValue)
        .def("SetXY", &CRoomObject::SetXY)
        .def("ShiftPos", &CRoomObject::ShiftPos)
        .def("GetPos", &NoPositionValue)
        .def("SetX", &CRoomObject::SetX)
        .def("SetY", &CRoomObject::SetY)
        .def("GetX", &CRoomObject::GetX)
        .def("GetY", &CRoomObject::GetY)
        .def("SetSelected", &CRoomObject::SetSelected)
        .def("IsSelected", &CRoomObject::IsSelected)
        .def("SetTestedXY", &CRoomObject::SetTestedXY)
        .def("ResetTestedPos", &CRoomObject::ResetTestedPos)
        .def("TestingPos", &CRoomObject::TestingPos)
        .def("GetTestedXY", &NoPositionValue)
        .def("IsPositionLocked", &CRoomObject::IsPositionLocked)
        .def("IsShapeLocked", &CRoomObject::IsShapeLocked)
        .def("PositionLocked", &CRoomObject::PositionLocked)
        .def("ShapeLocked", &CRoomObject::ShapeLocked)
        .def("StorePos", &CRoomObject::StorePos)
        .def("RestorePos", &CRoomObject::RestorePos)
        .def("IsFreelyFloating", &CRoomObject::IsFreelyFloating)
        .def("GetGrRepres", &GetGrRepres)
        .def("NewGrRepres", &NewGrRepres)
        .def("SetOrderChain", &SetOrderChain)
        .def("AddToOrderChain", &AddToOrderChain);
}

}  // namespace script_api
