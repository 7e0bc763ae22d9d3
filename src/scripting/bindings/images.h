// The image classes of the graphics value types, compiled on their own.
#pragma once

#include <luabind/scope.hpp>

namespace script_api {

luabind::scope ImageClasses();

}  // namespace script_api
