// Handing objects that scripts made over to the game.
//
// An object made by a script constructor belongs to Lua (luabind holds it in a unique_ptr). When the
// game takes it over, the script's value must stop owning it, or the collector would free what the
// game now keeps. TakeFromLua moves the object out of its holder and gives the script value a new
// holder that only refers to it.
#pragma once

#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include <luabind/detail/instance_holder.hpp>
#include <luabind/detail/make_instance.hpp>
#include <luabind/detail/object_rep.hpp>
#include <luabind/object.hpp>

namespace script_api {

// Moves a script-made object out of the value at the top of the stack; the value then refers to it
// through `ref` (a pointer-like value such as a LiveRef). Null, changing nothing, when the value is
// no object or Lua does not own it (the game or another owner has it already).
template <class T, class Made = T, class Ref, class MakeRef>
std::unique_ptr<T> TakeFromLua(lua_State* L, int index, MakeRef makeRef) {
    using namespace luabind::detail;
    object_rep* rep = get_instance(L, index);
    if (!rep)
        return nullptr;
    // luabind answers the holder itself when asked for the holder's own class.
    std::unique_ptr<T> owned;
    if (auto found = rep->get_instance(registered_class<std::unique_ptr<T>>::id); found.first) {
        owned = std::move(*static_cast<std::unique_ptr<T>*>(found.first));
    } else if constexpr (!std::is_same_v<T, Made>) {
        if (auto made = rep->get_instance(registered_class<std::unique_ptr<Made>>::id); made.first)
            owned.reset(static_cast<std::unique_ptr<Made>*>(made.first)->release());
    }
    if (!owned)
        return nullptr;
    // The value's holder is replaced in place by one that refers to the object.
    Ref ref = makeRef(owned.get());
    class_rep* cls = rep->crep();
    const std::pair<class_id, void*> dynamic = get_dynamic_class(L, owned.get());
    rep->~object_rep();
    new (rep) object_rep(nullptr, cls);
    using Holder = pointer_holder<Ref>;
    void* storage = rep->allocate(sizeof(Holder));
    rep->set_instance(new (storage) Holder(std::move(ref), dynamic.first, dynamic.second));
    return owned;
}

}  // namespace script_api
