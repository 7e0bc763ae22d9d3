// A push button: a label (or an icon) over images for its normal, pointer-over, pressed and
// disabled looks, or the plain raised box without images. The pointer-over look fades in and out
// at speeds of its own, and the label colour follows the fade between colours 0 and 1.
//
// Reports to its ButtonListener: press (with the click count) when a mouse button goes down on it,
// depress only when that button comes up over it, a down tick on every update while held over it,
// and enter, leave and move of the pointer. A button never takes the keyboard focus.
#pragma once

#include <memory>
#include <string>

#include "framework/color.h"
#include "framework/rect.h"
#include "framework/widget.h"

namespace Sexy {

class ButtonListener;
class Font;
class Image;

class ButtonWidget : public Widget {
public:
    // The colour table. The outline and background colours serve the plain look only.
    enum ColorIndex {
        COLOR_LABEL = 0,
        COLOR_LABEL_HILITE = 1,
        COLOR_DARK_OUTLINE = 2,
        COLOR_LIGHT_OUTLINE = 3,
        COLOR_MEDIUM_OUTLINE = 4,
        COLOR_BKG = 5,
        kColorCount = 6,
    };

    ButtonWidget(int id, ButtonListener* listener);
    ~ButtonWidget() override;

    // Keeps a copy of the font (its Duplicate); null goes back to the built-in font.
    virtual void SetFont(Font* font);
    Font* GetFont() const { return mFont.get(); }
    // Held down with the pointer over it: the pressed look.
    bool IsButtonDown() const;

    void Update() override;
    void Draw(Graphics* g) override;
    void SetDisabled(bool disabled) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseMove(int x, int y) override;
    void MouseDrag(int x, int y) override;
    void MouseDownClicks(int x, int y, int clickCount) override;
    void MouseUpClicks(int x, int y, int clickCount) override;

    std::string mLabel;
    // Images are the owner's; the button only observes them. Each may be null; a missing pressed
    // or pointer-over image falls back to the normal one, a missing disabled image to the normal
    // one drawn as it is.
    Image* mButtonImage = nullptr;
    Image* mOverImage = nullptr;
    Image* mDownImage = nullptr;
    Image* mDisabledImage = nullptr;
    // Source rectangles within the images above, for strips holding several looks; empty means the
    // whole image.
    Rect mNormalRect, mOverRect, mDownRect, mDisabledRect;
    // Drawn centred in place of the label when set.
    Image* mIconImage = nullptr;
    // The label is clipped this many pixels in from the left and the right edge.
    int mLabelInset = 0;
    // Pointer-over fade 0..1 and its speeds per update; a speed of 0 switches at once.
    double mOverAlpha = 0.0;
    double mOverAlphaSpeed = 0.0;        // fading out
    double mOverAlphaFadeInSpeed = 0.0;  // fading in
    // Without images: draw nothing but the label (a flat look over the owner's own drawing).
    bool mBtnNoDraw = false;
    ButtonListener* mButtonListener = nullptr;

protected:
    // The image and source rectangle of the current look (null: the plain look).
    const Image* CurrentImage(Rect* srcRect) const;
    void DrawPlainBox(Graphics* g, bool down);
    void DrawLabel(Graphics* g, bool down);

    std::unique_ptr<Font> mFont;
    // The press began on this button (a release alone clicks nothing).
    bool mPressedHere = false;
};

}  // namespace Sexy
