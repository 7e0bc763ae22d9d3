/*
 * Paints a push button from its current state and passes pointer events on to a listener. The
 * mouse handlers set flags, mark the widget dirty and report; Update moves the pointer-over fade
 * and sends the held-down tick; Draw then reads the same flags and fade to choose images and label
 * colour. IsButtonDown is the shared test for the pressed state, and mPressedHere ties a release
 * to the press that began here.
 */
#include "framework/button_widget.h"

#include "framework/button_listener.h"
#include "framework/font.h"
#include "framework/graphics.h"
#include "framework/image.h"
#include "framework/widget_look.h"

namespace Sexy {

namespace {

// The order must follow ColorIndex, because the drawing code looks colours up by those indices.
const Color kDefaultColors[ButtonWidget::kColorCount] = {
    Color(0, 0, 0),        // label
    Color(0, 0, 0),        // label under the pointer
    Color(0, 0, 0),        // dark outline
    Color(255, 255, 255),  // light outline
    Color(132, 132, 132),  // medium outline
    Color(212, 212, 212),  // background
};

// An empty rectangle stands for the whole image. Without an image the rectangle comes back
// unchanged, so a null image is never read.
Rect WholeOr(const Rect& rect, const Image* image) {
    if (!rect.IsEmpty() || !image)
        return rect;
    return Rect(0, 0, image->GetWidth(), image->GetHeight());
}

}  // namespace

ButtonWidget::ButtonWidget(int id, ButtonListener* listener) : mButtonListener(listener) {
    mId = id;
    mHandCursor = true;
    // Entries are listed one by one, so a new colour has to be added here as well as in the table
    // and the enum.
    SetColors({kDefaultColors[0], kDefaultColors[1], kDefaultColors[2], kDefaultColors[3], kDefaultColors[4],
               kDefaultColors[5]});
}

ButtonWidget::~ButtonWidget() = default;

void ButtonWidget::SetFont(Font* font) {
    mFont = CopyFont(font);
    MarkDirty();
}

// The pointer may slide off while the button is held: this turns false and the pressed look and
// the ticks stop, then resume if it slides back.
bool ButtonWidget::IsButtonDown() const {
    return mIsDown && mIsOver && !mDisabled;
}

void ButtonWidget::Update() {
    const bool hovered = mIsOver && !mDisabled;
    // The speed follows the direction of the fade, so a pointer leaving midway continues from the
    // value reached, at the fade-out speed.
    const double speed = hovered ? mOverAlphaFadeInSpeed : mOverAlphaSpeed;
    const double old = mOverAlpha;
    if (speed <= 0)
        mOverAlpha = hovered ? 1.0 : 0.0;
    else
        StepFade(mOverAlpha, speed, hovered);
    // Repaints only when the fade moved; a button at rest asks for no redraw here.
    if (mOverAlpha != old)
        MarkDirty();
    if (IsButtonDown() && mButtonListener)
        mButtonListener->ButtonDownTick(mId);
}

// A null result tells Draw to paint the plain box; the source rectangle is written in either case.
const Image* ButtonWidget::CurrentImage(Rect* srcRect) const {
    const Image* image = mButtonImage;
    Rect rect = mNormalRect;
    if (mDisabled) {
        // A rectangle alone is enough for a look of its own: with no disabled image but
        // mDisabledRect set, that part of the normal image is drawn. With neither, the normal
        // image and rectangle stay.
        if (mDisabledImage || !mDisabledRect.IsEmpty()) {
            image = mDisabledImage ? mDisabledImage : mButtonImage;
            rect = mDisabledRect;
        }
    } else if (IsButtonDown()) {
        if (mDownImage || !mDownRect.IsEmpty()) {
            image = mDownImage ? mDownImage : mButtonImage;
            rect = mDownRect;
        } else if (mOverImage) {
            // Draw skips its fading overlay while the button is pressed, so the pointer-over image
            // is returned here at full strength.
            image = mOverImage;
            rect = mOverRect;
        }
    }
    *srcRect = WholeOr(rect, image);
    return image;
}

void ButtonWidget::DrawPlainBox(Graphics* g, bool down) {
    g->SetColor(GetColor(COLOR_BKG));
    g->FillRect(0, 0, mWidth, mHeight);
    // A raised box: light top and left, dark bottom and right, an inner shadow; pressed, the
    // other way round.
    const Color& light = GetColor(down ? COLOR_DARK_OUTLINE : COLOR_LIGHT_OUTLINE);
    const Color& dark = GetColor(down ? COLOR_LIGHT_OUTLINE : COLOR_DARK_OUTLINE);
    g->SetColor(light);
    // The light strips stop one pixel short, leaving the shared corners to the dark ones: on an 80
    // x 20 button the top covers x 0..78, and the dark right edge takes column 79.
    g->FillRect(0, 0, mWidth - 1, 1);
    g->FillRect(0, 0, 1, mHeight - 1);
    g->SetColor(dark);
    g->FillRect(0, mHeight - 1, mWidth, 1);
    g->FillRect(mWidth - 1, 0, 1, mHeight);
    g->SetColor(GetColor(COLOR_MEDIUM_OUTLINE));
    if (down) {
        g->FillRect(1, 1, mWidth - 2, 1);
        g->FillRect(1, 1, 1, mHeight - 2);
    } else {
        g->FillRect(1, mHeight - 2, mWidth - 2, 1);
        g->FillRect(mWidth - 2, 1, 1, mHeight - 2);
    }
}

void ButtonWidget::DrawLabel(Graphics* g, bool down) {
    // The plain box moves its content with the press; images show the press themselves.
    const int shift = (down && !mButtonImage && !mBtnNoDraw) ? 1 : 0;
    if (mIconImage) {
        g->DrawImage(mIconImage, (mWidth - mIconImage->GetWidth()) / 2 + shift,
                     (mHeight - mIconImage->GetHeight()) / 2 + shift);
        return;
    }
    if (mLabel.empty())
        return;
    Font& font = mFont ? *mFont : DefaultWidgetFont();
    // A press counts as a finished fade, so the label takes the highlight colour at once; a
    // disabled button gets the plain label colour even if the fade has not yet run out.
    const double t = down ? 1.0 : mOverAlpha;
    g->PushState();
    g->ClipRect(mLabelInset, 0, mWidth - 2 * mLabelInset, mHeight);
    g->SetFont(&font);
    g->SetColor(BlendColor(GetColor(COLOR_LABEL), GetColor(COLOR_LABEL_HILITE), mDisabled ? 0.0 : t));
    const int x = (mWidth - font.StringWidth(mLabel)) / 2 + shift;
    // DrawString takes the baseline, hence the ascent: height 20 with a font of height 12 and
    // ascent 9 gives (20 - 12) / 2 + 9 = 13.
    const int y = (mHeight - font.GetHeight()) / 2 + font.GetAscent() + shift;
    g->DrawString(mLabel, x, y);
    g->PopState();
}

void ButtonWidget::Draw(Graphics* g) {
    const bool down = IsButtonDown();
    if (!mBtnNoDraw) {
        Rect src;
        const Image* image = CurrentImage(&src);
        if (!image) {
            DrawPlainBox(g, down);
        } else {
            g->DrawImage(image, Rect(0, 0, mWidth, mHeight), src);
            // The pointer-over look fades in over the normal one.
            const bool overlay = !mDisabled && !down && (mOverImage || !mOverRect.IsEmpty());
            if (overlay && mOverAlpha > 0) {
                // The button is neither disabled nor pressed here, so the image just drawn was
                // mButtonImage, and this fallback cannot be null.
                const Image* over = mOverImage ? mOverImage : mButtonImage;
                const Rect overSrc = WholeOr(mOverRect, over);
                g->PushState();
                // Colorizing with white leaves the image's own colours alone; only the alpha
                // follows the fade.
                g->SetColorizeImages(true);
                g->SetColor(Color(255, 255, 255, FadeAlpha(mOverAlpha)));
                g->DrawImage(over, Rect(0, 0, mWidth, mHeight), overSrc);
                g->PopState();
            }
        }
    }
    DrawLabel(g, down);
}

void ButtonWidget::SetDisabled(bool disabled) {
    Widget::SetDisabled(disabled);
    MarkDirty();
}

void ButtonWidget::MouseEnter() {
    MarkDirty();
    if (mButtonListener)
        mButtonListener->ButtonMouseEnter(mId);
}

void ButtonWidget::MouseLeave() {
    MarkDirty();
    if (mButtonListener)
        mButtonListener->ButtonMouseLeave(mId);
}

void ButtonWidget::MouseMove(int x, int y) {
    if (mButtonListener)
        mButtonListener->ButtonMouseMove(mId, x, y);
}

void ButtonWidget::MouseDrag(int /*x*/, int /*y*/) {
    // Sliding off or back on while held changes the pressed look.
    MarkDirty();
}

void ButtonWidget::MouseDownClicks(int x, int y, int clickCount) {
    Widget::MouseDownClicks(x, y, clickCount);
    // Recorded even while disabled. The release tests mDisabled again, so the state at that moment
    // decides whether a click is reported.
    mPressedHere = true;
    MarkDirty();
    if (!mDisabled && mButtonListener)
        mButtonListener->ButtonPressClicks(mId, clickCount);
}

void ButtonWidget::MouseUpClicks(int x, int y, int clickCount) {
    Widget::MouseUpClicks(x, y, clickCount);
    // Worked out before mPressedHere is cleared below, since the click depends on it.
    const bool clicked = mPressedHere && mIsOver && Contains(x, y) && !mDisabled;
    // While mIsDown is still set after this release, the press is kept for a later one.
    if (!mIsDown)
        mPressedHere = false;
    MarkDirty();
    // Reported last, from a local value, so the owner's code runs after the flags are settled.
    if (clicked && mButtonListener)
        mButtonListener->ButtonDepress(mId);
}

}  // namespace Sexy
