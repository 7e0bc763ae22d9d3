/*
 * Drives a thumbnail widget with simulated mouse input and checks the calls its listener gets and
 * the pixels it draws. Every test builds its own ThumbStage, which puts the widget at (20, 20)
 * with a size of 60 by 40, so the pixel positions are stage coordinates with that offset included.
 * Input changes the widget's state at once, a drawn frame shows it, and the highlight moves only
 * with the stage's updates.
 */
#include <gtest/gtest.h>

#include "../framework/widget_stage.h"
#include "menus/widgets/thumbnail_widget.h"

namespace {

using Sexy::ThumbnailWidget;
using Calls = std::vector<std::string>;

// The log is declared before the widget that keeps its address, so it is built first and destroyed
// last.
struct ThumbStage : test::WidgetStage {
    ThumbStage() : thumb(1003, &log) {
        thumb.Resize(20, 20, 60, 40);
        wm().AddWidget(&thumb);
    }
    test::ListenerLog log;
    ThumbnailWidget thumb;
};

TEST(ThumbnailWidget, ReportsLikeAButtonAndKeepsAPressReleasedOutside) {
    ThumbStage s;
    s.Click(30, 30);
    EXPECT_EQ(s.log.Take(), (Calls{"enter 1003", "press 1003 1", "depress 1003"}));
    s.Press(30, 30, 2);
    // Released outside, the button logs no "depress", and mPressed stays set after the mouse has
    // left.
    s.Release(200, 200, 2);
    EXPECT_EQ(s.log.Take(), (Calls{"press 1003 2", "leave 1003"}));
    EXPECT_TRUE(s.thumb.mPressed);
    s.thumb.SetDisabled(true);
    s.Click(30, 30);
    EXPECT_EQ(s.log.Count("press") + s.log.Count("depress"), 0);
}

TEST(ThumbnailWidget, WithoutImagesDrawsTheGreyCrossedPlaceholder) {
    ThumbStage s;
    s.Draw();
    EXPECT_EQ(s.Pixel(20, 20), 0xFF000000u);  // the diagonals' start
    EXPECT_EQ(s.Pixel(21, 20), 0xFFC0C0C0u);
    EXPECT_EQ(s.Pixel(20 + 58, 20), 0xFF000000u);  // both diagonals end one short of the edge
    EXPECT_EQ(s.Pixel(20 + 59, 25), 0xFF000000u);  // the last column is left out (black frame)
    EXPECT_EQ(s.Pixel(25, 20 + 39), 0xFF000000u);
    EXPECT_EQ(s.Pixel(40, 21), 0xFFC0C0C0u);
}

TEST(ThumbnailWidget, ImageIsCentredShiftedWhilePressedAndHighlightTakesFortyUpdates) {
    ThumbStage s;
    auto picture = test::SolidImage(20, 10, 0xFF00FF00);
    auto hover = test::SolidImage(40, 40, 0xFFFFFFFF);  // drawn at the picture's size
    s.thumb.mImage = picture.get();
    s.thumb.mHoverImage = hover.get();
    s.Draw();
    EXPECT_EQ(s.Pixel(40, 35), 0xFF00FF00u);  // (60 - 20) / 2 = 20 in, (40 - 10) / 2 = 15 down
    EXPECT_EQ(s.Pixel(39, 35), 0xFF000000u);
    EXPECT_EQ(s.Pixel(59, 44), 0xFF00FF00u);
    EXPECT_EQ(s.Pixel(60, 44), 0xFF000000u);

    // The picture's corner moves from (40, 35) to (42, 37).
    s.Press(45, 40);
    s.Draw();
    EXPECT_EQ(s.Pixel(42, 37), 0xFF00FF00u);  // two pixels right and down
    EXPECT_EQ(s.Pixel(41, 36), 0xFF000000u);
    s.Release(45, 40);

    // The mouse is still over the widget after the release, so these updates raise the highlight.
    // The end value is compared with a tolerance because fractional steps need not add up to
    // exactly 1.
    s.Updates(39);
    EXPECT_LT(s.thumb.mFade, 1.0);
    s.Updates(1);
    EXPECT_NEAR(s.thumb.mFade, 1.0, 1e-9);
    s.Draw();
    EXPECT_EQ(s.Pixel(40, 35), 0xFFFFFFFFu);
    EXPECT_EQ(s.Pixel(39, 35), 0xFF000000u);  // the highlight keeps the picture's size
    s.Move(200, 200);
    s.Updates(39);
    EXPECT_GT(s.thumb.mFade, 0.0);
    s.Updates(1);
    EXPECT_NEAR(s.thumb.mFade, 0.0, 1e-9);
}

TEST(ThumbnailWidget, DisabledImageReplacesEverything) {
    ThumbStage s;
    auto picture = test::SolidImage(20, 10, 0xFF00FF00);
    auto disabled = test::SolidImage(20, 10, 0xFF404040);
    s.thumb.mImage = picture.get();
    s.thumb.mDisabledImage = disabled.get();
    s.thumb.SetDisabled(true);
    s.Draw();
    // The disabled image is centred like the normal one, so its corner is again at (40, 35).
    EXPECT_EQ(s.Pixel(40, 35), 0xFF404040u);
}

}  // namespace
