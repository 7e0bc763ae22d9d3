// A list of text lines, one font line high each, with a selected line, a line under the pointer
// and an optional linked scroll bar. Clicks on a line go to the ListListener; the list does not
// select by itself.
//
// Look: a back image stretched over the widget (else a fill in COLOR_BKG and an outline in
// COLOR_OUTLINE), the lines inset by (mInsetX, mInsetY), a box in COLOR_SELECT behind the selected
// line, the text in COLOR_TEXT (COLOR_HILITE under the pointer, COLOR_SELECT_TEXT when selected),
// and a front image stretched over everything.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/scroll_listener.h"
#include "framework/widget.h"

namespace Sexy {

class Font;
class Image;
class ListListener;
class ScrollbarWidget;

class ListWidget : public Widget, public ScrollListener {
public:
    enum ColorIndex {
        COLOR_BKG = 0,
        COLOR_OUTLINE = 1,
        COLOR_TEXT = 2,
        COLOR_HILITE = 3,
        COLOR_SELECT = 4,
        COLOR_SELECT_TEXT = 5,
        kColorCount = 6,
    };

    // Keeps a copy of the font (null: the built-in "SansSerif" 10).
    ListWidget(int id, Font* font, ListListener* listener);
    ~ListWidget() override;

    // Adds a line and returns its index. `sorted` inserts before the first line that compares
    // greater ignoring case (lines equal but for case keep their order of adding), else appends. The selection
    // and hover indices follow the line they marked.
    virtual int AddLine(const std::string& line, bool sorted = false);
    virtual void SetLine(int index, const std::string& line);
    virtual void RemoveLine(int index);
    virtual void RemoveAll();
    int GetLineCount() const { return int(mLines.size()); }
    // The line at an index, or an empty text outside the list.
    const std::string& GetStringAt(int index) const;
    // The index of the first line equal to `line`, or -1.
    int GetLineIdx(const std::string& line) const;

    // -1 clears the selection; an index outside the list clears it as well.
    virtual void SetSelect(int index);
    int GetSelect() const { return mSelectIdx; }
    // Scrolls so that the line is fully visible.
    virtual void EnsureVisible(int index);
    // The line at a point in the widget's coordinates, or -1.
    int GetLineAt(int x, int y) const;
    // Number of whole lines that fit inside the insets.
    int GetPageSize() const;
    int GetLineHeight() const;
    // Links the scroll bar (null unlinks); the list sets its maximum, page size and value, and the
    // bar reports back through ScrollPosition.
    virtual void SetScrollbar(ScrollbarWidget* scrollbar);
    virtual void SetFont(Font* font);
    Font* GetFont() const { return mFont.get(); }

    void ScrollPosition(int id, double position) override;

    void Resize(int x, int y, int width, int height) override;
    void Draw(Graphics* g) override;
    void MouseMove(int x, int y) override;
    void MouseLeave() override;
    void MouseDownClicks(int x, int y, int clickCount) override;
    void MouseWheel(int delta) override;

    std::vector<std::string> mLines;
    int mSelectIdx = -1;
    int mHiliteIdx = -1;
    // The first visible line (fractional while a bar scrolls smoothly).
    double mPosition = 0.0;
    Image* mBackImage = nullptr;
    Image* mFrontImage = nullptr;
    int mInsetX = 0;
    int mInsetY = 0;
    ListListener* mListListener = nullptr;

private:
    // Gives the linked bar the list's extent and clamps the position.
    void UpdateScrollbar();
    void SetHilite(int index);
    // Moves the first visible line (clamped) and the linked bar with it.
    void ScrollTo(double position);

    std::unique_ptr<Font> mFont;
    ScrollbarWidget* mScrollbar = nullptr;
};

}  // namespace Sexy
