/*
 * Drives a scrollbar and a list through simulated presses, moves, updates and drawing, then checks
 * their state, their listener calls and the pixels they leave. The bar tests send its calls to a
 * log. In the list tests the bar reports to the list and the list holds a pointer to the bar, so
 * scrolling either one must move the other. Sizes are chosen so that expected values can be worked
 * out by hand from the track length or the line height.
 */
#include <gtest/gtest.h>

#include "framework/font.h"
#include "framework/list_widget.h"
#include "framework/scrollbar_widget.h"
#include "widget_stage.h"

namespace {

using Sexy::ListWidget;
using Sexy::ScrollbarWidget;
using test::ListenerLog;
using test::WidgetStage;
using Calls = std::vector<std::string>;

// A vertical bar 20 wide and 140 high: arrows at y 0..19 and 120..139, a track of 100.
struct BarStage : WidgetStage {
    // The log is declared before the bar, so it is still there when the bar is destroyed.
    BarStage() : bar(14, &log) {
        bar.Resize(0, 0, 20, 140);
        wm().AddWidget(&bar);
    }
    ListenerLog log;
    ScrollbarWidget bar;
};

TEST(ScrollbarWidget, NothingToScrollDisablesAndOptionallyHides) {
    BarStage s;
    EXPECT_TRUE(s.bar.mDisabled);  // starts disabled, arrows included
    EXPECT_TRUE(s.bar.mUpButton->mDisabled);
    s.bar.SetInvisIfNoScroll(true);
    EXPECT_FALSE(s.bar.mVisible);
    // The order matters for what follows: with a maximum of 10 and a page of 4 there is something
    // to scroll, so the bar and its arrows wake up and the hidden bar shows again.
    s.bar.SetMaxValue(10);
    s.bar.SetPageSize(4);
    EXPECT_FALSE(s.bar.mDisabled);
    EXPECT_FALSE(s.bar.mDownButton->mDisabled);
    EXPECT_TRUE(s.bar.mVisible);
    EXPECT_EQ(s.bar.GetThumbSize(), 40);  // trunc(100 / 10 x 4 + 0.5)
    s.bar.SetPageSize(12);
    EXPECT_TRUE(s.bar.mDisabled);
    EXPECT_FALSE(s.bar.mVisible);
    EXPECT_EQ(s.bar.GetThumbSize(), 0);  // no thumb when the page exceeds the maximum
    // Kept disabled whatever SetDisabled asks.
    s.bar.SetPageSize(4);
    s.bar.mKeepDisabled = true;
    s.bar.SetDisabled(false);
    EXPECT_TRUE(s.bar.mDisabled);
    EXPECT_TRUE(s.bar.mUpButton->mDisabled);
}

TEST(ScrollbarWidget, ValueIsClampedAndAlwaysTold) {
    BarStage s;
    s.bar.SetMaxValue(10);
    s.bar.SetPageSize(4);
    // Drops the calls made while setting up, so that the list below holds just the five under
    // test.
    s.log.Take();
    // The highest value is maximum minus page, 10 - 4 = 6, so 9 becomes 6 and -3 becomes 0.
    // Setting 0 again is still reported. A page of 8 lowers the limit to 2, which pulls the value
    // down from 5.
    s.bar.SetValue(9);
    s.bar.SetValue(-3);
    s.bar.SetValue(0);
    s.bar.SetValue(5);
    s.bar.SetPageSize(8);  // the clamp changes the value: told as well
    EXPECT_EQ(s.log.Take(), (Calls{"scroll 14 6", "scroll 14 0", "scroll 14 0", "scroll 14 5", "scroll 14 2"}));
    EXPECT_EQ(s.bar.GetThumbSize(), 80);
    EXPECT_TRUE(s.bar.AtBottom());
}

TEST(ScrollbarWidget, ArrowsStepAndRepeatAfterADelay) {
    BarStage s;
    s.bar.SetMaxValue(100);
    s.bar.SetPageSize(10);
    s.Press(10, 130);  // down arrow
    EXPECT_DOUBLE_EQ(s.bar.mValue, 1);
    // The press itself steps once. The whole delay then passes without a step, and after it each
    // update adds 1, so three updates lead from 1 to 4.
    s.Updates(ScrollbarWidget::kRepeatDelay);
    EXPECT_DOUBLE_EQ(s.bar.mValue, 1);
    s.Updates(3);
    EXPECT_DOUBLE_EQ(s.bar.mValue, 4);
    s.Release(10, 130);
    s.Updates(5);
    EXPECT_DOUBLE_EQ(s.bar.mValue, 4);
    s.Click(10, 5);  // up arrow
    EXPECT_DOUBLE_EQ(s.bar.mValue, 3);
}

TEST(ScrollbarWidget, TrackPressPagesThenRepeatsWhileThePointerStaysBeyondTheThumb) {
    BarStage s;
    s.bar.SetMaxValue(100);
    s.bar.SetPageSize(10);  // thumb 10 long at y 20 + 90 x value / 90
    // The pointer is below the thumb at y 20..29, so the press pages at once by the page size of
    // 10.
    s.Press(10, 115);
    EXPECT_DOUBLE_EQ(s.bar.mValue, 10);
    s.Updates(ScrollbarWidget::kRepeatDelay - 1);
    EXPECT_DOUBLE_EQ(s.bar.mValue, 10);
    // Unlike the arrows, the track repeats on the last update of the delay, not on the one after
    // it. Later pages are kPageRepeatInterval updates apart.
    s.Updates(1);
    EXPECT_DOUBLE_EQ(s.bar.mValue, 20);
    s.Updates(ScrollbarWidget::kPageRepeatInterval);
    EXPECT_DOUBLE_EQ(s.bar.mValue, 30);
    // Paging stops once the thumb (y 20 + value) has reached the pointer at y 115.
    s.Updates(100);
    // At 80 the thumb covers y 100..109 and the pointer is still beyond it. One more page gives
    // 90, where the thumb covers y 110..119 and so the pointer.
    EXPECT_DOUBLE_EQ(s.bar.mValue, 90);
    // Above the thumb now, but the press paged downwards: nothing more.
    s.Move(10, 45);
    s.Updates(50);
    EXPECT_DOUBLE_EQ(s.bar.mValue, 90);
    s.Release(10, 45);
}

TEST(ScrollbarWidget, DraggingTheThumbSetsTheValueInProportion) {
    BarStage s;
    s.bar.SetMaxValue(100);
    s.bar.SetPageSize(10);
    s.Press(10, 25);  // thumb at y 20..29
    EXPECT_TRUE(s.bar.mPressedOnThumb);
    // The thumb can travel 100 - 10 = 90 pixels for a value range of 100 - 10 = 90, so a move of
    // 45 pixels adds 45. The press was 5 pixels into the thumb, and that offset must not count.
    s.Move(10, 70);  // 45 of 90 pixels of travel
    EXPECT_DOUBLE_EQ(s.bar.mValue, 45);
    s.Release(10, 70);
    EXPECT_FALSE(s.bar.mPressedOnThumb);
    EXPECT_EQ(s.bar.mFade, 1.0);
}

TEST(ScrollbarWidget, PlainLookDarkensTheSideBeingPaged) {
    BarStage s;
    s.bar.SetMaxValue(100);
    s.bar.SetPageSize(10);
    s.bar.SetValue(50);  // thumb at y 70..79
    s.Draw();
    EXPECT_EQ(s.Pixel(10, 40), 0xFFE8E8E8u);
    EXPECT_EQ(s.Pixel(10, 70), 0xFFFFFFFFu);  // the thumb's light top edge
    EXPECT_EQ(s.Pixel(10, 75), 0xFFD4D4D4u);  // and its fill
    // The press pages from 50 to 60, which moves the thumb to y 80..89. The pixel at y 110 is
    // below the thumb before and after, and the one at y 40 is above it, on the side that keeps
    // its colour.
    s.Press(10, 100);
    s.Draw();
    EXPECT_EQ(s.Pixel(10, 40), 0xFFE8E8E8u);
    EXPECT_EQ(s.Pixel(10, 110), 0xFF303030u);
}

// ---- list ---------------------------------------------------------------------------------------

struct ListStage : WidgetStage {
    // The list is the bar's listener and SetScrollbar gives the list its way back, so both
    // directions are linked. The font comes before the list in the members because the list is
    // built with its address.
    ListStage() : font("SansSerif", 12), list(24, &font, &log), bar(14, &list) {
        list.mInsetX = 6;
        list.mInsetY = 6;
        lineHeight = font.GetHeight();
        list.Resize(0, 0, 100, 12 + 4 * lineHeight);  // four lines fit
        bar.Resize(104, 0, 20, list.mHeight);
        list.SetScrollbar(&bar);
        wm().AddWidget(&list);
        wm().AddWidget(&bar);
    }
    int LineY(int visibleLine) const { return 6 + visibleLine * lineHeight + lineHeight / 2; }
    Sexy::SysFont font;
    ListenerLog log;
    ListWidget list;
    ScrollbarWidget bar;
    int lineHeight = 0;
};

TEST(ListWidget, AddReturnsTheIndexAndSortedAddIgnoresCase) {
    ListStage s;
    EXPECT_EQ(s.list.AddLine("pear", false), 0);
    EXPECT_EQ(s.list.AddLine("Apple", false), 1);
    s.list.SetSelect(0);
    // A sorted add goes before the first greater line and does not reorder the rest, so "Apple"
    // stays last. With case counted, "Peach" would sort before "banana" and land at 0.
    EXPECT_EQ(s.list.AddLine("banana", true), 0);  // before "pear", the first greater line
    EXPECT_EQ(s.list.AddLine("Peach", true), 1);
    EXPECT_EQ(s.list.mLines, (std::vector<std::string>{"banana", "Peach", "pear", "Apple"}));
    EXPECT_EQ(s.list.GetSelect(), 2);  // the selection stayed on "pear"
    // Removing the selected line clears the selection instead of passing it to the next line.
    s.list.RemoveLine(2);
    EXPECT_EQ(s.list.GetSelect(), -1);
    s.list.SetSelect(9);
    EXPECT_EQ(s.list.GetSelect(), -1);
    EXPECT_EQ(s.list.GetLineIdx("Apple"), 2);
    EXPECT_EQ(s.list.GetStringAt(7), "");
}

TEST(ListWidget, ClicksReportTheLineAndTheClickCountWithoutSelecting) {
    ListStage s;
    for (const char* line : {"a", "b", "c"})
        s.list.AddLine(line);
    s.Click(50, s.LineY(1));
    s.Click(50, s.LineY(2), 2);
    s.Click(50, s.LineY(3));  // below the last line
    s.Click(2, s.LineY(0));   // in the inset
    // Each entry holds the list's id, the line and the click count. The clicks on the empty fourth
    // row and at x 2, left of the inset of 6, report nothing.
    EXPECT_EQ(s.log.Take(), (Calls{"list 24 1 1", "list 24 2 2"}));
    EXPECT_EQ(s.list.GetSelect(), -1);
}

TEST(ListWidget, LinkedScrollBarScrollsTheLines) {
    ListStage s;
    for (int i = 0; i < 10; ++i)
        s.list.AddLine("line " + std::to_string(i));
    EXPECT_DOUBLE_EQ(s.bar.mMaxValue, 10);
    EXPECT_DOUBLE_EQ(s.bar.mPageSize, 4);
    EXPECT_FALSE(s.bar.mDisabled);
    s.bar.SetValue(3);
    s.Click(50, s.LineY(0));
    EXPECT_EQ(s.log.Take().back(), "list 24 3 1");
    s.list.EnsureVisible(9);
    EXPECT_DOUBLE_EQ(s.list.mPosition, 6);
    EXPECT_DOUBLE_EQ(s.bar.mValue, 6);
    s.list.EnsureVisible(1);
    EXPECT_DOUBLE_EQ(s.list.mPosition, 1);
    s.list.RemoveAll();
    EXPECT_DOUBLE_EQ(s.list.mPosition, 0);
    EXPECT_TRUE(s.bar.mDisabled);
}

TEST(ListWidget, DrawsTheSelectionBoxAndTheHoverColour) {
    ListStage s;
    s.list.SetColors({Sexy::Color(0, 0, 0), Sexy::Color(0, 0, 0), Sexy::Color(55, 105, 151), Sexy::Color(114, 255, 0),
                      Sexy::Color(10, 20, 30), Sexy::Color(107, 191, 255)});
    s.list.AddLine("WWWWWW");
    s.list.AddLine("WWWWWW");
    // Selection and hover are put on different lines so that their colours can be told apart.
    s.list.SetSelect(1);
    s.Move(40, s.LineY(0));
    EXPECT_EQ(s.list.mHiliteIdx, 0);
    s.Draw();
    // The selection box fills its line inside the insets; the text of line 0 has hover colour.
    EXPECT_EQ(s.Pixel(6, 6 + s.lineHeight), 0xFF0A141Eu);
    // The list is 100 wide with insets of 6, so the box runs from x 6 to 93 and x 94 is background
    // again.
    EXPECT_EQ(s.Pixel(93, 6 + 2 * s.lineHeight - 1), 0xFF0A141Eu);
    EXPECT_EQ(s.Pixel(94, 6 + s.lineHeight), 0xFF000000u);
    // Where the glyphs fall depends on the font, so one pixel of the exact hover colour anywhere
    // in the row is enough.
    bool hoverText = false;
    for (int y = 6; y < 6 + s.lineHeight; ++y)
        for (int x = 6; x < 94; ++x)
            hoverText |= s.Pixel(x, y) == 0xFF72FF00u;
    EXPECT_TRUE(hoverText);
    s.Move(200, 200);
    EXPECT_EQ(s.list.mHiliteIdx, -1);
}

}  // namespace
