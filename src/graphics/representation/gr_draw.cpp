// Drawing one object: its tree at the centre of its shape, and on the top layer the dummy overlay,
// the editor's selection and the outline of a tested position.
#include <cmath>

#include "graphics/cell_view.h"
#include "graphics/el_sprite.h"
#include "graphics/element.h"
#include "graphics/graphics.h"
#include "graphics/image.h"
#include "graphics/representation/gr_representation.h"
#include "graphics/transform.h"
#include "graphics/transform_acc.h"
#include "room/active_room.h"
#include "room/model/room.h"
#include "room/model/room_object.h"

namespace {

constexpr int kTopLayer = 2;
constexpr const char* kMirrorImage = "Graphics/Objects/x30/mirror2x2a.png";

// Recognises the mirror by its structure: exactly three children, the first a sprite of the glass
// image. The count is tested first, so child 0 exists when it is read. DrawMirror then paints into
// child 1.
bool IsMirror(CGrElement* root) {
    CGrElContainer* container = root->AsGrElContainer();
    if (!container || container->GetElemsCount() != 3)
        return false;
    CGrElSprite* glass = container->GetElement(0)->AsGrElSprite();
    return glass && glass->GetFileName() == kMirrorImage;
}

}  // namespace

// Objects that are not placed or have no shape draw nothing, and neither does a representation
// without an owner. The passes below the top layer draw the tree alone.
void CGrRepresentation::Draw(bool inGameMode, int layer, int time) {
    if (!grElem || !owner || !owner->IsPlaced() || !owner->GetShape())
        return;
    // Comes before the tree is drawn, so that the tree shows the reflection painted for this
    // moment.
    if (IsMirror(grElem))
        DrawMirror();
    const SCellView cell = GetCellView();
    const CShape& shape = *owner->GetShape();
    // Half the shape's size in pixels, because the tree is drawn around the shape's centre. With
    // 30-pixel cells, a 3 by 2 shape at cell (4, 5) gives 45 and 30, so the anchor lands at (165,
    // 180).
    float hx = float(cell.dX) * float(shape.GetXSize()) * 0.5f;
    float hy = float(cell.dY) * float(shape.GetYSize()) * 0.5f;
    if (SwayAllowed(*owner)) {
        // A twentieth of the sway of GetAnimX and GetAnimY, both in cell widths.
        const double t = g_ActRoom ? double(g_ActRoom->GetTime()) : 0.0;
        // The two sines add up to at most 2, so with 30-pixel cells the sway stays within 0.75
        // pixels across and 1.5 pixels down.
        hx += float((std::sin(0.024166098 * t) + std::sin(0.034906585 * t)) * 0.25 * cell.dX * 0.05);
        hy += float((std::sin(0.028559934 * t) + std::sin(0.044879895 * t)) * 0.5 * cell.dX * 0.05);
    }
    CGrTransformAcc anchor;
    anchor.LoadIdentity();
    anchor.matrix.Translate(float(owner->GetX() * cell.dX) + hx, float(owner->GetY() * cell.dY) + hy);
    grElem->Draw(anchor, layer, time);
    if (layer != kTopLayer)
        return;
    if (dmyOverlay) {
        dmyOverlay->Draw(anchor, layer, time);
        CGrTransform* fade = dmyOverlay->GetTransform(dmyBlinkInd);
        CGrTrColorMultiply* color = fade ? fade->AsGrTrColorMultiply() : nullptr;
        if (color) {
            float r, g, b, a;
            color->GetColor(&r, &g, &b, &a);
            const CAnimator* animator = fade->GetAnimator();
            // Alpha 0 alone does not prove that the fade is over, as a running fade can pass
            // through it; the time must also lie beyond the animation's end.
            const float end = animator ? float(animator->GetStartTime()) + animator->GetPeriod() : 0.0f;
            // A finished fade-out leaves nothing to show; the next fade-in builds a new overlay.
            if (r == 1 && g == 1 && b == 1 && a == 0 && float(time) > end) {
                // The fade, its colour and its animator were all obtained from the overlay, so
                // none of them may be used after this.
                delete dmyOverlay;
                dmyOverlay = nullptr;
                dmyBlinkInd = -1;
            }
        }
    }
    if (owner->IsSelected() && !inGameMode)
        DrawSelection();
    if (owner->TestingPos())
        DrawTestedOutline();
    if (!hideBeams)
        DrawBeams(inGameMode, time);
}

// Covers the whole bounding rectangle, empty cells included, at the object's cell position, so the
// frame does not follow the sway. The draw mode goes back to 0 for whatever is drawn next.
void CGrRepresentation::DrawSelection() {
    if (!g_Graphics)
        return;
    const SCellView cell = GetCellView();
    const CShape& shape = *owner->GetShape();
    const int x = owner->GetX() * cell.dX, y = owner->GetY() * cell.dY;
    const int w = shape.GetXSize() * cell.dX, h = shape.GetYSize() * cell.dY;
    g_Graphics->SetDrawMode(1);
    g_Graphics->SetColor(CColor(255, 255, 255, 32));
    g_Graphics->FillRect(x, y, w, h);
    g_Graphics->SetColor(CColor(255, 255, 255, 16));
    g_Graphics->DrawRect(x, y, w, h);
    g_Graphics->SetDrawMode(0);
}

// Draws a cell's side only where the neighbour on that side is empty, which yields the contour of
// the shape. Two filled cells side by side get no line between them. The lookups reach one cell
// beyond the shape, so the outer sides depend on GetField returning 0 there.
void CGrRepresentation::DrawTestedOutline() {
    if (!g_Graphics)
        return;
    const SCellView cell = GetCellView();
    const CShape& shape = *owner->GetShape();
    g_Graphics->SetDrawMode(0);
    g_Graphics->SetColor(CColor(255, 0, 0, 192));
    const SPos tested = owner->GetTestedXY();
    auto filled = [&](int i, int j) { return shape.GetField(i, j) != 0; };
    for (int i = 0; i < shape.GetXSize(); ++i) {
        for (int j = 0; j < shape.GetYSize(); ++j) {
            if (!filled(i, j))
                continue;
            const int X = (tested.x + i) * cell.dX, Y = (tested.y + j) * cell.dY;
            const int W = cell.dX, H = cell.dY;
            if (!filled(i - 1, j))
                g_Graphics->DrawLine(X, Y, X, Y + H - 1);
            // The -1 keeps the line inside the cell: a 30-pixel cell starting at 60 has its right
            // side at 89.
            if (!filled(i + 1, j))
                g_Graphics->DrawLine(X + W - 1, Y, X + W - 1, Y + H - 1);
            if (!filled(i, j - 1))
                g_Graphics->DrawLine(X, Y, X + W - 1, Y);
            if (!filled(i, j + 1))
                g_Graphics->DrawLine(X, Y + H - 1, X + W - 1, Y + H - 1);
        }
    }
}
