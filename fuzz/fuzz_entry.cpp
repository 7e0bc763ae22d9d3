// The libFuzzer entry of one target, chosen by name when the program is built.
#include <cstdio>
#include <cstdlib>

#include "fuzz_bodies.h"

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
