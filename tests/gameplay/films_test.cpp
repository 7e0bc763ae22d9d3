// The game's films as the game decodes them: each one shows pictures of its own, so that no film of
// the gallery, the campaign or the logo plays another one's pictures under its subtitles.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/video/movie_player.h"
#include "graphics/image.h"
#include "platform/clock.h"

namespace fs = std::filesystem;

namespace {

// Moments of every film that lie between its fade from black and its fade to black (the shortest
// film lasts five seconds).
constexpr int64_t kSampleMs[] = {1200, 2500, 3800};
constexpr int kStepMs = 10;
// Two pictures are the same when fewer than this share of their pixels differ clearly: the encoder's
// noise and a few drifting bubbles stay below it, a critter of its own does not.
constexpr double kOwnShare = 0.01;
constexpr int kClearDifference = 40;

struct SPicture {
    int width = 0, height = 0;
    std::vector<uint32_t> bits;
};

// The frames shown at the sample moments, played on the stepped clock as the slideshow plays them.
std::vector<SPicture> Samples(const fs::path& film) {
    std::vector<SPicture> shown;
    CMoviePlayer::Open(film.string(), "");
    if (!CMoviePlayer::IsPlaying())
        return shown;
    for (int64_t at : kSampleMs) {
        while (CMoviePlayer::IsPlaying() && CMoviePlayer::GetElapsedMs() < at) {
            CMoviePlayer::Update();
            platform::StepClock(kStepMs);
        }
        CMoviePlayer::Update();
        const CImage* frame = CMoviePlayer::GetFrameImage();
        if (!frame)
            break;
        const uint32_t* bits = frame->GetBits();
        shown.push_back({frame->GetWidth(), frame->GetHeight(),
                         std::vector<uint32_t>(bits, bits + size_t(frame->GetWidth()) * frame->GetHeight())});
    }
    CMoviePlayer::RequestStop();
    CMoviePlayer::Update();
    return shown;
}

double ShareThatDiffers(const SPicture& a, const SPicture& b) {
    if (a.width != b.width || a.height != b.height)
        return 1;
    size_t differing = 0;
    for (size_t i = 0; i < a.bits.size(); ++i)
        for (int shift : {0, 8, 16})
            if (std::abs(int(a.bits[i] >> shift & 255) - int(b.bits[i] >> shift & 255)) > kClearDifference) {
                ++differing;
                break;
            }
    return double(differing) / double(a.bits.size());
}

class Films : public ::testing::Test {
protected:
    void SetUp() override { platform::UseSteppedClock(); }
    void TearDown() override { platform::UseSystemClock(); }
};

}  // namespace

// Each film's sampled pictures are unlike every sampled picture of every other film, whichever moment
// of each is compared.
TEST_F(Films, EachFilmShowsPicturesOfItsOwn) {
    struct SFilm {
        std::string name;
        std::vector<SPicture> samples;
    };
    std::vector<SFilm> films;
    for (const auto& entry : fs::directory_iterator(fs::path(QP2_BUILD_DIR) / "game/Video")) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".ogg" || name.find(".sound.") != std::string::npos)
            continue;
        films.push_back({name, Samples(entry.path())});
        EXPECT_EQ(films.back().samples.size(), std::size(kSampleMs)) << name << " does not play to its samples";
    }
    EXPECT_GE(films.size(), 11u);
    for (size_t a = 0; a < films.size(); ++a)
        for (size_t b = a + 1; b < films.size(); ++b)
            for (size_t i = 0; i < films[a].samples.size(); ++i)
                for (size_t j = 0; j < films[b].samples.size(); ++j)
                    EXPECT_GT(ShareThatDiffers(films[a].samples[i], films[b].samples[j]), kOwnShare)
                        << films[a].name << " at " << kSampleMs[i] << " ms shows the picture of " << films[b].name
                        << " at " << kSampleMs[j] << " ms";
}
