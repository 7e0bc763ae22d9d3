/*
 * Keeps a scroll value between 0 and the maximum less the page size, and turns mouse and arrow
 * button input into changes of it. Arrows, wheel, paging and thumb drags all end in SetValue,
 * which clamps the value and reports it to the listener. The thumb's size and place are not stored
 * but worked out from the value whenever drawing or hit testing needs them. A change of range
 * clamps the value first and then lets ApplyScrollState decide whether the bar is enabled. Update
 * repeats paging while the mouse is held and runs the hover fade.
 */
#include "framework/scrollbar_widget.h"

#include <algorithm>

#include "framework/graphics.h"
#include "framework/image.h"
#include "framework/scroll_listener.h"
#include "framework/widget_look.h"

namespace Sexy {

namespace {

const Color kTrackColour(232, 232, 232);
const Color kPagingTrackColour(48, 48, 48);
const Color kThumbFill(212, 212, 212);
const Color kThumbShadow(132, 132, 132);
const Color kThumbDark(0, 0, 0);

// The value moves by this much per arrow step.
constexpr double kArrowStep = 1.0;

}  // namespace

ScrollbarWidget::ScrollbarWidget(int id, ScrollListener* listener)
    : mUpButton(std::make_unique<ArrowButton>(kUpButtonId, this, ArrowButton::kArrowUp)),
      mDownButton(std::make_unique<ArrowButton>(kDownButtonId, this, ArrowButton::kArrowDown)),
      mScrollListener(listener) {
    mId = id;
    AddWidget(mUpButton.get());
    AddWidget(mDownButton.get());
    ApplyScrollState();
}

ScrollbarWidget::~ScrollbarWidget() {
    // The buttons were added as raw pointers but belong to members of this class, so they are
    // detached before those members destroy them.
    RemoveAllWidgets();
}

void ScrollbarWidget::ApplyScrollState() {
    const bool disabled = mDisabledRequested || mKeepDisabled || NothingToScroll();
    // The qualified call matters: this class's own SetDisabled calls ApplyScrollState and would
    // recurse without end.
    Widget::SetDisabled(disabled);
    mUpButton->SetDisabled(disabled);
    mDownButton->SetDisabled(disabled);
    if (mInvisIfNoScroll)
        Widget::SetVisible(!NothingToScroll());
    // Disabling ends a drag or paging in progress, so that it does not resume if the bar is
    // enabled again before the button is released.
    if (disabled) {
        mUpdateMode = kRepeatNone;
        mPressedOnThumb = false;
        mThumbHover = false;
    }
    MarkDirty();
}

void ScrollbarWidget::SetInvisIfNoScroll(bool invisIfNoScroll) {
    mInvisIfNoScroll = invisIfNoScroll;
    ApplyScrollState();
}

void ScrollbarWidget::SetMaxValue(double maxValue) {
    mMaxValue = maxValue;
    // With a page of 20 and a value of 70, lowering the maximum from 100 to 50 moves the value to
    // 30 and reports it.
    ClampValue();
    ApplyScrollState();
}

void ScrollbarWidget::SetPageSize(double pageSize) {
    mPageSize = pageSize;
    ClampValue();
    ApplyScrollState();
}

// Reports to the listener even when the value stays the same, so a listener must not call this
// unconditionally from ScrollPosition. The inner max keeps the upper bound from dropping below 0
// when the page exceeds the maximum, as std::clamp requires.
void ScrollbarWidget::SetValue(double value) {
    mValue = std::clamp(value, 0.0, std::max(0.0, mMaxValue - mPageSize));
    MarkDirty();
    if (mScrollListener)
        mScrollListener->ScrollPosition(mId, mValue);
}

void ScrollbarWidget::ClampValue() {
    const double old = mValue;
    mValue = std::clamp(mValue, 0.0, std::max(0.0, mMaxValue - mPageSize));
    // Unlike SetValue, this stays silent unless the new range really moved the value.
    if (mValue != old) {
        MarkDirty();
        if (mScrollListener)
            mScrollListener->ScrollPosition(mId, mValue);
    }
}

void ScrollbarWidget::SetHorizontal(bool horizontal) {
    mHorizontal = horizontal;
    mUpButton->mDirection = horizontal ? ArrowButton::kArrowLeft : ArrowButton::kArrowUp;
    mDownButton->mDirection = horizontal ? ArrowButton::kArrowRight : ArrowButton::kArrowDown;
    // The size is unchanged, but Resize moves the second button to the end that fits the new
    // direction.
    Resize(mX, mY, mWidth, mHeight);
    MarkDirty();
}

void ScrollbarWidget::ResizeScrollbar(int x, int y, int width, int height) {
    Resize(x, y, width, height);
}

void ScrollbarWidget::Resize(int x, int y, int width, int height) {
    Widget::Resize(x, y, width, height);
    const int side = Thickness();
    mUpButton->Resize(0, 0, side, side);
    if (mHorizontal)
        mDownButton->Resize(mWidth - side, 0, side, side);
    else
        mDownButton->Resize(0, mHeight - side, side, side);
}

bool ScrollbarWidget::AtBottom() const {
    // The tolerance absorbs rounding in fractional values. When the page exceeds the maximum, the
    // bar counts as being at the bottom.
    return mValue >= mMaxValue - mPageSize - 1e-9;
}

void ScrollbarWidget::GoToBottom() {
    SetValue(mMaxValue - mPageSize);
}

int ScrollbarWidget::GetTrackSize() const {
    return std::max(0, Length() - 2 * Thickness());
}

// A result of 0 means there is no thumb, and drawing and mouse presses test for it. Otherwise a
// track of 200, a maximum of 100 and a page of 25 give 50. The track size is applied as the last
// limit, so the minimum size cannot push the thumb beyond a short track.
int ScrollbarWidget::GetThumbSize() const {
    if (mPageSize > mMaxValue || mMaxValue <= 0)
        return 0;
    int size = 0;
    if (mThumbImage)
        size = mHorizontal ? mThumbImage->GetWidth() : mThumbImage->GetHeight();
    else
        size = int(GetTrackSize() / mMaxValue * mPageSize + 0.5);
    return std::min(std::max(size, kMinThumbSize), GetTrackSize());
}

int ScrollbarWidget::GetThumbPosition() const {
    const double range = mMaxValue - mPageSize;
    if (range <= 0)
        return Thickness();
    // With a thickness of 16, a track of 200, a thumb of 50 and a range of 75, a value of 30 gives
    // 16 + 150 * 30 / 75 = 76.
    return Thickness() + int((GetTrackSize() - GetThumbSize()) * mValue / range + 0.5);
}

// Inverse of GetThumbPosition: in the same example position 76 gives 60 * 75 / 150 = 30. Without
// travel there is nothing to divide by, and the value stays as it is.
void ScrollbarWidget::SetThumbPosition(int position) {
    const int travel = GetTrackSize() - GetThumbSize();
    if (travel <= 0)
        return;
    SetValue(double(position - Thickness()) * (mMaxValue - mPageSize) / travel);
}

// Gives -1 before the thumb, 0 on it and 1 after it; the sign also serves as the paging direction.
int ScrollbarWidget::ThumbCompare(int x, int y) const {
    const int along = Along(x, y);
    const int position = GetThumbPosition();
    if (along < position)
        return -1;
    if (along >= position + GetThumbSize())
        return 1;
    return 0;
}

void ScrollbarWidget::Step(double delta) {
    SetValue(mValue + delta);
}

void ScrollbarWidget::Update() {
    if ((mUpdateMode == kRepeatPageUp || mUpdateMode == kRepeatPageDown) && mIsDown && !mDisabled) {
        ++mUpdateAcc;
        // The press itself already moved one page. Repeats come at tick kRepeatDelay and then
        // every kPageRepeatInterval ticks.
        const bool due = mUpdateAcc == kRepeatDelay ||
                         (mUpdateAcc > kRepeatDelay && (mUpdateAcc - kRepeatDelay) % kPageRepeatInterval == 0);
        const int side = mUpdateMode == kRepeatPageUp ? -1 : 1;
        // Paging goes on only while the pointer stays on the side of the thumb it began on.
        if (due && ThumbCompare(mLastMouseX, mLastMouseY) == side)
            Step(side * mPageSize);
    }
    if (StepFade(mFade, mFadeStep, mThumbHover && !mDisabled))
        MarkDirty();
}

void ScrollbarWidget::Draw(Graphics* g) {
    const int side = Thickness();
    const int thumbPos = GetThumbPosition();
    const int thumbSize = GetThumbSize();
    const bool pagingUp = mUpdateMode == kRepeatPageUp && mIsDown;
    const bool pagingDown = mUpdateMode == kRepeatPageDown && mIsDown;
    if (mTrackImage) {
        const Rect track =
            mHorizontal
                ? Rect(side, (mHeight - mTrackImage->GetHeight()) / 2, mWidth - 2 * side, mTrackImage->GetHeight())
                : Rect((mWidth - mTrackImage->GetWidth()) / 2, side, mTrackImage->GetWidth(), mHeight - 2 * side);
        g->DrawImage(mTrackImage, track, Rect(0, 0, mTrackImage->GetWidth(), mTrackImage->GetHeight()));
    } else {
        // Without an image the track is two pieces around the thumb, so that the side being paged
        // can be darkened. When the page exceeds the maximum, the first piece is empty and the
        // second covers the whole track.
        const int before = thumbPos - side;
        const int after = Length() - side - (thumbPos + thumbSize);
        g->SetColor(pagingUp ? kPagingTrackColour : kTrackColour);
        if (mHorizontal)
            g->FillRect(side, 0, before, mHeight);
        else
            g->FillRect(0, side, mWidth, before);
        g->SetColor(pagingDown ? kPagingTrackColour : kTrackColour);
        if (mHorizontal)
            g->FillRect(thumbPos + thumbSize, 0, after, mHeight);
        else
            g->FillRect(0, thumbPos + thumbSize, mWidth, after);
    }
    if (thumbSize > 0) {
        if (mHorizontal)
            DrawThumb(g, thumbPos, 0, thumbSize, mHeight);
        else
            DrawThumb(g, 0, thumbPos, mWidth, thumbSize);
    }
}

void ScrollbarWidget::DrawThumb(Graphics* g, int x, int y, int width, int height) {
    if (!mThumbImage) {
        g->SetColor(kThumbFill);
        g->FillRect(x, y, width, height);
        g->SetColor(Color::White);
        // The white lines stop a pixel short, leaving the shared corners to the dark bottom and
        // right edges; the shadow runs just inside those.
        g->FillRect(x, y, width - 1, 1);
        g->FillRect(x, y, 1, height - 1);
        g->SetColor(kThumbDark);
        g->FillRect(x, y + height - 1, width, 1);
        g->FillRect(x + width - 1, y, 1, height);
        g->SetColor(kThumbShadow);
        g->FillRect(x + 1, y + height - 2, width - 2, 1);
        g->FillRect(x + width - 2, y + 1, 1, height - 2);
        return;
    }
    const auto centred = [&](const Image* image, double fade) {
        const int ix = x + (width - image->GetWidth()) / 2;
        const int iy = y + (height - image->GetHeight()) / 2;
        if (fade >= 1.0)
            g->DrawImage(image, ix, iy);
        else
            DrawFaded(g, image, ix, iy, fade);
    };
    // A press takes precedence over the hover look. At full fade the hover image replaces the
    // normal one; in between it is blended over it, also while fading out after the pointer has
    // left.
    if (mPressedOnThumb && mThumbPressedImage) {
        centred(mThumbPressedImage, 1.0);
    } else if (mThumbHover && mFade == 1.0 && mThumbHoverImage) {
        centred(mThumbHoverImage, 1.0);
    } else {
        centred(mThumbImage, 1.0);
        if (mThumbHoverImage && mFade > 0)
            centred(mThumbHoverImage, mFade);
    }
}

void ScrollbarWidget::SetDisabled(bool disabled) {
    // Only the request is stored, so passing false does not enable a bar that has nothing to
    // scroll.
    mDisabledRequested = disabled;
    ApplyScrollState();
}

void ScrollbarWidget::MouseLeave() {
    if (mThumbHover)
        MarkDirty();
    mThumbHover = false;
}

void ScrollbarWidget::MouseMove(int x, int y) {
    const bool hover = !mDisabled && GetThumbSize() > 0 && ThumbCompare(x, y) == 0;
    if (hover != mThumbHover)
        MarkDirty();
    mThumbHover = hover;
    mLastMouseX = x;
    mLastMouseY = y;
}

void ScrollbarWidget::MouseDownClicks(int x, int y, int clickCount) {
    Widget::MouseDownClicks(x, y, clickCount);
    mLastMouseX = x;
    mLastMouseY = y;
    if (mDisabled || GetThumbSize() <= 0)
        return;
    const int side = ThumbCompare(x, y);
    if (side == 0) {
        mPressedOnThumb = true;
        // The drag is measured from this starting point.
        mMouseDownThumbPos = GetThumbPosition();
        mMouseDownX = x;
        mMouseDownY = y;
        MarkDirty();
        return;
    }
    mUpdateMode = side < 0 ? kRepeatPageUp : kRepeatPageDown;
    // The first page is moved at once below; Update counts from here for the repeats.
    mUpdateAcc = 0;
    Step(side * mPageSize);
}

void ScrollbarWidget::MouseUpXY(int /*x*/, int /*y*/) {
    if (mPressedOnThumb) {
        mPressedOnThumb = false;
        // The highlight fades out from full after a drag.
        mFade = 1.0;
    }
    mUpdateMode = kRepeatNone;
    MarkDirty();
}

void ScrollbarWidget::MouseDrag(int x, int y) {
    mLastMouseX = x;
    mLastMouseY = y;
    // Working from the press rather than the last move keeps rounding from adding up, and a
    // pointer that overshoots the end finds the thumb under the same grip on return. A thumb at 76
    // pressed at 80 and dragged to 95 goes to 91.
    if (mPressedOnThumb && !mDisabled)
        SetThumbPosition(mMouseDownThumbPos + Along(x, y) - Along(mMouseDownX, mMouseDownY));
}

void ScrollbarWidget::MouseWheel(int delta) {
    // A positive delta scrolls towards the start.
    if (!mDisabled)
        Step(-delta * kArrowStep);
}

void ScrollbarWidget::ButtonPress(int id) {
    // Both arrows share this counter, so each press starts the delay afresh.
    mButtonAcc = 0;
    Step(id == kUpButtonId ? -kArrowStep : kArrowStep);
}

void ScrollbarWidget::ButtonDownTick(int id) {
    // After the delay the value moves on every tick, with no interval as in paging.
    if (++mButtonAcc > kRepeatDelay)
        Step(id == kUpButtonId ? -kArrowStep : kArrowStep);
}

}  // namespace Sexy
