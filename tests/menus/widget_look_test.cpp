// One frame of a dialog holding every kind of control, drawn in the plain looks. The frame is
// written as a PNG (to $QP2_WIDGET_FRAME when set, for a look by eye).
#include <gtest/gtest.h>

#include <cstdlib>

#include "../framework/widget_stage.h"
#include "framework/button_widget.h"
#include "framework/checkbox.h"
#include "framework/dialog.h"
#include "framework/edit_widget.h"
#include "framework/font.h"
#include "framework/list_widget.h"
#include "framework/scrollbar_widget.h"
#include "framework/slider.h"
#include "menus/widgets/group_box.h"
#include "support/temp_dir.h"

namespace {

using Sexy::Color;
using Sexy::Rect;

// A frame image with a dark rim and a lighter, graded middle.
std::unique_ptr<Sexy::MemoryImage> FrameImage() {
    auto image = std::make_unique<Sexy::MemoryImage>(30, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            // The rim is three pixels wide on each side, leaving a middle of 24 by 24.
            const bool rim = x < 3 || y < 3 || x >= 27 || y >= 27;
            // The rim's shade 0x20 gives the colour 0xFF205070, which the test looks for at the
            // dialog's corner. In the middle the shade grows with the row: row 15 has 0x3F and so
            // 0xFF3F6F8F. The largest shade there is 0x4A, and 0x4A + 0x50 = 0x9A still fits one
            // byte, so no channel spills into the next.
            const uint32_t shade = rim ? 0x20 : uint32_t(0x30 + y);
            image->GetBits()[y * 30 + x] = 0xFF000000u | (shade << 16) | ((shade + 0x30) << 8) | (shade + 0x50);
        }
    return image;
}

// Whether anything inside `area` differs from the colour at its top-left corner.
bool DrewSomething(const test::WidgetStage& s, const Rect& area) {
    // The corner pixel is the reference, so an area filled evenly with one colour counts as not
    // drawn. The area must lie inside the stage and hold at least one pixel.
    const uint32_t first = s.Pixel(area.mX, area.mY);
    for (int y = area.mY; y < area.mY + area.mHeight; ++y)
        for (int x = area.mX; x < area.mX + area.mWidth; ++x)
            if (s.Pixel(x, y) != first)
                return true;
    return false;
}

TEST(WidgetLook, ADialogWithEveryControlDrawsEachInItsPlace) {
    test::WidgetStage s(480, 360);
    test::ListenerLog log;
    Sexy::SysFont font("SansSerif", 12);
    // The dialog gets a bare pointer to this image. Being declared first, the image outlives the
    // dialog.
    auto frame = FrameImage();

    Sexy::Dialog dialog(frame.get(), nullptr, 64, true, "Settings", "Every control of the widget set, in one frame.",
                        "", Sexy::Dialog::BUTTONS_YES_NO);
    dialog.SetFont(&font);
    dialog.SetButtonFont(&font);
    dialog.SetColor(Sexy::Dialog::COLOR_HEADER, Color(255, 255, 255));
    dialog.SetColor(Sexy::Dialog::COLOR_LINES, Color(107, 191, 255));
    dialog.mButtonHeight = 28;
    // On the 480 by 360 stage the dialog covers columns 20 to 459 and rows 10 to 349, which leaves
    // a margin for the checks that nothing is drawn outside. The controls' own positions below are
    // relative to this corner.
    dialog.Resize(20, 10, 440, 340);

    Sexy::EditWidget name(2, &log);
    name.SetFont(&font);
    name.mTextOffset = 4;
    name.SetText("Player One");
    name.Resize(30, 80, 180, 26);
    Sexy::EditWidget password(3, &log);
    password.SetFont(&font);
    password.mPasswordChar = '*';
    password.SetText("secret");
    password.Resize(30, 114, 180, 26);

    Sexy::ListWidget list(24, &font, &log);
    list.mInsetX = 6;
    list.mInsetY = 6;
    list.Resize(230, 80, 160, 110);
    // List and scrollbar refer to each other: the bar reports to the list, and the list gets the
    // bar through SetScrollbar.
    Sexy::ScrollbarWidget bar(14, &list);
    // The bar hides itself when there is nothing to scroll, so its being visible later shows that
    // the lines overflow the list.
    bar.SetInvisIfNoScroll(true);
    bar.Resize(394, 80, 18, 110);
    list.SetScrollbar(&bar);
    for (const char* mode : {"640 x 480", "800 x 600", "1024 x 768", "1280 x 720", "1280 x 1024", "1600 x 900",
                             "1920 x 1080", "2560 x 1440"})
        list.AddLine(mode);
    list.SetSelect(2);

    Sexy::Checkbox fullScreen(nullptr, nullptr, 26, &log);
    fullScreen.SetChecked(true, false);
    fullScreen.Resize(30, 152, 18, 18);
    Sexy::Slider slider(nullptr, nullptr, 29, &log);
    slider.SetValue(0.6, false);
    slider.Resize(60, 150, 150, 22);

    Sexy::GroupBox proxy(35, nullptr);
    // The three images have one flat colour; the test asks whether the box is drawn, not how its
    // border is put together.
    auto groupBox = test::SolidImage(9, 9, 0xFF5A8FC0);
    auto groupStrip = test::SolidImage(3, 3, 0xFF5A8FC0);
    auto groupCap = test::SolidImage(3, 3, 0xFF5A8FC0);
    proxy.mOnBoxImage = groupBox.get();
    proxy.mOnStripImage = groupStrip.get();
    proxy.mOnCapImage = groupCap.get();
    proxy.CreateCheckbox(nullptr, nullptr);
    proxy.SetFont(&font);
    proxy.SetLabel("Use a proxy");
    proxy.SetLabelColors(Color(107, 191, 255), Color(133, 133, 133));
    proxy.SetLayout(4, -8, 4);
    proxy.Resize(30, 200, 380, 70);
    Sexy::EditWidget host(36, &log);
    host.SetFont(&font);
    host.SetText("proxy.example.invalid");
    host.Resize(20, 26, 220, 26);
    // The edit field is a child of the group box and not of the dialog, so its position counts
    // from the box's corner. That is why it is missing from the list of the dialog's controls and
    // is checked by itself at the end.
    proxy.AddWidget(&host);

    // The dialog goes to the stage's widget manager and the controls go to the dialog, so one draw
    // of the stage reaches them all.
    s.wm().AddWidget(&dialog);
    for (Sexy::Widget* control :
         std::initializer_list<Sexy::Widget*>{&name, &password, &list, &bar, &fullScreen, &slider, &proxy})
        dialog.AddWidget(control);
    s.Move(60, 20 + 10 + 80 + 20 + 5);  // over the second list line
    s.Draw();

    test::TempDir dir;
    // The picture goes to a temporary folder, so writing a PNG is tested on every run even when no
    // copy is wanted.
    EXPECT_TRUE(Sexy::WritePng(s.Draw(), (dir.path() / "widgets.png").string()));
    if (const char* keep = std::getenv("QP2_WIDGET_FRAME"))
        Sexy::WritePng(s.Draw(), keep);

    // Outside the dialog nothing is drawn; inside, every control shows in its own rectangle.
    EXPECT_EQ(s.Pixel(10, 5), 0xFF000000u);
    EXPECT_EQ(s.Pixel(470, 355), 0xFF000000u);
    EXPECT_EQ(s.Pixel(20, 10), 0xFF205070u);  // the frame's rim corner
    // Turns a control's position within the dialog into stage coordinates by adding the dialog's
    // corner: the name field at (30, 80) is looked up at (50, 90).
    const auto inDialog = [](const Sexy::Widget& w) { return Rect(20 + w.mX, 10 + w.mY, w.mWidth, w.mHeight); };
    // The Yes and No buttons belong to the dialog, which makes and places them itself; they join
    // the seven controls added here.
    for (const Sexy::Widget* control :
         std::initializer_list<const Sexy::Widget*>{&name, &password, &list, &bar, &fullScreen, &slider, &proxy,
                                                    dialog.mYesButton.get(), dialog.mNoButton.get()})
        EXPECT_TRUE(DrewSomething(s, inDialog(*control))) << "control " << control->mId;
    EXPECT_TRUE(bar.mVisible);  // eight lines do not fit
    // Two offsets add up, the dialog's and the group box's: 20 + 30 = 50 across and 10 + 200 = 210
    // down. The field at (20, 26) in the box is therefore at (70, 236) on the stage.
    EXPECT_TRUE(DrewSomething(s, Rect(50 + host.mX, 210 + host.mY, host.mWidth, host.mHeight)));
}

}  // namespace
