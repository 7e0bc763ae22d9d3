/*
 * Gives a test a folder of its own and switches the working folder for a scope; both destructors
 * drop filesystem errors instead of throwing.
 */
#include "support/temp_dir.h"

#include <atomic>
#include <string>

#include "platform/temp_folder.h"

namespace test {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    // Atomic, so that folders made from several threads get different names.
    path_ = platform::PrivateTempFolder() / ("test-" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

ScopedWorkingDir::ScopedWorkingDir(const std::filesystem::path& dir) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
}

ScopedWorkingDir::~ScopedWorkingDir() {
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
}

}  // namespace test
