// The in-room interface is not part of the menus' tests: its menu closing is a weak stand-in,
// replaced where the real interface is linked.
#include "app/game_interface.h"

#define QP2_STAND_IN __attribute__((weak))

QP2_STAND_IN void CGameInterface::HideMenu(bool) {}
