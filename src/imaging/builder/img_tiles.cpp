// Tiles: covering the working image with a texture, and the ice pipeline built on it.
#include <cmath>
#include <memory>

#include "data/folders.h"
#include "graphics/cell_view.h"
#include "graphics/transform2d.h"
#include "imaging/builder/img_builder.h"
#include "imaging/scene/random_draw.h"
#include "room/model/shape.h"

namespace {

constexpr const char* kIceTile = "Graphics/envir/x30/ice/ice-tile.png";
constexpr const char* kVRIceTile = "Graphics/envir/x30/ice/VR-ice-tile.png";
// Tiling offsets of the ice are drawn below this many pixels.
constexpr double kIceOffsetRange = 640.0;

// v brought into -size .. 0 in closed form (size > 0).
int WrapOffset(int v, int size) {
    // Rounding up the number of sizes taken off lands at or below zero: 130 with size 50 loses
    // three and becomes -20, while 100 loses two and becomes 0.
    if (v > 0)
        v -= ((v + size - 1) / size) * size;
    // The mirrored case adds whole sizes until v is back at -size or above: -130 with size 50
    // gains two and becomes -30, while -50 stays as it is.
    if (v < -size)
        v += ((-size - v + size - 1) / size) * size;
    return v;
}

}  // namespace

void CImgBuilder::TileImage(CImage* dst, CImage* src, int tileW, int tileH, int offX, int offY, bool additive, int red,
                            int green, int blue) {
    // A tile of no size (an art path naming cell 0, a broken script value) would never fill anything.
    if (!dst || !src || src->IsEmpty() || tileW <= 0 || tileH <= 0)
        return;
    int rows = int(std::ceil(float(dst->GetHeight()) / float(tileH)));
    int columns = int(std::ceil(float(dst->GetWidth()) / float(tileW)));
    offX = WrapOffset(offX, tileW);
    offY = WrapOffset(offY, tileH);
    // A shifted grid starts left of the image and can fall short on the right: width 100 with
    // 40-pixel tiles takes 3 columns, but at offset -30 these end at 90, so a fourth is added.
    // Rows work alike.
    if (offX != 0)
        ++columns;
    if (offY != 0)
        ++rows;
    const bool plain = !additive && red == 255 && green == 255 && blue == 255;
    for (int r = 0, y = offY; r < rows; ++r, y += tileH)
        for (int c = 0, x = offX; c < columns; ++c, x += tileW) {
            if (plain) {
                dst->BltStretched(src, x, y, tileW, tileH, CColor(255, 255, 255, 255), 0, false);
                continue;
            }
            CTransform2D m;
            m.Scale(float(tileW) / float(src->GetWidth()), float(tileH) / float(src->GetHeight()));
            // The translation goes to the tile's centre, x plus half of tileW, whereas
            // BltStretched above is given the tile's top-left corner.
            m.Translate(float(tileW) * 0.5f + float(x), float(tileH) * 0.5f + float(y));
            dst->BltTransform(src, m, CColor(red, green, blue, 255), additive ? 1 : 0, false);
        }
}

void CImgBuilder::CreateTile(const std::string& name, bool additive, int red, int green, int blue) {
    if (!workingImage)
        return;
    // The image is owned here and freed on return; a missing or empty one leaves the working image
    // as it was.
    std::unique_ptr<CImage> image(CImage_GetImageAdopt(name, true));
    if (!image || image->IsEmpty())
        return;
    int32_t adx = 20, ady = 20;
    GetDXYFromPath(name, adx, ady);
    if (tilingBehavior == tb_tile) {
        if (adx <= 0 || ady <= 0)
            return;
        // Scales the art from its own cell size to the current one: a 100-pixel image made for
        // 20-pixel cells becomes 200 pixels at a cell size of 40.
        const int tileW = int(float(GetDX()) / float(adx) * float(image->GetWidth()));
        const int tileH = int(float(GetDY()) / float(ady) * float(image->GetHeight()));
        TileImage(workingImage.get(), image.get(), tileW, tileH, tilingOffsetX, tilingOffsetY, additive, red, green,
                  blue);
    } else if (tilingBehavior == tb_stretch) {
        // A single size for the whole working area needs no shift, so the tiling offsets are
        // ignored here.
        TileImage(workingImage.get(), image.get(), WorkW(), WorkH(), 0, 0, additive, red, green, blue);
    }
}

void CImgBuilder::BuildIceImage() {
    if (!shape)
        return;
    const float dX = float(GetDX());
    baseImage.Create(GetDX() * shape->GetXSize(), GetDY() * shape->GetYSize());
    CreateWorkingImage();
    // Two separate statements fix the order of the draws, x before y; as arguments of one call
    // their order would be unspecified.
    const double rx = RandomUnit();
    const double ry = RandomUnit();
    // Must precede CreateTile, which reads the tiling behaviour and offsets. Large offsets are
    // fine, since TileImage wraps them to within one tile.
    SetTiling(int(rx * kIceOffsetRange), int(ry * kIceOffsetRange), tb_tile);
    SetOffset(0.2f * dX, 0.1f * dX, 0.05f * dX, 0.05f * dX, 0.1f * dX, 0.1f * dX, 0.1f * dX, 0.1f * dX);
    SetFluffynessDir(0, 0.1f * dX, 0.025f * dX);
    // Directions 1 to 3 get larger values than direction 0: at dX 40 these are 20 and 4, against 4
    // and 1.
    for (int i = 1; i < 4; ++i)
        SetFluffynessDir(i, 0.5f * dX, 0.1f * dX);
    bevelNear = {0.1f * dX, 0.1f * dX, 0.1f * dX, 0.1f * dX};
    bevelFar = {0.25f * dX, 0.1f * dX, 0.4f * dX, 0.4f * dX};
    CreateTile(GetCellView().vReality ? kVRIceTile : kIceTile, false, 255, 255, 255);
    CutMaskByShape(kMaskHalf);
    CreatePerimeters();
    ExCoFlPerimeters(true);
    DistFlPerimeters();
    ExCoMask(kMaskHalf);
    CutMaskByFluffy(kMaskHalf);
    SetBevelingLight(1.0f, 0.0f, 0.2f);
    SetBevelingToLight(-1, -1, -1);
    SetBevelingToFront(0, 0, -1);
    Bevel();
    CommitWorkingImage();
}
