// Sprite-set compositions: folders of frames that the image builder lays along a shape's outline.
//
// Each folder carries a "description" of eleven integers: the border trimmed from every side of a
// frame, on which open sides of a cell the pieces may lie, and how much a laid piece may shrink, turn
// and wander. Pieces are measured at the current cell size (36 while ComposeEdges works).
//
// Random draws come from the framework's generator one per statement, in the order written here,
// so that a seed and a script give the same image on every build.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CImage;
class CSpriteSet;

struct SSpriteSetComp {
    // Loads the folder's frames and, with withCompanion, those of its "_ns" twin. The description
    // is read by CSpriteSetComps::AddComp.
    SSpriteSetComp(const std::string& folder, bool withCompanion);
    // Gives both sets back to the sprite-set cache (kept loaded there).
    ~SSpriteSetComp();
    SSpriteSetComp(const SSpriteSetComp&) = delete;
    SSpriteSetComp& operator=(const SSpriteSetComp&) = delete;

    // The first frame without its border, scaled from the art cell size to the current one.
    float GetWidth() const;
    float GetHeight() const;
    // The untrimmed first frame's size less the borders, in art pixels: what GetWidth and GetHeight
    // scale. Null frame: 0.
    int TrimmedArtWidth() const;
    int TrimmedArtHeight() const;
    // A random displacement of a laid piece, across or along the edge, in current pixels.
    float JitterX(bool horizontal) const;
    float JitterY(bool horizontal) const;
    CImage* FirstFrame() const;

    CSpriteSet* set = nullptr;        // one reference in the sprite-set cache
    CSpriteSet* companion = nullptr;  // the "_ns" twin or null; one reference
    int32_t border = 0;
    uint8_t flags = 0;  // the open sides of a cell (shape_com.h) the pieces may be used on
    int32_t artDX = 20, artDY = 20;
    float scaleVariation = 0;  // largest relative shrink of one piece
    float maxRotation = 0;     // radians either way
    float perpJitter = 0;      // across the edge, in cells
    float alongJitter = 0;     // along the edge, in cells
};

class CSpriteSetComps {
public:
    // Scale variations are capped here so that every scaled piece keeps a positive size, which the
    // filling of a stretch needs to come to an end.
    static constexpr float kMaxScaleVariation = 0.9f;

    CSpriteSetComps() = default;
    ~CSpriteSetComps() { Clear(); }
    CSpriteSetComps(const CSpriteSetComps&) = delete;
    CSpriteSetComps& operator=(const CSpriteSetComps&) = delete;

    // Adds the folder as a composition. A folder without a description, without frames or whose
    // first frame has nothing left inside its border is dropped, and its sets are given back.
    void AddComp(const std::string& folder, bool withCompanion);
    // Every composition usable on all the open sides of key, in the order added. The list stays
    // valid until the next AddComp or Clear.
    const std::vector<SSpriteSetComp*>& CompsFor(uint8_t key);
    void Clear();
    size_t GetCount() const { return comps.size(); }
    const SSpriteSetComp* GetAt(size_t i) const { return comps[i].get(); }

    // An index into comps (which must not be empty): early attempts prefer pieces wider than high
    // and differing from prev; with maxDepth, pieces no deeper than it.
    static int PickComp(const std::vector<SSpriteSetComp*>& comps, int prev, int attempt, bool horizontal,
                        float maxDepth);
    // The sequence of pieces, from twenty random ones, that covers length with the least overshoot.
    // The scale lists get one entry per piece (1.0 without scaling).
    static void ChooseSequence(std::vector<SSpriteSetComp*>& outComps, std::vector<float>& outScalesX,
                               std::vector<float>& outScalesY, float& outTotal,
                               const std::vector<SSpriteSetComp*>& candidates, float length, bool horizontal,
                               bool scaling, float maxDepth);

private:
    std::vector<std::unique_ptr<SSpriteSetComp>> comps;
    std::map<int, std::vector<SSpriteSetComp*>> byKey;
};
