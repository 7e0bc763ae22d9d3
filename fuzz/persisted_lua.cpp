// Persisted script values (saved positions and the runtime's archives) read into a fresh state.
#include "fuzz_bodies.h"
#include "lua.h"
#include "lua_utils/lua_utils.h"
#include "lua_utils/s11n.h"

namespace fuzz {

int PersistedLua(const uint8_t* data, size_t size) {
    lua_State* L = lua_utils::create_state();
    lua_utils::PushIgnoredItemTableforUnSerializeToStack(L);
    lua_utils::unpersist(L, reinterpret_cast<const char*>(data), size);
    lua_close(L);
    return 0;
}

}  // namespace fuzz
