/*
 * Draws an arrow button in one of two ways: one with an image, or with mBtnNoDraw set, is left to
 * ButtonWidget, and any other gets a plain box and a triangle made of one-pixel-thick rectangles.
 */
#include "framework/arrow_button.h"

#include <algorithm>

#include "framework/graphics.h"

namespace Sexy {

namespace {

const Color kDisabledArrow(132, 132, 132);

}  // namespace

ArrowButton::ArrowButton(int id, ButtonListener* listener, Direction direction)
    : ButtonWidget(id, listener), mDirection(direction) {
    mHandCursor = false;
}

void ArrowButton::Draw(Graphics* g) {
    if (mButtonImage || mBtnNoDraw) {
        ButtonWidget::Draw(g);
        return;
    }
    const bool down = IsButtonDown();
    DrawPlainBox(g, down);
    // A filled triangle, one line of pixels at a time, its tip towards the arrow's direction.
    const int shift = down ? 1 : 0;
    const bool vertical = mDirection == kArrowUp || mDirection == kArrowDown;
    const int across = vertical ? mWidth : mHeight;
    const int along = vertical ? mHeight : mWidth;
    // At 16 by 16 pixels the size is 4 and the start 6, so an up arrow fills rows 6 to 9 with
    // widths 1, 3, 5 and 7. The minimum of 1 leaves a tiny button a single dot.
    const int size = std::max(1, std::min(across, along) / 4);
    const int centreAcross = across / 2 + shift;
    const int startAlong = (along - size) / 2 + shift;
    g->SetColor(mDisabled ? kDisabledArrow : mArrowColor);
    for (int i = 0; i < size; ++i) {
        // Line i counts from the tip.
        const bool tipFirst = mDirection == kArrowUp || mDirection == kArrowLeft;
        const int pos = tipFirst ? startAlong + i : startAlong + size - 1 - i;
        if (vertical)
            g->FillRect(centreAcross - i, pos, 2 * i + 1, 1);
        else
            g->FillRect(pos, centreAcross - i, 1, 2 * i + 1);
    }
}

}  // namespace Sexy
