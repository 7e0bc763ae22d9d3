// An embedded application over the sample game's data, on a stepped clock, with its settings in a
// private folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "app/app.h"
#include "app/board.h"
#include "platform/clock.h"
#include "support/temp_dir.h"

namespace test {

inline std::string GameFolder() {
    return std::string(QP2_BUILD_DIR) + "/game";
}

class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
        workingDir.emplace(GameFolder());
        platform::UseSteppedClock();
    }
    void TearDown() override {
        CloseHostedApp(std::move(app));
        platform::UseSystemClock();
        workingDir.reset();
    }

    // Starts the application as the editor host does: embedded, in a window of its own.
    void Start() {
        app = StartHostedApp(0, 1);
        ASSERT_NE(app, nullptr);
        board = app->GetBoard();
        ASSERT_NE(board, nullptr);
    }
    // One host pass, `ms` after the previous one.
    void Pass(int64_t ms = 10) {
        platform::StepClock(ms);
        PerformAppMainLoopPass(*app);
    }
    void Passes(int count, int64_t ms = 10) {
        for (int i = 0; i < count; ++i)
            Pass(ms);
    }

    TempDir config;
    std::optional<ScopedWorkingDir> workingDir;
    std::unique_ptr<CQuelpin2App> app;
    CBoard* board = nullptr;
};

}  // namespace test
