// The login dialog driven by injected input through a widget manager.
#include <gtest/gtest.h>

#include "framework/button_widget.h"
#include "framework/checkbox.h"
#include "framework/dialog_listener.h"
#include "framework/edit_widget.h"
#include "framework/widget_manager.h"
#include "menus/main_menu/login_dialog.h"

namespace {

// Keeps the answers as pairs of dialog id and button id, in the order they came.
class AnswerLog : public Sexy::DialogListener {
public:
    void DialogButtonDepress(int dialogId, int buttonId) override { answers.push_back({dialogId, buttonId}); }
    std::vector<std::pair<int, int>> answers;
};

class LoginDialogTest : public ::testing::Test {
protected:
    // The dialog gets pointers to the fixture's strings, so a test that wants other stored values
    // changes them before calling this. Opening again destroys the previous dialog, which
    // therefore has to be removed from the manager first.
    void Open(bool remember) {
        dialog = std::make_unique<CLoginDlg>(60, &name, &password, remember, &listener);
        manager.AddWidget(dialog.get());
    }
    // The dialog is destroyed before the manager, being declared after it, so it is taken out here
    // while both still exist.
    void TearDown() override {
        if (dialog)
            manager.RemoveWidget(dialog.get());
    }
    // Presses 5 pixels inside the widget's top left corner, in absolute coordinates, after moving
    // the mouse there.
    void Click(const Sexy::Widget& widget) {
        const Sexy::Point at = widget.GetAbsPos();
        manager.MouseMove(at.mX + 5, at.mY + 5);
        manager.MouseDown(at.mX + 5, at.mY + 5, 1);
        manager.MouseUp(at.mX + 5, at.mY + 5, 1);
    }
    void Type(const std::string& text) {
        for (char c : text)
            manager.KeyChar(c);
    }
    void Press(Sexy::KeyCode key) {
        manager.KeyDown(key);
        manager.KeyUp(key);
    }

    std::string name = "diver";
    std::string password = "stored";
    AnswerLog listener;
    Sexy::WidgetManager manager;
    std::unique_ptr<CLoginDlg> dialog;

public:
    // The centred position follows from this size: (1024 - 400) / 2 = 312 and (768 - 360) / 2 =
    // 204.
    LoginDialogTest() { manager.SetSize(1024, 768); }
};

TEST_F(LoginDialogTest, CentredWithTheStoredNameAndThePasswordOnlyWhenRemembered) {
    Open(false);
    EXPECT_EQ(dialog->GetRect(), Sexy::Rect(312, 204, 400, 360));
    EXPECT_EQ(dialog->mNameEdit->GetText(), "diver");
    EXPECT_EQ(dialog->mPasswordEdit->GetText(), "") << "a password that is not remembered is not offered";
    EXPECT_FALSE(dialog->mRememberCheckbox->IsChecked());
    EXPECT_EQ(dialog->mNameEdit->GetRect(), Sexy::Rect(120, 60, 250, 42));
    EXPECT_EQ(dialog->mContinueButton->GetRect(), Sexy::Rect(40, 296, 160, 42));
    EXPECT_EQ(dialog->mCancelButton->GetRect(), Sexy::Rect(240, 296, 120, 42));
    const Sexy::Rect box = dialog->mRememberCheckbox->GetRect();
    EXPECT_EQ(box.mX, (400 - box.mWidth) / 2);
    EXPECT_EQ(box.mY, 180);
    EXPECT_EQ(box.mHeight, 23) << "without its images the box is 23 high";

    manager.RemoveWidget(dialog.get());
    Open(true);
    EXPECT_EQ(dialog->mPasswordEdit->GetText(), "stored");
    EXPECT_TRUE(dialog->mRememberCheckbox->IsChecked());
}

TEST_F(LoginDialogTest, TypingFiltersTheNameAndMasksThePassword) {
    name.clear();
    Open(false);
    Click(*dialog->mNameEdit);
    ASSERT_EQ(manager.GetFocus(), dialog->mNameEdit.get());
    // Eight punctuation characters stand between nine letters; the letters alone get into the
    // name.
    Type("a/b:c*d?e\"f<g>h|i");
    EXPECT_EQ(dialog->mNameEdit->GetText(), "abcdefghi");

    Press(Sexy::KEYCODE_TAB);
    ASSERT_EQ(manager.GetFocus(), dialog->mPasswordEdit.get());
    // The password field takes characters that the name refuses, and shows one star for each.
    Type(":|x");
    EXPECT_EQ(dialog->mPasswordEdit->GetText(), ":|x");
    EXPECT_EQ(dialog->mPasswordEdit->GetDisplayString(), "***");

    Press(Sexy::KEYCODE_RETURN);
    EXPECT_EQ(manager.GetFocus(), dialog->mNameEdit.get()) << "Enter goes back to the name";
    Press(Sexy::KEYCODE_RETURN);
    EXPECT_EQ(manager.GetFocus(), dialog->mPasswordEdit.get());
    EXPECT_TRUE(listener.answers.empty()) << "Enter never confirms the dialog";

    // The field already holds 3 characters, so 70 more would make 73; the length stops at 64.
    Type(std::string(70, 'p'));
    EXPECT_EQ(dialog->mPasswordEdit->GetText().size(), 64u) << "at most 64 characters";
}

TEST_F(LoginDialogTest, TheButtonsAnswerWithTheDialogsId) {
    Open(true);
    Click(*dialog->mRememberCheckbox);
    EXPECT_FALSE(dialog->mRememberCheckbox->IsChecked());
    Click(*dialog->mCancelButton);
    Click(*dialog->mContinueButton);
    // Cancel answers 1 and Continue answers 0. The dialog does not close itself on an answer, so
    // both clicks are heard, and the click on the check box adds no entry.
    EXPECT_EQ(listener.answers, (std::vector<std::pair<int, int>>{{60, 1}, {60, 0}}));
}

}  // namespace
