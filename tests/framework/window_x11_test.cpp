// A real window on a private X server: the frame reaches the screen, and keys and clicks sent
// through the X server arrive as virtual keys and signed click counts. Skipped when the X server
// or the input tool is not installed.
#include <gtest/gtest.h>

#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/app_base.h"
#include "framework/clipboard.h"
#include "framework/font.h"
#include "framework/graphics.h"
#include "framework/image.h"
#include "framework/matrix.h"
#include "framework/widget_manager.h"
#include "platform/clock.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "support/x_server.h"
#include "widget_recorder.h"

extern char** environ;

namespace {

using test::EventLog;
using test::RecordingWidget;

bool ProgramExists(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!dir.empty() && access((std::filesystem::path(dir) / name).c_str(), X_OK) == 0)
            return true;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return false;
}

// Runs a program with its output discarded; returns its exit status, or -1 when it did not start.
int RunQuietly(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A sprite: a soft-edged disc, so that blending, rotation and tinting all show.
std::unique_ptr<Sexy::MemoryImage> MakeSprite(int size) {
    auto image = std::make_unique<Sexy::MemoryImage>(size, size);
    uint32_t* bits = image->GetBits();
    float centre = (size - 1) / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x - centre, y - centre) / centre;
            int alpha = d >= 1 ? 0 : int(255 * (1 - d * d));
            int red = 255 * x / size;
            int green = 255 * y / size;
            bits[y * size + x] = uint32_t(alpha) << 24 | uint32_t(red) << 16 | uint32_t(green) << 8 | 160;
        }
    }
    // A bar makes the rotation visible.
    for (int x = 0; x < size; ++x)
        bits[(size / 2) * size + x] = 0xFFFFFFFF;
    image->BitsChanged();
    return image;
}

class SceneWidget : public RecordingWidget {
public:
    SceneWidget(EventLog* log) : RecordingWidget("scene", log, true), mSprite(MakeSprite(64)) {
        mFont = std::make_unique<Sexy::SysFont>("SansSerif", 20, true);
    }
    void Draw(Sexy::Graphics* g) override {
        g->SetColor(Sexy::Color(20, 40, 90));
        g->FillRect(0, 0, mWidth, mHeight);
        g->DrawImage(mSprite.get(), 20, 20);  // plain blend
        Sexy::Matrix3 rotation;
        rotation.RotateRad(0.6f);
        g->DrawImageMatrix(mSprite.get(), rotation, 160.0f, 52.0f);  // rotated
        g->SetColorizeImages(true);
        g->SetColor(Sexy::Color(255, 80, 80, 200));
        g->DrawImage(mSprite.get(), 220, 20);  // tinted
        g->SetColorizeImages(false);
        g->SetDrawMode(Sexy::kDrawModeAdditive);
        g->SetColor(Sexy::Color(255, 255, 255));
        g->DrawImage(mSprite.get(), 60, 40);  // additive over the first
        g->SetDrawMode(Sexy::kDrawModeNormal);
        g->SetFont(mFont.get());
        g->SetColor(Sexy::Color(255, 230, 120));
        g->DrawString("Quelpin 2 \xE9\xE8 keys: " + mTyped, 20, 140);
        g->SetColor(Sexy::Color(120, 255, 160, 128));
        g->FillRect(20, 160, 280, 40);
    }
    void KeyChar(char c) override {
        RecordingWidget::KeyChar(c);
        mTyped += c;
        MarkDirty();
    }
    std::unique_ptr<Sexy::MemoryImage> mSprite;
    std::unique_ptr<Sexy::Font> mFont;
    std::string mTyped;
};

// The colour of a pixel of an X window, as 0xRRGGBB.
uint32_t WindowPixel(Display* display, Window window, int x, int y) {
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return 0xDEADBEEF;
    uint32_t pixel = uint32_t(XGetPixel(image, 0, 0)) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

// The whole client area of an X window as an opaque image.
std::unique_ptr<Sexy::MemoryImage> CaptureWindow(Display* display, Window window, int width, int height) {
    XImage* image = XGetImage(display, window, 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (!image)
        return nullptr;
    auto capture = std::make_unique<Sexy::MemoryImage>(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            capture->GetBits()[y * width + x] = 0xFF000000u | (uint32_t(XGetPixel(image, x, y)) & 0xFFFFFF);
    }
    XDestroyImage(image);
    return capture;
}

class X11Window : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ProgramExists("Xvfb") || !ProgramExists("xdotool"))
            GTEST_SKIP() << "Xvfb or xdotool is not installed";
        ASSERT_TRUE(mServer.Start("640x480x24"));
        mDisplayEnv = std::make_unique<test::ScopedEnv>("DISPLAY", mServer.display);
        mDriverEnv = std::make_unique<test::ScopedEnv>("SDL_VIDEODRIVER", "x11");
        mDisplay = XOpenDisplay(mServer.display.c_str());
        ASSERT_NE(mDisplay, nullptr);
    }
    void TearDown() override {
        if (mDisplay)
            XCloseDisplay(mDisplay);
    }

    // Runs host passes until `done` holds or two seconds have passed.
    template <class Done>
    bool Pump(Sexy::SexyAppBase& app, Done done) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (std::chrono::steady_clock::now() < until) {
            app.mWidgetManager->MarkAllDirty();
            app.UpdateApp();
            app.DrawScreen();
            if (done())
                return true;
        }
        return false;
    }

    test::XServer mServer;
    std::unique_ptr<test::ScopedEnv> mDisplayEnv, mDriverEnv;
    Display* mDisplay = nullptr;
};

TEST_F(X11Window, OwnWindowShowsTheFrameAndAnswersRealInput) {
    EventLog log;
    {
        Sexy::SexyAppBase app;
        app.mWidth = 320;
        app.mHeight = 220;
        app.mPreferredX = 0;
        app.mPreferredY = 0;
        app.mTitle = "Quelpin 2 window test";
        app.Init();
        ASSERT_TRUE(app.mDDInterface->HasWindow());
        app.Start(false);
        SceneWidget scene(&log);
        scene.Resize(0, 0, 320, 220);
        app.mWidgetManager->AddWidget(&scene);
        app.mWidgetManager->SetFocus(&scene);
        Window window = Window(app.mDDInterface->GetNativeWindow());
        ASSERT_NE(window, 0u);

        const uint32_t* frame = app.GetScreenImage()->GetBits();
        auto shown = [&] {
            XSync(mDisplay, False);
            return WindowPixel(mDisplay, window, 5, 5) == (frame[5 * 320 + 5] & 0xFFFFFF) &&
                   WindowPixel(mDisplay, window, 52, 52) == (frame[52 * 320 + 52] & 0xFFFFFF);
        };
        ASSERT_TRUE(Pump(app, shown)) << "the frame never reached the window";
        EXPECT_EQ(frame[5 * 320 + 5], 0xFF14285Au);

        std::string id = std::to_string(window);
        ASSERT_EQ(RunQuietly({"xdotool", "mousemove", "--window", id, "100", "120", "click", "1"}), 0);
        ASSERT_EQ(RunQuietly({"xdotool", "mousemove", "--window", id, "30", "40", "click", "3"}), 0);
        ASSERT_EQ(RunQuietly({"xdotool", "key", "q"}), 0);
        auto contains = [&](const std::string& entry) { return std::find(log.begin(), log.end(), entry) != log.end(); };
        EXPECT_TRUE(Pump(app, [&] { return contains("scene keyup 81"); }));
        EXPECT_TRUE(contains("scene down 100,120 b0 c1"));
        EXPECT_TRUE(contains("scene up 100,120"));
        EXPECT_TRUE(contains("scene down 30,40 b1 c1"));
        EXPECT_TRUE(contains("scene keydown 81"));
        EXPECT_TRUE(contains("scene char 113"));
        EXPECT_EQ(scene.mTyped, "q");

        // After the typed key has been drawn, the window shows the frame pixel for pixel.
        ASSERT_TRUE(Pump(app, [&] {
            XSync(mDisplay, False);
            auto capture = CaptureWindow(mDisplay, window, 320, 220);
            return capture && std::equal(frame, frame + 320 * 220, capture->GetBits(),
                                         [](uint32_t a, uint32_t b) { return (a | 0xFF000000u) == b; });
        })) << "the window does not show the frame";

        // The clipboard of a real display carries Windows-1252 text through UTF-8.
        EXPECT_TRUE(Sexy::SetClipboard("caf\xE9 \x80"));
        EXPECT_EQ(Sexy::GetClipboard(), "caf\xE9 \x80");

        // The window as a picture, for a look by eye.
        test::TempDir dir;
        std::filesystem::path png = dir.path() / "window.png";
        auto capture = CaptureWindow(mDisplay, window, 320, 220);
        ASSERT_NE(capture, nullptr);
        EXPECT_TRUE(Sexy::WritePng(*capture, png.string()));
        if (const char* keep = std::getenv("QP2_KEEP_SCREENSHOT"))
            std::filesystem::copy_file(png, keep, std::filesystem::copy_options::overwrite_existing);
        app.mWidgetManager->RemoveWidget(&scene);
        app.Shutdown();
        app.FinishRun();
    }
}

TEST_F(X11Window, FullScreenWithoutAWindowManagerCoversTheScreenAndLetterboxesTheFrame) {
    // The server's screen is 640 x 480: the 320 x 220 frame is shown twice as large, with bars of 20 rows.
    for (const bool startFullScreen : {true, false}) {
        SCOPED_TRACE(startFullScreen ? "made full screen" : "switched to full screen");
        Sexy::SexyAppBase app;
        app.mWidth = 320;
        app.mHeight = 220;
        app.mPreferredX = 30;
        app.mPreferredY = 40;
        app.mIsWindowed = !startFullScreen;
        app.Init();
        ASSERT_TRUE(app.mDDInterface->HasWindow());
        app.Start(false);
        RecordingWidget view("view", nullptr);
        view.mFill = Sexy::Color(20, 40, 90);
        view.Resize(0, 0, 320, 220);
        app.mWidgetManager->AddWidget(&view);
        if (!startFullScreen)
            app.SwitchScreenMode(false);
        const Window window = Window(app.mDDInterface->GetNativeWindow());
        ASSERT_NE(window, 0u);
        const auto geometry = [&] {
            XSync(mDisplay, False);
            XWindowAttributes attributes{};
            XGetWindowAttributes(mDisplay, window, &attributes);
            int x = -1, y = -1;
            Window child = 0;
            XTranslateCoordinates(mDisplay, window, DefaultRootWindow(mDisplay), 0, 0, &x, &y, &child);
            return std::array<int, 4>{x, y, attributes.width, attributes.height};
        };
        const auto where = [&] {
            const std::array<int, 4> g = geometry();
            return "window at " + std::to_string(g[0]) + "," + std::to_string(g[1]) + " size " + std::to_string(g[2]) +
                   "x" + std::to_string(g[3]);
        };
        const auto letterboxed = [&] {
            const std::array<int, 4> screen{0, 0, 640, 480};
            return geometry() == screen && WindowPixel(mDisplay, window, 0, 20) == 0x14285A &&
                   WindowPixel(mDisplay, window, 639, 459) == 0x14285A && WindowPixel(mDisplay, window, 0, 19) == 0 &&
                   WindowPixel(mDisplay, window, 639, 460) == 0;
        };
        EXPECT_TRUE(Pump(app, letterboxed)) << where();

        // Back in a window, it has the frame's size at the preferred place.
        app.SwitchScreenMode(true);
        const std::array<int, 4> preferred{30, 40, 320, 220};
        EXPECT_TRUE(Pump(app, [&] { return geometry() == preferred; })) << where();
        app.mWidgetManager->RemoveWidget(&view);
        app.Shutdown();
        app.FinishRun();
    }
}

// Thin white lines, one pixel wide, every fourth column of a black frame.
class StripesWidget : public RecordingWidget {
public:
    StripesWidget() : RecordingWidget("stripes", nullptr) {}
    void Draw(Sexy::Graphics* g) override {
        g->SetColor(Sexy::Color(0, 0, 0));
        g->FillRect(0, 0, mWidth, mHeight);
        g->SetColor(Sexy::Color(255, 255, 255));
        for (int x = 1; x < mWidth; x += 4)
            g->FillRect(x, 0, 1, mHeight);
    }
};

// A frame larger than the screen is shown filtered: each thin line keeps its share of light (a
// quarter of the row), where picking every other column keeps all of the lines or none.
TEST_F(X11Window, AFrameScaledDownIsFiltered) {
    // The server's screen is 640 x 480: the 1280 x 880 frame is shown at half its size, with bars of
    // 20 rows.
    Sexy::SexyAppBase app;
    app.mWidth = 1280;
    app.mHeight = 880;
    app.mIsWindowed = false;
    app.Init();
    ASSERT_TRUE(app.mDDInterface->HasWindow());
    app.Start(false);
    StripesWidget stripes;
    stripes.Resize(0, 0, 1280, 880);
    app.mWidgetManager->AddWidget(&stripes);
    const Window window = Window(app.mDDInterface->GetNativeWindow());
    ASSERT_NE(window, 0u);
    double light = 0;
    const auto shown = [&] {
        XSync(mDisplay, False);
        auto capture = CaptureWindow(mDisplay, window, 640, 480);
        if (!capture)
            return false;
        const uint32_t* row = capture->GetBits() + 240 * 640;
        double sum = 0;
        for (int x = 0; x < 640; ++x)
            sum += row[x] & 0xFF;
        light = sum / 640 / 255;
        return light > 0;
    };
    ASSERT_TRUE(Pump(app, shown)) << "the frame never reached the screen";
    EXPECT_NEAR(light, 0.25, 0.06);
    app.mWidgetManager->RemoveWidget(&stripes);
    app.Shutdown();
    app.FinishRun();
}

TEST_F(X11Window, AdoptsAHostWindow) {
    Window host = XCreateSimpleWindow(mDisplay, DefaultRootWindow(mDisplay), 0, 0, 200, 150, 0, 0, 0);
    // The host takes its own mouse presses, which only one client of the server may select.
    XSelectInput(mDisplay, host, ButtonPressMask | KeyPressMask | ExposureMask);
    XMapWindow(mDisplay, host);
    XSync(mDisplay, False);
    {
        Sexy::SexyAppBase app;
        app.mWidth = 200;
        app.mHeight = 150;
        app.mHostWindow = host;
        app.mTitle = "Host";
        app.Init();
        ASSERT_TRUE(app.mDDInterface->HasWindow());
        EXPECT_EQ(app.mDDInterface->GetNativeWindow(), uint64_t(host));
        app.Start(false);
        EventLog log;
        RecordingWidget view("view", &log, true);
        view.Resize(0, 0, 200, 150);
        view.mFill = Sexy::Color(200, 100, 50);
        app.mWidgetManager->AddWidget(&view);
        auto shown = [&] {
            XSync(mDisplay, False);
            return WindowPixel(mDisplay, host, 100, 75) == 0xC86432;
        };
        EXPECT_TRUE(Pump(app, shown));

        // The host forwards input itself: the window's own events are not delivered again.
        app.mWidgetManager->SetFocus(&view);
        log.clear();
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.windowID = app.mDDInterface->GetWindowEventId();
        key.key.keysym.sym = SDLK_q;
        SDL_PushEvent(&key);
        app.ProcessEvents();
        EXPECT_TRUE(log.empty());
        app.mWidgetManager->RemoveWidget(&view);
        app.Shutdown();
        app.FinishRun();
    }
    // The host's window outlives the application.
    XWindowAttributes attributes;
    EXPECT_NE(XGetWindowAttributes(mDisplay, host, &attributes), 0);
    XDestroyWindow(mDisplay, host);
}

}  // namespace
