// The transforms of graphic elements and their accumulator.
#include <luabind/luabind.hpp>

#include "data/data_stream.h"
#include "graphics/element.h"
#include "graphics/image.h"
#include "graphics/transform.h"
#include "graphics/transform_acc.h"
#include "scripting/bindings/graphics_api.h"
#include "scripting/bindings/registrations.h"

namespace script_api {
namespace {

// Makes graphic transforms available to Lua, so that scripts can create them, change or animate a
// translation, scale, rotation or colour, and read the combined result from an accumulator.
// RegisterLuaGrTransforms describes the classes to luabind, while the small functions before it
// adapt members whose C++ types do not suit scripts. Enumerations cross as plain ints in both
// directions, and matrices and colours leave by value. The adapters keep no state of their own:
// each forwards a single call to the object it is given.
int GetType(CGrTransform& transform) {
    return transform.GetType();
}
// Scripts name the animator by number. It has to be one of the values of EAnimatorType, because
// the cast takes the number as it is.
void SetTranslationAnim(CGrTransform& t, int type, bool cyclic, float period, float a, float b, float c, float d,
                        int start) {
    t.SetTranslationAnim(EAnimatorType(type), cyclic, period, a, b, c, d, start);
}
// The eight script arguments have the same order as those of SetTranslationAnim, with the start
// last.
void SetScalingAnim(CGrTransform& t, int type, bool cyclic, float period, float a, float b, float c, float d,
                    int start) {
    t.SetScalingAnim(EAnimatorType(type), cyclic, period, a, b, c, d, start);
}
// Takes two floats where translation and scaling take four, so the start is the sixth script
// argument here and not the eighth.
void SetRotationAnim(CGrTransform& t, int type, bool cyclic, float period, float a, float b, int start) {
    t.SetRotationAnim(EAnimatorType(type), cyclic, period, a, b, start);
}
// Carries no range at all, which makes the start the fourth script argument; SetColMultAnimRange
// is bound separately on the class.
void SetColMultAnim(CGrTransform& t, int type, bool cyclic, float period, int start) {
    t.SetColMultAnim(EAnimatorType(type), cyclic, period, start);
}

// Results go to scripts as copies: a reference into the transform or accumulator would outlive it.
CTransform2D ResultingMatrix(CGrTrMatrix& t) {
    // Taking the CGrTrMatrix base lets one function serve translation, scaling and rotation.
    // Colour multiplication derives straight from CGrTransform and therefore offers no matrix to
    // scripts.
    return t.GetResultingMatrix();
}
CTransform2D AccMatrix(const CGrTransformAcc& acc) {
    // The script holds its own matrix, so later changes to the accumulator do not show in it; a
    // fresh call is needed to see them.
    return acc.GetResultingMatrix();
}
CColor AccColor(const CGrTransformAcc& acc) {
    return acc.GetResultingColor();
}

}  // namespace
}  // namespace script_api

// The unnamed module puts the classes and functions into Lua's global table. The inner parentheses
// keep the commas as luabind's operator that chains scopes, since newer C++ standards read bare
// commas in a subscript as separate arguments. CTransform2D and CColor are not registered here,
// yet they must be known to luabind by the time a script asks for a resulting matrix or colour. An
// entry added later has to follow the class it derives from.
void RegisterLuaGrTransforms(lua_State* L) {
    using namespace luabind;
    using namespace script_api;
    // Bases first: luabind needs a base registered before a class derived from it.
    module(L)[(class_<CGrTransform>("CGrTransform")
                   .def("Init", &CGrTransform::Init)
                   .def("GetType", &GetType)
                   .def("AsGrTrTranslation", &TrackedResult<&CGrTransform::AsGrTrTranslation>::Call)
                   .def("AsGrTrRotation", &TrackedResult<&CGrTransform::AsGrTrRotation>::Call)
                   .def("AsGrTrScaling", &TrackedResult<&CGrTransform::AsGrTrScaling>::Call)
                   .def("AsGrTrColorMultiply", &TrackedResult<&CGrTransform::AsGrTrColorMultiply>::Call)
                   .def("GetId", &CGrTransform::GetId)
                   .def("SetId", &CGrTransform::SetId)
                   .def("SetOwner", &CGrTransform::SetOwnerFromScript)
                   .def("AnimSetTime", &CGrTransform::AnimSetTime)
                   .def("AnimChangePeriod", &CGrTransform::AnimChangePeriod)
                   .def("AnimChangeSpeed", &CGrTransform::AnimChangeSpeed)
                   .def("Perform", &CGrTransform::Perform)
                   .def("Load", &CGrTransform::Load)
                   .def("Save", &CGrTransform::Save),
               class_<CGrTrMatrix, CGrTransform>("CGrTrMatrix").def("GetResultingMatrix", &ResultingMatrix),
               def("NewCGrTrTranslation", &NewFactoryObject<CGrTrTranslation>),
               class_<CGrTrTranslation, CGrTrMatrix>("CGrTrTranslation")
                   .def(constructor<>())
                   .def("Translate", &CGrTrTranslation::Translate)
                   .def("TranslateX", &CGrTrTranslation::TranslateX)
                   .def("TranslateY", &CGrTrTranslation::TranslateY)
                   .def("Move", &CGrTrTranslation::Move)
                   .def("MoveX", &CGrTrTranslation::MoveX)
                   .def("MoveY", &CGrTrTranslation::MoveY)
                   .def("SetTranslationAnim", &SetTranslationAnim),
               def("NewCGrTrScaling", &NewFactoryObject<CGrTrScaling>),
               class_<CGrTrScaling, CGrTrMatrix>("CGrTrScaling")
                   .def(constructor<>())
                   .def("Scale", &CGrTrScaling::Scale)
                   .def("ScaleX", &CGrTrScaling::ScaleX)
                   .def("ScaleY", &CGrTrScaling::ScaleY)
                   .def("ChangeScale", &CGrTrScaling::ChangeScale)
                   .def("ChangeScaleX", &CGrTrScaling::ChangeScaleX)
                   .def("ChangeScaleY", &CGrTrScaling::ChangeScaleY)
                   .def("SetScalingAnim", &SetScalingAnim),
               def("NewCGrTrRotation", &NewFactoryObject<CGrTrRotation>),
               class_<CGrTrRotation, CGrTrMatrix>("CGrTrRotation")
                   .def(constructor<>())
                   .def("RotateDeg", &CGrTrRotation::RotateDeg)
                   .def("RotateRad", &CGrTrRotation::RotateRad)
                   .def("ChangeDeg", &CGrTrRotation::ChangeDeg)
                   .def("ChangeRad", &CGrTrRotation::ChangeRad)
                   .def("SetRotationAnim", &SetRotationAnim),
               def("NewCGrTrColorMultiply", &NewFactoryObject<CGrTrColorMultiply>),
               class_<CGrTrColorMultiply, CGrTransform>("CGrTrColorMultiply")
                   .def(constructor<>())
                   .def("SetColor", &CGrTrColorMultiply::SetColor)
                   .def("SetColMultAnim", &SetColMultAnim)
                   .def("SetColMultAnimRange", &CGrTrColorMultiply::SetColMultAnimRange),
               class_<CGrTransformAcc>("CGrTransformAcc")
                   .def(constructor<>())
                   .def("LoadIdentity", &CGrTransformAcc::LoadIdentity)
                   .def("GetResultingMatrix", &AccMatrix)
                   .def("GetResultingColor", &AccColor))];
}
