// Digests of fixed frames of the main menu, of the campaign map and of the first tutorial room: 120
// host passes of each
// on the stepped clock, a digest of the frame every 20. The drawing code is changed without
// changing a pixel when the digests of the tree before and after the change are the same:
//   build/bench/qp2_frame_digests > before.txt      (with the tree before)
//   build/bench/qp2_frame_digests | diff before.txt -
// With --png DIR the frames are written there too, to be looked at. The sample game's data is found
// from any working folder (game_folder.h).
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/app.h"
#include "app/board.h"
#include "framework/image.h"
#include "hosted_menu.h"
#include "launcher/board_campaign_host.h"
#include "launcher/campaign_screen.h"
#include "menus/campaign/campaign.h"
#include "menus/main_menu/main_menu.h"
#include "platform/clock.h"
#include "room/active_room.h"
#include "room/model/room.h"

namespace {

using bench::HostedMenu;

constexpr int kPasses = 120;
constexpr int kPassesADigest = 20;

// FNV-1a over the frame's pixels.
uint64_t Digest(const Sexy::Image& image) {
    constexpr uint64_t kOffset = 1469598103934665603ull, kPrime = 1099511628211ull;
    uint64_t digest = kOffset;
    const uint32_t* bits = image.GetBits();
    for (size_t i = 0; i < size_t(image.GetWidth()) * size_t(image.GetHeight()); ++i)
        digest = (digest ^ bits[i]) * kPrime;
    return digest;
}

void Passes(CQuelpin2App& app, const std::string& what, const std::string& pngFolder) {
    for (int pass = 1; pass <= kPasses; ++pass) {
        platform::StepClock(CBoard::kRoomStepMs);
        PerformAppMainLoopPass(app);
        if (pass % kPassesADigest != 0)
            continue;
        const Sexy::Image& frame = *app.GetScreenImage();
        std::printf("%s pass %d %016llx\n", what.c_str(), pass, static_cast<unsigned long long>(Digest(frame)));
        if (!pngFolder.empty())
            Sexy::WritePng(frame, pngFolder + "/" + what + std::to_string(pass) + ".png");
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string pngFolder, only;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--png" && i + 1 < argc)
            pngFolder = std::filesystem::absolute(argv[++i]).string();
        else
            only = arg;
    }
    if (only.empty() || only == "menu") {
        HostedMenu hosted;
        if (!hosted.app || hosted.shownThumbnails != CMainDlgInspector::kThumbnails) {
            std::fprintf(stderr, "the menu's gallery did not show its thumbnails\n");
            return 1;
        }
        // Into the middle of a cross-fade, as the menu benchmark.
        for (int i = 0; i < CMainMenu::kUpdatesPerFrame / 2; ++i)
            g_MainMenu->Update();
        Passes(*hosted.app, "menu", pngFolder);
    }
    if (only.empty() || only == "map") {
        HostedMenu hosted;
        if (!hosted.app || !g_MainMenu) {
            std::fprintf(stderr, "the menu did not start\n");
            return 1;
        }
        // The map screen as the game makes it; the host outlives the campaign, which the board owns.
        CBoard& board = *hosted.app->GetBoard();
        CBoardCampaignHost campaignHost(&board, {});
        auto campaign = std::make_unique<CCampaign>("default", &campaignHost);
        campaign->LoadImages();
        campaign->LoadMap();
        campaign->Refresh();
        board.SetCampaignScreen(std::make_unique<CCampaignScreen>(std::move(campaign), false, std::string()));
        g_MainMenu->GoToCampaignMap();
        // A new player is sent into the first mission; this one stays on the map.
        g_Campaign->playQueue.clear();
        Passes(*hosted.app, "map", pngFolder);
        board.SetCampaignScreen(nullptr);
    }
    if (only.empty() || only == "room") {
        bench::HostedApp host;
        if (!host.app || !LoadRoomFile("Rooms/tutorial0.txt")) {
            std::fprintf(stderr, "the sample room did not load\n");
            return 1;
        }
        g_ActRoom->EnterGameMode(true, false, false, false);
        Passes(*host.app, "room", pngFolder);
    }
    return 0;
}
