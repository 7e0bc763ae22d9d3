/*
 * Makes one temporary folder for the process on the first request and builds file paths in it.
 */
#include "platform/temp_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace platform {
namespace {

// Owns the folder and removes it when the process ends normally.
struct TempFolder {
    fs::path path;
    TempFolder() {
        const char* base = std::getenv("TMPDIR");
        // mkdtemp writes the chosen name over the six X's, so the pattern has to be a writable
        // string.
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/quelpin2-XXXXXX";
        if (char* made = ::mkdtemp(pattern.data()))
            path = made;
    }
    ~TempFolder() {
        // With the error code, a failed removal doesn't throw out of the destructor.
        std::error_code ec;
        if (!path.empty())
            fs::remove_all(path, ec);
    }
};

}  // namespace

const fs::path& PrivateTempFolder() {
    static TempFolder folder;
    return folder.path;
}

fs::path TempFilePath(std::string_view name) {
    // Folders in the name are cut off: "a/b.txt" becomes "b.txt".
    fs::path file = fs::path(std::string(name)).filename();
    return PrivateTempFolder() / file;
}

}  // namespace platform
