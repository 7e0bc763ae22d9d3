// The image builder: generation scripts compose a room object's image from its cell shape with it.
//
// It holds the base image (what the generated sprite is made from), a working image that scripts
// paint into, an integer mask deciding how much of each working pixel survives the commit, the
// shape's perimeters and the parameters the drawing operations read. Spread over files by topic:
// img_builder.cpp (state, parameters, working image), img_masks.cpp (mask primitives, cuts and
// selection blends), img_perimeters.cpp (outlines and their offset polygons), img_fluffy.cpp and
// img_bevel.cpp (fluffy edges and the lit rim), img_tiles.cpp, img_sprite_list.cpp and
// img_scatter.cpp (tiles, the sprite list and scattered sprites with covers), img_exact_edges.cpp
// (one frame per border cell, beam frames, pipes) and img_compose.cpp (sprites laid along the
// outline with the shape composition of shape_com.h and sprite_set_comps.h).
//
// Per-direction arrays are indexed by the direction of an outline edge minus one: 0 bottom sides
// (running left), 1 top sides (running right), 2 left sides (running up), 3 right sides (down).
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "data/pos.h"
#include "graphics/image.h"
#include "imaging/builder/img_perimeter.h"

class CRoomObject;
class CSelection;
class CShape;
class CShapeCom;
class CSprite;
class CSpriteSet;
class CSpriteSetComps;
struct SSpriteSetComp;

enum ETilingBehavior { tb_tile = 0, tb_stretch = 1 };

struct SSelBlend {
    CSelection* selection = nullptr;  // observes a selection of the source object's room
    int32_t width = 0;
    bool keepInside = false;  // keep the mask inside and fade it in from the border; else cut inside
};

struct SSpriteListEntry {
    std::string name;  // a sprite-cache name
    int32_t x = 0, y = 0, w = 0, h = 0;
};

class CImgBuilder {
public:
    // A mask value that keeps a pixel's alpha nearly whole (254/255) when it is cut once.
    static constexpr int kMaskHalf = 127;

    CImgBuilder();
    virtual ~CImgBuilder();
    CImgBuilder(const CImgBuilder&) = delete;
    CImgBuilder& operator=(const CImgBuilder&) = delete;

    // The active room's cell size, or the default one.
    int GetDX() const;
    int GetDY() const;

    // Parameters.
    void SetTiling(int x, int y, ETilingBehavior b);
    void SetTilingOffset(int x, int y);
    void SetTilingBehavior(ETilingBehavior b) { tilingBehavior = b; }
    void SetOffset(float o0, float o1, float o2, float o3, float o4, float o5, float o6, float o7);
    // Indices outside 0..7 are ignored.
    void SetOffsetDir(int i, int j, float a, float b);
    bool UsingOffset() const;
    void SetFluffyness(float s0, float a0, float s1, float a1, float s2, float a2, float s3, float a3);
    // Directions outside 0..3 are ignored.
    void SetFluffynessDir(int i, float size, float amount);
    void SetBevelingDists(float n0, float f0, float n1, float f1, float n2, float f2, float n3, float f3);
    void SetBevelingDistDir(int i, float nearDist, float farDist);
    void SetBevelingLight(float diffuse, float front, float ambient);
    void SetBevelingToLight(float x, float y, float z);
    void SetBevelingToFront(float x, float y, float z);
    void ClearStringParams();
    void RegStringParam(int list, const std::string& s);
    void ClearIntParams() { intParams.clear(); }
    void RegIntParam(int list, int value);
    void AddSpriteToList(const std::string& name, int x, int y, int w, int h);
    void ClearSpritesList() { spriteList.clear(); }
    void AddSelComp(const std::string& name);
    void ClearSelComp() { selComps.clear(); }
    void AddSelBlend(const std::string& name, int width, bool keepInside);
    void ClearSelBlend() { selBlends.clear(); }

    // The working image. The builder owns it and the commit deletes it: script bindings hand out a
    // handle that watches it (WatchWorkingImage) and refuses it once it is gone.
    CImage* CreateWorkingImage();
    CImage* GetWorkingImage() const { return workingImage.get(); }
    std::weak_ptr<CImage> WatchWorkingImage() const { return workingImage; }
    bool IsWorkingImage(const CImage* image) const { return image && image == workingImage.get(); }
    void CommitWorkingImage();

    // Masks and perimeters.
    void CutMaskByShape(int value);
    // The flag is accepted for the scripts and has no effect.
    void CutMaskBySelection(const std::string& name, bool flag, int value);
    void CreatePerimeters();
    void ExCoFlPerimeters(bool fluffy);
    void ExCoMask(int value);
    // Random bevel widths along the fluffy polylines, once per set of perimeters.
    void DistFlPerimeters();
    // Covers the working image with the named image: tiled at its art cell size, or stretched once.
    void CreateTile(const std::string& name, bool additive, int red, int green, int blue);
    static void TileImage(CImage* dst, CImage* src, int tileW, int tileH, int offX, int offY, bool additive, int red,
                          int green, int blue);
    // Named images at rectangles of the scripts' lists: four integers (x, y, w, h in room pixels) per
    // name of string list A.
    void AddSprites();
    // The sprite list drawn from its highest bottom edge to its lowest (a stable order for equal ones).
    void AddSpritesListUpDown();
    // Scatters frames of the sprite sets of string list A over the filled cells until the covered
    // share of the cells reaches coverage, or 500 tries in a row have failed.
    void RndSpritesToList(float coverage);
    // A random frame of the sets of string list B over the lower half of every listed sprite.
    void CoverListBottoms();
    // The plain placeholder of an object: its cells in the colour of its type, bordered, with beam marks.
    void DrawDummyImage();
    static void GetDummyColor(CColor& out, int objectType, int weight);
    // The ice pipeline: tile, fluffy edges, bevel and commit of the shape, without a script.
    void BuildIceImage();
    // Cuts the mask between the outward lines and the fluffy polylines.
    void CutMaskByFluffy(int value);
    // Shades the rim inside the fluffy polylines as a lit bevel of the random widths.
    void Bevel();

    // Edge composition. A composition is a folder of frames with a "description" of where its
    // pieces may lie; the set lives until ClearSSetComp and keeps the folders' frames loaded.
    void AddSSetComp(const std::string& dir, bool withCompanion);
    void ClearSSetComp();
    const CSpriteSetComps* GetSSetComps() const { return compSet.get(); }
    // Lays pieces of the compositions along the corners, narrow passages and remaining edges of
    // the shape. It works in a geometry of 36-pixel cells (the room's cell size is switched for its
    // duration) and traces its own outline there; the builder's perimeters are left as they are.
    // With companion, pixels that the companion frames ("_ns" twins) leave clear become clear.
    void ComposeEdges(bool scaling, bool rotate, bool jitter, bool companion);
    // One frame per border cell by its neighbour code, and the inner-corner frames.
    void ComposeEdgesExact(const std::string& edgeDir, const std::string& cornerDir, int variants, bool additive,
                           int red, int green, int blue);
    // The base frame and the direction frame of every beam emitter of the source object.
    void ComposeEdgesBeamsExact(const std::string& dir, bool baseOver, bool additive, int red, int green, int blue);
    // Pipe frames by neighbour code onto the base image, at the pipes' fixed 30-pixel cells.
    void HeavyObject(bool resize);
    // A frame centred on a cell of the working image, scaled from the art cell size of dir.
    void DrawCellImage(int cx, int cy, const std::string& dir, CImage* frame, bool additive, int red, int green,
                       int blue);
    static void ReleaseSpriteSetLists(std::initializer_list<std::vector<CSpriteSet*>*> lists);
    // The room's cell size saved while ComposeEdges works with 36-pixel cells.
    int GetRealCellDX() const { return savedCellW; }
    int GetRealCellDY() const { return savedCellH; }

    // For the element builder and the other drawing operations.
    void SetShape(std::unique_ptr<CShape> newShape);
    const CShape* GetShape() const { return shape.get(); }
    void SetSourceObject(CRoomObject* object) { sourceObject = object; }
    CRoomObject* GetSourceObject() const { return sourceObject; }
    void SetImageOffset(int x, int y) {
        imageOffsetX = x;
        imageOffsetY = y;
    }
    void CreateShapeSizedImage();
    CImage& GetBaseImage() { return baseImage; }
    void EnsureMask(int fill);
    const int32_t* GetMask() const { return mask.empty() ? nullptr : mask.data(); }
    int32_t* GetMask() { return mask.empty() ? nullptr : mask.data(); }
    CSprite* MakeSprite(const std::string& name);
    void ImageToRoom(SPos& out, const SPos& in) const;
    void RoomToImage(SPos& out, const SPos& in) const;
    uint32_t HashSelComps() const;
    uint32_t HashSelBlends() const;
    const std::vector<SImgPerimeter>& GetPerimeters() const { return perimeters; }
    void ApplySelectionBlends();

    static void AddMaskPixel(int32_t* buffer, int x, int y, int w, int h, int value);
    static void AddMaskLine(int32_t* buffer, int x, int y, int w, int h, EDirection d, float length, int value);
    static void AddMaskRect(int32_t* buffer, int w, int h, int x1, int yBottom, int x2, int yTop, int value);
    // A random polyline per edge, between the inward and the outward offset lines.
    static void MakeFluffyEdges(SImgPerimeter& perimeter, const float offsets[8], const float sizes[4],
                                const float amounts[4]);
    static void MakeFluffyDistances(SImgPerimeter& perimeter, const float nearDist[4], const float farDist[4]);
    static void OffsetPolygon(const SImgPerimeter& perimeter, bool outward, const float offsets[8],
                              std::vector<SPosF>& out);
    // Outline segments of the filled cells, merged into maximal straight runs, then chained into loops.
    static std::vector<SSegment> ShapeEdgeSegments(const CShape& shape, int dX, int dY);
    static void MergeSegments(std::vector<SSegment>& segments);
    static std::vector<SImgPerimeter> BuildPerimeters(std::vector<SSegment> segments);

    // Parameters as the drawing operations read them.
    int32_t tilingOffsetX = 0, tilingOffsetY = 0;
    std::array<float, 8> offsets{};
    std::array<float, 4> fluffySize{5, 5, 5, 5};
    std::array<float, 4> fluffyAmount{3, 3, 3, 3};
    ETilingBehavior tilingBehavior = tb_stretch;
    std::array<float, 4> bevelNear{3, 3, 3, 3};
    std::array<float, 4> bevelFar{6, 6, 6, 6};
    std::array<float, 3> lightWeights{1.0f, 0.2f, 0.2f};
    std::array<float, 3> toLight{-0.40824829f, -0.40824829f, -0.81649658f};
    std::array<float, 3> toFront{0, 0, -1};
    std::vector<std::string> stringsA, stringsB;
    std::vector<int32_t> intParams;
    std::vector<SSpriteListEntry> spriteList;
    std::vector<CSelection*> selComps;
    std::vector<SSelBlend> selBlends;

private:
    // Each value stays only strictly inside half a cell width (the vertical one too).
    void ClampOffsetPair(float& a, float& b) const;
    CSelection* FindSelection(const std::string& name) const;
    void ComposeSegment(CImage* working, CImage* companion, const SSegment& seg,
                        const std::vector<SSpriteSetComp*>& comps, CShapeCom& sc, bool scaling, bool rotate,
                        bool jitter);
    void ComposeCorners(CImage* working, CImage* companion, CShapeCom& sc, bool rotate);
    bool SegmentInSelections(const SSegment& seg) const;
    int WorkW() const { return workingImage ? workingImage->GetWidth() : 0; }
    int WorkH() const { return workingImage ? workingImage->GetHeight() : 0; }

    int32_t savedCellW = 0, savedCellH = 0;
    // Shared only with the weak handles of WatchWorkingImage.
    std::shared_ptr<CImage> workingImage;
    CImage baseImage;
    std::unique_ptr<CImage> baseCopy;
    std::unique_ptr<CShape> shape;
    std::vector<int32_t> mask;
    std::vector<SImgPerimeter> perimeters;
    bool maskAdjusted = false;
    CRoomObject* sourceObject = nullptr;
    int32_t imageOffsetX = 0, imageOffsetY = 0;
    std::unique_ptr<CSpriteSetComps> compSet;
};
