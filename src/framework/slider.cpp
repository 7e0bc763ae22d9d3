/*
 * Turns mouse input into a value from 0 to 1 and draws the thumb where that value puts it. Presses
 * beside the thumb and drags both go through SetValue, which clamps, snaps, stores and notifies;
 * ThumbX then derives the thumb's place from mValue for drawing and hit tests alike. A drag starts
 * in MouseDownClicks on the thumb, runs through MouseDrag and ends in MouseUpXY. The mouse
 * handlers only switch mHover, and Update moves the highlight's fade towards it.
 */
#include "framework/slider.h"

#include <algorithm>
#include <cmath>

#include "framework/cursor.h"
#include "framework/graphics.h"
#include "framework/image.h"
#include "framework/slider_listener.h"
#include "framework/widget_look.h"
#include "framework/widget_manager.h"

namespace Sexy {

namespace {

// The thumb of a slider without a thumb image.
constexpr int kPlainThumbWidth = 10;

}  // namespace

Slider::Slider(Image* trackImage, Image* thumbImage, int id, SliderListener* listener)
    : mListener(listener), mTrackImage(trackImage), mThumbImage(thumbImage) {
    mId = id;
}

Slider::~Slider() = default;

void Slider::SetValue(double value, bool notify) {
    value = std::clamp(value, 0.0, 1.0);
    // There are mSteps - 1 gaps, and adding 0.5 before truncating rounds to the nearest position:
    // with 5 steps, 0.3 gives 0.3 * 4 + 0.5 = 1.7, so position 1 and the value 0.25.
    if (mSteps > 1)
        value = std::trunc(value * (mSteps - 1) + 0.5) / (mSteps - 1);
    // Drag moves within one step compute the identical double, so they end here without telling
    // the listener again.
    if (value == mValue)
        return;
    mValue = value;
    if (notify && mListener)
        mListener->SliderVal(mId, mValue);
    MarkDirtyFull();
}

int Slider::ThumbWidth() const {
    return mThumbImage ? mThumbImage->GetWidth() : kPlainThumbWidth;
}

int Slider::ThumbHeight() const {
    return mThumbImage ? mThumbImage->GetHeight() : mHeight;
}

int Slider::ThumbX() const {
    // The travel leaves out the thumb's own width, so the value 1 keeps it inside: 110 wide with a
    // 10-pixel thumb, 0.5 gives x 50.
    return int((mWidth - ThumbWidth()) * mValue);
}

int Slider::ThumbY() const {
    return (mHeight - ThumbHeight()) / 2;
}

void Slider::Update() {
    if (StepFade(mFade, mFadeStep, mHover && !mDisabled))
        MarkDirty();
}

void Slider::Draw(Graphics* g) {
    if (mTrackImage) {
        const int third = mTrackImage->GetWidth() / 3;
        const int trackHeight = mTrackImage->GetHeight();
        const int ty = (mHeight - trackHeight) / 2;
        g->DrawImage(mTrackImage, 0, ty, Rect(0, 0, third, trackHeight));
        // The middle third repeats across the clipped middle of the widget.
        if (third > 0) {
            // Tiles may overrun the middle, so they are clipped: at width 100 and a third of 30
            // they start at 30 and 60, and the second is cut at 70.
            g->PushState();
            g->ClipRect(third, ty, mWidth - 2 * third, trackHeight);
            for (int x = third; x < mWidth - third; x += third)
                g->DrawImage(mTrackImage, x, ty, Rect(third, 0, third, trackHeight));
            g->PopState();
        }
        g->DrawImage(mTrackImage, mWidth - third, ty, Rect(2 * third, 0, third, trackHeight));
    } else {
        g->SetColor(Color(80, 80, 80));
        g->FillRect(0, mHeight / 2 - 1, mWidth, 3);
    }

    if (mDragging && mThumbDragImage) {
        const int x = int((mWidth - mThumbDragImage->GetWidth()) * mValue);
        g->DrawImage(mThumbDragImage, x, (mHeight - mThumbDragImage->GetHeight()) / 2);
        return;
    }
    if (mThumbImage) {
        g->DrawImage(mThumbImage, ThumbX(), ThumbY());
    } else {
        g->SetColor(Color(212, 212, 212));
        g->FillRect(ThumbX(), ThumbY(), ThumbWidth(), ThumbHeight());
        g->SetColor(Color(0, 0, 0));
        g->DrawRect(ThumbX(), ThumbY(), ThumbWidth() - 1, ThumbHeight() - 1);
    }
    DrawFaded(g, mThumbHoverImage, ThumbX(), ThumbY(), mFade);
}

void Slider::SetDisabled(bool disabled) {
    Widget::SetDisabled(disabled);
    if (disabled)
        mHover = false;
}

void Slider::MouseLeave() {
    if (!mDragging && mWidgetManager)
        mWidgetManager->SetCursor(CURSOR_POINTER);
    mHover = false;
}

void Slider::MouseMove(int x, int /*y*/) {
    if (mDisabled)
        return;
    const int thumbX = ThumbX();
    mHover = x >= thumbX && x < thumbX + ThumbWidth();
    if (mWidgetManager)
        mWidgetManager->SetCursor(mHover ? CURSOR_DRAGGING : CURSOR_POINTER);
}

void Slider::MouseDownClicks(int x, int y, int clickCount) {
    Widget::MouseDownClicks(x, y, clickCount);
    if (mDisabled)
        return;
    const int thumbX = ThumbX();
    if (x >= thumbX && x < thumbX + ThumbWidth()) {
        if (mWidgetManager)
            mWidgetManager->SetCursor(CURSOR_DRAGGING);
        // Keeps the thumb from jumping to the pointer: with the thumb at 50, a press at 53 stores
        // 3, and a drag to 28 over a range of 100 gives 0.25.
        mGrabOffset = x - thumbX;
        mDragging = true;
        MarkDirty();
    } else if (mSteps > 1) {
        // A stepped slider moves one step towards the click; a continuous one ignores it.
        const double step = 1.0 / (mSteps - 1);
        // At either end SetValue clamps the step back to the old value, so nothing is sent until
        // the release.
        SetValue(x < thumbX ? mValue - step : mValue + step, true);
    }
}

void Slider::MouseDrag(int x, int /*y*/) {
    if (!mDragging || mDisabled)
        return;
    const int range = mWidth - ThumbWidth();
    if (range > 0)
        SetValue(double(x - mGrabOffset) / range, true);
}

void Slider::MouseUpXY(int /*x*/, int /*y*/) {
    if (mDragging) {
        mDragging = false;
        // The highlight restarts fully lit and fades out unless the pointer stays on the thumb.
        mFade = 1.0;
        MarkDirty();
    }
    if (mWidgetManager)
        mWidgetManager->SetCursor(CURSOR_POINTER);
    // Owners apply the value on release, so it is told every time, changed or not.
    if (mListener)
        mListener->SliderVal(mId, mValue);
}

}  // namespace Sexy
