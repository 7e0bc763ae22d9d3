// The small button at either end of a scroll bar. With images it is a ButtonWidget like any other;
// without them it draws the plain raised box with a triangle pointing its way.
#pragma once

#include "framework/button_widget.h"

namespace Sexy {

class ArrowButton : public ButtonWidget {
public:
    enum Direction { kArrowUp = 0, kArrowDown = 1, kArrowLeft = 2, kArrowRight = 3 };

    ArrowButton(int id, ButtonListener* listener, Direction direction);

    void Draw(Graphics* g) override;

    Direction mDirection = kArrowUp;
    // The triangle's colour in the plain look (grey while disabled).
    Color mArrowColor = Color(0, 0, 0, 255);
};

}  // namespace Sexy
