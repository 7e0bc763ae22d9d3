// The image builder that generation scripts draw object images with.
#include <luabind/luabind.hpp>

#include "graphics/image.h"
#include "imaging/builder/img_builder.h"
#include "scripting/bindings/builder_refs.h"
#include "scripting/bindings/builders_api.h"

namespace script_api {
namespace {

// Scripts hand the behaviour over as a plain number, because the Enums table stores its constants
// as ints: tb_tile is 0 and tb_stretch is 1. The wrapper takes that int and casts it, so no
// enumeration type has to be registered with luabind.
void SetTiling(CImgBuilder& builder, int x, int y, int behaviour) {
    builder.SetTiling(x, y, ETilingBehavior(behaviour));
}
// Changes the behaviour alone, with the same cast from the script's number as in SetTiling.
void SetTilingBehavior(CImgBuilder& builder, int behaviour) {
    builder.SetTilingBehavior(ETilingBehavior(behaviour));
}
// The builder keeps the image and deletes it at the commit; the script gets a watching handle.
WorkingImageRef CreateWorkingImage(CImgBuilder& builder) {
    // The image has to be made before the next line, which asks the builder for a handle to the
    // image it is working on now.
    builder.CreateWorkingImage();
    return WorkingImageRef(builder.WatchWorkingImage());
}

}  // namespace

// Only describes the class. Nothing reaches Lua until the caller places the returned scope in a
// module of a Lua state.
luabind::scope ImgBuilderClass() {
    using namespace luabind;
    // The quoted names are what scripts call, so renaming a C++ method leaves scripts working
    // while changing a string breaks them. Methods are bound straight to the class unless an
    // argument needs a cast or a result needs a handle, as with the three wrappers above. A
    // builder made through the constructor belongs to Lua, and the collector frees it once no
    // script value holds it.
    return class_<CImgBuilder>("CImgBuilder")
        .def(constructor<>())
        .def("GetDX", &CImgBuilder::GetDX)
        .def("GetDY", &CImgBuilder::GetDY)
        .def("SetTiling", &SetTiling)
        .def("SetTilingOffset", &CImgBuilder::SetTilingOffset)
        .def("SetTilingBehavior", &SetTilingBehavior)
        .def("SetOffset", &CImgBuilder::SetOffset)
        .def("SetOffsetDir", &CImgBuilder::SetOffsetDir)
        .def("UsingOffset", &CImgBuilder::UsingOffset)
        .def("SetFluffyness", &CImgBuilder::SetFluffyness)
        .def("SetFluffynessDir", &CImgBuilder::SetFluffynessDir)
        .def("SetBevelingDists", &CImgBuilder::SetBevelingDists)
        .def("SetBevelingDistDir", &CImgBuilder::SetBevelingDistDir)
        .def("SetBevelingLight", &CImgBuilder::SetBevelingLight)
        .def("SetBevelingToLight", &CImgBuilder::SetBevelingToLight)
        .def("SetBevelingToFront", &CImgBuilder::SetBevelingToFront)
        .def("ClearStringParams", &CImgBuilder::ClearStringParams)
        .def("RegStringParam", &CImgBuilder::RegStringParam)
        .def("ClearIntParams", &CImgBuilder::ClearIntParams)
        .def("RegIntParam", &CImgBuilder::RegIntParam)
        .def("AddSpriteToList", &CImgBuilder::AddSpriteToList)
        .def("ClearSpritesList", &CImgBuilder::ClearSpritesList)
        .def("AddSSetComp", &CImgBuilder::AddSSetComp)
        .def("ClearSSetComp", &CImgBuilder::ClearSSetComp)
        .def("AddSelComp", &CImgBuilder::AddSelComp)
        .def("ClearSelComp", &CImgBuilder::ClearSelComp)
        .def("AddSelBlend", &CImgBuilder::AddSelBlend)
        .def("ClearSelBlend", &CImgBuilder::ClearSelBlend)
        .def("CreateWorkingImage", &CreateWorkingImage)
        .def("CommitWorkingImage", &CImgBuilder::CommitWorkingImage)
        .def("CreateTile", &CImgBuilder::CreateTile)
        .def("CutMaskByShape", &CImgBuilder::CutMaskByShape)
        .def("CreatePerimeters", &CImgBuilder::CreatePerimeters)
        .def("ExCoFlPerimeters", &CImgBuilder::ExCoFlPerimeters)
        .def("ExCoMask", &CImgBuilder::ExCoMask)
        .def("CutMaskByFluffy", &CImgBuilder::CutMaskByFluffy)
        .def("DistFlPerimeters", &CImgBuilder::DistFlPerimeters)
        .def("Bevel", &CImgBuilder::Bevel)
        .def("CutMaskBySelection", &CImgBuilder::CutMaskBySelection)
        .def("ComposeEdgesExact", &CImgBuilder::ComposeEdgesExact)
        .def("ComposeEdgesBeamsExact", &CImgBuilder::ComposeEdgesBeamsExact)
        .def("RndSpritesToList", &CImgBuilder::RndSpritesToList)
        .def("CoverListBottoms", &CImgBuilder::CoverListBottoms)
        .def("AddSprites", &CImgBuilder::AddSprites)
        .def("AddSpritesListUpDown", &CImgBuilder::AddSpritesListUpDown)
        .def("ComposeEdges", &CImgBuilder::ComposeEdges)
        .def("HeavyObject", &CImgBuilder::HeavyObject);
}

}  // namespace script_api
