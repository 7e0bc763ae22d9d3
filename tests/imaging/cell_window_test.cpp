// Cell size and window: fitting the cell to the view, the animated window position and its copy.
#include <gtest/gtest.h>

#include "imaging/scene/room_gr_representation.h"
#include "room/model/room.h"
#include "scene_fixture.h"

namespace {

class CellWindow : public scenetest::SceneTest {
protected:
    CellWindow() : SceneTest(20, 15) { Room().gameMode = true; }
};

TEST_F(CellWindow, FittingTakesTheSmallestEvenSizeWithinItsBounds) {
    struct Case {
        int viewW, viewH;
        bool margins;
        int maxAllowed;
        int expected;
    };
    const Case cases[] = {
        {1000, 700, true, 36, 36},  // 900/20 = 45, 652/15 = 43, capped
        {1000, 700, true, 35, 34},  // never odd
        {500, 700, false, 36, 24},  // 500/20 = 25 -> 24
        {30, 20, false, 36, 2},     // a tiny view still gets a drawable cell
        {0, 0, true, 36, 2},
    };
    for (const Case& c : cases) {
        Rep().SetMaxAllowedDXY(c.maxAllowed);
        Rep().FitCellSizeToWindow(c.viewW, c.viewH, c.margins, false);
        EXPECT_EQ(Rep().dX, c.expected) << c.viewW << "x" << c.viewH;
        EXPECT_EQ(Rep().dY, c.expected);
        EXPECT_EQ(g_CellDX, c.expected);
    }
}

TEST_F(CellWindow, ACellSizeBeyondTheLargestIsRefused) {
    // From a room file's "dX"/"dY" or the editor: pixel sizes of the room must stay inside an int.
    for (int size : {CRoomGrRepresentation::kMaxCellSize + 1, 100000, 2147483647, 0, -5}) {
        Rep().SetDX(size);
        Rep().SetDY(size);
        EXPECT_EQ(Rep().dX, 30) << size;
        EXPECT_EQ(Rep().dY, 30) << size;
    }
    Rep().SetDX(CRoomGrRepresentation::kMaxCellSize);
    EXPECT_EQ(Rep().dX, CRoomGrRepresentation::kMaxCellSize);
    EXPECT_EQ(CRoomGrRepresentation(2147483647, 40, nullptr).dX, kDefaultCellSize);
}

TEST_F(CellWindow, FittingWaitsForPlayAndHonoursKeep) {
    Rep().FitCellSizeToWindow(1000, 700, true, true);
    EXPECT_EQ(Rep().dX, 30);
    Room().gameMode = false;
    Rep().FitCellSizeToWindow(1000, 700, true, false);
    EXPECT_EQ(Rep().dX, 30);
}

TEST_F(CellWindow, AResizedRoomIsShownWhole) {
    Rep().SetWndSize(5, 4);
    ASSERT_TRUE(Room().Resize(30, 10, 0, 0));
    EXPECT_EQ(Rep().GetWndSizeX(), 30.0f);
    EXPECT_EQ(Rep().GetWndSizeY(), 10.0f);
}

TEST_F(CellWindow, TheWindowMovesOverItsPeriodAndACopyContinuesTheMotion) {
    Room().gameTime = 1000;
    Rep().AnimWndPos(5, 0, at_linear, 100);
    DrawAt(1050, false);
    EXPECT_FLOAT_EQ(Rep().GetWndPosX(), 2.5f);
    CRoomGrRepresentation copy(Rep(), &Room());
    DrawAt(1100, false);
    EXPECT_FLOAT_EQ(Rep().GetWndPosX(), 5.0f);
    DrawAt(1300, false);
    EXPECT_FLOAT_EQ(Rep().GetWndPosX(), 5.0f);
    copy.Draw(320, 260, false, false);  // the room's time is 1300 now
    EXPECT_FLOAT_EQ(copy.GetWndPosX(), 5.0f);
    Rep().SetWndPos(1, 2);
    EXPECT_FLOAT_EQ(Rep().GetWndPosX(), 1.0f);
    DrawAt(1400, false);
    EXPECT_FLOAT_EQ(Rep().GetWndPosY(), 2.0f);
}

TEST_F(CellWindow, PlayCentresTheWindowAndClipsToIt) {
    Rep().SetWndSize(4, 3);
    Rep().SetWndPos(2, 1);
    DrawAt(0, false);
    // (320 - 120) / 2 - 60 and (260 - 90) / 2 - 30
    EXPECT_EQ(Rep().GetWindowPixelX(), 40);
    EXPECT_EQ(Rep().GetWindowPixelY(), 55);
    // Inside the window the room's water shows; outside it the screen is untouched.
    EXPECT_NE(Screen(40 + 60 + 5, 55 + 30 + 5), 0xFF000000u);
    EXPECT_EQ(Screen(40 + 60 - 2, 55 + 30 + 5), 0xFF000000u);
    EXPECT_EQ(Screen(40 + 60 + 121, 55 + 30 + 5), 0xFF000000u);
}

}  // namespace
