// Background build: what each detail level makes of the rectangles, layers shared by name, ripple
// frames shared by key, and the faults of files (wrong-sized masks, broken sparkle factors).
#include <gtest/gtest.h>

#include <limits>

#include "imaging/scene/ripple_rect.h"
#include "scene_fixture.h"

namespace {

using scenetest::ImageRect;

// Writes pattern images to disk, describes background rectangles that use them, and looks at what
// the scene representation builds. A rectangle's type and flags decide whether it goes into the
// still layer, ripples, shines or moves, and settings.bgDetailLevel decides which of these effects
// are built. Changing a rectangle brings the background up to date, while a new detail level or
// room size needs BuildBackground. Finished layers and ripple frames live in the sprite cache
// under names made from their contents, so those names must cover whatever changes the picture.
class Background : public scenetest::SceneTest {
protected:
    Background() {
        scenetest::WritePatternPng("Graphics/Envir/x30/rock.png", 60, 30);
        // This mask has the size of rock.png, 60x30 pixels or 2 by 1 cells, as a mask must.
        // small_mask.png below is kept smaller on purpose, for the test of a mask that does not
        // fit.
        scenetest::WritePatternPng("Graphics/Envir/x30/rock_mask.png", 60, 30, 128);
        scenetest::WritePatternPng("Graphics/Envir/x30/small_mask.png", 20, 10, 128);
        scenetest::WritePatternPng("Graphics/Envir/x30/effs/water_shining.png", 16, 16);
        scenetest::WritePatternPng("Graphics/Envir/x30/fish.png", 30, 15);
    }
    void AddAll() {
        SBgRect still = ImageRect("Graphics/Envir/x30/rock.png", 0, 0, 4, 2);
        still.maskName = "Graphics/Envir/x30/rock_mask.png";
        SBgRect ripple = ImageRect("Graphics/Envir/x30/rock.png", 4, 2, 2, 1);
        ripple.ripple = true;
        SBgRect shine = ImageRect("", 0, 3, 6, 3);
        shine.type = 1;
        SBgRect moving = ImageRect("Graphics/Envir/x30/fish.png", 2, 5, 1, 1);
        moving.type = 2;
        // An index equal to the current size appends, so the size is read afresh for each
        // rectangle.
        for (const SBgRect& r : {still, ripple, shine, moving})
            Rep().ChangeBgRect(int(Rep().GetBgRects().size()), r);
    }
    void SetDetail(int level) {
        settings.bgDetailLevel = level;
        // The level is read while building, so setting it alone would leave the old background in
        // place.
        Rep().BuildBackground();
    }
};

TEST_F(Background, EachDetailLevelBuildsItsEffects) {
    AddAll();
    struct Case {
        int detail;
        size_t ripples, shines;
        bool maskLayer;
    };
    // Level 0 keeps only the still layer and the moving fish, level 1 adds the shine and the mask
    // layer, and level 2 adds the ripple.
    for (const Case& c : {Case{0, 0, 0, false}, Case{1, 0, 1, true}, Case{2, 1, 1, true}}) {
        SetDetail(c.detail);
        EXPECT_EQ(Rep().GetRippleRects().size(), c.ripples) << c.detail;
        EXPECT_EQ(Rep().GetShineCount(), c.shines) << c.detail;
        EXPECT_EQ(Rep().GetMovingCount(), 1u) << c.detail;
        EXPECT_NE(Rep().GetBgLayer(), nullptr);
        EXPECT_EQ(Rep().GetBgMaskLayer() != nullptr, c.maskLayer) << c.detail;
    }
}

TEST_F(Background, LayersAreFoundByNameWhichHoldsEveryKeyFieldAndTheRoomSize) {
    Rep().ChangeBgRect(0, ImageRect("Graphics/Envir/x30/rock.png", 0, 0, 4, 2));
    CSprite* layer = Rep().GetBgLayer();
    const std::string name = Rep().GetBgLayerName();
    const int sprites = spriteCache.GetCount();
    Rep().BuildBackground();
    EXPECT_EQ(Rep().GetBgLayer(), layer);  // found, not painted again
    EXPECT_EQ(spriteCache.GetCount(), sprites);
    // The rebuild finds the layer and counts it again, so it must also release the count it held.
    // Otherwise each rebuild would add one and the layer could never be purged.
    EXPECT_EQ(layer->GetRefCount(), 1);

    SBgRect paler = Rep().GetBgRects()[0];
    // The smallest change of alpha has to alter the name. If it did not, the lookup would return
    // the layer painted with the old colour.
    paler.color.a = 254;
    Rep().ChangeBgRect(0, paler);
    EXPECT_NE(Rep().GetBgLayerName(), name);

    Rep().ChangeBgRect(0, ImageRect("Graphics/Envir/x30/rock.png", 0, 0, 4, 2));
    EXPECT_EQ(Rep().GetBgLayerName(), name);
    // The layer is as large as the room, 12 * 30 = 360 pixels wide here, so a layer found under a
    // name without the size could be too small or too large.
    ASSERT_TRUE(Room().Resize(12, 8, 0, 0));
    Rep().BuildBackground();
    EXPECT_NE(Rep().GetBgLayerName(), name);
    EXPECT_EQ(Rep().GetBgLayer()->GetWidth(), 12 * 30);
}

TEST_F(Background, AMaskOfAnotherSizeSpoilsOnlyItsOwnRectangleAtEveryDetail) {
    // The layer's name does not hold the detail level, so its content must not depend on it.
    for (int detail : {0, 2}) {
        settings.bgDetailLevel = detail;
        SBgRect bad = ImageRect("Graphics/Envir/x30/rock.png", 0, 0, 2, 1);
        bad.maskName = "Graphics/Envir/x30/small_mask.png";
        Rep().ChangeBgRect(0, bad);
        const int laterY = 5 + detail;  // a layer of its own for each level
        Rep().ChangeBgRect(1, ImageRect("Graphics/Envir/x30/rock.png", 5, laterY, 2, 1));
        const CSprite* layer = Rep().GetBgLayer();
        ASSERT_NE(layer, nullptr);
        const uint32_t* bits = const_cast<CSprite*>(layer)->GetBits();
        // Pixel (15, 15) is the middle of the bad rectangle's first cell; alpha 0 means nothing
        // was painted there.
        EXPECT_EQ(bits[15 * layer->GetWidth() + 15] >> 24, 0u) << detail;  // the bad one is not painted
        // x is 5 * 30 + 15 = 165, the middle of the later rectangle's first cell. Paint there
        // proves that the bad mask did not end the loop over the rectangles.
        EXPECT_NE(bits[(laterY * 30 + 15) * layer->GetWidth() + 165] >> 24, 0u) << detail;  // the later one is
    }
}

TEST_F(Background, RippleFramesAreSharedByKeyAndShiftedByEighths) {
    SBgRect a = ImageRect("Graphics/Envir/x30/rock.png", 0, 0, 2, 1);
    a.ripple = true;
    SBgRect b = a;
    // The position is not part of the key, because the frames hold only the picture. Two
    // rectangles far apart can therefore share them, while a change of alpha needs frames of its
    // own.
    b.pos = SPos(500, 500);
    SBgRect paler = a;
    paler.color.a = 254;
    EXPECT_EQ(RippleFramesName(a), RippleFramesName(b));
    EXPECT_NE(RippleFramesName(a), RippleFramesName(paler));
    Rep().ChangeBgRect(0, a);
    Rep().ChangeBgRect(1, b);
    const auto& ripples = Rep().GetRippleRects();
    ASSERT_EQ(ripples.size(), 2u);
    ASSERT_NE(ripples[0].ripple->work, nullptr);
    for (int k = 0; k < SRippleRect::kFrames; ++k) {
        EXPECT_EQ(ripples[0].ripple->frames[size_t(k)], ripples[1].ripple->frames[size_t(k)]);
        // Each of the two rectangles holds its own count on the shared frame, so removing one must
        // not take the frame from the other.
        EXPECT_EQ(ripples[0].ripple->frames[size_t(k)]->GetRefCount(), 2);
    }
    // Frame 0 is the image itself, opaque, with its last column left empty.
    CSprite* f0 = ripples[0].ripple->frames[0];
    const int w = f0->GetWidth();
    EXPECT_EQ(f0->GetBits()[w - 1], 0u);
    EXPECT_EQ(f0->GetBits()[3] >> 24, 255u);

    // At time 0 row 0 comes unshifted from frame 7; the work image's last column stays 0.
    CImage* work = ripples[0].ripple->work.get();
    DrawBgRectRipple(work, *ripples[0].ripple, 0);
    CSprite* f7 = ripples[0].ripple->frames[7];
    for (int x = 0; x < w - 1; ++x)
        ASSERT_EQ(work->GetBits()[x], f7->GetBits()[x]) << x;
    EXPECT_EQ(work->GetBits()[w - 1], 0u);
}

TEST_F(Background, ImagesTooNarrowToShiftMakeNoRipple) {
    scenetest::WritePatternPng("Graphics/Envir/x30/thin.png", 1, 8);
    SBgRect thin = ImageRect("Graphics/Envir/x30/thin.png", 0, 0, 1, 1);
    thin.ripple = true;
    Rep().ChangeBgRect(0, thin);
    // The rectangle is still listed and gets a work image. Its single column is also its last one,
    // which a ripple leaves at 0, so nothing shows.
    ASSERT_EQ(Rep().GetRippleRects().size(), 1u);
    CImage* work = Rep().GetRippleRects()[0].ripple->work.get();
    ASSERT_NE(work, nullptr);
    for (int t : {0, 35, 500})
        DrawBgRectRipple(work, *Rep().GetRippleRects()[0].ripple, t);  // no copy of a negative count
    EXPECT_EQ(work->GetBits()[0], 0u);
}

TEST_F(Background, BrokenSparkleFactorsAndMotionFromAFileDrawNothingAndEnd) {
    SBgRect shine = ImageRect("", 0, 0, 6, 6);
    shine.type = 1;
    // The density sets how far apart the sparkles are, so a negative or tiny one gives no usable
    // step through the rectangle.
    for (float bad : {-1.0f, 1e-9f}) {
        shine.density = bad;
        Rep().ChangeBgRect(0, shine);
        DrawAt(100);  // would never return if the sparkle steps were not checked
    }
    // Density goes back to a valid value so that the speed is the only broken factor in the next
    // loop.
    shine.density = 1;
    for (float bad : {3e38f, std::numeric_limits<float>::quiet_NaN()}) {
        shine.speed = bad;  // no period count that fits an integer
        Rep().ChangeBgRect(0, shine);
        DrawAt(100);
    }
    SBgRect moving = ImageRect("Graphics/Envir/x30/fish.png", 0, 0, 1, 1);
    moving.type = 5;  // every type above 1 moves
    // 3e38 is close to the largest float, about 3.4e38, so multiplying it by a late time such as
    // 1000000 leaves the float range.
    moving.mvSpeed = 3e38f;
    Rep().ChangeBgRect(0, moving);
    EXPECT_EQ(Rep().GetMovingCount(), 1u);
    DrawAt(1000000);
    // Apart from the count of moving pictures there is nothing to compare: the test passes by
    // getting here.
    SUCCEED();
}

}  // namespace
