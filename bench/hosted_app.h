// The application started as the editor host starts it, with no window or sound device, a settings
// folder of its own and the stepped clock, in the sample game's data folder (game_folder.h).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/app.h"
#include "game_folder.h"
#include "platform/clock.h"
#include "support/temp_dir.h"

namespace bench {

class HostedApp {
public:
    // `beforeStart` runs in the data folder just before the application starts.
    explicit HostedApp(const std::function<void()>& beforeStart = {}) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("ALSOFT_DRIVERS", "null", 0);
        setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
        previous = std::filesystem::current_path();
        std::filesystem::current_path(GameFolder());
        platform::UseSteppedClock();
        if (beforeStart)
            beforeStart();
        app = StartHostedApp(0, 1);
    }
    ~HostedApp() {
        Close();
        platform::UseSystemClock();
        std::filesystem::current_path(previous);
    }
    HostedApp(const HostedApp&) = delete;
    HostedApp& operator=(const HostedApp&) = delete;

    // Closes the application ahead of the rest; the destructor does it otherwise.
    void Close() { CloseHostedApp(std::move(app)); }

    test::TempDir config;
    std::filesystem::path previous;
    std::unique_ptr<CQuelpin2App> app;
};

}  // namespace bench
