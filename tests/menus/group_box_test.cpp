/*
 * Drives a GroupBox through a widget manager with injected clicks, updates and draws, then checks
 * its listener calls, its children, its fade and its pixels. GroupStage sets up one box at (10,
 * 20) holding two edit widgets, with a GroupLog as the listener, and most tests act on that stage.
 * The on look is plain blue and the off look plain grey, so a single pixel of the frame tells
 * which look was drawn, or how far the two are mixed.
 */
#include <gtest/gtest.h>

#include "../framework/widget_stage.h"
#include "framework/checkbox.h"
#include "framework/edit_widget.h"
#include "framework/font.h"
#include "menus/widgets/group_box.h"
#include "menus/widgets/group_box_listener.h"

namespace {

using Sexy::GroupBox;

class GroupLog : public Sexy::GroupBoxListener {
public:
    void GroupBoxChecked(int id, bool checked) override {
        mCalls.push_back(std::to_string(id) + (checked ? " on" : " off"));
    }
    std::vector<std::string> mCalls;
};

// Frame pieces: the box 9 x 9 (a third is 3), strip and cap 4 high; each set its own colour.
struct Pieces {
    explicit Pieces(uint32_t argb)
        : box(test::SolidImage(9, 9, argb)), strip(test::SolidImage(2, 4, argb)), cap(test::SolidImage(5, 4, argb)) {}
    std::unique_ptr<Sexy::MemoryImage> box, strip, cap;
};

struct GroupStage : test::WidgetStage {
    GroupStage() : on(0xFF0000FF), off(0xFF808080), group(35, &log), host(36, nullptr), port(37, nullptr) {
        group.mOnBoxImage = on.box.get();
        group.mOnStripImage = on.strip.get();
        group.mOnCapImage = on.cap.get();
        group.mOffBoxImage = off.box.get();
        group.mOffStripImage = off.strip.get();
        group.mOffCapImage = off.cap.get();
        group.Resize(10, 20, 200, 100);
        group.CreateCheckbox(nullptr, nullptr);
        group.SetLabel("Use a proxy");
        group.SetLayout(4, -8, 4);
        host.Resize(20, 40, 80, 20);
        port.Resize(110, 40, 40, 20);
        group.AddWidget(&host);
        group.AddWidget(&port);
        wm().AddWidget(&group);
    }
    // Members are destroyed from the last to the first, so the group goes before the images and
    // the log it points to, and the widget manager in the base class goes last.
    Pieces on, off;
    GroupLog log;
    GroupBox group;
    Sexy::EditWidget host, port;
};

TEST(GroupBox, TitleCheckboxSwitchesTheContentOffAndBack) {
    GroupStage s;
    Sexy::Checkbox* box = s.group.GetCheckbox();
    ASSERT_TRUE(box);
    EXPECT_TRUE(s.group.HasWidget(box));
    EXPECT_TRUE(box->IsChecked());
    EXPECT_EQ(box->mX, 4 + 3);  // left margin + a third of the box image
    EXPECT_EQ(box->mHeight, GroupBox::kDefaultCheckboxHeight);

    // The check box's place is relative to the group, so the group's corner is added: with mX 7
    // the click lands at (19, 25).
    s.Click(10 + box->mX + 2, 20 + 5);
    EXPECT_EQ(s.log.mCalls, (std::vector<std::string>{"35 off"}));
    EXPECT_TRUE(s.group.IsOff());
    EXPECT_TRUE(s.host.mDisabled);
    EXPECT_TRUE(s.port.mDisabled);
    EXPECT_FALSE(box->mDisabled);
    // The fade is the share of the old look still showing: 1 right after the switch, and down to 0
    // within 20 updates.
    EXPECT_EQ(s.group.mFade, 1.0);
    s.Updates(20);
    EXPECT_NEAR(s.group.mFade, 0.0, 1e-9);

    s.Click(10 + box->mX + 2, 20 + 5);
    EXPECT_EQ(s.log.mCalls.back(), "35 on");
    EXPECT_FALSE(s.host.mDisabled);
}

TEST(GroupBox, SettingTheSameStateTellsNobodyButReappliesTheChildren) {
    GroupStage s;
    s.host.SetDisabled(true);
    // The first argument is true for off, so this asks for the on state the box already has. No
    // call and no fade follow, yet the host disabled by hand is enabled again.
    s.group.SetChecked(false, true);
    EXPECT_TRUE(s.log.mCalls.empty());
    EXPECT_EQ(s.group.mFade, 0.0);
    EXPECT_FALSE(s.host.mDisabled);
    // Quietly off, then the box disabled: the check box follows the disabling alone.
    s.group.SetChecked(true, false);
    EXPECT_TRUE(s.log.mCalls.empty());
    EXPECT_FALSE(s.group.GetCheckbox()->IsChecked());
    s.group.SetDisabled(true);
    s.group.SetChecked(false, false);
    EXPECT_TRUE(s.host.mDisabled);  // still disabled with the box
    EXPECT_TRUE(s.group.GetCheckbox()->mDisabled);
}

TEST(GroupBox, FrameCrossFadesBetweenTheLooksAndTheLabelColourFollows) {
    GroupStage s;
    s.group.SetLabelColors(Sexy::Color(107, 191, 255), Sexy::Color(133, 133, 133));
    s.Draw();
    // The frame starts 8 below the top (title offset -8); its left edge is the on colour.
    EXPECT_EQ(s.Pixel(10, 20 + 7), 0xFF000000u);
    EXPECT_EQ(s.Pixel(10, 20 + 8), 0xFF0000FFu);
    s.group.SetChecked(true, false);
    s.Updates(10);
    s.Draw();
    const uint32_t mid = s.Pixel(10, 60);
    // After 10 of 20 updates the old blue is drawn at alpha 127 over the grey: (128 * 128 + 255 *
    // 127) / 255 gives 191.
    EXPECT_NEAR(int(mid & 255), (0x80 * 128 + 0xFF * 127) / 255, 1);  // grey with blue at 127
    // Halfway between the on and the off colour.
    const Sexy::Color label = s.group.GetCheckbox()->mCheckColor;
    // The midpoints of the two label colours: (107 + 133) / 2 = 120, (191 + 133) / 2 = 162 and
    // (255 + 133) / 2 = 194.
    EXPECT_NEAR(label.mRed, 120, 1);
    EXPECT_NEAR(label.mGreen, 162, 1);
    EXPECT_NEAR(label.mBlue, 194, 1);
    s.Updates(10);
    s.Draw();
    EXPECT_EQ(s.Pixel(10, 60), 0xFF808080u);
    EXPECT_EQ(s.group.GetCheckbox()->mCheckColor, Sexy::Color(133, 133, 133));
}

TEST(GroupBox, MissingImagesOfTheCurrentLookDrawNoFrame) {
    GroupStage s;
    s.group.mOnCapImage = nullptr;
    s.Draw();
    // This pixel lies on the left edge, which is blue when all three images are there; one missing
    // image drops the whole frame.
    EXPECT_EQ(s.Pixel(10, 60), 0xFF000000u);
}

TEST(GroupBox, LetsGoOfItsContentWhenDestroyed) {
    test::WidgetStage s;
    // Declared outside the block so that it outlives the group and can be asked afterwards whether
    // it still points to a parent or a manager.
    Sexy::EditWidget child(1, nullptr);
    {
        GroupBox group(1, nullptr);
        group.CreateCheckbox(nullptr, nullptr);
        group.AddWidget(&child);
        s.wm().AddWidget(&group);
    }
    EXPECT_EQ(child.GetParent(), nullptr);
    EXPECT_EQ(child.GetWidgetManager(), nullptr);
}

}  // namespace
