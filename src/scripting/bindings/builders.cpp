// The element builder that generation scripts drive while an object's tree is built.
#include <luabind/luabind.hpp>

#include "graphics/element.h"
#include "graphics/image.h"
#include "graphics/representation/el_builder.h"
#include "room/model/room.h"
#include "room/model/room_object.h"
#include "room/model/shape.h"
#include "scripting/bindings/graphics_api.h"
#include "scripting/bindings/registrations.h"
#include "scripting/bindings/room_api.h"

namespace script_api {
namespace {

// Null outside a build: the builder is set only while it runs the generation scripts.
CGrElBuilder* GetActElemBuilder() {
    return g_ActElemBuilder;
}

// The dummy element belongs to nobody until a container takes it (or the Lua state closes).
CGrElement* BuildDummyElement(CGrElBuilder& builder, CRoomObject* object) {
    CGrElement* element = builder.BuildDummyElement(&Needed(object, "CGrElBuilder.BuildDummyElement"));
    if (element)
        NoteFactoryObject(element, [element] { delete element; });
    return element;
}

// Takes its commands as a list, which scripts cannot pass; the engine calls it directly.
void BuildElements(CGrElBuilder&, CRoomObject*, CGrElContainer*, const luabind::object&) {
    ScriptError("CGrElBuilder.BuildElements takes a list of commands that scripts cannot pass.");
}

void SRand(CGrElBuilder& builder, double seed) {
    builder.SRand(static_cast<unsigned long>(static_cast<uint32_t>(int64_t(seed))));
}

}  // namespace
}  // namespace script_api

void RegisterBuilderScriptApi(lua_State* L) {
    using namespace luabind;
    using namespace script_api;
    module(L)[(def("CGrElBuilder_GetActElemBuilder", &GetActElemBuilder),
               class_<CGrElBuilder>("CGrElBuilder")
                   .def(constructor<>())
                   .def("NewSprite", &CGrElBuilder::NewSprite)
                   .def("EndSprite", &CGrElBuilder::EndSprite)
                   .def("AddSpriteSet", &CGrElBuilder::AddSpriteSet)
                   .def("SRand", &SRand)
                   .def("BuildElements", &BuildElements)
                   .def("BuildDummyElement", &BuildDummyElement))];
}
