/*
 * Runs a single-line text field with a caret, a selection, sideways scrolling, clipboard access,
 * one undo state and limits on its length and width. Keys enter through KeyDown and typed
 * characters through KeyChar; both go on to ProcessKey, which moves the caret with MoveCursor or
 * edits with InsertText and DeleteSelection. Those two build the new text aside, ask the listener,
 * save the undo state and only then change mString. mCursorPos, mHilitePos (the selection's other
 * end, -1 for none) and mLeftPos (the first character drawn) all index mString. FocusCursor moves
 * mLeftPos to keep the caret in view, and Draw, CaretX and GetCharAt measure from it.
 */
#include "framework/edit_widget.h"

#include <algorithm>
#include <cctype>

#include "framework/clipboard.h"
#include "framework/cursor.h"
#include "framework/edit_listener.h"
#include "framework/font.h"
#include "framework/graphics.h"
#include "framework/image.h"
#include "framework/widget_look.h"
#include "framework/widget_manager.h"

namespace Sexy {

namespace {

const Color kDefaultColors[EditWidget::kColorCount] = {
    Color(255, 255, 255),  // background
    Color(0, 0, 0),        // outline
    Color(0, 0, 0),        // text
    Color(0, 0, 0),        // selection
    Color(255, 255, 255),  // selected text
};

// The text area lies this far inside the widget on either side (beyond the text offset).
constexpr int kTextInset = 4;
// Draw paints the caret as a selection this many pixels wide, so it inverts the part of a letter
// that it covers.
constexpr int kCaretWidth = 2;
// The first visible character moves by this much on a big jump.
constexpr int kBigJump = 10;

// Keys in this range arrive as typed characters as well; KeyDown leaves them to KeyChar.
constexpr int kFirstCharacterKey = 'A';
// Z stays outside the range because ProcessKey handles Ctrl+Z as a key; with 'Z' as the last key,
// KeyDown would return before undo is reached.
constexpr int kLastCharacterKey = 'Y';

// Control characters that the window system types for the clipboard shortcuts.
constexpr char kSelectAllChar = 1;  // Ctrl+A
constexpr char kCopyChar = 3;       // Ctrl+C
constexpr char kPasteChar = 22;     // Ctrl+V
constexpr char kCutChar = 24;       // Ctrl+X

// The cast matters where char is signed: a byte such as 0xE9 would be negative there and fail the
// test against 32, while as unsigned it is 233 and passes.
bool IsTypeable(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return u >= 32 && u != 127;
}

}  // namespace

EditWidget::EditWidget(int id, EditListener* listener) : mEditListener(listener) {
    mId = id;
    // The entries are listed by hand, so a further colour has to be added here as well as in
    // kDefaultColors.
    SetColors({kDefaultColors[0], kDefaultColors[1], kDefaultColors[2], kDefaultColors[3], kDefaultColors[4]});
}

EditWidget::~EditWidget() = default;

Font& EditWidget::TextFont() {
    return mFont ? *mFont : DefaultWidgetFont();
}

// A width check font given here replaces the whole check list with one entry that has no limit of
// its own (-1); a null one leaves the list as it was. The new font changes the measured widths, so
// the scroll position is settled again at the end.
void EditWidget::SetFont(Font* font, Font* widthCheckFont) {
    mFont = CopyFont(font);
    if (widthCheckFont) {
        mWidthCheckList.clear();
        AddWidthCheckFont(widthCheckFont, -1);
    }
    KeepTextInView();
}

void EditWidget::AddWidthCheckFont(Font* font, int maxPixels) {
    if (font)
        mWidthCheckList.push_back({CopyFont(font), maxPixels});
}

// A password shows one mask character for each char of mString, so an index into the shown text is
// also an index into mString. The masked text lives in a member that the next call refills, which
// is why a reference can be returned.
const std::string& EditWidget::GetDisplayString() {
    if (!mPasswordChar)
        return mString;
    mPasswordDisplayString.assign(mString.size(), mPasswordChar);
    return mPasswordDisplayString;
}

// The text is taken as given: neither the limits nor the listener are asked, unlike in InsertText.
// With leftPosToZero the view stays at the start although the caret goes to the end, which may
// then lie out of view.
void EditWidget::SetText(const std::string& text, bool leftPosToZero) {
    mString = text;
    mCursorPos = int(mString.size());
    mHilitePos = -1;
    if (leftPosToZero)
        mLeftPos = 0;
    else
        FocusCursor(true);
    MarkDirty();
}

// Bytes from 128 up count as letters, so accented or multi-byte characters do not split a word.
// isalnum needs the unsigned value, since a negative char other than EOF is undefined for it.
bool EditWidget::IsPartOfWord(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '_' || u >= 128;
}

// The text offset and the inset are taken off on both sides: a width of 200 with an offset of 6
// leaves 200 - 12 - 8 = 180 pixels.
int EditWidget::VisibleTextWidth() const {
    return mWidth - 2 * mTextOffset - 2 * kTextInset;
}

// Gives the x of a caret position in widget coordinates. A position scrolled off to the left
// yields the left edge of the text, so a selection that begins there is marked from that edge. The
// last clamp holds a position beyond the right side at the border.
int EditWidget::CaretX(int position) {
    const std::string& shown = GetDisplayString();
    const int first = std::clamp(mLeftPos, 0, int(shown.size()));
    position = std::clamp(position, 0, int(shown.size()));
    int x = mTextOffset + kTextInset;
    if (position >= first)
        x += TextFont().StringWidth(shown.substr(size_t(first), size_t(position - first)));
    return std::clamp(x, 0, std::max(0, mWidth - 2 * kTextInset));
}

// Returns a caret position from 0 to the text's size, not the character under the pointer. Each
// character is split at its middle: if one 10 pixels wide starts at 4, x = 8 gives the position
// before it and x = 9 the one after. A point left of the text gives mLeftPos, one past the end
// gives the size.
int EditWidget::GetCharAt(int x, int /*y*/) {
    const std::string& shown = GetDisplayString();
    Font& font = TextFont();
    int left = mTextOffset + kTextInset;
    for (int i = std::clamp(mLeftPos, 0, int(shown.size())); i < int(shown.size()); ++i) {
        const int width = font.StringWidth(shown.substr(size_t(i), 1));
        if (x < left + width / 2)
            return i;
        left += width;
    }
    return int(shown.size());
}

// Scrolls as little as the step allows until the caret is in view, and leaves 0 <= mLeftPos <=
// mCursorPos <= size. With a big jump, a caret at 22 and mLeftPos at 25 moves the view to 15,
// which leaves some text visible before the caret. The second loop stops at the caret at the
// latest, so it also ends in a field too narrow for one character.
void EditWidget::FocusCursor(bool bigJump) {
    const int step = bigJump ? kBigJump : 1;
    mCursorPos = std::clamp(mCursorPos, 0, int(mString.size()));
    mLeftPos = std::clamp(mLeftPos, 0, int(mString.size()));
    while (mCursorPos < mLeftPos)
        mLeftPos = std::max(0, mLeftPos - step);
    const std::string& shown = GetDisplayString();
    Font& font = TextFont();
    const int room = VisibleTextWidth();
    while (mLeftPos < mCursorPos &&
           font.StringWidth(shown.substr(size_t(mLeftPos), size_t(mCursorPos - mLeftPos))) > room)
        mLeftPos = std::min(mCursorPos, mLeftPos + step);
    MarkDirty();
}

// Tests a whole candidate text against the limits; a negative limit means none. Only InsertText
// asks it, so a text that SetText made too long can still be shortened.
bool EditWidget::AcceptsText(const std::string& candidate) {
    if (mMaxChars >= 0 && int(candidate.size()) > mMaxChars)
        return false;
    // A password field is measured as it is shown.
    const std::string shown = mPasswordChar ? std::string(candidate.size(), mPasswordChar) : candidate;
    if (mMaxPixels >= 0 && TextFont().StringWidth(shown) > mMaxPixels)
        return false;
    for (const WidthCheck& check : mWidthCheckList) {
        // An entry without its own limit is held to the field's mMaxPixels, measured in the
        // entry's font.
        const int limit = check.mMaxPixels >= 0 ? check.mMaxPixels : mMaxPixels;
        if (limit >= 0 && check.mFont->StringWidth(shown) > limit)
            return false;
    }
    return true;
}

// There is a single undo state, and each call overwrites it. It has to run before the text, caret
// or selection change.
void EditWidget::SaveUndo() {
    mUndoString = mString;
    mUndoCursor = mCursorPos;
    mUndoHilitePos = mHilitePos;
    mHasUndo = true;
}

// Replaces the selection, or inserts at the caret, and returns false when nothing changed. With
// "hello", characters 1 to 3 selected, mMaxChars 5 and "abcd" to insert, the parts kept are "h"
// and "lo"; "a" and "b" fit, "c" would make six characters, and the result is "hablo" with the
// caret at 1 + 2 = 3.
bool EditWidget::InsertText(const std::string& text, bool typing) {
    int from = mCursorPos;
    int to = mCursorPos;
    if (mHilitePos >= 0 && mHilitePos != mCursorPos) {
        from = std::min(mHilitePos, mCursorPos);
        to = std::max(mHilitePos, mCursorPos);
    }
    // Characters go in one by one while the limits allow; the rest of a paste is dropped.
    std::string candidate = mString.substr(0, size_t(from));
    const std::string tail = mString.substr(size_t(to));
    int inserted = 0;
    for (char c : text) {
        // A refused character is skipped and the rest still gets its turn, whereas a limit reached
        // below ends the loop. The tail is part of each test, so the limits hold for the complete
        // text.
        if (!IsTypeable(c) || (mEditListener && !mEditListener->AllowChar(mId, c)))
            continue;
        if (!AcceptsText(candidate + c + tail))
            break;
        candidate += c;
        ++inserted;
    }
    if (inserted == 0 && from == to)
        return false;
    candidate += tail;
    // The listener sees the finished text once, before any member changes, so a refusal leaves the
    // text, the selection and the undo state as they were.
    if (mEditListener && !mEditListener->AllowText(mId, candidate))
        return false;
    // A run of typing is undone as a whole.
    if (!(typing && mTyping))
        SaveUndo();
    mTyping = typing;
    mString = candidate;
    mCursorPos = from + inserted;
    mHilitePos = -1;
    FocusCursor(true);
    return true;
}

// Returns false with no selection or when the listener refuses, and then changes nothing.
// Backspace and Delete rely on that to put the caret back.
bool EditWidget::DeleteSelection() {
    if (mHilitePos < 0 || mHilitePos == mCursorPos)
        return false;
    const int from = std::min(mHilitePos, mCursorPos);
    const int to = std::max(mHilitePos, mCursorPos);
    std::string candidate = mString;
    candidate.erase(size_t(from), size_t(to - from));
    if (mEditListener && !mEditListener->AllowText(mId, candidate))
        return false;
    SaveUndo();
    mTyping = false;
    mString = candidate;
    mCursorPos = from;
    mHilitePos = -1;
    FocusCursor(true);
    return true;
}

// Callers may pass positions out of range, such as -1 for Left at the start; they are clamped
// here. When extending, the old caret position becomes the fixed end of the selection unless one
// is set, and a selection that shrinks to nothing is dropped.
void EditWidget::MoveCursor(int position, bool extendSelection) {
    position = std::clamp(position, 0, int(mString.size()));
    if (extendSelection) {
        if (mHilitePos < 0)
            mHilitePos = mCursorPos;
    } else {
        mHilitePos = -1;
    }
    mCursorPos = position;
    if (mHilitePos == mCursorPos)
        mHilitePos = -1;
    // Restarting the blink keeps the caret visible while it moves.
    mShowingCursor = true;
    mBlinkAcc = 0;
    FocusCursor(false);
}

// Skips separators first and then the word: in "ab cd" it goes from 5 to 3, and from 3 to 0.
int EditWidget::WordLeft(int position) {
    // A password field does not show where its words are.
    if (mPasswordChar)
        return 0;
    while (position > 0 && !IsPartOfWord(mString[size_t(position - 1)]))
        --position;
    while (position > 0 && IsPartOfWord(mString[size_t(position - 1)]))
        --position;
    return position;
}

// Skips the rest of the word and then the separators, so it stops at the start of the next word:
// in "ab cd" it goes from 0 to 3.
int EditWidget::WordRight(int position) {
    const int size = int(mString.size());
    if (mPasswordChar)
        return size;
    while (position < size && IsPartOfWord(mString[size_t(position)]))
        ++position;
    while (position < size && !IsPartOfWord(mString[size_t(position)]))
        ++position;
    return position;
}

// Takes either a character or a key. A nonzero c is dealt with in the first switch, where each
// case returns, so the key switch runs only when c is 0.
void EditWidget::ProcessKey(KeyCode key, char c) {
    const bool shift = mWidgetManager && mWidgetManager->IsShiftDown();
    const bool control = mWidgetManager && mWidgetManager->IsControlDown();
    const bool hasSelection = mHilitePos >= 0 && mHilitePos != mCursorPos;
    const auto selectedText = [this] {
        const int from = std::min(mHilitePos, mCursorPos);
        return mString.substr(size_t(from), size_t(std::abs(mHilitePos - mCursorPos)));
    };

    // Anything but a typeable character ends the typing run, so the next insertion saves a new
    // undo state.
    if (!c || !IsTypeable(c))
        mTyping = false;
    if (c) {
        switch (c) {
            case kSelectAllChar:
                mHilitePos = 0;
                mCursorPos = int(mString.size());
                if (mHilitePos == mCursorPos)
                    mHilitePos = -1;
                FocusCursor(false);
                return;
            case kCopyChar:
                // A password never leaves its field.
                if (hasSelection && !mPasswordChar)
                    SetClipboard(selectedText());
                return;
            case kCutChar:
                if (hasSelection && !mPasswordChar) {
                    SetClipboard(selectedText());
                    DeleteSelection();
                }
                return;
            case kPasteChar:
                InsertText(GetClipboard());
                return;
            default:
                if (IsTypeable(c))
                    InsertText(std::string(1, c), true);
                return;
        }
    }

    switch (key) {
        case KEYCODE_LEFT:
            MoveCursor(control ? WordLeft(mCursorPos) : mCursorPos - 1, shift);
            break;
        case KEYCODE_RIGHT:
            MoveCursor(control ? WordRight(mCursorPos) : mCursorPos + 1, shift);
            break;
        case KEYCODE_HOME:
            MoveCursor(0, shift);
            break;
        case KEYCODE_END:
            MoveCursor(int(mString.size()), shift);
            break;
        case KEYCODE_BACK:
        case KEYCODE_DELETE: {
            if (hasSelection) {
                DeleteSelection();
                break;
            }
            const bool back = key == KEYCODE_BACK;
            int from = mCursorPos, to = mCursorPos;
            if (back)
                from = control ? WordLeft(mCursorPos) : mCursorPos - 1;
            else
                to = control ? WordRight(mCursorPos) : mCursorPos + 1;
            // Backspace at the start gives from = -1 and Delete at the end gives to = size + 1;
            // both stop here. A word step that finds nothing to cross gives from == to.
            if (from < 0 || to > int(mString.size()) || from == to)
                break;
            // The range is made a selection so that DeleteSelection does the listener check and
            // the undo. If it refuses, the caret returns to its old place, which was the right end
            // for Backspace and the left end for Delete.
            mHilitePos = from;
            mCursorPos = to;
            if (!DeleteSelection()) {
                mHilitePos = -1;
                mCursorPos = back ? to : from;
            }
            break;
        }
        case KEYCODE_INSERT:
            if (shift)
                InsertText(GetClipboard());
            else if (control && hasSelection && !mPasswordChar)
                SetClipboard(selectedText());
            break;
        case KEYCODE_RETURN:
            // The listener gets a reference to mString itself, so a SetText from inside the call
            // changes the text it is reading. The field is still used after the call and must not
            // be deleted in it.
            if (mEditListener)
                mEditListener->EditWidgetText(mId, mString);
            break;
        case KEYCODE_TAB: {
            // The listener may have moved the focus already.
            if (!mHasFocus || !mWidgetManager)
                break;
            Widget* next = shift ? GetTabPrev() : GetTabNext();
            if (next)
                mWidgetManager->SetFocus(next);
            break;
        }
        default:
            // Ctrl+Z: one step of undo; a second one redoes.
            if (key == KeyCode('Z') && control && mHasUndo) {
                // Swapping instead of copying keeps the present state as the next one to restore,
                // which makes a second Ctrl+Z a redo.
                std::swap(mString, mUndoString);
                std::swap(mCursorPos, mUndoCursor);
                std::swap(mHilitePos, mUndoHilitePos);
                FocusCursor(true);
            }
            break;
    }
    MarkDirty();
}

void EditWidget::KeyDown(KeyCode key) {
    if (mReadOnly || mDisabled)
        return;
    if (key >= kFirstCharacterKey && key <= kLastCharacterKey)
        return;
    if (mEditListener && !mEditListener->AllowKey(mId, key))
        return;
    ProcessKey(key, 0);
}

void EditWidget::KeyChar(char c) {
    if (mReadOnly || mDisabled)
        return;
    // Enter, Tab, Backspace and Escape arrive as keys as well and are handled there.
    if (!IsTypeable(c) && c != kSelectAllChar && c != kCopyChar && c != kCutChar && c != kPasteChar)
        return;
    ProcessKey(KEYCODE_UNKNOWN, c);
}

void EditWidget::MarkDirty() {
    // A translucent background shows what lies beneath, which must be redrawn with it.
    if (GetColor(COLOR_BKG).mAlpha < 255 && mParent)
        mParent->MarkDirty();
    WidgetContainer::MarkDirty();
}

// The blink counts updates, not time, and only runs while the field has the focus. A read-only
// field keeps its caret state unchanged.
void EditWidget::Update() {
    if (mHasFocus && ++mBlinkAcc >= mBlinkDelay) {
        mBlinkAcc = 0;
        if (!mReadOnly)
            mShowingCursor = !mShowingCursor;
    }
    StepFade(mFade, mFadeStep, false);
    MarkDirty();
}

// Paints the background, then the text clipped to the inset area, then the frame over both. During
// a fade the present look is the base and the other look is laid over it with strength mFade.
void EditWidget::Draw(Graphics* g) {
    Font& font = TextFont();
    const Rect whole(0, 0, mWidth, mHeight);
    const bool disabledLook = mDisabled && mDisabledFrameImage;
    Image* baseBack = disabledLook ? mDisabledBackgroundImage : mBackgroundImage;
    // The disabled look exists only with its frame image; without it nothing fades.
    Image* overBack = disabledLook ? mBackgroundImage : (mDisabledFrameImage ? mDisabledBackgroundImage : nullptr);
    Image* baseFrame = disabledLook ? mDisabledFrameImage : mFrameImage;
    Image* overFrame = disabledLook ? mFrameImage : mDisabledFrameImage;

    if (baseBack) {
        g->DrawImageBox(whole, baseBack);
        if (mFade > 0)
            DrawImageBoxFaded(g, overBack, whole, mFade);
    } else {
        g->SetColor(GetColor(COLOR_BKG));
        g->FillRect(whole);
    }

    const std::string& shown = GetDisplayString();
    const std::string visible = shown.substr(size_t(std::clamp(mLeftPos, 0, int(shown.size()))));
    const int textX = mTextOffset + kTextInset;
    // This is the baseline: a height of 30 with a font 20 high and an ascent of 15 gives 5 + 15 =
    // 20.
    const int textY = (mHeight - font.GetHeight()) / 2 + font.GetAscent();
    g->PushState();
    g->ClipRect(kTextInset, 0, mWidth - 2 * kTextInset, mHeight);
    g->SetFont(&font);
    g->SetColor(GetColor(COLOR_TEXT));
    g->DrawString(visible, textX, textY);
    if (mHasFocus || mDrawSelOverride) {
        const bool hasSelection = mHilitePos >= 0 && mHilitePos != mCursorPos;
        Rect mark;
        if (hasSelection) {
            const int x1 = CaretX(std::min(mHilitePos, mCursorPos));
            const int x2 = CaretX(std::max(mHilitePos, mCursorPos));
            mark = Rect(x1, 0, x2 - x1, mHeight);
        } else if (mShowingCursor && mHasFocus && !mReadOnly) {
            mark = Rect(CaretX(mCursorPos), 0, kCaretWidth, mHeight);
        }
        if (!mark.IsEmpty()) {
            // The same text is drawn again at the same place, clipped to the mark, so just the
            // part inside it takes the selected colour, even where the mark cuts through a letter.
            g->ClipRect(mark.mX, mark.mY, mark.mWidth, mark.mHeight);
            g->SetColor(GetColor(COLOR_HILITE));
            g->FillRect(mark);
            g->SetColor(GetColor(COLOR_HILITE_TEXT));
            g->DrawString(visible, textX, textY);
        }
    }
    g->PopState();

    if (baseFrame) {
        g->DrawImageBox(whole, baseFrame);
        if (mFade > 0)
            DrawImageBoxFaded(g, overFrame, whole, mFade);
    } else {
        g->SetColor(GetColor(COLOR_OUTLINE));
        g->DrawRect(0, 0, mWidth - 1, mHeight - 1);
    }
}

// The base and overlay looks trade places, so the strength is turned round to keep the picture
// steady: a fade with 0.25 left continues at 0.75 of the other look. The test needs the old
// mDisabled and so comes before the base call.
void EditWidget::SetDisabled(bool disabled) {
    if (disabled != mDisabled)
        mFade = 1.0 - mFade;
    Widget::SetDisabled(disabled);
}

void EditWidget::Resize(int x, int y, int width, int height) {
    Widget::Resize(x, y, width, height);
    KeepTextInView();
}

// Called when the font or the width changes, since either can alter how much text fits.
void EditWidget::KeepTextInView() {
    // Only a field being typed in follows its caret. Text set from code has its caret at the end without being
    // typed, so an unfocused field keeps its first visible character, back to the start once the whole text fits.
    if (mHasFocus && !mReadOnly)
        FocusCursor(false);
    else if (TextFont().StringWidth(GetDisplayString()) <= VisibleTextWidth())
        mLeftPos = 0;
    MarkDirty();
}

// A read-only field takes the focus but neither shows a caret nor scrolls to it.
void EditWidget::GotFocus() {
    Widget::GotFocus();
    if (mReadOnly)
        return;
    FocusCursor(false);
    mShowingCursor = true;
    mBlinkAcc = 0;
    MarkDirty();
}

void EditWidget::LostFocus() {
    Widget::LostFocus();
    if (mReadOnly)
        return;
    mShowingCursor = false;
    MarkDirty();
}

void EditWidget::MouseEnter() {
    if (!mReadOnly && mWidgetManager)
        mWidgetManager->SetCursor(CURSOR_TEXT);
}

void EditWidget::MouseLeave() {
    if (!mReadOnly && mWidgetManager)
        mWidgetManager->SetCursor(CURSOR_POINTER);
}

void EditWidget::MouseDownClicks(int x, int y, int clickCount) {
    if (mReadOnly)
        return;
    Widget::MouseDownClicks(x, y, clickCount);
    if (mDisabled || ButtonOfClickCount(clickCount) != kMouseButtonLeft)
        return;
    const int position = GetCharAt(x, y);
    mTyping = false;
    mPressCharPos = position;
    if (ClicksOfClickCount(clickCount) == 2) {
        // A double click selects the word under the pointer.
        int from = position, to = position;
        while (from > 0 && IsPartOfWord(mString[size_t(from - 1)]))
            --from;
        while (to < int(mString.size()) && IsPartOfWord(mString[size_t(to)]))
            ++to;
        mHilitePos = from;
        mCursorPos = to;
    } else {
        const bool shift = mWidgetManager && mWidgetManager->IsShiftDown();
        // A plain press puts both ends at the same position, an empty selection that serves as the
        // anchor for a drag. With Shift, an existing anchor stays, or the old caret becomes one.
        if (!shift || mHilitePos < 0)
            mHilitePos = shift ? mCursorPos : position;
        mCursorPos = position;
    }
    mShowingCursor = true;
    mBlinkAcc = 0;
    FocusCursor(false);
}

void EditWidget::MouseUpClicks(int x, int y, int clickCount) {
    if (mReadOnly)
        return;
    Widget::MouseUpClicks(x, y, clickCount);
    // A click without a drag leaves both ends equal; here that becomes -1, the value for no
    // selection.
    if (mHilitePos == mCursorPos)
        mHilitePos = -1;
    MarkDirty();
}

void EditWidget::MouseDrag(int x, int y) {
    if (mReadOnly || mDisabled)
        return;
    // Until the pointer leaves the character it went down on, the press's own selection stays
    // (a double click's word among them).
    const int position = GetCharAt(x, y);
    if (position == mPressCharPos)
        return;
    // GetCharAt does not return -1, so once the pointer has left the pressed position, coming back
    // to it moves the caret like any other position. After a double click the anchor stays at the
    // word's start: with a word from 4 to 7, dragging to 2 selects 2 to 4.
    mPressCharPos = -1;
    if (mHilitePos < 0)
        mHilitePos = mCursorPos;
    mCursorPos = position;
    FocusCursor(false);
}

}  // namespace Sexy
