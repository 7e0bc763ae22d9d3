#include "framework/filter_cache.h"
#include "framework/vector_clones.h"

#include <algorithm>

// The hash is written for the vectoriser, which needs its full cost model to take the loop.
#pragma GCC optimize("tree-vectorize", "vect-cost-model=dynamic")

namespace Sexy {

namespace {

// Draws of fewer bytes than this are counted as this much, which bounds the number of entries.
constexpr size_t kEntryBytes = 8 << 10;
constexpr size_t kMinSourceBytes = 32 * 32 * 4;
// Marks of draws seen once are kept in sets of this many.
constexpr size_t kSeenWays = 4;

const uint32_t* SourceRow(const Image& src, const Rect& rect, int j) {
    return src.GetBits() + size_t(rect.mY + j) * size_t(src.GetWidth()) + size_t(rect.mX);
}

// Only tells whether pixels have probably stayed the same; whether a kept draw serves is decided
// by comparing the pixels themselves.
QP2_VECTOR_CLONES uint64_t PixelHash(const uint32_t* __restrict pixels, int n, uint64_t seed) {
    constexpr int kLanes = 8;
    uint32_t lanes[kLanes];
    for (int k = 0; k < kLanes; ++k)
        lanes[k] = uint32_t(seed) + uint32_t(k);
    int i = 0;
    for (; i + kLanes <= n; i += kLanes)
        for (int k = 0; k < kLanes; ++k)
            lanes[k] = (lanes[k] ^ pixels[i + k]) * 0x9E3779B1u;
    uint64_t h = seed * 0x100000001B3ull;
    for (; i < n; ++i)
        h = (h ^ pixels[i]) * 0x100000001B3ull;
    for (uint32_t lane : lanes)
        h = (h ^ lane) * 0x100000001B3ull;
    return h;
}

uint64_t SourceHash(const Image& src, const Rect& rect) {
    uint64_t h = 0xCBF29CE484222325ull;
    for (int j = 0; j < rect.mHeight; ++j)
        h = PixelHash(SourceRow(src, rect, j), rect.mWidth, h);
    return h;
}

}  // namespace

size_t FilterCache::KeyHash::operator()(const FilteredDrawKey& key) const {
    uint64_t h = uint64_t(reinterpret_cast<uintptr_t>(key.image));
    for (const int v :
         {key.imageWidth, key.source.mX, key.source.mY, key.source.mWidth, key.source.mHeight, key.rows.mX, key.rows.mY,
          key.rows.mWidth, key.rows.mHeight, int(key.ux), int(key.u0), int(key.vy), int(key.v0), int(key.repeatEdges)})
        h = (h ^ uint32_t(v)) * 0x100000001B3ull;
    return size_t(h ^ (h >> 29));
}

size_t FilterCache::BytesOf(const Entry& entry) {
    if (!entry.kept)
        return 0;
    const size_t bytes = (entry.source.size() + entry.draw.pixels.size() + entry.draw.rowStart.size()) * 4;
    return std::max(bytes, kEntryBytes);
}

size_t FilterCache::MaxEntries() const {
    return std::max<size_t>(mCapacity / kEntryBytes, 1);
}

void FilterCache::Drop(Entry& entry) {
    mBytes -= BytesOf(entry);
    entry.kept = false;
    entry.source = {};
    entry.draw = {};
}

FilterCache::Lookup FilterCache::Find(const FilteredDrawKey& key, const Image& src) {
    if (mRecording) {
        // A recording that was not kept.
        mRecording->source = {};
        mRecording->draw = {};
        mRecording = nullptr;
    }
    // Small sources (under 32 x 32 pixels) are filtered in little more time than a look-up takes,
    // and are many. Large ones (a whole picture) are few, and hashing or copying them when they
    // change (a film) would cost more than kept rows could give back. Neither is kept.
    const size_t sourceBytes = size_t(key.source.mWidth) * size_t(key.source.mHeight) * 4;
    if (sourceBytes < kMinSourceBytes || sourceBytes > mCapacity / 16)
        return {};
    auto it = mEntries.find(key);
    if (it == mEntries.end()) {
        // A draw seen for the first time leaves a mark only, so that draws that are not repeated
        // (a moving sprite) cost a glance at the marks; a key met again gets an entry.
        // The marks are kept in sets of kSeenWays, the newest first, so that a few draws whose
        // marks meet in one place (their keys hold image addresses) do not push each other out.
        const uint64_t mark = KeyHash{}(key) | 1;
        uint64_t* const set = mSeen.data() + (mark / 2) % (mSeen.size() / kSeenWays) * kSeenWays;
        if (std::find(set, set + kSeenWays, mark) == set + kSeenWays) {
            std::copy_backward(set, set + kSeenWays - 1, set + kSeenWays);
            set[0] = mark;
            return {};
        }
        if (mEntries.size() >= MaxEntries())
            ForgetOlderThan(mClock - MaxEntries() / 2);
        it = mEntries.try_emplace(key).first;
    }
    Entry& entry = it->second;
    entry.lastUse = ++mClock;
    if (entry.tooLarge)
        return {};
    if (entry.kept) {
        if (HoldsPixels(src, key.source, entry.source)) {
            ++mHits;
            return {&entry.draw, nullptr};
        }
        Drop(entry);
    }
    // A draw is kept once it finds the pixels of the one before (by a hash), so that sprites whose
    // pixels change every frame, or that rest for two frames only, are not copied in vain.
    const uint64_t hash = SourceHash(src, key.source);
    if (!entry.hashed || hash != entry.sourceHash) {
        entry.hashed = true;
        entry.sourceHash = hash;
        return {};
    }
    // While the kept draws fill the capacity and none can have gone stale, nothing more is kept.
    if (mBytes + kEntryBytes > mCapacity && mClock < mNextStaleCheck)
        return {};
    return Record(entry, key, src);
}

FilterCache::Lookup FilterCache::Record(Entry& entry, const FilteredDrawKey& key, const Image& src) {
    entry.hashed = false;
    CopyPixels(src, key.source, entry.source);
    entry.draw = {};
    mRecording = &entry;
    return {nullptr, &entry.draw};
}

void FilterCache::Keep() {
    if (!mRecording)
        return;
    Entry& entry = *mRecording;
    mRecording = nullptr;
    entry.kept = true;
    const size_t bytes = BytesOf(entry);
    // A draw this large (a small picture stretched far) would push out many others, and is not
    // kept again. When the kept draws fill the capacity, only those that were not used for as many
    // draws as there are entries (no longer drawn) give way, so that a room with more sprites than
    // fit keeps the same ones from frame to frame.
    entry.tooLarge = bytes > mCapacity / 8;
    if (!entry.tooLarge && mBytes + bytes > mCapacity)
        ReleaseStale();
    if (entry.tooLarge || mBytes + bytes > mCapacity) {
        entry.kept = false;
        entry.source = {};
        entry.draw = {};
        return;
    }
    mBytes += bytes;
}

void FilterCache::ReleaseStale() {
    if (mClock < mNextStaleCheck)
        return;
    uint64_t oldestKept = mClock;
    for (auto& [key, entry] : mEntries) {
        if (!entry.kept)
            continue;
        if (entry.lastUse + mEntries.size() < mClock)
            Drop(entry);
        else
            oldestKept = std::min(oldestKept, entry.lastUse);
    }
    // No kept draw can go stale before this.
    mNextStaleCheck = oldestKept + mEntries.size() + 1;
}

void FilterCache::ForgetOlderThan(uint64_t use) {
    for (auto it = mEntries.begin(); it != mEntries.end();) {
        if (it->second.lastUse < use) {
            mBytes -= BytesOf(it->second);
            it = mEntries.erase(it);
        } else {
            ++it;
        }
    }
}

void FilterCache::Forget() {
    mRecording = nullptr;
    mNextStaleCheck = 0;
    mEntries.clear();
    std::fill(mSeen.begin(), mSeen.end(), 0);
    mBytes = 0;
}

void FilterCache::SetCapacity(size_t capacity) {
    mCapacity = capacity;
    if (capacity == 0) {
        Forget();
        return;
    }
    mRecording = nullptr;
    mNextStaleCheck = 0;
    if (mBytes > mCapacity)
        for (auto& [key, entry] : mEntries)
            Drop(entry);
    if (mEntries.size() > MaxEntries())
        ForgetOlderThan(mClock - MaxEntries() / 2);
}

FilterCache& ThreadFilterCache() {
    thread_local FilterCache cache;
    return cache;
}

}  // namespace Sexy
