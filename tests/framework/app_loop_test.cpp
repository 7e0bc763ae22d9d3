#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "framework/app_base.h"
#include "framework/image.h"
#include "framework/widget_manager.h"
#include "platform/clock.h"
#include "widget_recorder.h"

namespace {

using test::EventLog;
using test::RecordingWidget;

class SteppedClock : public ::testing::Test {
protected:
    SteppedClock() { platform::UseSteppedClock(1000); }
    ~SteppedClock() override { platform::UseSystemClock(); }
};

// Counts its draws and marks itself dirty on every update, as an animated view does.
class CountingApp : public Sexy::SexyAppBase {
public:
    bool DrawScreen() override {
        bool drew = SexyAppBase::DrawScreen();
        mDraws += drew;
        return drew;
    }
    int mDraws = 0;
};

TEST_F(SteppedClock, LoopUpdatesAHundredTimesASecondAndDrawsAtTheScreensRate) {
    CountingApp app;
    app.mWidth = 64;
    app.mHeight = 48;
    app.Init();
    EventLog log;
    RecordingWidget view("view", &log);
    view.Resize(0, 0, 64, 48);
    app.mWidgetManager->AddWidget(&view);
    const uint32_t window = app.mDDInterface->GetWindowEventId();
    ASSERT_NE(window, 0u);
    log.clear();
    int64_t start = platform::NowMs();
    view.mOnUpdate = [&] {
        view.MarkDirty();
        if (platform::NowMs() - start >= 1000) {
            app.Shutdown();
            return;
        }
        // Input arrives between every two updates, whether or not a frame is drawn between them.
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.windowID = window;
        motion.motion.x = int(app.GetUpdateCount() % 64);
        motion.motion.y = 1;
        SDL_PushEvent(&motion);
    };
    app.Start(true);
    // The dummy screen does not tell its rate, so the loop assumes 60 a second.
    EXPECT_EQ(app.GetDrawRate(), Sexy::kDefaultRefreshRate);
    // The stepped clock only moves when the loop sleeps, so reaching the end shows it slept.
    EXPECT_EQ(app.GetUpdateCount(), 101);  // steps at 0, 10, ..., 1000 ms
    EXPECT_EQ(app.mDraws, 60);             // at most one per refresh of the screen in steps 0 to 990 ms
    EventLog expected;
    for (int step = 0; step < 100; ++step) {
        expected.push_back("view update");
        if (step == 0)
            expected.push_back("view enter");
        expected.push_back("view move " + std::to_string(step % 64) + ",1");
    }
    expected.push_back("view update");
    EXPECT_EQ(log, expected);
    app.FinishRun();
}

TEST_F(SteppedClock, SlowStepsAreCaughtUpWithoutDrawingBetweenThem) {
    CountingApp app;
    app.mWidth = 16;
    app.mHeight = 16;
    app.Init();
    RecordingWidget view("view", nullptr);
    app.mWidgetManager->AddWidget(&view);
    view.mOnUpdate = [&] {
        view.MarkDirty();
        // Every step costs 15 ms of a 10 ms budget for the first 30 steps.
        if (app.GetUpdateCount() < 30)
            platform::StepClock(15);
        if (app.GetUpdateCount() >= 60)
            app.Shutdown();
    };
    app.Start(true);
    EXPECT_EQ(app.GetUpdateCount(), 61);
    // 30 slow steps fall 150 ms behind and draw nothing, 15 quick steps catch up without drawing,
    // and the remaining 15 (the last shut down) draw at the screen's pace: 150 ms hold 9 refreshes.
    EXPECT_EQ(app.mDraws, 9);
    app.FinishRun();
}

TEST_F(SteppedClock, HostPassRunsExactlyOneUpdate) {
    Sexy::SexyAppBase app;
    app.mWidth = 32;
    app.mHeight = 32;
    app.Init();
    app.Start(false);
    EventLog log;
    RecordingWidget view("view", &log);
    view.Resize(0, 0, 32, 32);
    view.mFill = Sexy::Color(10, 20, 30);
    app.mWidgetManager->AddWidget(&view);
    log.clear();
    for (int pass = 0; pass < 3; ++pass) {
        view.MarkDirty();
        EXPECT_TRUE(app.UpdateApp());
        EXPECT_TRUE(app.DrawScreen());
    }
    EXPECT_EQ(log, (EventLog{"view update", "view update", "view update"}));
    EXPECT_EQ(app.GetScreenImage()->GetBits()[0], 0xFF0A141Eu);
    EXPECT_FALSE(app.DrawScreen());  // nothing dirty
    app.Shutdown();
    EXPECT_FALSE(app.UpdateApp());
    app.FinishRun();
}

}  // namespace
