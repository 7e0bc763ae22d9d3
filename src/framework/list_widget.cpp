/*
 * Keeps a scrollable list of text lines, draws it, and turns pointer input into listener calls.
 * Every change to the lines, font or size that can alter the scroll range goes through
 * UpdateScrollbar, which clamps the position and passes the new extent to the linked bar.
 * Scrolling runs both ways: the bar reports through ScrollPosition, while the list's own moves use
 * ScrollTo, which also updates the bar. Drawing and hit testing derive from the same position,
 * insets and line height, so they must be changed together.
 */
#include "framework/list_widget.h"

#include <algorithm>
#include <cmath>

#include "framework/font.h"
#include "framework/graphics.h"
#include "framework/image.h"
#include "framework/list_listener.h"
#include "framework/scrollbar_widget.h"
#include "framework/widget_look.h"
#include "platform/text_encoding.h"

namespace Sexy {

namespace {

// The order must match ListWidget::ColorIndex, since Draw looks colours up by those indices.
const Color kDefaultColors[ListWidget::kColorCount] = {
    Color(255, 255, 255),  // background
    Color(0, 0, 0),        // outline
    Color(0, 0, 0),        // text
    Color(0, 0, 192),      // text under the pointer
    Color(0, 0, 128),      // selection box
    Color(255, 255, 255),  // selected text
};

// Lines scrolled per wheel notch.
constexpr int kWheelLines = 3;

}  // namespace

ListWidget::ListWidget(int id, Font* font, ListListener* listener) : mListListener(listener), mFont(CopyFont(font)) {
    mId = id;
    SetColors({kDefaultColors[0], kDefaultColors[1], kDefaultColors[2], kDefaultColors[3], kDefaultColors[4],
               kDefaultColors[5]});
}

// Defined here because the unique_ptr member needs the complete Font type to delete it, and the
// header only declares that class.
ListWidget::~ListWidget() = default;

// Sorted insertion assumes the lines are already in order. Adding "beta" to "Alpha", "Beta",
// "gamma" skips "Beta", which is equal, and returns index 2.
int ListWidget::AddLine(const std::string& line, bool sorted) {
    int index = int(mLines.size());
    if (sorted)
        index =
            int(std::find_if(mLines.begin(), mLines.end(),
                             [&line](const std::string& other) { return platform::LessIgnoringCase(line, other); }) -
                mLines.begin());
    mLines.insert(mLines.begin() + index, line);
    // Marks stay on the line they were on.
    if (mSelectIdx >= index)
        ++mSelectIdx;
    if (mHiliteIdx >= index)
        ++mHiliteIdx;
    UpdateScrollbar();
    MarkDirty();
    return index;
}

void ListWidget::SetLine(int index, const std::string& line) {
    if (index < 0 || index >= GetLineCount())
        return;
    mLines[size_t(index)] = line;
    MarkDirty();
}

void ListWidget::RemoveLine(int index) {
    if (index < 0 || index >= GetLineCount())
        return;
    mLines.erase(mLines.begin() + index);
    const auto follow = [index](int& mark) {
        if (mark == index)
            mark = -1;
        else if (mark > index)
            --mark;
    };
    follow(mSelectIdx);
    follow(mHiliteIdx);
    UpdateScrollbar();
    MarkDirty();
}

void ListWidget::RemoveAll() {
    mLines.clear();
    mSelectIdx = -1;
    mHiliteIdx = -1;
    mPosition = 0;
    UpdateScrollbar();
    MarkDirty();
}

const std::string& ListWidget::GetStringAt(int index) const {
    // Static because the function returns a reference, which must outlive the call. A reference to
    // a real line lasts only until the list is modified.
    static const std::string kNone;
    if (index < 0 || index >= GetLineCount())
        return kNone;
    return mLines[size_t(index)];
}

// Case counts here, unlike in sorted insertion.
int ListWidget::GetLineIdx(const std::string& line) const {
    auto it = std::find(mLines.begin(), mLines.end(), line);
    return it == mLines.end() ? -1 : int(it - mLines.begin());
}

void ListWidget::SetSelect(int index) {
    mSelectIdx = (index >= 0 && index < GetLineCount()) ? index : -1;
    MarkDirty();
}

int ListWidget::GetLineHeight() const {
    const Font& font = mFont ? *mFont : DefaultWidgetFont();
    // The minimum of 1 protects the divisions in GetPageSize and GetLineAt from a font that
    // reports no height.
    return std::max(1, font.GetHeight());
}

int ListWidget::GetPageSize() const {
    return std::max(0, (mHeight - 2 * mInsetY) / GetLineHeight());
}

void ListWidget::EnsureVisible(int index) {
    if (index < 0 || index >= GetLineCount())
        return;
    double position = mPosition;
    if (index < position)
        position = index;
    else if (index >= position + GetPageSize())
        position = index - GetPageSize() + 1;
    ScrollTo(position);
}

int ListWidget::GetLineAt(int x, int y) const {
    if (x < mInsetX || x >= mWidth - mInsetX || y < mInsetY || y >= mHeight - mInsetY)
        return -1;
    const int index = int(std::floor((y - mInsetY) / double(GetLineHeight()) + mPosition));
    return index < GetLineCount() ? index : -1;
}

// The bar is not owned, so it has to be unlinked with null before it is destroyed.
void ListWidget::SetScrollbar(ScrollbarWidget* scrollbar) {
    mScrollbar = scrollbar;
    UpdateScrollbar();
}

void ListWidget::SetFont(Font* font) {
    mFont = CopyFont(font);
    UpdateScrollbar();
    MarkDirty();
}

void ListWidget::UpdateScrollbar() {
    // The last position that still fills the page: 30 lines with 10 to a page allow 0 to 20. A
    // list shorter than the page stays at 0.
    const double limit = std::max(0, GetLineCount() - GetPageSize());
    mPosition = std::clamp(mPosition, 0.0, limit);
    if (!mScrollbar)
        return;
    // The bar receives the full line count and the page size separately, not the limit computed
    // above.
    mScrollbar->SetMaxValue(GetLineCount());
    mScrollbar->SetPageSize(GetPageSize());
    mScrollbar->SetValue(mPosition);
}

void ListWidget::ScrollPosition(int /*id*/, double position) {
    const double limit = std::max(0, GetLineCount() - GetPageSize());
    position = std::clamp(position, 0.0, limit);
    // Ignoring an unchanged position avoids a redraw and stops the exchange if the bar reports
    // back a value that ScrollTo has just given it.
    if (position == mPosition)
        return;
    mPosition = position;
    MarkDirty();
}

void ListWidget::ScrollTo(double position) {
    ScrollPosition(mId, position);
    // Passes mPosition, not the argument, so the bar shows the clamped value.
    if (mScrollbar)
        mScrollbar->SetValue(mPosition);
}

void ListWidget::Resize(int x, int y, int width, int height) {
    // The base class goes first, because the page size is computed from mHeight.
    Widget::Resize(x, y, width, height);
    UpdateScrollbar();
}

void ListWidget::Draw(Graphics* g) {
    const Rect whole(0, 0, mWidth, mHeight);
    if (mBackImage) {
        g->DrawImage(mBackImage, whole, Rect(0, 0, mBackImage->GetWidth(), mBackImage->GetHeight()));
    } else {
        g->SetColor(GetColor(COLOR_BKG));
        g->FillRect(whole);
        g->SetColor(GetColor(COLOR_OUTLINE));
        g->DrawRect(0, 0, mWidth - 1, mHeight - 1);
    }

    Font& font = mFont ? *mFont : DefaultWidgetFont();
    const int lineHeight = GetLineHeight();
    g->PushState();
    // Cuts off the parts of the first and last lines that stick out past the insets when the
    // position is fractional.
    g->ClipRect(mInsetX, mInsetY, mWidth - 2 * mInsetX, mHeight - 2 * mInsetY);
    g->SetFont(&font);
    const int first = int(std::floor(mPosition));
    // Zero or negative, it shifts the first line up by its hidden part: position 2.25 with
    // 20-pixel lines gives (2 - 2.25) * 20 = -5.
    const int offset = int(std::floor((first - mPosition) * lineHeight));
    for (int i = first; i < GetLineCount(); ++i) {
        const int top = mInsetY + offset + (i - first) * lineHeight;
        if (top >= mHeight - mInsetY)
            break;
        Color textColour = GetColor(COLOR_TEXT);
        // Selection takes precedence, so a selected line does not change colour under the pointer.
        if (i == mSelectIdx) {
            g->SetColor(GetColor(COLOR_SELECT));
            g->FillRect(mInsetX, top, mWidth - 2 * mInsetX, lineHeight);
            textColour = GetColor(COLOR_SELECT_TEXT);
        } else if (i == mHiliteIdx) {
            textColour = GetColor(COLOR_HILITE);
        }
        g->SetColor(textColour);
        g->DrawString(mLines[size_t(i)], mInsetX + 2, top + font.GetAscent());
    }
    // Restores the clip first, so that the front image can cover the inset border as well.
    g->PopState();

    if (mFrontImage)
        g->DrawImage(mFrontImage, whole, Rect(0, 0, mFrontImage->GetWidth(), mFrontImage->GetHeight()));
}

void ListWidget::SetHilite(int index) {
    if (index == mHiliteIdx)
        return;
    const int old = mHiliteIdx;
    // Stored before the listener is called, so a listener that reads the list back sees the new
    // index.
    mHiliteIdx = index;
    MarkDirty();
    if (mListListener)
        mListListener->ListHiliteChanged(mId, old, index);
}

void ListWidget::MouseMove(int x, int y) {
    SetHilite(GetLineAt(x, y));
}

void ListWidget::MouseLeave() {
    SetHilite(-1);
}

void ListWidget::MouseDownClicks(int x, int y, int clickCount) {
    Widget::MouseDownClicks(x, y, clickCount);
    if (mDisabled)
        return;
    // A press on the insets or below the last line gives -1 and is not reported.
    const int index = GetLineAt(x, y);
    if (index >= 0 && mListListener)
        mListListener->ListClicked(mId, index, clickCount);
}

void ListWidget::MouseWheel(int delta) {
    // A positive delta moves towards the top: one notch takes position 10 to 7. ScrollTo clamps at
    // either end.
    ScrollTo(mPosition - delta * kWheelLines);
}

}  // namespace Sexy
