/*
 * Sends mouse and key events into a widget manager and compares what the widgets receive, in
 * order, through a shared event log. Recording widgets write each event with local coordinates,
 * and their handler hooks let a test delete widgets in the middle of a dispatch. Most tests share
 * a tree of a panel with a button inside and an edit field beside it, owned by the tests while the
 * manager gets plain pointers. The last tests go through the application's dialogs, which it takes
 * over by id. Hover, capture, focus and the modal stack are the shared state whose changes are
 * followed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/app_base.h"
#include "framework/widget_manager.h"
#include "widget_recorder.h"

namespace {

using Sexy::WidgetManager;
using test::EventLog;
using test::RecordingWidget;

std::unique_ptr<RecordingWidget> Make(const std::string& name, EventLog* log, int x, int y, int w, int h,
                                      bool wantsFocus = false) {
    auto widget = std::make_unique<RecordingWidget>(name, log, wantsFocus);
    widget->Resize(x, y, w, h);
    return widget;
}

// The sign and size carry the button: positive 1 and 2 are left clicks, negative ones right
// clicks, and 3 is a single middle click. The last check proves that packing gives the same number
// back.
TEST(ClickCounts, SignedConvention) {
    struct Case {
        int clickCount;
        Sexy::MouseButton button;
        int clicks;
    };
    for (const Case& c :
         {Case{1, Sexy::kMouseButtonLeft, 1}, Case{2, Sexy::kMouseButtonLeft, 2}, Case{-1, Sexy::kMouseButtonRight, 1},
          Case{-2, Sexy::kMouseButtonRight, 2}, Case{3, Sexy::kMouseButtonMiddle, 1}}) {
        SCOPED_TRACE(c.clickCount);
        EXPECT_EQ(Sexy::ButtonOfClickCount(c.clickCount), c.button);
        EXPECT_EQ(Sexy::ClicksOfClickCount(c.clickCount), c.clicks);
        EXPECT_EQ(Sexy::ClickCountOf(c.button, c.clicks), c.clickCount);
    }
}

class InputTest : public ::testing::Test {
protected:
    InputTest() {
        wm.SetSize(200, 200);
        // panel (0,0 100x100) holds button (10,10 20x20); edit (120,0 50x50) wants the focus.
        panel = Make("panel", &log, 0, 0, 100, 100);
        button = Make("button", &log, 10, 10, 20, 20);
        edit = Make("edit", &log, 120, 0, 50, 50, true);
        panel->AddWidget(button.get());
        wm.AddWidget(panel.get());
        wm.AddWidget(edit.get());
        // Building the tree writes to the log too, so it is emptied to let each test start with
        // its own events.
        log.clear();
    }
    // Members are destroyed in reverse order, so the widgets go first, while the log they write to
    // and the manager they are attached to still exist.
    WidgetManager wm;
    EventLog log;
    std::unique_ptr<RecordingWidget> panel, button, edit;
};

TEST_F(InputTest, HoverSendsLeaveThenEnterThenLocalMoves) {
    // Hover belongs to one widget, the innermost: going from the panel to its child makes the
    // panel leave. Moves are local, so (15, 12) is (5, 2) for the button at (10, 10). At (190,
    // 190) there is no widget, hence a leave with no enter.
    wm.MouseMove(50, 50);
    wm.MouseMove(15, 12);
    wm.MouseMove(16, 12);
    wm.MouseMove(190, 190);
    EXPECT_EQ(log, (EventLog{"panel enter", "panel move 50,50", "panel leave", "button enter", "button move 5,2",
                             "button move 6,2", "button leave"}));
    EXPECT_EQ(wm.GetOverWidget(), nullptr);
}

TEST_F(InputTest, HitTestHonoursVisibilityMouseThroughAndClipping) {
    int lx = 0, ly = 0;
    EXPECT_EQ(wm.GetWidgetAt(15, 15, &lx, &ly), button.get());
    EXPECT_EQ(lx, 5);
    EXPECT_EQ(ly, 5);
    button->mMouseVisible = false;
    EXPECT_EQ(wm.GetWidgetAt(15, 15), panel.get());
    button->mMouseVisible = true;
    button->SetVisible(false);
    EXPECT_EQ(wm.GetWidgetAt(15, 15), panel.get());
    button->SetVisible(true);
    // A child sticking out of its clipped parent is not hit outside it; unclipped, it is.
    button->Resize(90, 10, 30, 20);
    EXPECT_EQ(wm.GetWidgetAt(105, 15), nullptr);
    panel->mClip = false;
    EXPECT_EQ(wm.GetWidgetAt(105, 15), button.get());
    // Parent insets keep the mouse off the margin for children that are clipped by them.
    panel->mClipInsets = Sexy::Insets(0, 15, 0, 0);
    // The point is inside the button's rectangle. Clipping is still switched off here, so the
    // insets hold the mouse back on their own.
    EXPECT_EQ(wm.GetWidgetAt(95, 12), panel.get());
}

TEST_F(InputTest, CaptureSendsDragsAndTheReleaseToThePressedWidget) {
    wm.MouseMove(15, 15);
    wm.MouseDown(15, 15, 1);
    // Under capture, moves arrive as drags in the button's coordinates even outside it: 150 - 10 =
    // 140. Leave and enter still follow the pointer, but the edit field hears nothing until the
    // release. The release is delivered first, and hover is settled after it.
    wm.MouseMove(150, 20);  // over the edit field, but the button holds the capture
    wm.MouseMove(20, 20);
    wm.MouseUp(150, 20, 1);
    EXPECT_EQ(
        log, (EventLog{"button enter", "button move 5,5", "button down 5,5 b0 c1", "button leave", "button drag 140,10",
                       "button enter", "button drag 10,10", "button up 140,10", "button leave", "edit enter"}));
    EXPECT_EQ(wm.GetCaptureWidget(), nullptr);
    EXPECT_FALSE(button->mIsDown);
}

TEST_F(InputTest, CaptureLastsUntilEveryButtonIsUp) {
    wm.MouseDown(15, 15, 1);
    wm.MouseDown(150, 20, -1);  // right button while the left is held: still the button's
    wm.MouseUp(150, 20, 1);
    EXPECT_EQ(wm.GetCaptureWidget(), button.get());
    wm.MouseUp(150, 20, -1);
    EXPECT_EQ(wm.GetCaptureWidget(), nullptr);
    // The first press logged an enter and a down, so this is entry 2. The second press goes to the
    // button with local coordinates outside it, and no hover change comes before it.
    EXPECT_EQ(log[2], "button down 140,10 b1 c1");
}

TEST_F(InputTest, FocusComesFromClicksOnlyForWidgetsThatWantIt) {
    wm.MouseDown(130, 10, 1);
    wm.MouseUp(130, 10, 1);
    EXPECT_EQ(wm.GetFocus(), edit.get());
    log.clear();
    // A click on a button leaves the keyboard with the edit field.
    wm.MouseDown(15, 15, 2);
    wm.MouseUp(15, 15, 2);
    EXPECT_EQ(wm.GetFocus(), edit.get());
    wm.KeyDown(Sexy::KEYCODE_RETURN);
    // Where char is signed, this is -23. The widget must see 233, so the character has to be
    // passed on as unsigned.
    wm.KeyChar('\xE9');
    wm.KeyUp(Sexy::KEYCODE_RETURN);
    // The wheel goes to the focused edit field, although the pointer is over the button.
    wm.MouseWheel(-2);
    EXPECT_EQ(log, (EventLog{"edit leave", "button enter", "button down 5,5 b0 c2", "button up 5,5", "edit keydown 13",
                             "edit char 233", "edit keyup 13", "edit wheel -2"}));

    // Disabled widgets keep their input but take no focus from a click.
    wm.SetFocus(nullptr);
    edit->SetDisabled(true);
    wm.MouseDown(130, 10, 1);
    // The focus was cleared first, so this shows that the click did not set it. The press itself
    // still arrives.
    EXPECT_EQ(wm.GetFocus(), nullptr);
    EXPECT_EQ(log.back(), "edit down 10,10 b0 c1");
}

TEST_F(InputTest, SetFocusTellsBothSidesAndTracksModifiers) {
    auto other = Make("other", &log, 0, 150, 10, 10, true);
    wm.AddWidget(other.get());
    log.clear();
    EXPECT_TRUE(wm.SetFocus(edit.get()));
    EXPECT_TRUE(wm.SetFocus(edit.get()));  // unchanged: no second notification
    EXPECT_TRUE(wm.SetFocus(other.get()));
    EXPECT_EQ(log, (EventLog{"edit gotfocus", "edit lostfocus", "other gotfocus"}));
    EXPECT_TRUE(other->mHasFocus);
    EXPECT_FALSE(edit->mHasFocus);

    // A focused widget taken off the tree loses the focus and is told so.
    log.clear();
    // The loss of focus is told before the removal, while the widget is still part of the tree.
    wm.RemoveWidget(other.get());
    EXPECT_EQ(wm.GetFocus(), nullptr);
    EXPECT_EQ(log, (EventLog{"other lostfocus", "other removed"}));
    EXPECT_FALSE(other->mHasFocus);

    edit->SetTabNext(other.get());
    // Setting the next widget also sets the way back on the other one.
    EXPECT_EQ(other->GetTabPrev(), edit.get());

    // No widget has the focus at this point, so modifiers are tracked by the manager itself,
    // whoever receives the keys.
    wm.KeyDown(Sexy::KEYCODE_SHIFT);
    wm.KeyDown(Sexy::KEYCODE_CONTROL);
    EXPECT_TRUE(wm.IsShiftDown());
    EXPECT_TRUE(wm.IsControlDown());
    EXPECT_FALSE(wm.IsAltDown());
    wm.KeyUp(Sexy::KEYCODE_SHIFT);
    EXPECT_FALSE(wm.IsShiftDown());
    // Control is still held here. This clears it without a key-up, which would otherwise leave it
    // stuck.
    wm.ReleaseAllInput();
    EXPECT_FALSE(wm.IsControlDown());
}

TEST_F(InputTest, ModalWidgetBlocksEverythingBehindIt) {
    wm.SetFocus(edit.get());
    auto dialog = Make("dialog", &log, 50, 50, 100, 100);
    auto field = Make("field", &log, 10, 10, 20, 20, true);
    auto above = Make("above", &log, 0, 180, 20, 20, true);
    dialog->AddWidget(field.get());
    wm.AddWidget(dialog.get());
    wm.AddBaseModal(dialog.get());
    wm.AddWidget(above.get());  // added later, so above the modal dialog
    // The dialog was made without wanting focus, yet becoming modal gives it the focus. This takes
    // the keyboard away from the edit field behind it.
    EXPECT_EQ(wm.GetFocus(), dialog.get());
    log.clear();

    wm.MouseDown(15, 15, 1);  // the button behind the dialog
    wm.MouseUp(15, 15, 1);
    EXPECT_TRUE(log.empty());
    // A refused request returns false and leaves the current focus alone.
    EXPECT_FALSE(wm.SetFocus(edit.get()));
    EXPECT_EQ(wm.GetFocus(), dialog.get());
    EXPECT_FALSE(wm.IsInputAllowed(panel.get()));
    EXPECT_TRUE(wm.IsInputAllowed(field.get()));
    EXPECT_TRUE(wm.IsInputAllowed(above.get()));

    // The field is at (10, 10) in a dialog at (50, 50), so it covers 60..79 both ways. Children of
    // the modal widget, and widgets above it, can be clicked and focused as usual.
    wm.MouseDown(65, 65, 1);
    EXPECT_EQ(wm.GetFocus(), field.get());
    wm.MouseUp(65, 65, 1);
    wm.MouseDown(5, 185, 1);
    EXPECT_EQ(wm.GetFocus(), above.get());
    wm.MouseUp(5, 185, 1);

    // The last focus asked for behind the modal returns when it goes.
    wm.SetFocus(field.get());
    // Refused for now, but remembered: this is the widget that gets the focus when the modal is
    // removed below.
    EXPECT_FALSE(wm.SetFocus(edit.get()));
    wm.RemoveBaseModal(dialog.get());
    EXPECT_EQ(wm.GetFocus(), edit.get());
}

TEST_F(InputTest, ModalWidgetRemovedFromTheTreeLeavesTheStack) {
    wm.SetFocus(edit.get());
    auto dialog = Make("dialog", &log, 50, 50, 100, 100, true);
    wm.AddWidget(dialog.get());
    wm.AddBaseModal(dialog.get());
    // Destroyed without RemoveBaseModal. That alone must take it off the modal stack, or the
    // manager would keep a dangling pointer, and must give the focus back to the edit field.
    dialog.reset();
    EXPECT_EQ(wm.GetBaseModal(), nullptr);
    EXPECT_EQ(wm.GetFocus(), edit.get());
}

TEST_F(InputTest, HandlersMayDeleteWidgetsDuringDispatch) {
    // The button deletes itself from its own press and the edit field from the panel's leave.
    button->mOnDown = [&] { wm.SafeDeleteWidget(std::move(button)); };
    // The press would normally leave the button holding the capture. As it is deleted during its
    // own handler, the capture must be empty afterwards, and the release that follows finds no
    // widget waiting for it.
    wm.MouseDown(15, 15, 1);
    EXPECT_EQ(button, nullptr);
    EXPECT_EQ(wm.GetCaptureWidget(), nullptr);
    wm.MouseUp(15, 15, 1);

    wm.MouseMove(50, 50);
    // The edit field is destroyed between the panel's leave and its own enter. The manager must
    // notice that its new hover target is gone, so no enter is logged and nothing is hovered.
    panel->mOnLeave = [&] { edit.reset(); };
    log.clear();
    wm.MouseMove(130, 10);
    EXPECT_EQ(log, (EventLog{"panel leave"}));
    EXPECT_EQ(wm.GetOverWidget(), nullptr);
}

TEST_F(InputTest, FocusLossHandlerMayMoveTheFocusElsewhere) {
    auto other = Make("other", &log, 0, 150, 10, 10, true);
    auto third = Make("third", &log, 20, 150, 10, 10, true);
    wm.AddWidget(other.get());
    wm.AddWidget(third.get());
    wm.SetFocus(edit.get());
    edit->mOnLostFocus = [&] { third.reset(); };
    // The handler for the loss destroys the widget about to receive the focus. SetFocus then has
    // to report failure and leave no focus, and the other widget does not step in.
    EXPECT_FALSE(wm.SetFocus(third.get()));
    EXPECT_EQ(wm.GetFocus(), nullptr);
}

class DialogApp : public ::testing::Test {
protected:
    Sexy::SexyAppBase app;
    EventLog log;
};

TEST_F(DialogApp, AddGetAndKillDialogs) {
    auto first = Make("first", &log, 0, 0, 50, 50, true);
    // Ownership moves to the app in the next call, so the plain pointer is kept to compare with.
    RecordingWidget* firstRaw = first.get();
    EXPECT_EQ(app.AddDialog(7, std::move(first), true), firstRaw);
    EXPECT_EQ(app.GetDialog(7), firstRaw);
    EXPECT_EQ(app.mWidgetManager->GetBaseModal(), firstRaw);
    EXPECT_EQ(app.mWidgetManager->GetFocus(), firstRaw);

    // The same id replaces the old dialog.
    auto second = Make("second", &log, 0, 0, 50, 50);
    RecordingWidget* secondRaw = second.get();
    // Added as not modal, so replacing the first dialog must also take that one off the modal
    // stack. The old widget must leave the tree as well, which is why the second is the sole
    // child.
    app.AddDialog(7, std::move(second), false);
    EXPECT_EQ(app.GetDialog(7), secondRaw);
    EXPECT_EQ(app.GetDialogCount(), 1);
    EXPECT_EQ(app.mWidgetManager->GetBaseModal(), nullptr);
    EXPECT_EQ(app.mWidgetManager->GetChildren(), (std::vector<Sexy::Widget*>{secondRaw}));

    // An id not in use gives false, and a null dialog further down is answered with null.
    EXPECT_FALSE(app.KillDialog(99));
    EXPECT_TRUE(app.KillDialog(7));
    EXPECT_EQ(app.GetDialog(7), nullptr);
    EXPECT_TRUE(app.mWidgetManager->GetChildren().empty());
    EXPECT_EQ(app.AddDialog(8, nullptr, true), nullptr);
}

TEST_F(DialogApp, DialogKilledFromItsOwnHandlerIsDeletedAfterwards) {
    bool alive = true;
    // Reports its own destruction through a flag outside the object, which can still be read once
    // the widget is gone. The pointer has to be set before that, as the destructor writes through
    // it.
    struct Tracked : RecordingWidget {
        using RecordingWidget::RecordingWidget;
        bool* alive = nullptr;
        ~Tracked() override { *alive = false; }
    };
    auto dialog = std::make_unique<Tracked>("dialog", &log, true);
    dialog->Resize(0, 0, 50, 50);
    dialog->alive = &alive;
    Tracked* raw = dialog.get();
    // KillDialog succeeds at once as far as the caller sees, but the widget must outlive the
    // handler that is still running inside it. Recording after the kill would otherwise touch
    // freed memory.
    raw->mOnKey = [&] {
        EXPECT_TRUE(app.KillDialog(3));
        EXPECT_TRUE(alive);
        raw->Record("after kill");  // still safe inside its own handler
    };
    app.AddDialog(3, std::move(dialog), true);
    // The dialog gets the key because being modal gave it the focus. By the time this call returns
    // the deletion is done, with no further update needed.
    app.mWidgetManager->KeyDown(Sexy::KEYCODE_ESCAPE);
    EXPECT_FALSE(alive);
    EXPECT_EQ(log.back(), "dialog after kill");
    EXPECT_EQ(app.mWidgetManager->GetFocus(), nullptr);
}

}  // namespace
