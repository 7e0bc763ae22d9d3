// The sprite cache's reference counts, names and purges.
#include <gtest/gtest.h>

#include "graphics_fixture.h"

namespace {

// Fills the fixture's spriteCache by hand or from PNG files written on the spot, then checks
// counts, names and order after each step. Adding a sprite takes one count, a successful lookup
// takes another, and Release gives one back without deleting. Removal is a separate step:
// PurgeGroup drops the sprites of a group whose count is 0, and Clear empties the cache. Until
// then a sprite at count 0 can still be found and counted again.
class SpriteCache : public gfxtest::CacheTest {};

TEST_F(SpriteCache, FindCountsAndComparesNamesExactly) {
    EXPECT_EQ(spriteCache.Find("a"), nullptr);
    auto* sprite = new CSprite();
    spriteCache.Add(sprite, sg_room, "Graphics/Fish");
    // Add takes the first count. The lookup in lower case misses and takes none, so the exact
    // lookup brings the count to 2, not 3.
    EXPECT_EQ(sprite->GetRefCount(), 1);
    EXPECT_EQ(spriteCache.Find("graphics/fish"), nullptr);
    EXPECT_EQ(spriteCache.Find("Graphics/Fish"), sprite);
    EXPECT_EQ(sprite->GetRefCount(), 2);
}

TEST_F(SpriteCache, GetOrLoadFindsFilesIgnoringCaseButKeysByTheNameAsked) {
    gfxtest::WriteSolidPng("Graphics/x30/Block.png", 4, 3, 0xFF00FF00u);
    CSprite* loaded = spriteCache.GetOrLoad("graphics/X30/block.png", sg_room);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetWidth(), 4);
    EXPECT_EQ(loaded->GetRefCount(), 1);
    EXPECT_EQ(loaded->GetGroup(), sg_room);
    // Cached under the name asked for: another spelling is another entry.
    CSprite* again = spriteCache.GetOrLoad("graphics/X30/block.png", sg_builder);
    EXPECT_EQ(again, loaded);
    EXPECT_EQ(again->GetRefCount(), 2);
    // The second call asked for sg_builder, but a hit leaves the group as it is. The sprite is
    // therefore purged with the group that loaded it first.
    EXPECT_EQ(again->GetGroup(), sg_room);
    CSprite* otherSpelling = spriteCache.GetOrLoad("Graphics/x30/Block.png", sg_room);
    EXPECT_NE(otherSpelling, loaded);
    EXPECT_EQ(spriteCache.GetCount(), 2);

    // A failed load returns null and leaves no entry behind, so the count of entries stays at 2.
    EXPECT_EQ(spriteCache.GetOrLoad("Graphics/x30/missing.png", sg_room), nullptr);
    EXPECT_EQ(spriteCache.GetCount(), 2);
}

TEST_F(SpriteCache, EqualNamesAreKeptAndTheFirstIsFound) {
    auto* first = new CSprite();
    auto* second = new CSprite();
    spriteCache.Add(first, sg_room, "n");
    spriteCache.Add(second, sg_room, "n");
    EXPECT_EQ(spriteCache.GetCount(), 2);
    EXPECT_EQ(spriteCache.Find("n"), first);
    // The same sprite added twice is counted, not owned twice.
    spriteCache.Add(first, sg_room, "n");
    EXPECT_EQ(spriteCache.GetCount(), 2);
    // Two Adds and one Find make 3.
    EXPECT_EQ(first->GetRefCount(), 3);
}

TEST_F(SpriteCache, ARenamedOrPurgedSpriteLeavesItsNameToTheNextInPlace) {
    auto* first = new CSprite();
    auto* second = new CSprite();
    auto* third = new CSprite();
    spriteCache.Add(first, sg_room, "a");
    spriteCache.Add(second, sg_builder, "b");
    spriteCache.Add(third, sg_room, "a");
    // Renamed, a sprite keeps its place: the first of the name is the earliest added.
    spriteCache.Add(second, sg_builder, "a");
    EXPECT_EQ(spriteCache.Find("b"), nullptr);
    EXPECT_EQ(spriteCache.Find("a"), first);
    spriteCache.Add(first, sg_room, "c");
    // The order is first, second, third, and all three were called "a" until first became "c".
    // second wins over third by its place in the cache, although it took the name later.
    EXPECT_EQ(spriteCache.Find("a"), second);
    EXPECT_EQ(spriteCache.Find("c"), first);
    // second: added twice and found once; released to 0 and purged, its name goes to third.
    for (int i = 0; i < 3; ++i)
        spriteCache.Release(second);
    spriteCache.PurgeGroup(sg_builder);
    EXPECT_EQ(spriteCache.GetCount(), 2);
    EXPECT_EQ(spriteCache.Find("a"), third);
    spriteCache.Clear();
    // Clear does not wait for counts: first still holds 4 here, from two Adds and two Finds.
    EXPECT_EQ(spriteCache.Find("c"), nullptr);
}

TEST_F(SpriteCache, AnonymousNamesNumberOnAcrossPurges) {
    const std::string probe = CSpriteCache::MakeAnonymousName();  // the counter is global to the run
    // The probe uses up a number itself, hence the + 1. If it is "g:7", substr(2) leaves "7", and
    // the sprites below become g:8, g:9 and g:10.
    const int base = std::stoi(probe.substr(2)) + 1;
    auto* a = new CSprite();
    auto* b = new CSprite();
    spriteCache.AddAnonymous(a, sg_builder);
    spriteCache.AddAnonymous(b, sg_builder);
    EXPECT_EQ(a->GetName(), "g:" + std::to_string(base));
    EXPECT_EQ(b->GetName(), "g:" + std::to_string(base + 1));
    spriteCache.Release(a);
    spriteCache.Release(b);
    spriteCache.PurgeGroup(sg_builder);
    auto* c = new CSprite();
    spriteCache.AddAnonymous(c, sg_builder);
    // The numbers of purged sprites are not given out again, so an old name cannot come to mean a
    // new sprite.
    EXPECT_EQ(c->GetName(), "g:" + std::to_string(base + 2));
}

TEST_F(SpriteCache, PurgeDeletesOnlyUncountedSpritesOfTheGroup) {
    auto* free1 = new CSprite();
    auto* held1 = new CSprite();
    auto* free2 = new CSprite();
    auto* negative = new CSprite();
    spriteCache.Add(free1, sg_room, "free1");
    spriteCache.Add(held1, sg_room, "held1");
    spriteCache.Add(free2, sg_builder, "free2");
    spriteCache.Add(negative, sg_room, "negative");
    spriteCache.Release(free1);
    spriteCache.Release(free2);
    spriteCache.Release(negative);
    spriteCache.Release(negative);
    spriteCache.Release(nullptr);
    // One Add and two Releases give -1. The purge below takes a count of exactly 0, so this sprite
    // stays.
    EXPECT_EQ(negative->GetRefCount(), -1);

    spriteCache.PurgeGroup(sg_room);
    // Only free1 goes: held1 still has a count, free2 is in the other group and negative is below
    // 0. The survivors keep their order.
    ASSERT_EQ(spriteCache.GetCount(), 3);
    EXPECT_EQ(spriteCache.GetAt(0), held1);
    EXPECT_EQ(spriteCache.GetAt(1), free2);
    EXPECT_EQ(spriteCache.GetAt(2), negative);
    // Released to 0 but not purged: found again.
    EXPECT_EQ(spriteCache.Find("free2"), free2);
}

}  // namespace
