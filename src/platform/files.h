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
// returns false. Missing parent folders are created. Temporary files of the target that a killed
// process left behind ("<file>.<pid>.<n>.tmp" of a process that is gone) are removed first.
bool SaveFileAtomically(std::string_view path, std::string_view bytes, unsigned mode = 0644);

// What the last save of this thread ran into: the file and the reason; an empty path after a save
// that succeeded.
struct SSaveFailure {
    std::string path;
    std::error_code reason;
};
const SSaveFailure& LastSaveFailure();

// Drops every carriage return that precedes a line feed (texts written on Windows).
std::string StripCarriageReturns(std::string_view text);

}  // namespace platform
