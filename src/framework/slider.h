// A horizontal slider: a track image drawn in three parts (ends kept, middle repeated) and a thumb
// image that can be dragged, with a hover highlight that fades in over the thumb. The value runs
// 0..1, continuously or snapped to `mSteps` positions.
//
// The listener hears SliderVal whenever SetValue changes the value with notify set (dragging and
// stepping do), and once more on every release of the mouse, changed or not.
#pragma once

#include "framework/widget.h"

namespace Sexy {

class Image;
class SliderListener;

// Volumes 0..255 shown on a slider. The scale is the float 1/255: with it every volume comes back
// whole from value x 255 (truncated), where the double 1/255 loses one for 24 of the 256 volumes.
inline constexpr float kVolumeToSliderValue = 1.0f / 255.0f;
inline double SliderValueOfVolume(int volume) {
    return double(float(volume) * kVolumeToSliderValue);
}
inline int VolumeOfSliderValue(double value) {
    return int(value * 255);
}

class Slider : public Widget {
public:
    // The images are the owner's; the thumb image gives the thumb its size (without one the
    // thumb is a plain 10-pixel-wide box and the track a plain line).
    Slider(Image* trackImage, Image* thumbImage, int id, SliderListener* listener);
    ~Slider() override;

    // Clamps to 0..1 and, with more than one step, snaps to the nearest step. A changed value is
    // stored, told to the listener when `notify` is set, and redrawn.
    virtual void SetValue(double value, bool notify = true);
    double GetValue() const { return mValue; }

    void Update() override;
    void Draw(Graphics* g) override;
    void SetDisabled(bool disabled) override;
    void MouseLeave() override;
    void MouseMove(int x, int y) override;
    void MouseDownClicks(int x, int y, int clickCount) override;
    void MouseUpXY(int x, int y) override;
    void MouseDrag(int x, int y) override;

    // Thumb placement in the widget's coordinates.
    int ThumbX() const;
    int ThumbY() const;
    int ThumbWidth() const;
    int ThumbHeight() const;

    SliderListener* mListener = nullptr;
    double mValue = 0.0;
    Image* mTrackImage = nullptr;
    Image* mThumbImage = nullptr;
    // Overlay faded in while the pointer is over the thumb.
    Image* mThumbHoverImage = nullptr;
    // Drawn instead of the thumb while it is dragged.
    Image* mThumbDragImage = nullptr;
    bool mDragging = false;
    // Mouse x minus thumb x when the drag started.
    int mGrabOffset = 0;
    bool mHover = false;
    double mFade = 0.0;
    double mFadeStep = 0.05;
    // Number of positions; 0 or 1 is continuous.
    int mSteps = 0;
};

}  // namespace Sexy
