/*
 * Feeds simulated pointer input to a button on a stage and checks what comes out: the calls its
 * listener logs, the cursor, the keyboard focus and the drawn pixels. Take hands over the logged
 * calls and empties the log, so an expected list holds just the calls since the Take before it.
 * The pointer stays where the last event left it, which decides whether the next press logs an
 * enter first. Fades advance with Updates, and a test calls Draw before it reads pixels.
 */
#include <gtest/gtest.h>

#include "framework/button_widget.h"
#include "framework/cursor.h"
#include "framework/edit_widget.h"
#include "widget_stage.h"

namespace {

using Sexy::ButtonWidget;
using test::ListenerLog;
using test::WidgetStage;
using Calls = std::vector<std::string>;

// The button has id 7, the number in the logged calls, and covers x 10..49 and y 10..29: (20, 15)
// is on it, (100, 100) is not.
struct ButtonStage : WidgetStage {
    ButtonStage() : button(7, &log) {
        button.Resize(10, 10, 40, 20);
        wm().AddWidget(&button);
    }
    ListenerLog log;
    ButtonWidget button;
};

TEST(ButtonWidget, DepressOnlyWhenReleasedOverTheButtonItWentDownOn) {
    ButtonStage s;
    s.Click(20, 15);
    EXPECT_EQ(s.log.Take(), (Calls{"enter 7", "press 7 1", "depress 7"}));

    // Pressed, dragged off and released outside: no click.
    s.Press(20, 15);
    // The pointer was still over the button from the click before, so the press logged no new
    // enter. This release outside leaves the pointer off it, so the next press does.
    s.Release(100, 100);
    EXPECT_EQ(s.log.Take(), (Calls{"press 7 1", "leave 7"}));

    // Off and back on before the release: a click.
    s.Press(20, 15);
    s.Move(100, 100);
    s.Release(25, 15);
    EXPECT_EQ(s.log.Take(), (Calls{"enter 7", "press 7 1", "leave 7", "enter 7", "depress 7"}));

    // A release that never had its press (it went down elsewhere) clicks nothing.
    s.Move(200, 200);
    s.wm().MouseDown(200, 200, 1);
    // Emptied here so that the count below sees only what the release causes.
    s.log.Take();
    s.Release(20, 15);
    EXPECT_EQ(s.log.Count("depress"), 0);
}

TEST(ButtonWidget, ReportsSignedClickCountsAndTicksWhileHeldOver) {
    ButtonStage s;
    s.Press(20, 15, 2);
    s.Updates(3);
    s.Move(100, 100);  // held, but off the button
    s.Updates(2);
    s.Release(100, 100, 2);
    s.Press(20, 15, -1);
    s.Release(20, 15, -1);
    // Three updates over the button give three ticks, the two off it none. The press passes its
    // count on with the sign, -1 here; a depress carries no count.
    EXPECT_EQ(s.log.Take(), (Calls{"enter 7", "press 7 2", "tick 7", "tick 7", "tick 7", "leave 7", "enter 7",
                                   "press 7 -1", "depress 7"}));
}

TEST(ButtonWidget, DisabledButtonReportsNoClick) {
    ButtonStage s;
    s.button.SetDisabled(true);
    s.Click(20, 15);
    s.Updates(2);
    EXPECT_EQ(s.log.Count("press") + s.log.Count("depress") + s.log.Count("tick"), 0);
}

TEST(ButtonWidget, ClickLeavesTheKeyboardFocusWhereItWas) {
    ButtonStage s;
    Sexy::EditWidget edit(1, nullptr);
    edit.Resize(100, 100, 50, 20);
    s.wm().AddWidget(&edit);
    s.Click(110, 110);
    ASSERT_EQ(s.wm().GetFocus(), &edit);
    s.Click(20, 15);
    EXPECT_EQ(s.wm().GetFocus(), &edit);
}

TEST(ButtonWidget, ShowsTheHandCursorWhileThePointerIsOverIt) {
    ButtonStage s;
    std::vector<int> shown;
    s.wm().SetCursorHandler([&shown](int kind) { shown.push_back(kind); });
    s.Move(20, 15);
    EXPECT_EQ(s.wm().GetCursor(), Sexy::CURSOR_HAND);
    s.Move(100, 100);
    EXPECT_EQ(s.wm().GetCursor(), Sexy::CURSOR_POINTER);
    EXPECT_EQ(shown, (std::vector<int>{Sexy::CURSOR_HAND, Sexy::CURSOR_POINTER}));
}

TEST(ButtonWidget, PointerOverImageFadesInAndOutAtItsOwnSpeeds) {
    ButtonStage s;
    auto normal = test::SolidImage(40, 20, 0xFFFF0000);
    auto over = test::SolidImage(40, 20, 0xFF0000FF);
    s.button.mButtonImage = normal.get();
    s.button.mOverImage = over.get();
    s.button.mOverAlphaFadeInSpeed = 0.1;
    s.button.mOverAlphaSpeed = 0.05;

    s.Move(20, 15);
    s.Updates(5);
    EXPECT_NEAR(s.button.mOverAlpha, 0.5, 1e-9);
    s.Draw();
    // The over image at alpha trunc(0.5 x 255) = 127 over opaque red.
    const uint32_t mixed = s.Pixel(30, 20);
    EXPECT_EQ(mixed >> 24, 0xFFu);
    EXPECT_NEAR(int((mixed >> 16) & 255), 255 - 127, 1);
    EXPECT_NEAR(int(mixed & 255), 127, 1);

    s.Updates(10);
    // Ten more steps of 0.1 would carry 0.5 to 1.5, but the fade stops at 1.0 exactly, hence the
    // exact comparison. On the way out four steps of 0.05 give 0.8.
    EXPECT_EQ(s.button.mOverAlpha, 1.0);
    s.Move(100, 100);
    s.Updates(4);
    EXPECT_NEAR(s.button.mOverAlpha, 0.8, 1e-9);
    s.Updates(100);
    EXPECT_EQ(s.button.mOverAlpha, 0.0);
    s.Draw();
    EXPECT_EQ(s.Pixel(30, 20), 0xFFFF0000u);
}

TEST(ButtonWidget, PressedAndDisabledLooksUseTheirImages) {
    ButtonStage s;
    auto normal = test::SolidImage(40, 20, 0xFFFF0000);
    auto down = test::SolidImage(40, 20, 0xFF00FF00);
    auto disabled = test::SolidImage(40, 20, 0xFF808080);
    s.button.mButtonImage = normal.get();
    s.button.mDownImage = down.get();
    s.button.mDisabledImage = disabled.get();
    s.Press(20, 15);
    s.Draw();
    EXPECT_EQ(s.Pixel(12, 12), 0xFF00FF00u);
    s.Move(100, 100);  // held, but off it: the normal look
    s.Draw();
    EXPECT_EQ(s.Pixel(12, 12), 0xFFFF0000u);
    s.Release(100, 100);
    s.button.SetDisabled(true);
    s.Draw();
    EXPECT_EQ(s.Pixel(12, 12), 0xFF808080u);
}

}  // namespace
