// The drawable side of objects and of the room, and the room's sound player, for scripts.
#include <luabind/luabind.hpp>

#include "app/sound/room_sound.h"
#include "graphics/element.h"
#include "graphics/representation/gr_representation.h"
#include "imaging/scene/room_gr_representation.h"
#include "room/model/room.h"
#include "room/model/room_object.h"
#include "scripting/bindings/graphics_api.h"
#include "scripting/bindings/room_api.h"

namespace script_api {
namespace {

// CGrRepresentation
void Init(CGrRepresentation& repres) {
    // When the script value holds a LiveRef, luabind fetches the object through get_pointer, so
    // the live check has already passed before the body of a wrapper like this one runs.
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
void StartAnimState(CGrRepresentation& repres, int state, int duration, int start) {
    // The short form shares one path with StartAnimStateDir and fills in dir_none.
    // StartAnimState(2, 10, 0), with as_turning as the state, becomes StartAnimStateDir(2,
    // dir_none, 10, 0).
    repres.StartAnimStateDir(state, dir_none, duration, start);
}
void StartAnimStateDir(CGrRepresentation& repres, int state, int dir, int duration, int start) {
    repres.StartAnimStateDir(state, dir, duration, start);
}
void SetFaceState(CGrRepresentation& repres, int state) {
    repres.SetFaceState(state);
}
int GetFaceState(CGrRepresentation& repres) {
    // Reads the field itself, so the script receives the bare number to compare with fcs_none (0)
    // or fcs_talk (1).
    return repres.faceState;
}

// CRoomGrRepresentation
int GetDX(CRoomGrRepresentation& repres) {
    return repres.dX;
}
int GetDY(CRoomGrRepresentation& repres) {
    return repres.dY;
}
void AnimWndPos(CRoomGrRepresentation& repres, float x, float y, int type, int period) {
    // The type comes as a number from Enums and is cast here: a script passing at_sinus sends 2,
    // and at_linear sends 1.
    repres.AnimWndPos(x, y, EAnimatorType(type), period);
}

// CRoomSound
std::string GetCurrentDlg(CRoomSound& sound) {
    // The name is returned by value, so the string a script keeps does not change when the
    // dialogue ends.
    return sound.GetCurrentDlg();
}
// Stops the dialogue's speech and clears its name; kept lines and the subtitles stay.
void StopDlg(CRoomSound& sound) {
    sound.StopDlg(false, false);
}
void ObjectEffect(CRoomSound& sound, CRoomObject* object, int kind) {
    // Needed gets the object together with the script's name for the call. It gives back a
    // reference, whose address is the pointer that the sound player expects.
    sound.ObjectEffect(&Needed(object, "CRoomSound.ObjectEffect"), kind);
}
void CustomObjectEffect(CRoomSound& sound, CRoomObject* object, const std::string& name) {
    sound.CustomObjectEffect(&Needed(object, "CRoomSound.CustomObjectEffect"), name);
}
int PlaySound(CRoomSound& sound, const std::string& name, int volume, int unused, float variation, bool loop,
              bool keep) {
    // A bound function pointer carries no default arguments, so a script has to give all six
    // values, the unused one included.
    return sound.PlaySound(name, volume, unused, variation, loop, keep);
}
bool IsPlaying(CRoomSound& sound, int handle) {
    return sound.IsPlaying(handle);
}
void StartDlg(CRoomSound& sound, const std::string& name, int duration, bool persistent) {
    sound.StartDlg(name, duration, persistent);
}
bool IsDlgPersistentNow(CRoomSound& sound) {
    return sound.IsDlgPersistentNow();
}
int Say(CRoomSound& sound, const std::string& suffix) {
    return sound.Say(suffix);
}
int SayAs(CRoomSound& sound, const std::string& suffix, int critterId, const std::string& speaker) {
    // Registered under the name Say as well. The number of arguments decides: one text reaches Say
    // above, while a text, a number and a second text come here.
    return sound.Say(suffix, critterId, speaker);
}
int SayAuto(CRoomSound& sound, int number) {
    return sound.SayAuto(number);
}
bool CanSay(CRoomSound& sound, int number) {
    return sound.CanSay(number);
}
int CritterToSayThis(CRoomSound& sound, const std::string& suffix) {
    return sound.CritterToSayThis(suffix);
}
// Both forms take a value from Lua: a number names an object by its index, a text a speaker by its
// first letter.
bool IsTalking(CRoomSound& sound, const luabind::object& who) {
    // The type is tested before the cast because object_cast throws on a value that does not fit.
    // The test looks at the Lua type alone, so the number 3 asks about index 3, while the text "3"
    // goes to the branch below and asks about the speaker '3'.
    if (luabind::type(who) == LUA_TNUMBER)
        return sound.IsTalking(luabind::object_cast<int>(who));
    if (luabind::type(who) == LUA_TSTRING) {
        const std::string letter = luabind::object_cast<std::string>(who);
        // Passing a char selects the other overload of IsTalking, so "small" asks about 's'. An
        // empty text has no first letter and answers false without asking the sound player.
        return !letter.empty() && sound.IsTalking(letter[0]);
    }
    // Nil, booleans, tables and other values answer false instead of raising a script error.
    return false;
}

}  // namespace

luabind::scope RoomSoundClass() {
    using namespace luabind;
    // Say is registered twice and luabind picks the form by its arguments. IsTalking needs one
    // entry only, since it takes any Lua value and chooses by type itself.
    return class_<CRoomSound>("CRoomSound")
        .def("PlaySound", &PlaySound)
        .def("IsPlaying", &IsPlaying)
        .def("ObjectEffect", &ObjectEffect)
        .def("CustomObjectEffect", &CustomObjectEffect)
        .def("StartDlg", &StartDlg)
        .def("StopDlg", &StopDlg)
        .def("GetCurrentDlg", &GetCurrentDlg)
        .def("IsDlgPersistentNow", &IsDlgPersistentNow)
        .def("Say", &Say)
        .def("Say", &SayAs)
        .def("SayAuto", &SayAuto)
        .def("CanSay", &CanSay)
        .def("CritterToSayThis", &CritterToSayThis)
        .def("IsTalking", &IsTalking);
}

luabind::scope RoomGrRepresentationClass() {
    using namespace luabind;
    // AnimWndPos goes through its wrapper for the cast of the animator type, and GetDX and GetDY
    // through theirs because they read fields.
    return class_<CRoomGrRepresentation>("CRoomGrRepresentation")
        .def(constructor<int, int, CRoom*>())
        .def("GetDX", &GetDX)
        .def("GetDY", &GetDY)
        .def("SetDX", &CRoomGrRepresentation::SetDX)
        .def("SetDY", &CRoomGrRepresentation::SetDY)
        .def("SetMaxAllowedDXY", &CRoomGrRepresentation::SetMaxAllowedDXY)
        .def("SetWndPos", &CRoomGrRepresentation::SetWndPos)
        .def("SetWndSize", &CRoomGrRepresentation::SetWndSize)
        .def("AnimWndPos", &AnimWndPos)
        .def("Draw", &CRoomGrRepresentation::Draw)
        .def("AddBubbleSource", &CRoomGrRepresentation::AddBubbleSource)
        .def("SetBubbleParams", &CRoomGrRepresentation::SetBubbleParams)
        .def("HideBeams", &CRoomGrRepresentation::HideBeams)
        .def("PreloadSpriteSet", &CRoomGrRepresentation::PreloadSpriteSet);
}

luabind::scope GrRepresentationClass() {
    using namespace luabind;
    // GetGrElem is wrapped in TrackedResult because elements live in trees that may be rebuilt
    // while a script still holds one. A direct binding would hand out a raw pointer with no check
    // behind it.
    return class_<CGrRepresentation>("CGrRepresentation")
        .def(constructor<CRoomObject*>())
        .def("Init", &Init)
        .def("Draw", &Draw)
        .def("GetGrElem", &TrackedResult<&CGrRepresentation::GetGrElem>::Call)
        .def("StartAnimState", &StartAnimState)
        .def("StartAnimStateDir", &StartAnimStateDir)
        .def("GetAnimK", &GetAnimK)
        .def("GetAnimX", &GetAnimX)
        .def("GetAnimY", &GetAnimY)
        .def("SetFaceState", &SetFaceState)
        .def("GetFaceState", &GetFaceState);
}

}  // namespace script_api
