// What a slider tells its owner.
#pragma once

namespace Sexy {

class SliderListener {
public:
    virtual ~SliderListener() = default;
    // The value, 0..1. Sent when a change asks to notify, and on every release of the mouse, changed
    // or not.
    virtual void SliderVal(int /*id*/, double /*value*/) {}
};

}  // namespace Sexy
