// The engine draws a room into an X11 window that its host made, on a private X server. Skipped
// when the X server is not installed.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/app.h"
#include "app/board.h"
#include "app_fixture.h"
#include "framework/image.h"
#include "framework/window_display.h"
#include "room/active_room.h"
#include "room/model/room.h"
#include "support/scoped_env.h"
#include "support/x_server.h"

namespace {

// Fetches a 1x1 image from the server and keeps the low 24 bits. The failure value has a non-zero
// top byte, so it can never equal a masked colour.
uint32_t WindowPixel(Display* display, Window window, int x, int y) {
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return 0xDEADBEEF;
    const uint32_t pixel = uint32_t(XGetPixel(image, 0, 0)) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

class HostWindowTest : public test::AppTest {
protected:
    void SetUp() override {
        if (!test::HasXvfb())
            GTEST_SKIP() << "Xvfb is not installed";
        test::AppTest::SetUp();
        ASSERT_TRUE(server.Start());
        // Both variables are set before the test body starts the application, which runs in this
        // same process.
        displayEnv = std::make_unique<test::ScopedEnv>("DISPLAY", server.display);
        driverEnv = std::make_unique<test::ScopedEnv>("SDL_VIDEODRIVER", "x11");
        display = XOpenDisplay(server.display.c_str());
        ASSERT_NE(display, nullptr);
    }
    void TearDown() override {
        test::AppTest::TearDown();
        // TearDown also runs after a skip or a failed assertion in SetUp, when display is still
        // null and host still 0.
        if (display) {
            if (host)
                XDestroyWindow(display, host);
            XCloseDisplay(display);
        }
        driverEnv.reset();
        displayEnv.reset();
    }

    // Members are destroyed in reverse order, so the server, declared first, outlives the others.
    test::XServer server;
    std::unique_ptr<test::ScopedEnv> displayEnv, driverEnv;
    Display* display = nullptr;
    Window host = 0;
};

TEST_F(HostWindowTest, TheRoomReachesTheHostsWindow) {
    // The window has the size of the settings' default view.
    host = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1024, 768, 0, 0, 0);
    XSelectInput(display, host, ExposureMask);
    XMapWindow(display, host);
    // Waits until the server has handled the requests above, so the window exists before the
    // application receives its id.
    XSync(display, False);

    app = StartHostedApp(int(host), 0);
    ASSERT_NE(app, nullptr);
    ASSERT_TRUE(app->mDDInterface->HasWindow());
    EXPECT_EQ(app->mDDInterface->GetNativeWindow(), uint64_t(host));
    ASSERT_TRUE(LoadRoomFile("Rooms/tutorial0.txt"));
    g_ActRoom->EnterGameMode(true, false, false, false);
    Passes(20);
    XSync(display, False);

    // What the window shows is the frame the engine drew, room included.
    const Sexy::MemoryImage* frame = app->GetScreenImage();
    ASSERT_NE(frame, nullptr);
    for (const auto& [x, y] : {std::pair{40, 40}, std::pair{200, 150}, std::pair{20, 300}}) {
        // Rows lie one after another: in a frame 1024 wide, the point 200,150 is element 150 *
        // 1024 + 200 = 153800.
        const uint32_t drawn = frame->GetBits()[y * frame->GetWidth() + x] & 0xFFFFFF;
        // Without this check, an all-black frame in a black window would pass the comparison
        // below.
        EXPECT_NE(drawn, 0u) << x << "," << y << ": the room is not drawn there";
        EXPECT_EQ(WindowPixel(display, host, x, y), drawn) << x << "," << y;
    }
}

}  // namespace
