// Reading and saving whole files.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

// Where the name of a file to read comes from.
enum class ENameOrigin {
    // The engine's own names and those its user or its host gives (a profile, the settings, a room
    // opened in the editor, a temporary copy): any path.
    Engine,
    // A name that a room file, a script or a packet gives. It stays inside the game's folders: an
    // absolute name, or one whose ".." climbs above the working folder, reads as a missing file.
    Content,
};

// Whether a name that content gives stays inside the game's folders (see ENameOrigin::Content).
// Either separator counts; a name that leaves and comes back ("../game/x") leaves.
bool IsNameInsideGameFolders(std::string_view name);

// For a loader that takes a name from content where it arrives (a script's binding, a room file's
// field, a slideshow's command): whether it may be opened. A name that leaves the game's folders is
// reported as a missing file is (see missing_files.h), and the loader goes on as it does for a file
// that is missing.
bool ContentNameOpens(std::string_view name);

// The one way the engine opens a file of data or content for reading. Only a regular file opens: a
// named pipe, a device or a folder does not, and the kind is checked on the opened descriptor, which
// is opened without waiting for a writer. Readers that stream (films, their sound) read through it;
// the others read the whole file with ReadWholeFile.
class CReadableFile {
public:
    // The file `path` names (resolved case-blind), or an empty object (false) when it is missing,
    // not a regular file, or a content name that leaves the game's folders.
    CReadableFile(std::string_view path, ENameOrigin origin);
    ~CReadableFile();
    CReadableFile(CReadableFile&& other) noexcept;
    CReadableFile& operator=(CReadableFile&& other) noexcept;
    CReadableFile(const CReadableFile&) = delete;
    CReadableFile& operator=(const CReadableFile&) = delete;

    explicit operator bool() const { return fd_ >= 0; }
    // The size when it was opened; the file may grow or shrink while it is read.
    unsigned long long Size() const { return size_; }
    // Reads up to `size` bytes on from where the last read ended: their count, 0 at the end, -1 on an error.
    ptrdiff_t Read(void* buffer, size_t size);
    // Hands the descriptor to a caller that closes it (a C stream over it); the object is empty afterwards.
    int ReleaseDescriptor();

private:
    int fd_ = -1;
    unsigned long long size_ = 0;
};

// The bound of a reader that names none: what a std::string of the engine is sure to hold. Every
// reader of the engine names the bound of its kind of file.
inline constexpr size_t kMaxWholeFileBytes = size_t(1) << 31;

// The whole content of a regular file opened as CReadableFile does, or nothing when it cannot be
// opened or read. A file of more than `maxBytes` is refused, also one that grows past it while it is
// read.
std::optional<std::string> ReadWholeFile(std::string_view path, size_t maxBytes = kMaxWholeFileBytes,
                                         ENameOrigin origin = ENameOrigin::Engine);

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
