// The panel of profile names over the campaign map.
#include <gtest/gtest.h>

#include <filesystem>

#include "campaign_host_double.h"
#include "framework/graphics.h"
#include "graphics/graphics.h"
#include "graphics/image.h"
#include "menus/profile/profile.h"
#include "support/temp_dir.h"

namespace {

// Walks the panel of profile names through showing, hiding, sliding, clicks and drawing, with
// three profile folders in a temporary directory and "Ann" active and allowed to write. The host
// is declared before the profile, which keeps a pointer to it, so it is also destroyed after it.
class ProfilePanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"Ann", "Bob", "Cleo"})
            std::filesystem::create_directories(dir.path() / "Profiles" / name);
        // The folders must exist by now, because the panel lists the names this call finds.
        profile.RefreshProfileNames();
        profile.SetActiveProfile("Ann", true);
    }
    // A profile saves when it is destroyed; the lock keeps it from doing so here.
    void TearDown() override { profile.LockStatistics(); }
    int LineHeight() const { return graphics.GetTextStyle(ts_normal)->GetTextHeight(); }

    test::TempDir dir;
    test::ScopedWorkingDir cwd{dir.path()};
    CGraphics graphics{nullptr};
    CCampaignHostDouble host;
    CProfile profile{&host};
};

TEST_F(ProfilePanelTest, ItSlidesInOverTwentyFiveStepsOrJumps) {
    profile.ShowProfilePanel(true, true);
    for (int i = 0; i < 24; ++i)
        profile.UpdateProfilePanel();
    EXPECT_EQ(profile.GetPanelSlide(), 24);
    profile.UpdateProfilePanel();
    profile.UpdateProfilePanel();
    EXPECT_EQ(profile.GetPanelSlide(), 25);
    // Twenty-six updates gave 25 marks: a panel that has arrived must not go on marking the host
    // dirty.
    EXPECT_EQ(host.dirtyMarks, 25);
    profile.ShowProfilePanel(false, false);
    EXPECT_EQ(profile.GetPanelSlide(), 0);
    profile.ShowProfilePanel(true, false);
    EXPECT_EQ(profile.GetPanelSlide(), 25);
}

TEST_F(ProfilePanelTest, WithoutNamesItIsHiddenAtOnce) {
    profile.ShowProfilePanel(true, false);
    std::filesystem::remove_all(dir.path() / "Profiles");
    profile.RefreshProfileNames();
    // A slide is asked for, yet with no names left the panel is at 0 without a single update.
    profile.ShowProfilePanel(false, true);
    EXPECT_FALSE(profile.IsProfilePanelShown());
    EXPECT_EQ(profile.GetPanelSlide(), 0);
}

TEST_F(ProfilePanelTest, AClickedNameIsLookedAtWithoutPlayingForIt) {
    profile.ShowProfilePanel(true, false);
    const int left = host.width - 200;
    EXPECT_FALSE(profile.ProfilePanelMouseDown(left - 5, 20 + LineHeight(), 1, false, false, false));
    EXPECT_FALSE(profile.IsProfilePanelShown());  // any click hides it
    EXPECT_EQ(profile.GetName(), "Ann");

    profile.ShowProfilePanel(true, false);
    // Rows start at y 20, so one pixel past 20 + LineHeight() falls in the second row, "Bob".
    EXPECT_TRUE(profile.ProfilePanelMouseDown(left + 10, 21 + LineHeight(), 1, false, false, false));
    EXPECT_EQ(profile.GetName(), "Bob");
    EXPECT_TRUE(profile.IsViewingOnly());
    EXPECT_FALSE(profile.IsProfilePanelShown());
    // Sliding out, it still takes clicks while more than half in.
    EXPECT_TRUE(profile.ProfilePanelMouseDown(left + 10, 21, 1, false, false, false));
    EXPECT_EQ(profile.GetName(), "Ann");
    // Going back to "Ann" by a click does not restore the right to write that SetUp gave her.
    EXPECT_FALSE(profile.CanWrite());
}

TEST_F(ProfilePanelTest, ItDrawsItsNamesOverAShadeAtTheRightEdge) {
    CImage screen;
    screen.Create(host.width, host.height);
    screen.FillRect(0, 0, host.width, host.height, CColor(200, 200, 200, 255), 0);
    Sexy::Graphics frame(screen.GetMemoryImage());
    graphics.SetGraphics(&frame);
    profile.DrawProfilePanel();  // not shown: nothing
    EXPECT_EQ(screen.GetBits()[21 * host.width + host.width - 195], 0xFFC8C8C8u);
    profile.ShowProfilePanel(true, false);
    profile.DrawProfilePanel();
    // Last pixel line of the three rows; the shade must have darkened its red byte from 200.
    const uint32_t shaded = screen.GetBits()[(20 + 3 * LineHeight() - 1) * host.width + host.width - 45];
    EXPECT_LT((shaded >> 16) & 255, 200u);
    EXPECT_EQ(screen.GetBits()[(21 + 3 * LineHeight()) * host.width + host.width - 45], 0xFFC8C8C8u);
    // The frame is a local, so the graphics object must let go of it before the test returns.
    graphics.SetGraphics(nullptr);
}

}  // namespace
