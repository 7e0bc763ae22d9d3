// The drawing wrapper: over-bright passes, text placement, clipping and the tooltip.
#include <gtest/gtest.h>

#include <limits>

#include "draw_fixture.h"

namespace {

using gfxtest::SolidImage;

// Cases draw through `graphics`, which the base class points at the 64 x 64 `screen`, and read the
// result back as pixels. The room view double supplies the mouse position and the update count
// that the tooltip cases steer.
class DrawingWrapper : public gfxtest::DrawTest {
protected:
    CTransform2D At(float x, float y) {
        CTransform2D m;
        m.Translate(x, y);
        return m;
    }
};

// A tint part above 255 can't be reached by one multiply, so the rest is added in further passes.
TEST_F(DrawingWrapper, OverBrightColoursDrawExtraAdditivePasses) {
    auto grey = SolidImage(3, 3, 0xFF808080u);
    struct Case {
        CColor color;
        uint32_t expected;
    };
    // In the second case the first pass is clamped to (255, 255, 0) and leaves 0x808000. The pass
    // for the excess then adds 128 to red, and 256 saturates to 255. In the third, both passes
    // give red 128, which again saturates.
    for (const Case& c : {Case{CColor(255, 255, 255, 255), 0xFF808080u},
                          // second pass additive with (255, 0, 0): red 128 + 128 saturates
                          Case{CColor(510, 255, 0, 255), 0xFFFF8000u},
                          // alpha above 255 repeats the whole colour additively
                          Case{CColor(255, 0, 0, 510), 0xFFFF0000u},
                          // negative tints count as 0
                          Case{CColor(-50, 255, 255, 255), 0xFF008080u}}) {
        ClearScreen();
        graphics.SetColor(c.color);
        graphics.DrawImageMatrix(grey.get(), At(10, 10), 0, 0);
        EXPECT_EQ(Screen(10, 10), c.expected) << c.color.r << " " << c.color.a;
    }
    // The saved state comes back.
    EXPECT_EQ(context.GetDrawMode(), Sexy::kDrawModeNormal);
    EXPECT_FALSE(context.GetColorizeImages());
    EXPECT_EQ(context.GetColor().mAlpha, 255);
}

TEST_F(DrawingWrapper, HugeOrBrokenInputsStayBounded) {
    auto grey = SolidImage(3, 3, 0xFF808080u);
    ClearScreen();
    // One pass for each 255 in this value would come to about 8.4 million, so the test would stall
    // if the pass count were not capped.
    graphics.SetColor(CColor(std::numeric_limits<int32_t>::max(), 0, 0, std::numeric_limits<int32_t>::max()));
    graphics.DrawImageMatrix(grey.get(), At(10, 10), 0, 0);  // a bounded number of passes
    EXPECT_EQ(Screen(10, 10), 0xFFFF0000u);

    ClearScreen();
    // An ordinary opaque white, so a call below that did draw would leave grey pixels for the
    // count to find.
    graphics.SetColor(CColor(255, 255, 255, 255));
    CTransform2D broken = At(10, 10);
    broken.At(0, 0) = std::numeric_limits<float>::quiet_NaN();
    graphics.DrawImageMatrix(grey.get(), broken, 0, 0);
    graphics.DrawImageMatrix(grey.get(), At(10, 10), std::numeric_limits<float>::infinity(), 0);
    graphics.DrawImageMatrix(nullptr, At(10, 10), 0, 0);
    graphics.DrawImageF(grey.get(), std::numeric_limits<float>::quiet_NaN(), 0);
    graphics.DrawImage(nullptr, 0, 0);
    EXPECT_EQ(CountNonBlack(), 0);
}

TEST_F(DrawingWrapper, NothingHappensOutsideADraw) {
    // Constructing a wrapper makes it the global one, taking over from the fixture's. This one has
    // neither a view nor a context, so the calls below have nothing to draw on.
    CGraphics idle(nullptr);
    EXPECT_EQ(g_Graphics, &idle);
    auto image = SolidImage(2, 2, 0xFFFFFFFFu);
    idle.SetColor(CColor(1, 2, 3, 4));
    idle.FillRect(0, 0, 10, 10);
    idle.DrawImageMatrix(image.get(), CTransform2D(), 0, 0);
    idle.DrawString("text", idle.GetTextStyle(ts_normal), 0, 0, ta_left);
    idle.ShowToolTip("tip", CColor(), 30);
    idle.DrawToolTip();
    // Non-zero starts show that GetClipRect writes an empty size and doesn't merely leave the
    // arguments alone.
    int x = 1, y = 1, w = 1, h = 1;
    idle.GetClipRect(&x, &y, &w, &h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
}

TEST_F(DrawingWrapper, DrawStringAlignsLeftCentreOrRight) {
    CTextStyle* style = graphics.GetTextStyle(ts_normal);
    ASSERT_NE(style, nullptr);
    const std::string text = "Wave";
    const int width = style->GetTextWidth(text);
    ASSERT_GT(width, 0);
    // Returns a copy of all pixels, so alignments are compared over the whole screen. `x` is the
    // left edge, the right edge or the middle of the text, depending on `align`.
    auto render = [&](int x, int align) {
        ClearScreen();
        graphics.DrawString(text, style, x, 5, align);
        return std::vector<uint32_t>(screen.GetBits(), screen.GetBits() + 64 * 64);
    };
    const std::vector<uint32_t> left = render(4, ta_left);
    // Without this, three blank screens would also compare equal.
    EXPECT_GT(CountNonBlack(), 0);
    EXPECT_EQ(render(4 + width, ta_right), left);
    EXPECT_EQ(render(4 + width / 2, ta_center), left);
    gfxtest::SaveForViewing(screen, "draw_string");
}

TEST_F(DrawingWrapper, ClipRectsAreReadAndIntersectedInTranslatedCoordinates) {
    // The offset is rounded to whole pixels, 11 and 5, so the screen's corner reads as (-11, -5)
    // in translated coordinates.
    graphics.SetTranslation(10.6f, 5.2f);
    int x, y, w, h;
    graphics.GetClipRect(&x, &y, &w, &h);
    EXPECT_EQ(x, -11);
    EXPECT_EQ(y, -5);
    EXPECT_EQ(w, 64);
    // Starts at screen x 11, so 64 - 11 = 53 columns are left of the 100 asked for.
    graphics.ClipRect(0, 0, 100, 10);
    graphics.GetClipRect(&x, &y, &w, &h);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(w, 53);
    EXPECT_EQ(h, 10);
    // Misses the current clip altogether, which gives a size of 0, not a negative one. The next
    // call also shows that unwanted outputs may be null.
    graphics.ClipRect(500, 500, 5, 5);
    graphics.GetClipRect(nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
}

TEST_F(DrawingWrapper, TooltipWaitsOneDelayAndFadesInOverTheNext) {
    board.mouseX = 5;
    board.mouseY = 5;
    // One drawn frame at the given update count. The old request is cleared first, then renewed,
    // then drawn; the wait goes on across frames because the request is renewed in each.
    auto frame = [&](int tick) {
        board.updates = tick;
        ClearScreen();
        graphics.ClearToolTipRequest();
        graphics.ShowToolTip("Tip", CColor(255, 255, 255, 255), 30);
        graphics.DrawToolTip();
        return CountNonBlack();
    };
    // The wait starts at 100. At 130 the delay of 30 has just passed and the opacity is still 0;
    // 131 is the first visible step, and at 160 the fade is complete.
    EXPECT_EQ(frame(100), 0);
    EXPECT_EQ(frame(130), 0);
    EXPECT_GT(frame(131), 0);
    frame(160);
    const uint32_t fullOutline = Screen(5 + 8, 5 + 11);
    frame(200);
    EXPECT_EQ(Screen(5 + 8, 5 + 11), fullOutline);
    EXPECT_EQ(fullOutline, 0xFFFFFFFFu);  // fully opaque by then
    gfxtest::SaveForViewing(screen, "tooltip");

    // A draw without a request forgets the text, so the next request waits anew.
    board.updates = 300;
    graphics.ClearToolTipRequest();
    graphics.DrawToolTip();
    EXPECT_EQ(graphics.GetToolTipText(), "");
    // Counted from the first request at 100 the text would be fully visible by now, so a blank
    // screen proves that the wait was restarted.
    EXPECT_EQ(frame(301), 0);
}

TEST_F(DrawingWrapper, TooltipFlipsAwayFromTheViewEdges) {
    board.width = board.height = 64;
    board.mouseX = board.mouseY = 60;
    board.updates = 1000;
    // Starts the wait. The second request, 1000 updates later, is far beyond the delay of 1 and
    // its fade, so the tooltip is drawn opaque.
    graphics.ShowToolTip("Tip", CColor(255, 255, 255, 255), 1);
    board.updates = 2000;
    ClearScreen();
    graphics.ShowToolTip("Tip", CColor(255, 255, 255, 255), 1);
    graphics.DrawToolTip();
    const int h = graphics.GetTextStyle(ts_normal)->GetTextHeight();
    const int w = graphics.GetTextStyle(ts_normal)->GetTextWidth("Tip");
    const int px = board.mouseX - w - 12, py = board.mouseY - h - 12;
    // Screen() indexes the pixels without a range check, so the box has to fit left of and above
    // the mouse before its corner is read.
    ASSERT_GE(px, 0);
    ASSERT_GE(py, 0);
    EXPECT_EQ(Screen(px + 8, py + 11), 0xFFFFFFFFu);  // the outline's corner
    EXPECT_EQ(Screen(62, 62), 0xFF000000u);           // nothing right of and below the mouse
}

}  // namespace
