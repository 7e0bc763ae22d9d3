// Shape composition: a cell shape prepared for laying sprites along its outline.
//
// A copy of the shape with a record per cell (which sides are open, which outline edges run past
// it, which of its pixels placed sprites cover already) and the outline edges with the intervals
// that placed sprites cover. Coordinates are pixels of the image being built at the current cell
// size (the 36-pixel working geometry of CImgBuilder::ComposeEdges), y growing downwards; pixel to
// cell conversions truncate towards zero.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "imaging/builder/img_perimeter.h"
#include "room/model/shape.h"

class CImage;
class CImgBuilder;
struct SSpriteSetComp;

// Open sides of a cell: its neighbour there is unset or outside the grid.
enum EOpenSides : uint8_t {
    os_left = 1,
    os_top = 2,
    os_right = 4,
    os_bottom = 8,
    os_left_right = 16,  // narrow across
    os_top_bottom = 32,  // narrow up and down
};

using SInterval = std::pair<float, float>;

bool IntervalLess(const SInterval& a, const SInterval& b);

struct SShapeEdge {
    SSegment seg;
    // Along the edge's axis; sorted, disjoint, non-empty and inside the edge's extent.
    std::vector<SInterval> covered;

    void AddInterval(const SInterval& interval) { covered.push_back(interval); }
    // Sorts, merges overlapping and touching intervals and clamps them to this edge's extent.
    void NormalizeIntervals(std::vector<SInterval>& list) const;
    // Records the rectangle's span when it reaches the edge's line (within 2 pixels).
    void MarkCovered(float x, float y, float w, float h);
    void GetUncoveredIntervals(std::vector<SInterval>& out) const;
    // The stretches uncovered on both edges, along this edge's axis.
    void GetCommonUncovered(std::vector<SInterval>& out, const SShapeEdge* other) const;
};

struct SShapeCell {
    uint8_t openSides = 0;
    int32_t x = 0, y = 0;
    // The outline edges through the cell's top-left corner that run up or right, and through its
    // bottom-right corner that run down or left; they belong to the CShapeCom.
    std::vector<SShapeEdge*> edges;
    // dX x dY flags (1 = covered), only for cells with open sides.
    std::vector<uint8_t> coverMask;

    void SetOpenSides(const uint8_t& flags);
    // The cell's left and right (os_left_right) or top and bottom (os_top_bottom) edges; outputs
    // without a match are left alone.
    void GetOppositeEdges(SShapeEdge*& first, SShapeEdge*& second) const;
    // The rectangle covers its span of the cell's edges and its pixels of the cell (bounds inclusive).
    void MarkRect(float x, float y, float w, float h);
};

class CShapeCom : public CShape {
public:
    static constexpr float kPenalty = 100.0f;

    // Of the perimeters only their corner points are read.
    CShapeCom(const CShape& shape, const std::vector<SImgPerimeter>* perimeters);
    ~CShapeCom() override = default;
    CShapeCom(const CShapeCom&) = delete;
    CShapeCom& operator=(const CShapeCom&) = delete;

    SShapeCell* GetCell(int x, int y);
    const std::vector<std::unique_ptr<SShapeEdge>>& GetEdges() const { return edges; }
    // Cells open on a side of each axis; then cells open on both sides of an axis. Appended in
    // reading order.
    void GetCornerCells(std::vector<SShapeCell*>& out);
    void GetNarrowCells(std::vector<SShapeCell*>& out);

    SShapeCell* CellAtPixel(float px, float py);
    // Cells stepped from p into the shape, at right angles to an edge of direction dir, until an
    // unset cell: the shape's thickness there in pixels. p is left at that cell.
    float DepthInDirection(SPosF& p, EDirection dir) const;
    // The least depth behind the segment, sampled one pixel inside it every cell; +inf for a
    // segment without length.
    float MinDepthAlongSegment(const SSegment& seg) const;
    // The share of the piece's rectangle at (x, y) scaled by (sx, sy) that is covered already;
    // kPenalty when it reaches an unset cell of the grid.
    float Coverage(const SSpriteSetComp* comp, float x, float y, float sx, float sy);

    // A sequence of pieces along the segment, centred on it: the mean coverage it would have, or,
    // with a builder, drawn into its working image (and the companion's frames into companion).
    float MeasureSegment(const SSegment& seg, const std::vector<SSpriteSetComp*>& comps,
                         const std::vector<float>& scalesX, const std::vector<float>& scalesY, float total);
    void PlaceSegment(CImgBuilder* builder, CImage* working, CImage* companionImage, const SSegment& seg,
                      const std::vector<SSpriteSetComp*>& comps, const std::vector<float>& scalesX,
                      const std::vector<float>& scalesY, float total, bool rotate, bool jitter);
    // Draws one piece with its rectangle at (x, y) and marks the rectangle covered; nothing at all
    // when the builder has selection components and none holds the rectangle's four corners.
    void PlaceSprite(CImgBuilder* builder, CImage* working, CImage* companionImage, const SSpriteSetComp* comp, float x,
                     float y, float sx, float sy, bool horizontal, bool rotate, bool jitter);

    float penalty = kPenalty;

private:
    float LaySegment(CImgBuilder* builder, CImage* working, CImage* companionImage, const SSegment& seg,
                     const std::vector<SSpriteSetComp*>& comps, const std::vector<float>& scalesX,
                     const std::vector<float>& scalesY, float total, bool rotate, bool jitter);
    bool IsSet(int cx, int cy) const { return GetField(cx, cy) != 0; }

    std::vector<SShapeCell> cells;                   // row-major, one per grid cell
    std::vector<std::unique_ptr<SShapeEdge>> edges;  // in perimeter order
};
