// The cache of named sprites, shared by reference count and freed only by purges.
#pragma once

class CSpriteCache {
public:
    // Deletes every sprite of the group that nobody holds.
    void PurgeGroup(int group);
};

extern CSpriteCache* g_SpriteCache;
