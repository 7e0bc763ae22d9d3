// Stand-ins for what the rules of play ask of the sound player, the room drawing and the scripts,
// beside the model's stand-ins in doubles.cpp. Effects land in the same call log as the events, so
// that a test sees them in order.
#include <string>

#include "app/sound/room_sound.h"
#include "doubles.h"
#include "graphics/representation/gr_representation.h"
#include "imaging/scene/room_gr_representation.h"
#include "room/model/room_object.h"
#include "rules_rooms.h"
#include "scripting/script_host.h"

using doubles::g_ScriptCalls;

namespace rules_doubles {
std::vector<int> g_AwaitedSounds;
}  // namespace rules_doubles

// Weak, like the model's stand-ins: the real host's waits take their place where it is linked in.
__attribute__((weak)) std::vector<int> CScriptHost::GetAwaitedSounds() const {
    return rules_doubles::g_AwaitedSounds;
}
__attribute__((weak)) void CScriptHost::NotifySoundEnd(int handle) {
    g_ScriptCalls.push_back("SoundEnd:" + std::to_string(handle));
}
