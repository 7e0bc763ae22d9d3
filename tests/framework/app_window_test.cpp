// The application with a window of the dummy video driver: events of the window system reach the
// widgets as the game expects them, and the display follows the application's settings.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <memory>

#include "framework/app_base.h"
#include "framework/clipboard.h"
#include "framework/image.h"
#include "framework/widget_manager.h"
#include "framework/window_message_box.h"
#include "platform/message_box.h"
#include "support/temp_dir.h"
#include "widget_recorder.h"

namespace {

using test::EventLog;
using test::RecordingWidget;

// The overrides write to the same log that the fixture's view is given, so one comparison checks
// the order of application and widget events together. They do not call the base class.
class FocusApp : public Sexy::SexyAppBase {
public:
    void GotFocus() override { mLog.push_back("app gotfocus"); }
    void LostFocus() override { mLog.push_back("app lostfocus"); }
    void WindowResized(int width, int height) override {
        mLog.push_back("app resized " + std::to_string(width) + "x" + std::to_string(height));
    }
    EventLog mLog;
};

class WindowTest : public ::testing::Test {
protected:
    // Size and title are set before Init, which opens the window with them. Start(false) returns
    // without running a loop, so each test drives the application itself. The log is cleared last,
    // because adding and focusing the view may leave entries that the exact comparisons would trip
    // over.
    WindowTest() {
        app.mWidth = 320;
        app.mHeight = 240;
        app.mTitle = "Caf\xE9";
        app.Init();
        app.Start(false);
        view = std::make_unique<RecordingWidget>("view", &app.mLog, true);
        view->Resize(0, 0, 320, 240);
        app.mWidgetManager->AddWidget(view.get());
        app.mWidgetManager->SetFocus(view.get());
        app.mLog.clear();
    }
    // The view goes first, while the manager it was added to and the log it writes to still exist.
    // Left to member destruction, it would outlive Shutdown and FinishRun.
    ~WindowTest() override {
        view.reset();
        app.Shutdown();
        app.FinishRun();
    }

    // Looked up by id at each call, so no test holds a window pointer across ReinitDisplay or
    // SwitchScreenMode.
    SDL_Window* Window() const { return SDL_GetWindowFromID(app.mDDInterface->GetWindowEventId()); }
    Uint32 WindowId() const { return app.mDDInterface->GetWindowEventId(); }

    // The Push helpers only queue a copy of the event; the application sees it at the next
    // ProcessEvents or update step. Events are zeroed first, so a field not set here, such as the
    // scancode, is 0.
    void PushKey(Uint32 type, SDL_Keycode symbol, Uint16 mod = KMOD_NONE) {
        SDL_Event event{};
        event.type = type;
        event.key.windowID = WindowId();
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = symbol;
        event.key.keysym.mod = mod;
        SDL_PushEvent(&event);
    }
    void PushText(const char* utf8) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.windowID = WindowId();
        // The text field is a fixed array. Copying at most its size less one into the zeroed event
        // keeps the terminating null; longer text is cut, possibly inside a UTF-8 sequence.
        std::strncpy(event.text.text, utf8, sizeof(event.text.text) - 1);
        SDL_PushEvent(&event);
    }
    // The clicks value is SDL's running count: 2 marks the second press of a double click. The
    // state field stays zero, so the event type alone tells a press from a release.
    void PushButton(Uint32 type, Uint8 button, Uint8 clicks, int x, int y) {
        SDL_Event event{};
        event.type = type;
        event.button.windowID = WindowId();
        event.button.button = button;
        event.button.clicks = clicks;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }
    // For a size change data1 and data2 are the new width and height; focus events leave them at
    // 0.
    void PushWindowEvent(Uint8 what, int data1 = 0, int data2 = 0) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = WindowId();
        event.window.event = what;
        event.window.data1 = data1;
        event.window.data2 = data2;
        SDL_PushEvent(&event);
    }

    FocusApp app;
    std::unique_ptr<RecordingWidget> view;
};

TEST_F(WindowTest, OpensAWindowWithTheCaptionInUtf8) {
    ASSERT_TRUE(app.mDDInterface->HasWindow());
    EXPECT_STREQ(SDL_GetWindowTitle(Window()), "Caf\xC3\xA9");
    app.SetTitle("Quelpin 2 - Room \x80");
    // Byte 0x80 is the euro sign in Windows-1252 but a control character in Latin-1. Expecting
    // U+20AC (E2 82 AC) therefore pins the code page, which the \xE9 above cannot do because both
    // agree on it.
    EXPECT_STREQ(SDL_GetWindowTitle(Window()), "Quelpin 2 - Room \xE2\x82\xAC");
    EXPECT_EQ(app.GetScreenImage()->GetWidth(), 320);
    EXPECT_FALSE(app.GetDisplayModes().empty());
    EXPECT_GT(app.GetScreenMetrics().mScreenWidth, 0);
}

TEST_F(WindowTest, KeysBecomeVirtualKeysAndTypedCharacters) {
    // SDL's symbol for this key is 97, the lower-case letter, while the widget must get the
    // virtual key 65. The character 97 comes from the separate text event.
    PushKey(SDL_KEYDOWN, SDLK_a);
    // One text event may hold several characters: these three bytes must give two char events, 97
    // and 233.
    PushText("a\xC3\xA9");  // "aé"
    PushKey(SDL_KEYUP, SDLK_a);
    // SDL sends no text event for Return or for Ctrl+C, so the application has to make their
    // characters from the key press: 13 for Return and 3 for Ctrl+C, the letter's place in the
    // alphabet.
    PushKey(SDL_KEYDOWN, SDLK_RETURN);
    PushKey(SDL_KEYDOWN, SDLK_LCTRL, KMOD_LCTRL);
    PushKey(SDL_KEYDOWN, SDLK_c, KMOD_LCTRL);
    app.ProcessEvents();
    // The release of 'A' waits for the next update (below).
    EXPECT_EQ(app.mLog, (EventLog{"view keydown 65", "view char 97", "view char 233", "view keydown 13", "view char 13",
                                  "view keydown 17", "view keydown 67", "view char 3"}));
    EXPECT_TRUE(app.mWidgetManager->IsControlDown());
}

TEST_F(WindowTest, AKeyTappedBetweenTwoUpdatesIsHeldForOneUpdate) {
    // A step may return without having run an update, so the helper repeats until one reports that
    // it did.
    const auto runOneUpdate = [this] {
        bool updated = false;
        while (!updated)
            app.UpdateAppStep(&updated);
    };
    runOneUpdate();
    app.mLog.clear();
    // Both events are queued before either is handled. Delivering the release at once would hide
    // the tap from code that polls IsKeyDown during an update, so it is held back until the view
    // has been updated once.
    PushKey(SDL_KEYDOWN, SDLK_LEFT);
    PushKey(SDL_KEYUP, SDLK_LEFT);
    app.ProcessEvents();
    EXPECT_EQ(app.mLog, (EventLog{"view keydown 37"}));
    EXPECT_TRUE(app.mWidgetManager->IsKeyDown(Sexy::KEYCODE_LEFT));
    runOneUpdate();
    EXPECT_EQ(app.mLog, (EventLog{"view keydown 37", "view update", "view keyup 37"}));
    EXPECT_FALSE(app.mWidgetManager->IsKeyDown(Sexy::KEYCODE_LEFT));

    // A key that an update saw held is released at once.
    app.mLog.clear();
    PushKey(SDL_KEYDOWN, SDLK_RIGHT);
    // No ProcessEvents is needed here: the update steps take the queued press themselves, and the
    // log shows it arriving before the update.
    runOneUpdate();
    PushKey(SDL_KEYUP, SDLK_RIGHT);
    app.ProcessEvents();
    EXPECT_EQ(app.mLog, (EventLog{"view keydown 39", "view update", "view keyup 39"}));

    // Pressed, released and pressed again before an update, the key stays held.
    app.mLog.clear();
    PushKey(SDL_KEYDOWN, SDLK_UP);
    PushKey(SDL_KEYUP, SDLK_UP);
    // The second press cancels the release that was waiting. The view sees two key downs and no
    // key up, and the key is still held after the update.
    PushKey(SDL_KEYDOWN, SDLK_UP);
    runOneUpdate();
    EXPECT_EQ(app.mLog, (EventLog{"view keydown 38", "view keydown 38", "view update"}));
    EXPECT_TRUE(app.mWidgetManager->IsKeyDown(Sexy::KEYCODE_UP));
}

TEST_F(WindowTest, MouseButtonsBecomeSignedClickCounts) {
    // SDL numbers the buttons left 1, middle 2, right 3; the log has left 0, right 1, middle 2. No
    // motion is pushed, so the first press must also bring the "view enter".
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 2, 10, 20);
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 2, 10, 20);
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 11, 21);
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1, 11, 21);
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 1, 12, 22);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = WindowId();
    wheel.wheel.y = -2;
    SDL_PushEvent(&wheel);
    app.ProcessEvents();
    EXPECT_EQ(app.mLog, (EventLog{"view enter", "view down 10,20 b0 c2", "view up 10,20", "view down 11,21 b1 c1",
                                  "view up 11,21", "view down 12,22 b2 c1", "view wheel -2"}));
}

TEST_F(WindowTest, FocusAndResizeEventsReachTheApplication) {
    // Shift is pressed directly on the manager. Losing the focus must clear it, yet the log below
    // holds no key up for the view.
    app.mWidgetManager->KeyDown(Sexy::KEYCODE_SHIFT);
    app.mLog.clear();
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 400, 300);
    app.ProcessEvents();
    EXPECT_EQ(app.mLog, (EventLog{"app lostfocus", "app gotfocus", "app resized 400x300"}));
    EXPECT_FALSE(app.mWidgetManager->IsShiftDown());  // its release went to another window
    EXPECT_EQ(app.mWidth, 400);
    EXPECT_EQ(app.GetScreenImage()->GetWidth(), 400);
    EXPECT_EQ(app.GetScreenImage()->GetHeight(), 300);
    EXPECT_EQ(app.mWidgetManager->mWidth, 400);
}

// The window manager may make the window smaller than the application can lay out: the frame keeps the minimum and
// is shown scaled down. A dialog stays where it was from the window's middle, through any sequence of sizes.
TEST_F(WindowTest, AResizedWindowKeepsTheMinimumFrameAndItsDialogsCentred) {
    app.mMinWidth = 300;
    app.mMinHeight = 200;
    // In the 320x240 window this is the exact middle: (320 - 100) / 2 = 110 and (240 - 60) / 2 =
    // 90.
    app.AddDialog(1, std::make_unique<Sexy::Widget>(), true)->Resize(110, 90, 100, 60);
    struct SizeCase {
        int windowWidth, windowHeight, frameWidth, frameHeight;
    };
    // The cases run on one another: both sides below the minimum, only the height below it,
    // larger, then the starting size. The dialog goes to 100,70, then 150,70, then 270,210, and
    // must return to 110,90, so any drift gathered on the way would show.
    for (const SizeCase& c : {SizeCase{200, 150, 300, 200}, SizeCase{400, 180, 400, 200}, SizeCase{640, 480, 640, 480},
                              SizeCase{320, 240, 320, 240}}) {
        app.mLog.clear();
        PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, c.windowWidth, c.windowHeight);
        app.ProcessEvents();
        EXPECT_EQ(app.mLog,
                  (EventLog{"app resized " + std::to_string(c.frameWidth) + "x" + std::to_string(c.frameHeight)}))
            << c.windowWidth;
        EXPECT_EQ(app.GetScreenImage()->GetWidth(), c.frameWidth);
        EXPECT_EQ(app.GetScreenImage()->GetHeight(), c.frameHeight);
        EXPECT_EQ(app.mWidgetManager->mWidth, c.frameWidth);
        const Sexy::Widget& dialog = *app.GetDialog(1);
        EXPECT_EQ(dialog.mX, (c.frameWidth - 100) / 2) << c.windowWidth;
        EXPECT_EQ(dialog.mY, (c.frameHeight - 60) / 2) << c.windowWidth;
    }
    app.KillDialog(1);
}

TEST_F(WindowTest, DisplayIsReconfiguredOnRequest) {
    app.mWidth = 640;
    app.mHeight = 480;
    app.ReinitDisplay();
    int w = 0, h = 0;
    SDL_GetWindowSize(Window(), &w, &h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    EXPECT_EQ(app.GetScreenImage()->GetWidth(), 640);

    app.SwitchScreenMode(false);
    EXPECT_FALSE(app.mIsWindowed);
    // SDL_WINDOW_FULLSCREEN_DESKTOP is made of two bits, so this accepts either kind of full
    // screen, while the check after switching back requires both bits to be clear.
    EXPECT_NE(SDL_GetWindowFlags(Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    EXPECT_EQ(app.GetScreenImage()->GetWidth(), 640);  // the frame keeps its size, letterboxed
    app.SwitchScreenMode(true);
    EXPECT_EQ(SDL_GetWindowFlags(Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
}

TEST_F(WindowTest, CursorsAndClipboard) {
    for (int kind : {Sexy::CURSOR_HAND, Sexy::CURSOR_DRAGGING, Sexy::CURSOR_TEXT, Sexy::CURSOR_POINTER}) {
        app.SetCursor(kind);
        EXPECT_EQ(app.GetCursor(), kind);
    }
    // The text is in Windows-1252, as the titles are, and must come back byte for byte.
    ASSERT_TRUE(Sexy::SetClipboard("na\xEFve \x80"));
    EXPECT_EQ(Sexy::GetClipboard(), "na\xEFve \x80");
}

TEST_F(WindowTest, MessageBoxesFallBackToStandardErrorWithoutADisplay) {
    // The dummy driver gives the application a window but does not count as a real display. With
    // nobody to answer, a yes/no question returns No, so an unattended run does not confirm
    // anything.
    EXPECT_FALSE(Sexy::HasRealDisplay());
    testing::internal::CaptureStderr();
    EXPECT_EQ(platform::ShowMessageBox("Title", "Question?", platform::MessageButtons::kYesNo),
              platform::MessageAnswer::kNo);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Question?"), std::string::npos);
}

TEST_F(WindowTest, FramePresentsThroughTheGammaRamp) {
    // Offset 0 must be the identity ramp, leaving colours untouched.
    auto ramp = Sexy::GammaRamp(0);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(ramp[size_t(i)], i);
    auto bright = Sexy::GammaRamp(Sexy::kMaxGammaOffset);
    auto dark = Sexy::GammaRamp(Sexy::kMinGammaOffset);
    EXPECT_EQ(bright[0], 0);
    EXPECT_EQ(bright[255], 255);
    EXPECT_EQ(dark[255], 255);
    // 128/255 is about 0.502. Its square root gives about 181 of 255, and its square about 64. The
    // ends 0 and 255 stay put under any positive exponent.
    EXPECT_GT(bright[128], 170);  // exponent 1/2
    EXPECT_LT(dark[128], 70);     // exponent 2
    for (int i = 1; i < 256; ++i) {
        ASSERT_GE(bright[size_t(i)], bright[size_t(i - 1)]);
        ASSERT_GE(dark[size_t(i)], dark[size_t(i - 1)]);
    }
    EXPECT_EQ(Sexy::GammaRamp(99999), bright);  // out of range values are clamped

    app.SetGammaOffset(Sexy::kMaxGammaOffset);
    uint32_t shown = app.mDDInterface->PresentedColor(0xFF808080);
    // Multiplying by 0x010101 copies the looked-up byte into red, green and blue: 0xB4 would give
    // 0xB4B4B4. Alpha stays 0xFF.
    EXPECT_EQ(shown, 0xFF000000u | (uint32_t(bright[128]) * 0x010101u));
    // The frame itself is not changed: images read back from it stay exact.
    view->mFill = Sexy::Color(128, 128, 128);
    // Without this, DrawScreen could find nothing dirty and return false.
    view->MarkDirty();
    EXPECT_TRUE(app.DrawScreen());
    EXPECT_EQ(app.GetScreenImage()->GetBits()[0], 0xFF808080u);
}

TEST(StoredWindowSize, StaysWithinTheDesktop) {
    // A settings file asked for a window of 100000 x 60000 pixels: 24 GB of frame.
    Sexy::SexyAppBase app;
    app.mWidth = 100000;
    app.mHeight = 60000;
    // Init cuts the size down to the desktop and writes it back to the application's fields, so
    // window, frame, manager and application agree.
    app.Init();
    ASSERT_TRUE(app.mDDInterface->HasWindow());
    SDL_Rect desktop;
    // Asked after Init, because SDL can report display bounds only once its video system is
    // running.
    ASSERT_EQ(SDL_GetDisplayBounds(0, &desktop), 0);
    EXPECT_EQ(app.GetScreenImage()->GetWidth(), desktop.w);
    EXPECT_EQ(app.GetScreenImage()->GetHeight(), desktop.h);
    EXPECT_EQ(app.mWidth, desktop.w) << "the application knows the size it got";
    EXPECT_EQ(app.mWidgetManager->mHeight, desktop.h);
    int w = 0, h = 0;
    SDL_GetWindowSize(SDL_GetWindowFromID(app.mDDInterface->GetWindowEventId()), &w, &h);
    EXPECT_EQ(w, desktop.w);
    EXPECT_EQ(h, desktop.h);
    app.Shutdown();
    app.FinishRun();
}

TEST(HeadlessDisplay, WorksWithoutAVideoSystem) {
    // An unknown driver makes the video system fail to start: the frame must still work.
    const char* saved = std::getenv("SDL_VIDEODRIVER");
    // Copied, because setenv may invalidate the pointer that getenv returned.
    std::string previous = saved ? saved : "";
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    {
        Sexy::SexyAppBase app;
        app.mWidth = 50;
        app.mHeight = 40;
        // Captured and dropped, to keep messages about the expected failure out of the test
        // output.
        testing::internal::CaptureStderr();
        app.Init();
        testing::internal::GetCapturedStderr();
        EXPECT_FALSE(app.mDDInterface->HasWindow());
        RecordingWidget view("view", nullptr);
        view.Resize(0, 0, 50, 40);
        view.mFill = Sexy::Color(1, 2, 3);
        app.mWidgetManager->AddWidget(&view);
        EXPECT_TRUE(app.DrawScreen());
        // Index 49 + 39 * 50 = 1999 is the last pixel of the 50x40 frame, so the fill reached the
        // far corner.
        EXPECT_EQ(app.GetScreenImage()->GetBits()[49 + 39 * 50], 0xFF010203u);
        app.FinishRun();
    }
    // A variable that was not set is removed again rather than left empty, so later tests find the
    // environment as it was.
    if (saved)
        setenv("SDL_VIDEODRIVER", previous.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
}

}  // namespace

namespace {

TEST(AppImages, LoaderGivesNewImagesOrNull) {
    test::TempDir dir;
    Sexy::MemoryImage picture(3, 2);
    // Half-transparent red: the value must survive the PNG with its alpha, and with the red not
    // scaled by it.
    picture.GetBits()[0] = 0x80FF0000;
    ASSERT_TRUE(Sexy::WritePng(picture, (dir.path() / "picture.png").string()));
    Sexy::SexyAppBase app;
    // The path has no extension; the loader finds the .png itself. It works here without Init, and
    // the caller owns the image it gets.
    std::unique_ptr<Sexy::MemoryImage> loaded = app.GetImage((dir.path() / "picture").string());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetWidth(), 3);
    EXPECT_EQ(loaded->GetBits()[0], 0x80FF0000u);
    EXPECT_EQ(app.GetImage((dir.path() / "missing").string()), nullptr);
}

}  // namespace
