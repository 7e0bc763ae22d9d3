// Pixel operations of the game's image.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>

#include "data/packet.h"
#include "data/packet_manager.h"
#include "graphics/image.h"
#include "graphics/sprite.h"
#include "graphics/sprite_set.h"
#include "graphics_fixture.h"
#include "platform/missing_files.h"

namespace {

using gfxtest::PixelAt;
using gfxtest::SolidImage;

// Red alone decides, but the whole pixel is copied. The source lies at x 1 and 2: at 1 the reds
// are equal and it wins, at 2 its 255 loses against 128.
TEST(Image, ComposeMinRedKeepsTheDarkerPixelAndSkipsOutside) {
    auto dest = SolidImage(3, 1, 0xFF800000u);  // red 128
    auto src = SolidImage(2, 1, 0xFF80FF00u);   // red 128, green 255: equal red, the source wins
    src->GetBits()[1] = 0xFFFF0000u;            // red 255: darker dest stays
    dest->ComposeMinRed(src.get(), 1, 0);
    EXPECT_EQ(PixelAt(*dest, 0, 0), 0xFF800000u);
    EXPECT_EQ(PixelAt(*dest, 1, 0), 0xFF80FF00u);
    EXPECT_EQ(PixelAt(*dest, 2, 0), 0xFF800000u);

    auto lighter = SolidImage(1, 1, 0xFF100000u);
    dest->ComposeMinRed(lighter.get(), 2, 0);
    EXPECT_EQ(PixelAt(*dest, 2, 0), 0xFF100000u);
    dest->ComposeMinRed(lighter.get(), 5, 5);  // wholly outside: nothing changes, nothing breaks
    dest->ComposeMinRed(lighter.get(), -1, 0);
    EXPECT_EQ(PixelAt(*dest, 0, 0), 0xFF800000u);
}

// Pixels are multiplied as fractions of 255, then scaled, and only where the source lies: x 0
// keeps its colour.
TEST(Image, BlendScaledMultipliesThenScales) {
    auto dest = SolidImage(2, 1, 0xFFC86400u);  // (200, 100, 0)
    auto src = SolidImage(1, 1, 0xFF808080u);   // half grey
    dest->BlendScaled(src.get(), 1, 0, 2.0f);
    EXPECT_EQ(PixelAt(*dest, 0, 0), 0xFFC86400u);
    // 200 * 128 / 255 = 100 -> 200; 100 -> 50 -> 100; alpha from the source.
    EXPECT_EQ(PixelAt(*dest, 1, 0), 0xFFC86400u);
    // Works on the result of the first call, which equals the start: 200 -> 100 -> 50 (0x32) and
    // 100 -> 50 -> 25 (0x19).
    dest->BlendScaled(src.get(), 1, 0, 0.5f);
    EXPECT_EQ(PixelAt(*dest, 1, 0), 0xFF321900u);
}

// The colour comes from the other image, while the alpha is the image's own, inverted: 255 - 0x40
// = 0xBF. With a different size nothing is changed at all.
TEST(Image, SetColorInvertAlphaNeedsEqualSizes) {
    auto dest = SolidImage(2, 2, 0x40112233u);
    auto other = SolidImage(2, 2, 0xFFAABBCCu);
    auto wrongSize = SolidImage(3, 2, 0xFFAABBCCu);
    dest->SetColorInvertAlpha(wrongSize.get());
    EXPECT_EQ(PixelAt(*dest, 1, 1), 0x40112233u);
    dest->SetColorInvertAlpha(other.get());
    EXPECT_EQ(PixelAt(*dest, 1, 1), 0xBFAABBCCu);
}

// The counterpart: the colour stays and the alpha comes from the mask, inverted: 255 - 0x30 =
// 0xCF. A smaller mask has no pixel for (1, 1), so it is refused as a whole.
TEST(Image, SetInvertedAlphaFromRefusesASmallerImage) {
    auto dest = SolidImage(2, 2, 0xFF112233u);
    auto small = SolidImage(1, 1, 0x00000000u);
    dest->SetInvertedAlphaFrom(small.get());
    EXPECT_EQ(PixelAt(*dest, 1, 1), 0xFF112233u);
    auto mask = SolidImage(2, 2, 0x30FFFFFFu);
    dest->SetInvertedAlphaFrom(mask.get());
    EXPECT_EQ(PixelAt(*dest, 0, 0), 0xCF112233u);
}

// Border pixels lack some neighbours and stay as they are, but they still count towards the pixels
// inside.
TEST(Image, BlurWeighsInteriorPixelsAndKeepsTheBorder) {
    auto image = SolidImage(3, 3, 0x00000000u);
    image->GetBits()[4] = 0xFFFFFFFFu;  // the centre
    image->GetBits()[1] = 0x10101010u;  // top middle
    image->Blur();
    // Centre: (255 * 4 + 16 * 2) / 16 per channel = 65.
    EXPECT_EQ(PixelAt(*image, 1, 1), 0x41414141u);
    EXPECT_EQ(PixelAt(*image, 1, 0), 0x10101010u);
    EXPECT_EQ(PixelAt(*image, 0, 0), 0u);

    // In a 2 x 2 image every pixel is on the border, so the blur has nothing to change.
    auto tiny = SolidImage(2, 2, 0x12345678u);
    tiny->GetBits()[3] = 0xFFFFFFFFu;
    tiny->Blur();
    EXPECT_EQ(PixelAt(*tiny, 0, 0), 0x12345678u);
    EXPECT_EQ(PixelAt(*tiny, 1, 1), 0xFFFFFFFFu);
}

TEST(Image, PixelAccessOutsideTheImageIsIgnored) {
    auto image = SolidImage(2, 2, 0x01020304u);
    CColor out(9, 9, 9, 9);
    // x = 2 would land on index 2, which is pixel (0, 1) in the buffer, so coordinates must be
    // checked one by one and not just the index.
    EXPECT_FALSE(image->GetBitsPixel(2, 0, image->GetBits(), &out));
    EXPECT_FALSE(image->GetBitsPixel(0, -1, image->GetBits(), &out));
    EXPECT_EQ(out, CColor(9, 9, 9, 9));
    EXPECT_TRUE(image->GetBitsPixel(1, 1, image->GetBits(), &out));
    // CColor takes red, green, blue, alpha, while the packed form has alpha on top: 0x01020304 is
    // alpha 1, red 2, green 3, blue 4.
    EXPECT_EQ(out, CColor(2, 3, 4, 1));
    image->SetBitsPixel(2, 2, image->GetBits(), CColor(255, 0, 0, 255));
    // Values are packed without clamping: 300 is 0x12C, so its upper bit spills into the alpha
    // byte, which was 0 and becomes 1.
    image->SetBitsPixel(1, 0, image->GetBits(), CColor(300, 0, 0, 0));
    EXPECT_EQ(PixelAt(*image, 1, 0), 0x012C0000u);
}

TEST(Image, BltAndFillRectStayInsideTheImage) {
    auto dest = SolidImage(4, 4, 0xFF000000u);
    auto src = SolidImage(3, 3, 0xFFFFFFFFu);
    // Covers x 2 to 4 and y -1 to 1, of which x 2 to 3 and y 0 to 1 lie inside. The checks below
    // take pixels on both sides of that edge.
    dest->Blt(src.get(), 2, -1, CColor(255, 255, 255, 255), 0);
    EXPECT_EQ(PixelAt(*dest, 3, 0), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(*dest, 2, 1), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(*dest, 1, 0), 0xFF000000u);
    EXPECT_EQ(PixelAt(*dest, 2, 2), 0xFF000000u);
    dest->FillRect(-100, -100, 1000, 1000, CColor(0, 0, 255, 255), 0);
    EXPECT_EQ(PixelAt(*dest, 3, 3), 0xFF0000FFu);
    dest->Blt(nullptr, 0, 0, CColor(), 0);
}

TEST(Image, BltClippedCutsAPictureIntoPieces) {
    auto picture = SolidImage(4, 2, 0xFF000000u);
    picture->GetBits()[2] = 0xFFFF0000u;  // (2, 0)
    picture->GetBits()[7] = 0xFF00FF00u;  // (3, 1)
    auto piece = SolidImage(2, 2, 0u);
    // A negative offset selects the part to cut out: at -2, column 2 of the picture lands in
    // column 0 of the piece, so (2, 0) goes to (0, 0) and (3, 1) to (1, 1).
    piece->BltClipped(picture.get(), -2, 0, CColor(255, 255, 255, 255), 0);
    EXPECT_EQ(PixelAt(*piece, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(*piece, 1, 1), 0xFF00FF00u);
}

// The original is changed after the copy, so shared pixels would show up as 0 here.
TEST(Image, CopyHoldsItsOwnPixels) {
    auto original = SolidImage(2, 1, 0x80FF0000u);
    CImage copy(*original);
    original->GetBits()[0] = 0;
    EXPECT_EQ(copy.GetWidth(), 2);
    EXPECT_EQ(PixelAt(copy, 0, 0), 0x80FF0000u);
}

TEST(Image, MissingFilesGiveNull) {
    EXPECT_EQ(CImage_GetImageAdopt("no/such/file.png", true), nullptr);
    EXPECT_EQ(CImage::GetImageFromPacket("no/such/file.png", true), nullptr);
    // A failed load leaves the image empty, with no size and no pixels, so callers can test for
    // either.
    CImage image;
    EXPECT_FALSE(image.Load("no/such/file.png", true));
    EXPECT_EQ(image.GetWidth(), 0);
    EXPECT_EQ(image.GetBits(), nullptr);
}

}  // namespace

namespace {

// The last argument asks for the second tint pass. White times 128 / 255 gives 128 (0x80), and
// once more gives 64 (0x40).
TEST(Image, TwoPassStretchTintsTwice) {
    auto white = gfxtest::SolidImage(2, 2, 0xFFFFFFFFu);
    auto once = gfxtest::SolidImage(4, 4, 0xFF000000u);
    auto twice = gfxtest::SolidImage(4, 4, 0xFF000000u);
    const CColor half(128, 128, 128, 255);
    once->BltStretched(white.get(), 0, 0, 4, 4, half, 0, false);
    twice->BltStretched(white.get(), 0, 0, 4, 4, half, 0, true);
    EXPECT_EQ(gfxtest::PixelAt(*once, 2, 2), 0xFF808080u);
    EXPECT_EQ(gfxtest::PixelAt(*twice, 2, 2), 0xFF404040u);
}

TEST(Image, BltTransformMapsTheWholeSourceAndIgnoresNull) {
    auto dest = gfxtest::SolidImage(8, 8, 0xFF000000u);
    auto src = gfxtest::SolidImage(3, 3, 0xFFFF0000u);
    CTransform2D m;
    // The matrix places the middle of the source, not its corner: 3 pixels about 4 cover 3 to 5 on
    // both axes.
    m.Translate(4, 4);
    // Comes first, while the image is still black, so anything drawn for a null source would be
    // seen.
    dest->BltTransform(nullptr, m, CColor(255, 255, 255, 255), 0, false);
    EXPECT_EQ(gfxtest::PixelAt(*dest, 4, 4), 0xFF000000u);
    dest->BltTransform(src.get(), m, CColor(255, 255, 255, 255), 0, false);
    // Three pixels wide about (4, 4): nine red pixels there, nothing elsewhere.
    int red = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            red += gfxtest::PixelAt(*dest, x, y) == 0xFFFF0000u;
    EXPECT_EQ(red, 9);
    EXPECT_EQ(gfxtest::PixelAt(*dest, 4, 4), 0xFFFF0000u);
    EXPECT_EQ(gfxtest::PixelAt(*dest, 7, 7), 0xFF000000u);
}

}  // namespace

namespace {

// Rooms, scripts and packets name the images, sprites and frames of sprite sets: the one image loader
// takes a name inside the game's folders only (a full path or a ".." that climbs out, even to come
// back, is a missing file), and reads only a regular file (a pipe or a device is missing too).
class ImageNames : public gfxtest::CacheTest {};

TEST_F(ImageNames, OnlyRegularFilesNamedInsideTheGameFoldersLoad) {
    gfxtest::WriteSolidPng("Graphics/a.png", 2, 2, 0xFF204060u);
    gfxtest::WriteSolidPng("Set/0000.png", 2, 2, 0xFF204060u);
    // Opening a pipe for reading waits for a writer, and there is none. A loader that didn't check
    // the file type first would hang here.
    ASSERT_EQ(mkfifo("Graphics/pipe.png", 0600), 0);
    std::vector<std::string> missing;
    platform::SetMissingFileObserver([&](const std::string& name) { missing.push_back(name); });
    // The working folder's own name, needed for paths that climb out with ".." and come back to
    // the same existing file.
    const std::string here = dir.path().filename().string();
    // Each name leads to something that exists, so a refusal is due to the form of the name or the
    // kind of file, not to absence. Backslashes count as separators too.
    for (const std::string& name : std::vector<std::string>{
             (dir.path() / "Graphics/a.png").string(), "../" + here + "/Graphics/a.png",
             "Graphics\\..\\..\\" + here + "\\Graphics\\a.png", "/dev/zero", "Graphics/pipe.png"}) {
        missing.clear();
        EXPECT_EQ(std::unique_ptr<CImage>(CImage_GetImageAdopt(name, true)), nullptr) << name;
        EXPECT_EQ(std::unique_ptr<CImage>(CImage::GetImageFromPacket(name, true)), nullptr) << name;
        EXPECT_EQ(spriteCache.GetOrLoad(name, sg_room), nullptr) << name;
        // Three entry points were asked, and each must report once, with the name just as it was
        // given.
        EXPECT_EQ(missing, std::vector<std::string>(3, name)) << "reported as a missing file";
    }
    // A refused folder still gives a set, but one without frames, so the result may be used
    // without a null check.
    EXPECT_EQ(setCache.GetOrLoad((dir.path() / "Set").string(), 0, 0, 1)->GetFramesCount(), 0);
    EXPECT_EQ(setCache.GetOrLoad("../" + here + "/Set", 0, 0, 1)->GetFramesCount(), 0);
    // The observer refers to the local `missing`, so it is taken out before that goes away.
    platform::SetMissingFileObserver({});
    // The same folder under its plain name has its frame, so the zeros above come from the names.
    EXPECT_EQ(setCache.GetOrLoad("Set", 0, 0, 1)->GetFramesCount(), 1);
    EXPECT_NE(spriteCache.GetOrLoad("Graphics/../Graphics/a.png", sg_room), nullptr) << "a climb that stays inside";
}

class PackedImage : public gfxtest::CacheTest {};

TEST_F(PackedImage, IsDecodedFromThePacketWithoutTouchingTheDisk) {
    gfxtest::WriteSolidPng("Graphics/packed.png", 3, 2, 0xFF204060u);
    std::ostringstream log;
    ASSERT_TRUE(CPacket::Create("images.q2p", "Graphics/*.*", log, false)) << log.str();
    // With the loose file gone, the packet is the one place the picture can come from.
    std::filesystem::remove_all("Graphics");
    // Not passed to the loader below, which finds the packets of this manager by itself; it must
    // outlive those calls.
    CPacketManager packets;
    ASSERT_TRUE(packets.LoadPacket("images.q2p", false));
    ASSERT_TRUE(packets.FileExists("Graphics/packed.png"));

    std::unique_ptr<CImage> image(CImage::GetImageFromPacket("Graphics/packed.png", true));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetWidth(), 3);
    // The last pixel of the last row, so a decode that stopped early would show.
    EXPECT_EQ(gfxtest::PixelAt(*image, 2, 1), 0xFF204060u);
    // Nothing was extracted beside the packet or into the temporary folder's shared name.
    EXPECT_FALSE(std::filesystem::exists(CPacketManager::GetTempFileName("Graphics/packed.png")));
    // Loose files are still read when no packet holds the name.
    gfxtest::WriteSolidPng("Graphics/loose.png", 1, 1, 0xFF00FF00u);
    std::unique_ptr<CImage> loose(CImage::GetImageFromPacket("Graphics/loose.png", true));
    ASSERT_NE(loose, nullptr);
}

}  // namespace
