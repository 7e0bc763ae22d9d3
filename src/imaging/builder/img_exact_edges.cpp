// Frames chosen by a cell's neighbours: one edge frame per border cell with the inner-corner frames,
// the frames of beam emitters, and the pipes of heavy objects.
//
// The neighbour code of a filled cell is 1 for a filled cell above, plus 2 right, 4 below and 8 left
// (outside the shape counts as empty); 15 is a cell surrounded on all four sides.
#include <algorithm>
#include <string>

#include "data/folders.h"
#include "graphics/cell_view.h"
#include "graphics/sprite_set.h"
#include "graphics/transform2d.h"
#include "imaging/builder/img_builder.h"
#include "imaging/scene/random_draw.h"
#include "room/model/beam_emitor.h"
#include "room/model/room_object.h"
#include "room/model/shape.h"

namespace {

constexpr int kSurrounded = 15;
// An edge set holds a frame for every neighbour code but 15; a corner set one per inner corner.
constexpr int kEdgeFrames = 15;
constexpr int kCornerFrames = 4;
// Frames of a beam emitter set: the base, then one per direction.
constexpr int kBeamBaseFrame = 0;
// Heavy objects' pipe art is drawn for fixed 30-pixel cells, whatever the room's cell size.
constexpr int kPipeCell = 30;
constexpr int kPipeFrames = 16;
constexpr const char* kPipeSet = "objects/x30/pipe";
constexpr const char* kVRPipeSet = "objects/x30/VR-pipe";

int NeighbourCode(const CShape& s, int x, int y) {
    return (s.GetField(x, y - 1) ? 1 : 0) | (s.GetField(x + 1, y) ? 2 : 0) | (s.GetField(x, y + 1) ? 4 : 0) |
           (s.GetField(x - 1, y) ? 8 : 0);
}

// The inner corners of a cell in drawing order: the two neighbours filled, the diagonal one empty.
struct SInnerCorner {
    int dx, dy;  // towards the diagonal neighbour
    int frame;
};
constexpr SInnerCorner kInnerCorners[] = {{-1, -1, 0}, {1, -1, 1}, {1, 1, 2}, {-1, 1, 3}};

bool HasInnerCorner(const CShape& s, int x, int y, const SInnerCorner& c) {
    return s.GetField(x + c.dx, y) && s.GetField(x, y + c.dy) && !s.GetField(x + c.dx, y + c.dy);
}

int BeamFrame(int dir) {
    switch (dir) {
        case dir_left:
            return 4;
        case dir_right:
            return 2;
        case dir_up:
            return 1;
        case dir_down:
            return 3;
        default:
            return -1;
    }
}

// "%s%d" of a variant, or the name itself when it has no variants.
std::string VariantName(const std::string& dir, int variants, int k) {
    return variants == 1 ? dir : dir + std::to_string(k);
}

CImage* Frame(const CSpriteSet* set, int index) {
    return set ? set->GetFrame(index) : nullptr;
}

int RandomBelow(int n) {
    const double r = RandomUnit();
    return int(r * n);
}

}  // namespace

void CImgBuilder::ReleaseSpriteSetLists(std::initializer_list<std::vector<CSpriteSet*>*> lists) {
    for (std::vector<CSpriteSet*>* list : lists) {
        for (CSpriteSet* set : *list)
            if (g_SpriteSetCache)
                g_SpriteSetCache->Release(set, false);
        list->clear();
    }
}

void CImgBuilder::DrawCellImage(int cx, int cy, const std::string& dir, CImage* frame, bool additive, int red,
                                int green, int blue) {
    if (!workingImage || !frame)
        return;
    int32_t adx = 20, ady = 20;
    GetDXYFromPath(dir, adx, ady);
    if (adx <= 0 || ady <= 0)
        return;
    const int dX = GetDX(), dY = GetDY();
    CTransform2D m;
    m.Scale(float(dX) / float(adx), float(dY) / float(ady));
    m.Translate((float(cx) + 0.5f) * float(dX), (float(cy) + 0.5f) * float(dY));
    workingImage->BltTransform(frame, m, CColor(red, green, blue, 255), additive ? 1 : 0, false);
}

void CImgBuilder::ComposeEdgesExact(const std::string& edgeDir, const std::string& cornerDir, int variants,
                                    bool additive, int red, int green, int blue) {
    if (!workingImage || !shape || !g_SpriteSetCache || variants <= 0)
        return;
    std::vector<CSpriteSet*> edgeSets, cornerSets;
    for (int k = 0; k < variants; ++k) {
        CSpriteSet* edges = g_SpriteSetCache->LoadDirectory(VariantName(edgeDir, variants, k));
        if (edges)
            edgeSets.push_back(edges);
        bool complete = edges && edges->GetFramesCount() >= kEdgeFrames;
        if (complete && !cornerDir.empty()) {
            CSpriteSet* corners = g_SpriteSetCache->LoadDirectory(VariantName(cornerDir, variants, k));
            if (corners)
                cornerSets.push_back(corners);
            complete = corners && corners->GetFramesCount() >= kCornerFrames;
        }
        if (!complete) {
            ReleaseSpriteSetLists({&edgeSets, &cornerSets});
            return;
        }
    }
    const CShape& s = *shape;
    for (int cy = 0; cy < s.GetYSize(); ++cy)
        for (int cx = 0; cx < s.GetXSize(); ++cx) {
            if (!s.GetField(cx, cy))
                continue;
            const int code = NeighbourCode(s, cx, cy);
            if (code < kSurrounded) {
                const int v = RandomBelow(variants);
                DrawCellImage(cx, cy, edgeDir, Frame(edgeSets[size_t(v)], code), additive, red, green, blue);
            }
            if (cornerDir.empty())
                continue;
            for (const SInnerCorner& corner : kInnerCorners)
                if (HasInnerCorner(s, cx, cy, corner)) {
                    const int v = RandomBelow(variants);
                    DrawCellImage(cx, cy, cornerDir, Frame(cornerSets[size_t(v)], corner.frame), additive, red, green,
                                  blue);
                }
        }
    ReleaseSpriteSetLists({&edgeSets, &cornerSets});
}

void CImgBuilder::ComposeEdgesBeamsExact(const std::string& dir, bool baseOver, bool additive, int red, int green,
                                         int blue) {
    if (!workingImage || !sourceObject || sourceObject->GetBeamsCount() == 0 || !g_SpriteSetCache)
        return;
    CSpriteSet* set = g_SpriteSetCache->LoadDirectory(dir);
    if (!set)
        return;
    const int ox = imageOffsetX / GetDX(), oy = imageOffsetY / GetDY();
    std::vector<SPos> based;
    auto drawFrame = [&](const SPos& at, int frame) {
        DrawCellImage(at.x, at.y, dir, Frame(set, frame), additive, red, green, blue);
    };
    for (int i = 0; i < sourceObject->GetBeamsCount(); ++i) {
        const SBeamEmitor& beam = sourceObject->GetBeam(i);
        const SPos at(beam.x + ox, beam.y + oy);
        if (!baseOver && std::find(based.begin(), based.end(), at) == based.end()) {
            drawFrame(at, kBeamBaseFrame);
            based.push_back(at);
        }
        if (const int frame = BeamFrame(beam.dir); frame >= 0)
            drawFrame(at, frame);
    }
    if (baseOver)
        for (int i = 0; i < sourceObject->GetBeamsCount(); ++i) {
            const SBeamEmitor& beam = sourceObject->GetBeam(i);
            drawFrame(SPos(beam.x + ox, beam.y + oy), kBeamBaseFrame);
        }
    g_SpriteSetCache->Release(set, false);
}

void CImgBuilder::HeavyObject(bool resize) {
    if (!shape || !g_SpriteSetCache)
        return;
    const CShape& s = *shape;
    if (resize)
        baseImage.Create(s.GetXSize() * kPipeCell, s.GetYSize() * kPipeCell);
    const std::string dir = std::string("Graphics/") + (GetCellView().vReality ? kVRPipeSet : kPipeSet);
    CSpriteSet* set = g_SpriteSetCache->GetOrLoad(dir, 0, kPipeFrames - 1, 1);
    for (int x = 0; x < s.GetXSize(); ++x)
        for (int y = 0; y < s.GetYSize(); ++y)
            if (s.GetField(x, y))
                if (CImage* frame = Frame(set, NeighbourCode(s, x, y)))
                    baseImage.Blt(frame, x * kPipeCell, y * kPipeCell, CColor(255, 255, 255, 255), 0);
    g_SpriteSetCache->Release(set, false);
}
