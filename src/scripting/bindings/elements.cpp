// The graphic element tree: plain elements, containers, sprites and sprite sets.
#include <luabind/luabind.hpp>

#include "data/data_stream.h"
#include "graphics/el_sprite.h"
#include "graphics/el_sprite_set.h"
#include "graphics/element.h"
#include "graphics/image.h"
#include "graphics/transform.h"
#include "scripting/bindings/graphics_api.h"
#include "scripting/bindings/registrations.h"
#include "scripting/bindings/room_api.h"

namespace script_api {
namespace {

// Gives scripts the element's type as a plain int.
int GetType(CGrElement& element) {
    return element.GetType();
}

// The indexed form of AddTransform hands over the object itself: TakeOver takes it from Lua or
// from the factory list, and the element becomes its owner. The form without an index,
// AddTransformCopy, leaves ownership as it was.
void AddTransformAt(CGrElement& element, lua_State* L, const luabind::object& value, int index) {
    std::unique_ptr<CGrTransform> transform = TakeOver<CGrTransform>(L, value);
    // TakeOver reports nil, a value of another class and an object that already has an owner in
    // the same way, as null, so one message has to serve for them.
    if (!transform)
        ScriptError("CGrElement.AddTransform: the transform is nil or has an owner already.");
    // Ownership stays with the unique_ptr until this call; release() then leaves the element as
    // the sole owner.
    element.AddTransform(transform.release(), index);
}
// Reads the source through a const reference and never calls TakeOver, so the script's transform
// keeps its present owner. For example, element:AddTransform(t) ends up here and returns an int,
// while element:AddTransform(t, 0) goes to AddTransformAt and returns nothing.
int AddTransformCopy(CGrElement& element, const CGrTransform& source) {
    return element.AddTransform(source);
}

// Shared by both forms of AddElement, so that they follow the same ownership rule. After e =
// NewCGrElSprite(), the first container:AddElement(e) removes e from the factory list; a second
// one finds it neither there nor owned by Lua and ends in the script error.
std::unique_ptr<CGrElement> TakenElement(lua_State* L, const luabind::object& value) {
    std::unique_ptr<CGrElement> element = TakeOver<CGrElement>(L, value);
    if (!element)
        ScriptError("CGrElContainer.AddElement: the element is nil or has an owner already.");
    return element;
}
// The container owns the element from here on. The int that its AddElement returns goes back to
// the script unchanged.
int AddElement(CGrElContainer& container, lua_State* L, const luabind::object& value) {
    return container.AddElement(TakenElement(L, value).release());
}
// Places the element at a given index. Unlike the form without an index, it returns nothing to the
// script.
void AddElementAt(CGrElContainer& container, lua_State* L, const luabind::object& value, int index) {
    container.AddElement(TakenElement(L, value).release(), index);
}

// The three loaders share the script name LoadSpriteSet and are told apart by their arguments:
// none here, path and count for LoadCount, and path, from, to and step for LoadRange. A new
// overload needs an argument list that luabind can distinguish from these.
bool LoadStored(CGrElSpriteSet& set) {
    return set.LoadSpriteSet();
}
bool LoadCount(CGrElSpriteSet& set, const std::string& path, int count) {
    return set.LoadSpriteSet(path, count);
}
// Here from, to and step are ints, whereas the animation functions below take from and to as
// floats.
bool LoadRange(CGrElSpriteSet& set, const std::string& path, int from, int to, int step) {
    return set.LoadSpriteSet(path, from, to, step);
}
// With three arguments SetAnimation names no range; with five, from and to come between period and
// time. So SetAnimation(true, 500, 0) arrives here with time 0, and SetAnimation(true, 500, 2, 6,
// 0) arrives in SetAnimationRange with from 2, to 6 and time 0.
void SetAnimationAll(CGrElSpriteSet& set, bool cyclic, float period, int time) {
    set.SetAnimation(cyclic, period, time);
}
void SetAnimationRange(CGrElSpriteSet& set, bool cyclic, float period, float from, float to, int time) {
    set.SetAnimation(cyclic, period, from, to, time);
}
// ChangeAnimation has the same two argument lists as SetAnimation but calls a different member, so
// the two pairs should be kept in step when a parameter changes.
void ChangeAnimationAll(CGrElSpriteSet& set, bool cyclic, float period, int time) {
    set.ChangeAnimation(cyclic, period, time);
}
void ChangeAnimationRange(CGrElSpriteSet& set, bool cyclic, float period, float from, float to, int time) {
    set.ChangeAnimation(cyclic, period, from, to, time);
}
// Combines the arguments of LoadCount with those of SetAnimationAll in one call: path and count,
// then cyclic, period and time.
void AnimSSChangeCount(CGrElSpriteSet& set, const std::string& path, int count, bool cyclic, float period, int time) {
    set.AnimSSChange(path, count, cyclic, period, time);
}
// The range form has seven arguments against five in the count form, because from, to and step
// replace count. That difference is what lets both be registered as AnimSSChange.
void AnimSSChangeRange(CGrElSpriteSet& set, const std::string& path, int from, int to, int step, bool cyclic,
                       float period, int time) {
    set.AnimSSChange(path, from, to, step, cyclic, period, time);
}
// Takes the same arguments as AnimSSChangeCount and differs in the member it calls; AnimSSSetRange
// mirrors AnimSSChangeRange likewise.
void AnimSSSetCount(CGrElSpriteSet& set, const std::string& path, int count, bool cyclic, float period, int time) {
    set.AnimSSSet(path, count, cyclic, period, time);
}
void AnimSSSetRange(CGrElSpriteSet& set, const std::string& path, int from, int to, int step, bool cyclic, float period,
                    int time) {
    set.AnimSSSet(path, from, to, step, cyclic, period, time);
}
// The position is a float, so a script should not assume a whole number.
float GetCurrentFrame(CGrElSpriteSet& set) {
    return set.GetCurrentFrame();
}

}  // namespace
}  // namespace script_api

// CGrElement has to stay first, since the sprite set, sprite and container classes name it as
// their base and luabind needs a base registered before its derived classes.
void RegisterLuaGrElements(lua_State* L) {
    using namespace luabind;
    using namespace script_api;
    // Members that return an element, transform or animator go through TrackedResult, so scripts
    // get checked references to them; binding such a member directly would bypass that. An element
    // may come from a constructor, and then Lua owns it, or from a NewCGrEl function, and then the
    // factory list holds it. AddElement accepts both, because TakeOver looks in the factory list
    // first and then asks Lua.
    module(L)[(class_<CGrElement>("CGrElement")
                   .def(constructor<>())
                   .def("Init", &CGrElement::Init)
                   .def("GetType", &GetType)
                   .def("AsGrElContainer", &TrackedResult<&CGrElement::AsGrElContainer>::Call)
                   .def("AsGrElSprite", &TrackedResult<&CGrElement::AsGrElSprite>::Call)
                   .def("AsGrElSpriteSet", &TrackedResult<&CGrElement::AsGrElSpriteSet>::Call)
                   .def("GetId", &CGrElement::GetId)
                   .def("SetId", &CGrElement::SetId)
                   .def("SetLayer", &CGrElement::SetLayer)
                   .def("GetLayer", &CGrElement::GetLayer)
                   .def("GetTransformsCount", &CGrElement::GetTransformsCount)
                   .def("AddTransform", &AddTransformCopy)
                   .def("AddTransform", &AddTransformAt)
                   .def("RemoveTransform", &CGrElement::RemoveTransform)
                   .def("RemoveTransforms", &CGrElement::RemoveTransforms)
                   .def("GetTransform", &TrackedResult<&CGrElement::GetTransform>::Call)
                   .def("SomeTransformChanged", &CGrElement::SomeTransformChanged),
               def("NewCGrElSpriteSet", &NewFactoryObject<CGrElSpriteSet>),
               class_<CGrElSpriteSet, CGrElement>("CGrElSpriteSet")
                   .def(constructor<>())
                   .def("Init", &CGrElSpriteSet::Init)
                   .def("LoadSpriteSet", &LoadStored)
                   .def("LoadSpriteSet", &LoadCount)
                   .def("LoadSpriteSet", &LoadRange)
                   .def("GetPath", &CGrElSpriteSet::GetPath)
                   .def("GetCurrentFrame", &GetCurrentFrame)
                   .def("SetCurrentFrame", &CGrElSpriteSet::SetCurrentFrame)
                   .def("SetAnimation", &SetAnimationAll)
                   .def("SetAnimation", &SetAnimationRange)
                   .def("ChangeAnimation", &ChangeAnimationAll)
                   .def("ChangeAnimation", &ChangeAnimationRange)
                   .def("StopAnimation", &CGrElSpriteSet::StopAnimation)
                   .def("GetAnimator", &TrackedResult<&CGrElSpriteSet::GetAnimator>::Call)
                   .def("AnimSSChange", &AnimSSChangeCount)
                   .def("AnimSSChange", &AnimSSChangeRange)
                   .def("AnimSSSet", &AnimSSSetCount)
                   .def("AnimSSSet", &AnimSSSetRange)
                   .def("DisableBlending", &CGrElSpriteSet::DisableBlending)
                   .def("GetBlendLimit", &CGrElSpriteSet::GetBlendLimit)
                   .def("SetBlendLimit", &CGrElSpriteSet::SetBlendLimit)
                   .def("DrawAditive", &CGrElSpriteSet::DrawAditive)
                   .def("DrawingAditive", &CGrElSpriteSet::DrawingAditive),
               def("NewCGrElSprite", &NewFactoryObject<CGrElSprite>),
               class_<CGrElSprite, CGrElement>("CGrElSprite")
                   .def(constructor<>())
                   .def("Init", &CGrElSprite::Init)
                   .def("LoadSprite", &CGrElSprite::LoadSprite)
                   .def("ChangeSprite", &CGrElSprite::ChangeSprite)
                   .def("GetFileName", &CGrElSprite::GetFileName)
                   .def("DrawAditive", &CGrElSprite::DrawAditive)
                   .def("DrawingAditive", &CGrElSprite::DrawingAditive),
               def("NewCGrElContainer", &NewFactoryObject<CGrElContainer>),
               class_<CGrElContainer, CGrElement>("CGrElContainer")
                   .def(constructor<>())
                   .def("GetElemsCount", &CGrElContainer::GetElemsCount)
                   .def("AddElement", &AddElement)
                   .def("AddElement", &AddElementAt)
                   .def("RemoveElement", &CGrElContainer::RemoveElement)
                   .def("RemoveElements", &CGrElContainer::RemoveElements)
                   .def("GetElement", &TrackedResult<&CGrElContainer::GetElement>::Call))];
}
