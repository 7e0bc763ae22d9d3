#include "platform/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <limits>
#include <mutex>
#include <random>
#include <set>
#include <utility>

#include "platform/missing_files.h"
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

bool IsNameInsideGameFolders(std::string_view name) {
    const std::string normalized = NormalizeSeparators(name);
    if (!normalized.empty() && normalized.front() == '/')
        return false;
    long depth = 0;
    for (size_t start = 0; start <= normalized.size();) {
        size_t end = normalized.find('/', start);
        if (end == std::string::npos)
            end = normalized.size();
        const std::string_view part = std::string_view(normalized).substr(start, end - start);
        if (part == "..") {
            if (--depth < 0)
                return false;
        } else if (!part.empty() && part != ".") {
            ++depth;
        }
        start = end + 1;
    }
    return true;
}

bool ContentNameOpens(std::string_view name) {
    if (IsNameInsideGameFolders(name))
        return true;
    ReportMissingFile(std::string(name));
    return false;
}

CReadableFile::CReadableFile(std::string_view path, ENameOrigin origin) {
    if (path.empty() || (origin == ENameOrigin::Content && !IsNameInsideGameFolders(path)))
        return;
    const fs::path resolved = ResolvePath(path);
    // Without O_NONBLOCK, opening a named pipe waits for a writer; the flag means nothing to a regular file.
    int fd = ::open(resolved.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return;
    }
    fd_ = fd;
    size_ = static_cast<unsigned long long>(st.st_size);
}

CReadableFile::~CReadableFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

CReadableFile::CReadableFile(CReadableFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(std::exchange(other.size_, 0)) {}

CReadableFile& CReadableFile::operator=(CReadableFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

ptrdiff_t CReadableFile::Read(void* buffer, size_t size) {
    if (fd_ < 0)
        return -1;
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, size);
        if (n >= 0 || errno != EINTR)
            return n;
    }
}

int CReadableFile::ReleaseDescriptor() {
    size_ = 0;
    return std::exchange(fd_, -1);
}

std::optional<std::string> ReadWholeFile(std::string_view path, size_t maxBytes, ENameOrigin origin) {
    CReadableFile file(path, origin);
    if (!file || file.Size() > maxBytes)
        return std::nullopt;
    // The size at opening sizes the buffer. Past it the file is read on in small steps to its end,
    // whatever it does meanwhile, and refused once it holds more than the bound.
    std::string data(static_cast<size_t>(file.Size()), '\0');
    size_t done = 0;
    while (done < data.size()) {
        const ptrdiff_t n = file.Read(data.data() + done, data.size() - done);
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        done += size_t(n);
    }
    data.resize(done);
    char more[4096];
    for (;;) {
        const ptrdiff_t n = file.Read(more, sizeof more);
        if (n < 0 || size_t(n) > maxBytes - data.size())
            return std::nullopt;
        if (n == 0)
            return data;
        data.append(more, size_t(n));
    }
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
