/*
 * Tests dialogs in two settings. Those about answers, ownership and focus hand a dialog to the
 * application, which owns it from then on, finds it by id and destroys it when it is killed or
 * replaced; the tests keep a plain pointer for use while it is alive. Those about wrapping and
 * drawing use a dialog of their own without the application. Key presses and clicks enter through
 * the widget manager, and the answers come back through the listener's log.
 */
#include <gtest/gtest.h>

#include "framework/app_base.h"
#include "framework/button_widget.h"
#include "framework/dialog.h"
#include "framework/edit_widget.h"
#include "framework/font.h"
#include "framework/graphics.h"
#include "widget_stage.h"

namespace {

using Sexy::Dialog;
using test::ListenerLog;
using Calls = std::vector<std::string>;

// Tells when it dies.
class WatchedDialog : public Dialog {
public:
    // The flag belongs to the test, because a dialog that has been destroyed can no longer be
    // asked. The fourth argument of the base class makes every one of these dialogs modal.
    WatchedDialog(int id, int buttonMode, bool* destroyed)
        : Dialog(nullptr, nullptr, id, true, "", "Question?", "", buttonMode), mDestroyed(destroyed) {}
    ~WatchedDialog() override { *mDestroyed = true; }

private:
    bool* mDestroyed;
};

// The application's dialog handling without a window: only its widget manager takes part.
struct AppStage {
    AppStage() { app.mWidgetManager->SetSize(400, 300); }
    Sexy::WidgetManager& wm() { return *app.mWidgetManager; }
    void Click(int x, int y) {
        wm().MouseMove(x, y);
        wm().MouseDown(x, y, 1);
        wm().MouseUp(x, y, 1);
    }
    // Clicks the middle of a widget.
    void Click(const Sexy::Widget& widget) {
        // A button's mX and mY count from its dialog's corner, while the manager takes window
        // coordinates: in a dialog at x 50, a button with mX 24 starts at 74.
        const Sexy::Point at = widget.GetAbsPos();
        Click(at.mX + widget.mWidth / 2, at.mY + widget.mHeight / 2);
    }
    Sexy::SexyAppBase app;
    ListenerLog log;
};

TEST(Dialog, EnterAndEscapeAnswerAModalDialogThatHoldsTheFocus) {
    struct Case {
        int buttonMode;
        int enterAnswer, escapeAnswer;  // -1: no answer
    };
    const Case cases[] = {
        {Dialog::BUTTONS_YES_NO, Dialog::ID_YES, Dialog::ID_NO},
        {Dialog::BUTTONS_FOOTER, Dialog::ID_FOOTER, Dialog::ID_FOOTER},
        {Dialog::BUTTONS_NONE, -1, -1},
    };
    for (const Case& c : cases) {
        AppStage s;
        bool destroyed = false;
        auto owned = std::make_unique<WatchedDialog>(61, c.buttonMode, &destroyed);
        owned->mDialogListener = &s.log;
        owned->Resize(50, 50, 300, 150);
        Dialog* dialog = s.app.AddDialog(std::move(owned));
        // Nothing was clicked: adding a modal dialog is enough to give it the focus, and the keys
        // below depend on that.
        ASSERT_EQ(s.wm().GetFocus(), dialog);
        const auto answer = [](int code) {
            return code < 0 ? Calls{} : Calls{"dlgdepress 61 " + std::to_string(code)};
        };
        s.wm().KeyDown(Sexy::KEYCODE_RETURN);
        EXPECT_EQ(s.log.Take(), answer(c.enterAnswer)) << c.buttonMode;
        // Answering does not close the dialog. It is still there with the focus after Return, so
        // Escape gets its own answer; closing it is up to whoever listens.
        s.wm().KeyDown(Sexy::KEYCODE_ESCAPE);
        EXPECT_EQ(s.log.Take(), answer(c.escapeAnswer)) << c.buttonMode;
    }
}

TEST(Dialog, ButtonsReportTheirResultCodesWithTheDialogId) {
    AppStage s;
    bool destroyed = false;
    auto owned = std::make_unique<WatchedDialog>(59, Dialog::BUTTONS_YES_NO, &destroyed);
    owned->mDialogListener = &s.log;
    owned->Resize(50, 50, 300, 150);
    Dialog* dialog = s.app.AddDialog(std::move(owned));
    ASSERT_TRUE(dialog->mYesButton && dialog->mNoButton);
    EXPECT_EQ(dialog->mYesButton->mLabel, "YES");
    s.Click(*dialog->mYesButton);
    s.Click(*dialog->mNoButton);
    EXPECT_EQ(s.log.Take(),
              (Calls{"dlgpress 59 1000", "dlgdepress 59 1000", "dlgpress 59 1001", "dlgdepress 59 1001"}));
    // The result is that of the last button clicked, so No has replaced the earlier Yes.
    EXPECT_EQ(dialog->mResult, Dialog::ID_NO);
}

TEST(Dialog, KilledInsideItsOwnHandlerItDiesAfterTheHandlerReturns) {
    AppStage s;
    bool destroyed = false;
    bool aliveDuringHandler = false;
    auto owned = std::make_unique<WatchedDialog>(64, Dialog::BUTTONS_FOOTER, &destroyed);
    owned->mDialogListener = &s.log;
    owned->Resize(50, 50, 300, 150);
    Dialog* dialog = s.app.AddDialog(std::move(owned));
    // The handler runs inside the dialog's own call, so destroying the dialog here would have that
    // call return into a dead object. KillDialog therefore only takes it out of reach, and
    // GetDialog gives null at once, while the object lives until the handler is done.
    s.log.mOnDialogDepress = [&](int id, int) {
        EXPECT_TRUE(s.app.KillDialog(id));
        aliveDuringHandler = !destroyed;
        EXPECT_EQ(s.app.GetDialog(id), nullptr);
    };
    s.Click(*dialog->mYesButton);
    EXPECT_TRUE(aliveDuringHandler);
    // By the time the click returns the dialog is gone; the destruction does not wait for a later
    // update.
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(s.app.GetDialogCount(), 0);
    EXPECT_EQ(s.wm().GetBaseModal(), nullptr);
    EXPECT_EQ(s.log.Count("dlgdepress"), 1);
}

TEST(Dialog, SameIdReplacesAndUnknownIdIsIgnored) {
    AppStage s;
    bool firstDestroyed = false, secondDestroyed = false;
    s.app.AddDialog(std::make_unique<WatchedDialog>(61, Dialog::BUTTONS_NONE, &firstDestroyed));
    Dialog* second = s.app.AddDialog(std::make_unique<WatchedDialog>(61, Dialog::BUTTONS_NONE, &secondDestroyed));
    // An id stands for one dialog at a time: the older one is destroyed before AddDialog returns,
    // and the count stays at 1.
    EXPECT_TRUE(firstDestroyed);
    EXPECT_FALSE(secondDestroyed);
    EXPECT_EQ(s.app.GetDialog(61), second);
    EXPECT_EQ(s.app.GetDialogCount(), 1);
    EXPECT_FALSE(s.app.KillDialog(99));
    EXPECT_EQ(s.app.GetDialogCount(), 1);
    // Adding the shown dialog to the manager again changes nothing.
    const size_t children = s.wm().GetChildren().size();
    s.wm().AddWidget(second);
    EXPECT_EQ(s.wm().GetChildren().size(), children);
}

TEST(Dialog, FocusCannotGetBehindAModalDialog) {
    AppStage s;
    Sexy::EditWidget behind(1, nullptr);
    behind.Resize(0, 0, 100, 20);
    s.wm().AddWidget(&behind);
    s.Click(10, 10);
    ASSERT_EQ(s.wm().GetFocus(), &behind);

    bool destroyed = false;
    auto owned = std::make_unique<WatchedDialog>(58, Dialog::BUTTONS_YES_NO, &destroyed);
    owned->Resize(150, 100, 200, 150);
    s.app.AddDialog(std::move(owned));
    EXPECT_NE(s.wm().GetFocus(), &behind);
    EXPECT_FALSE(s.wm().SetFocus(&behind));
    // The dialog covers x 150..349 and y 100..249, so this click lands directly on the edit field.
    // It is the modal state that keeps the field from the focus, not the dialog lying on top.
    s.Click(10, 10);
    s.wm().KeyChar('x');
    EXPECT_EQ(behind.mString, "");
    // The focus comes back when the dialog goes.
    s.app.KillDialog(58);
    EXPECT_EQ(s.wm().GetFocus(), &behind);
}

TEST(Dialog, LinesWrapAndThePreferredHeightFollowsThem) {
    Dialog dialog(nullptr, nullptr, 64, true, "", "", "", Dialog::BUTTONS_FOOTER);
    Sexy::SysFont font("SansSerif", 12);
    dialog.SetFont(&font);
    dialog.mContentInsets = Sexy::Insets(10, 10, 10, 10);
    // Exactly wide enough for "one two" between the left and right insets of 10, so that "three"
    // has to wrap.
    const int width = 20 + font.StringWidth("one two");
    dialog.mDialogLines = "one two three\r\nfour Incomprehensibilities five";
    // The line break in the text starts a new line wherever it falls, and a word too wide for the
    // line gets a line to itself, unbroken.
    EXPECT_EQ(dialog.WrapLines(width - 20),
              (std::vector<std::string>{"one two", "three", "four", "Incomprehensibilities", "five"}));
    const int oneLine = [&] {
        dialog.mDialogLines = "one";
        return dialog.GetPreferredHeight(width);
    }();
    dialog.mDialogLines = "one two three";
    EXPECT_EQ(dialog.GetPreferredHeight(width), oneLine + font.GetHeight());
    dialog.mButtonHeight = 40;
    // Two of the three separate tens are the top and bottom insets; the third is space beyond
    // them.
    EXPECT_EQ(dialog.GetPreferredHeight(width), 10 + 2 * font.GetHeight() + 10 + 40 + 10);
}

TEST(Dialog, FrameIsANinePartBoxAndButtonsSitAlongTheBottom) {
    test::WidgetStage s(200, 120);
    // A 9 x 9 frame: dark corners and edges, a light middle.
    Sexy::MemoryImage frame(9, 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            frame.GetBits()[y * 9 + x] = (x >= 3 && x < 6 && y >= 3 && y < 6) ? 0xFFC0C0C0 : 0xFF202020;
    Dialog dialog(&frame, nullptr, 1, true, "", "", "", Dialog::BUTTONS_OK_CANCEL);
    dialog.mButtonHeight = 20;
    dialog.Resize(10, 10, 180, 100);
    s.wm().AddWidget(&dialog);
    EXPECT_EQ(dialog.mNoButton->mLabel, "CANCEL");
    // Positions here count from the dialog's corner, so its place at (10, 10) does not enter: the
    // buttons end 24 above the bottom edge and keep 24 from either side.
    EXPECT_EQ(dialog.mYesButton->mY + 20, 100 - 24);
    EXPECT_EQ(dialog.mYesButton->mX, 24);
    EXPECT_EQ(dialog.mNoButton->mX + dialog.mNoButton->mWidth, 180 - 24);
    s.Draw();
    EXPECT_EQ(s.Pixel(10, 10), 0xFF202020u);
    EXPECT_EQ(s.Pixel(12, 60), 0xFF202020u);  // left edge, 3 wide
    // The frame's thirds are 3 pixels wide and keep that size however large the box is: the left
    // edge covers x 10..12 and the right edge 187..189. The buttons start at y 66 in the window,
    // so the row at y 60 shows the frame alone.
    EXPECT_EQ(s.Pixel(13, 60), 0xFFC0C0C0u);
    EXPECT_EQ(s.Pixel(186, 60), 0xFFC0C0C0u);
    EXPECT_EQ(s.Pixel(187, 60), 0xFF202020u);
    EXPECT_EQ(s.Pixel(100, 30), 0xFFC0C0C0u);
}

}  // namespace
