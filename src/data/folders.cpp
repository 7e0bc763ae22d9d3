/*
 * Takes folder parts and cell sizes out of path texts, and creates, searches and removes folders
 * through the platform layer. The text functions touch no disk. No state is shared, so the
 * functions can be called in any order.
 */
#include "data/folders.h"

#include <filesystem>
#include <system_error>

#include "data/number_text.h"
#include "platform/paths.h"
#include "platform/temp_folder.h"

namespace fs = std::filesystem;

namespace {
// The cell width of a path that names none.
constexpr int32_t kPathCellWidthWhenNone = 20;
constexpr char kPlaceholderName[] = "placeholder.txt";

// Expects digits only. The sum runs in unsigned arithmetic, so a number too long for 32 bits wraps
// instead of overflowing a signed value: "4294967297" gives 1.
int32_t DecimalValue(const std::string& digits) {
    int32_t v = 0;
    for (char c : digits)
        v = int32_t(uint32_t(v) * 10u + uint32_t(c - '0'));
    return v;
}
}  // namespace

std::string GetPathDir(const std::string& path) {
    size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(0, cut + 1);
}

// A one-pass state machine. In "gfx/x30/x45/a" the x of "gfx" is passed over because no "/" stands
// before it; 30 and 45 are collected, and the "/" after 45 ends the scan. "/x30/a" stops at "a",
// leaving dyText empty, so dy copies dx. "/xray/x30" stops at "r" and gives 20 and 20.
void GetDXYFromPath(const std::string& path, int32_t& dx, int32_t& dy) {
    enum class Scan { kSeekSlash, kSeekX, kDx, kSeekSecondX, kDy };
    std::string dxText, dyText;
    Scan state = Scan::kSeekSlash;
    for (char c : path) {
        bool done = false;
        switch (state) {
            case Scan::kSeekSlash:
                if (c == '/')
                    state = Scan::kSeekX;
                break;
            case Scan::kSeekX:
                state = c == 'x' ? Scan::kDx : Scan::kSeekSlash;
                break;
            case Scan::kDx:
                if (data::IsDigit(c))
                    dxText.push_back(c);
                else if (c == '/')
                    state = Scan::kSeekSecondX;
                else
                    done = true;
                break;
            case Scan::kSeekSecondX:
                if (c == 'x')
                    state = Scan::kDy;
                else
                    done = true;
                break;
            case Scan::kDy:
                if (data::IsDigit(c))
                    dyText.push_back(c);
                else
                    done = true;
                break;
        }
        if (done)
            break;
    }
    dx = dxText.empty() ? kPathCellWidthWhenNone : DecimalValue(dxText);
    dy = dyText.empty() ? dx : DecimalValue(dyText);
}

void GetDXYFromPaths(const std::string& first, const std::string& second, int32_t& dx, int32_t& dy) {
    GetDXYFromPath(first.empty() ? second : first, dx, dy);
}

std::string GetUserDataFolder() {
    return std::string();
}

std::string GetTempFolder() {
    std::string folder = platform::PrivateTempFolder().string();
    // An empty name has to stay empty: with a "/" added it would name the root folder.
    if (!folder.empty() && folder.back() != '/')
        folder.push_back('/');
    return folder;
}

void MakeDirs(const std::string& path) {
    if (!path.empty())
        platform::CreateDirectories(path);
}

bool RemoveDirRecursive(const std::string& path) {
    // With the error code, a missing path gives false here instead of an exception.
    std::error_code ec;
    if (fs::symlink_status(platform::ResolvePath(path), ec).type() != fs::file_type::directory)
        return false;
    return platform::RemoveRecursive(path);
}

bool FolderHasFiles(const std::string& pattern) {
    std::string dir, mask;
    platform::SplitPattern(pattern, dir, mask);
    for (const std::string& name : platform::ListDirectory(dir, mask, {.files = true, .directories = true}))
        if (name.find(kPlaceholderName) == std::string::npos)
            return true;
    return false;
}
