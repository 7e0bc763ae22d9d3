// Numbered frame sequences ("%s/%04d.png" or ".jpg" in one folder), shared by reference count
// through the sprite-set cache under an ident made of folder and frame range.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/image.h"

// The player's "smooth animations" setting, mirrored here by the game settings: with it off, sprite
// sets never cross-fade except exactly halfway between two frames.
extern bool g_SmoothAnimations;

// The cross-fade threshold that smooth animations allow at most.
inline constexpr float kSmoothBlendCap = 0.49f;

// "%s: %d-%d (%d)" of folder, first, last and step.
std::string FormatSpriteSetIdent(const std::string& folder, int first, int last, int step);
// "%s/%04d.%s" of folder, number and extension.
std::string FormatFrameFileName(const std::string& folder, int number, const std::string& extension);

class CSpriteSet {
public:
    CSpriteSet() = default;
    CSpriteSet(const CSpriteSet&) = delete;
    CSpriteSet& operator=(const CSpriteSet&) = delete;
    ~CSpriteSet();

    // Sets the ident, then loads the frames first, first + step, ... up to last. The extension is the
    // first of "png", "jpg" under which frame `first` exists; missing frames are skipped. A step
    // below 1 loads nothing.
    void Load(const std::string& folder, int first, int last, int step);
    // Takes ownership of a frame built elsewhere (generated sets).
    void AddFrame(std::unique_ptr<CImage> frame);

    // Null when the index is not a frame; owned by the set.
    CImage* GetFrame(int index) const;
    int GetFramesCount() const { return int(frames.size()); }
    // The frame at position t: the nearest one, or a cross-fade of the two around t drawn into the
    // set's own blend image when t lies within the threshold of their midpoint. The threshold is the
    // smaller of `limit` and what the smooth-animation setting allows. Null without frames or for a
    // position that is not finite.
    CImage* GetBlendedFrame(float t, float limit);

    const std::string& GetIdent() const { return ident; }
    std::string& GetIdent() { return ident; }
    void SetIdent(const std::string& newIdent) { ident = newIdent; }
    bool CompareIdent(const std::string& other) const { return ident == other; }

    void Reg() { ++regCount; }
    void UnReg() { --regCount; }
    int GetRegCount() const { return regCount; }

private:
    CImage* NearestFrame(float t) const;

    std::vector<std::unique_ptr<CImage>> frames;
    std::unique_ptr<CImage> blendFrame;
    std::string ident;
    int32_t regCount = 0;
};

class CSpriteSetCache {
public:
    CSpriteSetCache() = default;
    CSpriteSetCache(const CSpriteSetCache&) = delete;
    CSpriteSetCache& operator=(const CSpriteSetCache&) = delete;
    ~CSpriteSetCache();

    // The first set of that ident, counted; null when none.
    CSpriteSet* Find(const std::string& ident);
    // Find, else a new set loaded and cached (count 1). Never null: a folder without frames gives a
    // cached set without frames.
    CSpriteSet* GetOrLoad(const std::string& folder, int first, int last, int step);
    // Adopts a set built elsewhere; when its ident is cached already, the given set is deleted and
    // the cached one returned, counted.
    CSpriteSet* Add(CSpriteSet* set);
    CSpriteSet* Add(std::unique_ptr<CSpriteSet> set) { return Add(set.release()); }
    // One reference less; at 0 or below and with the flag, the set is deleted. Null ignored.
    void Release(CSpriteSet* set, bool deleteWhenUnused);
    // Deletes the sets whose count is exactly 0.
    void PurgeUnused();
    void Clear();
    // All frames of a folder numbered from 0000: png files, or else jpg files. Null when it holds none.
    CSpriteSet* LoadDirectory(const std::string& folder);

    int GetCount() const { return int(sets.size()); }
    CSpriteSet* GetAt(int index) const;

private:
    std::vector<std::unique_ptr<CSpriteSet>> sets;  // insertion order
};

extern CSpriteSetCache* g_SpriteSetCache;
