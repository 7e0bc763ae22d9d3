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

CSprite* CSpriteCache::Find(const std::string& name) {
    for (const auto& sprite : sprites) {
        if (sprite->name == name) {
            ++sprite->refCount;
            return sprite.get();
        }
    }
    return nullptr;
}

CSprite* CSpriteCache::GetOrLoad(const std::string& name, int group) {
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
    // would delete it twice.
    const bool cached =
        std::any_of(sprites.begin(), sprites.end(), [sprite](const auto& s) { return s.get() == sprite; });
    sprite->name = name;
    sprite->group = group;
    ++sprite->refCount;
    if (!cached)
        sprites.emplace_back(sprite);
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
    std::erase_if(sprites,
                  [group](const std::unique_ptr<CSprite>& s) { return s->group == group && s->refCount == 0; });
}

void CSpriteCache::Clear() {
    sprites.clear();
}

CSprite* CSpriteCache::GetAt(int index) const {
    if (index < 0 || index >= GetCount())
        return nullptr;
    return sprites[size_t(index)].get();
}
