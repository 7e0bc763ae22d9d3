// What a scroll bar tells the party it scrolls.
#pragma once

namespace Sexy {

class ScrollListener {
public:
    virtual ~ScrollListener() = default;
    // The bar's value, 0..(maximum - page size).
    virtual void ScrollPosition(int /*id*/, double /*position*/) {}
};

}  // namespace Sexy
