#include "platform/files.h"

#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <limits>
#include <mutex>
#include <random>
#include <set>

#include "platform/paths.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

constexpr std::string_view kTempExtension = ".tmp";
// The longest ".<pid>.<n>.tmp": a process id and a counter of ten digits each.
constexpr size_t kLongestTempSuffix = 1 + 10 + 1 + 10 + kTempExtension.size();
// A temporary file's name takes its target's name before the suffix, cut to this length (with a hash
// of the whole name) for a target whose name is too long to take the suffix within NAME_MAX.
constexpr size_t kLongestTempStem = NAME_MAX - kLongestTempSuffix;
// A fitted name ends in "~" and 16 hex digits of the hash of the whole name.
constexpr size_t kHashMarkLength = 1 + 16;

// FNV-1a of 64 bits: fitted names must be the same in every build, so no std::hash.
uint64_t NameHash(std::string_view name) {
    uint64_t hash = 14695981039346656037ull;
    for (char c : name)
        hash = (hash ^ uint8_t(c)) * 1099511628211ull;
    return hash;
}

std::string TempFileName(const std::string& name) {
    static std::atomic<unsigned> counter{0};
    return FileNameWithin(name, kLongestTempStem) + "." + std::to_string(::getpid()) + "." + std::to_string(counter++) +
           std::string(kTempExtension);
}

// The names of the temporary files that saves of this process are writing now: another thread's
// save of the same file must not lose its temporary file to the clean-up of stale ones. The counter
// in a name makes it unique in the process, so the name alone is held, whatever folder spelling the
// clean-up lists.
std::mutex g_inFlightMutex;
std::set<std::string, std::less<>> g_inFlight;

class CInFlight {
public:
    explicit CInFlight(std::string temp) : temp_(std::move(temp)) {
        std::lock_guard lock(g_inFlightMutex);
        g_inFlight.insert(temp_);
    }
    ~CInFlight() {
        std::lock_guard lock(g_inFlightMutex);
        g_inFlight.erase(temp_);
    }
    CInFlight(const CInFlight&) = delete;
    CInFlight& operator=(const CInFlight&) = delete;

private:
    std::string temp_;
};

bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A name of the form "<stem>.<pid>.<n>.tmp", which a save writes before it renames it.
struct STempFileName {
    std::string_view stem;
    pid_t owner = 0;
};

// The stem and the owner of a temporary file's name; an owner of 0 for any other name.
STempFileName ParseTempFileName(std::string_view entry) {
    if (entry.size() <= kTempExtension.size() || entry.substr(entry.size() - kTempExtension.size()) != kTempExtension)
        return {};
    std::string_view rest = entry.substr(0, entry.size() - kTempExtension.size());
    const size_t counterDot = rest.rfind('.');
    if (counterDot == std::string_view::npos || !AllDigits(rest.substr(counterDot + 1)))
        return {};
    rest = rest.substr(0, counterDot);
    const size_t pidDot = rest.rfind('.');
    if (pidDot == std::string_view::npos || pidDot == 0)
        return {};
    const std::string_view digits = rest.substr(pidDot + 1);
    long long pid = 0;
    if (!AllDigits(digits))
        return {};
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    if (error != std::errc() || pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return {};
    return {rest.substr(0, pidDot), pid_t(pid)};
}

bool IsStale(std::string_view temp, pid_t owner) {
    if (owner != ::getpid())
        return ::kill(owner, 0) != 0 && errno == ESRCH;
    // A file of this process id that no save of ours writes: a killed process had the same id.
    std::lock_guard lock(g_inFlightMutex);
    return g_inFlight.find(temp) == g_inFlight.end();
}

// Removes the temporary files in `folder` (as saves name it: "" for the working folder) whose stem
// `belongs` accepts and whose process is gone.
template <typename Belongs>
void RemoveStaleTempFilesIf(const fs::path& folder, Belongs belongs) {
    std::error_code ec;
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        const STempFileName temp = ParseTempFileName(entry);
        if (temp.owner == 0 || !belongs(temp.stem))
            continue;
        std::error_code ignored;
        if (fs::is_regular_file(it->symlink_status(ignored)) && IsStale(entry, temp.owner))
            fs::remove(it->path(), ignored);
    }
}

void RemoveStaleTempFiles(const fs::path& target) {
    const std::string name = target.filename().string();
    // Builds before fitted names were made named every temporary file after the whole name.
    const std::string fitted = FileNameWithin(name, kLongestTempStem);
    RemoveStaleTempFilesIf(target.parent_path(), [&](std::string_view stem) { return stem == fitted || stem == name; });
}

// A write past the file size limit (RLIMIT_FSIZE) raises SIGXFSZ, which ends the process unless it
// is ignored. The save must fail as on a full disk instead, also in a host's process, whose
// dispositions are the host's: the signal is held back in this thread while the file is written,
// and a signal that the write raised is taken before it is let through again.
class CFileSizeSignalHeld {
public:
    CFileSizeSignalHeld() {
        sigemptyset(&signal_);
        sigaddset(&signal_, SIGXFSZ);
        pthread_sigmask(SIG_BLOCK, &signal_, &previous_);
        sigset_t pending;
        sigpending(&pending);
        // Held back or pending already: that one is the caller's, and stays.
        callers_ = sigismember(&previous_, SIGXFSZ) == 1 || sigismember(&pending, SIGXFSZ) == 1;
    }
    ~CFileSizeSignalHeld() {
        if (!callers_) {
            const timespec now{};
            while (sigtimedwait(&signal_, nullptr, &now) == SIGXFSZ) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    CFileSizeSignalHeld(const CFileSizeSignalHeld&) = delete;
    CFileSizeSignalHeld& operator=(const CFileSizeSignalHeld&) = delete;

private:
    sigset_t signal_{};
    sigset_t previous_{};
    bool callers_ = false;
};

thread_local SSaveFailure t_lastFailure;

bool Failed(const fs::path& target, int error) {
    t_lastFailure = {target.string(), std::error_code(error, std::generic_category())};
    return false;
}

}  // namespace

const SSaveFailure& LastSaveFailure() {
    return t_lastFailure;
}

std::optional<std::string> ReadWholeFile(std::string_view path, size_t maxBytes) {
    fs::path resolved = ResolvePath(path);
    std::error_code ec;
    if (!fs::is_regular_file(resolved, ec))
        return std::nullopt;
    std::ifstream in(resolved, std::ios::binary);
    if (!in)
        return std::nullopt;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size < 0 || static_cast<unsigned long long>(size) > maxBytes)
        return std::nullopt;
    in.seekg(0, std::ios::beg);
    std::string data(static_cast<size_t>(size), '\0');
    if (size > 0 && !in.read(data.data(), size))
        return std::nullopt;
    return data;
}

bool SaveFileAtomically(std::string_view path, std::string_view bytes, unsigned mode) {
    fs::path target = ResolvePathForWriting(path);
    if (target.empty() || target.filename().empty())
        return Failed(std::string(path), EINVAL);
    fs::path folder = target.parent_path();
    std::error_code ec;
    if (!folder.empty())
        fs::create_directories(folder, ec);
    RemoveStaleTempFiles(target);
    const std::string tempName = TempFileName(target.filename().string());
    const fs::path temp = folder / tempName;
    CInFlight writing(tempName);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0)
        return Failed(target, errno);
    bool ok = false;
    int error = 0;
    {
        const CFileSizeSignalHeld held;
        ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
        error = ok ? 0 : errno;
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return Failed(target, error);
    }
    SyncFolder(folder);
    t_lastFailure = {};
    return true;
}

void NoteSaveFailure(std::string_view path, std::error_code reason) {
    t_lastFailure = {std::string(path), reason};
}

std::string FileNameWithin(std::string_view name, size_t maxLength) {
    if (name.size() <= maxLength)
        return std::string(name);
    char mark[kHashMarkLength + 1];
    std::snprintf(mark, sizeof mark, "~%016llx", static_cast<unsigned long long>(NameHash(name)));
    const size_t kept = maxLength > kHashMarkLength ? maxLength - kHashMarkLength : 0;
    return std::string(name.substr(0, kept)) + mark;
}

void RemoveStaleTempFilesIn(std::string_view folder) {
    const fs::path resolved = ResolvePath(folder);
    std::error_code ec;
    if (!fs::is_directory(resolved, ec))
        return;
    RemoveStaleTempFilesIf(resolved, [](std::string_view) { return true; });
}

std::string StripCarriageReturns(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        out += text[i];
    }
    return out;
}

}  // namespace platform
