// The process's private temporary folder.
#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

// A folder of mode 0700 that only this process uses; made on first use and removed at exit.
const std::filesystem::path& PrivateTempFolder();

// A path inside the private folder for the given file name (no folders of its own).
std::filesystem::path TempFilePath(std::string_view name);

}  // namespace platform
