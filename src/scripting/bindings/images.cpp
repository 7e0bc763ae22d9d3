// Images, frame sets and text styles for scripts: registered with the graphics value types.
#include <luabind/adopt_policy.hpp>
#include <luabind/luabind.hpp>

#include "data/color.h"
#include "graphics/image.h"
#include "graphics/sprite_set.h"
#include "graphics/text_style.h"
#include "graphics/transform2d.h"
#include "scripting/bindings/images.h"
#include "scripting/bindings/room_api.h"

namespace script_api {
namespace {

// A pixel pointer means nothing to a script.
void GetBits(CImage&) {
    ScriptError("CImage.GetBits: pixel buffers cannot cross to scripts.");
}
// Non-const results of luabind's own types are copied out.
std::string GetIdent(CSpriteSet& set) {
    return set.GetIdent();
}
// A nil source draws nothing and raises no error, unlike in Blt below, where the source is
// required.
void BltTransform(CImage& image, CImage* source, const CTransform2D& m, const CColor& color, int drawMode,
                  bool smooth) {
    if (source)
        image.BltTransform(source, m, color, drawMode, smooth);
}
// Needed receives the function's name along with the pointer, so that an error about a missing
// source can tell the script author which call was at fault.
void Blt(CImage& image, CImage* source, int x, int y, const CColor& color, int drawMode) {
    image.Blt(&Needed(source, "CImage.Blt"), x, y, color, drawMode);
}

}  // namespace

// Returns the description alone; RegisterLuaGraphicsBasics puts it into its module call and
// thereby registers it.
luabind::scope ImageClasses() {
    using namespace luabind;
    // The adopt(result) policy on CImage_GetImageAdopt makes Lua the owner of the returned image,
    // which is deleted when the script value is collected. The function must therefore return an
    // image that nobody else will free. GetFrame and GetBlendedFrame carry no such policy, so Lua
    // does not become the owner of a pointer they return, and a script must not count on its own
    // variable to keep that frame alive.
    return class_<CTextStyle>("CTextStyle")
               .def(constructor<const std::string&, const CColor&>())
               .def("GetTextWidth", &CTextStyle::GetTextWidth)
               .def("GetTextHeight", &CTextStyle::GetTextHeight),
           def("CImage_GetImageAdopt", &CImage_GetImageAdopt, adopt(result)),
           class_<CImage>("CImage")
               .def(constructor<>())
               .def("Create", &CImage::Create)
               .def("GetBits", &GetBits)
               .def("BitsChanged", &CImage::BitsChanged)
               .def("GetWidth", &CImage::GetWidth)
               .def("GetHeight", &CImage::GetHeight)
               .def("FillRect", &CImage::FillRect)
               .def("Blt", &Blt)
               .def("BltTransform", &BltTransform),
           class_<CSpriteSet>("CSpriteSet")
               .def(constructor<>())
               .def("SetIdent", &CSpriteSet::SetIdent)
               .def("GetIdent", &GetIdent)
               .def("CompareIdent", &CSpriteSet::CompareIdent)
               .def("Reg", &CSpriteSet::Reg)
               .def("UnReg", &CSpriteSet::UnReg)
               .def("GetRegCount", &CSpriteSet::GetRegCount)
               .def("GetFramesCount", &CSpriteSet::GetFramesCount)
               .def("GetFrame", &CSpriteSet::GetFrame)
               .def("GetBlendedFrame", &CSpriteSet::GetBlendedFrame);
}

}  // namespace script_api
