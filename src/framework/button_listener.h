// What a button (or a widget that reports like one) tells its owner. Every operation has an empty
// default, so an owner implements only what it needs.
#pragma once

namespace Sexy {

class ButtonListener {
public:
    virtual ~ButtonListener() = default;

    // A mouse button went down on the button. The click form carries the signed click count; its
    // default calls the plain form.
    virtual void ButtonPressClicks(int id, int /*clickCount*/) { ButtonPress(id); }
    virtual void ButtonPress(int /*id*/) {}
    // The mouse button came up over the button it went down on: the button was clicked.
    virtual void ButtonDepress(int /*id*/) {}
    // Once per update while the button is held down with the pointer over it.
    virtual void ButtonDownTick(int /*id*/) {}
    virtual void ButtonMouseEnter(int /*id*/) {}
    virtual void ButtonMouseLeave(int /*id*/) {}
    // The pointer moved over the button, in the button's coordinates.
    virtual void ButtonMouseMove(int /*id*/, int /*x*/, int /*y*/) {}
};

}  // namespace Sexy
