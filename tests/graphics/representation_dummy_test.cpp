// Dummy display, the dummy overlay's fades and the danger glow.
#include <gtest/gtest.h>

#include "graphics/el_sprite.h"
#include "graphics/el_sprite_set.h"
#include "graphics/element.h"
#include "graphics/image.h"
#include "graphics/representation/danger_glow.h"
#include "graphics/representation/gr_representation.h"
#include "graphics/sprite_set.h"
#include "graphics/transform.h"
#include "imaging/scene/room_gr_representation.h"
#include "representation_fixture.h"

namespace {

using reprtest::KeyedText;

// The tests reach into the representation's own fields, since the swap between real root and dummy
// is visible there: grElem is the tree in use and keptGrElem the real one set aside.
class DummyTest : public reprtest::RoomTest {
protected:
    // An object whose root was read with content.
    CRoomObject* AuthoredItem() {
        CRoomObject* item = AddItem(ow_normal, 2, 2, 2, 1);
        auto root = std::make_unique<CGrElContainer>();
        root->SetAutoBuilt(false);
        auto child = std::make_unique<CGrElSprite>();
        child->SetAutoBuilt(false);
        root->AddElement(child.release());
        item->GetGrRepres()->AddElement(root.release(), "");
        return item;
    }
    // Reads the fade from the colour transform that dmyBlinkInd points to. Call it only while the
    // overlay exists, as neither the overlay nor the index is checked.
    float OverlayAlpha(CGrRepresentation& r) {
        float red, green, blue, alpha;
        r.dmyOverlay->GetTransform(r.dmyBlinkInd)->AsGrTrColorMultiply()->GetColor(&red, &green, &blue, &alpha);
        return alpha;
    }
};

TEST_F(DummyTest, DummyOnOffOffLeavesTheSavedFileIdentical) {
    CRoomObject* item = AuthoredItem();
    CGrRepresentation& r = *item->GetGrRepres();
    CGrElement* real = r.grElem;
    const std::string before = KeyedText(r);

    r.UseDmy(0);
    EXPECT_EQ(r.keptGrElem, real);
    ASSERT_NE(r.grElem, nullptr);
    EXPECT_NE(r.grElem, real);
    EXPECT_EQ(KeyedText(r), before);  // the real root is the one written
    r.UseDmy(0);                      // a second switch keeps the real root
    EXPECT_EQ(r.keptGrElem, real);

    r.RestoreFromDmy(0);
    EXPECT_EQ(r.grElem, real);
    EXPECT_EQ(r.keptGrElem, nullptr);
    r.RestoreFromDmy(0);  // outside dummy mode nothing is swapped or lost
    EXPECT_EQ(r.grElem, real);
    EXPECT_EQ(KeyedText(r), before);
}

TEST_F(DummyTest, CrittersAndStarsHaveNoDummy) {
    CCritter* fish = AddCritter(ct_small_fish, 5, 5);
    CRoomObject* star = AddItem(ow_none, 7, 7);
    for (CRoomObject* object : {static_cast<CRoomObject*>(fish), star}) {
        CGrRepresentation& r = *object->GetGrRepres();
        r.Rebuild();
        // Taken after Rebuild(), which may replace the tree; a pointer read earlier could not be
        // compared with the root left after the dummy calls.
        CGrElement* root = r.grElem;
        r.UseDmy(0);
        r.FadeInDmy(70);
        r.RestoreFromDmy(0);
        EXPECT_EQ(r.grElem, root);
        EXPECT_EQ(r.keptGrElem, nullptr);
        EXPECT_EQ(r.dmyOverlay, nullptr);
    }
}

TEST_F(DummyTest, TheRoomFlagMakesRebuildsBuildDummies) {
    CRoomObject* item = AddItem(ow_normal, 2, 2);
    CGrRepresentation& r = *item->GetGrRepres();
    r.Rebuild();
    const std::string normal = r.grElem->AsGrElSprite()->GetSpriteName();
    EXPECT_TRUE(normal.starts_with("nrm/")) << normal;
    // The flag sits on the room's representation and changes nothing by itself here: the object
    // takes on its dummy look at its next Rebuild().
    room->GetGrRepres()->UseDmyGrRepres(true);
    r.Rebuild();
    ASSERT_NE(r.grElem->AsGrElSprite(), nullptr);
    EXPECT_TRUE(r.grElem->AsGrElSprite()->GetSpriteName().starts_with("dmy/"));
    EXPECT_FALSE(r.shared);  // a built tree is never shared
}

TEST_F(DummyTest, AFadeOutThatInterruptsAFadeInTurnsBackAndRemovesTheOverlay) {
    CRoomObject* item = AuthoredItem();
    CGrRepresentation& r = *item->GetGrRepres();
    const bool shared = r.shared;
    // The fade calls are given only a length, so the room's clock has to be set before each of
    // them to fix where the fade starts.
    room->gameTime = 1000;
    r.FadeInDmy(70);
    ASSERT_NE(r.dmyOverlay, nullptr);
    EXPECT_EQ(r.dmyOverlay->GetLayer(), 2);
    EXPECT_FLOAT_EQ(OverlayAlpha(r), 0.0f);

    room->gameTime = 1035;
    // At 1035 the fade-in is 35 / 70 = 0.5 of the way. The fade-out must start from that value;
    // starting from full alpha would make the overlay jump.
    r.FadeOutDmy(35);
    EXPECT_NEAR(OverlayAlpha(r), 0.5f, 0.01f);
    EXPECT_EQ(r.shared, shared);

    r.Draw(true, 2, 1060);  // still fading
    EXPECT_NE(r.dmyOverlay, nullptr);
    // The fade-out is over at 1035 + 35 = 1070. The transform is moved past that by hand, and the
    // next draw then drops the overlay and resets its index to -1.
    r.dmyOverlay->GetTransform(r.dmyBlinkInd)->AnimSetTime(1071);
    r.Draw(true, 2, 1071);
    EXPECT_EQ(r.dmyOverlay, nullptr);
    EXPECT_EQ(r.dmyBlinkInd, -1);
}

TEST_F(DummyTest, DummiesAreNamedForTheRealCellSize) {
    CRoomObject* heavy = AddItem(ow_heavy, 2, 2, 2, 2);
    // The size must change before the dummy is made, because both its name and the size of its
    // image depend on the cell size.
    SetCellSize(45);
    CGrRepresentation& r = *heavy->GetGrRepres();
    r.UseDmy(0);
    CGrElSprite* dummy = r.grElem->AsGrElSprite();
    ASSERT_NE(dummy, nullptr);
    EXPECT_NE(dummy->GetSpriteName().find("/x45/x45/"), std::string::npos) << dummy->GetSpriteName();
    EXPECT_EQ(dummy->GetImage()->GetWidth(), (2 + 2) * 45);  // drawn with a cell of margin all round
    r.RestoreFromDmy(0);
    // The standard look of a heavy object keeps its 30-pixel art cells.
    EXPECT_NE(r.grElem->AsGrElSprite()->GetSpriteName().find("/x30/x30/"), std::string::npos);
}

class DangerGlowTest : public reprtest::RoomTest {};

TEST_F(DangerGlowTest, OneCellGlowsAroundItsOutline) {
    CShape shape(1, 1);
    shape.SetField(0, 0);
    // A frame has a margin of one cell on each side, (1 + 2) * 30 = 90 pixels, so the shape's only
    // cell covers pixels 30 to 59 both ways.
    std::unique_ptr<CSpriteSet> set = GenerateDangerGlow(shape, 30, 30);
    ASSERT_EQ(set->GetFramesCount(), kDangerGlowFrames);
    for (int f = 0; f < kDangerGlowFrames; ++f) {
        const CImage& frame = *set->GetFrame(f);
        ASSERT_EQ(frame.GetWidth(), 90);
        ASSERT_EQ(frame.GetHeight(), 90);
        for (int i = 0; i < 90 * 90; ++i) {
            const uint32_t p = gfxtest::PixelAt(frame, i % 90, i / 90);
            if (p == 0)
                continue;
            // The glow keeps one colour throughout and varies only in alpha, which stays at or
            // below 192. Pixels that are entirely zero were skipped above, as they carry no colour
            // to compare.
            EXPECT_EQ(p & 0x00FFFFFF, 0x00C0FF00u);
            EXPECT_LE(p >> 24, 192u);
        }
        // Far corners of the diagonal cells lie beyond a quarter cell of the shape's corner.
        EXPECT_EQ(gfxtest::PixelAt(frame, 2, 2), 0u);
        // From (87, 87) to the cell's corner near (60, 60) is about 38 pixels, far more than a
        // quarter cell, 30 / 4 = 7.5.
        EXPECT_EQ(gfxtest::PixelAt(frame, 87, 87), 0u);
    }
    // Somewhere on the edge, some frame glows.
    bool lit = false;
    // Pixel (31, 45) is just inside the cell's left edge at half its height. It may be dark in
    // some frames, so one lit frame out of the whole set is enough.
    for (int f = 0; f < kDangerGlowFrames; ++f)
        lit |= gfxtest::PixelAt(*set->GetFrame(f), 31, 45) != 0;
    EXPECT_TRUE(lit);
}

TEST_F(DangerGlowTest, CellsInsideALargeShapeStayClear) {
    CShape shape(3, 3);
    shape.FillRect(0, 0, 3, 3);
    std::unique_ptr<CSpriteSet> set = GenerateDangerGlow(shape, 10, 10);
    // With a margin of 10 pixels the middle cell of the 3 x 3 shape covers 20 to 29 both ways. It
    // has shape cells on every side, so no outline runs near it.
    for (int f = 0; f < kDangerGlowFrames; ++f)
        for (int y = 20; y < 30; ++y)
            for (int x = 20; x < 30; ++x)
                EXPECT_EQ(gfxtest::PixelAt(*set->GetFrame(f), x, y), 0u);
}

TEST_F(DangerGlowTest, GlowsAreSharedByShapeAndCellSizeAndFollowTheFlag) {
    CRoomObject* a = AddItem(ow_normal, 2, 2, 2, 1);
    CRoomObject* b = AddItem(ow_normal, 6, 2, 2, 1);
    a->dangerous = b->dangerous = true;
    a->GetGrRepres()->Rebuild();
    // Counted after the first object has its glow, so an unchanged count after the second rebuild
    // proves that the set was found in the cache by its name.
    const int sets = setCache.GetCount();
    b->GetGrRepres()->Rebuild();
    EXPECT_EQ(setCache.GetCount(), sets);  // the second object reuses the set
    CGrRepresentation& r = *a->GetGrRepres();
    // genSetInd is the glow's index among the root's children. A rebuild may replace the tree, so
    // the glow is looked up again after each one instead of keeping this pointer.
    CGrElSpriteSet* glow = r.RootContainer()->GetElement(r.genSetInd)->AsGrElSpriteSet();
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->GetLayer(), -1);
    EXPECT_EQ(glow->GetSetName(), "dng/x30/x30/" + a->GetShape()->GetIdent());

    SetCellSize(45);
    r.Rebuild();
    glow = r.RootContainer()->GetElement(r.genSetInd)->AsGrElSpriteSet();
    EXPECT_EQ(glow->GetSetName(), "dng/x45/x45/" + a->GetShape()->GetIdent());

    // Without a glow a built tree needs no container, so the root becomes a plain sprite again.
    a->dangerous = false;
    r.Rebuild();  // a built root is built afresh, without a glow
    EXPECT_EQ(r.genSetInd, -1);
    EXPECT_NE(r.grElem->AsGrElSprite(), nullptr);

    // An authored sprite root is wrapped for its glow and stays wrapped when the glow goes.
    auto sprite = std::make_unique<CGrElSprite>();
    sprite->SetAutoBuilt(false);
    // The plain pointer is kept before ownership passes on, so that the wrapped child can be
    // recognised later.
    CGrElSprite* authored = sprite.get();
    // `b` is still dangerous, so adding the root is enough to get it wrapped: the authored sprite
    // becomes child 0 and the glow child 1, with no Rebuild() call.
    b->GetGrRepres()->AddElement(sprite.release(), "");
    CGrRepresentation& w = *b->GetGrRepres();
    ASSERT_NE(w.RootContainer(), nullptr);
    EXPECT_EQ(w.RootContainer()->GetElement(0), authored);
    EXPECT_EQ(w.RootContainer()->GetElemsCount(), 2);
    b->dangerous = false;
    w.Rebuild();
    ASSERT_NE(w.RootContainer(), nullptr);
    EXPECT_EQ(w.RootContainer()->GetElemsCount(), 1);
    EXPECT_EQ(w.RootContainer()->GetElement(0), authored);
}

}  // namespace
