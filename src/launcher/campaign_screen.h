// The campaign map as a screen of the room view: the campaign held by g_Campaign, with the active
// profile's name panel over it. The panel is stepped before the map and drawn after it, takes mouse
// presses first; Tab slides it in, and Escape hides it before it leaves the map.
#pragma once

#include <memory>
#include <string>

#include "app/board_screen.h"

class CCampaign;

class CCampaignScreen : public CBoardScreen {
public:
    // Owns the campaign it is given (a campaign chosen later in the menu replaces g_Campaign).
    // With `showPanel` the name panel slides in each time the map is shown. A non-empty `queuedRoom`
    // is started once, the first time the map is shown with a named profile.
    CCampaignScreen(std::unique_ptr<CCampaign> campaign, bool showPanel, std::string queuedRoom);
    ~CCampaignScreen() override;

    void Enter(int previousMode) override;
    void Update() override;
    void Draw(Sexy::Graphics* g) override;
    bool MouseMove(int x, int y) override;
    bool MouseDown(int x, int y, int clickCount) override;
    bool MouseUp(int x, int y, int clickCount) override;
    bool KeyDown(int key, bool shift, bool control, bool alt) override;
    bool KeyUp(int key, bool shift, bool control, bool alt) override;
    // The map keeps its scroll within the new view.
    void ViewResized() override;

private:
    std::unique_ptr<CCampaign> owned;
    bool showPanel = false;
    std::string queuedRoom;
};
