// One background rectangle of a room, as the room file stores it.
//
// Positions and sizes are hundredths of a cell: pos and size of the room's cell, srcPos and srcSize
// of the cell size that the image's path names ("x30").
#pragma once

#include <cstdint>
#include <string>

#include "data/color.h"
#include "data/enums.h"
#include "data/pos.h"

class CDataStream;

// What a rectangle's type makes of it.
enum EBgRectKind { bgk_image, bgk_shine, bgk_moving };

struct SBgRect {
    SPos pos{0, 0};
    SPos size{0, 0};
    SPos srcPos{0, 0};
    SPos srcSize{0, 0};
    std::string imgName;
    std::string maskName;
    int32_t type = 0;
    bool ripple = false;
    float density = 1.0f;
    float flatten = 1.0f;
    float glSize = 1.0f;
    float speed = 1.0f;
    CColor color{255, 255, 255, 255};
    float mvSpeed = 1.0f;
    EDirection mvDirection = dir_left;

    // Type 0 is an image, 1 a shine rectangle, every other value a moving image. The one rule for
    // building, copying and drawing.
    EBgRectKind Kind() const { return type == 0 ? bgk_image : type == 1 ? bgk_shine : bgk_moving; }

    // Block "SBgRect" keyed "bgRect", with only the fields that differ from the defaults.
    void Save(CDataStream& s) const;
    // The items of a block whose header the caller has just read; absent fields keep their values.
    void Load(CDataStream& s);
};

// Hundredths of a cell to pixels, truncated toward zero; exact for every int (no float rounding).
inline int32_t HundredthsToPixels(int32_t v, int32_t cell) {
    return int32_t(int64_t(v) * cell / 100);
}

// The image part that a rectangle uses, in the image's pixels (srcPos/srcSize read with the cell
// size of the image's path), clamped to the image.
struct SSrcPart {
    int x = 0, y = 0, w = 0, h = 0;
};
SSrcPart ComputeSrcPart(const SBgRect& rect, int imageWidth, int imageHeight);

// The sparkle of a shine rectangle without an image of its own; drawn for 30-px cells.
inline constexpr const char* kDefaultShineImage = "Graphics/Envir/x30/effs/water_shining.png";
