/*
 * Checks the check box and the slider by their logged calls, their public fade and value fields,
 * and drawn pixels. Both fades move by 0.05 an update, so a full one takes 20 updates. The check
 * box tests change the state by click or by SetChecked and follow the fade from the old look to
 * the new. The slider tests mostly share a stage whose thumb travels 100 pixels, so that one pixel
 * of drag is 0.01 of the value.
 */
#include <gtest/gtest.h>

#include "framework/checkbox.h"
#include "framework/cursor.h"
#include "framework/font.h"
#include "framework/slider.h"
#include "widget_stage.h"

namespace {

using Sexy::Checkbox;
using Sexy::Slider;
using test::ListenerLog;
using test::WidgetStage;
using Calls = std::vector<std::string>;

// ---- check box ----------------------------------------------------------------------------------

TEST(Checkbox, ClickTogglesAndTellsUnlessDisabled) {
    WidgetStage s;
    ListenerLog log;
    Checkbox box(nullptr, nullptr, 4, &log);
    box.Resize(10, 10, 20, 20);
    s.wm().AddWidget(&box);
    s.Click(15, 15);
    s.Click(15, 15);
    box.SetChecked(true, false);  // quietly
    box.SetDisabled(true);
    s.Click(15, 15);
    EXPECT_EQ(log.Take(), (Calls{"checked 4 1", "checked 4 0"}));
    EXPECT_TRUE(box.IsChecked());
    // The pointer has not left the box since the first click, and disabling the box does not take
    // the hand cursor away.
    EXPECT_EQ(s.wm().GetCursor(), Sexy::CURSOR_HAND);
}

TEST(Checkbox, AStateChangeReversedMidwayContinuesTheFade) {
    Checkbox box(nullptr, nullptr, 0, nullptr);
    box.SetChecked(true, false);
    EXPECT_EQ(box.mFade, 1.0);
    for (int i = 0; i < 5; ++i)
        box.Update();
    EXPECT_NEAR(box.mFade, 0.75, 1e-9);
    box.SetChecked(false, false);
    // A change of state sets the fade to one minus what it was: 1 - 0 = 1.0 for the first change,
    // 1 - 0.75 = 0.25 here. The old look's share therefore carries on without a jump when the
    // change is reversed midway.
    EXPECT_NEAR(box.mFade, 0.25, 1e-9);
    box.SetChecked(false, false);  // no change, no reversal
    EXPECT_NEAR(box.mFade, 0.25, 1e-9);
    for (int i = 0; i < 20; ++i)
        box.Update();
    // Five steps use up the 0.25; the other fifteen must hold it at exactly 0 and not take it
    // below.
    EXPECT_EQ(box.mFade, 0.0);
}

TEST(Checkbox, PlainLookIsAnOutlinedBoxWithACrossWhenChecked) {
    WidgetStage s(40, 40);
    Checkbox box(nullptr, nullptr, 0, nullptr);
    box.Resize(0, 0, 9, 9);
    s.wm().AddWidget(&box);
    s.Draw();
    EXPECT_EQ(s.Pixel(0, 0), 0xFFFFFFFFu);  // outline
    EXPECT_EQ(s.Pixel(8, 8), 0xFFFFFFFFu);
    EXPECT_EQ(s.Pixel(4, 4), 0xFF505050u);  // background (80, 80, 80)
    box.SetChecked(true, false);
    s.Draw();
    EXPECT_EQ(s.Pixel(4, 4), 0xFFFFFF00u);  // both diagonals cross in the middle
    EXPECT_EQ(s.Pixel(1, 1), 0xFFFFFF00u);
    // This pixel is also on the right edge of the outline, so it shows that the cross covers the
    // outline where they meet.
    EXPECT_EQ(s.Pixel(8, 1), 0xFFFFFF00u);  // the second line runs from (width - 1, 1) to (1, height - 2)
    EXPECT_EQ(s.Pixel(1, 7), 0xFFFFFF00u);
    EXPECT_EQ(s.Pixel(4, 1), 0xFF505050u);
}

TEST(Checkbox, ImageLookCrossFadesFromTheOldImage) {
    WidgetStage s(40, 40);
    auto unchecked = test::SolidImage(10, 10, 0xFF000000);
    auto checked = test::SolidImage(10, 10, 0xFFFFFFFF);
    Checkbox box(unchecked.get(), checked.get(), 0, nullptr);
    box.Resize(0, 0, 30, 20);
    s.wm().AddWidget(&box);
    box.SetChecked(true, false);
    s.Draw();
    EXPECT_EQ(s.Pixel(2, 8), 0xFF000000u);  // image centred vertically: y 5..14; old look fully on
    EXPECT_EQ(s.Pixel(2, 4), 0xFF000000u);  // above the image: the black frame background
    s.Updates(10);
    s.Draw();
    // After ten updates the fade is 0.5, so the black image lies over the white one at alpha
    // trunc(0.5 x 255) = 127, which leaves 255 - 127 = 128.
    EXPECT_NEAR(int(s.Pixel(2, 8) & 255), 255 - 127, 1);
    s.Updates(10);
    s.Draw();
    EXPECT_EQ(s.Pixel(2, 8), 0xFFFFFFFFu);
}

TEST(Checkbox, LabelWidthAddsAQuarterMoreThanTheBox) {
    auto unchecked = test::SolidImage(20, 20, 0xFF000000);
    auto checked = test::SolidImage(22, 20, 0xFFFFFFFF);
    Sexy::SysFont font("SansSerif", 12);
    Checkbox plain(nullptr, nullptr, 0, nullptr);
    plain.Resize(0, 0, 0, 23);
    EXPECT_EQ(plain.GetLabelWidth(), 28);  // trunc(1.25 x 23), no font
    Checkbox box(unchecked.get(), checked.get(), 0, nullptr);
    box.mLabel = "Full screen";
    box.SetFont(&font);
    // The two images differ in width so that the result tells which one counts: the checked
    // image's 22 gives 27, while the unchecked image's 20 would give 25. The box without images
    // above goes by its height, as its width is 0.
    EXPECT_EQ(box.GetLabelWidth(), font.StringWidth("Full screen") + 27);  // trunc(1.25 x 22)
}

// ---- slider -------------------------------------------------------------------------------------

struct SliderStage : WidgetStage {
    SliderStage() : thumb(test::SolidImage(10, 10, 0xFF00FF00)), slider(nullptr, thumb.get(), 9, &log) {
        // The travel is the slider's width less the thumb's, 110 - 10, so the thumb's left edge is
        // at 100 x value.
        slider.Resize(0, 0, 110, 20);  // thumb travel 100 pixels
        wm().AddWidget(&slider);
    }
    ListenerLog log;
    // Must stay declared before the slider: members are initialised in the order of declaration,
    // and the slider's constructor is given thumb.get().
    std::unique_ptr<Sexy::MemoryImage> thumb;
    Slider slider;
};

TEST(Slider, StepsSnapToTheNearestPosition) {
    struct Case {
        int steps;
        double in, out;
    };
    // With n steps the positions are k / (n - 1): for 3 steps 0, 0.5 and 1, so 0.3 x 2 = 0.6
    // rounds to 1 and gives 0.5. With 0 or 1 steps there is no spacing to snap to and the value
    // stays as given, apart from the limits 0 and 1.
    for (const Case& c : {Case{3, 0.3, 0.5}, Case{3, 0.2, 0.0}, Case{3, 0.76, 1.0}, Case{5, 0.6, 0.5},
                          Case{0, 0.3, 0.3}, Case{1, 0.3, 0.3}, Case{0, 1.7, 1.0}, Case{0, -2, 0.0}}) {
        Slider slider(nullptr, nullptr, 0, nullptr);
        slider.mSteps = c.steps;
        slider.SetValue(c.in, false);
        EXPECT_DOUBLE_EQ(slider.mValue, c.out) << c.steps << " steps, " << c.in;
    }
}

TEST(Slider, ClickBesideTheThumbStepsOnceAndEveryReleaseNotifies) {
    SliderStage s;
    s.slider.mSteps = 3;
    s.slider.SetValue(0.5, false);
    s.Press(5, 10);  // left of the thumb at x 50..59
    EXPECT_EQ(s.log.Take(), (Calls{"slider 9 0"}));
    s.Release(5, 10);
    EXPECT_EQ(s.log.Take(), (Calls{"slider 9 0"}));
    // Already at 0: another click changes nothing, and the release still tells.
    s.Click(100, 10);
    s.Click(100, 10);
    // Each click to the right of the thumb moves it by one step of 0.5, from 0 to 0.5 and then to
    // 1, and both its press and its release log the value.
    EXPECT_EQ(s.log.Take(), (Calls{"slider 9 0.5", "slider 9 0.5", "slider 9 1", "slider 9 1"}));
}

TEST(Slider, ContinuousSliderIgnoresClicksBesideTheThumbAndFollowsADrag) {
    SliderStage s;
    s.Click(80, 10);
    EXPECT_EQ(s.log.Take(), (Calls{"slider 9 0"}));  // only the release
    s.Press(3, 10);                                  // on the thumb (0..9), grabbed 3 in
    EXPECT_TRUE(s.slider.mDragging);
    EXPECT_EQ(s.wm().GetCursor(), Sexy::CURSOR_DRAGGING);
    s.Move(28, 10);
    // The thumb keeps the point it was grabbed at under the pointer: (28 - 3) / 100 = 0.25.
    // Without the grab offset the value would jump to 0.28.
    EXPECT_DOUBLE_EQ(s.slider.mValue, 0.25);
    s.Move(500, 10);
    EXPECT_DOUBLE_EQ(s.slider.mValue, 1.0);
    s.Release(500, 10);
    EXPECT_FALSE(s.slider.mDragging);
    // The highlight is full when a drag ends, even with the pointer far from the thumb.
    EXPECT_EQ(s.slider.mFade, 1.0);
    EXPECT_EQ(s.wm().GetCursor(), Sexy::CURSOR_POINTER);
    EXPECT_EQ(s.log.Take(), (Calls{"slider 9 0.25", "slider 9 1", "slider 9 1"}));
}

TEST(Slider, HoverHighlightFadesInOverTheThumbOnly) {
    SliderStage s;
    auto hover = test::SolidImage(10, 10, 0xFFFFFFFF);
    s.slider.mThumbHoverImage = hover.get();
    s.Move(50, 10);  // beside the thumb
    s.Updates(3);
    EXPECT_EQ(s.slider.mFade, 0.0);
    s.Move(5, 10);
    s.Updates(10);
    EXPECT_NEAR(s.slider.mFade, 0.5, 1e-9);
    s.Draw();
    EXPECT_NEAR(int((s.Pixel(5, 10) >> 16) & 255), 127, 1);  // white over green at 127
    s.slider.SetDisabled(true);
    // Disabling ends the hover at once, though the pointer has not moved; the highlight itself
    // still needs its ten updates to fade from 0.5 to 0.
    EXPECT_FALSE(s.slider.mHover);
    s.Updates(10);
    EXPECT_NEAR(s.slider.mFade, 0.0, 1e-9);
}

TEST(Slider, EveryVolumeSurvivesTheTripThroughASlider) {
    // All 256 volumes are tried because a conversion that lost a fraction would bring just some of
    // them back one off.
    for (int volume = 0; volume <= 255; ++volume) {
        Slider slider(nullptr, nullptr, 0, nullptr);
        slider.SetValue(Sexy::SliderValueOfVolume(volume), false);
        EXPECT_EQ(Sexy::VolumeOfSliderValue(slider.mValue), volume);
    }
}

TEST(Slider, TrackKeepsItsEndsAndRepeatsItsMiddle) {
    WidgetStage s(60, 20);
    // A 9-pixel track: left third red, middle third green, right third blue.
    Sexy::MemoryImage track(9, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 9; ++x)
            track.GetBits()[y * 9 + x] = x < 3 ? 0xFFFF0000 : x < 6 ? 0xFF00FF00 : 0xFF0000FF;
    // A clear thumb, so that it does not hide the track's left end.
    auto thumb = test::SolidImage(4, 4, 0x00000000);
    Slider slider(&track, thumb.get(), 0, nullptr);
    slider.Resize(0, 0, 50, 20);
    s.wm().AddWidget(&slider);
    s.Draw();
    EXPECT_EQ(s.Pixel(0, 8), 0xFFFF0000u);
    EXPECT_EQ(s.Pixel(2, 8), 0xFFFF0000u);
    EXPECT_EQ(s.Pixel(3, 8), 0xFF00FF00u);
    // The middle has 50 - 3 - 3 = 44 pixels to fill, which is 14 copies of three pixels and two
    // more, so the last copy must not show beyond x 46.
    EXPECT_EQ(s.Pixel(46, 8), 0xFF00FF00u);  // the middle repeats up to the right end
    EXPECT_EQ(s.Pixel(47, 8), 0xFF0000FFu);
    EXPECT_EQ(s.Pixel(49, 8), 0xFF0000FFu);
    EXPECT_EQ(s.Pixel(20, 7), 0xFF000000u);  // track y = (20 - 4) / 2 = 8
}

}  // namespace
