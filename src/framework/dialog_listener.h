// What a dialog tells its owner about its buttons.
#pragma once

namespace Sexy {

class DialogListener {
public:
    virtual ~DialogListener() = default;
    // A button of the dialog went down / was clicked; `buttonId` is the dialog's result code for
    // that button (Dialog::ID_YES, Dialog::ID_NO, or the id a subclass reports).
    virtual void DialogButtonPress(int /*dialogId*/, int /*buttonId*/) {}
    virtual void DialogButtonDepress(int /*dialogId*/, int /*buttonId*/) {}
};

}  // namespace Sexy
