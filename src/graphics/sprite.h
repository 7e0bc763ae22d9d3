// Named images shared by reference count. The sprite cache owns every cached sprite; holders pair
// each Find, GetOrLoad or Add with one Release. Counts dropping to 0 delete nothing: a sprite stays
// until its group is purged, so the next Find of its name reuses it.
//
// Names are cache keys and compared exactly (letter case counts); only the file lookup of a load
// ignores case.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "graphics/image.h"

// Purge groups.
enum ESpriteGroup {
    sg_none = -1,    // never cached
    sg_room = 1,     // images of rooms, graphic elements and backgrounds
    sg_builder = 2,  // working images of the image builder, purged after each composition
};

class CSprite : public CImage {
public:
    CSprite() = default;
    // A copy of the other image's pixels.
    explicit CSprite(const CImage& image) : CImage(image) {}

    // A new sprite holding the file's image, or null when it does not load. Art is read from loose
    // files only, never from packets.
    static std::unique_ptr<CSprite> LoadFromFile(const std::string& name, bool flag);

    const std::string& GetName() const { return name; }
    int GetRefCount() const { return refCount; }
    int GetGroup() const { return group; }

private:
    friend class CSpriteCache;
    std::string name;
    int32_t refCount = 0;
    int32_t group = sg_none;
};

class CSpriteCache {
public:
    CSpriteCache() = default;
    CSpriteCache(const CSpriteCache&) = delete;
    CSpriteCache& operator=(const CSpriteCache&) = delete;
    ~CSpriteCache();

    // The first sprite of that name, counted; null when none.
    CSprite* Find(const std::string& name);
    // Find, else the file loaded into a new sprite of the group (count 1); null when it does not load.
    CSprite* GetOrLoad(const std::string& name, int group);
    // Takes ownership: names, groups, counts and appends the sprite (a second equal name is stored
    // behind the first).
    void Add(CSprite* sprite, int group, const std::string& name);
    void Add(std::unique_ptr<CSprite> sprite, int group, const std::string& name) {
        Add(sprite.release(), group, name);
    }
    // Add under the next "g:%d" name.
    void AddAnonymous(CSprite* sprite, int group);
    static std::string MakeAnonymousName();
    // One reference less; null ignored; never deletes.
    void Release(CSprite* sprite);
    // Deletes the sprites of the group whose count is exactly 0.
    void PurgeGroup(int group);
    void Clear();

    int GetCount() const { return int(sprites.size()); }
    CSprite* GetAt(int index) const;

private:
    // Takes the cached sprite out of the name index (it stays owned).
    void Unindex(const CSprite* sprite);

    std::vector<std::unique_ptr<CSprite>> sprites;  // insertion order
    // The cached sprites by name, each name's in insertion order (by stamp), and each cached
    // sprite's stamp: finding and adding cost a lookup, not a walk of every sprite, which a room
    // of thousands of generated items would make grow with their square.
    std::unordered_map<std::string, std::map<uint64_t, CSprite*>> byName;
    std::unordered_map<const CSprite*, uint64_t> stamps;
    uint64_t nextStamp = 0;
    static int32_t anonymousCounter;
};

extern CSpriteCache* g_SpriteCache;
