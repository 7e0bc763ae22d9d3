/*
 * Keeps two linked stores: one merged folder tree, and the list of open packets that the tree's
 * entries read through unowned pointers. Loading walks a packet and its numbered patches and
 * merges each into the tree. Lookups resolve a name there and remember the last hit, and the calls
 * that read or extract a single file go through that lookup. A change to the tree must drop the
 * remembered entry, and the tree must be destroyed before the packets. Installing borrows the same
 * members for a temporary mount.
 */
#include "data/packet_manager.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "data/folders.h"
#include "data/number_text.h"
#include "data/packet_install.h"
#include "data/string_utils.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text_encoding.h"

CPacketManager* g_PacketManager = nullptr;

namespace {

constexpr std::string_view kPatchMark = "_patch";
constexpr std::string_view kPacketExtension = ".q2p";
constexpr char kTempFileBase[] = "qp2.tmp";
constexpr std::string_view kCustomFolder = "custom";

bool EndsWithNoCase(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && platform::EqualsIgnoreCase(text.substr(text.size() - tail.size()), tail);
}

// Every file of a custom packet must land below "Custom": the top folder of the mounted tree.
bool StaysBelowCustom(const CPacketDir& root) {
    // Files at the very top lie in no folder, so they fail at once. A packet mounted at
    // "Custom/Missions/x" passes and one at "Rooms/x" fails; a patch may bring its own mount path,
    // so each top folder is checked.
    if (!root.GetFiles().empty())
        return false;
    for (const auto& sub : root.GetSubdirs())
        if (!platform::EqualsIgnoreCase(sub->GetName(), kCustomFolder))
            return false;
    return true;
}

}  // namespace

CPacketManager::CPacketManager() : root_(std::make_unique<CPacketDir>("")) {
    g_PacketManager = this;
}

CPacketManager::~CPacketManager() {
    Reset();
    // A manager made later has taken over the pointer and stays registered.
    if (g_PacketManager == this)
        g_PacketManager = nullptr;
}

void CPacketManager::ForgetCachedLookup() {
    cachedName_.clear();
    cachedEntry_ = nullptr;
}

void CPacketManager::Reset() {
    ForgetCachedLookup();
    // The tree goes before the packets because its entries point into them.
    root_ = std::make_unique<CPacketDir>("");
    packets_.clear();
}

std::string CPacketManager::NextPatchPath(const std::string& path) {
    std::string_view base = path;
    if (EndsWithNoCase(base, kPacketExtension))
        base.remove_suffix(kPacketExtension.size());
    else
        return path + std::string(kPatchMark) + "1" + std::string(kPacketExtension);
    size_t digits = base.size();
    // For "x_patch7" this stops at index 7, the six characters before it are the mark, and the
    // result is "x_patch8.q2p". For "data12" it stops at 4, too short for the mark, which gives
    // "data12_patch1.q2p".
    while (digits > 0 && data::IsDigit(base[digits - 1]))
        --digits;
    if (digits < base.size() && digits >= kPatchMark.size() &&
        platform::EqualsIgnoreCase(base.substr(digits - kPatchMark.size(), kPatchMark.size()), kPatchMark)) {
        uint32_t number = 0;
        auto [ptr, ec] = std::from_chars(base.data() + digits, base.data() + base.size(), number);
        (void)ptr;
        // One more than the largest number would wrap to 0 and restart the sequence, so the chain
        // ends with an empty path.
        if (ec != std::errc() || number == UINT32_MAX)
            return std::string();
        return std::string(base.substr(0, digits - kPatchMark.size())) + std::string(kPatchMark) +
               std::to_string(number + 1) + std::string(kPacketExtension);
    }
    return std::string(base) + std::string(kPatchMark) + "1" + std::string(kPacketExtension);
}

bool CPacketManager::LoadPacket(const std::string& path, std::ostream& log, bool custom) {
    std::string current = path;
    while (true) {
        auto packet = std::make_unique<CPacket>(current, custom);
        std::unique_ptr<CPacketDir> tree = packet->ReadIndex();
        if (!tree) {
            log << "Unable to load root directory of the packet " << current << ".\n";
            return false;
        }
        // The merge may replace the very entry the cache points at.
        ForgetCachedLookup();
        root_->FindSubdir(tree->GetName(), true)->Merge(*tree);
        packets_.push_back(std::move(packet));
        // The first gap ends the chain: with patches 1 and 3 on the disk, only 1 is mounted.
        current = NextPatchPath(current);
        if (current.empty() || !platform::FileExists(current))
            return true;
    }
}

bool CPacketManager::LoadPacket(const std::string& path, bool custom) {
    std::ostringstream scratch;
    return LoadPacket(path, scratch, custom);
}

bool CPacketManager::AddPacket(const std::string& path, bool custom) {
    // Sets the current mounts aside, so that the checks and the install see only this packet and
    // its patches.
    std::unique_ptr<CPacketDir> savedRoot = std::move(root_);
    std::vector<std::unique_ptr<CPacket>> savedPackets = std::move(packets_);
    packets_.clear();
    // The move left root_ null, and the cached entry belongs to the saved tree; this renews the
    // one and drops the other.
    Reset();
    std::ostringstream scratch;
    // Both checks need the fully merged tree and must pass before the install writes anything.
    bool ok = LoadPacket(path, scratch, custom) && root_->HasSafeNames() && (!custom || StaysBelowCustom(*root_)) &&
              InstallPacketTree(*root_, scratch);
    // Also clears the cache, so no entry of the temporary tree survives into the restored one.
    Reset();
    root_ = std::move(savedRoot);
    packets_ = std::move(savedPackets);
    return ok;
}

bool CPacketManager::ExtractAll(std::ostream& log) {
    log << "Extracting files from " << packets_.size() << " loaded packet" << (packets_.size() == 1 ? "..." : "s...")
        << "\n";
    bool ok = root_->ExtractTo("", log);
    log << "DONE\n";
    return ok;
}

CPacketFileEntry* CPacketManager::FindFile(const std::string& name) {
    // The key is the caller's exact spelling; another case or separator is simply resolved again.
    // Misses are not remembered.
    if (cachedEntry_ && name == cachedName_)
        return cachedEntry_;
    const std::string normalized = platform::NormalizeSeparators(name);
    size_t slash = normalized.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : normalized.substr(0, slash);
    const std::string file = slash == std::string::npos ? normalized : normalized.substr(slash + 1);
    CPacketDir* dir = root_->FindSubdir(folder, false);
    if (!dir)
        return nullptr;
    CPacketFileEntry* entry = dir->FindFile(file);
    if (entry) {
        cachedName_ = name;
        cachedEntry_ = entry;
    }
    return entry;
}

bool CPacketManager::FileExists(const std::string& name) {
    return FindFile(name) != nullptr;
}

std::optional<std::string> CPacketManager::ReadFile(const std::string& name, bool dropCR) {
    CPacketFileEntry* entry = FindFile(name);
    if (!entry)
        return std::nullopt;
    std::optional<std::string> bytes = entry->Read();
    if (bytes && dropCR)
        *bytes = WithoutCarriageReturns(std::move(*bytes));
    return bytes;
}

std::unique_ptr<uint8_t[]> CPacketManager::ReadToBuffer(const std::string& name, uint32_t& length) {
    CPacketFileEntry* entry = FindFile(name);
    if (!entry)
        return nullptr;
    length = 0;
    std::optional<std::string> bytes = entry->Read();
    if (!bytes)
        return nullptr;
    // Holds exactly the file's bytes with no terminating NUL, so callers must go by the length.
    auto buffer = std::make_unique<uint8_t[]>(bytes->size());
    std::copy(bytes->begin(), bytes->end(), buffer.get());
    length = uint32_t(bytes->size());
    return buffer;
}

bool CPacketManager::ReadToStream(const std::string& name, std::ostream& out, bool dropCR) {
    std::optional<std::string> bytes = ReadFile(name, dropCR);
    if (!bytes)
        return false;
    out.write(bytes->data(), std::streamsize(bytes->size()));
    return bool(out);
}

bool CPacketManager::ExtractToFile(const std::string& name, const std::string& destPath) {
    std::optional<std::string> bytes = ReadFile(name);
    // A missing or damaged entry stops here, before the destination is touched.
    return bytes && platform::SaveFileAtomically(destPath, *bytes);
}

bool CPacketManager::ListFiles(const std::string& folder, std::vector<std::string>& names) {
    names.clear();
    CPacketDir* dir = root_->FindSubdir(platform::NormalizeSeparators(folder), false);
    if (!dir)
        return false;
    dir->ListFileNames(names);
    return true;
}

std::string CPacketManager::GetTempFileName(const std::string& name) {
    static const std::string base = GetTempFolder() + kTempFileBase;
    size_t dot = name.rfind('.');
    // A dot inside a folder name is no extension: "maps.v1/readme" gives the bare base, "a/b.ogg"
    // gives "qp2.tmp.ogg". Names with equal extensions share one path.
    bool hasExtension = dot != std::string::npos && name.find_first_of("/\\", dot) == std::string::npos;
    return hasExtension ? base + name.substr(dot) : base;
}

std::optional<std::string> ReadGameFile(const std::string& path, bool dropCR) {
    // A packed file that fails to read gives nothing; the disk copy is not tried.
    if (g_PacketManager && g_PacketManager->FileExists(path))
        return g_PacketManager->ReadFile(path, dropCR);
    std::optional<std::string> bytes = platform::ReadWholeFile(path);
    if (bytes && dropCR)
        *bytes = WithoutCarriageReturns(std::move(*bytes));
    return bytes;
}

bool GameFileExists(const std::string& path) {
    return (g_PacketManager && g_PacketManager->FileExists(path)) || platform::FileExists(path);
}
