// The campaign map as a screen of the room view, with the profile's name panel over it.
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/key_codes.h"
#include "launcher/campaign_screen.h"
#include "menus/campaign/campaign.h"
#include "menus/campaign_host_double.h"
#include "menus/profile/profile.h"
#include "support/temp_dir.h"

namespace {

// The screen's constructor is given no profile, so the global must point at this one before any
// key arrives.
TEST(CampaignScreen, TabSlidesTheNamePanelInAndEscapeOut) {
    test::TempDir dir;
    test::ScopedWorkingDir cwd{dir.path()};
    std::filesystem::create_directories(dir.path() / "Profiles" / "Ann");
    CCampaignHostDouble host;
    CProfile profile(&host);
    g_ActProfile = &profile;
    profile.RefreshProfileNames();
    CCampaignScreen screen(std::make_unique<CCampaign>(kDefaultCampaign, &host), false, std::string());

    EXPECT_TRUE(screen.KeyDown(Sexy::KEYCODE_TAB, false, false, false));
    EXPECT_TRUE(profile.IsProfilePanelShown());
    EXPECT_EQ(profile.GetPanelSlide(), 0) << "it slides";
    // The key alone leaves the slide at 0; one update moves it to 1.
    screen.Update();
    EXPECT_EQ(profile.GetPanelSlide(), 1);
    screen.KeyDown(Sexy::KEYCODE_ESCAPE, false, false, false);
    EXPECT_FALSE(profile.IsProfilePanelShown());
    EXPECT_TRUE(host.modes.empty()) << "the first Escape only hides the panel";
    // With the panel hidden, the same key now asks the host for the main menu, the one mode
    // recorded.
    screen.KeyDown(Sexy::KEYCODE_ESCAPE, false, false, false);
    EXPECT_EQ(host.modes, std::vector<int>{sm_main_menu});
    // The profile is a local, so the global is cleared before it dies. EXPECT checks never return
    // early, so this line is reached.
    g_ActProfile = nullptr;
}

}  // namespace
