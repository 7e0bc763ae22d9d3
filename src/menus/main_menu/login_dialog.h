// The modal dialog in which the player types the online name and password and chooses whether the
// password is remembered. It only collects the input: "CONTINUE" and "CANCEL" go to its listener
// (the menu dialog), which reads the fields, stores them and logs in.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/dialog.h"
#include "framework/edit_listener.h"

namespace Sexy {
class ButtonWidget;
class Checkbox;
class DialogListener;
class EditWidget;
}  // namespace Sexy

class CImage;

class CLoginDlg : public Sexy::Dialog, public Sexy::EditListener {
    // The menu's interface pictures that the dialog and its children wear; declared first, so
    // that they go after the children.
    std::vector<std::unique_ptr<CImage>> mImages;

public:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 360;
    // Ids of the children; the buttons' ids are also the answers the listener hears.
    static constexpr int kContinueId = 0;
    static constexpr int kCancelId = 1;
    static constexpr int kNameEditId = 2;
    static constexpr int kPasswordEditId = 3;
    static constexpr int kRememberId = 4;
    static constexpr int kMaxChars = 64;

    // The password is offered only when it is remembered. The look comes from the menu dialog's
    // interface images when the menu exists (the framework's plain look otherwise).
    CLoginDlg(int dialogId, const std::string* name, const std::string* password, bool rememberPassword,
              Sexy::DialogListener* listener);
    ~CLoginDlg() override;

    void Draw(Sexy::Graphics* g) override;
    void Resize(int x, int y, int width, int height) override;
    void ButtonPress(int id) override;
    void ButtonDepress(int id) override;
    bool AllowKey(int id, int key) override;
    bool AllowChar(int id, char c) override;
    bool AllowText(int id, const std::string& text) override;

    // Read by the listener when the answer comes.
    std::unique_ptr<Sexy::EditWidget> mNameEdit;
    std::unique_ptr<Sexy::EditWidget> mPasswordEdit;
    std::unique_ptr<Sexy::Checkbox> mRememberCheckbox;
    std::unique_ptr<Sexy::ButtonWidget> mContinueButton;
    std::unique_ptr<Sexy::ButtonWidget> mCancelButton;

protected:
    void AddedToManager(Sexy::WidgetManager* manager) override;
    void RemovedFromManager(Sexy::WidgetManager* manager) override;
};
