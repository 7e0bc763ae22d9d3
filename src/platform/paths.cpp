/*
 * Finds files by names whose case or separators may differ from those on disk, and builds the
 * folder operations on top of that. A path is first normalized to single forward slashes, then
 * Resolve walks it component by component, matching each against the real folder entries.
 * ResolvePath is for things that should exist and ResolvePathForWriting for things that may still
 * have to be made; most other functions here start with one of them. SwapFolderIntoPlace takes its
 * paths exactly as given.
 */
#include "platform/paths.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include <algorithm>
#include <system_error>

#include "platform/text_encoding.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

// Empty pieces are dropped, so "/a/b" gives "a" and "b"; the caller has to remember the leading
// slash itself.
std::vector<std::string> SplitComponents(std::string_view normalized) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= normalized.size()) {
        size_t end = normalized.find('/', start);
        if (end == std::string_view::npos)
            end = normalized.size();
        if (end > start)
            parts.emplace_back(normalized.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    // The link itself is examined, not its target, so a dangling symbolic link counts as existing.
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// The entry of `dir` whose name equals `name` ignoring case; empty when none. An exact match wins.
std::string FindEntryIgnoringCase(const fs::path& dir, const std::string& name) {
    if (name == "." || name == "..")
        return name;
    if (Exists(dir / name))
        return name;
    std::error_code ec;
    fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec);
    if (ec)
        return {};
    std::string best;
    for (const auto& entry : it) {
        std::string entryName = entry.path().filename().string();
        // Folder order is unspecified, so the smallest name in byte order wins: a request for
        // "data" beside "Data" and "DATA" gives "DATA" every time.
        if (EqualsIgnoreCase(entryName, name) && (best.empty() || entryName < best))
            best = entryName;
    }
    return best;
}

// Resolves as many leading components as exist; the rest are appended as given.
fs::path Resolve(std::string_view path, bool requireAll) {
    std::string normalized = NormalizeSeparators(path);
    if (normalized.empty())
        return fs::path();
    // A path that exists as spelled needs no folder scans.
    if (Exists(normalized))
        return fs::path(normalized);
    bool absolute = normalized[0] == '/';
    fs::path current = absolute ? fs::path("/") : fs::path();
    std::vector<std::string> parts = SplitComponents(normalized);
    for (size_t i = 0; i < parts.size(); ++i) {
        std::string found = FindEntryIgnoringCase(current, parts[i]);
        if (found.empty()) {
            // With only "Data" on disk, "data/new/a.txt" comes back unchanged for reading, but as
            // "Data/new/a.txt" for writing, so new files land in the existing folder and not in a
            // twin that differs by case.
            if (requireAll)
                return fs::path(normalized);
            for (size_t k = i; k < parts.size(); ++k)
                current /= parts[k];
            return current;
        }
        current /= found;
    }
    return current;
}

}  // namespace

std::string NormalizeSeparators(std::string_view path) {
    std::string out;
    out.reserve(path.size());
    for (char c : path) {
        char s = c == '\\' ? '/' : c;
        if (s == '/' && !out.empty() && out.back() == '/')
            continue;
        out += s;
    }
    // Runs after slashes are merged, so ".\\a" and ".//a" both become "a". A bare "./" becomes
    // empty.
    while (out.size() >= 2 && out[0] == '.' && out[1] == '/')
        out.erase(0, 2);
    return out;
}

fs::path ResolvePath(std::string_view path) {
    return Resolve(path, true);
}

fs::path ResolvePathForWriting(std::string_view path) {
    return Resolve(path, false);
}

bool FileExists(std::string_view path) {
    std::error_code ec;
    return fs::is_regular_file(ResolvePath(path), ec);
}

bool DirectoryExists(std::string_view path) {
    std::error_code ec;
    return fs::is_directory(ResolvePath(path), ec);
}

bool FolderPassesThroughLink(std::string_view folder) {
    fs::path resolved = ResolvePathForWriting(folder);
    fs::path current;
    bool top = true;
    for (const fs::path& part : resolved) {
        current /= part;
        // The root of an absolute path and the first named folder are where the game keeps its data.
        if (top) {
            // In "/home/x/y" both "/" and "home" are passed over and checking starts at "/home/x";
            // in "save/x" it starts at "save/x".
            top = part == "/";
            continue;
        }
        std::error_code ec;
        if (fs::is_symlink(fs::symlink_status(current, ec)))
            return true;
    }
    return false;
}

bool CreateDirectories(std::string_view path) {
    fs::path target = ResolvePathForWriting(path);
    if (target.empty())
        return false;
    std::error_code ec;
    fs::create_directories(target, ec);
    // Judged by the outcome, so a folder that was already there counts as success.
    return fs::is_directory(target, ec);
}

// Compares ASCII letters without regard to case; "?" stands for one character and "*" for any run,
// even an empty one.
bool MatchesMask(std::string_view name, std::string_view mask) {
    if (mask == "*.*" || mask == "*")
        return true;
    // Iterative wildcard match with backtracking to the last "*".
    size_t n = 0, m = 0, starM = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == '?' || AsciiToLower(mask[m]) == AsciiToLower(name[n]))) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == '*') {
            starM = m++;
            starN = n;
        } else if (starM != std::string_view::npos) {
            // The last "*" swallows one more character and matching resumes after it. For "abcb"
            // and "*b", the first "b" matches too early, "c" leads back here, and the final "b"
            // completes the match.
            m = starM + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*')
        ++m;
    // "name.*" also matches "name" without a dot.
    if (m + 2 == mask.size() && mask[m] == '.' && mask[m + 1] == '*')
        return true;
    return m == mask.size();
}

// Orders runs of digits by value, so "img2" comes before "img10", and other characters by lower
// case.
bool NaturalLess(std::string_view a, std::string_view b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        bool da = a[i] >= '0' && a[i] <= '9';
        bool db = b[j] >= '0' && b[j] <= '9';
        if (da && db) {
            size_t ie = i, je = j;
            while (ie < a.size() && a[ie] >= '0' && a[ie] <= '9')
                ++ie;
            while (je < b.size() && b[je] >= '0' && b[je] <= '9')
                ++je;
            std::string_view na = a.substr(i, ie - i), nb = b.substr(j, je - j);
            while (na.size() > 1 && na[0] == '0')
                na.remove_prefix(1);
            while (nb.size() > 1 && nb[0] == '0')
                nb.remove_prefix(1);
            // Without leading zeros the longer run is the larger number, and equal lengths compare
            // as text. Nothing is converted, so a run of any length cannot overflow.
            if (na.size() != nb.size())
                return na.size() < nb.size();
            if (na != nb)
                return na < nb;
            i = ie;
            j = je;
            continue;
        }
        char ca = AsciiToLower(a[i]), cb = AsciiToLower(b[j]);
        if (ca != cb)
            return static_cast<unsigned char>(ca) < static_cast<unsigned char>(cb);
        ++i;
        ++j;
    }
    if ((a.size() - i) != (b.size() - j))
        return (a.size() - i) < (b.size() - j);
    return a < b;  // equal ignoring case: a fixed order all the same
}

std::vector<std::string> ListDirectory(std::string_view dir, std::string_view mask, ListOptions options) {
    std::vector<std::string> names;
    fs::path folder = dir.empty() ? fs::path(".") : ResolvePath(dir);
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return names;
    for (const auto& entry : it) {
        std::error_code typeError;
        bool isDir = entry.is_directory(typeError);
        bool isFile = entry.is_regular_file(typeError);
        // Links are followed for the type, so a link to a folder lists as a folder; a dangling
        // link or a device is left out.
        if ((isDir && !options.directories) || (isFile && !options.files) || (!isDir && !isFile))
            continue;
        std::string name = entry.path().filename().string();
        if (MatchesMask(name, mask))
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return NaturalLess(a, b); });
    return names;
}

void SplitPattern(std::string_view pattern, std::string& dir, std::string& mask) {
    std::string normalized = NormalizeSeparators(pattern);
    size_t slash = normalized.rfind('/');
    std::string last = slash == std::string::npos ? normalized : normalized.substr(slash + 1);
    // "saves\\*.dat" splits into "saves" and "*.dat"; "saves" without a wildcard is taken as a
    // folder whose whole content is wanted.
    if (last.find_first_of("*?") == std::string::npos) {
        dir = normalized;
        mask = "*.*";
        return;
    }
    dir = slash == std::string::npos ? std::string() : normalized.substr(0, slash);
    mask = last;
}

bool RemoveRecursive(std::string_view path) {
    fs::path target = ResolvePath(path);
    std::error_code ec;
    auto status = fs::symlink_status(target, ec);
    if (ec || status.type() == fs::file_type::not_found)
        return false;
    // remove_all removes symbolic links themselves and does not descend through them.
    fs::remove_all(target, ec);
    return !ec;
}

// When `target` exists, success leaves its old content at `staged`, for the caller to deal with.
// When it does not, `staged` is simply renamed and no longer exists.
bool SwapFolderIntoPlace(const fs::path& staged, const fs::path& target) {
    std::error_code ec;
    if (fs::symlink_status(target, ec).type() == fs::file_type::not_found) {
        fs::rename(staged, target, ec);
        return !ec;
    }
    if (::renameat2(AT_FDCWD, staged.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0)
        return true;
    // Only a file system without the exchange goes the long way; any other error is the rename's own.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return false;
    // The exchange is done in three renames through a spare name: with "new" and "data", data goes
    // to "new~", new to "data", and "new~" to "new". A failing step renames back what the earlier
    // ones moved. Unlike the single exchange, this leaves a moment without a `target`.
    fs::path aside = staged;
    aside += "~";
    fs::rename(target, aside, ec);
    if (ec)
        return false;
    fs::rename(staged, target, ec);
    if (ec) {
        fs::rename(aside, target, ec);
        return false;
    }
    fs::rename(aside, staged, ec);
    if (ec) {
        fs::rename(target, staged, ec);
        fs::rename(aside, target, ec);
        return false;
    }
    return true;
}

// The modification time in nanoseconds since the epoch, or -1 when the file cannot be examined; 2
// s and 5 ns give 2000000005.
long long FileTimeNs(std::string_view path) {
    struct stat st {};
    if (::stat(ResolvePath(path).c_str(), &st) != 0)
        return -1;
    return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

}  // namespace platform
