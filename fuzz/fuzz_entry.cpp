// The libFuzzer entry of one target, chosen by name when the program is built.
#include <cstdio>
#include <cstdlib>

#include "fuzz_bodies.h"

// Headless: no window, no sound card.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    return 0;
}

// Read by LeakSanitizer at start-up.
extern "C" const char* __lsan_default_suppressions() {
    // The window system's session bus keeps a buffer for the life of the process.
    return "leak:libdbus-1.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::STarget* target = [] {
        const fuzz::STarget* found = fuzz::FindTarget(QP2_FUZZ_TARGET);
        if (!found) {
            std::fprintf(stderr, "no fuzz target named %s\n", QP2_FUZZ_TARGET);
            std::abort();
        }
        return found;
    }();
    return target->body(data, size);
}
