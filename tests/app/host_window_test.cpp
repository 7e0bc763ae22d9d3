// The engine draws a room into an X11 window that its host made, on a private X server. Skipped
// when the X server is not installed.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/board.h"
#include "app_fixture.h"
#include "framework/image.h"
#include "framework/window_display.h"
#include "room/active_room.h"
#include "room/model/room.h"

extern char** environ;

namespace {

bool HasXvfb() {
    for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"})
        if (access((std::filesystem::path(dir) / "Xvfb").c_str(), X_OK) == 0)
            return true;
    return false;
}

// A private X server on a display number it picks itself; stopped at the end.
class XServer {
public:
    bool Start() {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        const std::string fd = std::to_string(fds[1]);
        std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        std::string number;
        char c = 0;
        pollfd ready{fds[0], POLLIN, 0};
        // The server writes its display number once it accepts connections.
        while (spawned == 0 && poll(&ready, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        display = ":" + number;
        return !number.empty();
    }
    ~XServer() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    std::string display;

private:
    pid_t pid = 0;
};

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
        if (!HasXvfb())
            GTEST_SKIP() << "Xvfb is not installed";
        test::AppTest::SetUp();
        ASSERT_TRUE(server.Start());
        oldDisplay = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
        oldDriver = std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "";
        setenv("DISPLAY", server.display.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        display = XOpenDisplay(server.display.c_str());
        ASSERT_NE(display, nullptr);
    }
    void TearDown() override {
        test::AppTest::TearDown();
        if (display) {
            if (host)
                XDestroyWindow(display, host);
            XCloseDisplay(display);
        }
        setenv("SDL_VIDEODRIVER", oldDriver.empty() ? "dummy" : oldDriver.c_str(), 1);
        if (oldDisplay.empty())
            unsetenv("DISPLAY");
        else
            setenv("DISPLAY", oldDisplay.c_str(), 1);
    }

    XServer server;
    std::string oldDisplay, oldDriver;
    Display* display = nullptr;
    Window host = 0;
};

TEST_F(HostWindowTest, TheRoomReachesTheHostsWindow) {
    // The window has the size of the settings' default view.
    host = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1024, 768, 0, 0, 0);
    XSelectInput(display, host, ExposureMask);
    XMapWindow(display, host);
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
        const uint32_t drawn = frame->GetBits()[y * frame->GetWidth() + x] & 0xFFFFFF;
        EXPECT_NE(drawn, 0u) << x << "," << y << ": the room is not drawn there";
        EXPECT_EQ(WindowPixel(display, host, x, y), drawn) << x << "," << y;
    }
}

}  // namespace
