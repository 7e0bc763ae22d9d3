// The element tree: ids, paths, transform order, recomputation, both persistent forms, cached
// containers and regenerated children.
#include <gtest/gtest.h>

#include "data/data_stream.h"
#include "draw_fixture.h"
#include "graphics/el_sprite.h"
#include "graphics/el_sprite_set.h"
#include "graphics/element.h"

namespace {

using gfxtest::SolidImage;

// A cached sprite of one colour, handed to an element (which takes over the reference).
CGrElSprite* SpriteOf(const std::string& name, int w, int h, uint32_t argb, int layer = 0) {
    auto sprite = std::make_unique<CSprite>(*SolidImage(w, h, argb));
    // Taken before the move, since `sprite` is null afterwards. The cache owns the object, and its
    // address doesn't change.
    CSprite* raw = sprite.get();
    g_SpriteCache->Add(std::move(sprite), sg_room, name);
    auto* element = new CGrElSprite(raw, kDefaultCellSize, kDefaultCellSize);
    element->SetLayer(layer);
    return element;
}

// The keyed form of an element as text, under the fixed name "grElem", so two saves can be
// compared as strings.
std::string SaveText(CGrElement& element) {
    CStrDataStream out;
    element.Save(out, "grElem");
    return out.GetText();
}

// Reads the keyed form back. ReadItem consumes the heading with type and name, and the constructor
// goes on from that point in the same stream, so the heading must be read first. Gives null when
// there is no item or it is of another type.
std::unique_ptr<CGrElContainer> LoadContainer(const std::string& text) {
    CStrDataStream in;
    in.SetText(text);
    std::string type, key, value;
    if (!in.ReadItem(type, key, value) || type != "CGrElContainer")
        return nullptr;
    return std::make_unique<CGrElContainer>(in);
}

class ElementTree : public gfxtest::DrawTest {};

// An id equals the position in the list, so an insertion or a removal renumbers what follows.
// Inserting at 0 moves the first two to 1 and 2; removing 1 then brings the last one down from 2
// to 1.
TEST_F(ElementTree, ChildIdsFollowInsertionAndRemoval) {
    CGrElContainer container;
    container.AddElement(new CGrElement());
    container.AddElement(new CGrElement());
    auto* inserted = new CGrElement();
    container.AddElement(inserted, 0);
    EXPECT_EQ(inserted->GetId(), 0);
    EXPECT_EQ(container.GetElement(1)->GetId(), 1);
    EXPECT_EQ(container.GetElement(2)->GetId(), 2);
    container.RemoveElement(1);
    EXPECT_EQ(container.GetElement(1)->GetId(), 1);
    // Indices outside the list are refused or clipped, never followed.
    container.RemoveElement(5);
    container.RemoveElement(-1);
    // Two children are left here, so position 99 is clipped to the end and the new one gets id 2.
    container.AddElement(new CGrElement(), 99);
    EXPECT_EQ(container.GetElemsCount(), 3);
    EXPECT_EQ(container.GetElement(2)->GetId(), 2);
    EXPECT_EQ(container.GetElement(3), nullptr);
    EXPECT_EQ(container.GetElement(-1), nullptr);
}

// Transforms are numbered by position like children. `b` enters at 0 and pushes `a` to 1, the
// scaling is added as 2, and removing `b` brings `a` back to 0.
TEST_F(ElementTree, TransformIdsAndOwnersFollowTheList) {
    CGrElement element;
    auto* a = new CGrTrTranslation(1, 0);
    auto* b = new CGrTrRotation();
    EXPECT_EQ(element.AppendTransform(a), 0);
    element.AddTransform(b, 0);
    EXPECT_EQ(b->GetId(), 0);
    EXPECT_EQ(a->GetId(), 1);
    EXPECT_EQ(a->GetOwner(), &element);
    // This overload takes a temporary that is gone after the statement, unlike the calls above,
    // which hand over a pointer.
    EXPECT_EQ(element.AddTransform(CGrTrScaling(2, 2)), 2);
    element.RemoveTransform(0);
    EXPECT_EQ(a->GetId(), 0);
    element.RemoveTransform(7);
    EXPECT_EQ(element.GetTransformsCount(), 2);
    EXPECT_EQ(element.GetTransform(-1), nullptr);
    EXPECT_EQ(element.GetTransform(2), nullptr);
}

// A path is a chain of child positions from the element it is asked of. An empty path or a lone
// slash is that element itself, and a trailing slash changes nothing. A part that isn't a number
// counts as 0, so "/x" finds the first child. A position past the end, or a step below an element
// without children, gives null.
TEST_F(ElementTree, FindElementFollowsSlashPaths) {
    CGrElContainer root;
    root.AddElement(new CGrElement());
    auto* inner = new CGrElContainer();
    inner->AddElement(new CGrElement());
    root.AddElement(inner);
    struct Case {
        std::string path;
        CGrElement* expected;
    };
    for (Case c :
         {Case{"", &root}, Case{"/", &root}, Case{"/1", inner}, Case{"/1/", inner}, Case{"/1/0", inner->GetElement(0)},
          Case{"/x", root.GetElement(0)}, Case{"/2", nullptr}, Case{"/0/0", nullptr}, Case{"/5/0", nullptr}})
        EXPECT_EQ(root.FindElement(c.path), c.expected) << c.path;
}

// The same two transforms in both orders, to pin down which of them the point meets first.
// Swapping the order of multiplication would exchange the two results.
TEST_F(ElementTree, TheFirstTransformOfTheListActsFirst) {
    float x, y;
    CGrElement rotateFirst;
    rotateFirst.AppendTransform(new CGrTrRotation());
    rotateFirst.GetTransform(0)->AsGrTrRotation()->RotateDeg(90);
    rotateFirst.AppendTransform(new CGrTrTranslation(100, 0));
    // The accumulated matrix is computed here, so it has to run before GetAccTransform is read.
    rotateFirst.UpdateAccTransform(0);
    rotateFirst.GetAccTransform().matrix.Apply(1, 0, x, y);
    EXPECT_NEAR(x, 100, 1e-4);  // (1, 0) turned to (0, -1), then moved right
    EXPECT_NEAR(y, -1, 1e-4);

    CGrElement translateFirst;
    translateFirst.AppendTransform(new CGrTrTranslation(100, 0));
    translateFirst.AppendTransform(new CGrTrRotation());
    translateFirst.GetTransform(1)->AsGrTrRotation()->RotateDeg(90);
    translateFirst.UpdateAccTransform(0);
    // The origin is moved to (100, 0) first, and the quarter turn then carries it to (0, -100).
    translateFirst.GetAccTransform().matrix.Apply(0, 0, x, y);
    EXPECT_NEAR(x, 0, 1e-4);
    EXPECT_NEAR(y, -100, 1e-4);
}

// UpdateAccTransform returns whether it had to recompute. A stale answer of false would leave an
// element drawn at an old place.
TEST_F(ElementTree, RecomputesWhenFlaggedAndOnceMoreAfterAnimationsStop) {
    CGrElContainer root;
    auto* child = new CGrElement();
    root.AddElement(child);
    // A new element starts out flagged. The first update clears the flag, so a second one at the
    // same time finds nothing to do.
    EXPECT_TRUE(child->UpdateAccTransform(0));
    EXPECT_FALSE(child->UpdateAccTransform(0));
    // Flagging the container reaches its children as well, because their accumulated transforms
    // build on its own.
    root.SomeTransformChanged();
    EXPECT_TRUE(child->UpdateAccTransform(0));

    auto* move = new CGrTrTranslation();
    child->AppendTransform(move);
    // Moves x by one unit per tick from 0, so x equals the time: 6 at tick 6.
    move->SetTranslationAnim(at_linear, false, 10, 0, 10, 0, 0, 0);
    EXPECT_TRUE(child->UpdateAccTransform(5));
    EXPECT_TRUE(child->UpdateAccTransform(6));  // animating
    EXPECT_FLOAT_EQ(child->GetAccTransform().matrix.At(0, 2), 6);
    // Speed 0 from tick 7 freezes x at 7. The last update was at 6, so without one more
    // recomputation the element would stay at 6 for good.
    move->AnimChangeSpeed(0, 7);
    EXPECT_TRUE(child->UpdateAccTransform(8));  // once more, at the frozen position
    EXPECT_FLOAT_EQ(child->GetAccTransform().matrix.At(0, 2), 7);
    EXPECT_FALSE(child->UpdateAccTransform(9));

    // A value change through the transform flags its element.
    move->MoveX(1);
    EXPECT_TRUE(child->UpdateAccTransform(10));
}

// Draw is called once per layer, and the container passes the call on to its children. Layers -1
// and 2 hold no leaf, so those passes leave the screen black.
TEST_F(ElementTree, EachLeafDrawsOnlyInItsOwnLayerPass) {
    CGrElContainer root;
    CGrElSprite* low = SpriteOf("low", 3, 3, 0xFFFF0000u, 0);
    CGrElSprite* high = SpriteOf("high", 3, 3, 0xFF00FF00u, 1);
    low->AppendTransform(new CGrTrTranslation(10, 10));
    high->AppendTransform(new CGrTrTranslation(30, 10));
    root.AddElement(low);
    root.AddElement(high);
    CGrTransformAcc place;
    struct Pass {
        int layer;
        uint32_t at10, at30;
    };
    for (const Pass& p : {Pass{-1, 0xFF000000u, 0xFF000000u}, Pass{0, 0xFFFF0000u, 0xFF000000u},
                          Pass{1, 0xFF000000u, 0xFF00FF00u}, Pass{2, 0xFF000000u, 0xFF000000u}}) {
        // Cleared before each pass; otherwise the red of layer 0 would still be there when layer 1
        // is checked.
        ClearScreen();
        root.Draw(place, p.layer, 0);
        EXPECT_EQ(Screen(10, 10), p.at10) << "layer " << p.layer;
        EXPECT_EQ(Screen(30, 10), p.at30) << "layer " << p.layer;
    }
}

// A container with construction commands saves the commands in place of its children, since they
// can be built again from them. Without commands it saves the children that are not marked as
// auto-built. Text that has been read back must save to the same text, or files would change at
// each save.
TEST_F(ElementTree, KeyedFormSavesCommandsOrSavableChildrenAndReadsBackToTheSameText) {
    CGrElContainer generated;
    // The command holds three backslashes between a and b and one at its end. Saving turns the run
    // into a single slash and drops the last one.
    generated.AddConstrCmd("BuildWall(\"a\\\\\\b\")\\");
    generated.AddConstrCmd("Stone()");
    generated.AddElement(SpriteOf("gen/x30/x30/1/a/b/2", 2, 2, 0xFFFFFFFFu));
    // Makes the sprite savable by its own mark, so its absence from the text is due to the
    // commands alone.
    generated.GetElement(0)->SetAutoBuilt(false);
    const std::string commands = SaveText(generated);
    EXPECT_NE(commands.find("constrCmd"), std::string::npos);
    EXPECT_NE(commands.find("BuildWall(\"a/b\")\n"), std::string::npos) << commands;
    EXPECT_EQ(commands.find("CGrElSprite"), std::string::npos);

    CGrElContainer empty;
    const std::string nothing = SaveText(empty);
    EXPECT_NE(nothing.find("CGrElContainer grElem"), std::string::npos);

    CGrElContainer authored;
    authored.SetLayer(2);
    authored.AddElement(SpriteOf("auto", 2, 2, 0xFFFFFFFFu));  // built by code: not saved
    auto* inner = new CGrElContainer();
    // Elements made in code count as auto-built until told otherwise, and this one has to be
    // saved.
    inner->SetAutoBuilt(false);
    authored.AddElement(inner);
    const std::string text = SaveText(authored);
    EXPECT_NE(text.find("int layer 2"), std::string::npos);
    EXPECT_EQ(text.find("CGrElSprite"), std::string::npos);
    // The first and last match differ, so the type name occurs at least twice: for the outer
    // container and for the inner one.
    EXPECT_NE(text.find("CGrElContainer"), text.rfind("CGrElContainer"));

    std::unique_ptr<CGrElContainer> loaded = LoadContainer(text);
    ASSERT_NE(loaded, nullptr);
    // Whatever is read from the keyed form is marked as not auto-built. Otherwise the next save
    // would drop it.
    EXPECT_FALSE(loaded->IsAutoBuilt());
    EXPECT_EQ(loaded->GetLayer(), 2);
    ASSERT_EQ(loaded->GetElemsCount(), 1);
    EXPECT_FALSE(loaded->GetElement(0)->IsAutoBuilt());
    EXPECT_EQ(SaveText(*loaded), text);

    std::unique_ptr<CGrElContainer> fromCommands = LoadContainer(commands);
    ASSERT_NE(fromCommands, nullptr);
    ASSERT_EQ(fromCommands->GetConstrCmds().size(), 2u);
    EXPECT_EQ(fromCommands->GetConstrCmds()[1], "Stone()");
    // The slashes were converted by the first save, and converting them again changes nothing.
    EXPECT_EQ(SaveText(*fromCommands), commands);
}

TEST_F(ElementTree, KeyedReaderTakesTransformsIdsAndElementListsAndSkipsTheUnknown) {
    // Transforms and children each come in two ways here: inside a CList and directly in the body.
    // Both must end up in the same lists, in the order of the text.
    const std::string text =
        "CGrElContainer grElem\n{\nint id 4\n"
        "CList transforms\n{\nCGrTrTranslation t\n{\n=\nfloat txValue 5\n}\n}\n"
        "CGrTrScaling s\n{\n=\nfloat sxValue 2\n}\n"
        "=\n"
        "CList elements\n{\nCGrElSprite e\n{\n=\nstring fileName Graphics/x45/none\n}\n}\n"
        "CGrElContainer c\n{\nint layer -1\n=\n}\n"
        "}\n";
    std::unique_ptr<CGrElContainer> loaded = LoadContainer(text);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetId(), 4);
    ASSERT_EQ(loaded->GetTransformsCount(), 2);
    EXPECT_EQ(loaded->GetTransform(0)->GetType(), grt_translation);
    EXPECT_EQ(loaded->GetTransform(1)->GetId(), 1);
    ASSERT_EQ(loaded->GetElemsCount(), 2);
    CGrElSprite* sprite = loaded->GetElement(0)->AsGrElSprite();
    ASSERT_NE(sprite, nullptr);
    // The cell size comes from the "x45" folder in the file name, so it is known even though the
    // image can't be loaded.
    EXPECT_EQ(sprite->GetDX(), 45);
    // The fixture's constructor clears this flag, so it was set by this read. The element itself
    // is kept, with its place in the list.
    EXPECT_TRUE(g_ImageLoadFailed);  // the file does not exist
    EXPECT_EQ(loaded->GetElement(1)->GetLayer(), -1);
    // Neither transforms nor ids are written back.
    const std::string saved = SaveText(*loaded);
    EXPECT_EQ(saved.find("CGrTr"), std::string::npos);
    EXPECT_EQ(saved.find("int id"), std::string::npos);
}

// Unlike the keyed form, the state form also keeps transforms, the cached flag and auto-built
// children, and writes commands next to the children instead of in their place.
TEST_F(ElementTree, StateFormKeepsTheWholeTree) {
    CGrElContainer root;
    root.SetCached(true);
    root.SetLayer(1);
    root.AddConstrCmd("Seaweed(\\x)");
    root.AppendTransform(new CGrTrRotation());
    root.AddElement(SpriteOf("gen/x30/x30/7/a/b/1", 2, 2, 0xFF123456u));
    auto* inner = new CGrElContainer();
    inner->AppendTransform(new CGrTrColorMultiply(0.5f, 1, 1, 1));
    inner->AddElement(new CGrElement());
    root.AddElement(inner);

    CStrDataStream stream;
    root.WriteState(stream);
    // A second stream over the same text, so `stream` stays untouched for the comparison at the
    // end.
    CStrDataStream second;
    second.SetText(stream.GetText());
    CGrElContainer loaded;
    loaded.ReadState(second);

    EXPECT_TRUE(loaded.IsCached());
    EXPECT_EQ(loaded.GetLayer(), 1);
    ASSERT_EQ(loaded.GetConstrCmds().size(), 1u);
    EXPECT_EQ(loaded.GetConstrCmds()[0], "Seaweed(\\x)");  // unconverted in this form
    EXPECT_EQ(loaded.GetTransformsCount(), 1);
    ASSERT_EQ(loaded.GetElemsCount(), 2);
    ASSERT_NE(loaded.GetElement(0)->AsGrElSprite(), nullptr);
    // The same pointer, not an equal picture: the sprite is found in the cache by its name and
    // shared.
    EXPECT_EQ(loaded.GetElement(0)->AsGrElSprite()->GetImage(), root.GetElement(0)->AsGrElSprite()->GetImage());
    CGrElContainer* loadedInner = loaded.GetElement(1)->AsGrElContainer();
    ASSERT_NE(loadedInner, nullptr);
    EXPECT_EQ(loadedInner->GetTransform(0)->GetType(), grt_color_multiply);
    EXPECT_EQ(loadedInner->GetElement(0)->GetType(), et_element);

    CStrDataStream again;
    loaded.WriteState(again);
    // Equal text covers the fields that are not checked one by one above.
    EXPECT_EQ(again.GetText(), stream.GetText());
}

TEST_F(ElementTree, CopiesAreDeepAndKeepIds) {
    CGrElContainer root;
    root.AddElement(SpriteOf("s", 2, 2, 0xFFFFFFFFu));
    root.AddElement(new CGrElement());
    root.AddElement(new CGrElContainer());
    root.AppendTransform(new CGrTrTranslation(3, 4));
    CGrElContainer copy(root);
    ASSERT_EQ(copy.GetElemsCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(copy.GetElement(i)->GetId(), i);
    EXPECT_NE(copy.GetElement(2), root.GetElement(2));
    // The copied transform must point at the copy. With the old owner, a change made through it
    // would flag the original and leave the copy stale.
    EXPECT_EQ(copy.GetTransform(0)->GetOwner(), &copy);
    // One reference for the original element and one for its copy; the sprite itself isn't
    // duplicated.
    EXPECT_EQ(root.GetElement(0)->AsGrElSprite()->GetImage()->GetRefCount(), 2);
}

// Packed pixels are added as whole 32-bit numbers, so a channel that overflows carries into the
// next one. Art that was split into layers for this sum only comes out right if nothing saturates.
TEST_F(ElementTree, CachedContainerDrawsTheWrappingSumOfItsChildren) {
    CGrElContainer carry;
    carry.SetCached(true);
    carry.AddElement(SpriteOf("a", 3, 3, 0x80F00001u));
    carry.AddElement(SpriteOf("b", 3, 3, 0x7F200002u));
    CImage* composed = carry.ComposeCachedImage(0);
    ASSERT_NE(composed, nullptr);
    // 0xF0 + 0x20 carries into alpha: 0x80 + 0x7F + 1 = 0x100 wraps to 0x00.
    EXPECT_EQ(gfxtest::PixelAt(*composed, 1, 1), 0x00100003u);

    CGrElContainer cached;
    cached.SetCached(true);
    cached.SetLayer(1);
    cached.AppendTransform(new CGrTrTranslation(20, 20));
    // The alphas 0x80 and 0x7F add up to 0xFF, so two translucent children make one opaque
    // picture: 0x80100000 + 0x7F000010 = 0xFF100010.
    cached.AddElement(SpriteOf("c", 3, 3, 0x80100000u, 1));
    cached.AddElement(SpriteOf("d", 3, 3, 0x7F000010u, 1));
    ClearScreen();
    // The container sits in layer 1, so the pass for layer 0 shows nothing of it.
    cached.Draw(CGrTransformAcc(), 0, 0);
    EXPECT_EQ(CountNonBlack(), 0);
    cached.Draw(CGrTransformAcc(), 1, 0);
    EXPECT_EQ(Screen(20, 20), 0xFF100010u);  // one image, the opaque sum, at the container's place

    // A nested container can't be summed. The composition then fails as a whole, and the two
    // sprites are not drawn singly instead.
    cached.AddElement(new CGrElContainer());
    EXPECT_EQ(cached.ComposeCachedImage(0), nullptr);
    ClearScreen();
    cached.Draw(CGrTransformAcc(), 1, 0);
    EXPECT_EQ(CountNonBlack(), 0);
}

// The sum takes in children of the container's own layer. One from another layer doesn't make the
// composition fail; it is drawn in its own pass with its own transform.
TEST_F(ElementTree, CachedContainerChildInAnotherLayerDrawsByItself) {
    CGrElContainer cached;
    cached.SetCached(true);
    cached.AddElement(SpriteOf("a", 3, 3, 0xFF100000u, 0));
    CGrElSprite* above = SpriteOf("b", 3, 3, 0xFF00F000u, 1);
    above->AppendTransform(new CGrTrTranslation(40, 40));
    cached.AddElement(above);
    EXPECT_NE(cached.ComposeCachedImage(0), nullptr);
    ClearScreen();
    cached.Draw(CGrTransformAcc(), 1, 0);
    EXPECT_EQ(Screen(40, 40), 0xFF00F000u);
}

// Both elements blend frames of the same shared set, so the first blend must be added to the sum
// before the second one replaces it.
TEST_F(ElementTree, CachedContainerSumsTwoBlendsOfOneSpriteSet) {
    // Needed for blending between frames. The fixture's constructor turns it off again for the
    // next test.
    g_SmoothAnimations = true;
    auto* set = new CSpriteSet();
    set->SetIdent("shared");
    set->AddFrame(SolidImage(2, 2, 0x00100000u));
    set->AddFrame(SolidImage(2, 2, 0x00300000u));
    CSpriteSet* cached = setCache.Add(set);
    CGrElContainer container;
    container.SetCached(true);
    auto* first = new CGrElSpriteSet(cached, 30, 30);
    // Both elements hold the set. The first takes over the reference that came from Add, and this
    // call makes one for the second.
    cached->Reg();
    auto* second = new CGrElSpriteSet(cached, 30, 30);
    first->SetCurrentFrame(0.25f);   // (0x10 * 191 + 0x30 * 63) >> 8 = 23
    second->SetCurrentFrame(0.75f);  // (0x10 * 63 + 0x30 * 191) >> 8 = 39
    container.AddElement(first);
    container.AddElement(second);
    CImage* composed = container.ComposeCachedImage(0);
    ASSERT_NE(composed, nullptr);
    // Red comes to 62. Using one of the blends twice would give 46 or 78.
    EXPECT_EQ((gfxtest::PixelAt(*composed, 0, 0) >> 16) & 255, 23u + 39u);
}

// Stands in for the element builder: one generated sprite per command.
void BuildOneSpritePerCommand(CRoomObject*, CGrElContainer* container, std::vector<std::string> commands) {
    for (const std::string& command : commands) {
        // Find gives a reference, and the new element takes it over, so a sprite already in the
        // cache needs no further counting.
        CSprite* sprite = g_SpriteCache->Find("gen/x30/x30/" + command);
        if (!sprite) {
            g_SpriteCache->Add(std::make_unique<CSprite>(*SolidImage(2, 2, 0xFFFFFFFFu)), sg_room,
                               "gen/x30/x30/" + command);
            sprite = g_SpriteCache->Find("gen/x30/x30/" + command);
            // Add and Find have each counted a reference, but just one is handed to the element.
            // This gives the other back, so both paths end with the same count.
            g_SpriteCache->Release(sprite);
        }
        container->AddElement(new CGrElSprite(sprite, 30, 30));
        // A sprite set of a folder, as AddSpriteSet makes them.
        container->AddElement(new CGrElSpriteSet("Graphics/objects/x30/seaweed", 0, 0, 1, "", 30, 30));
    }
}

// A rebuild has to remove what the last rebuild made before it adds anew, and must leave the
// authored children alone. The auto-built mark is what tells them apart.
TEST_F(ElementTree, RebuildingGeneratedChildrenLeavesOneCopyOfEach) {
    // The builder is a global hook, so the end of the test takes it out again.
    SetGeneratedElementsBuilder(BuildOneSpritePerCommand);
    CGrElContainer root;
    auto* generated = new CGrElContainer();
    generated->AddConstrCmd("a");
    generated->AddConstrCmd("b");
    CGrElSprite* authored = SpriteOf("Graphics/x30/file", 2, 2, 0xFF0000FFu);
    authored->SetAutoBuilt(false);
    generated->AddElement(authored);
    auto* readSet = new CGrElSpriteSet();
    readSet->SetAutoBuilt(false);
    generated->AddElement(readSet);
    root.AddElement(generated);

    // Ten runs show whether anything piles up. Two commands make a sprite and a set each, so 2
    // authored + 4 generated = 6 children; without the removal there would be 42.
    for (int i = 0; i < 10; ++i)
        root.RebuildGenerated(nullptr);
    ASSERT_EQ(generated->GetElemsCount(), 6);
    // The same objects as before, still at the front: authored children are neither rebuilt nor
    // reordered.
    EXPECT_EQ(generated->GetElement(0), authored);
    EXPECT_EQ(generated->GetElement(1), readSet);
    for (int i = 0; i < generated->GetElemsCount(); ++i)
        EXPECT_EQ(generated->GetElement(i)->GetId(), i);

    // After a state round trip (an undo) the generated children are still told apart, and the
    // authored ones are kept.
    CStrDataStream stream;
    root.WriteState(stream);
    CGrElContainer restored;
    restored.ReadState(stream);
    restored.RebuildGenerated(nullptr);
    // The second run has to remove what the first one made, and the first what came out of the
    // state, so both sources are covered.
    restored.RebuildGenerated(nullptr);
    CGrElContainer* restoredGenerated = restored.GetElement(0)->AsGrElContainer();
    ASSERT_EQ(restoredGenerated->GetElemsCount(), 6);
    EXPECT_FALSE(restoredGenerated->GetElement(0)->IsAutoBuilt());
    EXPECT_EQ(restoredGenerated->GetElement(0)->GetType(), et_sprite);
    EXPECT_FALSE(restoredGenerated->GetElement(1)->IsAutoBuilt());
    EXPECT_EQ(restoredGenerated->GetElement(1)->GetType(), et_sprite_set);
    SetGeneratedElementsBuilder(nullptr);
}

// Compatibility is about structure: the same kind of element, the same layers, and children that
// match in turn. Null is compatible with nothing.
TEST_F(ElementTree, CompatibilityComparesKindsLayersAndChildren) {
    CGrElContainer a, b;
    a.AddElement(new CGrElement());
    b.AddElement(new CGrElement());
    EXPECT_TRUE(a.IsCompatible(&b));
    b.GetElement(0)->SetLayer(1);
    EXPECT_FALSE(a.IsCompatible(&b));
    CGrElement plain;
    EXPECT_FALSE(a.IsCompatible(&plain));
    EXPECT_FALSE(a.IsCompatible(nullptr));
    a.AddConstrCmd("x");  // commands are not compared
    // Puts the layer back, so the command is the one difference left.
    b.GetElement(0)->SetLayer(0);
    EXPECT_TRUE(a.IsCompatible(&b));
}

}  // namespace
