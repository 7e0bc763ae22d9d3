/*
 * Time comes from the system's steady clock or from a hand-moved counter, as one atomic flag
 * selects. With the counter in use, SleepMs adds to it and returns without waiting.
 */
#include "platform/clock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace platform {
namespace {
std::atomic<bool> g_stepped{false};
std::atomic<int64_t> g_steppedNow{0};
}  // namespace

int64_t NowMs() {
    if (g_stepped.load(std::memory_order_relaxed))
        return g_steppedNow.load(std::memory_order_relaxed);
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void UseSteppedClock(int64_t startMs) {
    g_steppedNow = startMs;
    g_stepped = true;
}

void StepClock(int64_t ms) {
    g_steppedNow += ms;
}

void UseSystemClock() {
    g_stepped = false;
}

bool IsClockStepped() {
    return g_stepped;
}

void SleepMs(int64_t ms) {
    // Returning here also keeps a negative sleep from turning a stepped clock back.
    if (ms <= 0)
        return;
    if (g_stepped) {
        StepClock(ms);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace platform
