/*
 * Reads and writes the tests' files and builds packets in two ways: RawPacket and PacketWithRecord
 * join the bytes as strings, while HandMadePacket drives a CPacket through its writing calls. File
 * blobs are encrypted with the data phrase and come before the index, whose record needs their
 * offsets and lengths. The index is encrypted with the index phrase and comes last.
 */
#include "packet_fixture.h"

#include <fstream>

#include "data/blob.h"
#include "platform/files.h"

namespace fs = std::filesystem;

namespace test {

void WriteFile(const fs::path& path, const std::string& bytes) {
    // A bare file name has an empty parent path, so there is no folder to make.
    if (path.has_parent_path())
        fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const fs::path& path) {
    // The marker makes a file that cannot be read differ from one that is empty.
    return platform::ReadWholeFile(path.string()).value_or("<missing>");
}

std::set<std::string> ListTree(const fs::path& root) {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        names.insert(fs::relative(entry.path(), root).string());
    return names;
}

std::string Le32(uint32_t v) {
    std::string out;
    // The lowest byte goes first: 11 becomes 0B 00 00 00.
    for (int i = 0; i < 4; ++i)
        out.push_back(char((v >> (8 * i)) & 0xFF));
    return out;
}

namespace {
std::string_view Text(const std::vector<uint8_t>& bytes) {
    // The view owns nothing, so the vector must outlive it.
    return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}
}  // namespace

std::string RawPacket(const std::string& tag, const std::string& rootName, const std::vector<RawFile>& files,
                      bool custom) {
    CPacket kind("", custom);
    std::string data;
    std::string record = rootName + '\0' + Le32(0) + Le32(uint32_t(files.size()));
    // The tag is followed by the four bytes of the index offset; a tag of 7 bytes puts the first
    // blob at 11.
    const size_t headerLength = tag.size() + 4;
    for (const RawFile& file : files) {
        std::vector<uint8_t> blob = EncryptBlob(kind.DataPhrase(), file.content);
        // The offset is taken before the blob is appended, while data holds just the blobs ahead
        // of it.
        record += file.name + '\0' + Le32(uint32_t(headerLength + data.size())) + Le32(uint32_t(blob.size()));
        data += Text(blob);
    }
    std::vector<uint8_t> index = EncryptBlob(kind.IndexPhrase(), record);
    return tag + Le32(uint32_t(headerLength + data.size())) + data + std::string(Text(index));
}

std::string PacketWithRecord(const std::string& record, bool custom) {
    CPacket kind("", custom);
    std::vector<uint8_t> index = EncryptBlob(kind.IndexPhrase(), record);
    // The explicit length keeps the zero that ends the tag. With no file data the index starts
    // right behind the header, at 7 + 4 = 11.
    return std::string("061212\0", 7) + Le32(11) + std::string(Text(index));
}

HandMadePacket::HandMadePacket(const std::string& path, const std::string& rootName, bool custom)
    : packet_(path, custom), root_(std::make_unique<CPacketDir>(rootName)) {
    packet_.OpenForWriting();
}

void HandMadePacket::Add(const std::string& dirPath, const std::string& fileName, const std::string& content) {
    std::vector<uint8_t> blob = EncryptBlob(packet_.DataPhrase(), content);
    uint32_t offset = 0;
    // The entry made below needs the offset that this call fills in.
    packet_.AppendData(blob.data(), uint32_t(blob.size()), offset);
    // FindSubdir splits at "/" only, so any other name, "..", "" and "a\\b" among them, goes in as it stands.
    CPacketDir* dir = root_->FindSubdir(dirPath, true);
    dir->AddFile(std::make_unique<CPacketFileEntry>(fileName, offset, uint32_t(blob.size()), &packet_));
}

void HandMadePacket::Finish() {
    std::string record;
    root_->WriteIndex(record);
    FinishWithRecord(record);
}

void HandMadePacket::FinishWithRecord(const std::string& record) {
    std::vector<uint8_t> blob = EncryptBlob(packet_.IndexPhrase(), record);
    packet_.WriteIndex(blob.data(), uint32_t(blob.size()));
}

// Members are built in the order of their declaration: the folder, the change into it, then the
// manager. They go in reverse, so the folder outlives its users.
PacketTest::PacketTest() : cwd_(dir_.path()), manager_(std::make_unique<CPacketManager>()) {}

}  // namespace test
