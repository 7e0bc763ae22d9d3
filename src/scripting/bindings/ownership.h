// Handing objects that scripts made over to the game.
//
// An object made by a script constructor belongs to Lua (luabind holds it in a unique_ptr). When the
// game takes it over, the script's value must stop owning it, or the collector would free what the
// game now keeps. TakeFromLua moves the object out of its holder and gives the script value a new
// holder that only refers to it.
#pragma once

#include <exception>
#include <memory>
#include <new>
#include <utility>

#include <luabind/detail/instance_holder.hpp>
#include <luabind/detail/make_instance.hpp>
#include <luabind/detail/object_rep.hpp>
#include <luabind/object.hpp>

namespace script_api {

// Moves a script-made object out of the value at `index`; the value then refers to it through the
// pointer-like value that makeRef gives (such as a LiveRef). Null, changing nothing, when the value
// is no object of class T or Lua does not own it (the game or another owner has it already).
template <class T, class Ref, class MakeRef>
std::unique_ptr<T> TakeFromLua(lua_State* L, int index, MakeRef makeRef) {
    using namespace luabind::detail;
    object_rep* rep = get_instance(L, index);
    if (!rep)
        return nullptr;
    T* object = static_cast<T*>(rep->get_instance(registered_class<T>::id).first);
    if (!object)
        return nullptr;
    // Only the holder of an object that Lua owns gives it up; the others throw.
    try {
        rep->release();
    } catch (const std::exception&) {
        return nullptr;
    }
    std::unique_ptr<T> owned(object);
    // The value's holder is replaced in place by one that only refers to the object.
    class_rep* cls = rep->crep();
    const std::pair<class_id, void*> dynamic = get_dynamic_class(L, object);
    rep->~object_rep();
    new (rep) object_rep(nullptr, cls);
    using Holder = pointer_holder<Ref>;
    void* storage = rep->allocate(sizeof(Holder));
    rep->set_instance(new (storage) Holder(makeRef(object), dynamic.first, dynamic.second));
    return owned;
}

}  // namespace script_api
