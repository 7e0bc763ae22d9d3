// The room drawing as a whole: a room with every kind of background rectangle changes over time and
// with the detail level, is the same at equal time, and draws the same after saving and loading.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/data_stream.h"
#include "graphics/sprite_set.h"
#include "scene_fixture.h"

namespace {

using scenetest::ImageRect;

constexpr uint32_t kAir = 0xFF406080u;
constexpr uint32_t kWater = 0xFF002040u;

class RoomDrawing : public scenetest::SceneTest {
protected:
    RoomDrawing() {
        scenetest::WritePatternPng("Graphics/Envir/x30/rock.png", 60, 30);
        scenetest::WritePatternPng("Graphics/Envir/x30/rock_mask.png", 60, 30, 128);
        scenetest::WritePatternPng("Graphics/Envir/x30/effs/water_shining.png", 16, 16);
        scenetest::WritePatternPng("Graphics/Envir/x30/fish.png", 30, 15);
    }
    void AddEveryKind() {
        // Three frames named 0000 to 0002, each one pixel wider than the last (300, 301, 302), so
        // the files differ. The digit is added as a single character, which holds for indices up
        // to 9.
        for (int i = 0; i < 3; ++i)
            scenetest::WritePatternPng(
                "Graphics/Envir/x30/water surface01/" + std::string("000") + char('0' + i) + ".png", 300 + i, 30, 200);
        SBgRect masked = ImageRect("Graphics/Envir/x30/rock.png", 0, 5, 4, 2);
        masked.maskName = "Graphics/Envir/x30/rock_mask.png";
        SBgRect ripple = ImageRect("Graphics/Envir/x30/rock.png", 4, 5, 4, 2);
        ripple.ripple = true;
        ripple.maskName = "Graphics/Envir/x30/rock_mask.png";
        SBgRect shine = ImageRect("", 0, 2, 10, 3);
        shine.type = 1;
        SBgRect moving = ImageRect("Graphics/Envir/x30/fish.png", 3, 3, 2, 1);
        moving.type = 2;
        moving.mvSpeed = 0.7f;
        // An index equal to the current count appends, so the rectangles keep the order of this
        // list.
        for (const SBgRect& r : {ImageRect("Graphics/Envir/x30/rock.png", 6, 1, 2, 1), masked, ripple, shine, moving})
            Rep().ChangeBgRect(int(Rep().GetBgRects().size()), r);
        Room().SetWaterLevel(1);
    }
};

TEST_F(RoomDrawing, AirAndWaterMeetBelowTheWaterLevelRow) {
    Room().SetWaterLevel(4);
    DrawAt(0);
    // Cells are 30 pixels high, so row 4 begins at y = 120; the two colours meet 18 pixels further
    // down, at 138.
    EXPECT_EQ(Screen(3, 137), kAir);
    EXPECT_EQ(Screen(3, 138), kWater);
    // Level -1 puts the room under water up to its top rows.
    Room().SetWaterLevel(-1);
    DrawAt(0);
    EXPECT_EQ(Screen(3, 5), kWater);
}

TEST_F(RoomDrawing, ARoomWithEveryEffectChangesOverTimeAndWithDetailButNotAtEqualTime) {
    AddEveryKind();
    Room().gameMode = true;
    const auto first = DrawAt(1234);
    SaveScreen("room_every_effect_t1234");
    // The picture may depend on the game time but not on how many frames were drawn before it.
    EXPECT_EQ(DrawAt(1234), first);
    EXPECT_NE(DrawAt(1300), first);

    settings.bgDetailLevel = 0;
    Rep().BuildBackground();
    const auto plain = DrawAt(1234);
    SaveScreen("room_every_effect_detail0");
    EXPECT_NE(plain, first);
    // Detail 0 stands still below the water surface (rows 30 to 59 hold the waves).
    const auto later = DrawAt(1300);
    // Index of the first pixel of row 60. Water level 1 puts the surface in the cell row from y =
    // 30 to 59, so the frame is split right under it: the lower part must match, the upper part
    // must still move.
    const size_t below = 60 * size_t(screen.GetWidth());
    EXPECT_TRUE(std::equal(later.begin() + below, later.end(), plain.begin() + below));
    EXPECT_FALSE(std::equal(later.begin(), later.begin() + below, plain.begin()));
}

TEST_F(RoomDrawing, ASavedAndLoadedRoomDrawsTheSame) {
    AddEveryKind();
    const auto before = DrawAt(777);
    CStrDataStream s;
    Rep().SaveToStream(s, "grRepres");
    CStrDataStream in;
    in.SetText(s.GetText());
    // The item's opening is read off the stream first; the constructor below reads on from there.
    std::string type, key, value;
    ASSERT_TRUE(in.ReadItem(type, key, value));
    Room().grRepres = std::make_unique<CRoomGrRepresentation>(in, &Room());
    Rep().BuildBackground();
    EXPECT_EQ(DrawAt(777), before);
}

TEST_F(RoomDrawing, TheGridShowsInTheEditorAndFadesInDuringPlay) {
    Room().SetWaterLevel(-1);
    DrawAt(0);
    const uint32_t water = Screen(10, 10);
    EXPECT_NE(Screen(30, 10), water);  // a light line at every cell edge

    Room().gameMode = true;
    DrawAt(1000);
    EXPECT_EQ(Screen(30, 10), water);  // no grid before the fade
    FadeInGrid(1000, 70);
    DrawAt(1035);
    // Alpha 16 of white over the water.
    const uint32_t halfway = Screen(30, 10);
    EXPECT_NE(halfway, water);
    // The water has no red, so this channel shows the white alone: (0 * 239 + 255 * 16) / 255 =
    // 4080 / 255 = 16.
    EXPECT_EQ((halfway >> 16) & 255, (0u * 239 + 255 * 16) / 255 + 0);
    ASSERT_NE(g_FadeAnimator, nullptr);
    // The fade starts at 1000 and lasts 70 ticks, so this is one tick past its end: the animator
    // is gone, yet the grid stays.
    DrawAt(1071);
    EXPECT_EQ(g_FadeAnimator, nullptr);
    EXPECT_NE(Screen(30, 10), water);
}

}  // namespace
