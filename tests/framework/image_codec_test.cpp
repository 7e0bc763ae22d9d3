/*
 * Exercises the image codec by writing, loading and decoding PNG and JPEG data, in memory and
 * through files in a temporary directory. Helpers build the inputs: a small image with varied
 * alpha, a flat grey JPEG made with libjpeg, and a PNG that is little more than a header. The
 * tests then cover exact round trips, the search for a file extension, and damaged input, which
 * must give either no image or one with a positive size.
 */
#include <gtest/gtest.h>
#include <stdio.h>  // jpeglib.h needs FILE declared first
#include <zlib.h>

#include <jpeglib.h>

#include <random>
#include <string>
#include <vector>

#include "framework/image.h"
#include "platform/files.h"
#include "support/temp_dir.h"

namespace Sexy {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
    return platform::ReadWholeFile(path.string()).value();
}

MemoryImage Sample() {
    MemoryImage image(5, 3);
    // Alpha runs from 0 to 238 in steps of 17. The colour sum stays below 2^24 even at i = 14, so
    // it never spills into the alpha byte.
    for (int i = 0; i < 15; ++i)
        image.GetBits()[i] = uint32_t(i * 17) << 24 | uint32_t(i * 0x0B1D2F + 0x405060);
    image.GetBits()[3] = 0x00ABCDEF;  // colour under a clear pixel
    return image;
}

std::string EncodeJpeg(int w, int h) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // libjpeg reports errors through this handler even while the compressor is being created, so
    // it must be set first.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the output buffer and may replace it as it grows. The pointer and size are
    // final only after jpeg_finish_compress, and the caller must free the buffer.
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = JDIMENSION(w);
    info.image_height = JDIMENSION(h);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set before this call, and the
    // quality after it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    // One row of grey 200 serves for every scanline, as the picture is flat.
    std::vector<unsigned char> row(size_t(w) * 3, 200);
    while (info.next_scanline < info.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    std::string bytes(reinterpret_cast<char*>(out), size);
    jpeg_destroy_compress(&info);
    free(out);
    return bytes;
}

void PutBigEndian(std::string& s, uint32_t v) {
    for (int shift : {24, 16, 8, 0})
        s.push_back(char((v >> shift) & 255));
}

// A PNG whose header claims the given size and whose data is a stub.
std::string PngHeaderOnly(uint32_t w, uint32_t h) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string ihdr = "IHDR";
    PutBigEndian(ihdr, w);
    PutBigEndian(ihdr, h);
    // The explicit length keeps the zero bytes, at the first of which a plain C string would end.
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);
    // A PNG chunk length counts the data alone: 4 bytes of width, 4 of height and 5 more make 13,
    // without the type name.
    PutBigEndian(png, 13);
    png += ihdr;
    // The checksum covers the type name as well as the data, 17 bytes here. It is correct, so the
    // claimed size is what the decoder has to judge.
    PutBigEndian(png, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(ihdr.data()), uInt(ihdr.size()))));
    png += std::string("\0\0\0\0IEND\xae\x42\x60\x82", 12);
    return png;
}

TEST(ImageCodec, PngRoundTripKeepsColourUnderClearPixels) {
    test::TempDir dir;
    const MemoryImage image = Sample();
    const std::string path = (dir.path() / "out.png").string();
    ASSERT_TRUE(WritePng(image, path));
    const auto loaded = LoadImageFile(path);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->GetWidth(), 5);
    ASSERT_EQ(loaded->GetHeight(), 3);
    // PNG is lossless, so whole pixels must match, including the one with alpha 0 whose colour is
    // easily lost.
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(loaded->GetBits()[i], image.GetBits()[i]) << i;

    const std::string bytes = ReadAll(path);
    const auto decoded = DecodeImage(bytes.data(), bytes.size());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->GetBits()[3], 0x00ABCDEFu);
}

TEST(ImageCodec, NamesWithoutExtensionTryPngThenJpeg) {
    test::TempDir dir;
    ASSERT_TRUE(WritePng(Sample(), (dir.path() / "both.png").string()));
    // The JPEG is 2 pixels wide and the PNG 5, so the loaded width shows which of the two was
    // chosen.
    ASSERT_TRUE(platform::SaveFileAtomically((dir.path() / "both.jpg").string(), EncodeJpeg(2, 2)));
    ASSERT_TRUE(platform::SaveFileAtomically((dir.path() / "photo.jpg").string(), EncodeJpeg(7, 4)));

    const auto png = LoadImageFile((dir.path() / "both").string());
    ASSERT_TRUE(png);
    EXPECT_EQ(png->GetWidth(), 5);

    const auto jpeg = LoadImageFile((dir.path() / "photo").string());
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->GetWidth(), 7);
    EXPECT_EQ(jpeg->GetHeight(), 4);
    for (int i = 0; i < 28; ++i) {
        EXPECT_EQ(jpeg->GetBits()[i] >> 24, 255u);
        // JPEG is lossy, hence the tolerance of 2 around the grey of 200; alpha, which JPEG lacks,
        // must be exactly 255.
        EXPECT_NEAR(int((jpeg->GetBits()[i] >> 8) & 255), 200, 2);
    }
    EXPECT_FALSE(LoadImageFile((dir.path() / "missing").string()));
}

TEST(ImageCodec, DamagedTruncatedAndHugeFilesGiveNull) {
    test::TempDir dir;
    ASSERT_TRUE(WritePng(Sample(), (dir.path() / "good.png").string()));
    const std::string png = ReadAll(dir.path() / "good.png");
    const std::string jpeg = EncodeJpeg(16, 16);
    // The undamaged bytes must decode first, or the refusals below would prove nothing.
    ASSERT_TRUE(DecodeImage(png.data(), png.size()));
    ASSERT_TRUE(DecodeImage(jpeg.data(), jpeg.size()));

    std::string damagedPng = png;
    // The signature and IHDR chunk fill bytes 0 to 32 and the IEND chunk the last 12, so both stay
    // whole and only bytes between them change.
    for (size_t i = 40; i < damagedPng.size() - 12; ++i)
        damagedPng[i] = char(damagedPng[i] ^ 0x5A);
    std::string hugeJpeg = jpeg;
    // In this segment the marker and length take 2 bytes each and the precision 1, so height
    // starts at offset 5 and width at 7, high byte first. 0xEA above the old low byte 16 gives
    // 59920.
    const size_t sof = hugeJpeg.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    hugeJpeg[sof + 5] = hugeJpeg[sof + 7] = char(0xEA);  // 60000 x 60000

    const std::pair<const char*, std::string> bad[] = {
        {"empty", ""},
        {"not an image", "hello, world"},
        {"png signature only", png.substr(0, 8)},
        {"truncated png", png.substr(0, png.size() / 2)},
        {"damaged png", damagedPng},
        {"png larger than any side limit", PngHeaderOnly(100000, 100000)},
        {"png above the pixel limit", PngHeaderOnly(16384, 16384)},
        {"png of width 0", PngHeaderOnly(0, 10)},
        {"truncated jpeg", jpeg.substr(0, jpeg.size() / 3)},
        {"jpeg header only", jpeg.substr(0, 2)},
        {"huge jpeg", hugeJpeg},
    };
    for (const auto& [what, bytes] : bad) {
        EXPECT_FALSE(DecodeImage(bytes.data(), bytes.size())) << what;
        // The name ends in .png for the JPEG cases too, and each case overwrites the file of the
        // one before.
        const std::string path = (dir.path() / "bad.png").string();
        ASSERT_TRUE(platform::SaveFileAtomically(path, bytes));
        EXPECT_FALSE(LoadImageFile(path)) << what;
    }
}

TEST(ImageCodec, RandomlyDamagedFilesNeverCrash) {
    test::TempDir dir;
    ASSERT_TRUE(WritePng(Sample(), (dir.path() / "good.png").string()));
    const std::string originals[] = {ReadAll(dir.path() / "good.png"), EncodeJpeg(24, 16)};
    // The fixed seed makes every run produce the same damage, so a failure can be repeated.
    std::mt19937 random(12345);
    for (const std::string& original : originals)
        for (int round = 0; round < 300; ++round) {
            std::string bytes = original;
            const int flips = 1 + int(random() % 8);
            for (int i = 0; i < flips; ++i)
                bytes[random() % bytes.size()] = char(random() & 255);
            // About one round in four is also cut to between 0 and size - 1 bytes, so empty input
            // can occur.
            if (random() % 4 == 0)
                bytes.resize(random() % bytes.size());
            const auto image = DecodeImage(bytes.data(), bytes.size());
            // Both outcomes are accepted, since a changed byte may do no harm; an image that is
            // returned must have a real size.
            if (image) {
                EXPECT_GT(image->GetWidth(), 0);
                EXPECT_GT(image->GetHeight(), 0);
            }
        }
}

TEST(ImageCodec, WritePngRefusesEmptyImagesAndBadPaths) {
    test::TempDir dir;
    EXPECT_FALSE(WritePng(MemoryImage(), (dir.path() / "empty.png").string()));
    // A regular file stands where the path needs a directory, so the output cannot be created.
    const std::string blocker = (dir.path() / "file").string();
    ASSERT_TRUE(platform::SaveFileAtomically(blocker, "x"));
    EXPECT_FALSE(WritePng(Sample(), blocker + "/below.png"));
}

}  // namespace
}  // namespace Sexy
