// The element builder: image names, the cache, and the seaweed layout drawn from the seed.
#include "graphics/representation/el_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "data/string_utils.h"
#include "framework/random.h"
#include "graphics/el_sprite.h"
#include "graphics/el_sprite_set.h"
#include "graphics/element.h"
#include "graphics/image.h"
#include "graphics/representation/gr_representation.h"
#include "graphics/transform.h"
#include "imaging/builder/img_builder.h"
#include "representation_fixture.h"

namespace {

// Seaweed is random, so its tests flatten the built tree into plain records, which can be sorted
// and compared after the tree itself has been destroyed.
class BuilderTest : public reprtest::RoomTest {
protected:
    struct SPiece {
        std::string folder;
        float x, y, period;
        int start;
        // Orders by position only, which gives the pieces a fixed order whatever sequence the
        // builder produced them in.
        bool operator<(const SPiece& o) const { return std::tie(x, y) < std::tie(o.x, o.y); }
    };
    std::vector<SPiece> Seaweed(CRoomObject* object) {
        // The builder returns a raw pointer that the caller has to free, so it goes straight into
        // a unique_ptr. The pieces copy what they need before it dies.
        std::unique_ptr<CGrElContainer> weed(CGrElBuilder::BuildSeaweed(object));
        std::vector<SPiece> pieces;
        for (int i = 0; i < weed->GetElemsCount(); ++i) {
            CGrElSpriteSet* set = weed->GetElement(i)->AsGrElSpriteSet();
            // The position is read from the last transform, whose first two parameters are x and
            // y. An element without transforms would give index -1 here, so this relies on every
            // piece having been placed.
            CGrTransform* at = set->GetTransform(set->GetTransformsCount() - 1);
            pieces.push_back({set->GetSetName(), at->GetParam(0).PeekValue(), at->GetParam(1).PeekValue(),
                              set->GetAnimator()->GetPeriod(), set->GetAnimator()->GetStartTime()});
        }
        return pieces;
    }
};

TEST_F(BuilderTest, SeaweedCoversTheShapeWithPiecesAtTheirCentres) {
    CRoomObject* block = AddItem(ow_neutral, 2, 2, 2, 2);
    Sexy::SeedRandom(7);
    std::vector<SPiece> pieces = Seaweed(block);
    std::sort(pieces.begin(), pieces.end());
    ASSERT_EQ(pieces.size(), 5u);
    // Positions are relative to the centre of the 2 x 2 block, in 30-pixel cells, so a cell centre
    // is 15 away from it. A 1x2 piece covers the left column at (-15, 0), a 2x1 piece the top row
    // at (0, -15), and a single piece sits on the middle. The rows follow the sort order, x first,
    // and kinds must stay in step with them.
    const float expected[5][2] = {{-15, 0}, {0, -15}, {0, 0}, {0, 15}, {15, 0}};
    const char* kinds[5] = {"1x2", "2x1", "1x1", "2x1", "1x2"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(pieces[size_t(i)].x, expected[i][0]);
        EXPECT_FLOAT_EQ(pieces[size_t(i)].y, expected[i][1]);
        EXPECT_NE(pieces[size_t(i)].folder.find(std::string("seaweed/") + kinds[i] + "-0"), std::string::npos)
            << pieces[size_t(i)].folder;
        // The period is drawn at random, so only its range can be checked: from 100 up to, but not
        // including, 300.
        EXPECT_GE(pieces[size_t(i)].period, 100.0f);
        EXPECT_LT(pieces[size_t(i)].period, 300.0f);
    }
    EXPECT_EQ(Seaweed(AddItem(ow_neutral, 6, 6, 1, 1)).size(), 1u);
    // A single row of two cells gets one 2x1 piece over its middle, with no extra pieces for the
    // separate cells.
    std::vector<SPiece> wide = Seaweed(AddItem(ow_neutral, 8, 8, 2, 1));
    ASSERT_EQ(wide.size(), 1u);
    EXPECT_FLOAT_EQ(wide[0].x, 0.0f);
    EXPECT_NE(wide[0].folder.find("2x1"), std::string::npos);
}

TEST_F(BuilderTest, TheSeedDecidesTheWholeSeaweedLayout) {
    CRoomObject* block = AddItem(ow_neutral, 2, 2, 3, 2);
    block->randSeed = 99;
    // Each call uses a new builder and turns the set names, periods and start times into one
    // string, so a difference in any piece makes the whole layout differ.
    auto build = [&] {
        CGrElBuilder builder;
        std::unique_ptr<CGrElement> element(builder.BuildStdElement(block));
        std::string text;
        CGrElContainer* weed = element->AsGrElContainer();
        for (int i = 0; i < weed->GetElemsCount(); ++i) {
            CGrElSpriteSet* set = weed->GetElement(i)->AsGrElSpriteSet();
            text += FormatString("%s %g %d;", set->GetSetName().c_str(), double(set->GetAnimator()->GetPeriod()),
                                 set->GetAnimator()->GetStartTime());
        }
        return text;
    };
    const std::string first = build();
    // Moving the global generator between the builds shows that BuildStdElement depends on the
    // object's randSeed and not on the state left by earlier random calls.
    Sexy::SeedRandom(12345);  // whatever ran in between
    EXPECT_EQ(build(), first);
    block->randSeed = 100;
    EXPECT_NE(build(), first);
}

TEST_F(BuilderTest, NamesHoldWhatTheImageDependsOn) {
    CRoomObject* heavy = AddItem(ow_heavy, 2, 2, 2, 1);
    heavy->randSeed = 5;
    SetCellSize(45);
    const std::string shapeHash = std::to_string(StringHash(heavy->GetShape()->GetIdent()));
    // A heavy object keeps x30 although the cells are 45 pixels, while the normal one below
    // follows the cell size. The 5 is the object's randSeed.
    EXPECT_EQ(CGrElBuilder::MakeObjectSpriteName("nrm", heavy), "nrm/7/x30/x30/" + shapeHash + "/0/5/0");
    CRoomObject* normal = AddItem(ow_normal, 6, 2, 2, 1);
    SetVr(true);
    // Both objects are 2 x 1, so they share one shape hash. The last part has turned from 0 to 1
    // with virtual reality on.
    EXPECT_EQ(CGrElBuilder::MakeObjectSpriteName("nrm", normal), "nrm/6/x45/x45/" + shapeHash + "/0/0/1");
    // A beam changes how the object looks, so it must change the name too. Otherwise a beamed
    // object would pick up the cached image of a plain one.
    normal->AddBeam(bt_normal, 0, 0, dir_left);
    EXPECT_EQ(CGrElBuilder::MakeObjectSpriteName("nrm", normal).find("/0/0/1"), std::string::npos);
}

TEST_F(BuilderTest, TheSecondBuildHitsTheCacheAndGivesTheSamePixels) {
    CRoomObject* a = AddItem(ow_floating, 2, 2, 2, 2);
    CRoomObject* b = AddItem(ow_floating, 6, 2, 2, 2);
    CGrElBuilder builder;
    std::unique_ptr<CGrElement> first(builder.BuildStdElement(a));
    // The two objects differ only in position, which is not part of the image, so the second build
    // must add nothing to the cache and must share the very same image object.
    const int sprites = spriteCache.GetCount();
    std::unique_ptr<CGrElement> second(builder.BuildStdElement(b));
    EXPECT_EQ(spriteCache.GetCount(), sprites);
    ASSERT_NE(first->AsGrElSprite(), nullptr);
    EXPECT_EQ(first->AsGrElSprite()->GetImage(), second->AsGrElSprite()->GetImage());

    // Built afresh in an empty cache, the image is the same to the pixel.
    const CImage& image = *first->AsGrElSprite()->GetImage();
    // The pixels are copied out because clearing the cache ends the image they belong to. The
    // elements are reset before that, since they hold references to the cached sprites, and the
    // image reference must not be used afterwards.
    std::vector<uint32_t> pixels(image.GetBits(), image.GetBits() + image.GetWidth() * image.GetHeight());
    first.reset();
    second.reset();
    spriteCache.Clear();
    std::unique_ptr<CGrElement> again(builder.BuildStdElement(a));
    const CImage& redrawn = *again->AsGrElSprite()->GetImage();
    // The sizes are compared first because std::equal reads as many pixels from the new image as
    // the old one had.
    ASSERT_EQ(redrawn.GetWidth() * redrawn.GetHeight(), int(pixels.size()));
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), redrawn.GetBits()));
}

}  // namespace

namespace {

class GeneratedSpriteTest : public reprtest::RoomTest {};

// NewSprite opens an image to draw on and EndSprite turns it into an element of the target. When
// the name is already cached, NewSprite adds the element at once and leaves nothing pending.
TEST_F(GeneratedSpriteTest, ASecondBuildReusesTheDrawnImage) {
    CRoomObject* a = AddItem(ow_normal, 2, 2, 2, 1);
    CRoomObject* b = AddItem(ow_normal, 6, 2, 2, 1);
    CGrElContainer first, second;

    CGrElBuilder builder;
    builder.EndSprite();  // nothing pending: nothing happens
    builder.SetShapeFromObject(a, true, false);
    builder.SetTarget(&first);
    builder.NewSprite();
    ASSERT_NE(builder.GetImgBuilder().GetWorkingImage(), nullptr);
    // The shape is 2 cells wide, and one cell of margin on each side makes 4 * 30 = 120 pixels.
    EXPECT_EQ(builder.GetImgBuilder().GetWorkingImage()->GetWidth(), 4 * 30);  // the shape and a cell of margin
    EXPECT_TRUE(builder.GetPendingName().starts_with("gen/x30/x30/1/")) << builder.GetPendingName();
    EXPECT_EQ(first.GetElemsCount(), 0);
    builder.EndSprite();
    ASSERT_EQ(first.GetElemsCount(), 1);
    // Ending twice must not add the sprite twice, as the first call used up the pending one.
    builder.EndSprite();
    EXPECT_EQ(first.GetElemsCount(), 1);

    CGrElBuilder again;  // an equal object: its first sprite is in the cache
    again.SetShapeFromObject(b, true, false);
    again.SetTarget(&second);
    again.NewSprite();
    EXPECT_EQ(second.GetElemsCount(), 1);
    // No working image on a cache hit: there is nothing to draw, and the EndSprite that follows
    // must not add a second element.
    EXPECT_EQ(again.GetImgBuilder().GetWorkingImage(), nullptr);
    again.EndSprite();
    EXPECT_EQ(second.GetElemsCount(), 1);
    EXPECT_EQ(second.GetElement(0)->AsGrElSprite()->GetImage(), first.GetElement(0)->AsGrElSprite()->GetImage());
}

TEST_F(GeneratedSpriteTest, SpriteSetsArePlacedOverTheirRectangle) {
    WriteFrames("Graphics/objects/x30/bubbles", 4);
    CRoomObject* item = AddItem(ow_normal, 2, 2, 2, 2);
    CGrElContainer target;
    CGrElBuilder builder;
    builder.SetShapeFromObject(item, true, false);
    builder.SetTarget(&target);
    // A folder without frames adds no element at all, so callers cannot count on the target
    // growing.
    builder.AddSpriteSet("Graphics/objects/x30/missing", 0, 0, 30, 30);
    EXPECT_EQ(target.GetElemsCount(), 0);
    builder.AddSpriteSet("Graphics/objects/x30/bubbles", 60, 60, 30, 15);
    ASSERT_EQ(target.GetElemsCount(), 1);
    CGrElement* set = target.GetElement(0);
    ASSERT_EQ(set->GetTransformsCount(), 2);
    EXPECT_FLOAT_EQ(set->GetTransform(0)->GetParam(1).PeekValue(), 0.5f);  // 15 of 30 pixels high
    // (60 - 60) - 2 * 0.5 * 30 + 15 = -15; (60 - 60) - 30 + 7.5 = -22.5.
    EXPECT_FLOAT_EQ(set->GetTransform(1)->GetParam(0).PeekValue(), -15.0f);
    EXPECT_FLOAT_EQ(set->GetTransform(1)->GetParam(1).PeekValue(), -22.5f);
}

}  // namespace
