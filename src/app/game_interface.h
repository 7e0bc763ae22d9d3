// The in-room game interface: buttons, saved positions and the critter switches.
#pragma once

class CGameInterface {
public:
    bool IsCritterDisabled(int objectIndex);
    void SetCritterDisabled(int objectIndex, bool disabled);
};

// Null while no interface is shown.
extern CGameInterface* g_GameInterface;
