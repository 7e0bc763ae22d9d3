// The campaign map that the menu puts on the room view when the player picks a custom campaign,
// the single missions or the built-in campaign again. The menu owns the maps it makes; the map
// that the game started with belongs to its screen and is only set aside (g_Campaign moves on).
#pragma once

#include <string>

class CCampaign;

// Makes the campaign of that name the room view's campaign map (g_Campaign), for the same host as
// the map it replaces. A map that the menu made before is deleted.
CCampaign* ReplaceCampaignMap(const std::string& name);
// Deletes the map the menu made, while its host and the profile still live (the menu dialog goes
// with the room view), and puts back the map it set aside when that one is still current.
void ReleaseMenuCampaign();
