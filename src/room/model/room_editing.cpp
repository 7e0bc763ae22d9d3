// The editor's operations on a room's layout. Each keeps the grid invariant: afterwards the grid
// holds exactly the placed colliding objects.
#include <algorithm>

#include "data/data_stream.h"
#include "data/string_utils.h"
#include "graphics/representation/gr_representation.h"
#include "graphics/sprite.h"
#include "imaging/scene/room_gr_representation.h"
#include "room/model/critter.h"
#include "room/model/room.h"
#include "room/model/selection.h"

// Changes a room's layout for the editor: marking objects, adding cells, items and walls,
// resizing, and handling the goal and the selections. Objects are named by list index, and an
// index out of range is ignored. Operations that alter a shape or position either take the object
// out of the grid first and place it again, or rebuild the whole grid at the end.
void CRoom::DeselectAllObjects() {
    for (const auto& object : objects)
        object->SetSelected(false);
}

// Adds to what is selected already; for a single selection call DeselectAllObjects first.
void CRoom::SelectObject(int objectIndex) {
    if (CRoomObject* object = GetObject(objectIndex))
        object->SetSelected(true);
}

int CRoom::GetSelectedObject() const {
    for (const auto& object : objects)
        if (object->IsSelected())
            return object->GetId();
    return -1;
}

void CRoom::AddFieldToObject(int objectIndex, int x, int y) {
    CRoomObject* object = GetObject(objectIndex);
    if (!object || !IsInside(x, y))
        return;
    // Must come before the shape or position changes, while both still match the cells in the
    // grid.
    UnplaceObject(object);
    if (!object->GetShape())
        object->CreateShape(0, 0);
    const SPos old = object->GetPos();
    // The offset is negative for a cell left of or above the object. For an object at (5, 3) and
    // the cell (3, 3) it is (-2, 0); x then becomes 3, and the beams are shifted by dx = 2 to make
    // up for the moved origin.
    object->GetShape()->SetField(x - old.x, y - old.y);
    int dx = 0, dy = 0;
    if (x < old.x) {
        dx = old.x - x;
        object->SetX(x);
    }
    if (y < old.y) {
        dy = old.y - y;
        object->SetY(y);
    }
    PlaceObject(object);
    if (dx != 0 || dy != 0)
        object->ShiftBeams(dx, dy);
}

int CRoom::CreateNewItemAtCoords(int x, int y, int itemWeight) {
    auto item = std::make_unique<CRoomObject>(this);
    item->SetType(rot_item);
    item->SetWeight(itemWeight);
    item->CreateShape(1, 1);
    item->GetShape()->SetField(0, 0);
    item->GetGrRepres()->Rebuild();
    // The plain pointer is taken now because the move below leaves item empty.
    CRoomObject* placed = item.get();
    AddObject(std::move(item));
    PlaceObjectXY(placed, x, y);
    return placed->GetId();
}

// Appends one wall object with a shape as large as the room. GetWall looks at the first object
// only, so it finds this wall only if the list was empty before.
void CRoom::CreateWalls(bool frame, bool fill) {
    auto walls = std::make_unique<CRoomObject>(this);
    walls->SetType(rot_wall);
    walls->SetWeight(ow_static);
    walls->CreateShape(xSize, ySize);
    CShape& cells = *walls->GetShape();
    for (int y = 0; y < ySize; ++y) {
        for (int x = 0; x < xSize; ++x) {
            const bool ring = x == 0 || y == 0 || x == xSize - 1 || y == ySize - 1;
            // Frame decides the outermost cells and fill the rest. In a room of 5 x 4, frame alone
            // sets 14 cells and leaves the 6 inside free.
            if (ring ? frame : fill)
                cells.SetField(x, y);
        }
    }
    walls->PositionLocked(true);
    CRoomObject* placed = walls.get();
    AddObject(std::move(walls));
    PlaceObjectXY(placed, 0, 0);
}

void CRoom::RefreshGrRepres(int objectIndex) {
    CRoomObject* object = GetObject(objectIndex);
    if (!object)
        return;
    object->GetGrRepres()->Rebuild();
    if (g_SpriteCache)
        g_SpriteCache->PurgeGroup(sg_room);
}

// Walls stay where they are and have their shape resized with its content shifted; other objects
// move as a whole, so with dx = 2 an item at (3, 1) goes to (5, 1). Objects pushed out of the room
// stay in the list.
bool CRoom::Resize(int newWidth, int newHeight, int dx, int dy) {
    if (!IsValidSize(newWidth, newHeight))
        return false;
    xSize = newWidth;
    ySize = newHeight;
    AllocateGrid();
    for (const auto& object : objects) {
        if (object->IsWall()) {
            if (!object->GetShape())
                object->CreateShape(0, 0);
            object->GetShape()->Resize(newWidth, newHeight, dx, dy, false);
            object->ShiftBeams(dx, dy);
            object->GetGrRepres()->Rebuild();
        } else {
            object->ShiftPos(dx, dy);
        }
    }
    // The new grid is empty until here, and is filled only once every object has its final shape
    // and position.
    RebuildGrid();
    if (grRepres)
        grRepres->ResetWndSize();
    return true;
}

// The standard goal clears the goal marks of all objects; other goals leave them as they are.
void CRoom::SetGoal(int newGoal) {
    goal = newGoal;
    if (goal == rgt_standard)
        for (const auto& object : objects)
            object->goal = false;
}

int CRoom::GetSelectionIndByName(const std::string& selectionName) const {
    for (size_t i = 0; i < selections.size(); ++i)
        if (EqualNoCase(selections[i]->name, selectionName))
            return int(i);
    return -1;
}

int CRoom::GetSelectionAt(const SPosF& point) const {
    for (size_t i = 0; i < selections.size(); ++i)
        if (selections[i]->GetPointAt(point) != -1)
            return int(i);
    return -1;
}

void CRoom::UpdateSelectionBounds() {
    for (const auto& selection : selections)
        selection->UpdateBounds();
}

// Later selections move down by one, so indices above the deleted one that a caller still holds
// are out of date.
void CRoom::DeleteSelection(int selectionIndex) {
    if (selectionIndex < 0 || selectionIndex >= GetSelectionsCount())
        return;
    CSelection& selection = *selections[size_t(selectionIndex)];
    while (selection.VertexCount() > 0)
        selection.RemovePoint(selection.VertexCount() - 1);
    selections.erase(selections.begin() + selectionIndex);
}
