// The movie player decodes Theora into its frame image, from the disk or a packet, and ends after the
// last frame.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/video/movie_player.h"
#include "app/video/yuv_convert.h"
#include "data/packet.h"
#include "data/packet_manager.h"
#include "graphics/image.h"
#include "platform/clock.h"
#include "platform/temp_folder.h"
#include "support/temp_dir.h"
#include "support/video_files.h"

namespace {

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;

void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

// Four frames at 10 frames a second: red, green, green, blue.
std::string MakeClip() {
    return test::MakeTheoraVideo(64, 48, 4, 10, [](int frame, int, int) {
        return frame == 0 ? kRed : frame == 3 ? kBlue : kGreen;
    });
}

bool Near(uint32_t pixel, uint32_t rgb) {
    for (int shift : {0, 8, 16}) {
        int a = int((pixel >> shift) & 255), b = int((rgb >> shift) & 255);
        if (std::abs(a - b) > 24)
            return false;
    }
    return (pixel >> 24) == 255;
}

// Plays the open video on the stepped clock; returns the colour of the frame centre after each step.
std::vector<uint32_t> PlayThrough() {
    std::vector<uint32_t> shown;
    for (int step = 0; step < 200 && CMoviePlayer::IsPlaying(); ++step) {
        CMoviePlayer::Update();
        if (CImage* frame = CMoviePlayer::GetFrameImage())
            shown.push_back(frame->GetBits()[24 * 64 + 32]);
        platform::StepClock(20);
    }
    return shown;
}

class MovieTest : public ::testing::Test {
protected:
    void SetUp() override { platform::UseSteppedClock(5000); }
    void TearDown() override {
        CMoviePlayer::RequestStop();
        CMoviePlayer::Update();
        platform::UseSystemClock();
    }
    test::TempDir dir;
};

}  // namespace

TEST_F(MovieTest, ShowsEveryFrameFromFirstToLast) {
    WriteFile(dir.path() / "Video/clip.ogv", MakeClip());
    CMoviePlayer::Open((dir.path() / "video/CLIP.ogv").string(), "");
    ASSERT_TRUE(CMoviePlayer::IsPlaying());
    EXPECT_EQ(CMoviePlayer::GetWidth(), 64);
    EXPECT_EQ(CMoviePlayer::GetHeight(), 49);
    CImage* frame = CMoviePlayer::GetFrameImage();
    for (int x = 0; x < 64; ++x)
        EXPECT_EQ(frame->GetBits()[48 * 64 + x], 0u) << "the last row stays clear";

    CMoviePlayer::Update();
    EXPECT_TRUE(Near(frame->GetBits()[24 * 64 + 32], kRed)) << "the first frame shows at the first step";
    std::vector<uint32_t> shown = PlayThrough();
    EXPECT_FALSE(CMoviePlayer::IsPlaying());
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(Near(shown.back(), kBlue)) << "the last frame is shown before the video ends";
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](uint32_t p) { return Near(p, kGreen); }));
    EXPECT_EQ(CMoviePlayer::GetFrameImage(), nullptr);
}

// The picture stands upright, one row lower in the image: its top row is repeated in row 0.
TEST_F(MovieTest, ThePictureIsUprightAndOneRowLower) {
    WriteFile(dir.path() / "halves.ogv",
              test::MakeTheoraVideo(64, 48, 1, 10, [](int, int, int y) { return y < 24 ? kRed : kBlue; }));
    CMoviePlayer::Open((dir.path() / "halves.ogv").string(), "");
    ASSERT_TRUE(CMoviePlayer::IsPlaying());
    CMoviePlayer::Update();
    const uint32_t* bits = CMoviePlayer::GetFrameImage()->GetBits();
    const auto at = [&bits](int row) { return bits[row * 64 + 32]; };
    EXPECT_TRUE(Near(at(0), kRed));
    EXPECT_TRUE(Near(at(12), kRed));
    EXPECT_TRUE(Near(at(40), kBlue));
    EXPECT_TRUE(Near(at(47), kBlue)) << "picture row 46";
    EXPECT_EQ(at(48), 0u);
    CMoviePlayer::RequestStop();
    CMoviePlayer::Update();

    // Grey rows (no colour to share): a light top row, a white bottom row, dark between.
    WriteFile(dir.path() / "rows.ogv", test::MakeTheoraVideo(64, 48, 1, 10, [](int, int, int y) {
                  return y == 0 ? 0xC0C0C0u : y == 47 ? 0xFFFFFFu : 0x202020u;
              }));
    CMoviePlayer::Open((dir.path() / "rows.ogv").string(), "");
    ASSERT_TRUE(CMoviePlayer::IsPlaying());
    CMoviePlayer::Update();
    bits = CMoviePlayer::GetFrameImage()->GetBits();
    EXPECT_TRUE(Near(at(0), 0xC0C0C0));
    EXPECT_TRUE(Near(at(1), 0xC0C0C0)) << "picture row 0";
    EXPECT_TRUE(Near(at(47), 0x202020)) << "picture row 46; the bottom row is not shown";
}

TEST_F(MovieTest, PackedVideoIsExtractedAndItsCopyRemoved) {
    WriteFile(dir.path() / "src/Video/packed.ogv", MakeClip());
    std::ostringstream log;
    {
        test::ScopedWorkingDir cwd(dir.path() / "src");
        ASSERT_TRUE(CPacket::Create((dir.path() / "video.q2p").string(), "Video/*.*", log, false));
    }
    test::ScopedWorkingDir cwd(dir.path());
    CPacketManager packets;
    ASSERT_TRUE(packets.LoadPacket("video.q2p", false));
    CMoviePlayer::Open("Video/packed.ogv", "");
    ASSERT_TRUE(CMoviePlayer::IsPlaying());
    std::string copy = CPacketManager::GetTempFileName("Video/packed.ogv");
    EXPECT_TRUE(std::filesystem::exists(copy));
    std::vector<uint32_t> shown = PlayThrough();
    EXPECT_TRUE(Near(shown.front(), kRed));
    EXPECT_TRUE(Near(shown.back(), kBlue));
    EXPECT_FALSE(std::filesystem::exists(copy));
}

TEST_F(MovieTest, BrokenFilesAreRefusedOrEndEarly) {
    std::string clip = MakeClip();
    WriteFile(dir.path() / "garbage.ogv", std::string(5000, 'x'));
    WriteFile(dir.path() / "headers-cut.ogv", clip.substr(0, 200));
    // Thirty frames of changing detail, cut in the middle of the frames.
    const std::string longClip = test::MakeTheoraVideo(64, 48, 30, 10, [](int frame, int x, int y) {
        return frame == 0 ? kRed : uint32_t(((x * 37 + y * 91 + frame * 53) & 255) * 0x010101);
    });
    WriteFile(dir.path() / "frames-cut.ogv", longClip.substr(0, longClip.size() * 3 / 4));
    // A device reads for ever and a named pipe waits for a writer; a sparse file holds no headers
    // where they must be.
    std::filesystem::create_symlink("/dev/zero", dir.path() / "zero.ogv");
    ASSERT_EQ(mkfifo((dir.path() / "pipe.ogv").c_str(), 0600), 0);
    WriteFile(dir.path() / "sparse.ogv", "");
    std::filesystem::resize_file(dir.path() / "sparse.ogv", std::uintmax_t(1) << 40);
    for (const char* name : {"garbage.ogv", "headers-cut.ogv", "absent.ogv", "zero.ogv", "pipe.ogv", "sparse.ogv"}) {
        CMoviePlayer::Open((dir.path() / name).string(), "");
        EXPECT_FALSE(CMoviePlayer::IsPlaying()) << name;
    }
    CMoviePlayer::RequestStop();  // nothing plays: no effect
    // Headers whole, frames cut: it plays what it has and ends.
    CMoviePlayer::Open((dir.path() / "frames-cut.ogv").string(), "");
    ASSERT_TRUE(CMoviePlayer::IsPlaying());
    const std::vector<uint32_t> shown = PlayThrough();
    EXPECT_FALSE(CMoviePlayer::IsPlaying());
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(Near(shown.front(), kRed));
    EXPECT_LT(shown.size(), 150u) << "ends before the three seconds of the whole clip";
}

// Only 4:2:0 pictures play; one of odd size keeps its colours to its last column and row.
TEST_F(MovieTest, OnlyFourTwoZeroPicturesPlayAtAnySize) {
    const auto halves = [](int, int x, int) { return x < 31 ? kRed : kBlue; };
    struct Case {
        const char* what;
        test::EChroma chroma;
        bool plays;
    } cases[] = {{"4:2:0", test::EChroma::k420, true},
                 {"4:2:2", test::EChroma::k422, false},
                 {"4:4:4", test::EChroma::k444, false}};
    for (const Case& c : cases) {
        WriteFile(dir.path() / "odd.ogv", test::MakeTheoraVideo(63, 47, 2, 10, halves, c.chroma));
        CMoviePlayer::Open((dir.path() / "odd.ogv").string(), "");
        ASSERT_EQ(CMoviePlayer::IsPlaying(), c.plays) << c.what;
        if (!c.plays)
            continue;
        EXPECT_EQ(CMoviePlayer::GetWidth(), 63);
        EXPECT_EQ(CMoviePlayer::GetHeight(), 48);
        CMoviePlayer::Update();
        const uint32_t* bits = CMoviePlayer::GetFrameImage()->GetBits();
        EXPECT_TRUE(Near(bits[0], kRed));
        EXPECT_TRUE(Near(bits[46 * 63 + 62], kBlue)) << "the last column of the last picture row";
        EXPECT_EQ(bits[47 * 63 + 62], 0u) << "the extra row stays clear";
        CMoviePlayer::RequestStop();
        CMoviePlayer::Update();
    }
}

TEST(YuvConvert, StudioRangeColoursAndChromaAveraging) {
    // Two rows of two macropixels: white/black luma, neutral chroma on the first; the second row is
    // saturated red chroma then blue.
    const uint8_t packed[2][8] = {{235, 128, 16, 128, 235, 128, 16, 128}, {81, 90, 81, 240, 41, 240, 41, 110}};
    uint32_t out[8];
    ConvertYUY2ToRGB32(&packed[0][0], out, &packed[0][0] + 16, 8, 8, 4, kYuvBt601);
    // Rows come out last first.
    EXPECT_TRUE(Near(out[0], kRed));
    EXPECT_EQ(out[4], 0xFFFFFFFFu);
    EXPECT_EQ(out[5], 0xFF000000u);
    EXPECT_EQ(out[6], 0xFFFFFFFFu);
    // The odd pixel of a macropixel averages with the next one's chroma.
    uint32_t single[4];
    ConvertYUY2ToRGB32(&packed[1][0], single, &packed[1][0] + 8, 8, 8, 4, kYuvBt601);
    EXPECT_NE(single[1], single[0]);
    EXPECT_EQ(single[3], single[3] | 0xFF000000u);
    // Odd picture widths never write past their row.
    uint32_t narrow[3] = {1, 2, 3};
    ConvertYUY2ToRGB32(&packed[0][0], narrow, &packed[0][0] + 8, 8, 8, 3, kYuvBt709);
    EXPECT_EQ(narrow[2], 0xFFFFFFFFu);
}

// Exact results of the 14-bit arithmetic for both coefficient sets: saturation at either end, the
// chroma average of an odd pixel, and the last pixel of a row repeating its own chroma.
TEST(YuvConvert, FixedPointResultsOfBothCoefficientSets) {
    const uint8_t row[8] = {81, 90, 145, 240, 41, 240, 210, 110};
    struct Case {
        int flags;
        uint32_t pixels[4];
    } cases[] = {
        {kYuvBt601, {0xFFFE0000, 0xFFE161E1, 0xFF0000FF, 0xFFC5C5FF}},
        {kYuvBt709, {0xFFFF1800, 0xFFEA75E4, 0xFF000FFF, 0xFFC2D4FF}},
    };
    for (const Case& c : cases) {
        uint32_t out[4] = {};
        ConvertYUY2ToRGB32(row, out, row + 8, 8, 8, 4, c.flags);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(out[i], c.pixels[i]) << "flags " << c.flags << " pixel " << i;
    }
}
