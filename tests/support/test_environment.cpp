// Every test program runs without a display, a sound card or a network: SDL's dummy drivers and
// OpenAL's null output, unless the caller chose otherwise. The sanitizers' suppressions name code
// that is not ours.
#include <cstdlib>

namespace {

struct TestEnvironment {
    TestEnvironment() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("ALSOFT_DRIVERS", "null", 0);
    }
};
const TestEnvironment g_testEnvironment;

}  // namespace

// Read by LeakSanitizer at start-up.
extern "C" const char* __lsan_default_suppressions() {
    // The window system's session bus keeps a buffer for the life of the process.
    return "leak:libdbus-1.so\n";
}

// Read by ThreadSanitizer at start-up.
extern "C" const char* __tsan_default_suppressions() {
    // OpenAL synchronises its mixer thread with atomics in code that is not instrumented.
    return "race:libopenal.so\n";
}
