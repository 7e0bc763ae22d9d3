// A check box: two images (unchecked, checked) with a cross-fade after each change and an optional
// label beside them, or the plain box (outline, background, a cross when checked) without images.
// A click anywhere on the widget toggles it and tells the listener.
//
// Fades: 0..1, falling by mFadeStep per update; a change of state sets fade = 1 - fade, so a change
// reversed midway continues smoothly. The old look is drawn over the new one at the fade's alpha.
#pragma once

#include <memory>
#include <string>

#include "framework/color.h"
#include "framework/widget.h"

namespace Sexy {

class CheckboxListener;
class Font;
class Image;

class Checkbox : public Widget {
public:
    // The images are the owner's; either may be null. The hand cursor shows over the box.
    Checkbox(Image* uncheckedImage, Image* checkedImage, int id, CheckboxListener* listener);
    ~Checkbox() override;

    // Stores the state; with `tell` (and a listener) reports CheckboxChecked.
    virtual void SetChecked(bool checked, bool tell = true);
    virtual bool IsChecked() const { return mChecked; }
    // Keeps a copy of the font (its Duplicate) for the label; null drops the label font.
    virtual void SetFont(Font* font);
    Font* GetFont() const { return mLabelFont.get(); }
    // The width an owner gives the widget: the label's width plus trunc(1.25 x w), w being the
    // checked image's width when both images are set and the widget's height otherwise.
    int GetLabelWidth() const;

    void Update() override;
    void Draw(Graphics* g) override;
    void MouseDownClicks(int x, int y, int clickCount) override;

    CheckboxListener* mListener = nullptr;
    bool mChecked = false;
    Image* mUncheckedImage = nullptr;
    Image* mCheckedImage = nullptr;
    Color mOutlineColor = Color(255, 255, 255, 255);
    Color mBkgColor = Color(80, 80, 80, 255);
    // The cross of the plain look, and the label's colour.
    Color mCheckColor = Color(255, 255, 0, 255);
    std::string mLabel;
    double mFade = 0.0;
    double mFadeStep = 0.05;

private:
    std::unique_ptr<Font> mLabelFont;
};

}  // namespace Sexy
