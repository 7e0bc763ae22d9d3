// What lives in a room while it is played: subtitles, bubbles, the preloaded critter sprite sets and
// the background editing that rebuilds.
#include <gtest/gtest.h>

#include "room/model/critter.h"
#include "room/model/room_object.h"
#include "scene_fixture.h"

namespace {

using scenetest::SceneTest;

TEST_F(SceneTest, ASubtitleWrapsToTheWindowAndItsBoxGrowsOnePixelATick) {
    Rep().AddSubtitle("Hello", CColor(255, 255, 255, 255), -1);
    ASSERT_EQ(Rep().GetSubtitles().size(), 1u);
    EXPECT_EQ(Rep().GetSubtitles()[0].lines, std::vector<std::string>{"Hello"});
    // An empty text still takes a place in the list, but has no lines.
    Rep().AddSubtitle("", CColor(255, 255, 255, 255), -1);
    EXPECT_TRUE(Rep().GetSubtitles()[1].lines.empty());
    Rep().ClearSubtitles();

    std::string words;
    for (int i = 0; i < 60; ++i)
        words += "word ";
    Rep().AddSubtitle(words, CColor(255, 255, 255, 255), -1);
    const auto& lines = Rep().GetSubtitles()[0].lines;
    EXPECT_GT(lines.size(), 1u);
    std::string joined;
    for (const std::string& l : lines)
        joined += l + " ";
    // Wrapping may only turn spaces into line breaks, so joining the lines with spaces gives the
    // text back. The last space is left out: of the 300 characters the first 299 are compared.
    EXPECT_EQ(joined.substr(0, words.size() - 1), words.substr(0, words.size() - 1));
    Rep().ClearSubtitles();

    // One line: 4 + 24 + 8 pixels, reached 36 ticks after being empty.
    Rep().AddSubtitle("Hello", CColor(255, 255, 255, 255), -1);
    DrawAt(10);
    EXPECT_EQ(Rep().GetSubtitleBoxTarget(), 36);
    for (int i = 0; i < 36; ++i)
        Rep().StepSubtitleBox();
    EXPECT_EQ(Rep().GetSubtitleBoxHeight(), 36);
}

TEST_F(SceneTest, ASubtitleWithoutSoundTypesInAndExpiresTwoSecondsLater) {
    Rep().SetWndSize(10, 8);
    Room().gameTime = 100;
    Rep().AddSubtitle("Typed in", CColor(255, 200, 0, 255), -1);
    DrawAt(100);
    // 40 steps are more than the 36 the box needs for one line. It stands fully open before the
    // two frames are taken, so its growth can't be what makes them differ.
    for (int i = 0; i < 40; ++i)
        Rep().StepSubtitleBox();
    const auto early = DrawAt(101);
    const auto later = DrawAt(140);
    SaveScreen("subtitle_typed_in");
    EXPECT_NE(early, later);                          // characters fade in one after another
    // 200 ticks after the first draw at 100, which makes 100 ticks a second.
    EXPECT_EQ(Rep().GetSubtitles()[0].endTime, 300);  // found silent at the first draw
    // The end time itself still counts: the subtitle is there at 300 and gone at 301.
    DrawAt(300);
    EXPECT_EQ(Rep().GetSubtitles().size(), 1u);
    DrawAt(301);
    EXPECT_TRUE(Rep().GetSubtitles().empty());
    // The box does not jump: what the subtitle held now collapses.
    EXPECT_EQ(Rep().GetSubtitleBoxHeight() + Rep().GetSubtitleBoxCollapse(), 36);
}

TEST(SubtitleColors, SpeakersHaveTheirColours) {
    EXPECT_EQ(CRoomGrRepresentation::ColorFromCode('w'), CColor(255, 255, 255, 255));
    EXPECT_EQ(CRoomGrRepresentation::ColorFromCode('s'), CRoomGrRepresentation::ColorFromCode('a'));
    EXPECT_EQ(CRoomGrRepresentation::ColorFromCode('k'), CColor(255, 0, 255, 255));
}

// A room with one object, at index 0, and the clock at 500, from which the sources' end times are
// counted.
class Bubbles : public SceneTest {
protected:
    Bubbles() {
        auto o = std::make_unique<CRoomObject>(&Room());
        object = o.get();
        Room().AddObject(std::move(o));
        Room().gameTime = 500;
    }
    // The update runs before the clock moves on, so Ticks(100) from 500 updates at 500 to 599.
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) {
            Rep().UpdateBubbles();
            ++Room().gameTime;
        }
    }
    CRoomObject* object = nullptr;
};

TEST_F(Bubbles, SourcesSpawnAtTheirRateUntilTheyExpire) {
    Rep().SetBubbleParams(2, 2, 2);  // no source yet: nothing
    // The last two arguments are the duration in ticks and the rate. Rate 100 gives one bubble a
    // tick; the next source has rate 0 and adds none, so the 100 bubbles below come from this one.
    Rep().AddBubbleSource(0, 0.5f, 0, 0, 0, 100, 100);
    Rep().AddBubbleSource(0, 0, 0, 1, 1, 0, 0);
    Rep().AddBubbleSource(99, 0, 0, 1, 1, 0, 100);  // no such object: ignored
    Ticks(100);
    EXPECT_EQ(Rep().GetBubbles().size(), 100u);
    Ticks(20);
    EXPECT_EQ(Rep().GetBubbles().size(), 100u);  // stopped at 600
    EXPECT_EQ(Rep().GetBubbleSources()[0].endTime, 600);
    // The values set before there was a source don't carry over to sources added later.
    EXPECT_EQ(Rep().GetBubbleSources()[1].riseScale, 1.0f);
}

TEST_F(Bubbles, ExpiredBubblesGoInBatchesOfForty) {
    // One bubble a tick for 39 ticks, one short of the forty at which expired bubbles are dropped.
    Rep().AddBubbleSource(0, 0, 0, 0, 0, 39, 100);
    Rep().SetBubbleParams(1, 0.01f, 1);  // lifetime of a tick or two
    Ticks(39);
    Ticks(5);
    EXPECT_EQ(Rep().GetBubbles().size(), 39u);  // 39 expired ones stay
    // This source lasts one tick and adds the fortieth bubble. Once that has expired too, the
    // whole batch goes. The parameters are set again because the new source doesn't take over
    // those of the first.
    Rep().AddBubbleSource(0, 0, 0, 0, 0, 1, 100);
    Rep().SetBubbleParams(1, 0.01f, 1);
    Ticks(5);
    EXPECT_TRUE(Rep().GetBubbles().empty());
}

TEST_F(Bubbles, ASourceEndsWithItsObject) {
    // Removed from the room: the source goes at once, before the object is destroyed.
    auto other = std::make_unique<CRoomObject>(&Room());
    // The room takes ownership on the next line, so the plain pointer is kept to name the object
    // for removal.
    CRoomObject* removed = other.get();
    Room().AddObject(std::move(other));
    // Index 1, because the fixture's own object holds index 0. Duration 0 means no end time, so
    // only the removal can end this source.
    Rep().AddBubbleSource(1, 0, 0, 0, 0, 0, 100);
    Room().RemoveObject(removed);
    EXPECT_TRUE(Rep().GetBubbleSources().empty());

    // Gone without a removal (the room emptied): the next tick ends the source.
    Rep().AddBubbleSource(0, 0, 0, 0, 0, 0, 100);
    Ticks(3);
    Room().objects.clear();
    Ticks(3);
    EXPECT_TRUE(Rep().GetBubbleSources().empty());
    // Three bubbles from the three ticks before the room was emptied. The tick that ends the
    // source spawns nothing, and bubbles already in the water stay.
    EXPECT_EQ(Rep().GetBubbles().size(), 3u);
    DrawAt(Room().gameTime);  // bubbles still draw without their source
}

class Preloading : public SceneTest {
protected:
    void AddCritter(ECritterType type) {
        auto c = std::make_unique<CCritter>(type, &Room());
        Room().AddObject(std::move(c));
        // Rebuilt after each addition, so that the preloading that follows finds the new critter.
        Room().RebuildCritterList();
    }
};

TEST_F(Preloading, EachCritterHoldsItsTypesSetsOnce) {
    AddCritter(ct_small_fish);
    Rep().SetRoomVR(true);
    Rep().PreloadCritterSprites();
    EXPECT_EQ(Rep().GetHeldSpriteSetCount(), 16u);
    ASSERT_NE(setCache.Find("Graphics/Critters/x30/SmallFish/VR-Turn: 0-6 (1)"), nullptr);
    ASSERT_NE(setCache.Find("Graphics/Critters/x30/SmallFish/Turn-bg: 10-46 (1)"), nullptr);
    // A second call for the same critter must not hold its sets again.
    Rep().PreloadCritterSprites();
    EXPECT_EQ(Rep().GetHeldSpriteSetCount(), 16u);
}

TEST_F(Preloading, TwoSnailsHoldTwiceAndSnakesNothing) {
    AddCritter(ct_snail);
    AddCritter(ct_snail);
    AddCritter(ct_snake);
    Rep().PreloadCritterSprites();
    // Holds are counted per critter, the cache counts distinct sets: two snails with 26 sets each
    // make 52 holds on 26 cached sets, and the snake adds to neither.
    EXPECT_EQ(Rep().GetHeldSpriteSetCount(), 52u);
    EXPECT_EQ(setCache.GetCount(), 26);
}

TEST_F(SceneTest, EditingKeepsShineRectanglesPlainAndIgnoresBadIndices) {
    SBgRect shine = scenetest::ImageRect("", 0, 0, 1, 1);
    shine.type = 1;
    // Type 1 takes neither ripple nor mask. Both are set here to show that ChangeBgRect clears
    // them.
    shine.ripple = true;
    shine.maskName = "m.png";
    Rep().ChangeBgRect(5, shine);  // beyond the end
    EXPECT_TRUE(Rep().GetBgRects().empty());
    // Index 0 equals the size of the empty list, so this appends; index 5 above was past that and
    // changed nothing.
    Rep().ChangeBgRect(0, shine);
    ASSERT_EQ(Rep().GetBgRects().size(), 1u);
    EXPECT_FALSE(Rep().GetBgRects()[0].ripple);
    EXPECT_TRUE(Rep().GetBgRects()[0].maskName.empty());

    Rep().ChangeBgRect(1, scenetest::ImageRect("b.png", 0, 0, 1, 1));
    // Up means towards the end of the list, down towards its start. Moving up from 0 therefore
    // swaps the two entries, and moving down from 1 swaps them back.
    Rep().MoveBgRectUp(1);    // last: nothing
    Rep().MoveBgRectDown(0);  // first: nothing
    EXPECT_EQ(Rep().GetBgRects()[1].imgName, "b.png");
    Rep().MoveBgRectUp(0);
    EXPECT_EQ(Rep().GetBgRects()[0].imgName, "b.png");
    Rep().MoveBgRectDown(1);
    EXPECT_EQ(Rep().GetBgRects()[1].imgName, "b.png");
    // The list holds two entries, so index 2 is ignored. Removing index 0 then takes the shine
    // rectangle, and b.png moves to the front.
    Rep().RemoveBgRect(2);
    Rep().RemoveBgRect(0);
    ASSERT_EQ(Rep().GetBgRects().size(), 1u);
    EXPECT_EQ(Rep().GetBgRects()[0].imgName, "b.png");

    Rep().PreloadSpriteSet("Graphics/none");
    EXPECT_EQ(Rep().GetHeldSpriteSetCount(), 1u);  // held even though nothing loaded
}

}  // namespace
