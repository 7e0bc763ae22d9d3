// Finding TrueType files: beside a font descriptor, by absolute path, or among the system's fonts.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Sexy {

// The standard folders of TrueType fonts on this system, in search order.
std::vector<std::filesystem::path> SystemFontFolders();

// A font file named `name` (compared without regard to case) below the system's font folders.
std::optional<std::filesystem::path> FindSystemFont(const std::string& name);

// The TrueType file that a descriptor's "file" line names: relative to the descriptor's folder,
// an absolute path, or a system font name.
std::optional<std::filesystem::path> LocateFontFile(const std::string& file, const std::string& descriptorPath);

}  // namespace Sexy
