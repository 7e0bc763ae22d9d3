// A SIGTERM ends the game even while its main loop is stuck and never reads the quit request.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/termination.h"

namespace {

// Stands for the window system's handler, which only asks the main loop to quit.
void AskToQuit(int) {
    const char text[] = "asked to quit\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, text, sizeof text - 1);
}

TEST(Termination, AProcessStuckAfterSigtermEndsOnceItsGraceIsOver) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            signal(SIGTERM, AskToQuit);
            platform::EndWhenTerminationIsStuck(std::chrono::milliseconds(100), [] { return "a read of a FIFO"; });
            raise(SIGTERM);
            for (;;)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        },
        ::testing::ExitedWithCode(128 + SIGTERM),
        "asked to quit.*did not end within 100 ms of SIGTERM: stuck in a read of a FIFO");
}

}  // namespace
