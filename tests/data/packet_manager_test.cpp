/*
 * Tests CPacketManager and CPacketTools on real packets in a temporary working folder: mounting
 * and lookup, patch chains, damaged data, temporary names, and installing and creating packets.
 * Pack makes ordinary packets from loose files, which are often changed or deleted afterwards so
 * that a read shows where its bytes came from. HandMadePacket supplies those with chosen mount
 * paths and names. Paths are relative, so a PacketTest must exist, and with it the working folder,
 * before files are written.
 */
#include "data/packet_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "data/data_file.h"
#include "data/packet_tools.h"
#include "packet_fixture.h"
#include "platform/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Packs `folder` (relative to the working folder) into `packet`.
void Pack(const std::string& folder, const std::string& packet, bool custom = false) {
    // A bare name such as "d.q2p" has an empty parent path; "." stands in for it so that
    // create_directories gets a real folder.
    fs::create_directories(fs::path(packet).parent_path().empty() ? "." : fs::path(packet).parent_path());
    std::ostringstream log;
    ASSERT_TRUE(CPacket::Create(packet, folder + "/*.*", log, custom)) << log.str();
}

TEST(PacketManager, FindsPackedFilesCaseBlindAndPrefersThemToTheDisk) {
    test::PacketTest t;
    test::WriteFile("Rooms/Room1.txt", "float version 0.07\r\nint packed 1\r\n");
    test::WriteFile("Rooms/Sub/b.txt", "b\r\nline\r\n");
    Pack("Rooms", "Rooms/Rooms.q2p");
    fs::rename("Rooms/Rooms.q2p", "renamed.q2p");  // the mount path is in the index
    // The loose file now has another key than the packed one, so the key read further down tells
    // which of the two was used.
    test::WriteFile("Rooms/Room1.txt", "float version 0.07\r\nint loose 1\r\n");
    ASSERT_TRUE(t.Manager().LoadPacket("renamed.q2p", false));

    // Lookups ignore letter case and take a backslash for a slash.
    EXPECT_TRUE(t.Manager().FileExists("rooms/ROOM1.TXT"));
    EXPECT_TRUE(t.Manager().FileExists("Rooms\\sub\\B.txt"));
    EXPECT_FALSE(t.Manager().FileExists("Rooms/missing.txt"));
    EXPECT_FALSE(t.Manager().FileExists("Other/Room1.txt"));
    // With true as the last argument each "\r\n" is read as "\n"; with false, as in the stream
    // below, the bytes stay as packed.
    EXPECT_EQ(t.Manager().ReadFile("Rooms/Sub/b.txt", true).value_or(""), "b\nline\n");
    std::stringstream stream;
    EXPECT_TRUE(t.Manager().ReadToStream("Rooms/Sub/b.txt", stream, false));
    EXPECT_EQ(stream.str(), "b\r\nline\r\n");

    // The old entry shows that ListFiles empties the vector first, even when it then returns
    // false. Files in subfolders are not listed, so Sub/b.txt is absent.
    std::vector<std::string> names{"stale"};
    EXPECT_TRUE(t.Manager().ListFiles("rooms", names));
    EXPECT_EQ(names, std::vector<std::string>{"Room1.txt"});
    EXPECT_FALSE(t.Manager().ListFiles("nowhere", names));
    EXPECT_TRUE(names.empty());

    CFileStrDataStream s;
    // The data stream goes through the same lookup as the manager, and its version line is not
    // handed out as an item.
    ASSERT_TRUE(s.Load("Rooms/Room1.txt"));
    std::string type, key, value;
    ASSERT_TRUE(s.ReadItem(type, key, value));
    EXPECT_EQ(key, "packed");
    EXPECT_EQ(ReadGameFile("Rooms/Room1.txt", 1 << 20).value_or("").find("loose"), std::string::npos);
    EXPECT_TRUE(GameFileExists("Rooms/Room1.txt"));
}

TEST(PacketManager, PatchesOverrideTheirBaseInChainOrder) {
    test::PacketTest t;
    // Each packet holds version.txt with its own number and one file no other packet has. Removing
    // the folder after each pass keeps the files of one packet out of the next.
    for (int n = 0; n <= 3; ++n) {
        test::WriteFile("Texts/version.txt", std::to_string(n));
        test::WriteFile("Texts/only" + std::to_string(n) + ".txt", "here");
        Pack("Texts", n == 0 ? "Texts.q2p" : "Texts_patch" + std::to_string(n) + ".q2p");
        fs::remove_all("Texts");
    }
    fs::remove("Texts_patch3.q2p");
    test::WriteFile("Texts_patch4.q2p", test::ReadFile("Texts_patch2.q2p"));  // unreachable behind the gap
    // The failed lookup must not be remembered past LoadPacket, or the reads below would still
    // miss the file.
    t.Manager().FileExists("Texts/version.txt");  // fills the lookup cache before the patches mount
    ASSERT_TRUE(t.Manager().LoadPacket("Texts.q2p", false));
    // The base and patches 1 and 2 are mounted; the search stops at the missing patch 3 and does
    // not reach patch 4.
    EXPECT_EQ(t.Manager().GetPacketCount(), 3u);
    EXPECT_EQ(t.Manager().ReadFile("Texts/version.txt").value_or(""), "2");
    EXPECT_TRUE(t.Manager().FileExists("Texts/only0.txt"));
    EXPECT_TRUE(t.Manager().FileExists("Texts/only2.txt"));
    std::vector<std::string> names;
    t.Manager().ListFiles("Texts", names);
    EXPECT_EQ(names.back(), "version.txt");  // a replaced file moves to the end

    // A patch that fails to load ends the chain with false and keeps what was mounted.
    test::WriteFile("Texts_patch3.q2p", "not a packet");
    // Unmounts everything, so that the chain is loaded again from its base, this time with a
    // broken third patch.
    t.Manager().Reset();
    EXPECT_FALSE(t.Manager().FileExists("Texts/version.txt"));
    // The result covers the whole chain, so false does not mean that nothing was mounted:
    // version.txt still reads "2", from patch 2.
    EXPECT_FALSE(t.Manager().LoadPacket("Texts.q2p", false));
    EXPECT_EQ(t.Manager().ReadFile("Texts/version.txt").value_or(""), "2");
}

TEST(PacketManager, NextPatchPaths) {
    // A number is raised only where "_patch" and digits end the name; otherwise "_patch1" is
    // added, as for "x_patch1_y" and "x_patch". The extension comes out in lower case. 4294967295
    // is the largest 32-bit unsigned number and has no successor, so the result is empty.
    const std::pair<const char*, const char*> cases[] = {
        {"Rooms/Rooms.q2p", "Rooms/Rooms_patch1.q2p"},
        {"Rooms/Rooms_patch1.q2p", "Rooms/Rooms_patch2.q2p"},
        {"a_patch9.Q2P", "a_patch10.q2p"},
        {"a_patch10.q2p", "a_patch11.q2p"},
        {"mission_a_patchwork.q2p", "mission_a_patchwork_patch1.q2p"},
        {"x_patch1_y.q2p", "x_patch1_y_patch1.q2p"},
        {"x_patch.q2p", "x_patch_patch1.q2p"},
        {"a_patch4294967295.q2p", ""},
    };
    for (const auto& [path, next] : cases)
        EXPECT_EQ(CPacketManager::NextPatchPath(path), next) << path;
}

TEST(PacketManager, AFlippedByteFailsOnlyThatFile) {
    test::PacketTest t;
    test::WriteFile("Data/a.txt", "first file");
    test::WriteFile("Data/b.txt", "second file");
    test::WriteFile("Data/c.txt", "third file");
    Pack("Data", "d.q2p");
    std::string bytes = test::ReadFile("d.q2p");
    uint32_t offsetB = 0;
    {
        CPacket packet("d.q2p", false);
        // The index lives until the end of this statement, long enough to copy the offset out. The
        // reader is closed with its scope, before the file is rewritten.
        offsetB = packet.ReadIndex()->FindFile("b.txt")->GetOffset();
    }
    bytes[offsetB + 20] = char(bytes[offsetB + 20] ^ 0x04);
    test::WriteFile("d.q2p", bytes);
    // Mounting succeeds because the index is intact; damage in a file's blob shows only when that
    // file is read.
    ASSERT_TRUE(t.Manager().LoadPacket("d.q2p", false));
    EXPECT_EQ(t.Manager().ReadFile("Data/a.txt").value_or(""), "first file");
    EXPECT_FALSE(t.Manager().ReadFile("Data/b.txt"));
    EXPECT_EQ(t.Manager().ReadFile("Data/c.txt").value_or(""), "third file");
    // The value 99 tells two failures apart: a file that is found but damaged sets the length to
    // 0, while an unknown name leaves it alone.
    uint32_t length = 99;
    EXPECT_FALSE(t.Manager().ReadToBuffer("Data/b.txt", length));
    EXPECT_EQ(length, 0u);
    length = 99;
    EXPECT_FALSE(t.Manager().ReadToBuffer("Data/none.txt", length));
    EXPECT_EQ(length, 99u);
    std::unique_ptr<uint8_t[]> c = t.Manager().ReadToBuffer("data/C.TXT", length);
    ASSERT_TRUE(c);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(c.get()), length), "third file");
    // A damaged packed file is a failure, not a reason to read the disk.
    EXPECT_FALSE(ReadGameFile("Data/b.txt", 1 << 20));
    test::WriteFile("out.txt", "untouched");
    // The target keeps its old bytes when the data is bad, so the content has to be verified
    // before the target is opened for writing.
    EXPECT_FALSE(t.Manager().ExtractToFile("Data/b.txt", "out.txt"));
    EXPECT_EQ(test::ReadFile("out.txt"), "untouched");
    EXPECT_TRUE(t.Manager().ExtractToFile("Data/c.txt", "out.txt"));
    EXPECT_EQ(test::ReadFile("out.txt"), "third file");
}

TEST(PacketManager, AFailedReadDoesNotSpoilLaterReads) {
    test::PacketTest t;
    test::WriteFile("Data/a.txt", "first file");
    test::WriteFile("Data/b.txt", "second file");
    Pack("Data", "d.q2p");
    ASSERT_TRUE(t.Manager().LoadPacket("d.q2p", false));
    const CPacketFileEntry* b = t.Manager().FindFile("Data/b.txt");
    ASSERT_TRUE(b);
    // Cut the file inside b's blob while it is mounted.
    fs::resize_file("d.q2p", b->GetOffset() + 10);
    // This read runs into the end of the shortened file. Any error state it leaves must be
    // cleared, or the good read of a.txt after it would fail too.
    EXPECT_FALSE(t.Manager().ReadFile("Data/b.txt"));
    EXPECT_EQ(t.Manager().ReadFile("Data/a.txt").value_or(""), "first file");
}

TEST(PacketManager, TemporaryFileNames) {
    const std::string folder = CPacketManager::GetTempFileName("");
    // The last eight characters are the slash and the fixed name.
    EXPECT_EQ(folder.substr(folder.size() - 8), "/qp2.tmp");
    EXPECT_EQ(fs::path(folder).parent_path(), platform::PrivateTempFolder());
    // Only the extension of the packed file is carried over. A dot in a folder name does not
    // count, so "a.dir/file" adds nothing.
    EXPECT_EQ(CPacketManager::GetTempFileName("Music/song.ogg"), folder + ".ogg");
    EXPECT_EQ(CPacketManager::GetTempFileName("Video/intro"), folder);
    EXPECT_EQ(CPacketManager::GetTempFileName("a.dir/file"), folder);
}

// ---- installing custom packets ----

class Install : public ::testing::Test {
protected:
    // Declared first, so the working folder and the manager exist before the tools are made and
    // outlast them.
    test::PacketTest t;
    CPacketTools tools;
};

TEST_F(Install, CustomPacketWritesBelowItsMountPath) {
    test::WriteFile("Custom/Missions/m1/room.txt", "room");
    test::WriteFile("Custom/Missions/m1/Scripts/s.lua", "script");
    Pack("Custom/Missions/m1", "Custom/DownloadedPackets/mission_m1.q2p", true);
    fs::remove_all("Custom/Missions");
    test::WriteFile("Custom/DownloadedPackets/broken.q2p", "junk");

    // A failure does not stop the run: the good packet is installed and moved, while the broken
    // one stays where it was, whichever is tried first.
    EXPECT_FALSE(tools.InstallDownloadedPackets());  // one of the two failed
    EXPECT_EQ(test::ReadFile("Custom/Missions/m1/room.txt"), "room");
    EXPECT_EQ(test::ReadFile("Custom/Missions/m1/Scripts/s.lua"), "script");
    EXPECT_TRUE(fs::exists("Custom/InstalledPackets/mission_m1.q2p"));
    EXPECT_FALSE(fs::exists("Custom/DownloadedPackets/mission_m1.q2p"));
    EXPECT_TRUE(fs::exists("Custom/DownloadedPackets/broken.q2p"));
    // Installing does not leave the packet mounted.
    EXPECT_FALSE(t.Manager().FileExists("Custom/Missions/m1/room.txt"));
}

TEST_F(Install, PatchesInstallInNaturalOrder) {
    // Plain text order would install "m_patch10" before "m_patch2" and leave version "2" on disk;
    // comparing the numbers by value makes "10" the last one written.
    const char* names[] = {"m.q2p", "m_patch1.q2p", "m_patch2.q2p", "m_patch10.q2p"};
    const char* versions[] = {"0", "1", "2", "10"};
    for (int i = 0; i < 4; ++i) {
        test::WriteFile("Custom/Missions/m/version.txt", versions[i]);
        Pack("Custom/Missions/m", std::string("Custom/DownloadedPackets/") + names[i], true);
    }
    fs::remove_all("Custom/Missions");
    EXPECT_TRUE(tools.InstallDownloadedPackets());
    EXPECT_EQ(test::ReadFile("Custom/Missions/m/version.txt"), "10");
    EXPECT_EQ(test::ListTree("Custom/InstalledPackets").size(), 4u);
}

TEST_F(Install, HostilePacketsWriteNothing) {
    struct Case {
        const char* what;
        std::string rootName, dir, file;
    };
    // Each case spoils one part: the mount path, a folder or a file name. From Custom/Missions/m,
    // "../../../escape.txt" leads to the working folder itself, while "Custom/../../escape",
    // written with backslashes, leads one level above it. That is why both the tree and the parent
    // folder are checked.
    const Case cases[] = {
        {"dot-dot in the mount path", "Custom/../escape", "", "x.txt"},
        {"dot-dot folder", "Custom/Missions/m", "..", "x.txt"},
        {"dot-dot file", "Custom/Missions/m", "", ".."},
        {"slash in a file name", "Custom/Missions/m", "", "../../../escape.txt"},
        {"absolute mount path", "/tmp/escape", "", "x.txt"},
        {"backslash mount path", "Custom\\..\\..\\escape", "", "x.txt"},
        {"backslash file name", "Custom/Missions/m", "", "..\\..\\escape.txt"},
        {"empty component", "Custom//Missions", "", "x.txt"},
        {"outside Custom", "Rooms", "", "x.txt"},
        {"file at the top", "", "", "x.txt"},
        {"custom prefix only in part", "Customs/m", "", "x.txt"},
    };
    for (const Case& c : cases) {
        const fs::path before = fs::current_path();
        // Taken before the packet exists, so evil.q2p is added by hand below. Equal trees then
        // mean that no file and no empty folder was made.
        auto tree = test::ListTree(before);
        {
            // The inner scope destroys the writer before AddPacket opens the file.
            test::HandMadePacket packet("evil.q2p", c.rootName, true);
            packet.Add(c.dir, c.file, "payload");
            packet.Add("Good", "ok.txt", "payload");  // a harmless file beside it is not written either
            packet.Finish();
        }
        tree.insert("evil.q2p");
        EXPECT_FALSE(t.Manager().AddPacket("evil.q2p", true)) << c.what;
        EXPECT_EQ(test::ListTree(before), tree) << c.what;
        EXPECT_FALSE(fs::exists(before.parent_path() / "escape")) << c.what;
        EXPECT_FALSE(fs::exists(before.parent_path() / "escape.txt")) << c.what;
        // Keeps the packet out of the next pass's starting tree.
        fs::remove("evil.q2p");
    }
}

TEST_F(Install, NoSymbolicLinkInsideCustomIsFollowed) {
    // A link left in Custom by hand or by another program, pointing out of the game folder.
    struct Case {
        const char* what;
        const char* link;  // made to point at the outside folder
        const char* rootName;
        const char* dir;
    } cases[] = {
        {"the mission folder", "Custom/Missions/m", "Custom/Missions/m", ""},
        {"a folder in the middle", "Custom/Missions", "Custom/Missions/m", "Scripts"},
        {"a folder of the packet", "Custom/Missions/m/Sounds", "Custom/Missions/m", "Sounds"},
        {"a link of another case", "Custom/missions", "Custom/Missions/m", ""},
    };
    test::TempDir outsideFolder;
    const fs::path outside = outsideFolder.path() / "outside";
    for (const Case& c : cases) {
        // remove_all deletes a symbolic link itself and does not follow it, so the outside folder
        // is cleared separately.
        fs::remove_all("Custom");
        fs::remove_all(outside);
        fs::create_directories(outside);
        // The folders above the link are real ones, so the link is the only way out of Custom. In
        // the last case it is spelled "missions" while the packet says "Missions", so a check of
        // the exact spelling alone would miss it.
        fs::create_directories(fs::path(c.link).parent_path());
        fs::create_directory_symlink(outside, c.link);
        {
            test::HandMadePacket packet("evil.q2p", c.rootName, true);
            packet.Add(c.dir, "x.txt", "payload");
            packet.Finish();
        }
        EXPECT_FALSE(t.Manager().AddPacket("evil.q2p", true)) << c.what;
        // An empty folder shows that not even a subfolder such as Scripts was made through the
        // link.
        EXPECT_TRUE(fs::is_empty(outside)) << c.what;
    }
}

TEST_F(Install, OwnPacketsMayWriteAnywhereBelowTheWorkingFolder) {
    test::HandMadePacket packet("own.q2p", "Rooms", false);
    packet.Add("", "r.txt", "room");
    // The packet object is still alive during the installs below, so its bytes must be readable on
    // disk once Finish returns.
    packet.Finish();
    EXPECT_FALSE(t.Manager().AddPacket("own.q2p", true));  // wrong kind: the index does not verify
    EXPECT_TRUE(t.Manager().AddPacket("own.q2p", false));
    EXPECT_EQ(test::ReadFile("Rooms/r.txt"), "room");
}

TEST_F(Install, MountedPacketsSurviveAnInstall) {
    test::WriteFile("Texts/t.txt", "mounted");
    Pack("Texts", "Texts.q2p");
    ASSERT_TRUE(t.Manager().LoadPacket("Texts.q2p", false));
    test::WriteFile("Custom/Missions/m/a.txt", "a");
    Pack("Custom/Missions/m", "m.q2p", true);
    // Puts the entry into the lookup cache before the install, so the read afterwards shows that
    // the cached entry still works.
    EXPECT_TRUE(t.Manager().FileExists("Texts/t.txt"));  // cached lookup
    EXPECT_TRUE(t.Manager().AddPacket("m.q2p", true));
    EXPECT_EQ(t.Manager().ReadFile("Texts/t.txt").value_or(""), "mounted");
    // Only Texts.q2p counts; the installed packet does not stay mounted.
    EXPECT_EQ(t.Manager().GetPacketCount(), 1u);
}

TEST_F(Install, CreatingCampaignAndMissionPackets) {
    test::WriteFile("Custom/Campaigns/Deep Sea/map.txt", "map");
    EXPECT_NE(tools.CreateCampaignPacket("Deep Sea").find("\nFAILED\n"), std::string::npos);  // no output folder
    fs::create_directories("Custom/CreatedPackets");
    const std::string log = tools.CreateCampaignPacket("Deep Sea");
    // The first line of the log names the packet and the pattern it is made from; the last line
    // gives the result, "OK" or "FAILED".
    EXPECT_EQ(log.substr(0, log.find('\n')),
              "Creating packet Custom/CreatedPackets/campaign_Deep Sea.q2p from Custom/Campaigns/Deep Sea/*.*");
    EXPECT_EQ(log.substr(log.size() - 4), "\nOK\n");
    // Packets made by these tools are of the custom kind, hence true.
    ASSERT_TRUE(t.Manager().LoadPacket("Custom/CreatedPackets/campaign_Deep Sea.q2p", true));
    EXPECT_EQ(t.Manager().ReadFile("Custom/Campaigns/Deep Sea/map.txt").value_or(""), "map");

    // Names that are empty, are ".." or hold a slash or backslash are refused, since the name
    // becomes part of both the source and the packet path.
    for (const char* name : {"..", "../Campaigns", "a/b", "a\\b", ""}) {
        const std::string bad = tools.CreateMissionPacket(name);
        EXPECT_EQ(bad.substr(bad.size() - 8), "\nFAILED\n") << name;
    }
    // The one entry is the campaign packet, so the refused names left no file here.
    EXPECT_EQ(test::ListTree("Custom/CreatedPackets").size(), 1u);
}

TEST_F(Install, StandardPacketsAllTried) {
    test::WriteFile("Scripts/base.lua", "base");
    Pack("Scripts", "Scripts/Scripts.q2p");
    EXPECT_FALSE(tools.LoadStandardPackets());  // six of seven are missing
    // The loose Scripts/base.lua is still there, but the manager's own lookups see only mounted
    // packets. So this packet stayed mounted although the call as a whole returned false.
    EXPECT_EQ(t.Manager().ReadFile("scripts/BASE.lua").value_or(""), "base");
}

}  // namespace
