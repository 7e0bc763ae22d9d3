// The pieces of the game-interface registration, one per bound class, each compiled on its own
// (a luabind class with dozens of members is a large compile). RegisterLuaGameInterface joins them
// into one block, bases before the classes derived from them.
#pragma once

#include <stdexcept>
#include <string>

#include <luabind/scope.hpp>

#include "scripting/bindings/live_ref.h"

namespace script_api {

luabind::scope GameInterfaceClass();
luabind::scope RoomSoundClass();
luabind::scope RoomGrRepresentationClass();
luabind::scope RoomObjectClass();
luabind::scope CritterClass();
luabind::scope GrRepresentationClass();
luabind::scope RoomClass();

// A script error raised from a bound function before it changes anything; luabind hands the text
// to Lua.
[[noreturn]] inline void ScriptError(const std::string& text) {
    throw std::invalid_argument(text);
}

// The object a bound function needs; nil is a script error.
template <class T>
T& Needed(T* object, const char* function) {
    if (!object)
        ScriptError(std::string(function) + ": the object is nil.");
    return *object;
}

}  // namespace script_api
