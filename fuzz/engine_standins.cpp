// The in-room interface is not part of the engine library yet: this silent version lets rooms load
// headless. It is weak, so the real one takes over once linked.
#include "app/game_interface.h"

#define QP2_STAND_IN __attribute__((weak))

QP2_STAND_IN CGameInterface* g_GameInterface = nullptr;
QP2_STAND_IN bool CGameInterface::IsCritterDisabled(int) {
    return false;
}
QP2_STAND_IN void CGameInterface::SetCritterDisabled(int, bool) {}
