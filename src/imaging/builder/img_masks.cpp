// The builder's mask: primitives, cuts by the shape and by room selections, and the selection
// blends applied at commit. Values add and subtract without clamping; only the commit reads them.
#include <algorithm>
#include <cmath>

#include "imaging/builder/img_builder.h"
#include "room/model/room.h"
#include "room/model/room_object.h"
#include "room/model/selection.h"
#include "room/model/shape.h"

namespace {

// What happens to a whole cell in ApplySelectionBlends: cut takes kMaskHalf off it, keep leaves it
// alone, blend works out a factor for each of its pixels.
enum ECellBlend { cb_cut = 0, cb_keep = 1, cb_blend = 2 };

// One step in direction d.
void Step(EDirection d, int& x, int& y) {
    switch (d) {
        case dir_left:
            --x;
            break;
        case dir_right:
            ++x;
            break;
        case dir_up:
            --y;
            break;
        case dir_down:
            ++y;
            break;
        default:
            break;
    }
}

}  // namespace

// The other primitives rely on this bounds test to clip, so they may be given runs that leave the
// image; a null buffer is ignored.
void CImgBuilder::AddMaskPixel(int32_t* buffer, int x, int y, int w, int h, int value) {
    if (buffer && x >= 0 && x < w && y >= 0 && y < h)
        buffer[size_t(y) * size_t(w) + size_t(x)] += value;
}

void CImgBuilder::AddMaskLine(int32_t* buffer, int x, int y, int w, int h, EDirection d, float length, int value) {
    // The comparison is negated so that a NaN length is refused along with zero and negative ones.
    if (!(length > 0.001f) || d < dir_left || d > dir_down)
        return;
    const int n = int(std::ceil(length));
    for (int i = 0; i < n; ++i) {
        AddMaskPixel(buffer, x, y, w, h, value);
        Step(d, x, y);
    }
    // The pixel one step beyond the run gets the fractional end (f is between -1 and 0).
    const float f = length - float(n);
    if (value < 0 && f != 0)
        AddMaskPixel(buffer, x, y, w, h, value + int(f * float(value)));
    else if (value > 0)
        AddMaskPixel(buffer, x, y, w, h, int(f * float(value)));
}

// Both corners are inclusive. Each column is one upward run of whole length, so the fractional end
// of AddMaskLine comes to nothing: rows 20 to 39 give a length of 20 and exactly 20 changed
// pixels.
void CImgBuilder::AddMaskRect(int32_t* buffer, int w, int h, int x1, int yBottom, int x2, int yTop, int value) {
    if (yBottom < yTop || x2 < x1)
        return;
    for (int x = x1; x <= x2; ++x)
        AddMaskLine(buffer, x, yBottom, w, h, dir_up, float(yBottom - yTop + 1), value);
}

// Takes value off every pixel of the empty cells and leaves the filled ones alone. It subtracts
// rather than sets, so a second call lowers the same pixels again.
void CImgBuilder::CutMaskByShape(int value) {
    if (!workingImage)
        return;
    // Must come before the loops, which index the mask directly instead of going through
    // AddMaskPixel.
    EnsureMask(value);
    if (!shape)
        return;
    const int dX = GetDX(), dY = GetDY(), w = WorkW(), h = WorkH();
    for (int cy = 0; cy < shape->GetYSize(); ++cy)
        for (int cx = 0; cx < shape->GetXSize(); ++cx) {
            if (shape->GetField(cx, cy) != 0)
                continue;
            for (int j = 0; j < dY; ++j) {
                const int y = cy * dY + j;
                if (y >= h)
                    break;
                // The bounds on x and y are needed because the shape's cells may reach past the
                // working image.
                for (int i = 0; i < dX && cx * dX + i < w; ++i)
                    mask[size_t(y) * size_t(w) + size_t(cx * dX + i)] -= value;
            }
        }
}

// Selections are tested in room coordinates, so each image pixel is converted before the test.
// With an unknown name the mask is still ensured but nothing is cut.
void CImgBuilder::CutMaskBySelection(const std::string& name, bool, int value) {
    if (!workingImage)
        return;
    EnsureMask(value);
    const CSelection* selection = FindSelection(name);
    if (!selection)
        return;
    const int w = WorkW(), h = WorkH();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            SPos room;
            ImageToRoom(room, SPos(x, y));
            if (selection->PixelIn(room.x, room.y))
                mask[size_t(y) * size_t(w) + size_t(x)] -= value;
        }
}

// Works in two stages: the cell's centre decides whether the cell is cut, kept or blended, and
// only blended cells pay for a nearest-edge search per pixel.
void CImgBuilder::ApplySelectionBlends() {
    if (selBlends.empty() || !workingImage || !shape)
        return;
    const int dX = GetDX(), dY = GetDY(), w = WorkW(), h = WorkH();
    // The builder's shape is the one the image was made for, grown or not: compare with it.
    if (h != shape->GetYSize() * dY || w != shape->GetXSize() * dX)
        return;
    EnsureMask(kMaskHalf);
    const float diag = std::sqrt(float(dX * dX + dY * dY));
    for (int cy = 0; cy < shape->GetYSize(); ++cy)
        for (int cx = 0; cx < shape->GetXSize(); ++cx) {
            SPos c;
            ImageToRoom(c, SPos(cx * dX + dX / 2, cy * dY + dY / 2));
            // The list is not empty here, so the loop below replaces this value. The first
            // selection that has its edge near or contains the centre decides; if none does, the
            // last one's outside result stands.
            ECellBlend mode = cb_cut;
            for (const SSelBlend& b : selBlends) {
                int edge = -1;
                float d = 0;
                // The diagonal widens the test because only the centre is measured while corner
                // pixels may lie nearer the edge. With 20-pixel cells and a width of 10, a cell is
                // blended when its centre is less than about 38.3 from the edge.
                b.selection->GetNearestEdge(c.x, c.y, edge, d);
                // A width of 0 or less is a hard edge: the cell is kept or cut whole.
                if (edge >= 0 && b.width > 0 && float(b.width) + diag > d) {
                    mode = cb_blend;
                    break;
                }
                if (b.selection->PixelIn(c.x, c.y)) {
                    mode = b.keepInside ? cb_keep : cb_cut;
                    break;
                }
                mode = b.keepInside ? cb_cut : cb_keep;
            }
            if (mode == cb_cut) {
                // The rectangle is inclusive, hence the -1 on the right and bottom: cell 1 of
                // width 20 covers columns 20 to 39 and does not touch its neighbour.
                AddMaskRect(mask.data(), w, h, cx * dX, (cy + 1) * dY - 1, (cx + 1) * dX - 1, cy * dY, -kMaskHalf);
                continue;
            }
            if (mode == cb_keep)
                continue;
            for (int Y = cy * dY; Y < (cy + 1) * dY; ++Y)
                for (int X = cx * dX; X < (cx + 1) * dX; ++X) {
                    if (X >= w || Y >= h)
                        continue;
                    int32_t& m = mask[size_t(Y) * size_t(w) + size_t(X)];
                    SPos p;
                    ImageToRoom(p, SPos(X, Y));
                    // The factor for a pixel that no selection changes, set by the first blend
                    // alone: 0 if that one keeps its inside, 1 if it cuts it.
                    float factor = selBlends[0].keepInside ? 0.0f : 1.0f;
                    if (m != 0 && p.x > 0 && p.y > 0)
                        for (const SSelBlend& b : selBlends) {
                            // Skipping widths of 0 or less also protects the divisions below.
                            if (!b.selection->PixelIn(p.x, p.y) || b.width <= 0)
                                continue;
                            int edge = -1;
                            float d = 0;
                            b.selection->GetNearestEdge(p.x, p.y, edge, d);
                            if (edge < 0)
                                continue;
                            // With width 10 and a pixel 4 inside the edge, a keeping selection
                            // raises the factor to at least 0.4 and a cutting one lowers it to at
                            // most 0.6. Where both kinds overlap, the list order affects the
                            // result.
                            if (b.keepInside)
                                factor = std::max(factor, std::min(d / float(b.width), 1.0f));
                            else
                                factor = std::min(factor, std::max(1.0f - d / float(b.width), 0.0f));
                        }
                    m = int32_t(float(m) * factor);
                }
        }
}
