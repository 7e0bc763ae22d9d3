/*
 * Exercises CFileStrDataStream on real files in a temporary directory. Save and Load use a text
 * form with a version header and CRLF line ends, while SaveVersioned and LoadVersioned put a
 * NUL-terminated version before the text, which may be encrypted. The tests compare exact bytes as
 * well as reloaded values, then check that damaged input loads nothing and that a save which fails
 * midway keeps the old file.
 */
#include "data/data_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <fstream>

#include "platform/files.h"
#include "support/temp_dir.h"

namespace {

// A file that can't be read yields a marker text, so a comparison with expected contents fails
// with a readable message.
std::string ReadBytes(const std::filesystem::path& p) {
    return platform::ReadWholeFile(p.string()).value_or("<missing>");
}

void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before a test loads it. Binary mode keeps the line ends exactly as given.
    std::ofstream(p, std::ios::binary) << bytes;
}

void FillRoomLikeStream(CStrDataStream& s) {
    s.version = g_DataFileVersion;
    s.BeginBlock("CRoom", "actRoom");
    s.WriteInt("xSize", 30);
    // The backslash and the newline must be escaped on writing; a bare newline would split the
    // value over two lines.
    s.WriteString("title", "A room \\ with\nlines");
    s.BeginBlock("CRoomObject", "");
    s.WriteFloat("alpha", 0.5f);
    s.EndBlock();
    s.EndBlock();
}

TEST(DataFile, PlainSaveLoadSaveGivesIdenticalBytes) {
    test::TempDir dir;
    const std::string first = (dir.path() / "a.txt").string();
    const std::string second = (dir.path() / "b.txt").string();
    CFileStrDataStream out;
    FillRoomLikeStream(out);
    ASSERT_TRUE(out.Save(first));
    const std::string bytes = ReadBytes(first);
    EXPECT_EQ(bytes.substr(0, 24), "float version 0.070103\r\n");
    // An empty key still leaves the space after the type.
    EXPECT_NE(bytes.find("   CRoomObject \r\n   {\r\n"), std::string::npos);
    EXPECT_EQ(bytes.find('\n', 0), bytes.find('\r', 0) + 1);
    EXPECT_TRUE(bytes.ends_with("}\r\n\r\n")) << "the last line is followed by one empty line";

    CFileStrDataStream in;
    ASSERT_TRUE(in.Load(first));
    EXPECT_EQ(in.version, g_DataFileVersion);
    // Loading turns CRLF back into LF, so the text in memory has one form whatever the file used.
    EXPECT_EQ(in.GetText().find('\r'), std::string::npos);
    in.version = g_DataFileVersion;
    ASSERT_TRUE(in.Save(second));
    // Equal bytes also show that neither the header nor the closing empty line piles up with
    // repeated load and save.
    EXPECT_EQ(ReadBytes(second), bytes);
}

TEST(DataFile, PlainHeaderIsTheThirdWord) {
    test::TempDir dir;
    const auto path = dir.path() / "h.txt";
    struct Case {
        const char* file;
        float version;
        const char* firstKey;
    };
    // Two words are skipped, the third is read as the version and the rest of its line is dropped.
    // In the second case the third word is 1, so the version is 1.0 and reading starts at b.
    const Case cases[] = {
        {"float version 0.07\r\nint a 1\r\n", 0.07f, "a"},
        {"int a 1 trailing words\nint b 2\n", 1.0f, "b"},  // no header: the first line is lost
        {"float version\n0.5 rest\nint c 3", 0.5f, "c"},   // words may span lines
    };
    for (const Case& c : cases) {
        WriteBytes(path, c.file);
        CFileStrDataStream s;
        ASSERT_TRUE(s.Load(path.string()));
        EXPECT_EQ(s.version, c.version) << c.file;
        std::string type, key, value;
        ASSERT_TRUE(s.ReadItem(type, key, value)) << c.file;
        EXPECT_EQ(key, c.firstKey);
    }
    CFileStrDataStream empty;
    WriteBytes(path, "");
    // An empty file counts as loaded; only a file that can't be opened, or an empty path, is a
    // failure.
    EXPECT_TRUE(empty.Load(path.string()));
    EXPECT_FALSE(empty.Load((dir.path() / "missing.txt").string()));
    EXPECT_FALSE(empty.Load(""));
}

TEST(DataFile, VersionedFilesEncryptedAndPlain) {
    test::TempDir dir;
    const std::string enc = (dir.path() / "state.bin").string();
    const std::string plain = (dir.path() / "plain.bin").string();
    CFileStrDataStream out;
    out.version = g_DataFileVersion;
    out.WriteInt(42);
    // These bytes would be changed by line-end conversion or cut off at the NUL, so they show that
    // the versioned form stores the text untouched.
    const char raw[] = {'x', '\0', '\r', '\n'};
    out.WriteBlock(raw, 4);
    out.ReadInt();  // the whole text is saved, whatever has been read
    ASSERT_TRUE(out.SaveVersioned(enc, true));
    ASSERT_TRUE(out.SaveVersioned(plain, false));

    const std::string encBytes = ReadBytes(enc);
    // An encrypted file is marked by a version 10 higher: 10 + 0.070103 here, against 0.070103 in
    // the plain file. The explicit lengths keep the NUL in the expected strings.
    EXPECT_EQ(encBytes.substr(0, 10), std::string("10.070103\0", 10));
    EXPECT_EQ(encBytes.find("42"), std::string::npos);
    EXPECT_EQ(ReadBytes(plain), std::string("0.070103\0", 9) + out.GetText());

    for (const std::string& path : {enc, plain}) {
        CFileStrDataStream in;
        ASSERT_TRUE(in.LoadVersioned(path)) << path;
        EXPECT_EQ(in.version, g_DataFileVersion);
        EXPECT_EQ(in.GetText(), out.GetText());
        EXPECT_EQ(in.ReadInt(), 42);
    }
}

TEST(DataFile, EncryptedVersionIsRoundedToSixDecimals) {
    // The stored text's float value lies just below these numbers; truncation would lose a step.
    test::TempDir dir;
    const std::string path = (dir.path() / "v.bin").string();
    for (float version : {0.07f, 0.070103f, 0.069999f}) {
        CFileStrDataStream out;
        out.version = version;
        out.WriteInt(1);
        ASSERT_TRUE(out.SaveVersioned(path, true));
        CFileStrDataStream in;
        ASSERT_TRUE(in.LoadVersioned(path));
        // Exact equality is intended: 0.070103 cut off instead of rounded would come back as
        // 0.070102.
        EXPECT_EQ(in.version, version);
    }
}

TEST(DataFile, DamagedVersionedFilesLoadNothing) {
    test::TempDir dir;
    const auto path = dir.path() / "d.bin";
    CFileStrDataStream out;
    out.version = g_DataFileVersion;
    out.WriteString("secret state");
    ASSERT_TRUE(out.SaveVersioned(path.string(), true));
    const std::string good = ReadBytes(path);

    std::vector<std::string> damaged;
    // The blob starts at offset 10, after the nine version characters and their NUL, so each flip
    // hits encrypted data and not the header.
    for (size_t i = 10; i < good.size(); i += 7) {
        std::string flipped = good;
        flipped[i] = char(flipped[i] ^ 0x01);
        damaged.push_back(flipped);
    }
    damaged.push_back(good.substr(0, good.size() - 1));
    // Leaves 20 bytes of blob, fewer than its nonce and MAC need.
    damaged.push_back(good.substr(0, 30));
    damaged.push_back("10.070103");  // no NUL
    for (const std::string& bytes : damaged) {
        WriteBytes(path, bytes);
        CFileStrDataStream in;
        EXPECT_FALSE(in.LoadVersioned(path.string()));
        // A failed load must not leave partly decoded text behind for a caller to read.
        EXPECT_EQ(in.GetText(), "");
    }
    CFileStrDataStream in;
    EXPECT_FALSE(in.LoadVersioned((dir.path() / "none.bin").string()));
}

TEST(DataFile, FailedSaveLeavesTheOldFileWhole) {
    test::TempDir dir;
    const std::string path = (dir.path() / "room.txt").string();
    WriteBytes(path, "float version 0.07\r\nint old 1\r\n");
    const std::string before = ReadBytes(path);

    CFileStrDataStream big;
    // Each line takes at least 12 bytes, so the text exceeds 24000 bytes and is sure to pass the
    // 4096-byte limit.
    for (int i = 0; i < 2000; ++i)
        big.WriteInt("value", i);
    // Writes beyond 4 KB fail with EFBIG, even for the super-user.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    // Only the soft limit is lowered; with the hard limit kept, the process may raise it again.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool plainSaved = big.Save(path);
    bool versionedSaved = big.SaveVersioned(path, true);
    // Restored before the expectations, so that the limit can't affect what the test framework
    // writes.
    setrlimit(RLIMIT_FSIZE, &saved);

    EXPECT_FALSE(plainSaved);
    EXPECT_FALSE(versionedSaved);
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);  // no temporary left
}

}  // namespace
