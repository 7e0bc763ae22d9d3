// The registration of the room model and everything that hangs off it, and the game interface.
#include <luabind/luabind.hpp>

#include "app/game_interface.h"
#include "scripting/bindings/registrations.h"
#include "scripting/bindings/room_api.h"

namespace script_api {
namespace {

LiveRef<CGameInterface> GetGameInterface() {
    return {g_GameInterface, nullptr};
}

}  // namespace

luabind::scope GameInterfaceClass() {
    using namespace luabind;
    return def("GetGameInterface", &GetGameInterface), class_<CGameInterface>("CGameInterface")
                                                           .def("FadeToBlack", &CGameInterface::FadeToBlack)
                                                           .def("FadeToWhite", &CGameInterface::FadeToWhite);
}

}  // namespace script_api

void RegisterLuaGameInterface(lua_State* L) {
    using namespace script_api;
    luabind::module(L)[(GameInterfaceClass(), RoomSoundClass(), RoomGrRepresentationClass(), RoomObjectClass(),
                        CritterClass(), GrRepresentationClass(), RoomClass())];
}
