// Where a benchmark finds the sample game's data: build/game or game/ below the working folder, the working
// folder itself, or else the data folder of the build that made the benchmark, so that it runs from any folder.
#pragma once

#include <filesystem>

namespace bench {

inline std::filesystem::path GameFolder() {
    for (const char* data : {"build/game", "game", "."})
        if (std::filesystem::exists(std::filesystem::path(data) / "Rooms" / "_room_map.txt"))
            return std::filesystem::absolute(data).lexically_normal();
    return std::filesystem::path(QP2_BUILD_DIR) / "game";
}

}  // namespace bench
