// Reading and saving whole files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

// The whole content of a file (resolved case-blind), or nothing when it cannot be read.
// Files larger than `maxBytes` are refused.
std::optional<std::string> ReadWholeFile(std::string_view path, size_t maxBytes = size_t(1) << 31);

// The one way the engine replaces a file: the bytes go to a temporary file beside the target, which is
// flushed to disk and renamed over it. A failed or interrupted save leaves the old file whole and
// returns false; so does a write past the file size limit, which raises no signal here. Missing
// parent folders are created. Temporary files of the target that a killed process left behind
// ("<file>.<pid>.<n>.tmp" of a process that is gone) are removed first. A name too long for that
// suffix gives temporary files named after FileNameWithin(name, NAME_MAX - 26).
bool SaveFileAtomically(std::string_view path, std::string_view bytes, unsigned mode = 0644);

// Removes the temporary files that killed saves left in the folder, of every file in it.
void RemoveStaleTempFilesIn(std::string_view folder);

// The name itself when it has at most `maxLength` bytes; otherwise its beginning, "~" and 16 hex
// digits of a hash of the whole name, `maxLength` bytes in all (at least 17). The same in every build.
std::string FileNameWithin(std::string_view name, size_t maxLength);

// What the last save of this thread ran into: the file and the reason; an empty path after a save
// that succeeded.
struct SSaveFailure {
    std::string path;
    std::error_code reason;
};
const SSaveFailure& LastSaveFailure();
// Records a save that failed before it reached the disk as this thread's last save.
void NoteSaveFailure(std::string_view path, std::error_code reason);

// Drops every carriage return that precedes a line feed (texts written on Windows).
std::string StripCarriageReturns(std::string_view text);

}  // namespace platform
