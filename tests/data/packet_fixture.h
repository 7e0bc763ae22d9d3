// Helpers of the packet tests: files on disk, and packets put together record by record (including
// hostile ones that the packet writer would never make).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/packet.h"
#include "data/packet_manager.h"
#include "support/temp_dir.h"

namespace test {

void WriteFile(const std::filesystem::path& path, const std::string& bytes);
std::string ReadFile(const std::filesystem::path& path);
// Every file and folder below `root`, relative to it.
std::set<std::string> ListTree(const std::filesystem::path& root);

// Little-endian 32 bits, as packets store their numbers.
std::string Le32(uint32_t v);

struct RawFile {
    std::string name;
    std::string content;
};
// The bytes of a packet with any tag, its root folder named `rootName` holding `files`; the offsets
// follow the tag's length.
std::string RawPacket(const std::string& tag, const std::string& rootName, const std::vector<RawFile>& files,
                      bool custom);
// A packet whose index plaintext is `record` as given (and no file data).
std::string PacketWithRecord(const std::string& record, bool custom);

// A packet written by hand: files are added at slash-separated paths below the root (any names,
// "..", "" and "a\\b" included), then Finish writes data blobs and the index.
class HandMadePacket {
public:
    HandMadePacket(const std::string& path, const std::string& rootName, bool custom);
    void Add(const std::string& dirPath, const std::string& fileName, const std::string& content);
    // Writes the packet with the root record as built, or with `record` in its place.
    void Finish();
    void FinishWithRecord(const std::string& record);

private:
    CPacket packet_;
    std::unique_ptr<CPacketDir> root_;
};

// A working folder of its own, with the engine's packet manager made fresh.
class PacketTest {
public:
    PacketTest();
    const std::filesystem::path& Dir() const { return dir_.path(); }
    CPacketManager& Manager() { return *manager_; }

private:
    TempDir dir_;
    ScopedWorkingDir cwd_;
    std::unique_ptr<CPacketManager> manager_;
};

}  // namespace test
