/*
 * Keeps named images in three containers that must agree: `sprites` owns them, `byName` finds them
 * and `stamps` records the order they were added. Add fills all three, Unindex and PurgeGroup take
 * entries out again, and Clear empties them together. GetOrLoad joins the parts: a lookup first,
 * then a file load handed to Add.
 */
#include "graphics/sprite.h"

#include <algorithm>
#include <cstdio>

CSpriteCache* g_SpriteCache = nullptr;
int32_t CSpriteCache::anonymousCounter = 0;

std::unique_ptr<CSprite> CSprite::LoadFromFile(const std::string& fileName, bool flag) {
    auto sprite = std::make_unique<CSprite>();
    if (!sprite->Load(fileName, flag))
        return nullptr;
    return sprite;
}

CSpriteCache::~CSpriteCache() {
    if (g_SpriteCache == this)
        g_SpriteCache = nullptr;
}

// Stamps grow with each new sprite, so begin() is the earliest one still cached: stamps 3 and 8
// under one name give 3.
CSprite* CSpriteCache::Find(const std::string& name) {
    const auto found = byName.find(name);
    if (found == byName.end() || found->second.empty())
        return nullptr;
    CSprite* sprite = found->second.begin()->second;
    ++sprite->refCount;
    return sprite;
}

CSprite* CSpriteCache::GetOrLoad(const std::string& name, int group) {
    // Find has counted the hit already. The sprite also keeps its old group; `group` matters only
    // for a fresh load.
    if (CSprite* cached = Find(name))
        return cached;
    std::unique_ptr<CSprite> loaded = CSprite::LoadFromFile(name, true);
    if (!loaded)
        return nullptr;
    CSprite* result = loaded.get();
    Add(std::move(loaded), group, name);
    return result;
}

void CSpriteCache::Add(CSprite* sprite, int group, const std::string& name) {
    if (!sprite)
        return;
    // Adding a sprite that is already cached only renames and counts it: two owners of one sprite
    // would delete it twice. It keeps its place.
    const auto cached = stamps.find(sprite);
    uint64_t stamp = nextStamp;
    if (cached != stamps.end()) {
        stamp = cached->second;
        // Must come before the rename below, since Unindex looks the sprite up under its current
        // name.
        Unindex(sprite);
    } else {
        ++nextStamp;
        stamps.emplace(sprite, stamp);
        sprites.emplace_back(sprite);
    }
    sprite->name = name;
    sprite->group = group;
    ++sprite->refCount;
    byName[name].emplace(stamp, sprite);
}

void CSpriteCache::Unindex(const CSprite* sprite) {
    const auto stamp = stamps.find(sprite);
    const auto named = byName.find(sprite->name);
    if (stamp == stamps.end() || named == byName.end())
        return;
    named->second.erase(stamp->second);
    if (named->second.empty())
        byName.erase(named);
}

std::string CSpriteCache::MakeAnonymousName() {
    char name[32];
    std::snprintf(name, sizeof name, "g:%d", int(anonymousCounter));
    ++anonymousCounter;
    return name;
}

void CSpriteCache::AddAnonymous(CSprite* sprite, int group) {
    Add(sprite, group, MakeAnonymousName());
}

void CSpriteCache::Release(CSprite* sprite) {
    if (sprite)
        --sprite->refCount;
}

void CSpriteCache::PurgeGroup(int group) {
    const auto purged = [group](const std::unique_ptr<CSprite>& s) { return s->group == group && s->refCount == 0; };
    for (const auto& sprite : sprites)
        if (purged(sprite)) {
            // Unindexing needs the sprite's name, so it happens while the sprite still exists;
            // erase_if then deletes by the same test.
            Unindex(sprite.get());
            stamps.erase(sprite.get());
        }
    std::erase_if(sprites, purged);
}

// Deletes sprites whatever their counts, so pointers still held become invalid.
void CSpriteCache::Clear() {
    sprites.clear();
    byName.clear();
    stamps.clear();
}

CSprite* CSpriteCache::GetAt(int index) const {
    if (index < 0 || index >= GetCount())
        return nullptr;
    return sprites[size_t(index)].get();
}
