// The custom content page's two lists: the player's campaigns, scanned once per dialog, and the
// single missions with the best result of each, rebuilt at every visit.
#include "framework/list_widget.h"
#include "menus/campaign/campaign.h"
#include "menus/main_menu/custom_content.h"
#include "menus/main_menu/main_dlg.h"
#include "menus/profile/profile.h"

void CMainDlg::FillCustomLists() {
    if (!mCampaignList || !mMissionList || mCampaignList->GetLineCount() != 0 || mMissionList->GetLineCount() != 0)
        return;
    for (const std::string& campaign : ScanCustomCampaigns())
        mCampaignList->AddLine(campaign, false);
    mCampaignList->SetSelect(-1);
    mCustomMissionNames = ScanCustomMissions();
    mMissionList->SetSelect(-1);
    RefreshCustomMissionsList();
}

void CMainDlg::RefreshCustomMissionsList() {
    if (!mMissionList)
        return;
    mMissionList->RemoveAll();
    CProfile* profile = g_ActProfile;
    if (profile) {
        // What was played since the last save (a joker just placed) goes to its file before the
        // missions' statistics are read in its place.
        profile->SaveStats();
        g_MissionsMode = true;
        profile->LoadStats(false);
        g_MissionsMode = false;
    }
    for (const std::string& mission : mCustomMissionNames)
        mMissionList->AddLine(CustomMissionLine(mission, profile), false);
    mMissionList->SetSelect(-1);
    if (profile)
        profile->LoadStats(false);
}
