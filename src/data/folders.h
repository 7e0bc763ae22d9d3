// Path and folder functions. "/" is the separator the program writes; every disk access goes
// through the platform's case-blind resolver, which also accepts "\".
#pragma once

#include <cstdint>
#include <string>

// The path up to and including its last "/" or "\"; the whole path when it has neither.
std::string GetPathDir(const std::string& path);
// The cell size a graphic folder path names: "/x30/x45" gives 30 and 45, "/x30" alone 30 and 30.
// Only the first "/x" counts, dy only from the component right after it; dx defaults to 20, dy to dx.
void GetDXYFromPath(const std::string& path, int32_t& dx, int32_t& dy);
// GetDXYFromPath of the first path, or of the second when the first is empty.
void GetDXYFromPaths(const std::string& first, const std::string& second, int32_t& dx, int32_t& dy);
// The folder for user data with a final "/": empty, so user data lives below the working folder.
std::string GetUserDataFolder();
// The process's private temporary folder with a final "/"; empty when there is none.
std::string GetTempFolder();
// Creates every folder along the path; failures (folders that exist among them) are ignored.
void MakeDirs(const std::string& path);
// Removes a folder with everything in it. Symbolic links inside are removed, never followed; a
// path that is itself a link is not a folder and is refused.
bool RemoveDirRecursive(const std::string& path);
// True when the pattern ("folder/*.*") matches a file or folder whose name does not contain
// "placeholder.txt".
bool FolderHasFiles(const std::string& pattern);
