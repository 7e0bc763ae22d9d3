/*
 * The mouse handlers only set mHover and mPressed and tell the listener, if there is one. Update
 * then passes mFade, mFadeStep and the wanted highlight (hovered and not disabled) to StepFade,
 * and Draw turns the flags and the fade into a picture. Hover changes therefore need no redraw
 * request of their own, while a press or release asks for one directly.
 */
#include "menus/widgets/thumbnail_widget.h"

#include "framework/button_listener.h"
#include "framework/graphics.h"
#include "framework/image.h"
#include "framework/widget_look.h"

namespace Sexy {

namespace {

const Color kPlaceholderFill(192, 192, 192);

}  // namespace

ThumbnailWidget::ThumbnailWidget(int id, ButtonListener* listener) : mListener(listener) {
    mId = id;
}

ThumbnailWidget::~ThumbnailWidget() = default;

void ThumbnailWidget::Update() {
    if (StepFade(mFade, mFadeStep, mHover && !mDisabled))
        MarkDirty();
}

void ThumbnailWidget::DrawImageCentered(Graphics* g, Image* image, int dx, int dy) {
    if (!image)
        return;
    // Every image takes the main image's size, so the hover and disabled pictures cover it
    // exactly. In a 100x80 widget with an 80x60 main image, a 40x30 hover image is stretched to
    // 80x60 at (10, 10), or at (12, 12) while pressed.
    const int width = mImage ? mImage->GetWidth() : mWidth;
    const int height = mImage ? mImage->GetHeight() : mHeight;
    const Rect dest((mWidth - width) / 2 + dx, (mHeight - height) / 2 + dy, width, height);
    const Rect src(0, 0, image->GetWidth(), image->GetHeight());
    if (width == image->GetWidth() && height == image->GetHeight())
        g->DrawImage(image, dest.mX, dest.mY);
    else
        g->DrawImage(image, dest, src);
}

void ThumbnailWidget::Draw(Graphics* g) {
    const int shift = mPressed ? kPressedShift : 0;
    // The disabled image replaces the whole picture, including a highlight that has not faded out
    // yet.
    if (mDisabled && mDisabledImage) {
        DrawImageCentered(g, mDisabledImage, shift, shift);
        return;
    }
    if (mImage) {
        DrawImageCentered(g, mImage, shift, shift);
    } else {
        g->SetColor(kPlaceholderFill);
        g->FillRect(0, 0, mWidth - 1, mHeight - 1);
        g->SetColor(Color::Black);
        g->DrawLine(0, 0, mWidth - 2, mHeight - 2);
        g->DrawLine(mWidth - 2, 0, 0, mHeight - 2);
    }
    if (mHoverImage && mFade > 0) {
        // The saved state keeps the colorizing and the translucent white from reaching whatever is
        // drawn next.
        g->PushState();
        g->SetColorizeImages(true);
        g->SetColor(Color(255, 255, 255, FadeAlpha(mFade)));
        DrawImageCentered(g, mHoverImage, shift, shift);
        g->PopState();
    }
}

void ThumbnailWidget::SetDisabled(bool disabled) {
    Widget::SetDisabled(disabled);
    if (mDisabledImage)
        MarkDirty();
}

void ThumbnailWidget::MouseEnter() {
    mHover = true;
    if (mListener)
        mListener->ButtonMouseEnter(mId);
}

void ThumbnailWidget::MouseLeave() {
    mHover = false;
    if (mListener)
        mListener->ButtonMouseLeave(mId);
}

void ThumbnailWidget::MouseMove(int x, int y) {
    mHover = true;
    if (mListener)
        mListener->ButtonMouseMove(mId, x, y);
}

void ThumbnailWidget::MouseDownClicks(int x, int y, int clickCount) {
    // The base class sees the press even when the widget is disabled; the listener does not.
    Widget::MouseDownClicks(x, y, clickCount);
    if (mDisabled)
        return;
    mPressed = true;
    MarkDirty();
    if (mListener)
        mListener->ButtonPressClicks(mId, clickCount);
}

void ThumbnailWidget::MouseUpXY(int x, int y) {
    // A release outside keeps the press until the next release over the widget.
    if (mDisabled || !Contains(x, y))
        return;
    mPressed = false;
    MarkDirty();
    if (mListener)
        mListener->ButtonDepress(mId);
}

}  // namespace Sexy
