/*
 * Packs a folder tree into one encrypted packet file, reads its index back and extracts the
 * contents. The file holds the tag with its NUL, the 32-bit position of the index, one encrypted
 * blob per packed file and, last, the encrypted index. Create collects the tree, appends the
 * blobs, which gives the entries their offsets, and then writes the index. ReadIndex rebuilds the
 * tree and leaves the file open; entries hold a plain pointer to their packet and fetch their
 * contents through it on demand, so the packet has to outlive their use.
 */
#include "data/packet.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unordered_map>

#include <cryptopp/osrng.h>

#include "build_settings.h"
#include "data/blob.h"
#include "data/number_text.h"
#include "data/string_utils.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text_encoding.h"

namespace fs = std::filesystem;

namespace {

constexpr char kTag[] = "061212";
// The six characters of the tag and its NUL fill bytes 0 to 6. Only the writer uses this fixed
// position; ReadIndex looks for the NUL and takes the four bytes after it.
constexpr uint32_t kIndexOffsetPosition = 7;
constexpr uint32_t kHeaderLength = kIndexOffsetPosition + 4;
// Where the NUL that ends the tag is looked for.
constexpr size_t kMaxTagLength = 32;
// An index is a list of names; anything bigger is not one of ours.
constexpr uint64_t kMaxIndexBlob = uint64_t(64) << 20;
// The smallest folder or file record: an empty name's NUL and two 32-bit numbers.
constexpr size_t kMinRecordLength = 9;
constexpr char kCustomPrefix[] = "custom/";

// Lowest byte first, whatever the machine's own order: 258 is written as 2, 1, 0, 0. GetUint32 is
// the inverse.
void PutUint32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(char((v >> (8 * i)) & 0xFF));
}

uint32_t GetUint32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Reads index records, failing on anything that runs past the data.
class IndexReader {
public:
    IndexReader(std::string_view data, CPacket* packet, uint64_t packetSize)
        : data_(data), packet_(packet), packetSize_(packetSize) {}

    // Reads in the order CPacketDir::WriteIndex writes: name, subfolder count, subfolders, file
    // count, files. The depth limit bounds the recursion, and a failure at any level discards the
    // whole tree.
    std::unique_ptr<CPacketDir> ReadDir(int depth) {
        std::string name;
        uint32_t subdirCount = 0;
        if (depth > CPacketDir::kMaxIndexDepth || !ReadName(name) || !ReadCount(subdirCount))
            return nullptr;
        auto dir = std::make_unique<CPacketDir>(name);
        for (uint32_t i = 0; i < subdirCount; ++i) {
            std::unique_ptr<CPacketDir> sub = ReadDir(depth + 1);
            if (!sub)
                return nullptr;
            dir->AddSubdir(std::move(sub));
        }
        uint32_t fileCount = 0;
        if (!ReadCount(fileCount))
            return nullptr;
        for (uint32_t i = 0; i < fileCount; ++i) {
            uint32_t offset = 0, size = 0;
            if (!ReadName(name) || !ReadUint32(offset) || !ReadUint32(size))
                return nullptr;
            // Added in 64 bits, since two 32-bit values could wrap around and appear to fit.
            if (uint64_t(offset) + size > packetSize_)
                return nullptr;
            dir->AddFile(std::make_unique<CPacketFileEntry>(name, offset, size, packet_));
        }
        return dir;
    }

    bool AtEnd() const { return pos_ == data_.size(); }

private:
    bool ReadName(std::string& name) {
        size_t nul = data_.find('\0', pos_);
        if (nul == std::string_view::npos)
            return false;
        name.assign(data_.substr(pos_, nul - pos_));
        pos_ = nul + 1;
        return true;
    }
    bool ReadUint32(uint32_t& v) {
        // pos_ never moves past the end of data_, so this subtraction cannot wrap below zero.
        if (data_.size() - pos_ < 4)
            return false;
        v = GetUint32(reinterpret_cast<const uint8_t*>(data_.data() + pos_));
        pos_ += 4;
        return true;
    }
    // A count of records, each of which takes at least kMinRecordLength bytes of what remains.
    bool ReadCount(uint32_t& count) { return ReadUint32(count) && count <= (data_.size() - pos_) / kMinRecordLength; }

    std::string_view data_;
    size_t pos_ = 0;
    CPacket* packet_;
    uint64_t packetSize_;
};

// Does not follow links: a symbolic link is reported as a link, not as its target. Errors show up
// as a type that is neither file nor folder, not as an exception.
fs::file_type LinkStatus(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type();
}

}  // namespace

// Accepts only names that stand for an entry directly inside a folder; anything with a separator,
// and the two dot names, would lead elsewhere.
bool IsSafePathComponent(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos;
}

// ---- CPacket ----

CPacket::CPacket(const std::string& path, bool custom) : path_(path), custom_(custom) {}

CPacket::~CPacket() {
    if (fd_ >= 0)
        ::close(fd_);
}

// Create encrypts the index with this phrase and ReadIndex decrypts with it, so both sides need
// the same custom flag. File contents use DataPhrase in the same way.
std::string_view CPacket::IndexPhrase() const {
    return custom_ ? qp2::build::kCustomPacketIndexPhrase : qp2::build::kOwnPacketIndexPhrase;
}

std::string_view CPacket::DataPhrase() const {
    return custom_ ? qp2::build::kCustomPacketDataPhrase : qp2::build::kOwnPacketDataPhrase;
}

// Checks the target but creates nothing on disk. The packet grows in pending_ and reaches the disk
// in WriteIndex.
bool CPacket::OpenForWriting() {
    fs::path target = platform::ResolvePathForWriting(path_);
    if (target.empty() || target.filename().empty())
        return false;
    std::error_code ec;
    fs::path folder = target.parent_path();
    if ((!folder.empty() && !fs::is_directory(folder, ec)) || fs::is_directory(target, ec))
        return false;
    // sizeof counts the NUL, so seven bytes are copied. The zero after them holds the place of the
    // index position until WriteIndex knows it.
    pending_.assign(kTag, sizeof kTag);
    PutUint32(pending_, 0);
    writing_ = true;
    return true;
}

// pending_ starts with the header, so its length before appending is already the blob's offset in
// the file. The total must stay within 32 bits because the index stores offsets in that width.
bool CPacket::AppendData(const uint8_t* data, uint32_t size, uint32_t& offset) {
    if (!writing_ || pending_.size() + size > UINT32_MAX)
        return false;
    offset = uint32_t(pending_.size());
    pending_.append(reinterpret_cast<const char*>(data), size);
    return true;
}

// Has to come after all the file blobs. The index goes to the end and its position into the
// header: with 100 bytes of blobs behind the 11-byte header, that is 111. Once the save has been
// tried, successful or not, the buffer is released and AppendData refuses more data until
// OpenForWriting is called again.
bool CPacket::WriteIndex(const uint8_t* blob, uint32_t size) {
    uint32_t offset = 0;
    if (!AppendData(blob, size, offset))
        return false;
    std::string position;
    PutUint32(position, offset);
    pending_.replace(kIndexOffsetPosition, 4, position);
    bool saved = platform::SaveFileAtomically(path_, pending_);
    pending_.clear();
    pending_.shrink_to_fit();
    writing_ = false;
    return saved;
}

// Works only after ReadIndex has opened the file and set fileSize_. On failure the buffer may be
// partly filled.
bool CPacket::ReadAt(uint8_t* buffer, uint32_t offset, uint32_t size) const {
    if (fd_ < 0 || uint64_t(offset) + size > fileSize_)
        return false;
    size_t done = 0;
    while (done < size) {
        // pread may deliver less than asked for, hence the loop; a signal only causes another try.
        // Zero bytes means the file has become shorter than fileSize_, which counts as failure.
        ssize_t n = ::pread(fd_, buffer + done, size - done, off_t(offset) + off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

// Can be called again: the earlier descriptor is closed first, and entries of an earlier tree then
// read from the newly opened file. The descriptor stays open for CPacketFileEntry::Read until the
// next call or the destructor.
std::unique_ptr<CPacketDir> CPacket::ReadIndex() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = ::open(platform::ResolvePath(path_).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        return nullptr;
    struct stat st {};
    // Asks the open descriptor, not the path, so the size belongs to the very file being read.
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))
        return nullptr;
    fileSize_ = uint64_t(st.st_size);

    // Room for the longest accepted tag with its NUL and the four bytes of the index position. A
    // shorter file fills only headLength bytes, and the checks below use that length.
    uint8_t head[kMaxTagLength + 4] = {};
    uint32_t headLength = uint32_t(std::min<uint64_t>(sizeof head, fileSize_));
    if (!ReadAt(head, 0, headLength))
        return nullptr;
    const uint8_t* nul = static_cast<const uint8_t*>(std::memchr(head, 0, std::min<size_t>(headLength, kMaxTagLength)));
    if (!nul)
        return nullptr;
    std::string_view tag(reinterpret_cast<const char*>(head), size_t(nul - head));
    // Compared as numbers: leading zeros and what follows the digits do not matter.
    if (data::ParseIntText(tag) != data::ParseIntText(kTag))
        return nullptr;
    size_t offsetPos = size_t(nul - head) + 1;
    if (offsetPos + 4 > headLength)
        return nullptr;
    uint64_t indexOffset = GetUint32(head + offsetPos);
    // The first test keeps the subtraction from wrapping; the second limits the allocation below,
    // whatever the header claims.
    if (indexOffset > fileSize_ || fileSize_ - indexOffset > kMaxIndexBlob)
        return nullptr;

    std::string blob(size_t(fileSize_ - indexOffset), '\0');
    if (!ReadAt(reinterpret_cast<uint8_t*>(blob.data()), uint32_t(indexOffset), uint32_t(blob.size())))
        return nullptr;
    std::optional<std::vector<uint8_t>> record = DecryptBlob(IndexPhrase(), blob);
    if (!record)
        return nullptr;
    return CPacketDir::FromIndex(std::string_view(reinterpret_cast<const char*>(record->data()), record->size()), this,
                                 fileSize_);
}

// Returns true only if every listed file was packed and the packet was saved. When some files
// fail, the packet is still written without them and the result is false.
bool CPacket::Create(const std::string& outPath, const std::string& sourcePattern, std::ostream& log, bool custom) {
    log << "Creating output file...\n";
    auto packet = std::make_unique<CPacket>(outPath, custom);
    if (!packet->OpenForWriting())
        return false;
    log << "Creating list of files to add...\n";
    std::string pattern = sourcePattern;
    // FromFolder splits the pattern at "/" only.
    ReplaceChar(pattern, '\\', "/");
    std::unique_ptr<CPacketDir> root = CPacketDir::FromFolder(pattern, false, packet.get());
    if (root->CountFiles() == 0) {
        log << "Nothing to add!\n";
        // OpenForWriting has not touched the disk, so a file found here is from before this call.
        // It is removed so that it does not pass for the result; a symbolic link is left alone.
        std::error_code ec;
        fs::path stale = platform::ResolvePath(outPath);
        if (LinkStatus(stale) == fs::file_type::regular)
            fs::remove(stale, ec);
        return false;
    }
    log << "Writing files data...\n";
    // Must run before the index is recorded: it replaces each entry's size, sets its offset and
    // drops the entries that failed.
    bool allPacked = root->WriteData("", log, *packet);
    log << "Writing packet index...\n";
    std::string record;
    root->WriteIndex(record);
    std::vector<uint8_t> blob = EncryptBlob(packet->IndexPhrase(), record);
    bool written = packet->WriteIndex(blob.data(), uint32_t(blob.size()));
    log << "DONE\n";
    return written && allPacked;
}

// ---- CPacketFileEntry ----

CPacketFileEntry::CPacketFileEntry(const std::string& name, uint32_t size, CPacket* packet)
    : packet_(packet), name_(name), size_(size) {}

// For entries read from an index, where size is the length of the encrypted blob. The constructor
// without an offset takes the length of the source file, until WriteData replaces it.
CPacketFileEntry::CPacketFileEntry(const std::string& name, uint32_t offset, uint32_t size, CPacket* packet)
    : packet_(packet), name_(name), offset_(offset), size_(size) {}

std::string CPacketFileEntry::JoinPath(const std::string& prefix) const {
    return prefix.empty() ? name_ : prefix + "/" + name_;
}

std::optional<std::string> CPacketFileEntry::Read() const {
    if (!packet_ || size_ < kBlobMinLength)
        return std::nullopt;
    std::vector<uint8_t> blob(size_);
    if (!packet_->ReadAt(blob.data(), offset_, size_))
        return std::nullopt;
    // Sized for the blob without its trailer, then cut to the length DecryptBlob reports.
    std::string plain(size_ - kBlobTrailer, '\0');
    SDecryptResult result =
        DecryptBlob(packet_->DataPhrase(), reinterpret_cast<uint8_t*>(plain.data()), blob.data(), size_);
    if (!result.ok)
        return std::nullopt;
    plain.resize(result.length);
    return plain;
}

// Meant to run once per entry: afterwards size_ is the blob's length and no longer matches the
// source file. On failure offset_ and size_ stay as they were, and CPacketDir::WriteData removes
// the entry.
bool CPacketFileEntry::WriteData(const std::string& prefix, std::ostream& log, CPacket& out) {
    const std::string source = JoinPath(prefix);
    std::optional<std::string> bytes = platform::ReadWholeFile(source);
    if (!bytes) {
        log << "Unable to open file " << source << ".\n";
        return false;
    }
    // size_ was taken when FromFolder listed the file; a different length now means the file has
    // changed since, and it is not packed.
    if (bytes->size() != size_) {
        log << "Error while reading data from " << source << ".\n";
        return false;
    }
    std::vector<uint8_t> blob = EncryptBlob(out.DataPhrase(), *bytes);
    WipeBytes(bytes->data(), bytes->size());
    uint32_t offset = 0;
    if (!out.AppendData(blob.data(), uint32_t(blob.size()), offset)) {
        log << "Error while writing data to the packet.\n";
        return false;
    }
    offset_ = offset;
    size_ = uint32_t(blob.size());
    return true;
}

bool CPacketFileEntry::ExtractTo(const std::string& prefix, std::ostream& log) const {
    std::optional<std::string> data = Read();
    if (!data)
        return false;
    // For a custom packet "Custom/a.txt" passes, as case is ignored, while "customs/a.txt" fails
    // on its seventh character and a bare "custom/" on its length.
    const std::string dest = JoinPath(prefix);
    // Custom packets write below the folder "Custom" only.
    if (packet_->IsCustom() && (dest.size() <= std::strlen(kCustomPrefix) ||
                                !EqualNoCase(dest.substr(0, std::strlen(kCustomPrefix)), kCustomPrefix))) {
        log << "Error while writing custom contents file " << dest << ".\n";
        return false;
    }
    if (!platform::SaveFileAtomically(dest, *data)) {
        log << "Error while writing data to the destination file " << dest << ".\n";
        return false;
    }
    return true;
}

// ---- CPacketDir ----

CPacketDir::CPacketDir(const std::string& name) : name_(name) {}
CPacketDir::~CPacketDir() = default;

// Without the test, an empty prefix would put a "/" in front and turn a relative path into an
// absolute one.
std::string CPacketDir::JoinPath(const std::string& prefix) const {
    return prefix.empty() ? name_ : prefix + "/" + name_;
}

std::unique_ptr<CPacketDir> CPacketDir::FromIndex(std::string_view record, CPacket* packet, uint64_t packetSize) {
    IndexReader reader(record, packet, packetSize);
    return reader.ReadDir(0);
}

std::unique_ptr<CPacketDir> CPacketDir::FromFolder(const std::string& pattern, bool isSub, CPacket* packet) {
    size_t slash = pattern.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : pattern.substr(0, slash);
    const std::string mask = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
    std::string name = folder;
    if (isSub) {
        size_t last = folder.rfind('/');
        name = last == std::string::npos ? folder : folder.substr(last + 1);
    }
    auto dir = std::make_unique<CPacketDir>(name);
    const fs::path resolved = folder.empty() ? fs::path(".") : platform::ResolvePath(folder);
    for (const std::string& file : platform::ListDirectory(folder, mask, {.files = true, .directories = false})) {
        fs::path p = resolved / file;
        std::error_code ec;
        if (LinkStatus(p) != fs::file_type::regular)
            continue;  // symbolic links are not packed
        // Empty files and files whose length does not fit the 32-bit size field are left out
        // without a message.
        uint64_t length = fs::file_size(p, ec);
        if (ec || length == 0 || length > UINT32_MAX)
            continue;
        dir->files_.push_back(std::make_unique<CPacketFileEntry>(file, uint32_t(length), packet));
    }
    for (const std::string& sub : platform::ListDirectory(folder, mask, {.files = false, .directories = true})) {
        // Linked folders are not entered, so a link back to a parent cannot make the recursion
        // endless.
        if (LinkStatus(resolved / sub) != fs::file_type::directory)
            continue;
        std::string subPattern = folder.empty() ? sub + "/" + mask : folder + "/" + sub + "/" + mask;
        dir->subdirs_.push_back(FromFolder(subPattern, true, packet));
    }
    return dir;
}

// Must stay in step with IndexReader::ReadDir. A folder "a" holding one file "b" takes 20 bytes: 2
// for its name, 4 for each of the two counts, and 10 for the file.
void CPacketDir::WriteIndex(std::string& out) const {
    out += name_;
    out.push_back('\0');
    PutUint32(out, uint32_t(subdirs_.size()));
    for (const auto& sub : subdirs_)
        sub->WriteIndex(out);
    PutUint32(out, uint32_t(files_.size()));
    for (const auto& file : files_) {
        out += file->GetName();
        out.push_back('\0');
        PutUint32(out, file->GetOffset());
        PutUint32(out, file->GetSize());
    }
}

CPacketFileEntry* CPacketDir::FindFile(const std::string& name) const {
    for (const auto& file : files_)
        if (EqualNoCase(file->GetName(), name))
            return file.get();
    return nullptr;
}

// Walks the path one component at a time, ignoring case. An empty path gives this folder, and a
// final "/" changes nothing. With create, missing folders are added in the spelling of the path;
// without it, the first missing one ends the search with null. The tree keeps ownership of the
// result.
CPacketDir* CPacketDir::FindSubdir(const std::string& path, bool create) {
    CPacketDir* dir = this;
    size_t start = 0;
    while (start < path.size()) {
        size_t cut = path.find('/', start);
        if (cut == std::string::npos)
            cut = path.size();
        std::string head = path.substr(start, cut - start);
        start = cut + 1;
        CPacketDir* next = nullptr;
        for (const auto& sub : dir->subdirs_) {
            if (EqualNoCase(sub->name_, head)) {
                next = sub.get();
                break;
            }
        }
        if (!next) {
            if (!create)
                return nullptr;
            dir->subdirs_.push_back(std::make_unique<CPacketDir>(head));
            next = dir->subdirs_.back().get();
        }
        dir = next;
    }
    return dir;
}

// Adds the other tree to this one; on equal names the other's file wins. Entries are copied with
// their packet pointer, so the other packet must stay alive while they are read, though the other
// tree need not.
void CPacketDir::Merge(const CPacketDir& other) {
    for (const auto& sub : other.subdirs_) {
        CPacketDir* mine = nullptr;
        for (const auto& own : subdirs_) {
            if (EqualNoCase(own->name_, sub->name_)) {
                mine = own.get();
                break;
            }
        }
        if (!mine) {
            subdirs_.push_back(std::make_unique<CPacketDir>(sub->name_));
            mine = subdirs_.back().get();
        }
        mine->Merge(*sub);
    }
    // Names seen so far, lower-cased, to the position of their entry: one pass however many files.
    std::unordered_map<std::string, size_t> positions;
    positions.reserve(files_.size() + other.files_.size());
    for (size_t i = 0; i < files_.size(); ++i)
        positions.emplace(platform::AsciiToLower(files_[i]->GetName()), i);
    bool replaced = false;
    for (const auto& file : other.files_) {
        // files_.size() is the position the entry is about to get from push_back below.
        auto [it, added] = positions.try_emplace(platform::AsciiToLower(file->GetName()), files_.size());
        if (!added) {
            // Leaves a null in place so that the stored positions stay valid; the nulls are
            // removed at the end. Merging B and d into a, b, c empties position 1, appends both
            // and leaves a, c, B, d.
            files_[it->second].reset();
            it->second = files_.size();
            replaced = true;
        }
        files_.push_back(std::make_unique<CPacketFileEntry>(*file));
    }
    if (replaced)
        std::erase(files_, nullptr);
}

void CPacketDir::AddFile(std::unique_ptr<CPacketFileEntry> entry) {
    files_.push_back(std::move(entry));
}

void CPacketDir::AddSubdir(std::unique_ptr<CPacketDir> dir) {
    subdirs_.push_back(std::move(dir));
}

void CPacketDir::ListFileNames(std::vector<std::string>& names) const {
    for (const auto& file : files_)
        names.push_back(file->GetName());
}

bool CPacketDir::WriteData(const std::string& prefix, std::ostream& log, CPacket& out) {
    const std::string path = JoinPath(prefix);
    bool all = true;
    // The call stands before "&& all" so that the remaining subfolders are still packed after one
    // has failed.
    for (const auto& sub : subdirs_)
        all = sub->WriteData(path, log, out) && all;
    // Files that could not be packed leave the index.
    std::erase_if(files_, [&](const auto& file) {
        bool packed = file->WriteData(path, log, out);
        all = all && packed;
        return !packed;
    });
    return all;
}

bool CPacketDir::ExtractTo(const std::string& prefix, std::ostream& log) const {
    return ExtractInto(JoinPath(prefix), log);
}

// Stops at the first failure; whatever was extracted before it stays on disk. The link test comes
// before the folder is created and is repeated for each subfolder, since every level passes
// through here.
bool CPacketDir::ExtractInto(const std::string& path, std::ostream& log) const {
    if (!path.empty() && platform::FolderPassesThroughLink(path)) {
        log << "Error while creating the folder " << path << ": a symbolic link is on the way.\n";
        return false;
    }
    if (!path.empty())
        platform::CreateDirectories(path);
    for (const auto& sub : subdirs_)
        if (!sub->ExtractTo(path, log))
            return false;
    for (const auto& file : files_)
        if (!file->ExtractTo(path, log))
            return false;
    return true;
}

size_t CPacketDir::CountFiles() const {
    size_t count = files_.size();
    for (const auto& sub : subdirs_)
        count += sub->CountFiles();
    return count;
}

// Checks the names below this folder at every depth but not its own, because a root made by
// FromFolder may carry a whole path with "/" in it.
bool CPacketDir::HasSafeNames() const {
    for (const auto& sub : subdirs_)
        if (!IsSafePathComponent(sub->name_) || !sub->HasSafeNames())
            return false;
    for (const auto& file : files_)
        if (!IsSafePathComponent(file->GetName()))
            return false;
    return true;
}
