// The in-room game interface: buttons, saved positions and the critter switches.
#pragma once

class CGameInterface {
public:
    bool IsCritterDisabled(int objectIndex);
    void SetCritterDisabled(int objectIndex, bool disabled);
    // Closes the in-game menu; `relayout` asks for the room to be fitted to the view again.
    void HideMenu(bool relayout);
};

// Null while no interface is shown.
extern CGameInterface* g_GameInterface;
