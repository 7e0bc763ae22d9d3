// An image button for the galleries: a picture that highlights (a hover image faded in) while the
// pointer is over it, shifts by (2, 2) while pressed, and reports like a button.
//
// Listener calls, with the widget's id: ButtonMouseEnter, ButtonMouseLeave, ButtonMouseMove,
// ButtonPressClicks on a press, and ButtonDepress on a release over the widget. The images and the
// name are public data of the owner; the widget does not own the images.
#pragma once

#include <string>

#include "framework/widget.h"

namespace Sexy {

class ButtonListener;
class Image;

class ThumbnailWidget : public Widget {
public:
    // A full highlight takes 40 updates to appear and 40 to vanish.
    static constexpr double kDefaultFadeStep = 0.025;
    // How far a pressed picture moves right and down.
    static constexpr int kPressedShift = 2;

    ThumbnailWidget(int id, ButtonListener* listener);
    ~ThumbnailWidget() override;

    void Update() override;
    void Draw(Graphics* g) override;
    void SetDisabled(bool disabled) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseMove(int x, int y) override;
    void MouseDownClicks(int x, int y, int clickCount) override;
    void MouseUpXY(int x, int y) override;
    // Draws `image` stretched to the main image's size (the widget's size without one), centred in
    // the widget and moved by (dx, dy).
    virtual void DrawImageCentered(Graphics* g, Image* image, int dx, int dy);

    bool mPressed = false;
    bool mHover = false;
    Image* mImage = nullptr;
    Image* mDisabledImage = nullptr;
    Image* mHoverImage = nullptr;
    ButtonListener* mListener = nullptr;
    double mFade = 0.0;
    double mFadeStep = kDefaultFadeStep;
    // Free text for the owner (the gallery keeps the item's name here).
    std::string mName;
};

}  // namespace Sexy
