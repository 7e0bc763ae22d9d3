/*
 * Builds small packets on disk, through CPacket::Create or from hand-made bytes, then reads the
 * index back and checks the tree, the offsets and the contents. A packet begins with a NUL-ended
 * tag and a 4-byte index offset, and the blobs follow. The bool given to the CPacket constructor
 * has to match the one used when writing, or ReadIndex gives no tree. Contents are fetched from
 * the packet by Read on an entry of that tree, and value_or turns a failed read into an ordinary
 * mismatch.
 */
#include "data/packet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "data/packet_manager.h"
#include "packet_fixture.h"

namespace fs = std::filesystem;

namespace {

// Joins four bytes, lowest first: 39 00 00 00 in hex gives 57. The step through uint8_t keeps a
// byte of 0x80 or more from being sign-extended over the higher bits. The caller must make sure
// that pos + 3 is inside the string.
uint32_t Uint32At(const std::string& bytes, size_t pos) {
    return uint32_t(uint8_t(bytes[pos])) | uint32_t(uint8_t(bytes[pos + 1])) << 8 |
           uint32_t(uint8_t(bytes[pos + 2])) << 16 | uint32_t(uint8_t(bytes[pos + 3])) << 24;
}

TEST(Packet, LayoutOfASmallPacket) {
    test::PacketTest t;
    test::WriteFile("src/a", "abc");
    test::WriteFile("src/b", "");
    std::ostringstream log;
    ASSERT_TRUE(CPacket::Create("p.q2p", "src/*.*", log, false));
    EXPECT_EQ(log.str(),
              "Creating output file...\nCreating list of files to add...\nWriting files data...\n"
              "Writing packet index...\nDONE\n");
    const std::string bytes = test::ReadFile("p.q2p");
    // The length 7 is passed because the tag's closing NUL belongs to it, and a string built from
    // the bare literal would stop before it.
    EXPECT_EQ(bytes.substr(0, 7), std::string("061212\0", 7));
    // The tag takes 7 bytes and this field 4, so blobs start at 11 and the index at 11 + 46 = 57.
    EXPECT_EQ(Uint32At(bytes, 7), 57u);  // one 46-byte blob from offset 11

    CPacket packet("p.q2p", false);
    std::unique_ptr<CPacketDir> root = packet.ReadIndex();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetName(), "src");
    ASSERT_EQ(root->GetFiles().size(), 1u);  // the empty file is not packed
    const CPacketFileEntry& a = *root->GetFiles()[0];
    EXPECT_EQ(a.GetName(), "a");
    EXPECT_EQ(a.GetOffset(), 11u);
    EXPECT_EQ(a.GetSize(), 46u);
    EXPECT_EQ(a.Read().value_or("<failed>"), "abc");

    CPacket otherKind("p.q2p", true);
    EXPECT_FALSE(otherKind.ReadIndex());
}

// Both files are empty, at the top and in the subfolder, so no entry is left to pack.
TEST(Packet, NothingToAddMakesNoFile) {
    test::PacketTest t;
    test::WriteFile("empty/a", "");
    test::WriteFile("empty/sub/b", "");
    std::ostringstream log;
    EXPECT_FALSE(CPacket::Create("p.q2p", "empty/*.*", log, false));
    EXPECT_NE(log.str().find("Nothing to add!"), std::string::npos);
    EXPECT_FALSE(fs::exists("p.q2p"));
}

TEST(Packet, TreeOrderLinksAndSubfolders) {
    test::PacketTest t;
    test::WriteFile("Custom/Missions/m/room.txt", "room");
    test::WriteFile("Custom/Missions/m/Sub/Deeper/x.txt", "x");
    test::WriteFile("Custom/Missions/m/file10.txt", "10");
    test::WriteFile("Custom/Missions/m/file2.txt", "2");
    fs::create_symlink("room.txt", "Custom/Missions/m/link.txt");
    // This link leads back to an ancestor of the packed folder, so a walk that followed it would
    // keep coming round.
    fs::create_symlink(fs::absolute("Custom"), "Custom/Missions/m/loop");
    std::ostringstream log;
    // The mask mixes both separators; the root's name comes back with forward slashes and without
    // the pattern.
    ASSERT_TRUE(CPacket::Create("p.q2p", "Custom\\Missions\\m/*.*", log, true));

    CPacket packet("p.q2p", true);
    std::unique_ptr<CPacketDir> root = packet.ReadIndex();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetName(), "Custom/Missions/m");
    std::vector<std::string> names;
    root->ListFileNames(names);
    // Numbers inside names are compared by value, so 2 precedes 10, where a plain character
    // comparison would put file10.txt first. The list leaves out x.txt, which lies in a subfolder.
    EXPECT_EQ(names, (std::vector<std::string>{"file2.txt", "file10.txt", "room.txt"}));
    ASSERT_EQ(root->GetSubdirs().size(), 1u);  // links are not packed, nor followed
    CPacketDir* deeper = root->FindSubdir("sub/DEEPER", false);
    ASSERT_TRUE(deeper);
    EXPECT_EQ(deeper->FindFile("X.TXT")->Read().value_or(""), "x");
    // Subfolders' blobs come before their parent's files.
    EXPECT_LT(deeper->FindFile("x.txt")->GetOffset(), root->FindFile("file2.txt")->GetOffset());
}

TEST(Packet, SourceThatCannotBeReadLeavesTheIndex) {
    test::PacketTest t;
    test::WriteFile("src/good.txt", "good");
    test::WriteFile("src/gone.txt", "gone");
    test::WriteFile("src/short.txt", "longer text");
    CPacket packet("p.q2p", false);
    ASSERT_TRUE(packet.OpenForWriting());
    // The tree is listed here, but the contents are read later by WriteData, so the changes below
    // fall between the two steps.
    std::unique_ptr<CPacketDir> root = CPacketDir::FromFolder("src/*.*", false, &packet);
    ASSERT_EQ(root->GetFiles().size(), 3u);
    // Changes between listing and packing.
    fs::remove("src/gone.txt");
    test::WriteFile("src/short.txt", "short");
    std::ostringstream log;
    // One bad source does not stop the rest: the result is false, the two failed entries leave the
    // tree and good.txt stays.
    EXPECT_FALSE(root->WriteData("", log, packet));
    EXPECT_NE(log.str().find("Unable to open file src/gone.txt."), std::string::npos);
    EXPECT_NE(log.str().find("Error while reading data from src/short.txt."), std::string::npos);
    ASSERT_EQ(root->GetFiles().size(), 1u);
    EXPECT_EQ(root->GetFiles()[0]->GetName(), "good.txt");
}

TEST(Packet, TagIsComparedAsANumber) {
    test::PacketTest t;
    struct Case {
        std::string tag;
        bool accepted;
    };
    // Leading zeros do not matter and the digits are read in base ten, so 061212 and 61212 are
    // equal. Text after the digits is ignored, but the closing NUL is required.
    const Case cases[] = {
        {std::string("061212\0", 7), true},  {std::string("61212\0", 6), true}, {std::string("0061212x\0", 9), true},
        {std::string("061213\0", 7), false}, {std::string("061212", 6), false},
    };
    for (const Case& c : cases) {
        test::WriteFile("p.q2p", test::RawPacket(c.tag, "src", {{"a.txt", "alpha"}}, false));
        CPacket packet("p.q2p", false);
        std::unique_ptr<CPacketDir> root = packet.ReadIndex();
        EXPECT_EQ(bool(root), c.accepted) << c.tag;
        if (root) {
            EXPECT_EQ(root->FindFile("a.txt")->Read().value_or(""), "alpha");
        }
    }
}

TEST(Packet, DamagedOrHostileIndexesYieldNoTree) {
    test::PacketTest t;
    const std::string file = std::string("f\0", 2) + test::Le32(11) + test::Le32(46);
    std::string deep;
    // Each round adds a folder named d that announces one subfolder, which makes kMaxIndexDepth +
    // 2 nested folders.
    for (int i = 0; i <= CPacketDir::kMaxIndexDepth + 1; ++i)
        deep += std::string("d\0", 2) + test::Le32(1);
    // A folder record is its name, the folder count with the subfolders, then the file count with
    // the files. A file is a name, an offset and a size. In the wrapping case 0xFFFFFFF0 + 0x20
    // becomes 0x10 in 32 bits, which would pass a simple check against the file size.
    const std::string cases[] = {
        std::string("root", 4),                                                    // name without its NUL
        std::string("root\0", 5) + test::Le32(0),                                  // file count missing
        std::string("root\0", 5) + test::Le32(0xFFFFFFFF) + test::Le32(0),         // huge folder count
        std::string("root\0", 5) + test::Le32(0) + test::Le32(0x10000000) + file,  // huge file count
        std::string("root\0", 5) + test::Le32(0) + test::Le32(1) + std::string("f\0", 2) + test::Le32(11) +
            test::Le32(100000),  // blob beyond the end of the file
        std::string("root\0", 5) + test::Le32(0) + test::Le32(1) + std::string("f\0", 2) + test::Le32(0xFFFFFFF0) +
            test::Le32(0x20),  // offset + size wraps around 2^32
        deep,                  // nesting deeper than allowed
    };
    for (const std::string& record : cases) {
        test::WriteFile("h.q2p", test::PacketWithRecord(record, true));
        CPacket packet("h.q2p", true);
        EXPECT_FALSE(packet.ReadIndex()) << record.size();
    }
    // Damaged headers: index offset past the end, a file too short for any header.
    std::string good = test::PacketWithRecord(std::string("root\0", 5) + test::Le32(0) + test::Le32(0), true);
    // The undamaged packet has to be readable first, otherwise the refusals below would prove
    // nothing.
    ASSERT_TRUE([&] {
        test::WriteFile("h.q2p", good);
        return bool(CPacket("h.q2p", true).ReadIndex());
    }());
    std::string pastEnd = good;
    pastEnd.replace(7, 4, test::Le32(uint32_t(good.size() + 1)));
    // Nine bytes hold the tag and just two of the four offset bytes.
    for (const std::string& bytes : {pastEnd, good.substr(0, 9), std::string()}) {
        test::WriteFile("h.q2p", bytes);
        EXPECT_FALSE(CPacket("h.q2p", true).ReadIndex());
    }
    EXPECT_FALSE(CPacket("missing.q2p", true).ReadIndex());
}

}  // namespace
