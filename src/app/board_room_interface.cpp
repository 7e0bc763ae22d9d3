// The room view's in-room interface: the game makes it here; the editor start never does.
#include "app/board.h"
#include "app/game_interface.h"

void CBoard::CreateRoomInterface() {
    if (roomInterface || editorFlag)
        return;
    SetRoomInterface(std::make_unique<CGameInterface>(this));
}
