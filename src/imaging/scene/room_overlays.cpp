// What the room drawing puts on top of the room: the editor's move counter and selections, the goal
// sparks in play and the band of a replayed game.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "data/geometry.h"
#include "data/string_utils.h"
#include "framework/font.h"
#include "graphics/cell_view.h"
#include "graphics/graphics.h"
#include "graphics/transform2d.h"
#include "imaging/scene/draw_sprites.h"
#include "imaging/scene/replay_band.h"
#include "imaging/scene/room_gr_representation.h"
#include "room/history/session_hooks.h"
#include "room/history/session_recorder.h"
#include "room/model/room.h"
#include "room/model/selection.h"

namespace {

const CColor kWhite{255, 255, 255, 255};

struct SSparkStream {
    double perSpark;  // sparks per pixel of outline
    int period;       // ticks for one spark to move one spacing on
    double wobble;    // angular speed of the squash, per tick
    double squashBase, squashAmount;
    double spin;  // degrees per tick
};

// The two streams of sparks that run along a goal outline.
constexpr SSparkStream kSparkStreams[] = {
    {0.05, 100, 0.014285714, 1.0, 0.6, 1.0},
    {0.11111111, 65, 0.02, 0.7, 0.3, 1.5},
};

void DrawSparkStream(const CSelection& sel, const SSparkStream& stream, int t, int cdX, int cdY, CImage* image) {
    const int n = int(sel.perimeter * stream.perSpark);
    const int vertices = sel.VertexCount();
    if (n <= 0 || vertices == 0 || int(sel.outlineFractions.size()) < vertices)
        return;
    const double inv = 1.0 / n;
    const int count = int(1 / inv);
    // Stepping an integer keeps the count exact (summing inv can give one spark too many).
    for (int s = 0; s < n; ++s) {
        const double u0 = s * inv;
        const double u = double(t % stream.period) * inv / stream.period + u0;
        if (u > 1)
            continue;
        int i = 0;
        while (i + 1 < vertices && sel.outlineFractions[size_t(i + 1)] <= u)
            ++i;
        const double fi = sel.outlineFractions[size_t(i)];
        const double next = i + 1 < vertices ? sel.outlineFractions[size_t(i + 1)] : 1.0;
        const double f = next > fi ? (u - fi) / (next - fi) : 0.0;
        const int j = (i + 1) % vertices;
        const double a = count * u * M_PI;
        const double sn = std::sin(t * stream.wobble + a);
        CTransform2D m;
        m.Scale(float(stream.squashBase - stream.squashAmount * std::max(sn, 0.0)),
                float(stream.squashBase + stream.squashAmount * std::min(sn, 0.0)));
        m.RotateDeg(-float(int64_t(stream.spin * t + a) % 360));
        const SPosF& vi = sel.vertices[size_t(i)];
        const SPosF& vj = sel.vertices[size_t(j)];
        g_Graphics->SetColor(kWhite);
        g_Graphics->DrawImageMatrix(image, m, float(((1 - f) * vi.x + f * vj.x) * cdX),
                                    float(((1 - f) * vi.y + f * vj.y) * cdY));
    }
}

// The cells from first to last, both included, along one axis; empty when last < first.
struct SCellSpan {
    int64_t first = 0, last = -1;

    SCellSpan Within(int64_t from, int64_t to) const { return {std::max(first, from), std::min(last, to)}; }
};

int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

// A rectangle of room pixels: the part of the room that the drawing's clip lets through.
struct SPixelArea {
    int x = 0, y = 0, w = 0, h = 0;

    SCellSpan CellsAcross(int cellWidth) const {
        return {FloorDiv(x, cellWidth), FloorDiv(int64_t(x) + w - 1, cellWidth)};
    }
    SCellSpan CellsDown(int cellHeight) const {
        return {FloorDiv(y, cellHeight), FloorDiv(int64_t(y) + h - 1, cellHeight)};
    }
    // Whether the square of the reach about (px, py), its edges included, meets the area.
    bool Meets(int64_t px, int64_t py, int reach) const {
        return px + reach >= x && px - reach < int64_t(x) + w && py + reach >= y && py - reach < int64_t(y) + h;
    }
};

// A selection's vertex handle reaches this many pixels each way from the vertex.
constexpr int kHandleReach = 6;

}  // namespace

void CRoomGrRepresentation::DrawMovesCounter(int height) {
    if (room->InGameMode() || room->GetMaxMoves() == 0)
        return;
    movesText = FormatString("%d", room->GetMaxMoves() - room->GetNMoves());
    if (!subtitleStyle)
        return;
    subtitleStyle->color = CColor(0, 255, 0, 255);
    const int fontHeight = subtitleStyle->font ? subtitleStyle->font->GetHeight() : 0;
    g_Graphics->DrawString(movesText, subtitleStyle, 8, height - fontHeight - 4, ta_left);
}

void CRoomGrRepresentation::DrawSelections() {
    if (room->InGameMode())
        return;
    const SCellView cell = GetCellView();
    const int cdX = cell.dX, cdY = cell.dY;
    // Only what meets the clip is drawn, so a selection of any extent costs at most the screen.
    SPixelArea visible;
    g_Graphics->GetClipRect(&visible.x, &visible.y, &visible.w, &visible.h);
    if (visible.w <= 0 || visible.h <= 0)
        return;
    const SCellSpan visibleX = visible.CellsAcross(cdX), visibleY = visible.CellsDown(cdY);
    g_Graphics->SetDrawMode(0);
    for (int k = 0; k < room->GetSelectionsCount(); ++k) {
        const CSelection* sel = room->GetSelection(k);
        if (!sel || !sel->showFill || sel->VertexCount() <= 2)
            continue;
        CColor c = sel->color;
        c.a /= 2;
        g_Graphics->SetColor(c);
        const SCellSpan spanX = visibleX.Within(sel->minX / cdX, sel->maxX / cdX);
        const SCellSpan spanY = visibleY.Within(sel->minY / cdY, sel->maxY / cdY);
        for (int64_t y = spanY.first; y <= spanY.last; ++y)
            for (int64_t x = spanX.first; x <= spanX.last; ++x)
                if (sel->FieldIn(int(x), int(y)))
                    g_Graphics->FillRect(int(x) * cdX + 1, int(y) * cdY + 1, cdX - 2, cdY - 2);
    }
    for (int k = 0; k < room->GetSelectionsCount(); ++k) {
        const CSelection* sel = room->GetSelection(k);
        if (!sel || !sel->showBorder)
            continue;
        g_Graphics->SetColor(sel->color);
        const auto pixel = [&](const SPosF& v) {
            return std::pair(TruncToInt32(float(cdX) * v.x), TruncToInt32(float(cdY) * v.y));
        };
        int prevX = 0, prevY = 0;
        for (int v = 0; v < sel->VertexCount(); ++v) {
            const auto [px, py] = pixel(sel->vertices[size_t(v)]);
            if (visible.Meets(px, py, kHandleReach))
                g_Graphics->DrawRect(px - kHandleReach, py - kHandleReach, 2 * kHandleReach, 2 * kHandleReach);
            // Lines clip themselves as they are drawn.
            if (v > 0)
                g_Graphics->DrawLine(prevX, prevY, px, py);
            prevX = px;
            prevY = py;
        }
        if (sel->closed && sel->VertexCount() > 2) {
            const auto [firstX, firstY] = pixel(sel->vertices[0]);
            g_Graphics->DrawLine(prevX, prevY, firstX, firstY);
        }
    }
}

void CRoomGrRepresentation::DrawGoalSparks() {
    if (!room->InGameMode())
        return;
    const SCellView cell = GetCellView();
    const int t = RoomTime();
    g_Graphics->SetDrawMode(1);
    g_Graphics->SetColorizeImages(true);
    for (int k = 0; k < room->GetSelectionsCount(); ++k) {
        const CSelection* sel = room->GetSelection(k);
        if (!sel || !EqualNoCase(sel->name, "goal"))
            continue;
        CImage* image = GoalSparkImage();
        if (!image)
            continue;
        for (const SSparkStream& stream : kSparkStreams)
            DrawSparkStream(*sel, stream, t, cell.dX, cell.dY, image);
    }
    g_Graphics->SetDrawMode(0);
    g_Graphics->SetColorizeImages(false);
}

void CRoomGrRepresentation::DrawReplayBand() {
    if (!IsReplayingSession() || !g_SessionRecorder || !subtitleStyle)
        return;
    const int W = room->GetXSize() * GetCellView().dX;
    g_Graphics->SetDrawMode(0);
    g_Graphics->SetColor(CColor(0, 0, 0, 64));
    g_Graphics->FillRect(0, 0, W, 48);
    // The counter or a subtitle may have left another colour in the shared style.
    subtitleStyle->color = kWhite;
    CSessionRecorder& rec = *g_SessionRecorder;
    rec.UpdateTimeText();
    const auto width = [&](const std::string& s) {
        return subtitleStyle->font ? subtitleStyle->font->StringWidth(s) : 0;
    };
    const SReplayBandLayout band = LayOutReplayBand(
        W, {rec.GetTitleText(), rec.GetDescriptionText(), rec.GetSpeedText(), rec.GetStatusText(), rec.GetTimeText()},
        width);
    for (const SBandText* text : {&band.title, &band.description, &band.speed, &band.status, &band.time})
        g_Graphics->DrawString(text->text, subtitleStyle, text->x, text->y, ta_left);
}
