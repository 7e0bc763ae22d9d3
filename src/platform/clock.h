// The engine's one clock: monotonic milliseconds in 64 bits. Tests replace it with a stepped one.
#pragma once

#include <cstdint>

namespace platform {

int64_t NowMs();

// Replaces the clock by a manual one starting at `startMs`; StepClock advances it.
void UseSteppedClock(int64_t startMs = 1000);
void StepClock(int64_t ms);
// Back to the monotonic clock of the system.
void UseSystemClock();
bool IsClockStepped();

// Sleeps on the real clock (a stepped clock advances instead).
void SleepMs(int64_t ms);

}  // namespace platform
