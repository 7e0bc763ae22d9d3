// Sprite and sprite-set elements: cell scaling, cache references, animations, names and forms.
#include <gtest/gtest.h>

#include "data/data_stream.h"
#include "draw_fixture.h"
#include "graphics/el_sprite.h"
#include "graphics/el_sprite_set.h"

namespace {

using gfxtest::PixelAt;
using gfxtest::WriteSolidPng;

// SetCellViewProvider takes a plain function, which can carry no state of its own, so the view it
// returns lives in this global. UseCellSize changes it before installing TestView.
SCellView g_testView;
SCellView TestView() {
    return g_testView;
}

// Frames are told apart by colour alone: WriteFrames encodes the frame number in the red channel
// and FrameOf decodes it from the top left pixel, so a test can ask which frame was selected
// without comparing pointers.
class Leaves : public gfxtest::DrawTest {
protected:
    // Eight frames whose red channel is 10 times their number.
    void WriteFrames(const std::string& folder, int count) {
        // Frame 7 becomes /0007.png with red 70. Keep the count at 26 or below: frame 26 would
        // need red 260, which no longer fits in eight bits and spills into the alpha bits.
        for (int n = 0; n < count; ++n) {
            char name[16];
            std::snprintf(name, sizeof name, "/%04d.png", n);
            WriteSolidPng(folder + name, 2, 2, 0xFF000000u | (uint32_t(n * 10) << 16));
        }
    }
    // A null image gives -1, which no real frame can yield, so "nothing selected" stays distinct
    // from frame 0. The mask drops the alpha that the shift brings down with red.
    static int FrameOf(CImage* image) { return image ? int((PixelAt(*image, 0, 0) >> 16) & 255) / 10 : -1; }
    static void UseCellSize(int dx, int dy, bool vr = false) {
        g_testView = SCellView{dx, dy, vr};
        SetCellViewProvider(TestView);
    }
};

// The art is made for 30-pixel cells and shown at 45, so a factor of 45 / 30 = 1.5 applies first.
// The point (2, 2) becomes (3, 3) and then moves to (13, 3). In the opposite order x would be (2 +
// 10) * 1.5 = 18.
TEST_F(Leaves, SpritesScaleFromTheirArtCellSizeBeforeTheirOwnTransforms) {
    WriteSolidPng("Graphics/x30/block.png", 4, 4, 0xFFFFFFFFu);
    UseCellSize(45, 45);
    CGrElSprite sprite("Graphics/x30/block.png", 30, 30);
    sprite.AppendTransform(new CGrTrTranslation(10, 0));
    sprite.UpdateAccTransform(0);
    float x, y;
    sprite.GetAccTransform().matrix.Apply(2, 2, x, y);
    EXPECT_FLOAT_EQ(x, 13);  // scaled by 1.5 first, then moved
    EXPECT_FLOAT_EQ(y, 3);

    // A zero art size gives a matrix that draws nothing rather than garbage.
    CGrElSprite broken("Graphics/x30/block.png", 0, 0);
    ClearScreen();
    broken.Draw(CGrTransformAcc(), 0, 0);
    EXPECT_EQ(CountNonBlack(), 0);
}

TEST_F(Leaves, AnOpaqueSpriteAtScaleOneReachesTheScreenExactly) {
    WriteSolidPng("Graphics/x30/even.png", 4, 2, 0xFF336699u);
    WriteSolidPng("Graphics/x30/odd.png", 3, 3, 0xFF996633u);
    CGrElSprite even("Graphics/x30/even.png", 30, 30);
    CGrElSprite odd("Graphics/x30/odd.png", 30, 30);
    CGrTransformAcc place;
    place.matrix.Translate(20, 20);
    ClearScreen();
    even.Draw(place, 0, 0);
    // Centred on (20, 20): columns 18..21 and rows 19..20, nothing beside them.
    EXPECT_EQ(Screen(18, 19), 0xFF336699u);
    EXPECT_EQ(Screen(21, 20), 0xFF336699u);
    EXPECT_EQ(Screen(17, 19), 0xFF000000u);
    EXPECT_EQ(Screen(22, 20), 0xFF000000u);
    EXPECT_EQ(CountNonBlack(), 8);
    ClearScreen();
    odd.Draw(place, 0, 0);
    // Three pixels centred on 20 cover 19..21, so these are two opposite corners of the square.
    // Together with the count of 9 they pin its position as well as its size.
    EXPECT_EQ(Screen(19, 19), 0xFF996633u);
    EXPECT_EQ(Screen(21, 21), 0xFF996633u);
    EXPECT_EQ(CountNonBlack(), 9);

    // Each axis by its own size: odd by even and even by odd copy exactly too.
    WriteSolidPng("Graphics/x30/tall.png", 3, 4, 0xFF102030u);
    WriteSolidPng("Graphics/x30/wide.png", 4, 3, 0xFF302010u);
    // The non-black count alone would also accept pixels whose colour was altered by filtering.
    // The second count therefore compares each pixel with the colour read back from the loaded
    // image, which lets one loop serve both files.
    for (const char* name : {"Graphics/x30/tall.png", "Graphics/x30/wide.png"}) {
        CGrElSprite sprite(name, 30, 30);
        ClearScreen();
        sprite.Draw(place, 0, 0);
        EXPECT_EQ(CountNonBlack(), 12) << name;
        const uint32_t expected = PixelAt(*sprite.GetImage(), 0, 0);
        int exact = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                exact += Screen(x, y) == expected;
        EXPECT_EQ(exact, 12) << name;
    }
    gfxtest::SaveForViewing(screen, "sprite_scale_one");
}

// The reference counts follow one sprite through a first load, a repeated name, a different name
// and a copy. Repeating the name must neither release nor acquire, so the count stays at 1.
TEST_F(Leaves, ChangeSpriteSwapsTheReferenceOnlyForAnotherName) {
    WriteSolidPng("Graphics/x30/a.png", 2, 2, 0xFFFFFFFFu);
    WriteSolidPng("Graphics/x40/b.png", 2, 2, 0xFFFFFFFFu);
    CGrElSprite sprite;
    sprite.ChangeSprite("Graphics/x30/a.png");
    CSprite* a = sprite.GetImage();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetRefCount(), 1);
    sprite.ChangeSprite("Graphics/x30/a.png");
    EXPECT_EQ(sprite.GetImage(), a);
    EXPECT_EQ(a->GetRefCount(), 1);
    sprite.ChangeSprite("Graphics/x40/b.png");
    // The pointer is read after its last reference has gone, so this relies on the cache keeping
    // an unreferenced sprite alive instead of deleting it at once.
    EXPECT_EQ(a->GetRefCount(), 0);
    // No size was ever passed to this sprite: the 40 comes from the x40 folder in the new name.
    EXPECT_EQ(sprite.GetDX(), 40);
    {
        // A copy shares the image and takes a reference of its own. The inner scope ends its life,
        // and the count must then fall back from 2 to 1.
        CGrElSprite copy(sprite);
        EXPECT_EQ(copy.GetImage(), sprite.GetImage());
        EXPECT_EQ(sprite.GetImage()->GetRefCount(), 2);
    }
    EXPECT_EQ(sprite.GetImage()->GetRefCount(), 1);
}

TEST_F(Leaves, SkippingImageLoadingLoadsNothingAndReportsNothing) {
    WriteSolidPng("Graphics/x30/a.png", 2, 2, 0xFFFFFFFFu);
    // The flag has to be set before the constructors run, because they are what would load. The
    // set names a folder without frames, so a real attempt would show up in g_ImageLoadFailed.
    g_SkipImageLoading = true;
    CGrElSprite sprite("Graphics/x30/a.png", 30, 30);
    CGrElSpriteSet set("Graphics/x30/none", 3, 30, 30);
    EXPECT_EQ(sprite.GetImage(), nullptr);
    EXPECT_EQ(set.GetSpriteSet(), nullptr);
    EXPECT_FALSE(g_ImageLoadFailed);
    EXPECT_EQ(spriteCache.GetCount(), 0);
    // Both elements kept their names while loading was off, so LoadImages can catch up later. The
    // flag must be cleared first, and only then does the empty folder count as a failure.
    g_SkipImageLoading = false;
    sprite.LoadImages();
    EXPECT_NE(sprite.GetImage(), nullptr);
    set.LoadImages();
    EXPECT_TRUE(g_ImageLoadFailed);  // a set without frames
}

TEST_F(Leaves, SpriteSetAnimationsShowTheirFramesOverTime) {
    WriteFrames("Graphics/x30/Fish", 8);
    CGrElSpriteSet set("Graphics/x30/Fish", 8, 30, 30);
    ASSERT_NE(set.GetSpriteSet(), nullptr);
    struct Frame {
        int time, frame;
    };
    // The animator is fetched anew for every entry, so no pointer to it is held across the
    // SetAnimation and StopAnimation calls between the tables.
    auto expectFrames = [&](std::initializer_list<Frame> frames) {
        for (const Frame& f : frames) {
            set.GetAnimator()->SetTime(f.time);
            EXPECT_EQ(FrameOf(set.SelectFrame()), f.frame) << "time " << f.time;
        }
    };
    // Eight frames over a period of 80 last 10 time units each: time 50 gives 50 / 80 * 8 = 5. A
    // cyclic run wraps, so time 80 is frame 0 again.
    set.SetAnimation(true, 80, 0);
    expectFrames({{0, 0}, {40, 4}, {80, 0}, {50, 5}});
    // A negative period plays backwards, from frame 7 down to 0. Without cycling the animation
    // holds its end frame: 0 here, and 7 in the forward run below, never an index of 8.
    set.SetAnimation(false, -80, 0);
    expectFrames({{0, 7}, {80, 0}, {500, 0}});
    set.SetAnimation(false, 80, 0);
    expectFrames({{0, 0}, {500, 7}});
    // Stopping freezes the animation at the given time. At time 10 the forward run has reached 10
    // / 80 * 8 = 1, and the later time of 500 no longer moves it.
    set.StopAnimation(10);
    expectFrames({{500, 1}});
}

// Naming the folder already shown keeps the phase and changes only the speed; naming another one
// starts it at its first frame. At time 50 the faster run has added 10 / 40 = 0.25 to the phase of
// 0.5, and 0.75 * 8 is frame 6.
TEST_F(Leaves, AnimSSChangeRetimesTheShownFolderAndRestartsAnother) {
    WriteFrames("Graphics/x30/Swim", 8);
    WriteFrames("Graphics/x30/Turn", 4);
    CGrElSpriteSet set;
    set.AnimSSSet("Graphics/x30/Swim", 8, true, 80.0f, 0);
    set.AnimSSChange("Graphics/x30/Swim", 8, true, 40.0f, 40);  // at k = 0.5, now twice as fast
    set.GetAnimator()->SetTime(40);
    EXPECT_EQ(FrameOf(set.SelectFrame()), 4);
    set.GetAnimator()->SetTime(50);
    EXPECT_EQ(FrameOf(set.SelectFrame()), 6);
    set.AnimSSChange("Graphics/x30/Turn", 4, false, 40.0f, 100);
    set.GetAnimator()->SetTime(100);
    EXPECT_EQ(FrameOf(set.SelectFrame()), 0);
    EXPECT_EQ(set.GetSpriteSet()->GetFramesCount(), 4);
    // The cache key is the folder, the frame range and the step. Find registers the set once more,
    // so a count of 1 means that the element gave up its own registration; otherwise it would be
    // 2.
    EXPECT_EQ(setCache.Find("Graphics/x30/Swim: 0-7 (1)")->GetRegCount(), 1);  // released (and found now)
}

TEST_F(Leaves, BlendLimitIsPercentOfTheFullRangeAndCappedForScripts) {
    CGrElSpriteSet set;
    // An untouched set reports 100, a value that SetBlendLimit cannot restore: passing 100 is
    // capped at 0.49 and reads back as 98.
    EXPECT_EQ(set.GetBlendLimit(), 100);
    struct Case {
        int percent;
        float limit;
        int reported;
    };
    // The stored limit is the percentage divided by 200, clamped to 0..0.49, so 60 gives 0.3.
    // Reading back can lose a step: 1 is stored as 0.005, which a float holds slightly too low,
    // and is reported as 0.
    for (const Case& c :
         {Case{100, 0.49f, 98}, Case{-5, 0, 0}, Case{60, 0.3f, 60}, Case{33, 0.165f, 33}, Case{1, 0.005f, 0}}) {
        set.SetBlendLimit(c.percent);
        EXPECT_FLOAT_EQ(set.GetBlendLimitValue(), c.limit) << c.percent;
        EXPECT_EQ(set.GetBlendLimit(), c.reported) << c.percent;
    }
}

TEST_F(Leaves, KeyedFormsWriteOnlyWhatIsNotDerived) {
    CGrElSpriteSet set;
    CStrDataStream plain;
    set.Save(plain, "");
    EXPECT_EQ(plain.GetText().find("blendLimit"), std::string::npos);
    set.SetBlendLimit(60);
    set.DrawAditive(true);
    // The keyed form leaves the animator out even though an animation was just set. WriteState is
    // the form that carries one, as the round trip of the start time further down shows.
    set.SetAnimation(true, 10, 0, 4, 0);
    CStrDataStream tuned;
    set.Save(tuned, "");
    EXPECT_NE(tuned.GetText().find("blendLimit"), std::string::npos);
    EXPECT_NE(tuned.GetText().find("drawAditive"), std::string::npos);
    EXPECT_EQ(tuned.GetText().find("animator"), std::string::npos);

    // The size passed in, 7 by 7, disagrees with the folders on purpose. The text holds no dX, so
    // after loading the size can only come from the path, x45 for the width and x40 for the
    // height.
    CGrElSprite sprite("Graphics/x45/x40/none", 7, 7);
    CStrDataStream spriteText;
    sprite.Save(spriteText, "");
    EXPECT_EQ(spriteText.GetText().find("dX"), std::string::npos);
    CStrDataStream in;
    in.SetText(spriteText.GetText());
    std::string type, key, value;
    // ReadItem takes the header line of the element, and the constructor then reads the body from
    // the same stream. Skipping this call would leave the constructor facing the header.
    ASSERT_TRUE(in.ReadItem(type, key, value));
    CGrElSprite loaded(in);
    EXPECT_EQ(loaded.GetFileName(), "Graphics/x45/x40/none");
    EXPECT_EQ(loaded.GetDX(), 45);  // from the path
    EXPECT_EQ(loaded.GetDY(), 40);
    // An element read from keyed text counts as authored, not as built by code.
    EXPECT_FALSE(loaded.IsAutoBuilt());
}

TEST_F(Leaves, SpriteSetKeyedReaderTakesAnimatorAndFrameItems) {
    WriteFrames("Graphics/x30/Fish", 4);
    // The block of an unknown type at the end must be skipped as a whole, without spoiling the
    // items already read or the closing brace after it.
    const std::string text =
        "CGrElSpriteSet e\n{\nint layer 1\n=\nstring path Graphics/x30/Fish\nint from 0\nint to 3\nint step 1\n"
        "CAnimator animator\n{\nEAnimatorType type at_linear\nint startTime 0\nfloat speed 0.1\nbool cyclic 1\n}\n"
        "float currentFrameMin 0\nfloat currentFrameMax 4\nfloat blendLimit 0.25\nCWhatever x\n{\n}\n}\n";
    CStrDataStream in;
    in.SetText(text);
    std::string type, key, value;
    ASSERT_TRUE(in.ReadItem(type, key, value));
    CGrElSpriteSet set(in);
    EXPECT_EQ(set.GetLayer(), 1);
    ASSERT_NE(set.GetSpriteSet(), nullptr);
    EXPECT_EQ(set.GetSpriteSet()->GetFramesCount(), 4);
    ASSERT_NE(set.GetAnimator(), nullptr);
    // At speed 0.1 time 5 is half of the run, and half of the frame range 0..4 is 2.
    set.GetAnimator()->SetTime(5);
    EXPECT_FLOAT_EQ(set.GetCurrentFrame(), 2);
    EXPECT_FLOAT_EQ(set.GetBlendLimitValue(), 0.25f);
}

TEST_F(Leaves, StateRecordsRoundTripAndNameTheirSetWhenGenerated) {
    WriteFrames("Graphics/x30/Fish", 4);
    CGrElSpriteSet original("Graphics/x30/Fish", 4, 30, 30);
    original.SetLayer(2);
    original.SetAnimation(true, 40, 7);
    original.SetCurrentFrame(1.5f);
    original.SetBlendLimit(20);
    CStrDataStream stream;
    original.WriteState(stream);
    CGrElSpriteSet loaded;
    loaded.ReadState(stream);
    // Both elements must end up with the same set object, not merely an equal one: the record
    // names the set and reading finds it again through the cache.
    EXPECT_EQ(loaded.GetSpriteSet(), original.GetSpriteSet());
    EXPECT_EQ(loaded.GetLayer(), 2);
    EXPECT_TRUE(loaded.IsAutoBuilt());  // built by code, so still rebuilt rather than saved
    ASSERT_NE(loaded.GetAnimator(), nullptr);
    EXPECT_EQ(loaded.GetAnimator()->GetStartTime(), 7);
    EXPECT_FLOAT_EQ(loaded.GetCurrentFrame(), 1.5f);
    // The 20 percent set above is stored as 20 / 200 = 0.1.
    EXPECT_FLOAT_EQ(loaded.GetBlendLimitValue(), 0.1f);

    // Sprites named by a file keep the mark they were written with, built by code or authored.
    for (bool built : {true, false}) {
        // There is no file of this name, so the mark has to survive on the name alone, without an
        // image behind it.
        CGrElSprite sprite("Graphics/x30/none", 30, 30);
        sprite.SetAutoBuilt(built);
        CStrDataStream spriteState;
        sprite.WriteState(spriteState);
        CGrElSprite spriteLoaded;
        spriteLoaded.ReadState(spriteState);
        EXPECT_EQ(spriteLoaded.IsAutoBuilt(), built);
    }

    // A generated set without a held set writes an empty ident.
    CGrElSpriteSet empty;
    CStrDataStream emptyState;
    empty.WriteState(emptyState);
    CGrElSpriteSet emptyLoaded;
    emptyLoaded.ReadState(emptyState);
    EXPECT_EQ(emptyLoaded.GetSetName(), "");
    EXPECT_EQ(emptyLoaded.GetSpriteSet(), nullptr);
}

TEST_F(Leaves, LeavesCompareTheirFilesAndListThem) {
    // With loading off no files are needed, and compatibility can rest only on names, frame ranges
    // and cell sizes.
    g_SkipImageLoading = true;  // names only
    CGrElContainer tree;
    tree.AddElement(new CGrElSprite("Graphics/x30/a", 30, 30));
    tree.AddElement(new CGrElSpriteSet("Graphics/x30/Fish", 0, 7, 1, "", 30, 30));
    std::string names;
    tree.CollectResourceNames(names);
    // Each name is closed by an asterisk, including the last. The set contributes only its first
    // frame, not all eight.
    EXPECT_EQ(names, "Graphics/x30/a*Graphics/x30/Fish/0000.png*");

    CGrElSprite same("Graphics/x30/a", 30, 30), otherSize("Graphics/x30/a", 45, 45),
        otherFile("Graphics/x30/b", 30, 30);
    CGrElSprite* first = tree.GetElement(0)->AsGrElSprite();
    EXPECT_TRUE(first->IsCompatible(&same));
    EXPECT_FALSE(first->IsCompatible(&otherSize));
    EXPECT_FALSE(first->IsCompatible(&otherFile));
    // The numbers after the folder are the first frame, the last frame and the step. One frame
    // fewer is enough to make two sets of the same folder incompatible, and a set never matches a
    // single sprite.
    CGrElSpriteSet sameSet("Graphics/x30/Fish", 0, 7, 1, "", 30, 30), shorter("Graphics/x30/Fish", 0, 6, 1, "", 30, 30);
    EXPECT_TRUE(tree.GetElement(1)->IsCompatible(&sameSet));
    EXPECT_FALSE(tree.GetElement(1)->IsCompatible(&shorter));
    EXPECT_FALSE(tree.GetElement(1)->IsCompatible(first));
}

TEST_F(Leaves, GeneratedNamesFollowTheCellSize) {
    struct Case {
        const char* name;
        const char* expected;
    };
    // Both size parts are replaced in generated names. The nrm/7 name keeps x30, just as the
    // builder names heavy objects with x30 at 45-pixel cells, while dmy/7 does change. Ordinary
    // paths and names too short to hold the size parts come back untouched.
    for (const Case& c : {Case{"gen/x30/x30/5/h1/h2/123", "gen/x40/x40/5/h1/h2/123"},
                          Case{"nrm/7/x30/x30/1/2/3/0", "nrm/7/x30/x30/1/2/3/0"},
                          Case{"nrm/6/x30/x30/1/2/3/0", "nrm/6/x40/x40/1/2/3/0"},
                          Case{"dmy/7/x30/x30/1/2/3/0", "dmy/7/x40/x40/1/2/3/0"},
                          Case{"Graphics/x30/plain", "Graphics/x30/plain"}, Case{"gen/short", "gen/short"}})
        EXPECT_EQ(RetargetSpriteName(c.name, 40, 40), c.expected) << c.name;
    EXPECT_EQ(RetargetSpriteSetName("dng/x30/x30/glow/1", 45, 45), "dng/x45/x45/glow/1");

    // A state record read at 40-pixel cells looks for the image made for them.
    CSprite* made = new CSprite(*gfxtest::SolidImage(2, 2, 0xFFFFFFFFu));
    spriteCache.Add(made, sg_room, "gen/x40/x40/5/h1/h2/123");
    CSprite* old = new CSprite(*gfxtest::SolidImage(2, 2, 0xFFFFFFFFu));
    spriteCache.Add(old, sg_room, "gen/x30/x30/5/h1/h2/123");
    // The record must be written before the cell size changes, so that it holds the x30 name.
    // Reading it at 40 turns that into the x40 name, which finds the other cached image. Neither
    // name has a file, so a miss in the cache would set g_ImageLoadFailed.
    CGrElSprite original(old, 30, 30);
    CStrDataStream stream;
    original.WriteState(stream);
    UseCellSize(40, 40);
    CGrElSprite loaded;
    loaded.ReadState(stream);
    EXPECT_EQ(loaded.GetImage(), made);
    EXPECT_EQ(loaded.GetDX(), 40);
    EXPECT_FALSE(g_ImageLoadFailed);
}

TEST_F(Leaves, VirtualRealityIndexesFramesWithoutBlending) {
    g_SmoothAnimations = true;
    WriteFrames("Graphics/x30/Fish", 4);
    CGrElSpriteSet set("Graphics/x30/Fish", 4, 30, 30);
    // Smooth animations are on, so blending is disabled to get a single frame outside virtual
    // reality as well. There 2.75 picks the nearest frame, 3.
    set.DisableBlending();
    set.SetCurrentFrame(2.75f);
    EXPECT_EQ(FrameOf(set.SelectFrame()), 3);
    // In virtual reality the fraction is cut off, so 2.75 shows frame 2. A position of 4.0 lies
    // past the last of four frames and selects nothing instead of wrapping or clamping.
    UseCellSize(30, 30, true);
    set.SetCurrentFrame(2.75f);
    EXPECT_EQ(FrameOf(set.SelectFrame()), 2);
    set.SetCurrentFrame(4.0f);
    EXPECT_EQ(set.SelectFrame(), nullptr);
}

TEST_F(Leaves, CrossFadingSpriteSetsDrawTheirBlend) {
    g_SmoothAnimations = true;
    WriteFrames("Graphics/x30/Fish", 2);
    CGrElSpriteSet set("Graphics/x30/Fish", 2, 30, 30);
    // Position 0.5 lies midway between the two frames, so both take part with equal weight. A 2 x
    // 2 frame centred on (10, 10) covers 9..10, which puts the tested pixel inside it.
    set.SetCurrentFrame(0.5f);
    CGrTransformAcc place;
    place.matrix.Translate(10, 10);
    ClearScreen();
    set.Draw(place, 0, 0);
    // Red (0 + 10) * 127 >> 8 = 4, alpha 253 over black.
    EXPECT_EQ((Screen(10, 10) >> 16) & 255, 4u);
    gfxtest::SaveForViewing(screen, "sprite_set_blend");
}

}  // namespace

namespace {

// A larger screen than the default one, so that the 30-pixel bars and the shift of 30 fit around
// its middle at (64, 48).
class LeafScene : public gfxtest::DrawTest {
protected:
    LeafScene() : gfxtest::DrawTest(128, 96) {}
};

SCellView g_sceneView{45, 45, false};
SCellView SceneView() {
    return g_sceneView;
}

TEST_F(LeafScene, ATreeAtFortyFivePixelCellsLandsWhereItsTransformsSay) {
    SetCellViewProvider(SceneView);
    gfxtest::WriteSolidPng("Graphics/x30/bar.png", 20, 4, 0xFF40C0FFu);
    CGrElContainer root;
    root.AppendTransform(new CGrTrTranslation(64, 48));
    auto* upright = new CGrElSprite("Graphics/x30/bar.png", 30, 30);
    upright->AppendTransform(new CGrTrRotation());
    // AppendTransform is given a fresh rotation, and the angle is set afterwards through the
    // element. Index 0 holds because this is the first transform appended.
    upright->GetTransform(0)->AsGrTrRotation()->RotateDeg(90);
    auto* glowing = new CGrElSprite("Graphics/x30/bar.png", 30, 30);
    // The shift comes after the cell scaling, so it is 30 screen pixels and not 45.
    glowing->AppendTransform(new CGrTrTranslation(0, 30));
    glowing->AppendTransform(new CGrTrColorMultiply(2.0f, 1.0f, 0.5f, 1.0f));
    root.AddElement(upright);
    root.AddElement(glowing);
    ClearScreen();
    root.Draw(CGrTransformAcc(), 0, 0);
    gfxtest::SaveForViewing(screen, "tree_at_45");

    // The upright bar: 30 x 6 pixels after the cell scaling, turned to 6 x 30 about (64, 48).
    EXPECT_EQ(Screen(64, 48 - 10), 0xFF40C0FFu);
    EXPECT_EQ(Screen(64, 48 + 10), 0xFF40C0FFu);
    // The upright bar reaches only 3 pixels to each side of its centre, so 5 pixels away must be
    // black. The last check does the same for the glowing bar, whose half length is 15, at 17
    // pixels.
    EXPECT_EQ(Screen(64 + 5, 48 - 10), 0xFF000000u);
    // The glowing bar, 30 pixels lower: red doubled (an additive pass), blue halved.
    const uint32_t glow = Screen(64 + 8, 48 + 30);
    // From the file's colour 40C0FF: red 0x40 * 2 = 0x80, green unchanged at 0xC0, and blue 255 *
    // 0.5 = 127.5, cut to 0x7F.
    EXPECT_EQ((glow >> 16) & 255, 0x80u);
    EXPECT_EQ((glow >> 8) & 255, 0xC0u);
    EXPECT_EQ(glow & 255, 0x7Fu);
    EXPECT_EQ(Screen(64 + 17, 48 + 30), 0xFF000000u);
}

}  // namespace
