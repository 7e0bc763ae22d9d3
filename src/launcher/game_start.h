// The standalone game: the application with every screen, the player's profile and the built-in
// campaign, started in a fixed order because each step needs what the one before made.
#pragma once

#include <memory>

#include "launcher/board_campaign_host.h"
#include "launcher/launch_options.h"

class CBoard;
class CProfile;
class CQuelpin2App;

class CGame {
public:
    // Builds the game in the working folder, which must be the data folder, and shows the logo.
    explicit CGame(const SLaunchOptions& options);
    // Deletes the application, which saves the profile's statistics and the settings.
    ~CGame();
    CGame(const CGame&) = delete;
    CGame& operator=(const CGame&) = delete;

    // The application's loop at 100 updates a second until the game is quit or its window closed.
    void Run();

    CQuelpin2App& GetApp() const { return *app; }
    CBoard& GetBoard() const;

private:
    void AddScreens();
    void CreateProfile();
    void CreateCampaign(const SLaunchOptions& options);
    void ActivateLastProfile();
    void InstallBoardServices();

    // The host outlives the application: the campaign and the profile observe it until they go.
    std::unique_ptr<CBoardCampaignHost> host;
    std::unique_ptr<CProfile> profile;
    std::unique_ptr<CQuelpin2App> app;
};
