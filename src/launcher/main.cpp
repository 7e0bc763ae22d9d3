// The game's entry point.
#include <cstdio>
#include <cstring>

#include "engine_version.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("Quelpin 2 %s\n", qp2::EngineVersion());
            return 0;
        }
    }
    std::fprintf(stderr, "quelpin2: the game is not assembled yet\n");
    return 1;
}
