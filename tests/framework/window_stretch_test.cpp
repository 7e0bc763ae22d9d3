// The frame stretched into a window of another size: the same pixels as SDL's software renderer
// gives with a logical size and the linear filter, and, when only some of the frame has changed,
// the same pixels as a stretch of the whole frame.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

#include "framework/window_display.h"
#include "framework/window_stretch.h"

namespace {

using Sexy::Rect;

// The same seed gives the same pixels on every run, since the standard fixes the output of
// mt19937. All four bytes are random, alpha included.
std::vector<uint32_t> RandomPixels(int width, int height, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    for (uint32_t& p : pixels)
        p = uint32_t(random());
    return pixels;
}

// A 32-bit ARGB surface that is freed at the end of its scope. Given pixels, it only wraps them:
// they stay the caller's, must outlive it and must have rows of exactly width pixels. Without them
// SDL allocates the memory.
struct Surface {
    Surface(int width, int height, void* pixels = nullptr)
        : surface(pixels ? SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * 4,
                                                              SDL_PIXELFORMAT_ARGB8888)
                         : SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)) {}
    ~Surface() { SDL_FreeSurface(surface); }
    // A copy would free the same surface twice.
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    uint32_t* Bits() const { return static_cast<uint32_t*>(surface->pixels); }
    // SDL counts the pitch in bytes; the stretch functions take it in pixels, hence the division
    // by 4.
    int Pitch() const { return surface->pitch / 4; }
    SDL_Surface* surface;
};

struct StretchCase {
    int fromW, fromH, toW, toH;
};

// SDL's own stretch, as its renderer does it for a scaled copy.
TEST(WindowStretch, MatchesTheRenderersLinearStretch) {
    // Covers growing, shrinking, ratios that do not come out even, tiny frames, and one case that
    // grows in width while it shrinks in height (5x300 to 400x7).
    const StretchCase cases[] = {
        {1024, 768, 1280, 960}, {320, 220, 640, 440}, {1280, 880, 640, 440}, {800, 600, 1024, 768},
        {1024, 768, 933, 700},  {7, 5, 13, 11},       {2, 2, 9, 3},          {100, 100, 33, 47},
        {640, 480, 1440, 1080}, {5, 300, 400, 7},
    };
    for (const StretchCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.fromW) + "x" + std::to_string(c.fromH) + " to " + std::to_string(c.toW) + "x" +
                     std::to_string(c.toH));
        // The seed comes from the target size, so the cases get different pictures: 1280x960 gives
        // 1280 * 7 + 960 = 9920.
        std::vector<uint32_t> frame = RandomPixels(c.fromW, c.fromH, uint32_t(c.toW * 7 + c.toH));
        Surface from(c.fromW, c.fromH, frame.data());
        // A margin round the target shows a write outside it.
        Surface expected(c.toW + 6, c.toH + 4), actual(c.toW + 6, c.toH + 4);
        // Both surfaces start with the same value, so a margin pixel differs only if one of the
        // stretches wrote to it.
        SDL_FillRect(expected.surface, nullptr, 0x12345678);
        SDL_FillRect(actual.surface, nullptr, 0x12345678);
        // Leaves 3 columns on the left and right and 2 rows above and below, which is where the
        // extra 6 and 4 come from.
        SDL_Rect to{3, 2, c.toW, c.toH};
        ASSERT_EQ(SDL_SoftStretchLinear(from.surface, nullptr, expected.surface, &to), 0) << SDL_GetError();
        Sexy::StretchLinear(frame.data(), c.fromW, c.fromH, actual.Bits(), actual.Pitch(), Rect(3, 2, c.toW, c.toH));
        const size_t count = size_t(actual.Pitch()) * size_t(c.toH + 4);
        // Differences are counted rather than checked one by one, so a bad case gives one failure,
        // not thousands.
        size_t differing = 0;
        for (size_t i = 0; i < count; ++i)
            differing += expected.Bits()[i] != actual.Bits()[i];
        EXPECT_EQ(differing, 0u);
    }
}

// The whole window as the renderer leaves it after a clear and a copy with a logical size: the bars
// and the place of the stretched frame.
TEST(WindowStretch, LetterboxesAsTheRendererDoes) {
    // The last three have letterboxes of no pixel, and of one, on a side.
    const std::array<int, 2> outputs[] = {{1280, 1024}, {1000, 700}, {1366, 768}, {800, 600}, {1024, 768}, {640, 480},
                                          {1921, 1080}, {500, 1000}, {1, 1000},   {1000, 1},  {2, 1000}};
    constexpr int kFrameW = 1024, kFrameH = 768;
    std::vector<uint32_t> frame = RandomPixels(kFrameW, kFrameH, 17);
    // Makes the frame opaque, like the bars, which are cleared with alpha 255.
    for (uint32_t& p : frame)
        p |= 0xFF000000u;
    for (const auto& [outW, outH] : outputs) {
        SCOPED_TRACE(std::to_string(outW) + "x" + std::to_string(outH));
        Surface expected(outW, outH), actual(outW, outH);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(expected.surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        SDL_Texture* texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kFrameW, kFrameH);
        ASSERT_NE(texture, nullptr);
        // The copy must replace what the clear left instead of blending with it.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        SDL_UpdateTexture(texture, nullptr, frame.data(), kFrameW * 4);
        // The logical size makes the renderer scale the frame evenly and centre it. For 1280x1024
        // the scale is 1.25, the picture 1280x960, and 32 black rows remain above and below.
        SDL_RenderSetLogicalSize(renderer, kFrameW, kFrameH);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        // Drawing may be queued until the present, so the surface is compared only after it. The
        // renderer drew into expected's surface, which stays valid once the renderer is gone.
        SDL_RenderPresent(renderer);
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);

        // The box comes from the code under test, so a picture placed or sized one pixel off shows
        // up as differing pixels.
        const Rect box = Sexy::LetterboxRect(kFrameW, kFrameH, outW, outH);
        // The stretch is told only about the box, so the bars have to be filled here beforehand.
        SDL_FillRect(actual.surface, nullptr, SDL_MapRGBA(actual.surface->format, 0, 0, 0, 255));
        // Captures by reference, so each call compares the surfaces as they are at that moment.
        const auto differing = [&] {
            size_t count = 0;
            for (size_t i = 0; i < size_t(outW) * size_t(outH); ++i)
                count += expected.Bits()[i] != actual.Bits()[i];
            return count;
        };
        Sexy::FrameStretch stretch;
        stretch.Stretch(frame.data(), kFrameW, kFrameH, nullptr, actual.Bits(), actual.Pitch(), box);
        EXPECT_EQ(differing(), 0u) << "frame at " << box.mX << "," << box.mY << " size " << box.mWidth << "x"
                                   << box.mHeight;
        Sexy::StretchLinear(frame.data(), kFrameW, kFrameH, actual.Bits(), actual.Pitch(), box);
        EXPECT_EQ(differing(), 0u) << "the stretch of the whole frame";
    }
}

// One step of the test below: the parts of the frame that get new pixels before the next stretch,
// and a name for failure messages.
struct Change {
    const char* name;
    std::vector<Rect> rects;
};

// After each change the kept output is the stretch of the whole new frame, and the rectangles
// written cover every output pixel that differs from before.
TEST(WindowStretch, RedoesOnlyWhatChangedAndGivesTheWholeStretch) {
    constexpr int kW = 100, kH = 48;
    const Change changes[] = {
        {"nothing", {}},
        {"the first pixel", {Rect(0, 0, 1, 1)}},
        {"the last pixel", {Rect(kW - 1, kH - 1, 1, 1)}},
        {"a block and a far pixel", {Rect(10, 12, 9, 7), Rect(60, 40, 1, 1)}},
        {"two pixels far apart in one row", {Rect(3, 20, 1, 1), Rect(90, 20, 1, 1)}},
        {"the first pixels of two chunks", {Rect(32, 30, 1, 1), Rect(64, 9, 1, 1)}},
        {"a whole row", {Rect(0, 20, kW, 1)}},
        {"everything", {Rect(0, 0, kW, kH)}},
    };
    // Narrower but taller than the frame, smaller both ways, exactly its size, and larger both
    // ways. They sit off the corner and fit in the 140 by 75 output: the last ends at column 138
    // and row 73.
    const Rect targets[] = {Rect(2, 3, 80, 60), Rect(0, 5, 40, 30), Rect(4, 1, kW, kH), Rect(1, 2, 137, 71)};
    using Ramp = std::array<uint8_t, 256>;
    const Ramp darker = Sexy::GammaRamp(-12000);
    // The cast gives both elements the type const Ramp*; a bare nullptr would leave the list
    // without a common type. Null means no ramp.
    for (const Ramp* ramp : {static_cast<const Ramp*>(nullptr), &darker}) {
        for (const Rect& to : targets) {
            SCOPED_TRACE("to " + std::to_string(to.mWidth) + "x" + std::to_string(to.mHeight) +
                         (ramp ? " through a ramp" : ""));
            std::vector<uint32_t> frame = RandomPixels(kW, kH, 5);
            constexpr int kOutW = 140, kOutH = 75;
            // Kept from one change to the next, so a pixel that should have been redone but was
            // not stays stale and is found.
            std::vector<uint32_t> kept(size_t(kOutW * kOutH), 0xFF000000u);
            // New for each target and ramp, so the first call has nothing to compare with and must
            // write the whole target as a single rectangle.
            Sexy::FrameStretch stretch;
            const std::vector<Rect> first = stretch.Stretch(frame.data(), kW, kH, ramp, kept.data(), kOutW, to);
            ASSERT_EQ(first.size(), 1u);
            EXPECT_EQ(first[0], to);
            // Counts up for every rectangle, so each change brings new pixels. Changes add up: the
            // frame is not restored between them.
            uint32_t seed = 100;
            for (const Change& change : changes) {
                SCOPED_TRACE(change.name);
                // Copies a block of random pixels into its place in the frame. For the block at
                // 10,12 the first one goes to 12 * 100 + 10 = 1210.
                for (const Rect& r : change.rects) {
                    std::vector<uint32_t> fresh = RandomPixels(r.mWidth, r.mHeight, ++seed);
                    for (int y = 0; y < r.mHeight; ++y)
                        for (int x = 0; x < r.mWidth; ++x)
                            frame[size_t((r.mY + y) * kW + r.mX + x)] = fresh[size_t(y * r.mWidth + x)];
                }
                const std::vector<uint32_t> before = kept;
                const std::vector<Rect> written = stretch.Stretch(frame.data(), kW, kH, ramp, kept.data(), kOutW, to);

                // The reference applies the ramp to the source pixels and stretches afterwards.
                // The order matters, because mixing neighbours first and then looking up the
                // result gives other values when the ramp is not a straight line.
                std::vector<uint32_t> presented = frame;
                if (ramp) {
                    // Each colour byte is looked up on its own, and alpha passes through
                    // unchanged.
                    for (uint32_t& p : presented)
                        p = (p & 0xFF000000u) | (uint32_t((*ramp)[(p >> 16) & 255]) << 16) |
                            (uint32_t((*ramp)[(p >> 8) & 255]) << 8) | (*ramp)[p & 255];
                }
                std::vector<uint32_t> whole(kept.size(), 0xFF000000u);
                Sexy::StretchLinear(presented.data(), kW, kH, whole.data(), kOutW, to);
                size_t wrong = 0, missed = 0;
                for (int y = 0; y < kOutH; ++y) {
                    for (int x = 0; x < kOutW; ++x) {
                        const size_t i = size_t(y * kOutW + x);
                        const bool inside = to.Contains(x, y);
                        // Inside the target the kept output must equal a fresh stretch of the
                        // whole frame; outside it must still be the black it began with.
                        wrong += kept[i] != (inside ? whole[i] : 0xFF000000u);
                        const bool covered = std::any_of(written.begin(), written.end(),
                                                         [&](const Rect& r) { return r.Contains(x, y); });
                        // Counts pixels that changed without being reported. Rectangles may be
                        // larger than the change, but one that is too small would leave the window
                        // showing old pixels.
                        missed += kept[i] != before[i] && !covered;
                    }
                }
                EXPECT_EQ(wrong, 0u);
                EXPECT_EQ(missed, 0u);
                // An unchanged frame must report nothing at all, not a rectangle with the same
                // content.
                if (change.rects.empty()) {
                    EXPECT_TRUE(written.empty());
                }
                // A rectangle equals its intersection with the target only if it lies wholly
                // inside it.
                for (const Rect& r : written)
                    EXPECT_EQ(r.Intersection(to), r);
            }
        }
    }
}

// A window that goes from the frame's own size to a scaled one and back gets the whole picture at
// each change of size, though the frame itself has not changed.
TEST(WindowStretch, AChangeOfSizeWritesTheWholeFrame) {
    constexpr int kW = 64, kH = 40;
    // Its first rows are as black as the fresh output: they are written all the same.
    std::vector<uint32_t> frame = RandomPixels(kW, kH, 9);
    std::fill_n(frame.begin(), 3 * kW, 0xFF000000u);
    // The third goes back to a size used before, and the last keeps the size but moves one column
    // right. Both must count as a change, although the frame is the same throughout.
    const Rect sizes[] = {Rect(0, 0, kW, kH), Rect(0, 0, 96, 60), Rect(0, 0, kW, kH), Rect(1, 0, kW, kH)};
    // Shared by all the sizes, so each call meets what the previous one remembered.
    Sexy::FrameStretch stretch;
    for (const Rect& to : sizes) {
        SCOPED_TRACE(std::to_string(to.mX) + " " + std::to_string(to.mWidth) + "x" + std::to_string(to.mHeight));
        // Black again for every size, so a part skipped as unchanged is missing from the output.
        // The largest target, 96 by 60, fits in its 100 by 64 pixels.
        std::vector<uint32_t> output(size_t(100 * 64), 0xFF000000u);
        const std::vector<Rect> written = stretch.Stretch(frame.data(), kW, kH, nullptr, output.data(), 100, to);
        ASSERT_EQ(written.size(), 1u);
        EXPECT_EQ(written[0], to);
        std::vector<uint32_t> whole(output.size(), 0xFF000000u);
        Sexy::StretchLinear(frame.data(), kW, kH, whole.data(), 100, to);
        EXPECT_EQ(output, whole);
    }
}

}  // namespace
