// Filtered draws kept from one frame to the next. A resting room draws the same sprites at the
// same places frame after frame; the filtered rows of such a draw are kept with a copy of the
// source pixels they came from and blended again while those pixels stay the same. Pixels may be
// written in place at any time without notice, so a kept draw serves only after every source pixel
// has been compared with the copy: its rows are then the very rows that filtering would give.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "framework/image.h"
#include "framework/rect.h"

namespace Sexy {

// Everything besides the source pixels that decides the rows of an axis-aligned filtered draw.
struct FilteredDrawKey {
    const Image* image = nullptr;
    int imageWidth = 0;
    Rect source;  // the rectangle of the image that is read
    Rect rows;    // the clip, narrowed to the rows the draw may reach
    // The bits of the map's floats: source u = u0 + ux X at column X, v = v0 + vy Y at row Y.
    uint32_t ux = 0, u0 = 0, vy = 0, v0 = 0;
    bool repeatEdges = false;
    bool operator==(const FilteredDrawKey&) const = default;
};

// What a draw gives its clip rows: columns [first, first + width) of each row are drawn, of which
// [begin, end) are sampled and the others take a clear span. rowStart holds, for each clip row,
// kOutside (not drawn), kClear (a clear span) or the offset of its end - begin pixels in `pixels`.
struct FilteredDraw {
    static constexpr int kOutside = -1, kClear = -2;
    int first = 0, width = 0, begin = 0, end = 0;
    std::vector<int> rowStart;
    std::vector<uint32_t> pixels;
};

class FilterCache {
public:
    // At most `capacity` bytes of kept rows and source copies, and as many draws as it takes
    // (8 KiB a draw at the least, however small) to fill them. A capacity of 0 keeps nothing.
    explicit FilterCache(size_t capacity = kDefaultCapacity) : mCapacity(capacity) {}

    struct Lookup {
        const FilteredDraw* kept = nullptr;  // rows to blend instead of filtering
        FilteredDraw* record = nullptr;      // else, when not null: fill it while filtering, then Keep()
    };
    // A draw is kept the third time it is made with the same pixels; a kept draw whose pixels
    // changed is kept again once the same pixels are found twice in a row.
    Lookup Find(const FilteredDrawKey& key, const Image& src);
    // Keeps the draw that Find handed out to be recorded.
    void Keep();

    void SetCapacity(size_t capacity);
    // Lets go of every kept draw and of the marks of draws seen, as if none had been made.
    void Forget();
    size_t KeptBytes() const { return mBytes; }
    size_t Size() const { return mEntries.size(); }
    // How many draws took kept rows.
    uint64_t Hits() const { return mHits; }

    static constexpr size_t kDefaultCapacity = size_t(16) << 20;

private:
    struct KeyHash {
        size_t operator()(const FilteredDrawKey& key) const;
    };
    struct Entry {
        uint64_t lastUse = 0;
        uint64_t sourceHash = 0;
        bool hashed = false;
        bool kept = false;
        bool tooLarge = false;
        std::vector<uint32_t> source;  // the source rectangle's pixels, row by row, while kept
        FilteredDraw draw;
    };

    Lookup Record(Entry& entry, const FilteredDrawKey& key, const Image& src);
    static size_t BytesOf(const Entry& entry);
    void Drop(Entry& entry);
    // Lets go of the kept rows of draws that were not used for as many draws as there are entries,
    // at most once in that many draws.
    void ReleaseStale();
    void ForgetOlderThan(uint64_t use);
    size_t MaxEntries() const;

    std::unordered_map<FilteredDrawKey, Entry, KeyHash> mEntries;
    std::vector<uint64_t> mSeen = std::vector<uint64_t>(1024);  // hashes of keys seen once
    Entry* mRecording = nullptr;
    uint64_t mClock = 0;
    uint64_t mNextStaleCheck = 0;
    uint64_t mHits = 0;
    size_t mBytes = 0;
    size_t mCapacity;
};

// The cache that the rasteriser's draws on this thread use.
FilterCache& ThreadFilterCache();

}  // namespace Sexy
