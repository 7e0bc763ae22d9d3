// A host that draws the engine into an X11 window of its own, on a private X server, and resizes
// it through the exported functions. Skipped when the X server is not installed.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "editor_library.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "support/x_server.h"

namespace {

using editor_test::CEditorLibrary;
using editor_test::CScopedInterface;

// The host's window starts with a colour the engine never draws, so that what the engine covered
// shows.
constexpr unsigned long kHostBackground = 0x00FF00;

class HostWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test::HasXvfb())
            GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(server.Start());
        displayEnv = std::make_unique<test::ScopedEnv>("DISPLAY", server.display);
        driverEnv = std::make_unique<test::ScopedEnv>("SDL_VIDEODRIVER", "x11");
        display = XOpenDisplay(server.display.c_str());
        ASSERT_NE(display, nullptr);
    }
    void TearDown() override {
        editor.reset();
        if (display) {
            if (host)
                XDestroyWindow(display, host);
            XCloseDisplay(display);
        }
        driverEnv.reset();
        displayEnv.reset();
    }

    void Pass() {
        lib.Call<void>("PerformAppMainLoopPass", editor->get());
        XSync(display, False);
    }
    uint32_t Pixel(int x, int y) {
        XImage* image = XGetImage(display, host, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return 0xDEADBEEF;
        const uint32_t pixel = uint32_t(XGetPixel(image, 0, 0)) & 0xFFFFFF;
        XDestroyImage(image);
        return pixel;
    }

    CEditorLibrary& lib = CEditorLibrary::Get();
    test::XServer server;
    std::unique_ptr<test::ScopedEnv> displayEnv, driverEnv;
    Display* display = nullptr;
    Window host = 0;
    test::ScopedWorkingDir inGame{std::string(QP2_BUILD_DIR) + "/game"};
    std::optional<CScopedInterface> editor;
};

TEST_F(HostWindowTest, TheEngineDrawsIntoTheHostsWindowAndFollowsItsSize) {
    host = XCreateSimpleWindow(display, DefaultRootWindow(display), 40, 30, 640, 480, 0, 0, kHostBackground);
    XMapWindow(display, host);
    XSync(display, False);
    ASSERT_EQ(Pixel(600, 400), kHostBackground);

    editor.emplace();
    lib.Call<void>("CreateApp", editor->get(), int32_t(host), int32_t(0));
    lib.Call<void>("CreateRoom", editor->get(), 21, 16, 30, 30);
    lib.Call<void>("SetRenderingSize", editor->get(), 640, 480);
    Pass();
    EXPECT_NE(Pixel(600, 400), kHostBackground);

    // A larger size: the host's window grows from the same corner and the engine covers all of it.
    lib.Call<void>("SetRenderingSize", editor->get(), 900, 700);
    Pass();
    EXPECT_EQ(lib.Call<int32_t>("GetRenderingSizeX", editor->get()), 900);
    EXPECT_EQ(lib.Call<int32_t>("GetRenderingSizeY", editor->get()), 700);
    Window root = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    ASSERT_TRUE(XGetGeometry(display, host, &root, &x, &y, &width, &height, &border, &depth));
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 30);
    EXPECT_EQ(width, 900u);
    EXPECT_EQ(height, 700u);
    for (const auto& [px, py] : {std::pair{890, 690}, std::pair{700, 100}, std::pair{100, 650}})
        EXPECT_NE(Pixel(px, py), kHostBackground) << px << "," << py << " is not drawn";
}

}  // namespace
