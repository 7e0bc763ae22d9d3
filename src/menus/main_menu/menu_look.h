// The look that the menus give the framework's widgets: fonts of the drawing context's text
// styles, the label and text colours, fade speeds and the interface images, and a few quiet
// setters that change a control without telling its listener.
#pragma once

#include <string>

#include "data/color.h"
#include "framework/button_widget.h"
#include "framework/checkbox.h"
#include "framework/edit_widget.h"
#include "framework/list_widget.h"
#include "framework/scrollbar_widget.h"
#include "framework/slider.h"
#include "menus/widgets/group_box.h"
#include "menus/widgets/thumbnail_widget.h"

class CImage;

namespace menu_look {

// Colours of the menus.
inline constexpr int kButtonLabel[3] = {14, 63, 83};
inline constexpr int kHighlight[3] = {114, 255, 0};
inline constexpr int kLabel[3] = {107, 191, 255};
inline constexpr int kSelectedText[3] = {29, 54, 74};
// Hover highlight of buttons, per update.
inline constexpr double kFadeOutSpeed = 0.025;
inline constexpr double kFadeInSpeed = 0.075;
// A check box without its images is this high.
inline constexpr int kPlainCheckboxHeight = 23;

// An opaque colour of the ones above.
Sexy::Color ColorOf(const int (&rgb)[3]);
// The font of a text style of the shared drawing context; null without one.
Sexy::Font* StyleFont(int style);
// The framework image of an interface image; null for none.
Sexy::Image* Img(CImage* image);

// Button: font of style 0, label colours, hover fades, and the three images when all exist.
void ApplyButtonLook(Sexy::ButtonWidget& button, CImage* normal, CImage* over, CImage* pressed,
                     double fadeInSpeed = kFadeInSpeed);
// Edit field: the font (no width-check font), the five colours, and both images when both exist.
void ApplyEditLook(Sexy::EditWidget& edit, Sexy::Font* font, CImage* back, CImage* front);
// Check box: label text, font of style 0 and label colour, height from the unchecked image (23
// without it) and width from the label, then the two images when both exist.
void ApplyCheckboxLook(Sexy::Checkbox& box, const std::string& label, CImage* unchecked, CImage* checked);

// Without telling the listeners; null controls are skipped.
void SetChecked(Sexy::Checkbox* box, bool checked);
void SetSliderValue(Sexy::Slider* slider, double value);
void ScrollSelectionIntoView(Sexy::ListWidget* list);
void SetEditTextColor(Sexy::EditWidget& edit, const CColor& color);

// The proxy group's look: its fade (1 right after a switch, falling to 0) and whether its content
// is switched on.
float GroupFade(const Sexy::GroupBox& box);
bool GroupOn(const Sexy::GroupBox& box);

}  // namespace menu_look
