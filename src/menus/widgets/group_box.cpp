/*
 * Draws a frame with a title in its top edge, where the title may be a check box that switches the
 * content on and off. The state is kept inverted in mOff: a checked box means mOff is false. A
 * change of the check box arrives in CheckboxChecked and goes on to SetChecked, which enables or
 * disables the children, turns the fade round and tells the listener. Update then steps mFade, and
 * Draw lays the previous state's frame over the current one at that strength.
 */
#include "menus/widgets/group_box.h"

#include "framework/checkbox.h"
#include "framework/font.h"
#include "framework/graphics.h"
#include "framework/image.h"
#include "framework/widget_look.h"
#include "menus/widgets/group_box_listener.h"

namespace Sexy {

namespace {

struct FrameSet {
    Image* mBox;
    Image* mStrip;
    Image* mCap;
    bool Complete() const { return mBox && mStrip && mCap; }
};

}  // namespace

GroupBox::GroupBox(int id, GroupBoxListener* listener) : mListener(listener) {
    mId = id;
}

// The check box is owned here, unlike the content; its pointer frees it after this body, when it
// is no longer listed as a child.
GroupBox::~GroupBox() {
    // The content belongs to the owner: it is only let go.
    RemoveAllWidgets();
}

void GroupBox::CreateCheckbox(Image* uncheckedImage, Image* checkedImage) {
    // The old check box must leave the child list before the assignment below destroys it.
    if (mCheckbox)
        RemoveWidget(mCheckbox.get());
    mCheckbox = std::make_unique<Checkbox>(uncheckedImage, checkedImage, kCheckboxId, this);
    mCheckbox->SetChecked(!mOff, false);
    mCheckbox->mFade = 0;
    mCheckbox->mLabel = mLabel;
    if (mLabelFont)
        mCheckbox->SetFont(mLabelFont.get());
    mCheckbox->mCheckColor = mOff ? mOffColor : mOnColor;
    mCheckbox->Widget::SetDisabled(mDisabled);
    // Without a manager the check box is not added yet; AddedToManager does it later.
    if (mWidgetManager)
        AddWidget(mCheckbox.get());
    Layout();
}

void GroupBox::SetCheckboxImages(Image* uncheckedImage, Image* checkedImage) {
    if (!mCheckbox) {
        CreateCheckbox(uncheckedImage, checkedImage);
        return;
    }
    mCheckbox->mUncheckedImage = uncheckedImage;
    mCheckbox->mCheckedImage = checkedImage;
    mCheckbox->MarkDirty();
    // The height comes from the checked image and may have changed.
    Layout();
}

void GroupBox::SetLabel(const std::string& text) {
    mLabel = text;
    if (mCheckbox) {
        mCheckbox->mLabel = text;
        Layout();
    }
    MarkDirty();
}

void GroupBox::SetFont(Font* font) {
    // The copy is kept so that a check box created later gets the same font.
    mLabelFont = CopyFont(font);
    if (mCheckbox) {
        mCheckbox->SetFont(font);
        Layout();
    }
    MarkDirty();
}

void GroupBox::SetLabelColors(const Color& onColor, const Color& offColor) {
    mOnColor = onColor;
    mOffColor = offColor;
    if (mCheckbox)
        mCheckbox->mCheckColor = mOff ? mOffColor : mOnColor;
    MarkDirty();
}

void GroupBox::SetLayout(int leftMargin, int titleYOffset, int gap) {
    mLeftMargin = leftMargin;
    mTitleYOffset = titleYOffset;
    mGap = gap;
    Layout();
    MarkDirty();
}

void GroupBox::ApplyChildStates() {
    const std::vector<Widget*> children = GetChildren();
    for (Widget* child : children) {
        // The check box is left out, or a group switched off could not be switched on again by it.
        if (child != mCheckbox.get())
            child->SetDisabled(mDisabled || mOff);
    }
}

void GroupBox::SetChecked(bool off, bool tell) {
    const bool wasOff = mOff;
    mOff = off;
    // Runs even when the state stays the same, so a repeated call also brings children added since
    // into line.
    ApplyChildStates();
    if (mCheckbox) {
        mCheckbox->mCheckColor = mOff ? mOffColor : mOnColor;
        // Setting the field directly keeps the check box from reporting back to CheckboxChecked.
        mCheckbox->mChecked = !mOff;
        mCheckbox->MarkDirty();
    }
    MarkDirty();
    if (off != wasOff) {
        // A switch in mid-fade goes on from the mix on screen: at 0.3 the fade becomes 0.7, and
        // the title's blend value in Draw is 0.3 before and after.
        mFade = 1.0 - mFade;
        // The old "off" state is the new check-box state: checked means switched on.
        if (tell && mListener)
            mListener->GroupBoxChecked(mId, wasOff);
    }
}

void GroupBox::CheckboxChecked(int /*id*/, bool checked) {
    SetChecked(!checked, true);
}

void GroupBox::SetDisabled(bool disabled) {
    Widget::SetDisabled(disabled);
    // Comes after the base call because it reads mDisabled; children of a group that is off stay
    // disabled when the group is enabled.
    ApplyChildStates();
    if (mCheckbox)
        mCheckbox->SetDisabled(disabled);
}

void GroupBox::Layout() {
    if (!mCheckbox)
        return;
    const Image* box = mOff ? mOffBoxImage : mOnBoxImage;
    const int third = box ? box->GetWidth() / 3 : 0;
    const int height = mCheckbox->mCheckedImage ? mCheckbox->mCheckedImage->GetHeight() : kDefaultCheckboxHeight;
    // The label width depends on the height when the box has no images, so the height goes first.
    mCheckbox->Resize(mLeftMargin + third, 0, mCheckbox->mWidth, height);
    mCheckbox->Resize(mLeftMargin + third, 0, mCheckbox->GetLabelWidth(), height);
}

void GroupBox::Update() {
    StepFade(mFade, mFadeStep, false);
    MarkDirty();
}

void GroupBox::Draw(Graphics* g) {
    const FrameSet on{mOnBoxImage, mOnStripImage, mOnCapImage};
    const FrameSet off{mOffBoxImage, mOffStripImage, mOffCapImage};
    const FrameSet& current = mOff ? off : on;
    const FrameSet& other = mOff ? on : off;
    if (!current.Complete() || (!mCheckbox && !mLabelFont))
        return;

    const int titleWidth = mCheckbox ? mCheckbox->mWidth : mLabelFont->StringWidth(mLabel);
    const int third = current.mBox->GetWidth() / 3;
    const int titleX = mLeftMargin + third;
    const int capX = titleX + titleWidth + mGap;
    const int stripX = capX + current.mCap->GetWidth();
    // With width 200, margin 10, a box image 30 wide, title 60, gap 5 and a cap 8 wide, the title
    // starts at 20, the cap at 85 and the strip at 93, leaving the strip 97 pixels.
    const int stripWidth = mWidth - stripX - third;
    // A title raised above the frame moves the frame down instead.
    const int frameTop = mTitleYOffset < 0 ? -mTitleYOffset : 0;
    // An offset of -6 puts the frame at 6 and the text at 0; an offset of 4 puts the frame at 0
    // and the text at 4.
    const int textTop = mTitleYOffset < 0 ? 0 : mTitleYOffset;
    const int stripHeight = current.mStrip->GetHeight();

    const Rect boxRect(0, frameTop, mWidth, mHeight - frameTop);
    const Rect stripRect(stripX, frameTop, stripWidth, stripHeight);
    g->DrawImageBox(boxRect, current.mBox);
    g->DrawImage(current.mStrip, stripRect, Rect(0, 0, current.mStrip->GetWidth(), stripHeight));
    g->DrawImage(current.mCap, capX, frameTop);

    if (!mLabel.empty()) {
        const double t = mOff ? mFade : 1.0 - mFade;
        const Color colour = BlendColor(mOffColor, mOnColor, t);
        if (mCheckbox) {
            mCheckbox->mCheckColor = colour;
        } else {
            g->SetFont(mLabelFont.get());
            g->SetColor(colour);
            g->DrawString(mLabel, titleX, textTop + mLabelFont->GetAscent());
        }
    }

    // The previous frame reuses the current one's rectangles, so both lie exactly on each other;
    // only its cap keeps its own size. An incomplete set is skipped and the state changes without
    // a frame fade.
    if (other.Complete() && mFade > 0) {
        DrawImageBoxFaded(g, other.mBox, boxRect, mFade);
        DrawStretchedFaded(g, other.mStrip, stripRect, mFade);
        DrawStretchedFaded(g, other.mCap, Rect(capX, frameTop, other.mCap->GetWidth(), other.mCap->GetHeight()), mFade);
    }
}

void GroupBox::AddedToManager(WidgetManager* manager) {
    Widget::AddedToManager(manager);
    if (mCheckbox)
        AddWidget(mCheckbox.get());
}

void GroupBox::RemovedFromManager(WidgetManager* manager) {
    Widget::RemovedFromManager(manager);
    // Only taken out of the child list: the object lives on and AddedToManager can add it again.
    if (mCheckbox)
        RemoveWidget(mCheckbox.get());
}

}  // namespace Sexy
