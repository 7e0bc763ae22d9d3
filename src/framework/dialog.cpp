/*
 * Builds a message box with a header, wrapped text, a footer and up to two buttons, and reports
 * the answer. The constructor makes the buttons with the dialog as their listener; they join the
 * child list only while the dialog has a manager. WrapLines feeds both GetPreferredHeight and
 * Draw, so the measured and painted line counts agree for the same width. Clicks and keys both end
 * in ButtonDepress, which stores the result before telling the listener.
 */
#include "framework/dialog.h"

#include <algorithm>

#include "framework/button_widget.h"
#include "framework/dialog_listener.h"
#include "framework/font.h"
#include "framework/graphics.h"
#include "framework/image.h"
#include "framework/widget_look.h"

namespace Sexy {

namespace {

const Color kDefaultColors[Dialog::kColorCount] = {
    Color(0, 0, 0),        // header
    Color(0, 0, 0),        // lines
    Color(0, 0, 0),        // footer
    Color(0, 0, 0),        // button label
    Color(0, 0, 0),        // button label under the pointer
    Color(212, 212, 212),  // background of the plain look
    Color(0, 0, 0),        // outline of the plain look
};

// Between the text and the row of buttons, and around a button's label without an image.
constexpr int kButtonSpacing = 10;
constexpr int kButtonLabelMargin = 10;

struct ButtonLabels {
    const char* mFirst;
    const char* mSecond;
};

// A null label means that button is not created. BUTTONS_FOOTER yields a single OK button, which
// answers with ID_YES; an unlisted mode yields no buttons.
ButtonLabels LabelsOfMode(int buttonMode) {
    switch (buttonMode) {
        case Dialog::BUTTONS_YES_NO:
            return {"YES", "NO"};
        case Dialog::BUTTONS_OK_CANCEL:
            return {"OK", "CANCEL"};
        case Dialog::BUTTONS_FOOTER:
            return {"OK", nullptr};
        default:
            return {nullptr, nullptr};
    }
}

}  // namespace

Dialog::Dialog(Image* componentImage, Image* buttonComponentImage, int dialogId, bool isModal,
               const std::string& dialogHeader, const std::string& dialogLines, const std::string& dialogFooter,
               int buttonMode)
    : mComponentImage(componentImage),
      mDialogHeader(dialogHeader),
      mDialogFooter(dialogFooter),
      mDialogLines(dialogLines),
      mButtonMode(buttonMode),
      mIsModal(isModal) {
    mId = dialogId;
    SetColors({kDefaultColors[0], kDefaultColors[1], kDefaultColors[2], kDefaultColors[3], kDefaultColors[4],
               kDefaultColors[5], kDefaultColors[6]});
    const ButtonLabels labels = LabelsOfMode(buttonMode);
    const auto makeButton = [&](int result, const char* label) {
        // The result code becomes the button's id, so it comes back as the argument of ButtonPress
        // and ButtonDepress.
        auto button = std::make_unique<ButtonWidget>(result, this);
        button->mLabel = label;
        button->mButtonImage = buttonComponentImage;
        button->SetColor(ButtonWidget::COLOR_LABEL, GetColor(COLOR_BUTTON_TEXT));
        button->SetColor(ButtonWidget::COLOR_LABEL_HILITE, GetColor(COLOR_BUTTON_TEXT_HILITE));
        return button;
    };
    if (labels.mFirst) {
        mYesButton = makeButton(ID_YES, labels.mFirst);
        ++mNumButtons;
    }
    if (labels.mSecond) {
        mNoButton = makeButton(ID_NO, labels.mSecond);
        ++mNumButtons;
    }
}

Dialog::~Dialog() {
    // The buttons belong to the dialog's own pointers, while the child list holds them raw; they
    // must leave the list before those members are destroyed.
    RemoveAllWidgets();
}

void Dialog::SetFont(Font* font) {
    mHeaderFont = CopyFont(font);
    mLinesFont = CopyFont(font);
    LayoutButtons();
    MarkDirty();
}

void Dialog::SetHeaderFont(Font* font) {
    mHeaderFont = CopyFont(font);
    MarkDirty();
}

void Dialog::SetLinesFont(Font* font) {
    mLinesFont = CopyFont(font);
    MarkDirty();
}

void Dialog::SetButtonFont(Font* font) {
    if (mYesButton)
        mYesButton->SetFont(font);
    if (mNoButton)
        mNoButton->SetFont(font);
    // The default button height can come from the button's font, so a new font needs a new layout.
    LayoutButtons();
}

Font& Dialog::HeaderFont() {
    return mHeaderFont ? *mHeaderFont : DefaultWidgetFont();
}

Font& Dialog::LinesFont() {
    return mLinesFont ? *mLinesFont : DefaultWidgetFont();
}

// Both sets of insets add up: with background insets of 10 and content insets of 20, a dialog 400
// wide has its content at x 30, 340 wide.
Rect Dialog::ContentRect() const {
    const int left = mBackgroundInsets.mLeft + mContentInsets.mLeft;
    const int top = mBackgroundInsets.mTop + mContentInsets.mTop;
    const int right = mBackgroundInsets.mRight + mContentInsets.mRight;
    const int bottom = mBackgroundInsets.mBottom + mContentInsets.mBottom;
    return Rect(left, top, mWidth - left - right, mHeight - top - bottom);
}

// An explicit height wins, then the button image's height, then the font's height plus the margin:
// a font of height 14 gives 24.
int Dialog::DefaultButtonHeight() {
    if (mButtonHeight > 0)
        return mButtonHeight;
    ButtonWidget* button = mYesButton ? mYesButton.get() : mNoButton.get();
    if (button && button->mButtonImage)
        return button->mButtonImage->GetHeight();
    const Font* font = button ? button->GetFont() : nullptr;
    return (font ? font->GetHeight() : DefaultWidgetFont().GetHeight()) + kButtonLabelMargin;
}

// Splits at newlines first, then wraps each paragraph at spaces. Blank paragraphs survive as empty
// lines: "A\n\nB" gives "A", "" and "B".
std::vector<std::string> Dialog::WrapLines(int width) {
    Font& font = LinesFont();
    std::vector<std::string> lines;
    size_t start = 0;
    // The bound includes size() so that text ending in a newline gets its final blank line; substr
    // at size() is valid and empty.
    while (start <= mDialogLines.size()) {
        size_t end = mDialogLines.find('\n', start);
        if (end == std::string::npos)
            end = mDialogLines.size();
        std::string paragraph = mDialogLines.substr(start, end - start);
        std::erase(paragraph, '\r');
        start = end + 1;
        // Words are added while the line fits; a word wider than the whole line stands alone.
        std::string line;
        size_t pos = 0;
        bool any = false;
        while (pos < paragraph.size()) {
            const size_t wordEnd = std::min(paragraph.find(' ', pos), paragraph.size());
            const std::string word = paragraph.substr(pos, wordEnd - pos);
            pos = wordEnd + 1;
            // A double space yields an empty word that still adds its space, so inner runs are
            // kept. Leading spaces vanish, since the line is still empty then.
            const std::string joined = line.empty() ? word : line + " " + word;
            // An empty line takes its word without a width test, so an overwide word sticks out
            // rather than being lost. With a width of zero or less, each visible word ends up on
            // its own line.
            if (!line.empty() && font.StringWidth(joined) > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = joined;
            }
            any = true;
        }
        if (any || paragraph.empty())
            lines.push_back(line);
        if (end == mDialogLines.size())
            break;
    }
    // Empty text passes through the loop once as a blank paragraph; dropping that line keeps it
    // from adding height.
    if (mDialogLines.empty())
        lines.clear();
    return lines;
}

int Dialog::GetPreferredHeight(int width) {
    const int insetsX =
        mBackgroundInsets.mLeft + mBackgroundInsets.mRight + mContentInsets.mLeft + mContentInsets.mRight;
    const int insetsY =
        mBackgroundInsets.mTop + mBackgroundInsets.mBottom + mContentInsets.mTop + mContentInsets.mBottom;
    int height = insetsY;
    if (!mDialogHeader.empty())
        height += HeaderFont().GetHeight() + mSpaceAfterHeader;
    // Subtracting the insets gives the width ContentRect will have once the dialog is resized to
    // `width`, so the text breaks at the same places when drawn.
    const int lineCount = int(WrapLines(width - insetsX).size());
    height += lineCount * (LinesFont().GetHeight() + mLineSpacingOffset);
    // The footer is drawn in the header font, so it is measured with that font too.
    if (!mDialogFooter.empty())
        height += kButtonSpacing + HeaderFont().GetHeight();
    if (mNumButtons > 0)
        height += kButtonSpacing + DefaultButtonHeight();
    return height;
}

void Dialog::LayoutButtons() {
    if (mNumButtons == 0)
        return;
    const Rect content = ContentRect();
    const int height = DefaultButtonHeight();
    // The buttons hang from the bottom edge of the content, independent of where the text ends.
    const int y = content.mY + content.mHeight - height;
    const int row = content.mWidth - 2 * mButtonSidePadding;
    const int x = content.mX + mButtonSidePadding;
    if (mYesButton && mNoButton) {
        // With a row of 300 and a spacing of 10 each button is 145 wide and the second starts 155
        // after the first. An odd remainder leaves one pixel free at the right.
        const int width = (row - mButtonHorzSpacing) / 2;
        mYesButton->Resize(x, y, width, height);
        mNoButton->Resize(x + width + mButtonHorzSpacing, y, width, height);
    } else if (ButtonWidget* only = mYesButton ? mYesButton.get() : mNoButton.get()) {
        only->Resize(x, y, row, height);
    }
}

void Dialog::Resize(int x, int y, int width, int height) {
    // The base call comes first because the layout reads the dialog's new size through
    // ContentRect.
    Widget::Resize(x, y, width, height);
    LayoutButtons();
}

void Dialog::AddedToManager(WidgetManager* manager) {
    Widget::AddedToManager(manager);
    // Laid out again here to pick up insets, paddings or a button height changed since the last
    // Resize.
    LayoutButtons();
    if (mYesButton)
        AddWidget(mYesButton.get());
    if (mNoButton)
        AddWidget(mNoButton.get());
}

void Dialog::RemovedFromManager(WidgetManager* manager) {
    Widget::RemovedFromManager(manager);
    if (mYesButton)
        RemoveWidget(mYesButton.get());
    if (mNoButton)
        RemoveWidget(mNoButton.get());
}

void Dialog::Draw(Graphics* g) {
    const Rect frame(mBackgroundInsets.mLeft, mBackgroundInsets.mTop,
                     mWidth - mBackgroundInsets.mLeft - mBackgroundInsets.mRight,
                     mHeight - mBackgroundInsets.mTop - mBackgroundInsets.mBottom);
    if (mComponentImage) {
        g->DrawImageBox(frame, mComponentImage);
    } else {
        g->SetColor(GetColor(COLOR_BKG));
        g->FillRect(frame);
        g->SetColor(GetColor(COLOR_OUTLINE));
        g->DrawRect(frame.mX, frame.mY, frame.mWidth - 1, frame.mHeight - 1);
    }

    const Rect content = ContentRect();
    // Gives the left x of a text: one 100 wide in content 340 wide starts 120 in when centred. An
    // alignment other than centre or right means left.
    const auto place = [&](Font& font, const std::string& text, int align) {
        if (align == kAlignCentre)
            return content.mX + (content.mWidth - font.StringWidth(text)) / 2;
        if (align == kAlignRight)
            return content.mX + content.mWidth - font.StringWidth(text);
        return content.mX;
    };
    // From here on y is the top of the next line; the ascent is added at each DrawString to reach
    // the baseline. Text flows down from the top without regard to the buttons, so a dialog
    // shorter than GetPreferredHeight can have them overlap.
    int y = content.mY;
    if (!mDialogHeader.empty()) {
        Font& font = HeaderFont();
        g->SetFont(&font);
        g->SetColor(GetColor(COLOR_HEADER));
        g->DrawString(mDialogHeader, place(font, mDialogHeader, kAlignCentre), y + font.GetAscent());
        y += font.GetHeight() + mSpaceAfterHeader;
    }
    Font& linesFont = LinesFont();
    g->SetFont(&linesFont);
    g->SetColor(GetColor(COLOR_LINES));
    for (const std::string& line : WrapLines(content.mWidth)) {
        g->DrawString(line, place(linesFont, line, mTextAlign), y + linesFont.GetAscent());
        y += linesFont.GetHeight() + mLineSpacingOffset;
    }
    if (!mDialogFooter.empty()) {
        Font& font = HeaderFont();
        y += kButtonSpacing;
        g->SetFont(&font);
        g->SetColor(GetColor(COLOR_FOOTER));
        g->DrawString(mDialogFooter, place(font, mDialogFooter, kAlignCentre), y + font.GetAscent());
    }
}

void Dialog::MouseDownClicks(int x, int y, int clickCount) {
    Widget::MouseDownClicks(x, y, clickCount);
    if (!mDragEnabled || ButtonOfClickCount(clickCount) != kMouseButtonLeft)
        return;
    mDragging = true;
    // The grab point is kept in the dialog's own coordinates.
    mDragMouseX = x;
    mDragMouseY = y;
}

void Dialog::MouseDrag(int x, int y) {
    // Grabbed at 20 with the dialog at x 100, a drag to 25 moves it to 105. The pointer is then at
    // 20 within the dialog again, so the grab point needs no update.
    if (mDragging)
        Move(mX + x - mDragMouseX, mY + y - mDragMouseY);
}

void Dialog::MouseUpXY(int /*x*/, int /*y*/) {
    mDragging = false;
}

// Return gives the first button's answer; Escape gives the second's, or the first's when it stands
// alone. The key goes straight to ButtonDepress, so no press is reported before it. A disabled
// button, or none, makes the key do nothing.
void Dialog::KeyDown(KeyCode key) {
    ButtonWidget* answer = nullptr;
    if (key == KEYCODE_RETURN)
        answer = mYesButton.get();
    else if (key == KEYCODE_ESCAPE)
        answer = mNoButton ? mNoButton.get() : mYesButton.get();
    if (answer && !answer->mDisabled)
        ButtonDepress(answer->mId);
}

// Called by the dialog's own buttons: `id` names the button, mId the dialog.
void Dialog::ButtonPress(int id) {
    if (mDialogListener)
        mDialogListener->DialogButtonPress(mId, id);
}

void Dialog::ButtonDepress(int id) {
    // Stored before the call below, so the listener can already read the result.
    mResult = id;
    // The listener may kill this dialog; its deletion waits until this call has returned.
    if (mDialogListener)
        mDialogListener->DialogButtonDepress(mId, id);
}

}  // namespace Sexy
