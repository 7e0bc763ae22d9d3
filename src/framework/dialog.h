// A dialog: a frame (a nine-part image box, or a plain box in its colours) with a header, word-
// wrapped lines and a footer, and none, one or two buttons along the bottom. Button presses and
// clicks go to the DialogListener with the dialog's id and the button's result code.
//
// The application shows dialogs (SexyAppBase::AddDialog) and deletes them (KillDialog); a dialog
// may be killed from its own listener call, its deletion waits until the call has returned.
// Subclasses add their own children in AddedToManager and take them off in RemovedFromManager,
// calling the base first.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/button_listener.h"
#include "framework/widget.h"

namespace Sexy {

class ButtonWidget;
class DialogListener;
class Font;
class Image;

class Dialog : public Widget, public ButtonListener {
public:
    enum ButtonMode {
        BUTTONS_NONE = 0,
        BUTTONS_YES_NO = 1,
        BUTTONS_OK_CANCEL = 2,
        BUTTONS_FOOTER = 3,  // one button, across the bottom
    };
    // Result codes of the buttons: the first button reports 1000, the second 1001.
    enum Result { ID_YES = 1000, ID_NO = 1001, ID_OK = 1000, ID_CANCEL = 1001, ID_FOOTER = 1000 };
    enum ColorIndex {
        COLOR_HEADER = 0,
        COLOR_LINES = 1,
        COLOR_FOOTER = 2,
        COLOR_BUTTON_TEXT = 3,
        COLOR_BUTTON_TEXT_HILITE = 4,
        COLOR_BKG = 5,
        COLOR_OUTLINE = 6,
        kColorCount = 7,
    };
    enum TextAlign { kAlignLeft = -1, kAlignCentre = 0, kAlignRight = 1 };

    // The images are the owner's: the component image is the frame, the button component image
    // the buttons' normal look (either may be null). The buttons take the given labels ("YES" /
    // "NO", "OK" / "CANCEL", "OK" by default); a caller relabels them through mYesButton and
    // mNoButton.
    Dialog(Image* componentImage, Image* buttonComponentImage, int dialogId, bool isModal,
           const std::string& dialogHeader, const std::string& dialogLines, const std::string& dialogFooter,
           int buttonMode);
    ~Dialog() override;

    // Fonts are kept as copies (their Duplicate). SetFont sets the header, lines and footer fonts.
    virtual void SetFont(Font* font);
    virtual void SetHeaderFont(Font* font);
    virtual void SetLinesFont(Font* font);
    virtual void SetButtonFont(Font* font);
    // The height that shows the whole text at `width` with the current fonts and buttons.
    virtual int GetPreferredHeight(int width);
    virtual bool IsModal() const { return mIsModal; }
    int GetId() const { return mId; }
    // The lines as drawn at the current width.
    std::vector<std::string> WrapLines(int width);

    void Resize(int x, int y, int width, int height) override;
    void Draw(Graphics* g) override;
    void MouseDownClicks(int x, int y, int clickCount) override;
    void MouseDrag(int x, int y) override;
    void MouseUpXY(int x, int y) override;
    // A modal dialog holds the focus: Enter answers with its first button, Escape with its second
    // (or its only one). A dialog without buttons takes no answer from the keys.
    void KeyDown(KeyCode key) override;

    void ButtonPress(int id) override;
    void ButtonDepress(int id) override;

    DialogListener* mDialogListener = nullptr;
    Image* mComponentImage = nullptr;
    // The buttons by their result code: mYesButton reports 1000, mNoButton 1001. Null when the
    // button mode has no such button.
    std::unique_ptr<ButtonWidget> mYesButton;
    std::unique_ptr<ButtonWidget> mNoButton;
    int mNumButtons = 0;
    std::string mDialogHeader;
    std::string mDialogFooter;
    std::string mDialogLines;
    int mButtonMode = BUTTONS_NONE;
    int mTextAlign = kAlignLeft;
    int mLineSpacingOffset = 0;
    // 0: the button image's height, or the button font's height plus a margin.
    int mButtonHeight = 0;
    // The frame is drawn inside the widget by these margins, the text inside the frame by these.
    Insets mBackgroundInsets;
    Insets mContentInsets = Insets(24, 24, 24, 24);
    int mSpaceAfterHeader = 10;
    int mButtonSidePadding = 0;
    int mButtonHorzSpacing = 8;
    // Whether a press on the dialog (not on a child) drags it.
    bool mDragEnabled = false;
    bool mIsModal = false;
    // The code of the last button clicked, -1 before.
    int mResult = -1;

protected:
    // Adds the buttons as children (and takes them off), after the container's own operation.
    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    // The area inside both sets of insets, where the text and the buttons go.
    Rect ContentRect() const;
    int DefaultButtonHeight();
    // The built-in font when none is set.
    Font& HeaderFont();
    Font& LinesFont();
    void LayoutButtons();

    std::unique_ptr<Font> mHeaderFont;
    std::unique_ptr<Font> mLinesFont;
    bool mDragging = false;
    int mDragMouseX = 0;
    int mDragMouseY = 0;
};

}  // namespace Sexy
