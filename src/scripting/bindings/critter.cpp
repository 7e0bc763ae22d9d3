// CCritter for scripts: the creatures the player moves. Registered after its base CRoomObject.
#include <luabind/luabind.hpp>

#include "room/model/critter.h"
#include "room/model/room.h"
#include "scripting/bindings/room_api.h"

namespace script_api {
namespace {

// Called through a free function, so scripts reach the Init that a CCritter reference offers,
// under the same name as in the engine.
void Init(CCritter& critter) {
    critter.Init();
}
// Builds the checked reference from the critter and the room it reports at the moment of the call,
// so the script gets more than a bare pointer.
LiveRef<CCritter> AsCritter(CCritter& critter) {
    return {&critter, critter.GetRoom()};
}
// The int result lets a script compare the type with plain numbers; GetCritClass does the same for
// the class.
int GetCritType(CCritter& critter) {
    return critter.GetCritType();
}
int GetCritClass(CCritter& critter) {
    return critter.GetCritClass();
}
bool CanLeaveWater(CCritter& critter) {
    return critter.CanLeaveWater();
}
bool IsLiveCritter(CCritter& critter) {
    return critter.IsLiveCritter();
}

}  // namespace

// Only describes the class. Nothing reaches Lua until RegisterLuaGameInterface places this scope
// in its module call, after RoomObjectClass.
luabind::scope CritterClass() {
    using namespace luabind;
    // Naming CRoomObject as the base lets scripts call its registered methods on a critter and
    // pass a critter where a room object is expected.
    return class_<CCritter, CRoomObject>("CCritter")
        .def(constructor<ECritterType, CRoom*>())
        .def("Init", &Init)
        .def("SetCritType", &CCritter::SetCritType)
        .def("GetCritType", &GetCritType)
        .def("SetCritClass", &CCritter::SetCritClass)
        .def("GetCritClass", &GetCritClass)
        .def("AsCritter", &AsCritter)
        .def("CanLeaveWater", &CanLeaveWater)
        .def("SetLookDir", &CCritter::SetLookDir)
        .def("GetLookDir", &CCritter::GetLookDir)
        .def("SetStickDir", &CCritter::SetStickDir)
        .def("GetStickDir", &CCritter::GetStickDir)
        .def("SetDead", &CCritter::SetDead)
        .def("IsDead", &CCritter::IsDead)
        .def("IsAlive", &CCritter::IsAlive)
        .def("IsLiveCritter", &IsLiveCritter)
        .def("SetReqMovementDirection", &CCritter::SetReqMovementDirection)
        .def("GetReqMovementDirection", &CCritter::GetReqMovementDirection)
        .def("CanPushHeavyItems", &CCritter::CanPushHeavyItems)
        .def("CanPushNormalItems", &CCritter::CanPushNormalItems)
        .def("CanCatchItems", &CCritter::CanCatchItems)
        .def("GetStrength", &CCritter::GetStrength);
}

}  // namespace script_api
