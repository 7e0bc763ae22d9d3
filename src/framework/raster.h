// The software rasteriser: draws a rectangle of a source image through an affine map into a
// destination image, clipped, with nearest or bilinear sampling, and hands each row to BlendSpan.
//
// Coordinates are continuous: pixel i covers [i, i + 1), so its centre is at i + 0.5. The map
// takes a source point to a destination point. Three paths, chosen from the map:
//   - a whole-pixel translation copies source rows straight into the blend (bit-exact);
//   - an axis-aligned map (scale and mirror, any translation) samples with per-column tables;
//   - any other map steps through the source per pixel.
// Bilinear sampling weights each tap by its alpha, so clear pixels lend no colour. Beyond the
// outermost pixel centres it either treats the outside as clear, so that a sprite's edge fades
// smoothly as it moves or turns, or repeats the edge pixels, so that a stretched rectangle keeps
// hard edges and fills its destination exactly.
#pragma once

#include "framework/blend.h"
#include "framework/image.h"
#include "framework/rect.h"

namespace Sexy {

enum class Filter { kNearest, kBilinear };
enum class Edges { kClear, kRepeat };

// dest = (xx * u + xy * v + x0, yx * u + yy * v + y0) for a source point (u, v).
struct AffineMap {
    double xx = 1, xy = 0, x0 = 0;
    double yx = 0, yy = 1, y0 = 0;
};

// The source rectangle with its top-left corner at (x, y); only the part inside `clip`, the
// destination and the source is drawn.
void BlitRect(Image& dest, const Rect& clip, const Image& src, const Rect& srcRect, int x, int y, const Tint& tint,
              int drawMode);

// The source rectangle through `map`. A map that is not finite or does not invert draws nothing.
void DrawMapped(Image& dest, const Rect& clip, const Image& src, const Rect& srcRect, const AffineMap& map,
                const Tint& tint, int drawMode, Filter filter, Edges edges);

}  // namespace Sexy
