// The dummy image: an object's cells as a translucent block of its type's colour with a border,
// and a mark on each cell side that emits a beam.
#include "data/enums.h"
#include "graphics/transform2d.h"
#include "imaging/builder/img_builder.h"
#include "room/model/room_object.h"
#include "room/model/shape.h"

namespace {

// The border lies inside the cell it belongs to, so neither the image size nor a neighbouring cell
// has to make room for it.
constexpr int kBorder = 2;
constexpr int kFillAlpha = 128;

struct SDummyColor {
    int type;
    int weight;  // ow_undef: any weight
    CColor color;
};

// Rows are tried from top to bottom and the first match wins. Walls and critters match at any
// weight, items only at a listed one.
const SDummyColor kDummyColors[] = {
    {rot_wall, ow_undef, {192, 128, 0, 255}},      {rot_critter, ow_undef, {255, 192, 192, 255}},
    {rot_item, ow_floating, {192, 255, 255, 255}}, {rot_item, ow_neutral, {128, 192, 64, 255}},
    {rot_item, ow_normal, {255, 255, 64, 255}},    {rot_item, ow_heavy, {160, 160, 192, 255}},
};
const CColor kOtherDummyColor{192, 0, 192, 255};

}  // namespace

// Always sets out: a type without a row, or an item whose weight is not listed, gets
// kOtherDummyColor. A heavy item passes over the three item rows above its own and gets 160, 160,
// 192.
void CImgBuilder::GetDummyColor(CColor& out, int objectType, int weight) {
    for (const SDummyColor& d : kDummyColors)
        if (d.type == objectType && (d.weight == ow_undef || d.weight == weight)) {
            out = d.color;
            return;
        }
    out = kOtherDummyColor;
}

// Paints straight into the base image, without the working image or the mask. Within a cell the
// fill has to come first, since the border strips, inner corners and beam marks are laid over it.
void CImgBuilder::DrawDummyImage() {
    if (!shape || baseImage.IsEmpty())
        return;
    CColor border;
    GetDummyColor(border, sourceObject ? sourceObject->GetType() : rot_undef,
                  sourceObject ? sourceObject->GetWeight() : ow_undef);
    const CColor fill(border.r, border.g, border.b, kFillAlpha);
    const int dX = GetDX(), dY = GetDY();
    const CShape& s = *shape;
    // The neighbour tests below also ask for cells one step outside the shape's grid. The outline
    // closes there only because such a cell counts as empty.
    auto filled = [&s](int x, int y) { return s.GetField(x, y) != 0; };
    for (int cy = 0; cy < s.GetYSize(); ++cy)
        for (int cx = 0; cx < s.GetXSize(); ++cx)
            if (filled(cx, cy))
                baseImage.FillRect(cx * dX, cy * dY, dX, dY, fill, 0);
    for (int cy = 0; cy < s.GetYSize(); ++cy)
        for (int cx = 0; cx < s.GetXSize(); ++cx) {
            if (!filled(cx, cy))
                continue;
            const int x = cx * dX, y = cy * dY;
            if (!filled(cx - 1, cy))
                baseImage.FillRect(x, y, kBorder, dY, border, 0);
            // With 36-pixel cells this strip covers columns 34 and 35 of the cell.
            if (!filled(cx + 1, cy))
                baseImage.FillRect(x + dX - kBorder, y, kBorder, dY, border, 0);
            if (!filled(cx, cy - 1))
                baseImage.FillRect(x, y, dX, kBorder, border, 0);
            if (!filled(cx, cy + 1))
                baseImage.FillRect(x, y + dY - kBorder, dX, kBorder, border, 0);
        }
    // A cell with two filled neighbours but an empty diagonal between them has no side strip at
    // that corner. In an L of cells (0,0), (1,0) and (0,1), the strips of the two outer cells stop
    // at the edges of (0,0), and this square in its lower right corner joins them.
    for (int cy = 0; cy < s.GetYSize(); ++cy)
        for (int cx = 0; cx < s.GetXSize(); ++cx) {
            if (!filled(cx, cy))
                continue;
            const int x = cx * dX, y = cy * dY;
            const bool l = filled(cx - 1, cy), r = filled(cx + 1, cy), u = filled(cx, cy - 1), d = filled(cx, cy + 1);
            if (l && u && !filled(cx - 1, cy - 1))
                baseImage.FillRect(x, y, kBorder, kBorder, border, 0);
            if (r && u && !filled(cx + 1, cy - 1))
                baseImage.FillRect(x + dX - kBorder, y, kBorder, kBorder, border, 0);
            if (l && d && !filled(cx - 1, cy + 1))
                baseImage.FillRect(x, y + dY - kBorder, kBorder, kBorder, border, 0);
            if (r && d && !filled(cx + 1, cy + 1))
                baseImage.FillRect(x + dX - kBorder, y + dY - kBorder, kBorder, kBorder, border, 0);
        }
    if (!sourceObject || sourceObject->GetBeamsCount() == 0)
        return;
    CImage dot;
    dot.Create(2, 2);
    dot.FillRect(0, 0, 2, 2, CColor(255, 255, 255, 255), 0);
    // A mark measures a third of the cell each way: at 36 pixels t is 12, and the 2-pixel dot
    // scaled by t / 2 = 6 becomes 12 wide.
    const float t = float(dX) * 0.33333334f, u = float(dY) * 0.33333334f;
    for (int i = 0; i < sourceObject->GetBeamsCount(); ++i) {
        const SBeamEmitor& beam = sourceObject->GetBeam(i);
        // A room file or the editor may place an emitter anywhere; one beyond the cells next to the
        // shape would be drawn outside the image, and its pixel position may not fit an int.
        if (beam.x < -1 || beam.y < -1 || beam.x > s.GetXSize() || beam.y > s.GetYSize())
            continue;
        const CColor color = beam.type == bt_normal ? CColor(190, 255, 96, 128) : CColor(192, 0, 192, 255);
        float px = float(beam.x * dX + imageOffsetX), py = float(beam.y * dY + imageOffsetY);
        // The mark's position is half its size in from the emitting side and midway along it. For
        // dir_left in cell 1 of 36 pixels, with no image offset, px is 36 + 6 = 42.
        switch (beam.dir) {
            case dir_left:
                px += t * 0.5f;
                py += float(dY) * 0.5f;
                break;
            case dir_right:
                px += float(dX) - t * 0.5f;
                py += float(dY) * 0.5f;
                break;
            case dir_up:
                px += float(dX) * 0.5f;
                py += u * 0.5f;
                break;
            case dir_down:
                px += float(dX) * 0.5f;
                py += float(dY) - u * 0.5f;
                break;
            // Any other direction leaves the position at the cell's top left corner.
            default:
                break;
        }
        CTransform2D m;
        m.Scale(t * 0.5f, u * 0.5f);
        m.Translate(px, py);
        baseImage.BltTransform(&dot, m, color, 1, true);
    }
}
