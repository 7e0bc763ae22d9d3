// The wall recipe of the game's generation scripts in one call: the shape and the seed, a tile, fluffy
// edges cut into the mask, a bevel and the commit.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/random.h"
#include "imaging/builder/img_builder.h"
#include "room/model/shape.h"

namespace test {

// The parameters of one wall: how often the tile repeats across and down, the offsets of its edges
// and their fluffiness (size and amount for each of the four directions).
struct SWallLook {
    int tilingX, tilingY;
    float offset[8];
    float fluffyness[8];
};

inline void BuildWall(CImgBuilder& b, std::unique_ptr<CShape> shape, uint32_t seed, const std::string& tile,
                      const SWallLook& look) {
    b.SetShape(std::move(shape));
    b.CreateShapeSizedImage();
    Sexy::SeedRandom(seed);
    b.CreateWorkingImage();
    b.SetTiling(look.tilingX, look.tilingY, tb_tile);
    const float* o = look.offset;
    b.SetOffset(o[0], o[1], o[2], o[3], o[4], o[5], o[6], o[7]);
    const float* f = look.fluffyness;
    b.SetFluffyness(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7]);
    b.CreateTile(tile, false, 255, 255, 255);
    b.CutMaskByShape(CImgBuilder::kMaskHalf);
    b.CreatePerimeters();
    b.ExCoFlPerimeters(true);
    b.DistFlPerimeters();
    b.ExCoMask(CImgBuilder::kMaskHalf);
    b.CutMaskByFluffy(CImgBuilder::kMaskHalf);
    b.Bevel();
    b.CommitWorkingImage();
}

}  // namespace test
