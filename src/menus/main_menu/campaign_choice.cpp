#include "menus/main_menu/campaign_choice.h"

#include <memory>

#include "menus/campaign/campaign.h"
#include "platform/never_destroyed.h"

namespace {
platform::NeverDestroyed<std::unique_ptr<CCampaign>> g_MenuCampaignOwner;
std::unique_ptr<CCampaign>& g_MenuCampaign = g_MenuCampaignOwner.value;
// The map that was current when the menu first replaced it; it belongs to its screen.
CCampaign* g_SetAsideCampaign = nullptr;
}  // namespace

CCampaign* ReplaceCampaignMap(const std::string& name) {
    if (g_Campaign && g_Campaign != g_MenuCampaign.get())
        g_SetAsideCampaign = g_Campaign;
    CCampaignHost* host = g_Campaign ? g_Campaign->GetHost() : nullptr;
    if (!host && g_MenuCampaign)
        host = g_MenuCampaign->GetHost();
    g_MenuCampaign.reset();
    // The new map registers itself as g_Campaign.
    g_MenuCampaign = std::make_unique<CCampaign>(name, host);
    return g_MenuCampaign.get();
}

void ReleaseMenuCampaign() {
    if (!g_MenuCampaign)
        return;
    const bool current = g_Campaign == g_MenuCampaign.get();
    g_MenuCampaign.reset();
    if (current)
        g_Campaign = g_SetAsideCampaign;
    g_SetAsideCampaign = nullptr;
}
