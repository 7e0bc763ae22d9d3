// The pieces of the builder registration, each compiled on its own.
#pragma once

#include <luabind/scope.hpp>

namespace script_api {

luabind::scope ImgBuilderClass();

}  // namespace script_api
