// The packet manager: mounts packets into one virtual folder tree and answers, for every loader of
// game data, whether a file is packed and what its bytes are. Loaders ask it before the disk
// (ReadGameFile does both), so one relative path serves packed and loose data alike. A packet mounted
// later overrides files of the same path, which is how patches replace files of their base packet.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "data/packet.h"

class CPacketManager {
public:
    // Registers itself as g_PacketManager; the owner (the application) keeps it alive.
    CPacketManager();
    ~CPacketManager();
    CPacketManager(const CPacketManager&) = delete;
    CPacketManager& operator=(const CPacketManager&) = delete;

    // Unmounts everything.
    void Reset();
    // Mounts a packet, then its patches "<base>_patch1.q2p", "_patch2" ... while they exist. False
    // when the packet or a patch fails to load (what was mounted before stays mounted).
    bool LoadPacket(const std::string& path, std::ostream& log, bool custom);
    bool LoadPacket(const std::string& path, bool custom);
    // Installs a packet and its patches: extracts their files to the disk without keeping them
    // mounted, whole or not at all (InstallPacketTree). The whole tree is checked first: every name must
    // be a plain path component, and a custom packet's files must lie below "Custom"; otherwise nothing
    // is written and the result is false.
    bool AddPacket(const std::string& path, bool custom);
    // Writes every mounted file to the disk, stopping at the first failure.
    bool ExtractAll(std::ostream& log);

    // The packed file of that path (case-blind, "/" or "\" separated), or null.
    CPacketFileEntry* FindFile(const std::string& name);
    bool FileExists(const std::string& name);
    // The file's bytes, without CR bytes when `dropCR`; nothing when it is not packed or fails to decrypt.
    std::optional<std::string> ReadFile(const std::string& name, bool dropCR = false);
    // A new buffer with the file's bytes for loaders that take raw memory: null when the file is not
    // packed (`length` untouched) or damaged (`length` 0).
    std::unique_ptr<uint8_t[]> ReadToBuffer(const std::string& name, uint32_t& length);
    // Appends the file's bytes to `out`; false when not packed or damaged.
    bool ReadToStream(const std::string& name, std::ostream& out, bool dropCR);
    // Writes the file's bytes to `destPath` (atomically); false when not packed, damaged or not written.
    bool ExtractToFile(const std::string& name, const std::string& destPath);
    // The names of the files directly in a packed folder; false when the folder is not packed.
    bool ListFiles(const std::string& folder, std::vector<std::string>& names);

    // The shared file that media loaders extract `name` to: "qp2.tmp" plus the name's extension, in
    // the process's private temporary folder.
    static std::string GetTempFileName(const std::string& name);

    // The path of the patch that follows `path`: "x.q2p" -> "x_patch1.q2p", "x_patch7.q2p" ->
    // "x_patch8.q2p". Only a final "_patch<digits>.q2p" counts as a patch number. Empty when the
    // number cannot go higher.
    static std::string NextPatchPath(const std::string& path);

    const CPacketDir& GetRoot() const { return *root_; }
    size_t GetPacketCount() const { return packets_.size(); }

private:
    // The tree changed: the lookup cache may point at a deleted entry.
    void ForgetCachedLookup();

    std::unique_ptr<CPacketDir> root_;
    std::vector<std::unique_ptr<CPacket>> packets_;
    // The last name FindFile resolved, for the exists-then-read pattern of the loaders.
    std::string cachedName_;
    CPacketFileEntry* cachedEntry_ = nullptr;
};

// The one manager, or null before the application made it.
extern CPacketManager* g_PacketManager;

// A file of game data: from the mounted packets when packed there (nothing when its data is
// damaged), else from the disk.
std::optional<std::string> ReadGameFile(const std::string& path, bool dropCR = false);
// Whether ReadGameFile would find the file.
bool GameFileExists(const std::string& path);
