// The files the game and the editor replace while they run: a room file and its export, a saved
// position, a profile's statistics and the settings. Each is saved in numbered versions whose
// sizes differ, and read back the way the game reads it (an export, which the engine never reads,
// by its bytes), so that a test can tell which whole version a file holds.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace robustness {

struct SSavedFile {
    const char* name;
    // Saves version `version` (1 and up) below `folder`; what the engine reported.
    bool (*save)(const std::filesystem::path& folder, int version);
    // The version that the file below `folder` loads as, whole; 0 when it is missing, does not load
    // or is not exactly one version.
    int (*load)(const std::filesystem::path& folder);
};

const std::vector<SSavedFile>& SavedFiles();

// Test names and failure messages show the file's name.
inline void PrintTo(const SSavedFile& file, std::ostream* out) {
    *out << file.name;
}

// A version far larger than the others, for a disk that has no room for it.
constexpr int kLargeVersion = 40;

}  // namespace robustness
