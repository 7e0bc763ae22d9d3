/*
 * Connects the room view's screen events to the campaign map and the profile's name panel. The
 * handlers go through g_Campaign and g_ActProfile at the time of the call, not through the owned
 * pointer, so they follow a campaign or profile that is replaced, and they skip whichever is null.
 * The mouse and key handlers return true even when neither object is there.
 */
#include "launcher/campaign_screen.h"

#include <cstdio>

#include "app/screen_mode.h"
#include "framework/key_codes.h"
#include "menus/campaign/campaign.h"
#include "menus/profile/profile.h"

CCampaignScreen::CCampaignScreen(std::unique_ptr<CCampaign> campaign, bool panel, std::string room)
    : owned(std::move(campaign)), showPanel(panel), queuedRoom(std::move(room)) {}

// Defined here because deleting the owned campaign needs the full CCampaign type, which the header
// only declares.
CCampaignScreen::~CCampaignScreen() = default;

void CCampaignScreen::Enter(int previousMode) {
    if (!g_Campaign)
        return;
    g_Campaign->Enter(previousMode == sm_main_menu);
    if (showPanel && g_ActProfile)
        g_ActProfile->ShowProfilePanel(true, true);
    // An empty name means no player has been chosen; the room then stays queued for a later Enter.
    if (!queuedRoom.empty() && g_ActProfile && !g_ActProfile->GetName().empty()) {
        // The sessions are played in place of whatever the map would start first.
        g_Campaign->playQueue.clear();
        if (!g_Campaign->QueueSingleRoom(queuedRoom))
            std::fprintf(stderr, "quelpin2: there is no room %s to replay\n", queuedRoom.c_str());
        // Cleared even if the room was not found, so the message is not repeated each time the map
        // is shown.
        queuedRoom.clear();
    }
}

void CCampaignScreen::Update() {
    if (g_ActProfile)
        g_ActProfile->UpdateProfilePanel();
    if (g_Campaign)
        g_Campaign->Update();
}

void CCampaignScreen::ViewResized() {
    if (g_Campaign)
        g_Campaign->ClampScroll();
}

void CCampaignScreen::Draw(Sexy::Graphics*) {
    if (g_Campaign)
        g_Campaign->Draw();
    if (g_ActProfile)
        g_ActProfile->DrawProfilePanel();
}

bool CCampaignScreen::MouseMove(int x, int y) {
    if (g_Campaign)
        g_Campaign->HandleMouseMove(x, y);
    return true;
}

bool CCampaignScreen::MouseDown(int x, int y, int clickCount) {
    // A name chosen on the panel makes another profile active: the map follows its progress.
    if (g_ActProfile && g_ActProfile->ProfilePanelMouseDown(x, y, clickCount, false, false, false)) {
        if (g_Campaign)
            g_Campaign->Refresh();
        return true;
    }
    if (g_Campaign)
        g_Campaign->HandleMouseDown(x, y);
    return true;
}

// Releases go to the map even when the panel took the press.
bool CCampaignScreen::MouseUp(int x, int y, int clickCount) {
    if (g_Campaign)
        g_Campaign->HandleMouseUp(x, y, clickCount);
    return true;
}

bool CCampaignScreen::KeyDown(int key, bool, bool, bool) {
    if (key == Sexy::KEYCODE_TAB && g_ActProfile) {
        g_ActProfile->ShowProfilePanel(true, true);
        return true;
    }
    // With the panel hidden this is skipped and Escape reaches the campaign like any other key.
    if (key == Sexy::KEYCODE_ESCAPE && g_ActProfile && g_ActProfile->IsProfilePanelShown()) {
        g_ActProfile->ShowProfilePanel(false, true);
        return true;
    }
    if (g_Campaign)
        g_Campaign->KeyDown(key);
    return true;
}

bool CCampaignScreen::KeyUp(int key, bool, bool, bool) {
    if (g_Campaign)
        g_Campaign->KeyUp(key);
    return true;
}
