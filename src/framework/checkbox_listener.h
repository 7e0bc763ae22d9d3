// What a check box tells its owner.
#pragma once

namespace Sexy {

class CheckboxListener {
public:
    virtual ~CheckboxListener() = default;
    // The box was switched (by a click, or by SetChecked asked to tell).
    virtual void CheckboxChecked(int /*id*/, bool /*checked*/) {}
};

}  // namespace Sexy
