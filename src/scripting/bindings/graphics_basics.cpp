// Colours, vectors and matrices as script values.
#include <luabind/luabind.hpp>

#include <unordered_map>

#include "data/color.h"
#include "graphics/transform2d.h"
#include "graphics/vector2.h"
#include "scripting/bindings/graphics_api.h"
#include "scripting/bindings/images.h"
#include "scripting/bindings/registrations.h"

namespace script_api {
namespace {

// Maps the address of each factory object that has no owner yet to the function that deletes it.
// The deleter is stored because the address is a plain void pointer, which no longer tells the
// type. The map belongs to the process, not to one Lua state.
std::unordered_map<const void*, std::function<void()>> g_FactoryObjects;

// Both functions are registered as Scale: m:Scale(2) comes here, while m:Scale(2, 0.5) goes to
// ScaleEach with a factor for each axis.
void ScaleBoth(CTransform2D& m, float s) {
    m.Scale(s);
}
void ScaleEach(CTransform2D& m, float sx, float sy) {
    m.Scale(sx, sy);
}

}  // namespace

// An address that is already listed keeps its first deleter, as emplace does not overwrite.
// NewFactoryObject notes the derived pointer while TakeOver looks up the pointer to the class it
// asks for, so the two addresses must be equal: the base has to sit at the start of the object.
void NoteFactoryObject(const void* object, std::function<void()> destroy) {
    g_FactoryObjects.emplace(object, std::move(destroy));
}

// Drops the entry without running its deleter, so on true the caller must take ownership. The
// result is true once per noted object: erase returns 1 the first time and 0 after that.
bool TakeFactoryObject(const void* object) {
    return g_FactoryObjects.erase(object) != 0;
}

}  // namespace script_api

// Deletes the objects that were never taken. A deleter must not add or remove entries, as that
// would disturb the loop over the map.
void ReleaseUnownedScriptObjects() {
    for (auto& [object, destroy] : script_api::g_FactoryObjects)
        destroy();
    // The deleted objects must leave the list as well, or a second call would free them again.
    script_api::g_FactoryObjects.clear();
}

void RegisterLuaGraphicsBasics(lua_State* L) {
    using namespace luabind;
    using namespace script_api;
    // ImageClasses joins the same module call at the end, so the image classes are registered
    // together with the value types.
    module(L)[(class_<CColor>("CColor")
                   .def(constructor<>())
                   .def(constructor<int32_t, int32_t, int32_t, int32_t>())
                   .def("GetR", &CColor::GetR)
                   .def("GetG", &CColor::GetG)
                   .def("GetB", &CColor::GetB)
                   .def("GetA", &CColor::GetA)
                   .def("ToInt", &CColor::ToInt)
                   .def("BlendWith", &CColor::BlendWith)
                   .def("IsMoreThanOne", &CColor::IsMoreThanOne)
                   .def("IsZero", &CColor::IsZero)
                   .def("IsAZero", &CColor::IsAZero)
                   .def("AtMostOne", &CColor::AtMostOne)
                   .def("LowerForOne", &CColor::LowerForOne)
                   .def("LowerAForOne", &CColor::LowerAForOne),
               class_<CVector2>("CVector2")
                   .def(constructor<>())
                   .def_readwrite("x", &CVector2::x)
                   .def_readwrite("y", &CVector2::y)
                   .def("Dot", &CVector2::Dot)
                   .def("Magnitude", &CVector2::Magnitude)
                   .def("MagnitudeSquared", &CVector2::MagnitudeSquared)
                   .def("Normalize", &CVector2::Normalize)
                   .def("Perp", &CVector2::Perp),
               class_<CTransform2D>("CTransform2D")
                   .def(constructor<>())
                   .def("LoadIdentity", &CTransform2D::LoadIdentity)
                   .def("Translate", &CTransform2D::Translate)
                   .def("RotateDeg", &CTransform2D::RotateDeg)
                   .def("RotateRad", &CTransform2D::RotateRad)
                   .def("Scale", &ScaleEach)
                   .def("Scale", &ScaleBoth),
               ImageClasses())];
}
