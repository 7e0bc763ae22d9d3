#include "launcher/game_start.h"

#include "app/app.h"
#include "app/board.h"
#include "app/board_screen.h"
#include "app/game_interface.h"
#include "app/logo_screen.h"
#include "app/save_failures.h"
#include "app/screen_mode.h"
#include "app/settings.h"
#include "framework/widget_manager.h"
#include "launcher/campaign_screen.h"
#include "lua_utils/script_limits.h"
#include "menus/campaign/campaign.h"
#include "menus/profile/profile.h"
#include "platform/termination.h"
#include "scripting/script_host.h"

namespace {

// How long the game may take to end after a SIGTERM: saving and closing take well under a second.
constexpr auto kTerminationGrace = std::chrono::seconds(5);

}  // namespace

CGame::CGame(const SLaunchOptions& options) {
    g_EditorHosted = false;
    ShowSaveFailures(true);
    if (!options.profilesFolder.empty())
        SetProfilesFolder(options.profilesFolder);
    // Both host values 0: the application opens its own window and runs its own loop.
    app = std::make_unique<CQuelpin2App>(0, 0);
    app->InitStandalone();
    // The window system has its handler of SIGTERM now, which asks the main loop to quit.
    platform::EndWhenTerminationIsStuck(kTerminationGrace, [] {
        const std::string call = lua_utils::running_script_call();
        return call.empty() ? std::string() : "the script call \"" + call + "\"";
    });
    host =
        std::make_unique<CBoardCampaignHost>(&GetBoard(), SSessionRequest{options.recordSessions, options.replayRoom});
    AddScreens();
    // The campaign's constructor reads the profile, and the profile's statistics are those of the
    // campaign: the profile comes first, its statistics are loaded once the campaign exists.
    CreateProfile();
    CreateCampaign(options);
    ActivateLastProfile();
    InstallBoardServices();

    app->mWidgetManager->AddWidget(&GetBoard());
    app->mWidgetManager->SetFocus(&GetBoard());
    GetBoard().SetMode(sm_logo);
}

CGame::~CGame() {
    app.reset();
    g_BoardServices = {};
    profile.reset();
    host.reset();
}

CBoard& CGame::GetBoard() const {
    return *app->GetBoard();
}

void CGame::Run() {
    app->StartApp();
}

void CGame::AddScreens() {
    CBoard& board = GetBoard();
    // The slideshow player is the room view's own. The menu's dialog is made when the menu is first
    // shown; its background is the menu's own picture of the cast in their sea.
    board.SetLogoScreen(std::make_unique<CLogoScreen>(&board));
    board.SetRoomInterface(std::make_unique<CGameInterface>(&board));
    board.CreateMainMenu();
}

void CGame::CreateProfile() {
    // No name yet: viewing only, nothing counted or written until a player is chosen.
    profile = std::make_unique<CProfile>(host.get());
    g_ActProfile = profile.get();
    profile->RefreshProfileNames();
}

void CGame::CreateCampaign(const SLaunchOptions& options) {
    auto campaign = std::make_unique<CCampaign>(kDefaultCampaign, host.get());
    campaign->LoadImages();
    campaign->LoadMap();
    GetBoard().SetCampaignScreen(
        std::make_unique<CCampaignScreen>(std::move(campaign), options.showProfilePanel, options.replayRoom));
}

void CGame::ActivateLastProfile() {
    // A profile that was deleted stays named in the settings: only one that still exists is taken.
    const std::string last = g_Settings ? g_Settings->lastProfile : std::string();
    if (!profile->HasProfileName(last))
        return;
    profile->SetActiveProfile(last, true);
    if (g_Campaign)
        g_Campaign->Refresh();
}

void CGame::InstallBoardServices() {
    g_BoardServices.leaveRoom = [](bool solved, bool keepSounds) {
        if (g_Campaign)
            g_Campaign->LeaveRoom(solved, keepSounds);
    };
    g_BoardServices.restartRoom = [] {
        if (g_Campaign)
            g_Campaign->RestartRoom();
    };
    g_BoardServices.isRoomQueueEmpty = [] { return !g_Campaign || g_Campaign->playQueue.empty(); };
    g_BoardServices.isMainMenuRequested = [] { return g_Campaign && g_Campaign->goToMenu; };
    g_BoardServices.clearMainMenuRequest = [] {
        if (g_Campaign)
            g_Campaign->goToMenu = false;
    };
    g_BoardServices.saveProfileStats = [] {
        if (g_ActProfile)
            g_ActProfile->SaveStats();
    };
    g_BoardServices.releaseProfile = [this] { profile.reset(); };
}
