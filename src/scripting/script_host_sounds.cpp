// The scripts' waits for sounds, asked by the room once per tick. Kept apart from the rest of the
// host so that the room can be tested against a stand-in for exactly this.
#include "lua_utils/lua_utils.h"
#include "room/active_room.h"
#include "scripting/script_host.h"

std::vector<int> CScriptHost::GetAwaitedSounds() const {
    std::vector<int> handles;
    if (!lua_utils::is_initialized())
        return handles;
    for (const auto& waiter : lua_utils::g_event_manager().items())
        handles.push_back(waiter.sound);
    return handles;
}

void CScriptHost::NotifySoundEnd(int handle) {
    if (g_ActRoom && lua_utils::is_initialized())
        lua_utils::g_event_manager().notify_sound_end(handle);
}
