/*
 * Checks that fonts load from a face name or from a small text descriptor, that bad descriptors
 * leave a font unloaded but usable, and that text is drawn where it is asked for. The descriptor
 * tests write their files into a temporary directory through Write and open them with ImageFont.
 * SysFont serves as the yardstick for sizes and for the fallback face.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/font.h"
#include "framework/font_files.h"
#include "framework/graphics.h"
#include "platform/files.h"
#include "support/temp_dir.h"

namespace Sexy {
namespace {

// The text may hold any bytes, zeros included, so it also carries whole font files. A failed save
// is reported as a test failure, and the path is returned either way.
std::string Write(const test::TempDir& dir, const std::string& name, const std::string& text) {
    const std::string path = (dir.path() / name).string();
    EXPECT_TRUE(platform::SaveFileAtomically(path, text));
    return path;
}

TEST(Font, SansSerifFallbackIsAlwaysThere) {
    SysFont font("SansSerif", 14);
    ASSERT_TRUE(font.IsLoaded());
    EXPECT_GT(font.GetAscent(), 8);
    EXPECT_GE(font.GetHeight(), font.GetAscent());
    EXPECT_EQ(font.StringWidth(""), 0);
    // Widths simply add up, with no kerning between letters.
    EXPECT_EQ(font.StringWidth("ab"), font.StringWidth("a") + font.StringWidth("b"));
    EXPECT_GT(font.StringWidth("WWW"), font.StringWidth("iii"));
    SysFont unknown("NoSuchFaceAnywhere", 14);
    EXPECT_TRUE(unknown.IsLoaded());
    EXPECT_EQ(unknown.StringWidth("abc"), font.StringWidth("abc"));
}

TEST(Font, DescriptorNamesAFileBesideItOrOnTheSystem) {
    test::TempDir dir;
    const auto system = FindSystemFont("dejavusans.ttf");
    ASSERT_TRUE(system);
    // Only Face.ttf lies beside the descriptors, so the second one must find its file among the
    // system fonts. Equal widths show that both reach the same face at the same size.
    Write(dir, "Face.ttf", platform::ReadWholeFile(system->string()).value());
    const std::string beside = Write(dir, "beside.txt", "# our face\r\nfile Face.ttf\r\nsize 20\r\n");
    // Extra blanks, other letter case and an unknown key must not stop the loading, nor may the
    // comment and the CRLF line ends of the first descriptor.
    const std::string named = Write(dir, "named.txt", "file   DejaVuSans.ttf  \nsize 20\nunknown key\n");
    ImageFont a(beside), b(named);
    ASSERT_TRUE(a.IsLoaded());
    ASSERT_TRUE(b.IsLoaded());
    EXPECT_EQ(a.StringWidth("Quelpin"), b.StringWidth("Quelpin"));
    EXPECT_GT(a.GetHeight(), SysFont("SansSerif", 14).GetHeight());
    const auto copy = a.Duplicate();
    EXPECT_EQ(copy->StringWidth("Quelpin"), a.StringWidth("Quelpin"));
}

TEST(Font, DamagedOrHugeDescriptorsDoNotLoad) {
    // The array's size keeps the zero bytes inside the literal, where a plain C string would end
    // at the first; the - 1 drops only the final terminator.
    static const char kGarbage[] = "\x00\xff\x10 file\x00size";
    test::TempDir dir;
    Write(dir, "broken.ttf", std::string(5000, '\x42'));
    const std::pair<const char*, std::string> bad[] = {
        {"empty", ""},
        {"no file", "size 12\n"},
        {"no size", "file DejaVuSans.ttf\n"},
        {"size not a number", "file DejaVuSans.ttf\nsize twelve\n"},
        {"size out of range", "file DejaVuSans.ttf\nsize 100000\n"},
        {"missing font file", "file NoSuchFont.ttf\nsize 12\n"},
        {"damaged font file", "file broken.ttf\nsize 12\n"},
        {"binary garbage", std::string(kGarbage, sizeof kGarbage - 1)},
        {"huge", "file DejaVuSans.ttf\nsize 12\n" + std::string(1 << 20, '#')},
    };
    for (const auto& [what, text] : bad) {
        ImageFont font(Write(dir, "font.txt", text));
        // A font that did not load still answers, with zero for width and height.
        EXPECT_FALSE(font.IsLoaded()) << what;
        EXPECT_EQ(font.StringWidth("abc"), 0) << what;
        EXPECT_EQ(font.GetHeight(), 0) << what;
    }
    EXPECT_FALSE(ImageFont((dir.path() / "absent.txt").string()).IsLoaded());
}

TEST(Font, DrawStringPutsTheBaselineAtY) {
    MemoryImage dest(80, 40);
    Graphics g(&dest);
    SysFont font("SansSerif", 16);
    g.SetFont(&font);
    g.SetColor(Color(255, 0, 0));
    g.DrawString("Hx\xe9", 5, 25);  // "é" in Windows-1252
    // The limits start inside out, so the first drawn pixel sets all four. If nothing is drawn,
    // bottom stays -1 and the check below fails.
    int top = 40, bottom = -1, left = 80, right = -1;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 80; ++x) {
            const uint32_t p = dest.GetBits()[y * 80 + x];
            if (p == 0)
                continue;
            // Alpha is masked off because it varies at smoothed edges, while the colour must stay
            // pure red.
            EXPECT_EQ(p & 0xFFFFFF, 0xFF0000u) << x << "," << y;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            left = std::min(left, x);
            right = std::max(right, x);
        }
    // The baseline y = 25 is the boundary below the letters, so their last row is 24.
    EXPECT_EQ(bottom, 24);  // "H" and "x" stand on the baseline
    EXPECT_GE(top, 25 - font.GetAscent());
    EXPECT_GE(left, 5);
    EXPECT_LE(right, 5 + font.StringWidth("Hx\xe9"));
}

}  // namespace
}  // namespace Sexy
