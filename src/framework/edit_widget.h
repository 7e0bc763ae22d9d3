// A one-line text field: caret with blink, selection by mouse and Shift, word moves, Home/End,
// Backspace/Delete, clipboard (cut, copy, paste; never from a password field), one step of undo,
// horizontal scrolling, limits in characters and pixels, and a password mask.
//
// The limits bind typing and pasting only: SetText keeps whatever it is given. Every change is
// checked with the EditListener first (AllowKey for keys, AllowChar per character, AllowText for
// the resulting text); Enter reports EditWidgetText.
//
// The look: background and frame images drawn as stretchable boxes under and over the text (else
// a fill in COLOR_BKG and an outline in COLOR_OUTLINE), with a cross-fade to the disabled images
// when the field is disabled. A read-only field shows its text and images only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/key_codes.h"
#include "framework/widget.h"

namespace Sexy {

class EditListener;
class Font;
class Image;

class EditWidget : public Widget {
public:
    enum ColorIndex {
        COLOR_BKG = 0,
        COLOR_OUTLINE = 1,
        COLOR_TEXT = 2,
        COLOR_HILITE = 3,
        COLOR_HILITE_TEXT = 4,
        kColorCount = 5,
    };
    static constexpr int kBlinkDelay = 40;

    EditWidget(int id, EditListener* listener);
    ~EditWidget() override;

    // Handles one key with the character it typed (0 for none): the editing core behind KeyDown
    // and KeyChar.
    virtual void ProcessKey(KeyCode key, char c);
    // Keeps a copy of the font (its Duplicate); a width-check font, when given, replaces the list
    // of width-check fonts by that one alone, limited to mMaxPixels.
    virtual void SetFont(Font* font, Font* widthCheckFont = nullptr);
    Font* GetFont() const { return mFont.get(); }
    // Takes the whole text (no limit cuts it), puts the caret at its end and drops the selection;
    // `leftPosToZero` scrolls back to the first character.
    virtual void SetText(const std::string& text, bool leftPosToZero = true);
    const std::string& GetText() const { return mString; }
    virtual bool IsPartOfWord(char c);
    // The caret position nearest to a point in the widget's coordinates.
    virtual int GetCharAt(int x, int y);
    // Scrolls so that the caret is visible; `bigJump` moves the first visible character by 10.
    virtual void FocusCursor(bool bigJump);
    // Adds a font the text must also fit in (at most `maxPixels` wide; -1: mMaxPixels).
    void AddWidthCheckFont(Font* font, int maxPixels = -1);
    // The text as shown: the password character repeated for a password field.
    const std::string& GetDisplayString();

    void MarkDirty() override;
    void Update() override;
    void Draw(Graphics* g) override;
    void SetDisabled(bool disabled) override;
    void Resize(int x, int y, int width, int height) override;
    bool WantsFocus() override { return true; }
    void GotFocus() override;
    void LostFocus() override;
    void KeyChar(char c) override;
    void KeyDown(KeyCode key) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseDownClicks(int x, int y, int clickCount) override;
    void MouseUpClicks(int x, int y, int clickCount) override;
    void MouseDrag(int x, int y) override;

    std::string mString;
    std::string mPasswordDisplayString;
    EditListener* mEditListener = nullptr;
    bool mShowingCursor = false;
    // Shows the selection also without the focus.
    bool mDrawSelOverride = false;
    int mCursorPos = 0;
    // The other end of the selection; -1 for none.
    int mHilitePos = -1;
    int mBlinkAcc = 0;
    int mBlinkDelay = kBlinkDelay;
    // The first visible character.
    int mLeftPos = 0;
    // -1 for no limit.
    int mMaxChars = -1;
    int mMaxPixels = -1;
    // 0 for a plain field; else every character shows as this one.
    char mPasswordChar = 0;

    bool mReadOnly = false;
    Image* mBackgroundImage = nullptr;
    Image* mFrameImage = nullptr;
    Image* mDisabledBackgroundImage = nullptr;
    Image* mDisabledFrameImage = nullptr;
    // Extra left inset of the text, caret and selection, in pixels.
    int mTextOffset = 0;
    double mFade = 0.0;
    double mFadeStep = 0.05;

protected:
    struct WidthCheck {
        std::unique_ptr<Font> mFont;
        int mMaxPixels = -1;
    };

    // The font used to measure and draw (the built-in one when none is set).
    Font& TextFont();
    // Whether `candidate` may replace the text: character and pixel limits and AllowText.
    bool AcceptsText(const std::string& candidate);
    // Replaces the selection (or inserts at the caret) with `text`, filtered by AllowChar;
    // false when nothing could go in. `typing` joins the change to a run of typed characters.
    bool InsertText(const std::string& text, bool typing = false);
    bool DeleteSelection();
    void SaveUndo();
    void MoveCursor(int position, bool extendSelection);
    int WordLeft(int position);
    int WordRight(int position);
    // X of a caret position in the widget's coordinates (text offset included).
    int CaretX(int position);
    int VisibleTextWidth() const;
    // After a change of size or font: a focused field keeps its caret visible, any other its first visible character.
    void KeepTextInView();

    std::unique_ptr<Font> mFont;
    std::vector<WidthCheck> mWidthCheckList;
    std::string mUndoString;
    int mUndoCursor = 0;
    int mUndoHilitePos = -1;
    bool mHasUndo = false;
    // The last change typed a character (the next one joins its undo step).
    bool mTyping = false;
    // The caret position the mouse went down at; -1 once a drag has left it.
    int mPressCharPos = -1;
};

}  // namespace Sexy
