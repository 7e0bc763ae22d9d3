// Drawing a representation: the top-layer extras (selection, tested outline) and the beam sparks.
#include <gtest/gtest.h>

#include "app/board.h"
#include "draw_fixture.h"
#include "framework/graphics.h"
#include "framework/image.h"
#include "graphics/el_sprite.h"
#include "graphics/element.h"
#include "graphics/graphics.h"
#include "graphics/image.h"
#include "graphics/representation/gr_representation.h"
#include "representation_fixture.h"

namespace {

// The members are initialised in the order they are declared, so the image exists before the
// context that draws into it, and the board before the graphics object built on it.
class DrawRepresentationTest : public reprtest::RoomTest {
protected:
    DrawRepresentationTest() : screen(300, 300), context(&screen), graphics(&board) {
        graphics.SetGraphics(&context);
        Clear();
    }
    void Clear() { std::fill_n(screen.GetBits(), 300 * 300, 0xFF000000u); }
    // Counts the pixels that differ from the opaque black laid by Clear(), so anything drawn in
    // exactly that colour goes unnoticed.
    int Changed() const {
        int n = 0;
        for (int i = 0; i < 300 * 300; ++i)
            n += screen.GetBits()[i] != 0xFF000000u;
        return n;
    }
    // An object with an authored, empty tree: it draws nothing of its own.
    CRoomObject* Bare(int x, int y) {
        CRoomObject* item = AddItem(ow_normal, x, y, 2, 1);
        auto root = std::make_unique<CGrElContainer>();
        root->SetAutoBuilt(false);
        item->GetGrRepres()->AddElement(root.release(), "");
        return item;
    }
    // Slots below kEndSparks hold the sparks of the beam's end and the rest belong to the other
    // group; `end` picks which to count. A spark whose endTime equals `time` no longer counts as
    // live.
    int LiveSparks(const SBeamEmitor& beam, int time, bool end) {
        int n = 0;
        for (int s = 0; s < SBeamEmitor::kSparkSlots; ++s)
            n += (s < SBeamEmitor::kEndSparks) == end && beam.sparks[size_t(s)].endTime > time;
        return n;
    }

    Sexy::MemoryImage screen;
    Sexy::Graphics context;
    gfxtest::NoBoardView board;
    CGraphics graphics;
};

TEST_F(DrawRepresentationTest, SelectionAndTestedOutlineShowOnTheTopLayerOnly) {
    CRoomObject* item = Bare(1, 1);
    item->SetSelected(true);
    item->SetTestedXY(4, 4);
    CGrRepresentation& r = *item->GetGrRepres();
    for (int layer : {-1, 0, 1})
        r.Draw(false, layer, 0);
    EXPECT_EQ(Changed(), 0);
    r.Draw(false, 2, 0);
    EXPECT_GT(Changed(), 0);
    // The outline runs round the tested cells: the top side of cell (4, 4) is red at alpha 192.
    EXPECT_EQ(gfxtest::PixelAt(screen, 125, 120) & 0x00FFFFFF, 0x00C00000u);
    // Cell (4, 4) starts at pixel 4 * 30 = 120, so this point lies five rows below the top side:
    // the outline is a thin line and leaves the cell's inside unpainted.
    EXPECT_EQ(gfxtest::PixelAt(screen, 125, 125), 0xFF000000u);

    Clear();
    // The item stays selected while its tested position is cleared, so the zero count below speaks
    // for the selection alone.
    item->ResetTestedPos();
    r.Draw(true, 2, 0);  // in game mode the selection is not shown
    EXPECT_EQ(Changed(), 0);
}

TEST_F(DrawRepresentationTest, SparksAreMadeInGameModeOnlyAndCappedPerCall) {
    CRoomObject* item = Bare(1, 1);
    item->AddBeam(bt_normal, 1, 0, dir_right);
    SBeamEmitor& beam = item->GetBeam(0);
    beam.al = beam.prevl = 3;
    CGrRepresentation& r = *item->GetGrRepres();
    r.Draw(false, 2, 100);
    EXPECT_EQ(LiveSparks(beam, 100, true), 0);
    r.Draw(true, 2, 100);
    EXPECT_EQ(LiveSparks(beam, 100, true), 3);
    EXPECT_EQ(LiveSparks(beam, 100, false), 3);
    // The three sparks made at time 100 are still alive at 101 and this call adds three more, 3 +
    // 3 = 6, which shows that the cap applies to each call and not to the total.
    r.Draw(true, 2, 101);
    EXPECT_EQ(LiveSparks(beam, 101, false), 6);

    // No beam at all: nothing to spark from.
    CRoomObject* dark = Bare(5, 5);
    dark->AddBeam(bt_normal, 0, 0, dir_up);
    dark->GetBeam(0).al = dark->GetBeam(0).prevl = -1;
    dark->GetGrRepres()->Draw(true, 2, 100);
    EXPECT_EQ(LiveSparks(dark->GetBeam(0), 100, true), 0);
}

TEST_F(DrawRepresentationTest, AMirrorWithoutItsArtDrawsNothingAndDoesNotFail) {
    CRoomObject* mirror = AddItem(ow_normal, 2, 2, 2, 2);
    auto root = std::make_unique<CGrElContainer>();
    root->SetAutoBuilt(false);
    root->AddElement(new CGrElSprite("Graphics/Objects/x30/mirror2x2a.png", 30, 30));
    root->AddElement(new CGrElSprite());
    root->AddElement(new CGrElSprite());
    for (int i = 0; i < 3; ++i)
        root->GetElement(i)->SetAutoBuilt(false);
    mirror->GetGrRepres()->AddElement(root.release(), "");
    // Only the mirror's representation is drawn below, so the fish cannot change a pixel by
    // itself; it just means the room holds a critter meanwhile.
    AddCritter(ct_big_fish, 6, 2);
    for (int layer = -1; layer <= 2; ++layer)
        mirror->GetGrRepres()->Draw(true, layer, 10);
    EXPECT_EQ(Changed(), 0);
}

}  // namespace
