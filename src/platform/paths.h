// One resolver for every disk access of the engine.
//
// Game data names come from Windows-era files: they may use "\" as separator and any letter case.
// The resolver tries the name as given first, then walks it component by component, matching each
// against the folder's entries without regard to ASCII case.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// "a\\b/c" -> "a/b/c"; repeated separators collapse, a leading "./" is dropped.
std::string NormalizeSeparators(std::string_view path);

// The existing file or folder that `path` names, matching case-blind where the exact name is absent.
// When nothing matches, the result is the normalized path as given (so a read fails as it should).
std::filesystem::path ResolvePath(std::string_view path);

// The path to write `path` to: every existing folder on the way is matched case-blind and the
// components that do not exist yet keep the spelling given. Nothing is created.
std::filesystem::path ResolvePathForWriting(std::string_view path);

bool FileExists(std::string_view path);
bool DirectoryExists(std::string_view path);

// Whether a symbolic link stands in place of `folder` (resolved as for writing) or of one of its parents
// below the first component. The game folder's own top folders may be links (moved to another disk);
// what is written below them from a packet goes through none, so that it stays inside them.
bool FolderPassesThroughLink(std::string_view folder);

// Creates the folder and its parents (resolved as for writing). True when the folder exists afterwards.
bool CreateDirectories(std::string_view path);

// Case-blind wildcard match of a single name: "*" any run, "?" one character; "*.*" also matches
// names without a dot, as it did on the system the data comes from.
bool MatchesMask(std::string_view name, std::string_view mask);

struct ListOptions {
    bool files = true;
    bool directories = false;
};

// Names (not paths) of the entries of `dir` that match `mask`, in natural order ignoring case
// ("a", "a_patch1", "a_patch2", "a_patch10"). "." and ".." are never listed.
std::vector<std::string> ListDirectory(std::string_view dir, std::string_view mask, ListOptions options = {});

// "Rooms/x/*.txt" -> folder "Rooms/x", mask "*.txt". A pattern without a wildcard names a folder: mask "*.*".
void SplitPattern(std::string_view pattern, std::string& dir, std::string& mask);

// Natural order: digit runs compare by value, the rest by lower-cased bytes.
bool NaturalLess(std::string_view a, std::string_view b);

// Puts the folder `staged` in the place of `target`: afterwards `target` names what `staged` held and
// `staged` what `target` held, or nothing when there was no `target`. Both names are taken as they are
// (not resolved) and must lie in one file system. The two change places in one step where the file
// system can do that; elsewhere the old folder steps aside under "<staged>~" for the moment between the two
// renames. False, with both left as they were, when a rename fails.
bool SwapFolderIntoPlace(const std::filesystem::path& staged, const std::filesystem::path& target);

// Removes a file, or a folder with all it holds. Symbolic links are removed, never followed.
bool RemoveRecursive(std::string_view path);

// Modification time in nanoseconds since the epoch, or -1 when the file does not exist.
long long FileTimeNs(std::string_view path);

}  // namespace platform
