#include "platform/files.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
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

std::string UniqueSuffix() {
    static std::atomic<unsigned> counter{0};
    return "." + std::to_string(::getpid()) + "." + std::to_string(counter++) + std::string(kTempExtension);
}

// The temporary files that saves of this process are writing now: another thread's save of the
// same file must not lose its temporary file to the clean-up of stale ones.
std::mutex g_inFlightMutex;
std::set<fs::path> g_inFlight;

class CInFlight {
public:
    explicit CInFlight(fs::path temp) : temp_(std::move(temp)) {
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
    fs::path temp_;
};

bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The process id of "<name>.<pid>.<n>.tmp", the name of a temporary file of `name`; 0 for any other.
pid_t TempFileOwner(std::string_view entry, std::string_view name) {
    if (entry.size() <= name.size() + kTempExtension.size() || entry.substr(0, name.size()) != name ||
        entry[name.size()] != '.' || entry.substr(entry.size() - kTempExtension.size()) != kTempExtension)
        return 0;
    std::string_view middle = entry.substr(name.size() + 1, entry.size() - name.size() - 1 - kTempExtension.size());
    const size_t dot = middle.find('.');
    if (dot == std::string_view::npos || !AllDigits(middle.substr(0, dot)) || !AllDigits(middle.substr(dot + 1)))
        return 0;
    long long pid = 0;
    auto [end, error] = std::from_chars(middle.data(), middle.data() + dot, pid);
    return error == std::errc() && pid > 0 && pid <= std::numeric_limits<pid_t>::max() ? pid_t(pid) : 0;
}

bool IsStale(const fs::path& temp, pid_t owner) {
    if (owner != ::getpid())
        return ::kill(owner, 0) != 0 && errno == ESRCH;
    // A file of this process id that no save of ours writes: a killed process had the same id.
    std::lock_guard lock(g_inFlightMutex);
    return g_inFlight.count(temp) == 0;
}

void RemoveStaleTempFiles(const fs::path& target) {
    const std::string name = target.filename().string();
    std::error_code ec;
    for (fs::directory_iterator it(target.parent_path().empty() ? fs::path(".") : target.parent_path(), ec), end;
         !ec && it != end; it.increment(ec)) {
        const pid_t owner = TempFileOwner(it->path().filename().string(), name);
        std::error_code ignored;
        if (owner != 0 && fs::is_regular_file(it->symlink_status(ignored)) && IsStale(it->path(), owner))
            fs::remove(it->path(), ignored);
    }
}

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
    fs::path temp = target;
    temp += UniqueSuffix();
    CInFlight writing(temp);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0)
        return Failed(target, errno);
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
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
