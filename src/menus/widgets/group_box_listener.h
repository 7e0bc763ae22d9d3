// What a group box tells its owner.
#pragma once

namespace Sexy {

class GroupBoxListener {
public:
    virtual ~GroupBoxListener() = default;
    // The title check box switched the box; `checked` is the check box's new state (true: the
    // content is switched on).
    virtual void GroupBoxChecked(int /*id*/, bool /*checked*/) {}
};

}  // namespace Sexy
