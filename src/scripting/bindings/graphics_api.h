// What the graphics registrations share: handing elements and transforms over to their owners, and
// handing elements, transforms and animators to scripts as checked references.
#pragma once

#include <functional>
#include <memory>

#include <luabind/detail/object_rep.hpp>
#include <luabind/object.hpp>

#include "scripting/bindings/live_ref.h"
#include "scripting/bindings/ownership.h"

namespace script_api {

// Objects made by the factory functions ("NewCGrElSprite", "NewCGrTrRotation", ...) that no owner
// has taken yet. Lua does not own them either; the first container or element to take one owns it,
// and those still here when the Lua state closes are freed then (no script can reach them any more).
void NoteFactoryObject(const void* object, std::function<void()> destroy);
bool TakeFactoryObject(const void* object);

template <class T>
TrackedRef<T> NewFactoryObject() {
    T* object = std::make_unique<T>().release();
    NoteFactoryObject(object, [object] { delete object; });
    return TrackedRef<T>(object);
}

// A bound member function whose result is an element, transform or animator that the game owns,
// with that result as a checked reference: `&TrackedResult<&CGrElement::GetTransform>::Call`.
template <auto Method>
struct TrackedResult;
template <class C, class R, class... Args, R* (C::*Method)(Args...)>
struct TrackedResult<Method> {
    static TrackedRef<R> Call(C& self, Args... args) { return TrackedRef<R>((self.*Method)(args...)); }
};
template <class C, class R, class... Args, R* (C::*Method)(Args...) const>
struct TrackedResult<Method> {
    static TrackedRef<R> Call(C& self, Args... args) { return TrackedRef<R>((self.*Method)(args...)); }
};

// The object of the script value for its new owner: a factory object not taken yet, or an object
// that Lua owns, which Lua then gives up (the script value goes on referring to it through a checked
// reference, as the owner may free it). Null for nil, for other classes and for objects that have an
// owner already.
template <class T>
std::unique_ptr<T> TakeOver(lua_State* L, const luabind::object& value) {
    using namespace luabind::detail;
    value.push(L);
    object_rep* rep = get_instance(L, -1);
    lua_pop(L, 1);
    if (!rep)
        return nullptr;
    T* object = static_cast<T*>(rep->get_instance(registered_class<T>::id).first);
    if (!object)
        return nullptr;
    if (TakeFactoryObject(object))
        return std::unique_ptr<T>(object);
    value.push(L);
    std::unique_ptr<T> owned = TakeFromLua<T, TrackedRef<T>>(L, -1, [](T* taken) { return TrackedRef<T>(taken); });
    lua_pop(L, 1);
    return owned;
}

}  // namespace script_api
