// Sprite sets: frame loading, cross-fading and the sprite-set cache.
#include <gtest/gtest.h>

#include "graphics_fixture.h"

namespace {

using gfxtest::PixelAt;
using gfxtest::WriteSolidPng;

// Writes small numbered frames to disk, loads them into sprite sets and reads the red channel of a
// pixel to learn which frame came back. The first tests cover loading: file names, gaps, extension
// and step. The next cover GetBlendedFrame, which returns either a stored frame or a mix of two
// neighbours, depending on g_SmoothAnimations and the limit passed in. The last cover setCache,
// which shares sets by their ident and counts registrations.
class SpriteSets : public gfxtest::CacheTest {
protected:
    // Frames whose red channel is 10 times their number, so a pixel tells the frame.
    void WriteFrames(const std::string& folder, std::initializer_list<int> numbers, const char* ext = "png") {
        for (int n : numbers)
            WriteSolidPng(folder + "/" + FramePath(n, ext), 2, 2, 0xFF000000u | (uint32_t(n * 10) << 16));
    }
    // Frame files have four digits padded with zeros: 3 with "png" gives "0003.png".
    static std::string FramePath(int n, const char* ext) {
        char name[16];
        std::snprintf(name, sizeof name, "%04d.%s", n, ext);
        return name;
    }
    // Undoes the coding of WriteFrames: red 30 gives 3, and a null image gives -1. It suits only
    // unmixed frames, since a mix with red 24 would read as frame 2; tests of mixes compare the
    // pixels themselves.
    static int FrameOf(CImage* image) { return image ? int((PixelAt(*image, 0, 0) >> 16) & 255) / 10 : -1; }
};

TEST_F(SpriteSets, MissingFramesAreSkippedWithoutPlaceholders) {
    WriteFrames("Fish", {0, 1, 3});
    CSpriteSet set;
    set.Load("Fish", 0, 3, 1);
    // The ident states the range and step asked for, not the frames found, so the gap at 2 does
    // not show in it.
    EXPECT_EQ(set.GetIdent(), "Fish: 0-3 (1)");
    ASSERT_EQ(set.GetFramesCount(), 3);
    // An index counts loaded frames and is not the file number: with 0002 missing, 0003 moves up
    // to index 2.
    EXPECT_EQ(FrameOf(set.GetFrame(2)), 3);
    EXPECT_EQ(set.GetFrame(3), nullptr);
    EXPECT_EQ(set.GetFrame(-1), nullptr);
}

TEST_F(SpriteSets, TheFirstFrameChoosesTheExtension) {
    WriteFrames("Jpg", {0, 1}, "jpg");
    CSpriteSet jpg;
    jpg.Load("Jpg", 0, 1, 1);
    EXPECT_EQ(jpg.GetFramesCount(), 2);

    WriteFrames("Both", {0, 1}, "png");
    WriteFrames("Both", {0, 1, 2}, "jpg");
    CSpriteSet both;
    both.Load("Both", 0, 2, 1);
    EXPECT_EQ(both.GetFramesCount(), 2);  // png only: there is no 0002.png
}

TEST_F(SpriteSets, AStepBelowOneLoadsNothing) {
    WriteFrames("Fish", {0, 1});
    CSpriteSet set;
    set.Load("Fish", 0, 1, 0);
    EXPECT_EQ(set.GetFramesCount(), 0);
    // The ident is set even though nothing was loaded, and asking an empty set for a blend gives
    // null.
    EXPECT_EQ(set.GetIdent(), "Fish: 0-1 (0)");
    EXPECT_EQ(set.GetBlendedFrame(0, 0.5f), nullptr);
}

TEST_F(SpriteSets, NearestFrameWithSmoothAnimationsOff) {
    WriteFrames("F", {0, 1, 2, 3});
    CSpriteSet set;
    set.Load("F", 0, 3, 1);
    struct Case {
        float t;
        int frame;
    };
    // Times round to the nearest frame and wrap at 4 frames: 5.25 becomes 1.25 and shows frame 1,
    // while 3.6 rounds to 4 and shows frame 0. Slightly below zero, -0.4 still rounds to 0, but
    // -1.5 has no frame, which FrameOf reports as -1.
    for (const Case& c : {Case{2.4f, 2}, Case{2.6f, 3}, Case{5.25f, 1}, Case{3.6f, 0}, Case{-0.4f, 0}, Case{-1.5f, -1}})
        EXPECT_EQ(FrameOf(set.GetBlendedFrame(c.t, 0.5f)), c.frame) << c.t;
    // Exactly halfway still blends (d = 0 <= 0): 127 and 127 of red 20 and 30, over 256.
    CImage* blended = set.GetBlendedFrame(2.5f, 0.5f);
    ASSERT_NE(blended, nullptr);
    EXPECT_NE(blended, set.GetFrame(2));
    EXPECT_EQ(PixelAt(*blended, 0, 0), 0xFD180000u);  // alpha 255 -> 253, red (20 + 30) * 127 >> 8 = 24
    EXPECT_EQ(set.GetBlendedFrame(std::numeric_limits<float>::quiet_NaN(), 0.5f), nullptr);
}

TEST_F(SpriteSets, CrossFadeWithSmoothAnimationsOn) {
    g_SmoothAnimations = true;
    WriteFrames("F", {0, 1, 2, 3});
    CSpriteSet set;
    set.Load("F", 0, 3, 1);
    // The weights are 0.75 * 255 and 0.25 * 255, truncated to 191 and 63. They add up to 254 and
    // the sum is shifted by 8, so an opaque pixel comes out with alpha 253 and red 5710 >> 8 = 22.
    CImage* quarter = set.GetBlendedFrame(2.25f, 0.5f);  // weights 191 and 63
    EXPECT_EQ((PixelAt(*quarter, 0, 0) >> 16) & 255, uint32_t((20 * 191 + 30 * 63) >> 8));
    EXPECT_EQ(PixelAt(*quarter, 0, 0) >> 24, uint32_t((255 * 191 + 255 * 63) >> 8));
    // A whole time must give the stored frame itself. Even a full weight of 255 would turn red 20
    // into 19, which FrameOf would read as frame 1.
    EXPECT_EQ(FrameOf(set.GetBlendedFrame(2.0f, 0.5f)), 2);
    // The last frame fades into the first, so a loop has no jump: red is 30 * 63 >> 8 = 7.
    CImage* wrap = set.GetBlendedFrame(3.75f, 0.5f);  // frame 3 with frame 0
    EXPECT_EQ((PixelAt(*wrap, 0, 0) >> 16) & 255, uint32_t((30 * 63 + 0 * 191) >> 8));
    // The threshold is the smaller of the two: a limit of 0 never blends off the midpoint.
    EXPECT_EQ(FrameOf(set.GetBlendedFrame(2.25f, 0.0f)), 2);
}

TEST_F(SpriteSets, CrossFadeMixesEveryChannelOnItsOwn) {
    g_SmoothAnimations = true;
    CSpriteSet set;
    set.AddFrame(gfxtest::SolidImage(1, 1, 0xFF10F040u));
    set.AddFrame(gfxtest::SolidImage(1, 1, 0x5060FF80u));
    // The two colours differ in each channel, so mixed-up channels or colours weighted by alpha
    // would show. Red, for one, is (16 * 191 + 96 * 63) >> 8 = 35.
    const uint32_t mixed = PixelAt(*set.GetBlendedFrame(0.25f, 0.5f), 0, 0);
    auto expected = [](uint32_t a, uint32_t b) { return (a * 191 + b * 63) >> 8; };
    EXPECT_EQ(mixed >> 24, expected(0xFF, 0x50));
    EXPECT_EQ((mixed >> 16) & 255, expected(0x10, 0x60));
    EXPECT_EQ((mixed >> 8) & 255, expected(0xF0, 0xFF));
    EXPECT_EQ(mixed & 255, expected(0x40, 0x80));
}

TEST_F(SpriteSets, FramesOfAnotherSizeShowTheNearestFrame) {
    WriteFrames("U", {0});
    WriteSolidPng("U/0001.png", 5, 5, 0xFF0A0000u);
    CSpriteSet set;
    set.Load("U", 0, 1, 1);
    // Halfway, frames of equal size would be mixed. A 2x2 and a 5x5 image have no matching pixels,
    // so the time is rounded up to frame 1 instead.
    CImage* frame = set.GetBlendedFrame(0.5f, 0.5f);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame, set.GetFrame(1));
}

TEST_F(SpriteSets, CacheSharesSetsByIdent) {
    WriteFrames("Fish", {0, 1, 2});
    CSpriteSet* a = setCache.GetOrLoad("Fish", 0, 2, 1);
    CSpriteSet* b = setCache.GetOrLoad("Fish", 0, 2, 1);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->GetRegCount(), 2);
    // The step is part of the ident, so the same folder and range with step 2 is a set of its own.
    EXPECT_NE(setCache.GetOrLoad("Fish", 0, 2, 2), a);
    // A folder without frames is still cached: never null.
    CSpriteSet* empty = setCache.GetOrLoad("Nothing", 0, 5, 1);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetFramesCount(), 0);
    EXPECT_EQ(setCache.GetCount(), 3);
}

TEST_F(SpriteSets, LoadDirectoryCountsTheFolderFrames) {
    WriteFrames("Dir", {0, 1, 2});
    CSpriteSet* set = setCache.LoadDirectory("Dir");
    ASSERT_NE(set, nullptr);
    // The range comes from the files present: three frames give 0-2 with step 1.
    EXPECT_EQ(set->GetIdent(), "Dir: 0-2 (1)");
    EXPECT_EQ(set->GetFramesCount(), 3);
    // Unlike GetOrLoad, a missing folder gives null here and caches nothing.
    EXPECT_EQ(setCache.LoadDirectory("NoSuchDir"), nullptr);
    EXPECT_EQ(setCache.GetCount(), 1);
}

TEST_F(SpriteSets, AddAdoptsOrReturnsTheCachedTwin) {
    auto* generated = new CSpriteSet();
    generated->SetIdent("dng/x30/x30/glow");
    EXPECT_EQ(setCache.Add(generated), generated);
    EXPECT_EQ(generated->GetRegCount(), 1);
    auto* twin = new CSpriteSet();
    twin->SetIdent("dng/x30/x30/glow");
    // The cache owns what it is given and may delete it at once, so a caller must go on with the
    // returned pointer; twin must not be used after this line.
    EXPECT_EQ(setCache.Add(twin), generated);  // the twin is deleted
    EXPECT_EQ(generated->GetRegCount(), 2);
    EXPECT_EQ(setCache.GetCount(), 1);
}

TEST_F(SpriteSets, ReleaseDeletesOnlyWhenAsked) {
    WriteFrames("Fish", {0});
    CSpriteSet* kept = setCache.GetOrLoad("Fish", 0, 0, 1);
    // With false, the set stays cached at count 0 and could be handed out again, until PurgeUnused
    // deletes it.
    setCache.Release(kept, false);
    EXPECT_EQ(setCache.GetCount(), 1);
    EXPECT_EQ(kept->GetRegCount(), 0);
    setCache.PurgeUnused();
    EXPECT_EQ(setCache.GetCount(), 0);

    CSpriteSet* dropped = setCache.GetOrLoad("Fish", 0, 0, 1);
    setCache.Release(dropped, true);
    EXPECT_EQ(setCache.GetCount(), 0);
    setCache.Release(nullptr, true);
    // This set lives on the stack, so the cache must not delete it even though true is passed.
    // Only its registration goes from 1 back to 0.
    CSpriteSet outside;
    outside.Reg();
    setCache.Release(&outside, true);  // not cached: left alone
    EXPECT_EQ(outside.GetRegCount(), 0);
}

}  // namespace
