/*
 * Checks the shared helpers for strings, geometry and folders against fixed values, mostly at
 * their edges: empty input, ranges and segments of zero length, missing separators, links and
 * names in another case. The string and geometry helpers work on their arguments alone, several
 * changing a string or output variable in place. The folder tests act on real files and therefore
 * create a PacketTest before touching the disk.
 */
#include "data/utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "packet_fixture.h"

namespace fs = std::filesystem;

namespace {

TEST(Strings, HashCaseTrimTokensReplace) {
    EXPECT_EQ(StringHash(""), 0u);
    EXPECT_EQ(StringHash("a"), 97u);
    // The hash is multiplied by 65599 before the next byte is added, here 97 * 65599 + 98 =
    // 6363201.
    EXPECT_EQ(StringHash("ab"), 97u * 65599u + 98u);
    // The byte 0xFF counts as -1, which wraps to 0xFFFFFFFF in 32 bits.
    EXPECT_EQ(StringHash("\xFF"), 0xFFFFFFFFu);  // bytes are signed
    EXPECT_EQ(StringHash("Rooms/Room01.txt"), StringHash("Rooms/Room01.txt"));

    EXPECT_TRUE(EqualNoCase("Custom/ABC", "custom/abc"));
    EXPECT_FALSE(EqualNoCase("abc", "abcd"));
    EXPECT_FALSE(EqualNoCase("\xC4", "\xE4"));  // ASCII only
    std::string lower = "MiXeD \xC4";
    ToLower(lower);
    EXPECT_EQ(lower, "mixed \xC4");

    // Spaces are the one thing trimmed, so a tab stays and also protects what is next to it:
    // space, tab, space becomes a lone tab.
    const std::pair<std::string, std::string> trims[] = {
        {"  a b  ", "a b"}, {"\tx\t", "\tx\t"}, {"    ", ""}, {"", ""}, {" \t ", "\t"}};
    for (const auto& [in, out] : trims) {
        std::string s = in;
        TrimSpaces(s);
        EXPECT_EQ(s, out) << '"' << in << '"';
    }

    std::string source = "a;b;c";
    EXPECT_EQ(PopToken(source, ';'), "a");
    EXPECT_EQ(source, "b;c");
    source = "alone";
    // Without a separator the whole string is the token and the source is left empty, which lets a
    // caller loop until nothing remains.
    EXPECT_EQ(PopToken(source, ';'), "alone");
    EXPECT_EQ(source, "");

    std::string path = "a\\b\\c";
    ReplaceChar(path, '\\', "/");
    EXPECT_EQ(path, "a/b/c");
    ReplaceChar(path, '/', "--");
    EXPECT_EQ(path, "a--b--c");

    // The hash of x is 120. It is turned into a signed 32-bit value and then widened to long, the
    // type that %ld expects.
    EXPECT_EQ(FormatString("%s/%ld_%04d.%s", "Saves", long(int32_t(StringHash("x"))), 7, "q2s"), "Saves/120_0007.q2s");
    EXPECT_EQ(FormatString("%d", 5), "5");
    // Output is cut rather than refused: two million characters shrink to 999999.
    EXPECT_EQ(FormatString("%s", std::string(2000000, 'x').c_str()).size(), 999999u);
}

TEST(Geometry, Interpolation) {
    // The arguments are the two values, the two ends of the range and the position. A range may
    // run backwards: from 100 to 0, position 150 is still before the start and gives the first
    // value.
    EXPECT_FLOAT_EQ(InterpolateLinear(0, 10, 100, 0, 150), 0);
    EXPECT_FLOAT_EQ(InterpolateLinear(0, 10, 100, 0, 50), 5);
    EXPECT_FLOAT_EQ(InterpolateLinear(0, 10, 0, 100, -5), 0);
    // Both ends are 7, so there is no length to divide by and the first value is returned.
    EXPECT_FLOAT_EQ(InterpolateLinear(3, 10, 7, 7, 100), 3);
    EXPECT_NEAR(InterpolateSinus(0, 10, 0, 100, 50), 5, 1e-5);
    EXPECT_NEAR(InterpolateSinus(2, 10, 0, 100, 0), 2, 1e-5);
    EXPECT_NEAR(InterpolateSinus(2, 10, 0, 100, 100), 10, 1e-5);
    EXPECT_LT(InterpolateSinus(0, 10, 0, 100, 25), InterpolateLinear(0, 10, 0, 100, 25));  // eases in
}

TEST(Geometry, AnglesAndDistances) {
    struct Case {
        float x, y, degrees;
    };
    // Angles grow clockwise from straight up, with y pointing down, so (1, -1) is 45 degrees. A
    // zero vector has no direction and yields 90 by convention.
    const Case angles[] = {{0, -1, 0}, {1, 0, 90}, {0, 1, 180}, {-1, 0, 270}, {1, -1, 45}, {-1, -1, 315}, {0, 0, 90}};
    for (const Case& c : angles)
        EXPECT_NEAR(GetVectorAngleDeg(c.x, c.y), c.degrees, 1e-3) << c.x << "," << c.y;
    for (float a = 0; a < 6.28f; a += 0.1f) {
        // Sine and negated cosine give the unit vector at angle a. The result has to stay below a
        // full turn, even close to it.
        float angle = GetVectorAngle(std::sin(a), -std::cos(a));
        EXPECT_GE(angle, 0);
        EXPECT_LT(angle, 6.2831855f);
    }

    EXPECT_FLOAT_EQ(GetPointLineDistance(0, 5, -10, 0, 10, 0), 5);
    EXPECT_FLOAT_EQ(GetPointLineDistance(100, 5, -10, 0, 10, 0), 5);  // the line goes on
    float t = -1;
    // The nearest point is the end (10, 0), which leaves 90 across and 5 down. Unclamped, the
    // position along the segment would be 110 / 20 = 5.5, and t may be that or 1.
    EXPECT_FLOAT_EQ(GetPointSegmentDistanceEx(100, 5, -10, 0, 10, 0, t), std::hypot(90.0f, 5.0f));
    EXPECT_GE(t, 1);
    // From the end (-10, 0) the offsets are 3 and 4, hence 5.
    EXPECT_FLOAT_EQ(GetPointSegmentDistanceEx(-13, 4, -10, 0, 10, 0, t), 5);
    EXPECT_LE(t, 0);
    EXPECT_FLOAT_EQ(GetPointSegmentDistance(5, -2, 0, 0, 10, 0), 2);
    float nx = 0, ny = 0;
    EXPECT_FLOAT_EQ(GetNearestPointOnSegment(5, -2, 0, 0, 10, 0, t, nx, ny), 2);
    EXPECT_FLOAT_EQ(t, 0.5f);
    EXPECT_FLOAT_EQ(nx, 5);
    EXPECT_FLOAT_EQ(ny, 0);
    // A segment of zero length is its point.
    EXPECT_FLOAT_EQ(GetNearestPointOnSegment(3, 4, 0, 0, 0, 0, t, nx, ny), 5);
    EXPECT_FLOAT_EQ(t, 0);
    EXPECT_FLOAT_EQ(GetPointLineDistance(3, 4, 0, 0, 0, 0), 5);
}

TEST(Folders, CellSizeFromGraphicPaths) {
    struct Case {
        const char* path;
        int dx, dy;
    };
    // The first number is the width and the second the height. A missing second number repeats the
    // first, and without a first one both are 20. Zero is a number like any other.
    const Case cases[] = {
        {"Graphics/x30/x45/fish", 30, 45}, {"Graphics/x30/x30", 30, 30},    {"Graphics/x45/fish", 45, 45},
        {"Graphics/fish", 20, 20},         {"Graphics/x30/xa/x40", 30, 30},  // the second component has no digits
        {"Graphics/xray/x40", 20, 20},                                       // only the first "/x" counts
        {"Graphics/x/x", 20, 20},          {"Graphics/x0", 0, 0},           {"", 20, 20},
    };
    for (const Case& c : cases) {
        // Starting from -1 exposes an output that was never written, as no case expects that
        // value.
        int32_t dx = -1, dy = -1;
        GetDXYFromPath(c.path, dx, dy);
        EXPECT_EQ(dx, c.dx) << c.path;
        EXPECT_EQ(dy, c.dy) << c.path;
    }
    int32_t dx = 0, dy = 0;
    // An empty first path lets the second decide; below, the first path has a size of its own and
    // wins.
    GetDXYFromPaths("", "a/x25", dx, dy);
    EXPECT_EQ(dx, 25);
    GetDXYFromPaths("a/x35", "a/x25", dx, dy);
    EXPECT_EQ(dy, 35);
}

TEST(Folders, PathsAndFolders) {
    EXPECT_EQ(GetPathDir("Rooms/Sub/a.txt"), "Rooms/Sub/");
    EXPECT_EQ(GetPathDir("Rooms\\a.txt"), "Rooms\\");
    // A bare file name comes back whole, not as an empty folder.
    EXPECT_EQ(GetPathDir("a.txt"), "a.txt");
    EXPECT_EQ(GetUserDataFolder(), "");
    const std::string temp = GetTempFolder();
    ASSERT_FALSE(temp.empty());
    EXPECT_EQ(temp.back(), '/');
    EXPECT_TRUE(fs::is_directory(temp));

    test::PacketTest t;
    MakeDirs("A/B/C");
    MakeDirs("a/b/c/D");  // case-blind: lands inside A/B/C
    EXPECT_TRUE(fs::is_directory("A/B/C/D"));
    EXPECT_FALSE(FolderHasFiles("A/B/C/D/*.*"));
    test::WriteFile("A/B/C/D/placeholder.txt", "");
    // A folder that holds nothing but the empty placeholder.txt still counts as having no files.
    EXPECT_FALSE(FolderHasFiles("A/B/C/D/*.*"));
    test::WriteFile("A/B/C/D/pkg.q2p", "x");
    EXPECT_TRUE(FolderHasFiles("a/b/c/d/*.*"));
    EXPECT_FALSE(FolderHasFiles("A/B/C/D/*.txt2"));
    EXPECT_TRUE(FolderHasFiles("A/B/*.*"));  // a folder counts
}

TEST(Folders, RemovalDoesNotFollowLinks) {
    test::PacketTest t;
    test::WriteFile("keep/precious.txt", "precious");
    test::WriteFile("doomed/a/b.txt", "b");
    // If removal went through this link, precious.txt would be lost; the link itself has to go
    // with its folder.
    fs::create_symlink(fs::absolute("keep"), "doomed/a/link");
    fs::create_symlink(fs::absolute("keep"), "linked");
    EXPECT_FALSE(RemoveDirRecursive("linked"));  // a link is not a folder
    EXPECT_TRUE(fs::exists("linked"));
    EXPECT_TRUE(RemoveDirRecursive("DOOMED"));
    EXPECT_FALSE(fs::exists("doomed"));
    EXPECT_EQ(test::ReadFile("keep/precious.txt"), "precious");
    EXPECT_FALSE(RemoveDirRecursive("doomed"));
}

TEST(FatalErrorDeathTest, ShowsTheMessageAndExitsWithOne) {
    // The call ends the process, so gtest runs it in a child and matches the text against what the
    // child wrote to stderr.
    EXPECT_EXIT(FatalError("the room table is broken"), ::testing::ExitedWithCode(1), "the room table is broken");
}

}  // namespace
