// The critters the player has disabled. Kept apart from the rest of the interface: the room's
// choice of the next critter asks for them, also where no interface is ever drawn.
#include "app/game_interface.h"

CGameInterface* g_GameInterface = nullptr;

bool CGameInterface::IsCritterDisabled(int objectIndex) {
    const auto it = critterMarks.find(objectIndex);
    return it != critterMarks.end() && it->second;
}

void CGameInterface::SetCritterDisabled(int objectIndex, bool disabled) {
    critterMarks[objectIndex] = disabled;
}
