/*
 * Finds the TrueType file that a font name or path refers to. LocateFontFile tries the path itself
 * first, beside the descriptor when it is relative, and falls back to FindSystemFont, which walks
 * the system's font folders in order and compares file names only.
 */
#include "framework/font_files.h"

#include <cstdlib>
#include <vector>

#include "platform/paths.h"
#include "platform/text_encoding.h"

namespace Sexy {

// The order is the priority: the user's own folders come before the shared ones. A variable that
// is unset or empty adds no folder.
std::vector<std::filesystem::path> SystemFontFolders() {
    std::vector<std::filesystem::path> folders;
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome)
        folders.emplace_back(std::filesystem::path(dataHome) / "fonts");
    if (const char* home = std::getenv("HOME"); home && *home) {
        folders.emplace_back(std::filesystem::path(home) / ".local/share/fonts");
        folders.emplace_back(std::filesystem::path(home) / ".fonts");
    }
    folders.emplace_back("/usr/local/share/fonts");
    folders.emplace_back("/usr/share/fonts/truetype");
    folders.emplace_back("/usr/share/fonts");
    return folders;
}

std::optional<std::filesystem::path> FindSystemFont(const std::string& name) {
    // Folders in the name are dropped and case is ignored, so "fonts/Foo.TTF" looks for foo.ttf.
    const std::string wanted = platform::AsciiToLower(std::filesystem::path(name).filename().string());
    if (wanted.empty())
        return std::nullopt;
    for (const auto& folder : SystemFontFolders()) {
        std::error_code ec;
        if (!std::filesystem::is_directory(folder, ec))
            continue;
        std::filesystem::recursive_directory_iterator it(
            folder, std::filesystem::directory_options::skip_permission_denied, ec);
        // An error ends the walk of this folder only; the search goes on with the next one.
        for (const std::filesystem::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
            if (platform::AsciiToLower(it->path().filename().string()) == wanted && it->is_regular_file(ec))
                return it->path();
        }
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> LocateFontFile(const std::string& file, const std::string& descriptorPath) {
    if (file.empty())
        return std::nullopt;
    const std::string normalized = platform::NormalizeSeparators(file);
    if (!std::filesystem::path(normalized).is_absolute()) {
        const std::string folder =
            std::filesystem::path(platform::NormalizeSeparators(descriptorPath)).parent_path().string();
        // A descriptor "data/a.txt" naming "b.ttf" gives "data/b.ttf"; without a folder, the name
        // is taken from the working directory.
        const std::string beside = folder.empty() ? normalized : folder + "/" + normalized;
        if (platform::FileExists(beside))
            return platform::ResolvePath(beside);
    } else if (platform::FileExists(normalized)) {
        return platform::ResolvePath(normalized);
    }
    // Absolute paths that do not exist come here too, and are then searched for by their file
    // name.
    return FindSystemFont(normalized);
}

}  // namespace Sexy
