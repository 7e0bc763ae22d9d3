// The representation of one object: its animated position, effect transforms, persistent forms,
// rebuilding and the plain objects' slides.
#include "graphics/representation/gr_representation.h"

#include <gtest/gtest.h>

#include "data/data_stream.h"
#include "graphics/el_sprite.h"
#include "graphics/el_sprite_set.h"
#include "graphics/element.h"
#include "graphics/image.h"
#include "graphics/transform.h"
#include "representation_fixture.h"

namespace {

using reprtest::KeyedText;
using reprtest::ParamAt;
using reprtest::StateText;

class RepresentationTest : public reprtest::RoomTest {};

// A root read from a file: content, so it must be saved and survives rebuilds.
CGrElContainer* AuthoredRoot(CGrRepresentation& repr) {
    auto root = std::make_unique<CGrElContainer>();
    root->SetAutoBuilt(false);
    auto child = std::make_unique<CGrElSprite>();
    child->SetAutoBuilt(false);
    child->SetLayer(1);
    root->AddElement(child.release());
    CGrElContainer* view = root.get();
    repr.AddElement(root.release(), "");
    return view;
}

TEST_F(RepresentationTest, AnimatedPositionFollowsTheStateInGameModeOnly) {
    CCritter* fish = AddCritter(ct_small_fish, 4, 2);
    CGrRepresentation& r = *fish->GetGrRepres();
    room->gameTime = 100;
    r.StartAnimStateDir(as_moving_freely, dir_right, 40, 100);
    room->gameTime = 110;  // k = 0.25
    EXPECT_FLOAT_EQ(r.GetAnimK(), 0.25f);
    EXPECT_FLOAT_EQ(r.GetAnimX(), 97.5f);
    EXPECT_FLOAT_EQ(r.GetAnimY(), 60.0f);
    room->gameMode = false;
    EXPECT_FLOAT_EQ(r.GetAnimX(), 120.0f);
    room->gameMode = true;

    room->gameTime = 200;
    r.StartAnimStateDir(as_jumping_up, dir_up, 20, 200);
    EXPECT_FLOAT_EQ(r.GetAnimY(), 90.0f);  // one cell below at the start
    room->gameTime = 300;
    EXPECT_FLOAT_EQ(r.GetAnimY(), 60.0f);  // over: k is 1 and no offset
    EXPECT_FLOAT_EQ(r.GetAnimX(), 120.0f);

    // A state of no length: 0 before its start, 1 from its start on.
    r.StartAnimState(as_none, 0, 300);
    EXPECT_FLOAT_EQ(r.GetAnimK(), 1.0f);
    room->gameTime = 299;
    EXPECT_FLOAT_EQ(r.GetAnimK(), 0.0f);
}

TEST_F(RepresentationTest, EffectTransformsByKind) {
    CCritter* snail = AddCritter(ct_snail, 1, 1);
    snail->GetGrRepres()->Rebuild();
    CGrRepresentation& s = *snail->GetGrRepres();
    ASSERT_NE(s.grElem, nullptr);
    EXPECT_EQ(s.flipScaleInd, 0);
    EXPECT_EQ(s.movTranslInd, 1);
    EXPECT_EQ(s.blinkTransfInd, 2);
    EXPECT_EQ(s.grElem->GetTransform(0)->GetType(), grt_rotation);
    EXPECT_EQ(s.grElem->GetTransform(2)->GetType(), grt_color_multiply);

    CRoomObject* item = AddItem(ow_normal, 3, 3);
    item->GetGrRepres()->Rebuild();
    CGrRepresentation& i = *item->GetGrRepres();
    ASSERT_NE(i.grElem, nullptr);
    EXPECT_EQ(i.movTranslInd, 0);
    EXPECT_EQ(i.flipScaleInd, -1);
    EXPECT_EQ(i.blinkTransfInd, -1);
    EXPECT_EQ(i.grElem->GetTransformsCount(), 1);
}

TEST_F(RepresentationTest, APushedBlockIsHalfwayAtMidMove) {
    CRoomObject* block = AddItem(ow_normal, 3, 3);
    CGrRepresentation& r = *block->GetGrRepres();
    r.Rebuild();
    room->gameTime = 500;
    r.StartAnimStateDir(as_pushed, dir_up, 20, 500);
    CGrTransform& move = *r.grElem->GetTransform(r.movTranslInd);
    EXPECT_FLOAT_EQ(ParamAt(move, 1, 500), 30.0f);
    EXPECT_FLOAT_EQ(ParamAt(move, 1, 510), 15.0f);
    EXPECT_FLOAT_EQ(ParamAt(move, 1, 520), 0.0f);
    EXPECT_FLOAT_EQ(ParamAt(move, 0, 510), 0.0f);

    // Jumping sideways without a push does not move a plain object; as_none stands it in its cell.
    r.StartAnimStateDir(as_jumping_side, dir_left, 20, 520);
    EXPECT_FLOAT_EQ(ParamAt(move, 0, 525), 0.0f);
    r.StartAnimStateDir(as_falling, dir_down, 10, 530);
    EXPECT_FLOAT_EQ(ParamAt(move, 1, 535), -15.0f);
    r.StartAnimStateDir(as_none, dir_none, 0, 540);
    EXPECT_FLOAT_EQ(ParamAt(move, 1, 541), 0.0f);
}

TEST_F(RepresentationTest, KeyedFormWritesOnlyContentAndReadsBack) {
    CRoomObject* item = AddItem(ow_normal, 2, 2);
    CGrRepresentation& r = *item->GetGrRepres();
    r.Rebuild();
    const std::string built = KeyedText(r);
    EXPECT_EQ(built.find("grElem"), std::string::npos);  // a built tree is remade, not saved
    EXPECT_EQ(built.find("titleColor"), std::string::npos);

    AuthoredRoot(r);
    r.titleColor = CColor(10, 20, 30, 255);
    const std::string text = KeyedText(r);
    EXPECT_NE(text.find("grElem"), std::string::npos);
    EXPECT_NE(text.find("titleColor"), std::string::npos);

    CStrDataStream in;
    in.SetText(text);
    std::string type, key, value;
    in.ReadItem(type, key, value);
    CGrRepresentation read(in, item);
    EXPECT_EQ(KeyedText(read), text);
    ASSERT_NE(read.RootContainer(), nullptr);
    EXPECT_EQ(read.RootContainer()->GetElement(0)->GetLayer(), 1);

    // A critter drops any tree it is given in a file; a block without a tree is not shared.
    CCritter* fish = AddCritter(ct_big_fish, 5, 5);
    in.SetText(text);
    in.ReadItem(type, key, value);
    CGrRepresentation critterRead(in, fish);
    EXPECT_EQ(critterRead.grElem, nullptr);
    EXPECT_FALSE(critterRead.shared);
}

TEST_F(RepresentationTest, StateFormRoundTripsTreesAndIndices) {
    CCritter* crab = AddCritter(ct_small_crab, 2, 2);
    WriteFrames("Graphics/Critters/x30/SmallCrab/Walk", 12);
    WriteFrames("Graphics/Critters/x30/SmallCrab/Sit", 11);
    gfxtest::WriteSolidPng("Graphics/Critters/x30/SmallCrab/s-crab-glow.png", 30, 30, 0x80FFFFFF);
    crab->GetGrRepres()->Rebuild();
    CGrRepresentation& r = *crab->GetGrRepres();
    const std::string state = StateText(r);

    // A restored tree is the same tree; read back once more it writes the same state again.
    auto restore = [&](const std::string& text) {
        auto copy = std::make_unique<CGrRepresentation>(crab);
        CStrDataStream in;
        in.SetText(text);
        EXPECT_TRUE(copy->ReadState(in));
        return copy;
    };
    auto once = restore(state);
    EXPECT_EQ(once->bodyElemInd, r.bodyElemInd);
    EXPECT_EQ(once->blinkTransfInd, r.blinkTransfInd);
    ASSERT_NE(once->BodySet(), nullptr);
    EXPECT_EQ(once->BodySet()->GetPath(), r.BodySet()->GetPath());
    EXPECT_EQ(once->RootContainer()->GetElemsCount(), r.RootContainer()->GetElemsCount());
    const std::string again = StateText(*once);
    EXPECT_EQ(StateText(*restore(again)), again);

    // No root: the seven indices are read all the same.
    CStrDataStream bare;
    bare.SetText("0\n1\n2\n3\n4\n5\n6\n7\n");
    CGrRepresentation empty(nullptr);
    EXPECT_TRUE(empty.ReadState(bare));
    EXPECT_EQ(empty.grElem, nullptr);
    EXPECT_EQ(empty.extraElemInd, 7);
    EXPECT_EQ(empty.flipScaleInd, 1);
}

TEST_F(RepresentationTest, CompatibilityNeedsEqualSharing) {
    CGrRepresentation a(nullptr), b(nullptr);
    EXPECT_TRUE(a.IsCompatible(b));
    b.shared = false;
    EXPECT_FALSE(a.IsCompatible(b));
}

TEST_F(RepresentationTest, RebuildsKeepContentReplaceBuiltTreesAndLeaveOneGlow) {
    CRoomObject* item = AddItem(ow_normal, 2, 2, 2, 1);
    item->dangerous = true;
    CGrRepresentation& r = *item->GetGrRepres();
    r.Rebuild();
    CGrElement* built = r.grElem;
    ASSERT_NE(built, nullptr);
    const int children = r.RootContainer()->GetElemsCount();
    for (int i = 0; i < 10; ++i)
        r.Rebuild();
    ASSERT_NE(r.RootContainer(), nullptr);
    EXPECT_EQ(r.RootContainer()->GetElemsCount(), children);

    CGrElContainer* authored = AuthoredRoot(r);
    for (int i = 0; i < 10; ++i)
        r.Rebuild();
    EXPECT_EQ(r.grElem, authored);
    int glows = 0;
    for (int i = 0; i < authored->GetElemsCount(); ++i)
        if (CGrElSpriteSet* set = authored->GetElement(i)->AsGrElSpriteSet())
            glows += set->GetSetName().starts_with("dng/");
    EXPECT_EQ(glows, 1);
    EXPECT_EQ(authored->GetElemsCount(), 2);
    EXPECT_EQ(r.genSetInd, 1);
}

// Stands in for the element builder: one generated sprite per command.
void OneSpritePerCommand(CRoomObject*, CGrElContainer* container, std::vector<std::string> commands) {
    for (size_t i = 0; i < commands.size(); ++i)
        container->AddElement(new CGrElSprite());
}

// The root of a dangerous object that holds construction commands: running them again drops what
// they made before, and the glow goes with it unless it is laid anew afterwards.
TEST_F(RepresentationTest, ARootWithCommandsKeepsOneGlowThroughRebuildsAndStateRoundTrips) {
    SetGeneratedElementsBuilder(OneSpritePerCommand);
    CRoomObject* item = AddItem(ow_static, 2, 2);
    item->dangerous = true;
    CGrRepresentation& r = *item->GetGrRepres();
    auto root = std::make_unique<CGrElContainer>();
    root->SetAutoBuilt(false);
    root->AddConstrCmd("Stone('', 150, 80, 170)");
    r.AddElement(root.release(), "");

    auto expectOneGlowAndOneCommandChild = [&](const char* after) {
        SCOPED_TRACE(after);
        CGrElContainer* tree = r.RootContainer();
        ASSERT_NE(tree, nullptr);
        int glows = 0, sprites = 0;
        for (int i = 0; i < tree->GetElemsCount(); ++i) {
            CGrElement* child = tree->GetElement(i);
            if (CGrElSpriteSet* set = child->AsGrElSpriteSet()) {
                EXPECT_TRUE(set->GetSetName().starts_with("dng/x30/x30/"));
                EXPECT_EQ(set->GetLayer(), -1);
                EXPECT_EQ(r.genSetInd, i);
                ++glows;
            }
            sprites += child->GetType() == et_sprite;
        }
        EXPECT_EQ(glows, 1);
        EXPECT_EQ(sprites, 1);
    };
    for (int i = 0; i < 3; ++i)
        r.Rebuild();
    expectOneGlowAndOneCommandChild("rebuilds");

    CStrDataStream in;
    in.SetText(StateText(r));
    r.ReadState(in);
    expectOneGlowAndOneCommandChild("a state round trip");
    for (int i = 0; i < 3; ++i)
        r.Rebuild();
    expectOneGlowAndOneCommandChild("rebuilds after the round trip");

    item->dangerous = false;
    r.Rebuild();
    EXPECT_EQ(r.genSetInd, -1);
    EXPECT_EQ(r.RootContainer()->GetElemsCount(), 1);
    SetGeneratedElementsBuilder(nullptr);
}

// What an undo does to a tree: the state written, then read back in place of the tree.
// Built trees read back so stay rebuildable: at a new cell size and after ten rebuilds they have
// their children once, with one glow made for the new cells.
TEST_F(RepresentationTest, BuiltTreesSurviveAnUndoAndACellSizeChange) {
    for (int variant = 1; variant <= 3; ++variant)
        WriteFrames("Graphics/objects/x30/seaweed/2x1-0" + std::to_string(variant), 12);
    for (int weight : {ow_neutral, ow_normal}) {
        SCOPED_TRACE(weight);
        CRoomObject* item = AddItem(weight, 2, 2 + 2 * weight, 2, 1);
        item->dangerous = true;
        item->GetGrRepres()->Rebuild();
        ASSERT_NE(item->GetGrRepres()->RootContainer(), nullptr);
        const int children = item->GetGrRepres()->RootContainer()->GetElemsCount();

        CGrRepresentation& r = *item->GetGrRepres();
        CStrDataStream in;
        in.SetText(StateText(r));
        r.ReadState(in);
        ASSERT_NE(r.RootContainer(), nullptr);
        EXPECT_EQ(r.RootContainer()->GetElemsCount(), children);

        SetCellSize(45);
        for (int i = 0; i < 10; ++i)
            r.Rebuild();
        ASSERT_NE(r.RootContainer(), nullptr);
        EXPECT_EQ(r.RootContainer()->GetElemsCount(), children);
        int glows = 0;
        for (int i = 0; i < r.RootContainer()->GetElemsCount(); ++i)
            if (CGrElSpriteSet* set = r.RootContainer()->GetElement(i)->AsGrElSpriteSet())
                glows += set->GetSetName().starts_with("dng/x45/x45/");
        EXPECT_EQ(glows, 1);
        SetCellSize(30);
    }
}

TEST_F(RepresentationTest, AddElementRefusesPathsWithoutAContainer) {
    CRoomObject* item = AddItem(ow_normal, 2, 2);
    CGrRepresentation& r = *item->GetGrRepres();
    AuthoredRoot(r);
    auto element = std::make_unique<CGrElSprite>();
    EXPECT_EQ(r.AddElement(element.get(), "/0"), -1);  // child 0 is a sprite
    EXPECT_EQ(r.AddElement(element.get(), "/7"), -1);
    EXPECT_EQ(r.AddElement(element.release(), "/"), 1);
    EXPECT_EQ(r.RootContainer()->GetElemsCount(), 2);
}

TEST_F(RepresentationTest, StarsGetTheirBuiltInTree) {
    WriteFrames("Graphics/Objects/x30/Seastar", 20);
    CRoomObject* star = AddItem(ow_none, 4, 4);
    star->GetGrRepres()->Rebuild();
    CGrElContainer* root = star->GetGrRepres()->RootContainer();
    ASSERT_NE(root, nullptr);
    CGrElSpriteSet* set = root->GetElement(0)->AsGrElSpriteSet();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetPath(), "Graphics/Objects/x30/Seastar");
    EXPECT_EQ(set->GetLayer(), 1);
    EXPECT_EQ(root->GetLayer(), 1);
    EXPECT_FALSE(star->GetGrRepres()->shared);
}

TEST_F(RepresentationTest, NeutralObjectsTintByTheWaterLevel) {
    room->SetWaterLevel(5);
    CRoomObject* weed = AddItem(ow_neutral, 2, 3, 1, 1);
    CGrRepresentation& r = *weed->GetGrRepres();
    auto root = std::make_unique<CGrElContainer>();
    WriteFrames("Graphics/objects/x30/weed", 3);
    auto child = std::make_unique<CGrElSpriteSet>("Graphics/objects/x30/weed", 3, 30, 30);
    child->SetAnimation(true, 100.0f, 0);
    // Its centre row: 3 + 0.5 + 30 / 30 = 4.5, half a row above the water row 5: f = 1.
    child->AppendTransform(new CGrTrTranslation(0, 30));
    child->AppendTransform(new CGrTrColorMultiply(1, 1, 1, 1));
    CGrElSpriteSet* view = child.get();
    root->AddElement(child.release());
    delete r.grElem;
    r.grElem = root.release();
    r.AdjustToWaterLevel();
    float red, green, blue, alpha;
    view->GetTransform(1)->AsGrTrColorMultiply()->GetColor(&red, &green, &blue, &alpha);
    EXPECT_FLOAT_EQ(red, 1.2f);
    EXPECT_FLOAT_EQ(green, 0.8f);
    ASSERT_NE(view->GetAnimator(), nullptr);
    EXPECT_EQ(view->GetAnimator()->GetPeriod(), 0.0f);  // stopped above the surface

    // A row lower the centre is half a row into the water row: f = 0.5, and the animation restarts.
    weed->SetXY(2, 4);
    r.AdjustToWaterLevel();
    view->GetTransform(1)->AsGrTrColorMultiply()->GetColor(&red, &green, &blue, &alpha);
    EXPECT_FLOAT_EQ(red, 1.1f);
    EXPECT_FLOAT_EQ(green, 0.9f);
    EXPECT_GE(view->GetAnimator()->GetPeriod(), 100.0f);
    EXPECT_LT(view->GetAnimator()->GetPeriod(), 299.0f);
}

}  // namespace
