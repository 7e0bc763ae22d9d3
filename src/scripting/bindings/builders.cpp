// The image and element builders that generation scripts drive while an object's tree is built.
#include <luabind/luabind.hpp>

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "graphics/element.h"
#include "graphics/image.h"
#include "graphics/representation/el_builder.h"
#include "imaging/builder/img_builder.h"
#include "room/model/room.h"
#include "room/model/room_object.h"
#include "room/model/shape.h"
#include "scripting/bindings/builder_refs.h"
#include "scripting/bindings/builders_api.h"
#include "scripting/bindings/graphics_api.h"
#include "scripting/bindings/registrations.h"
#include "scripting/bindings/room_api.h"

namespace script_api {

void ThrowEndedBuild() {
    throw std::runtime_error("The script refers to a builder whose build has ended.");
}

void ThrowCommittedImage() {
    throw std::runtime_error("The script refers to a working image that its builder has committed or replaced.");
}

namespace {

using ActImgBuilderRef = ActiveBuilderRef<CImgBuilder, &g_ActImgBuilder>;
using ActElemBuilderRef = ActiveBuilderRef<CGrElBuilder, &g_ActElemBuilder>;

// Nil outside a build: the builders are set only while they run the construction commands.
ActImgBuilderRef GetActImgBuilder() {
    return ActImgBuilderRef(g_ActImgBuilder);
}
ActElemBuilderRef GetActElemBuilder() {
    return ActElemBuilderRef(g_ActElemBuilder);
}

// The dummy element belongs to nobody until a container takes it (or the Lua state closes).
TrackedRef<CGrElement> BuildDummyElement(CGrElBuilder& builder, CRoomObject* object) {
    CGrElement* element = builder.BuildDummyElement(&Needed(object, "CGrElBuilder.BuildDummyElement"));
    if (element)
        NoteFactoryObject(element, [element] { delete element; });
    return TrackedRef<CGrElement>(element);
}

// Takes its commands as a list, which scripts cannot pass; the engine calls it directly.
void BuildElements(CGrElBuilder&, CRoomObject*, CGrElContainer*, const luabind::object&) {
    ScriptError("CGrElBuilder.BuildElements takes a list of commands that scripts cannot pass.");
}

// Lua numbers beyond 32 bits keep their low 32 bits, as the seed of a build is stored.
void SRand(CGrElBuilder& builder, double seed) {
    double low = std::isfinite(seed) ? std::fmod(std::trunc(seed), 4294967296.0) : 0.0;
    if (low < 0)
        low += 4294967296.0;
    builder.SRand(static_cast<unsigned long>(static_cast<uint32_t>(low)));
}

}  // namespace
}  // namespace script_api

void RegisterBuilderScriptApi(lua_State* L) {
    using namespace luabind;
    using namespace script_api;
    module(L)[(ImgBuilderClass(), def("CGrElBuilder_GetActElemBuilder", &GetActElemBuilder),
               def("CGrElBuilder_GetActImgBuilder", &GetActImgBuilder),
               class_<CGrElBuilder>("CGrElBuilder")
                   .def(constructor<>())
                   .def("NewSprite", &CGrElBuilder::NewSprite)
                   .def("EndSprite", &CGrElBuilder::EndSprite)
                   .def("AddSpriteSet", &CGrElBuilder::AddSpriteSet)
                   .def("SRand", &SRand)
                   .def("BuildElements", &BuildElements)
                   .def("BuildDummyElement", &BuildDummyElement))];
}
