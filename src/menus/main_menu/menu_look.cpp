// The menus' look of the framework's widgets.
#include "menus/main_menu/menu_look.h"

#include "graphics/graphics.h"
#include "graphics/image.h"

namespace menu_look {

// Takes a reference to an array of exactly three numbers, so a table of another length does not
// compile.
Sexy::Color ColorOf(const int (&rgb)[3]) {
    return Sexy::Color(rgb[0], rgb[1], rgb[2], 255);
}

// The style keeps ownership of the font, and the caller gets a plain pointer. A missing drawing
// context and an unknown style both end in null.
Sexy::Font* StyleFont(int style) {
    const CTextStyle* textStyle = g_Graphics ? g_Graphics->GetTextStyle(style) : nullptr;
    return textStyle ? textStyle->font.get() : nullptr;
}

Sexy::Image* Img(CImage* image) {
    return image ? image->GetMemoryImage() : nullptr;
}

// The images are set all together or not at all, so a button never mixes its own pictures with
// missing ones. Passing null for them, as MakeTab does, leaves the button's images untouched.
void ApplyButtonLook(Sexy::ButtonWidget& button, CImage* normal, CImage* over, CImage* pressed, double fadeInSpeed) {
    button.mOverAlphaSpeed = kFadeOutSpeed;
    button.mOverAlphaFadeInSpeed = fadeInSpeed;
    button.SetFont(StyleFont(ts_normal));
    button.SetColor(Sexy::ButtonWidget::COLOR_LABEL, ColorOf(kButtonLabel));
    button.SetColor(Sexy::ButtonWidget::COLOR_LABEL_HILITE, ColorOf(kHighlight));
    if (normal && over && pressed) {
        button.mButtonImage = Img(normal);
        button.mOverImage = Img(over);
        button.mDownImage = Img(pressed);
    }
}

void ApplyEditLook(Sexy::EditWidget& edit, Sexy::Font* font, CImage* back, CImage* front) {
    edit.SetFont(font);
    // The colours are matched by position, so their order must stay.
    edit.SetColors({Sexy::Color(0, 0, 0, 255), Sexy::Color(0, 0, 0, 255), ColorOf(kLabel), ColorOf(kLabel),
                    ColorOf(kSelectedText)});
    if (back && front) {
        edit.mBackgroundImage = Img(back);
        edit.mFrameImage = Img(front);
    }
}

void ApplyCheckboxLook(Sexy::Checkbox& box, const std::string& label, CImage* unchecked, CImage* checked) {
    box.mLabel = label;
    box.SetFont(StyleFont(ts_normal));
    box.mCheckColor = ColorOf(kLabel);
    const int height = unchecked ? unchecked->GetHeight() : kPlainCheckboxHeight;
    // The width is taken before the images are set: from the label and the box's height.
    box.Resize(box.mX, box.mY, box.mWidth, height);
    // GetLabelWidth needs the label, the font and the height, all set above, so this cannot be
    // merged with the first resize.
    box.Resize(box.mX, box.mY, box.GetLabelWidth(), height);
    if (unchecked && checked) {
        box.mUncheckedImage = Img(unchecked);
        box.mCheckedImage = Img(checked);
    }
}

void SetChecked(Sexy::Checkbox* box, bool checked) {
    // The false keeps the listener quiet. Otherwise showing a setting would count as a click and
    // write it back.
    if (box)
        box->SetChecked(checked, false);
}

void SetSliderValue(Sexy::Slider* slider, double value) {
    if (slider)
        slider->SetValue(value, false);
}

void ScrollSelectionIntoView(Sexy::ListWidget* list) {
    // A negative selection means that no row is selected, and the list stays where it is.
    if (list && list->GetSelect() >= 0)
        list->EnsureVisible(list->GetSelect());
}

void SetEditTextColor(Sexy::EditWidget& edit, const CColor& color) {
    edit.SetColor(Sexy::EditWidget::COLOR_TEXT, ToSexyColor(color));
}

float GroupFade(const Sexy::GroupBox& box) {
    return float(box.mFade);
}

// The group stores the opposite state, so the answer is turned round here.
bool GroupOn(const Sexy::GroupBox& box) {
    return !box.IsOff();
}

}  // namespace menu_look
