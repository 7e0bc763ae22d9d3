// Background rectangles and selections of the active room.
#include "data/enums.h"
#include "editor/editor_interface.h"
#include "editor/field_text.h"
#include "imaging/scene/room_gr_representation.h"
#include "room/active_room.h"
#include "room/model/room.h"
#include "room/model/selection.h"

namespace {

// Fetched anew at each call, because undo, redo and game mode replace the active room and a kept
// pointer would belong to the old one. Null covers a missing room as well, so callers need a
// single test.
CRoomGrRepresentation* RoomRepres() {
    return g_ActRoom ? g_ActRoom->GetGrRepres() : nullptr;
}

// True for 0 to count - 1 only. It also proves that the room and its representation exist, which
// is why the callers use RoomRepres() afterwards without testing it again.
bool IsBgRectIndex(int index) {
    CRoomGrRepresentation* repres = RoomRepres();
    return repres && index >= 0 && index < int(repres->GetBgRects().size());
}

// A pixel of the room view in cells of the active room.
SPosF PixelToCells(int x, int y) {
    // The active room is not tested here, so callers must have found one first, either directly or
    // by getting a selection from it.
    const CRoomGrRepresentation* repres = g_ActRoom->GetGrRepres();
    // Both sides are converted before dividing to keep the fraction: with cells 40 pixels wide, x
    // = 100 gives 2.5, where an integer division would give 2.
    return SPosF(float(x) / float(repres->GetDX()), float(y) / float(repres->GetDY()));
}

}  // namespace

// ---- background rectangles ----

int CEditorInterface::GetNumOfBgRects() {
    return RoomRepres() ? int(RoomRepres()->GetBgRects().size()) : 0;
}

// The order of the fields is a contract with ChangeBgRect, which reads them back by position. A
// field added, dropped or moved here needs the same change there. A bad index gives an empty text.
std::string CEditorInterface::GetBgRect(int index) {
    if (!IsBgRectIndex(index))
        return std::string();
    const SBgRect& r = RoomRepres()->GetBgRects()[size_t(index)];
    editor::CFieldWriter out;
    out.Add(r.pos.x).Add(r.pos.y).Add(r.size.x).Add(r.size.y);
    out.Add(r.srcPos.x).Add(r.srcPos.y).Add(r.srcSize.x).Add(r.srcSize.y);
    out.Add(std::string_view(r.imgName)).Add(std::string_view(r.maskName)).Add(int(r.type)).Add(r.ripple);
    out.Add(r.density).Add(r.flatten).Add(r.glSize).Add(r.speed);
    out.Add(int(r.color.a)).Add(int(r.color.r)).Add(int(r.color.g)).Add(int(r.color.b));
    out.Add(r.mvSpeed).Add(std::string_view(DirectionToStr(r.mvDirection)));
    return out.Close();
}

void CEditorInterface::ChangeBgRect(int index, const std::string& text) {
    CRoomGrRepresentation* repres = RoomRepres();
    // Appending is allowed at the count.
    if (!repres || index < 0 || index > int(repres->GetBgRects().size()))
        return;
    // Starts from a fresh record and takes nothing over from the rectangle at this index, so the
    // text has to carry all 22 fields even when just one of them changes.
    SBgRect r;
    editor::CFieldReader in(text);
    r.pos.x = in.NextInt();
    r.pos.y = in.NextInt();
    r.size.x = in.NextInt();
    r.size.y = in.NextInt();
    r.srcPos.x = in.NextInt();
    r.srcPos.y = in.NextInt();
    r.srcSize.x = in.NextInt();
    r.srcSize.y = in.NextInt();
    r.imgName = std::string(in.Next());
    r.maskName = std::string(in.Next());
    r.type = in.NextInt();
    // Only the exact word "true" sets the flag; "True" or "1" gives false.
    r.ripple = in.Next() == "true";
    r.density = in.NextFloat();
    r.flatten = in.NextFloat();
    r.glSize = in.NextFloat();
    r.speed = in.NextFloat();
    // Alpha comes first in this text, while the selection functions take it last, after blue.
    r.color.a = in.NextInt();
    r.color.r = in.NextInt();
    r.color.g = in.NextInt();
    r.color.b = in.NextInt();
    r.mvSpeed = in.NextFloat();
    r.mvDirection = StrToDirection(std::string(in.Next()));
    repres->ChangeBgRect(index, r);
    // The redraw has to follow the change, since it draws the screen at once and would otherwise
    // show the old state.
    RefreshView();
}

void CEditorInterface::RemoveBgRect(int index) {
    if (!IsBgRectIndex(index))
        return;
    RoomRepres()->RemoveBgRect(index);
    RefreshView();
}

void CEditorInterface::MoveBgRectUp(int index) {
    if (!IsBgRectIndex(index))
        return;
    RoomRepres()->MoveBgRectUp(index);
    RefreshView();
}

void CEditorInterface::MoveBgRectDown(int index) {
    if (!IsBgRectIndex(index))
        return;
    RoomRepres()->MoveBgRectDown(index);
    RefreshView();
}

// ---- selections ----

CSelection* CEditorInterface::Selection(int index) const {
    // The index is handed on as it came, and a null result stands for both no active room and no
    // such selection. The functions below that take a selection index rely on this one test.
    return g_ActRoom ? g_ActRoom->GetSelection(index) : nullptr;
}

void CEditorInterface::NewSelection(const std::string& name, int red, int green, int blue, int alpha) {
    if (g_ActRoom)
        g_ActRoom->AddSelection(std::make_unique<CSelection>(name, CColor(red, green, blue, alpha)));
}

void CEditorInterface::DeleteSelection(int index) {
    // A selection found here also proves that there is an active room, so g_ActRoom needs no test
    // of its own below.
    if (!Selection(index))
        return;
    g_ActRoom->DeleteSelection(index);
    RefreshView();
}

int CEditorInterface::GetSelectionCount() {
    return g_ActRoom ? g_ActRoom->GetSelectionsCount() : 0;
}

int CEditorInterface::GetSelectionAt(int x, int y) {
    // The room test also guards PixelToCells, which reads the active room without checking it.
    return g_ActRoom ? g_ActRoom->GetSelectionAt(PixelToCells(x, y)) : -1;
}

std::string CEditorInterface::GetSelectionName(int index) {
    CSelection* selection = Selection(index);
    return selection ? selection->name : std::string();
}

void CEditorInterface::SetSelectionName(int index, const std::string& name) {
    if (CSelection* selection = Selection(index))
        selection->name = name;
}

int CEditorInterface::GetSelectionIndByName(const std::string& name) {
    return g_ActRoom ? g_ActRoom->GetSelectionIndByName(name) : -1;
}

void CEditorInterface::SelectionPushBackPoint(int index, int x, int y) {
    CSelection* selection = Selection(index);
    if (!selection)
        return;
    // Inserting at the vertex count appends: with three vertices, numbered 0 to 2, the new one
    // gets number 3.
    selection->AddPointTo(selection->VertexCount(), PixelToCells(x, y));
    RefreshView();
}

void CEditorInterface::SelectionAddPointTo(int index, int vertex, int x, int y) {
    CSelection* selection = Selection(index);
    if (!selection)
        return;
    selection->AddPointTo(vertex, PixelToCells(x, y));
    RefreshView();
}

void CEditorInterface::SelectionRemovePoint(int index, int vertex) {
    CSelection* selection = Selection(index);
    if (!selection)
        return;
    selection->RemovePoint(vertex);
    RefreshView();
}

void CEditorInterface::SelectionMovePoint(int index, int vertex, int x, int y) {
    CSelection* selection = Selection(index);
    if (!selection)
        return;
    selection->MovePoint(vertex, PixelToCells(x, y));
    RefreshView();
}

int CEditorInterface::SelectionGetPointAt(int index, int x, int y) {
    CSelection* selection = Selection(index);
    return selection ? selection->GetPointAt(PixelToCells(x, y)) : -1;
}

int CEditorInterface::SelectionGetPointCount(int index) {
    CSelection* selection = Selection(index);
    return selection ? selection->VertexCount() : 0;
}

void CEditorInterface::SelectionSetColor(int index, int red, int green, int blue, int alpha) {
    CSelection* selection = Selection(index);
    if (!selection)
        return;
    selection->color = CColor(red, green, blue, alpha);
    RefreshView();
}

void CEditorInterface::SelectionOpen(int index) {
    CSelection* selection = Selection(index);
    if (!selection)
        return;
    // Only the flag changes. The vertices stay, so SelectionClose brings the same outline back.
    selection->closed = false;
    RefreshView();
}

void CEditorInterface::SelectionClose(int index) {
    CSelection* selection = Selection(index);
    if (!selection)
        return;
    selection->closed = true;
    RefreshView();
}

bool CEditorInterface::SelectionClosed(int index) {
    CSelection* selection = Selection(index);
    // False means either open or missing; a caller who must tell them apart has to check the index
    // separately.
    return selection && selection->closed;
}

int CEditorInterface::SelectionGetNearestEdge(int index, int x, int y) {
    CSelection* selection = Selection(index);
    if (!selection)
        return -1;
    int edge = -1;
    float distance = 0;
    // The coordinates go on as the whole numbers received, without the PixelToCells step that the
    // point functions use. The results come back through edge and distance, and edge stays -1 if
    // the call sets none.
    selection->GetNearestEdge(x, y, edge, distance);
    return edge;
}

float CEditorInterface::SelectionGetNearestEdgeDist(int index, int x, int y) {
    CSelection* selection = Selection(index);
    // A missing selection gives 0, the same as a point lying exactly on an edge.
    // SelectionGetNearestEdge tells the two apart, since it returns -1 for a missing selection.
    if (!selection)
        return 0;
    int edge = -1;
    float distance = 0;
    selection->GetNearestEdge(x, y, edge, distance);
    return distance;
}

void CEditorInterface::SelectionCreateMedVertex(int index, int edge) {
    CSelection* selection = Selection(index);
    if (!selection)
        return;
    selection->CreateMedVertex(edge);
    RefreshView();
}

void CEditorInterface::SelectionShowBorder(int index, bool on) {
    CSelection* selection = Selection(index);
    if (!selection)
        return;
    selection->showBorder = on;
    RefreshView();
}

void CEditorInterface::SelectionShowFill(int index, bool on) {
    CSelection* selection = Selection(index);
    if (!selection)
        return;
    selection->showFill = on;
    RefreshView();
}

bool CEditorInterface::SelectionBorderVisible(int index) {
    CSelection* selection = Selection(index);
    return selection && selection->showBorder;
}

bool CEditorInterface::SelectionFillVisible(int index) {
    CSelection* selection = Selection(index);
    return selection && selection->showFill;
}

bool CEditorInterface::SelectionPixelIn(int index, int x, int y) {
    CSelection* selection = Selection(index);
    // As with the nearest edge, x and y are passed on unconverted.
    return selection && selection->PixelIn(x, y);
}

void CEditorInterface::SelectionMove(int index, int dx, int dy) {
    CSelection* selection = Selection(index);
    if (!selection)
        return;
    // The offsets are not turned into cells here; they reach Move as the whole numbers the caller
    // gave.
    selection->Move(dx, dy);
    RefreshView();
}
