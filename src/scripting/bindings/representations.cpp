// The drawable side of objects and of the room, and the room's sound player, for scripts.
#include <luabind/luabind.hpp>

#include "app/sound/room_sound.h"
#include "graphics/element.h"
#include "graphics/representation/gr_representation.h"
#include "imaging/scene/room_gr_representation.h"
#include "room/model/room.h"
#include "room/model/room_object.h"
#include "scripting/bindings/room_api.h"

namespace script_api {
namespace {

// CGrRepresentation
void Init(CGrRepresentation& repres) {
    repres.Init();
}
void Draw(CGrRepresentation& repres, bool gameMode, int layer, int time) {
    repres.Draw(gameMode, layer, time);
}
float GetAnimK(CGrRepresentation& repres) {
    return repres.GetAnimK();
}
float GetAnimX(CGrRepresentation& repres) {
    return repres.GetAnimX();
}
float GetAnimY(CGrRepresentation& repres) {
    return repres.GetAnimY();
}
CGrElement* GetGrElem(CGrRepresentation& repres) {
    return repres.grElem;
}
void StartAnimState(CGrRepresentation& repres, int state, int duration, int start) {
    repres.StartAnimStateDir(state, dir_none, duration, start);
}
void StartAnimStateDir(CGrRepresentation& repres, int state, int dir, int duration, int start) {
    repres.StartAnimStateDir(state, dir, duration, start);
}
void SetFaceState(CGrRepresentation& repres, int state) {
    repres.SetFaceState(state);
}
int GetFaceState(CGrRepresentation& repres) {
    return repres.faceState;
}

// CRoomGrRepresentation
int GetDX(CRoomGrRepresentation& repres) {
    return repres.dX;
}
int GetDY(CRoomGrRepresentation& repres) {
    return repres.dY;
}

// CRoomSound
std::string GetCurrentDlg(CRoomSound& sound) {
    return sound.GetCurrentDlg();
}
// Stops the dialogue's speech and clears its name; sounds kept across rooms stay.
void StopDlg(CRoomSound& sound) {
    sound.StopDlg(false, true);
}
void ObjectEffect(CRoomSound& sound, CRoomObject* object, int kind) {
    sound.ObjectEffect(&Needed(object, "CRoomSound.ObjectEffect"), kind);
}

}  // namespace

luabind::scope RoomSoundClass() {
    using namespace luabind;
    return class_<CRoomSound>("CRoomSound")
        .def("GetCurrentDlg", &GetCurrentDlg)
        .def("StopDlg", &StopDlg)
        .def("ObjectEffect", &ObjectEffect);
}

luabind::scope RoomGrRepresentationClass() {
    using namespace luabind;
    return class_<CRoomGrRepresentation>("CRoomGrRepresentation")
        .def(constructor<int, int, CRoom*>())
        .def("GetDX", &GetDX)
        .def("GetDY", &GetDY);
}

luabind::scope GrRepresentationClass() {
    using namespace luabind;
    return class_<CGrRepresentation>("CGrRepresentation")
        .def(constructor<CRoomObject*>())
        .def("Init", &Init)
        .def("Draw", &Draw)
        .def("GetGrElem", &GetGrElem)
        .def("StartAnimState", &StartAnimState)
        .def("StartAnimStateDir", &StartAnimStateDir)
        .def("GetAnimK", &GetAnimK)
        .def("GetAnimX", &GetAnimX)
        .def("GetAnimY", &GetAnimY)
        .def("SetFaceState", &SetFaceState)
        .def("GetFaceState", &GetFaceState);
}

}  // namespace script_api
