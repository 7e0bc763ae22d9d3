// Packet files: a folder tree of game data in one file, each file an encrypted blob, the tree (the
// index) one more blob at the end.
//
// Layout (integers 32-bit unsigned little-endian):
//   0   "061212" and a NUL byte
//   7   index offset
//   11  the data blobs, depth first: a folder's subfolders before its own files
//   ... the index blob, its plaintext the root folder record:
//       folder = name NUL, subfolder count, subfolders, file count, files
//       file   = name NUL, blob offset, blob size
// The root's name is the mount path: the folder the packet was made from, relative to the working
// folder. The game's own and custom packets differ only in their pass phrases.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

class CPacketDir;

class CPacket {
public:
    CPacket(const std::string& path, bool custom);
    ~CPacket();
    CPacket(const CPacket&) = delete;
    CPacket& operator=(const CPacket&) = delete;

    // Starts a new packet. The bytes gather in memory and replace the file only when the index is
    // written, so a failed creation leaves an older packet whole. False when the file's folder is
    // missing or the path names a folder.
    bool OpenForWriting();
    // Appends a data blob; `offset` receives its position. False when the packet would outgrow the
    // 32-bit offsets.
    bool AppendData(const uint8_t* data, uint32_t size, uint32_t& offset);
    // Appends the index blob, records its offset and saves the file. True when the file was saved.
    bool WriteIndex(const uint8_t* blob, uint32_t size);

    // Opens the packet and reads its tree; null when the tag, the index offset, the index blob or
    // the records are wrong. The file stays open for ReadAt.
    std::unique_ptr<CPacketDir> ReadIndex();
    // Reads `size` bytes at `offset`; false when the range lies outside the file or the read fails.
    // A failed read leaves later reads unaffected.
    bool ReadAt(uint8_t* buffer, uint32_t offset, uint32_t size) const;

    // Builds a packet from the files matching `sourcePattern` ("folder/*.*") and below. Empty files
    // are not packed; symbolic links are not followed; a tree without any file gives no packet. Files that cannot be
    // read are logged and left out, and the result is then false although the packet is completed.
    static bool Create(const std::string& outPath, const std::string& sourcePattern, std::ostream& log, bool custom);

    const std::string& GetPath() const { return path_; }
    bool IsCustom() const { return custom_; }
    std::string_view IndexPhrase() const;
    std::string_view DataPhrase() const;

private:
    std::string path_;
    bool custom_;
    int fd_ = -1;
    uint64_t fileSize_ = 0;
    std::string pending_;
    bool writing_ = false;
};

class CPacketFileEntry {
public:
    CPacketFileEntry(const std::string& name, uint32_t size, CPacket* packet);
    CPacketFileEntry(const std::string& name, uint32_t offset, uint32_t size, CPacket* packet);

    // The file's bytes, deciphered; nothing when the blob cannot be read or fails verification.
    std::optional<std::string> Read() const;
    // Packs the file found at JoinPath(prefix): reads it, appends its blob to `out` and records
    // offset and size. False (logged, nothing appended) when the source cannot be read whole.
    bool WriteData(const std::string& prefix, std::ostream& log, CPacket& out);
    // Writes the file to JoinPath(prefix) on the disk.
    bool ExtractTo(const std::string& prefix, std::ostream& log) const;
    std::string JoinPath(const std::string& prefix) const;

    const std::string& GetName() const { return name_; }
    uint32_t GetOffset() const { return offset_; }
    uint32_t GetSize() const { return size_; }
    CPacket* GetPacket() const { return packet_; }

private:
    CPacket* packet_;  // holds the data; not owned
    std::string name_;
    uint32_t offset_ = 0;
    uint32_t size_ = 0;
};

class CPacketDir {
public:
    explicit CPacketDir(const std::string& name);
    ~CPacketDir();

    // The tree of an index record; null when the record is damaged or hostile: a name or count
    // running past the data, nesting deeper than kMaxIndexDepth, or a blob outside the packet file.
    static std::unique_ptr<CPacketDir> FromIndex(std::string_view record, CPacket* packet, uint64_t packetSize);
    // The tree of a disk folder: "folder/mask" and below. The root is named by the folder part (the
    // mount path), a subfolder by its last component.
    static std::unique_ptr<CPacketDir> FromFolder(const std::string& pattern, bool isSub, CPacket* packet);

    void WriteIndex(std::string& out) const;
    // Case-blind linear search of this folder's files.
    CPacketFileEntry* FindFile(const std::string& name) const;
    // The folder at a "/"-separated path below this one; with `create` missing folders are added.
    CPacketDir* FindSubdir(const std::string& path, bool create);
    // Adds the other tree to this one: folders merge by name, a file replaces the one of the same
    // name (case ignored) and moves to the end of the list.
    void Merge(const CPacketDir& other);
    void ListFileNames(std::vector<std::string>& names) const;
    void AddFile(std::unique_ptr<CPacketFileEntry> entry);
    void AddSubdir(std::unique_ptr<CPacketDir> dir);
    // Packs every file of the subtree; false when any file could not be packed (those are left out).
    bool WriteData(const std::string& prefix, std::ostream& log, CPacket& out);
    // Makes the folder and writes the subtree to the disk, stopping at the first failure.
    bool ExtractTo(const std::string& prefix, std::ostream& log) const;
    // The same with the folder's own place named in full: its subfolders and files go into `path`.
    bool ExtractInto(const std::string& path, std::ostream& log) const;
    std::string JoinPath(const std::string& prefix) const;

    // True when every folder and file name below is one plain path component (not empty, ".", "..",
    // and without "/" or "\"), so that extraction stays inside the folders it names.
    bool HasSafeNames() const;
    bool IsEmpty() const { return subdirs_.empty() && files_.empty(); }
    // Files in the whole subtree.
    size_t CountFiles() const;

    const std::string& GetName() const { return name_; }
    const std::vector<std::unique_ptr<CPacketDir>>& GetSubdirs() const { return subdirs_; }
    const std::vector<std::unique_ptr<CPacketFileEntry>>& GetFiles() const { return files_; }

    static constexpr int kMaxIndexDepth = 64;

private:
    std::string name_;
    std::vector<std::unique_ptr<CPacketDir>> subdirs_;
    std::vector<std::unique_ptr<CPacketFileEntry>> files_;
};

// One plain path component: not empty, ".", "..", and without "/" or "\".
bool IsSafePathComponent(std::string_view name);
