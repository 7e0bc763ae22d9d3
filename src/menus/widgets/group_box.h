// A titled frame whose title is a check box: switching the box off dims the frame (a cross-fade
// to the off images) and disables every child widget inside it.
//
// The frame is made of three images per state: the box (a nine-part image box over the widget),
// the top strip (stretched from the title's end to the right edge) and the cap at the title's
// end. The owner adds the content widgets with AddWidget; the title check box belongs to the box.
#pragma once

#include <memory>
#include <string>

#include "framework/checkbox_listener.h"
#include "framework/color.h"
#include "framework/widget.h"

namespace Sexy {

class Checkbox;
class Font;
class GroupBoxListener;
class Image;

class GroupBox : public Widget, public CheckboxListener {
public:
    static constexpr int kDefaultCheckboxHeight = 23;
    // Id of the title check box.
    static constexpr int kCheckboxId = 0;

    GroupBox(int id, GroupBoxListener* listener);
    ~GroupBox() override;

    // A new title check box with the two images (owned by the caller), replacing the old one.
    void CreateCheckbox(Image* uncheckedImage, Image* checkedImage);
    void SetCheckboxImages(Image* uncheckedImage, Image* checkedImage);
    void SetLabel(const std::string& text);
    void SetLabelColors(const Color& onColor, const Color& offColor);
    void SetLayout(int leftMargin, int titleYOffset, int gap);
    // Switches the content off (or on). A change reverses the fade and, with `tell`, reports
    // GroupBoxChecked(id, the new check-box state); the children's disabled state is applied
    // either way.
    void SetChecked(bool off, bool tell);
    bool IsOff() const { return mOff; }
    Checkbox* GetCheckbox() const { return mCheckbox.get(); }
    // Places the title check box.
    void Layout();

    void Update() override;
    void Draw(Graphics* g) override;
    void SetDisabled(bool disabled) override;
    // Keeps a copy of the font and passes it to the check box.
    virtual void SetFont(Font* font);

    void CheckboxChecked(int id, bool checked) override;

    bool mOff = false;
    // Box, strip and cap of each look; the owner's images.
    Image* mOnBoxImage = nullptr;
    Image* mOnStripImage = nullptr;
    Image* mOnCapImage = nullptr;
    Image* mOffBoxImage = nullptr;
    Image* mOffStripImage = nullptr;
    Image* mOffCapImage = nullptr;
    double mFade = 0.0;
    double mFadeStep = 0.05;
    std::string mLabel;
    Color mOnColor = Color(0, 0, 0, 255);
    Color mOffColor = Color(0, 0, 0, 255);
    int mLeftMargin = 0;
    int mTitleYOffset = 0;
    int mGap = 0;
    GroupBoxListener* mListener = nullptr;

protected:
    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;

private:
    // The children's disabled state: the box is disabled or off.
    void ApplyChildStates();

    std::unique_ptr<Checkbox> mCheckbox;
    std::unique_ptr<Font> mLabelFont;
};

}  // namespace Sexy
