// The cache of sprite sets (numbered frame folders), shared by registration count.
#pragma once

class CSpriteSetCache {
public:
    // Deletes every set that nobody holds.
    void PurgeUnused();
};

extern CSpriteSetCache* g_SpriteSetCache;
