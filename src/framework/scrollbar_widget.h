// A scroll bar: two arrow buttons (ids 0 and 1, children of the bar), a track and a thumb. Its
// value runs 0..(maximum - page size) and is told to the ScrollListener at every set.
//
// An arrow steps the value by 1 on press and, while held, on every update after 25 updates. A
// press on the track pages by the page size at once and, while the pointer stays on that side of
// the thumb, again after 25 updates and then every 5. Dragging the thumb sets the value in
// proportion. With nothing to scroll (page size >= maximum) the bar is disabled and, with
// mInvisIfNoScroll, hidden together with its arrows.
//
// The look: a track image stretched between the arrows and thumb images (normal, hover overlay
// faded in by mFadeStep per update, pressed), or the plain fills and raised thumb without them.
#pragma once

#include <memory>

#include "framework/arrow_button.h"
#include "framework/button_listener.h"
#include "framework/widget.h"

namespace Sexy {

class Image;
class ScrollListener;

class ScrollbarWidget : public Widget, public ButtonListener {
public:
    // Ids of the two arrow buttons.
    enum { kUpButtonId = 0, kDownButtonId = 1 };
    // What a held press repeats.
    enum UpdateMode { kRepeatNone = 0, kRepeatArrowUp, kRepeatArrowDown, kRepeatPageUp, kRepeatPageDown };
    // Updates before a held press repeats, and between paging repeats.
    static constexpr int kRepeatDelay = 25;
    static constexpr int kPageRepeatInterval = 5;
    static constexpr int kMinThumbSize = 8;

    // Starts disabled, arrows included, until a maximum above the page size is set.
    ScrollbarWidget(int id, ScrollListener* listener);
    ~ScrollbarWidget() override;

    virtual void SetInvisIfNoScroll(bool invisIfNoScroll);
    virtual void SetMaxValue(double maxValue);
    virtual void SetPageSize(double pageSize);
    // Clamps, stores and tells the listener, always.
    virtual void SetValue(double value);
    virtual void SetHorizontal(bool horizontal);
    // Places the bar and its arrows (each arrow a square of the bar's thickness).
    virtual void ResizeScrollbar(int x, int y, int width, int height);
    virtual bool AtBottom() const;
    virtual void GoToBottom();
    virtual void DrawThumb(Graphics* g, int x, int y, int width, int height);
    // Length of the track between the arrows, and of the thumb; the thumb's position from the
    // bar's top (left) edge.
    virtual int GetTrackSize() const;
    virtual int GetThumbSize() const;
    virtual int GetThumbPosition() const;
    virtual void ClampValue();
    // Sets the value from a thumb position (the thumb's leading edge, from the bar's edge).
    virtual void SetThumbPosition(int position);
    // -1 when the point lies before the thumb, 1 after it, 0 on it.
    virtual int ThumbCompare(int x, int y) const;

    void Resize(int x, int y, int width, int height) override;
    void Update() override;
    void Draw(Graphics* g) override;
    void SetDisabled(bool disabled) override;
    void MouseLeave() override;
    void MouseMove(int x, int y) override;
    void MouseDownClicks(int x, int y, int clickCount) override;
    void MouseUpXY(int x, int y) override;
    void MouseDrag(int x, int y) override;
    void MouseWheel(int delta) override;

    void ButtonPress(int id) override;
    void ButtonDownTick(int id) override;

    std::unique_ptr<ArrowButton> mUpButton;
    std::unique_ptr<ArrowButton> mDownButton;
    bool mInvisIfNoScroll = false;
    double mValue = 0.0;
    double mMaxValue = 0.0;
    double mPageSize = 0.0;
    bool mHorizontal = false;
    bool mPressedOnThumb = false;
    // Where the thumb was, and the mouse, when its drag began.
    int mMouseDownThumbPos = 0;
    int mMouseDownX = 0;
    int mMouseDownY = 0;
    int mUpdateMode = kRepeatNone;
    int mUpdateAcc = 0;
    int mButtonAcc = 0;
    int mLastMouseX = 0;
    int mLastMouseY = 0;
    ScrollListener* mScrollListener = nullptr;

    Image* mTrackImage = nullptr;
    Image* mThumbImage = nullptr;
    Image* mThumbHoverImage = nullptr;
    Image* mThumbPressedImage = nullptr;
    bool mThumbHover = false;
    // Forces the disabled state whatever SetDisabled asks.
    bool mKeepDisabled = false;
    double mFade = 0.0;
    double mFadeStep = 0.05;

private:
    // Applies the enabled state that the value range, mKeepDisabled and the last SetDisabled
    // request give, and the visibility that mInvisIfNoScroll gives.
    bool NothingToScroll() const { return mPageSize >= mMaxValue; }
    void ApplyScrollState();
    int Along(int x, int y) const { return mHorizontal ? x : y; }
    int Thickness() const { return mHorizontal ? mHeight : mWidth; }
    int Length() const { return mHorizontal ? mWidth : mHeight; }
    void Step(double delta);

    bool mDisabledRequested = false;
};

}  // namespace Sexy
