// The campaign's process-wide state, apart from the campaign code so that the profile can read it.
#include "menus/campaign/campaign.h"

CCampaign* g_Campaign = nullptr;
bool g_MissionsMode = false;
CMissionNode* g_CurrentMissionNode = nullptr;
