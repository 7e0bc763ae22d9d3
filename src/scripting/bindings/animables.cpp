// Animators and the animable values they drive.
#include <luabind/dependency_policy.hpp>
#include <luabind/luabind.hpp>

#include "data/data_stream.h"
#include "graphics/animator.h"
#include "scripting/bindings/registrations.h"

namespace {

float GetValue(CAnimableFloat& value) {
    return value.GetValue();
}
float GetPeriod(const CAnimator& animator) {
    return animator.GetPeriod();
}
int GetType(const CAnimator& animator) {
    return animator.GetType();
}
void SetType(CAnimator& animator, int type) {
    animator.SetType(EAnimatorType(type));
}

}  // namespace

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
                   // The animator keeps the values it drives alive as long as it lives itself.
                   .def("AddValue", &CAnimator::AddValue, dependency(_1, _2))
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
