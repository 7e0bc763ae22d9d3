#include "menus/main_menu/campaign_choice.h"

#include <memory>

#include "menus/campaign/campaign.h"

namespace {
std::unique_ptr<CCampaign> g_MenuCampaign;
}  // namespace

CCampaign* ReplaceCampaignMap(const std::string& name) {
    CCampaignHost* host = g_Campaign ? g_Campaign->GetHost() : nullptr;
    if (!host && g_MenuCampaign)
        host = g_MenuCampaign->GetHost();
    // The new map registers itself as g_Campaign.
    g_MenuCampaign.reset();
    g_MenuCampaign = std::make_unique<CCampaign>(name, host);
    return g_MenuCampaign.get();
}
