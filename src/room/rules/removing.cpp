// Taking objects and single shape cells out of a room, keeping the grid equal to the placed objects.
#include <algorithm>

#include "imaging/scene/room_gr_representation.h"
#include "room/rules/rules_support.h"

using namespace rules;

void CRoom::RemoveObject(CRoomObject* o) {
    const int index = IndexOfObject(o);
    if (index < 0)
        return;
    if (o->IsPlaced()) {
        o->SetPlaced(false);
        // Scripts may remove an object in the middle of a step, while it is out of the grid or has
        // changed weight: clear exactly the cells that hold it.
        ScrubFromGrid(o);
    }
    if (o == activeCritter) {
        CCritter* next = activeCritter;
        NextLiveCritter(next);
        if (!next)
            next = FirstLiveCritter();
        SetActiveCritter(next);
        // With control disabled the change waits; the room must not point at a removed object.
        if (activeCritter == o)
            activeCritter = nullptr;
    }
    if (motionObject == o)
        motionObject = nullptr;
    if (prevCritterA == o)
        prevCritterA = nullptr;
    if (prevCritterB == o)
        prevCritterB = nullptr;
    // Bubble sources observe their object; they end with it.
    if (grRepres)
        grRepres->ForgetObject(o);
    // A removal changes the situation: a refused move may be tried again.
    g_LastFailedCritter = nullptr;

    std::unique_ptr<CRoomObject> owned = std::move(objects[size_t(index)]);
    objects.erase(objects.begin() + index);
    for (size_t i = size_t(index); i < objects.size(); ++i)
        objects[i]->SetId(int(i));
    if (o->IsCritter()) {
        critters.erase(std::remove(critters.begin(), critters.end(), o), critters.end());
        // Recorded moves name critters by their number, which is their place in this list.
        for (size_t i = 0; i < critters.size(); ++i)
            critters[i]->critterNumber = int(i);
    }
    // Events may still be running on the object: it is destroyed at the end of the tick.
    removedObjects.push_back(std::move(owned));
}

bool CRoom::RemoveFieldFromObject(int index, int x, int y) {
    CRoomObject* o = GetObject(index);
    if (!o || !IsInside(x, y) || !o->GetShape())
        return true;
    o->SetPlaced(false);
    if (o->GetWeight() != ow_none)
        RemoveFromGrid(o);
    const int cx = x - o->GetX(), cy = y - o->GetY();
    CShape* shape = o->GetShape();

    if (o->IsWall()) {
        // A wall never loses its last cell.
        bool otherCell = false;
        ForEachCellByColumn(o, [&](int i, int j) { otherCell |= (i != cx || j != cy); });
        if (otherCell) {
            o->RemoveBeamsAt(cx, cy);
            shape->ClearField(cx, cy);
        }
        PlaceObject(o);
        return true;
    }

    o->RemoveBeamsAt(cx, cy);
    shape->ClearField(cx, cy);
    int dx = 0, dy = 0;
    shape->Crop(dx, dy);
    o->SetXY(o->GetX() - dx, o->GetY() - dy);
    o->ShiftBeams(dx, dy);
    if (shape->GetXSize() == 0) {
        RemoveObject(o);
        return false;
    }
    PlaceObject(o);
    return true;
}

void CRoom::DestroyRemovedObjects() {
    // A step that was running when its critter was removed may have named it again since.
    for (const auto& gone : removedObjects) {
        if (motionObject == gone.get())
            motionObject = nullptr;
        if (activeCritter == gone.get())
            activeCritter = nullptr;
        if (prevCritterA == gone.get())
            prevCritterA = nullptr;
        if (prevCritterB == gone.get())
            prevCritterB = nullptr;
        if (g_LastFailedCritter == gone.get())
            g_LastFailedCritter = nullptr;
    }
    removedObjects.clear();
}
