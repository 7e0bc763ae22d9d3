// Animators and the animable values they drive.
#include <luabind/luabind.hpp>

#include "data/data_stream.h"
#include "graphics/animator.h"
#include "scripting/bindings/registrations.h"
#include "scripting/bindings/room_api.h"

namespace {

// A free function can be registered with def like a member: luabind passes the script's object as
// the first parameter. The getters here and SetType below all work that way.
float GetValue(CAnimableFloat& value) {
    return value.GetValue();
}
float GetPeriod(const CAnimator& animator) {
    return animator.GetPeriod();
}
// Returns the type as a plain int, the same kind of number that SetType takes, so a script can
// read it from one animator and hand it to another.
int GetType(const CAnimator& animator) {
    return animator.GetType();
}
// The cast does no range check, so the number must be one that EAnimatorType has.
void SetType(CAnimator& animator, int type) {
    animator.SetType(EAnimatorType(type));
}

// The table in the registry that keeps driven values alive.
const char kDrivenValues = 0;

// An animator drives its values through plain references, and the game's animators outlive any
// script variable that refers to them, so a value that a script hands to an animator stays alive
// as long as the script state itself.
void AddDrivenValue(CAnimator& animator, lua_State* L, const luabind::object& value) {
    // Stays null in both bad cases, a value of another class (the cast gives no result) and nil,
    // so the single check below covers them.
    CAnimableValue* driven = nullptr;
    if (auto cast = luabind::object_cast_nothrow<CAnimableValue*>(value))
        driven = *cast;
    // This check has to come before the registry work: a nil key would make lua_rawset raise an
    // error of its own, with a less helpful message.
    if (!driven)
        script_api::ScriptError("CAnimator.AddValue: the value is nil or no animable value.");
    // The key is the address of kDrivenValues, not its content, so it cannot collide with string
    // or number keys that other code puts in the registry.
    lua_pushlightuserdata(L, const_cast<char*>(&kDrivenValues));
    lua_rawget(L, LUA_REGISTRYINDEX);
    // The first call finds nil here. It drops the nil, creates the table and stores a second
    // reference to it, since lua_rawset pops both key and value; either way the table ends up
    // alone on top of the stack.
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushlightuserdata(L, const_cast<char*>(&kDrivenValues));
        lua_pushvalue(L, -2);
        lua_rawset(L, LUA_REGISTRYINDEX);
    }
    // The script value itself is the key and true is a mere marker. Adding the same value again
    // just rewrites its entry, and because the table is not weak, the entry keeps the value from
    // being collected.
    value.push(L);
    lua_pushboolean(L, 1);
    lua_rawset(L, -3);
    lua_pop(L, 1);
    // Comes last so that the value is already anchored when the animator receives the pointer; if
    // a Lua call above raises an error, the animator has not been touched.
    animator.AddValue(driven);
}

}  // namespace

// The inner parentheses matter: they let luabind's comma operator join the classes into one scope
// for the subscript. CAnimator.AddValue goes to AddDrivenValue instead of the member, and since
// luabind fills in the lua_State itself, a script writes just animator:AddValue(value).
void RegisterLuaAnimables(lua_State* L) {
    using namespace luabind;
    // The base first: luabind needs it registered before a class derived from it.
    module(L)[(class_<CAnimableValue>("CAnimableValue")
                   .def("Changed", &CAnimableValue::Changed)
                   .def("SetK", &CAnimableValue::SetK),
               class_<CAnimableFloat, CAnimableValue>("CAnimableFloat")
                   .def(constructor<>())
                   .def("GetValue", &GetValue)
                   .def("SetValue", &CAnimableFloat::SetValue)
                   .def("AddValue", &CAnimableFloat::AddValue)
                   .def("GetMin", &CAnimableFloat::GetMin)
                   .def("SetMin", &CAnimableFloat::SetMin)
                   .def("GetMax", &CAnimableFloat::GetMax)
                   .def("SetMax", &CAnimableFloat::SetMax)
                   .def("SetMinMax", &CAnimableFloat::SetMinMax)
                   .def("Load", &CAnimableFloat::Load)
                   .def("Save", &CAnimableFloat::Save),
               class_<CAnimator>("CAnimator")
                   .def(constructor<>())
                   .def("Init", &CAnimator::Init)
                   .def("SetType", &SetType)
                   .def("GetType", &GetType)
                   .def("AddValue", &AddDrivenValue)
                   .def("SetTime", &CAnimator::SetTime)
                   .def("GetValueK", &CAnimator::GetValueK)
                   .def("ComputeK", &CAnimator::ComputeK)
                   .def("DistributeK", &CAnimator::DistributeK)
                   .def("GetStartTime", &CAnimator::GetStartTime)
                   .def("SetStartTime", &CAnimator::SetStartTime)
                   .def("GetPeriod", &GetPeriod)
                   .def("SetPeriod", &CAnimator::SetPeriod)
                   .def("ChangePeriod", &CAnimator::ChangePeriod)
                   .def("GetSpeed", &CAnimator::GetSpeed)
                   .def("SetSpeed", &CAnimator::SetSpeed)
                   .def("ChangeSpeed", &CAnimator::ChangeSpeed)
                   .def("IsRunning", &CAnimator::IsRunning)
                   .def("IsStopped", &CAnimator::IsStopped)
                   .def("Stop", &CAnimator::Stop)
                   .def("SetCyclic", &CAnimator::SetCyclic)
                   .def("IsCyclic", &CAnimator::IsCyclic)
                   .def("SetOffset", &CAnimator::SetOffset)
                   .def("GetOffset", &CAnimator::GetOffset))];
}
