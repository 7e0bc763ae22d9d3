/*
 * Drives a text field with simulated keys, typed characters, mouse actions and update ticks, then
 * checks its string, caret, selection, scroll position, clipboard traffic and drawn pixels. The
 * tests build an EditStage, which adds one field to a widget manager and clicks it, so the field
 * starts with the focus. Keys and characters then reach the focused widget, and the stage's
 * ListenerLog records what the field reports and can refuse a key, a character or a whole
 * resulting text. Modifiers set in the manager stay set until changed, so the helpers turn them
 * off again after their keys.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "framework/clipboard.h"
#include "framework/cursor.h"
#include "framework/edit_widget.h"
#include "framework/font.h"
#include "widget_stage.h"

namespace {

using Sexy::EditWidget;
using test::ListenerLog;
using test::WidgetStage;

// The clipboard lives in the video subsystem (the dummy driver keeps one of its own).
class VideoForClipboard {
public:
    VideoForClipboard() : mUp(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {}
    // SDL counts subsystem starts, so the quit must match a successful start and is skipped when
    // the start failed.
    ~VideoForClipboard() {
        if (mUp)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool Up() const { return mUp; }

private:
    bool mUp;
};

// Members are built in declaration order: the font and the log exist before the field that is
// given their addresses, and outlive it.
struct EditStage : WidgetStage {
    EditStage() : font("SansSerif", 12), edit(3, &log) {
        edit.SetFont(&font);
        edit.Resize(10, 10, 200, 24);
        wm().AddWidget(&edit);
        // The point lies inside the field's rectangle (10, 10, 200, 24), so the click gives it the
        // focus that later typing depends on.
        Click(20, 20);
    }
    void TypeKeys(std::initializer_list<Sexy::KeyCode> keys) {
        for (Sexy::KeyCode key : keys)
            Key(key);
    }
    void WithShift(std::initializer_list<Sexy::KeyCode> keys) {
        wm().SetModifiers(true, false, false);
        TypeKeys(keys);
        wm().SetModifiers(false, false, false);
    }
    void WithControl(std::initializer_list<Sexy::KeyCode> keys) {
        wm().SetModifiers(false, true, false);
        TypeKeys(keys);
        wm().SetModifiers(false, false, false);
    }
    Sexy::SysFont font;
    ListenerLog log;
    EditWidget edit;
};

TEST(EditWidget, TypingEditsAtTheCaretWithSelectionWordMovesAndUndo) {
    EditStage s;
    ASSERT_EQ(s.wm().GetFocus(), &s.edit);
    s.Type("hello world");
    EXPECT_EQ(s.edit.mString, "hello world");
    s.TypeKeys({Sexy::KEYCODE_HOME, Sexy::KEYCODE_RIGHT});
    s.Type("X");
    // Home then Right leaves the caret at 1, so the X lands between "h" and "ello".
    EXPECT_EQ(s.edit.mString, "hXello world");
    s.WithControl({Sexy::KEYCODE_RIGHT});  // past "hXello " to "world"
    EXPECT_EQ(s.edit.mCursorPos, 7);
    // Selects from the caret at 7 to the end, that is "world".
    s.WithShift({Sexy::KEYCODE_END});
    s.Type("there");  // replaces the selection
    EXPECT_EQ(s.edit.mString, "hXello there");
    // One undo takes back all five typed characters and restores the word they replaced, not just
    // the last letter.
    s.WithControl({Sexy::KeyCode('Z')});
    EXPECT_EQ(s.edit.mString, "hXello world");
    s.WithControl({Sexy::KeyCode('Z')});  // a second undo redoes
    EXPECT_EQ(s.edit.mString, "hXello there");
    // Delete takes the "h" after the caret at the start; Back takes the final "e" before the caret
    // at the end.
    s.TypeKeys({Sexy::KEYCODE_HOME, Sexy::KEYCODE_DELETE, Sexy::KEYCODE_END, Sexy::KEYCODE_BACK});
    EXPECT_EQ(s.edit.mString, "Xello ther");
    s.WithControl({Sexy::KEYCODE_BACK});  // a whole word
    EXPECT_EQ(s.edit.mString, "Xello ");
    s.Key(Sexy::KEYCODE_RETURN);
    // The 3 is the id given to the field in EditStage.
    EXPECT_EQ(s.log.mCalls.back(), "enter 3 Xello ");
}

TEST(EditWidget, LimitsBindTypingButSetTextNeverCuts) {
    EditStage s;
    s.edit.mMaxChars = 4;
    s.Type("abcdef");
    EXPECT_EQ(s.edit.mString, "abcd");
    s.edit.SetText("a much longer text");
    EXPECT_EQ(s.edit.mString, "a much longer text");
    // The text is already over the limit of 4: the character is refused, and what is there is not
    // shortened.
    s.Type("z");
    EXPECT_EQ(s.edit.mString, "a much longer text");

    // Lifts the character limit, so that the pixel limit alone decides below.
    s.edit.mMaxChars = -1;
    s.edit.SetText("");
    // A text exactly as wide as the limit still fits: three W are taken and the fourth is refused.
    s.edit.mMaxPixels = s.font.StringWidth("WWW");
    s.Type("WWWW");
    EXPECT_EQ(s.edit.mString, "WWW");
}

TEST(EditWidget, ListenerVetoesKeysCharactersAndTexts) {
    EditStage s;
    s.log.mRefusedChar = ':';
    s.log.mRefusedText = "ab";
    // The field asks about the text as it would become. After "a", the "b" would give "ab" and is
    // refused, so the "c" follows the "a" directly and gives "ac".
    s.Type("a:b:c");
    EXPECT_EQ(s.edit.mString, "ac");  // ':' refused, and "ab" refused as a whole
    s.log.mRefusedKey = Sexy::KEYCODE_BACK;
    s.Key(Sexy::KEYCODE_BACK);
    EXPECT_EQ(s.edit.mString, "ac");
    // Back on "ac" would leave "a", the text now refused. The key veto is lifted first, so that
    // only the text veto can stop the deletion.
    s.log.mRefusedText = "a";
    s.log.mRefusedKey = -1;
    s.Key(Sexy::KEYCODE_BACK);  // deleting asks too
    EXPECT_EQ(s.edit.mString, "ac");
}

TEST(EditWidget, TabMovesToTheNeighbourUnlessTheListenerMovedTheFocus) {
    EditStage s;
    EditWidget second(4, nullptr);
    second.Resize(10, 50, 100, 24);
    s.wm().AddWidget(&second);
    // Only the forward link is set here, yet Shift+Tab from the second field must lead back to the
    // first.
    s.edit.SetTabNext(&second);
    s.Key(Sexy::KEYCODE_TAB);
    EXPECT_EQ(s.wm().GetFocus(), &second);
    s.wm().SetModifiers(true, false, false);
    s.Key(Sexy::KEYCODE_TAB);
    EXPECT_EQ(s.wm().GetFocus(), &s.edit);
}

TEST(EditWidget, PasswordFieldDrawsTheMask) {
    EditStage s;
    s.edit.mPasswordChar = '*';
    s.Type("abc");
    EXPECT_EQ(s.edit.GetDisplayString(), "***");
    // Without caret and focus the two pictures can differ only in their text.
    s.edit.mShowingCursor = false;
    s.wm().SetFocus(nullptr);
    const Sexy::MemoryImage masked = s.Draw();

    EditStage plain;
    plain.edit.SetText("***");
    plain.wm().SetFocus(nullptr);
    const Sexy::MemoryImage& expected = plain.Draw();
    EXPECT_TRUE(std::equal(masked.GetBits(), masked.GetBits() + 320 * 240, expected.GetBits()));
    bool drewText = false;
    // Looks along one row for a pixel unlike the one at x = 205, which lies beyond the short text.
    // Two empty fields would also compare equal above, so this proves that something was drawn.
    for (int x = 10; x < 210; ++x)
        drewText |= s.Pixel(x, 22) != s.Pixel(205, 22);
    EXPECT_TRUE(drewText);
}

TEST(EditWidget, ClipboardCopiesCutsAndPastesThroughTheFilters) {
    VideoForClipboard video;
    // The known content makes an unwanted copy visible later, and storing it shows whether the
    // clipboard works here at all.
    if (!video.Up() || !Sexy::SetClipboard("before"))
        GTEST_SKIP() << "no video subsystem for the clipboard";
    EditStage s;
    s.Type("secret");
    s.edit.mPasswordChar = '*';
    s.Type("\x01\x03\x18");  // select all, copy, cut: a password never leaves its field
    EXPECT_EQ(Sexy::GetClipboard(), "before");
    EXPECT_EQ(s.edit.mString, "secret");

    s.edit.mPasswordChar = 0;
    s.Type("\x01\x18");  // select all, cut
    EXPECT_EQ(Sexy::GetClipboard(), "secret");
    EXPECT_EQ(s.edit.mString, "");

    ASSERT_TRUE(Sexy::SetClipboard("a:bcdef"));
    s.log.mRefusedChar = ':';
    s.edit.mMaxChars = 4;
    // The order matters: dropping ':' first gives "abcdef", cut to "abcd". Cutting first would
    // give "a:bc" and leave only "abc".
    s.Type("\x16");  // paste: refused characters dropped, the rest cut to the limit
    EXPECT_EQ(s.edit.mString, "abcd");
}

TEST(EditWidget, ReadOnlyShowsItsTextOnly) {
    EditStage s;
    s.edit.SetText("title");
    s.wm().SetFocus(nullptr);
    // The stage's click left the pointer over the field. Moving it out first makes the click below
    // enter the field while it is read-only, which the cursor check at the end relies on.
    s.Move(300, 200);
    s.edit.mReadOnly = true;
    s.Click(60, 20);
    s.Type("x");
    s.Key(Sexy::KEYCODE_BACK);
    EXPECT_EQ(s.edit.mString, "title");
    // -1 means that nothing is selected.
    EXPECT_EQ(s.edit.mHilitePos, -1);
    EXPECT_FALSE(s.edit.mShowingCursor);
    s.Updates(2 * EditWidget::kBlinkDelay);
    EXPECT_FALSE(s.edit.mShowingCursor);
    EXPECT_EQ(s.wm().GetCursor(), Sexy::CURSOR_POINTER);
}

TEST(EditWidget, CaretBlinksWhileFocusedAndIsDrawnInTheSelectionColours) {
    EditStage s;
    s.edit.SetColors({Sexy::Color(0, 0, 0), Sexy::Color(0, 0, 0), Sexy::Color(107, 191, 255), Sexy::Color(200, 0, 0),
                      Sexy::Color(29, 54, 74)});
    s.edit.mTextOffset = 16;
    EXPECT_TRUE(s.edit.mShowingCursor);
    s.Draw();
    // Empty text: the caret stands at x = text offset + 4 inside the widget.
    EXPECT_EQ(s.Pixel(10 + 20, 20), 0xFFC80000u);
    EXPECT_EQ(s.Pixel(10 + 21, 20), 0xFFC80000u);
    EXPECT_EQ(s.Pixel(10 + 22, 20), 0xFF000000u);
    // The caret stays for kBlinkDelay - 1 updates and goes with the next one.
    s.Updates(EditWidget::kBlinkDelay - 1);
    EXPECT_TRUE(s.edit.mShowingCursor);
    s.Updates(1);
    EXPECT_FALSE(s.edit.mShowingCursor);
    s.Draw();
    EXPECT_EQ(s.Pixel(10 + 20, 20), 0xFF000000u);
    EXPECT_EQ(s.wm().GetCursor(), Sexy::CURSOR_TEXT);
}

TEST(EditWidget, MouseSelectsByDragAndWordsByDoubleClick) {
    EditStage s;
    s.edit.SetText("one two three");
    // Text starts 4 pixels inside the field, so this presses before the first letter. The drag
    // ends just past "one t", at position 5; mHilitePos keeps the end where the drag began.
    s.Press(10 + 4, 20);
    s.Move(10 + 4 + s.font.StringWidth("one t") + 1, 20);
    s.Release(10 + 4 + s.font.StringWidth("one t") + 1, 20);
    EXPECT_EQ(s.edit.mHilitePos, 0);
    EXPECT_EQ(s.edit.mCursorPos, 5);
    // The last argument makes it a double click. It falls inside "two", which spans positions 4 to
    // 7.
    s.Click(10 + 4 + s.font.StringWidth("one tw"), 20, 2);
    EXPECT_EQ(s.edit.mHilitePos, 4);
    EXPECT_EQ(s.edit.mCursorPos, 7);
}

TEST(EditWidget, LongTextScrollsToKeepTheCaretVisible) {
    EditStage s;
    s.edit.Resize(10, 10, 60, 24);
    s.Type("abcdefghijklmnopqrstuvwxyz");
    EXPECT_GT(s.edit.mLeftPos, 0);
    // The caret is after the 26th letter, so everything from mLeftPos on must fit between margins
    // of 4 pixels on either side.
    const int visible =
        s.font.StringWidth(s.edit.mString.substr(size_t(s.edit.mLeftPos), size_t(26 - s.edit.mLeftPos)));
    EXPECT_LE(visible, 60 - 8);
    s.Key(Sexy::KEYCODE_HOME);
    EXPECT_EQ(s.edit.mLeftPos, 0);
}

TEST(EditWidget, TextSetFromCodeShowsFromItsStartThroughResizes) {
    // With no focus there is no caret to follow, so neither the narrow widths nor the font change
    // may scroll the text, whether or not it can be edited.
    for (const bool readOnly : {false, true}) {
        EditStage s;
        s.wm().SetFocus(nullptr);
        s.edit.mReadOnly = readOnly;
        s.edit.SetText("Custom missions and campaigns");
        // A page change lays the field out narrow, then wide again.
        s.edit.Resize(10, 10, 0, 24);
        s.edit.Resize(10, 10, 40, 24);
        EXPECT_EQ(s.edit.mLeftPos, 0) << "read-only " << readOnly;
        s.edit.SetFont(&s.font);
        s.edit.Resize(10, 10, 400, 24);
        EXPECT_EQ(s.edit.mLeftPos, 0) << "read-only " << readOnly;
    }
    // Typed in, a field follows its caret when it narrows, and brings the caret into view when it takes the focus.
    EditStage s;
    s.Type("abcdefghijklmnopqrstuvwxyz");
    s.edit.Resize(10, 10, 60, 24);
    EXPECT_GT(s.edit.mLeftPos, 0);
    s.wm().SetFocus(nullptr);
    s.edit.SetText("abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(s.edit.mLeftPos, 0);
    // SetText left the view at the start but the caret further on; taking the focus scrolls to it.
    s.wm().SetFocus(&s.edit);
    EXPECT_GT(s.edit.mLeftPos, 0);
}

TEST(EditWidget, DisablingCrossFadesToTheDisabledImages) {
    // The images are declared outside the loop because the field keeps plain pointers to them.
    // Both frames are fully transparent, so the pixels read below show the backgrounds alone: blue
    // when enabled, green when disabled.
    auto back = test::SolidImage(9, 9, 0xFF0000FF);
    auto frame = test::SolidImage(9, 9, 0x00000000);
    auto disabledBack = test::SolidImage(9, 9, 0xFF00FF00);
    auto disabledFrame = test::SolidImage(9, 9, 0x00000000);
    for (bool withDisabledFrame : {true, false}) {
        EditStage s;
        s.edit.mBackgroundImage = back.get();
        s.edit.mFrameImage = frame.get();
        s.edit.mDisabledBackgroundImage = disabledBack.get();
        s.edit.mDisabledFrameImage = withDisabledFrame ? disabledFrame.get() : nullptr;
        s.wm().SetFocus(nullptr);
        s.edit.SetDisabled(true);
        EXPECT_EQ(s.edit.mFade, 1.0);
        s.Draw();
        EXPECT_EQ(s.Pixel(150, 20), 0xFF0000FFu) << withDisabledFrame;  // still the enabled look
        s.Updates(10);
        s.Draw();
        // Ten updates are half the fade: blue falls to about 127 while green rises to about 128.
        // Twenty complete it.
        if (withDisabledFrame) {
            EXPECT_NEAR(int((s.Pixel(150, 20) >> 8) & 255), 255 - 127, 1);
            EXPECT_NEAR(int(s.Pixel(150, 20) & 255), 127, 1);
        }
        s.Updates(10);
        s.Draw();
        // Without a disabled frame the field keeps its enabled look, even though a disabled
        // background is set.
        EXPECT_EQ(s.Pixel(150, 20), withDisabledFrame ? 0xFF00FF00u : 0xFF0000FFu);
    }
}

}  // namespace
