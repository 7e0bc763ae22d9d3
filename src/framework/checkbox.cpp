/*
 * Keeps a checked flag and a fade that together decide what is painted. A click goes through
 * SetChecked, which flips the fade, stores the state and tells the listener; Update then lowers
 * the fade, and Draw lays the previous image over the current one at that strength.
 */
#include "framework/checkbox.h"

#include "framework/checkbox_listener.h"
#include "framework/font.h"
#include "framework/graphics.h"
#include "framework/image.h"
#include "framework/widget_look.h"

namespace Sexy {

namespace {

// The label starts this far right of the box, in box widths.
constexpr double kLabelSpacing = 1.25;

}  // namespace

Checkbox::Checkbox(Image* uncheckedImage, Image* checkedImage, int id, CheckboxListener* listener)
    : mListener(listener), mUncheckedImage(uncheckedImage), mCheckedImage(checkedImage) {
    mId = id;
    mHandCursor = true;
}

Checkbox::~Checkbox() = default;

void Checkbox::SetChecked(bool checked, bool tell) {
    // Setting the same state again leaves the fade alone. A reversal at 0.3 continues at 0.7,
    // because the two images have swapped roles.
    if (checked != mChecked)
        mFade = 1.0 - mFade;
    mChecked = checked;
    // Told even when the state did not change, and after it is stored, so the listener already
    // reads the new value from IsChecked.
    if (tell && mListener)
        mListener->CheckboxChecked(mId, checked);
    MarkDirty();
}

void Checkbox::SetFont(Font* font) {
    mLabelFont = CopyFont(font);
    MarkDirty();
}

int Checkbox::GetLabelWidth() const {
    // A checked image 20 wide and a text of 60 give 60 + 25 = 85. Without a label font the text
    // counts as 0.
    const int box = (mUncheckedImage && mCheckedImage) ? mCheckedImage->GetWidth() : mHeight;
    const int text = mLabelFont ? mLabelFont->StringWidth(mLabel) : 0;
    return text + int(kLabelSpacing * box);
}

void Checkbox::Update() {
    StepFade(mFade, mFadeStep, false);
    MarkDirty();
}

void Checkbox::Draw(Graphics* g) {
    // Both images are needed; with just one, the plain box is drawn, and it shows no label.
    if (!mUncheckedImage || !mCheckedImage) {
        g->SetColor(mOutlineColor);
        g->FillRect(0, 0, mWidth, mHeight);
        g->SetColor(mBkgColor);
        g->FillRect(1, 1, mWidth - 2, mHeight - 2);
        if (mChecked) {
            g->SetColor(mCheckColor);
            g->DrawLine(1, 1, mWidth - 2, mHeight - 2);
            g->DrawLine(mWidth - 1, 1, 1, mHeight - 2);
        }
        return;
    }
    // Both images share this offset, taken from the unchecked one, so they line up when their
    // heights match.
    const int y = (mHeight - mUncheckedImage->GetHeight()) / 2;
    g->DrawImage(mChecked ? mCheckedImage : mUncheckedImage, 0, y);
    // The old look fades out over the new one.
    DrawFaded(g, mChecked ? mUncheckedImage : mCheckedImage, 0, y, mFade);
    if (mLabelFont && !mLabel.empty()) {
        g->SetFont(mLabelFont.get());
        g->SetColor(mCheckColor);
        // The same truncated 1.25 box widths as in GetLabelWidth; change both together or the
        // label outgrows its measured width.
        g->DrawString(mLabel, int(mCheckedImage->GetWidth() * kLabelSpacing),
                      (mHeight - mLabelFont->GetHeight()) / 2 + mLabelFont->GetAscent());
    }
}

void Checkbox::MouseDownClicks(int x, int y, int clickCount) {
    Widget::MouseDownClicks(x, y, clickCount);
    // Toggles on the press, not the release, and whichever mouse button it was.
    if (!mDisabled)
        SetChecked(!mChecked, true);
}

}  // namespace Sexy
