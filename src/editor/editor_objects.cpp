// Objects, critters and beams of the active room.
#include "data/enums.h"
#include "editor/editor_interface.h"
#include "graphics/representation/gr_representation.h"
#include "graphics/sprite.h"
#include "imaging/scene/room_gr_representation.h"
#include "room/active_room.h"
#include "room/model/critter.h"
#include "room/model/room.h"

namespace {

// Object weights as small integers at the boundary.
struct SWeightCode {
    // The number the host uses. Only -1 to 2 appear in the table below, so a weight such as
    // ow_none has no code and can't be asked for by number.
    int code;
    EObjectWeight weight;
};
constexpr SWeightCode kWeightCodes[] = {
    {-1, ow_floating},
    {0, ow_neutral},
    {1, ow_normal},
    {2, ow_heavy},
};

// A code that is not in the table gives ow_undef: 2 finds ow_heavy, 3 finds nothing.
EObjectWeight WeightOfCode(int code) {
    for (const SWeightCode& entry : kWeightCodes)
        if (entry.code == code)
            return entry.weight;
    return ow_undef;
}

// An enumeration that crosses the boundary as a number must name one of its values, 0 to count - 1.
bool NamesAValue(int value, int count) {
    return value >= 0 && value < count;
}

// Takes null, so the getters can chain it onto Object(index); a bad index and an object that is no
// critter then end in the same null test.
CCritter* AsCritter(CRoomObject* object) {
    return object ? object->AsCritter() : nullptr;
}

// The object must not be null, so callers check it first. Its representation may be missing, and
// then there is nothing to rebuild.
void Rebuild(CRoomObject* object) {
    if (object->GetGrRepres())
        object->GetGrRepres()->Rebuild();
}

// The index is checked before GetBeam is called. With two beams, 0 and 1 give an emitter, while
// -1, 2 or a null object give null, so callers need a single test.
SBeamEmitor* Beam(CRoomObject* object, int beam) {
    if (!object || beam < 0 || beam >= object->GetBeamsCount())
        return nullptr;
    return &object->GetBeam(beam);
}

}  // namespace

// Reads g_ActRoom anew on each call, so the result belongs to the room that is active now. Don't
// keep the pointer across anything that swaps the active room, such as an undo step or a mode
// change. A result that is not null also proves that there is a room, and the edits below rely on
// this when they use g_ActRoom unchecked.
CRoomObject* CEditorInterface::Object(int index) const {
    return g_ActRoom ? g_ActRoom->GetObject(index) : nullptr;
}

// ---- queries ----

int CEditorInterface::GetObjectAtPos(int x, int y) {
    if (!g_ActRoom)
        return -1;
    // Non-colliding objects are asked first, so one that shares a cell with an ordinary object is
    // the one found. The ordinary lookup runs only when there is none.
    if (CRoomObject* object = g_ActRoom->GetNonCollidingObjectAt(x, y))
        return object->GetId();
    CRoomObject* object = g_ActRoom->GetObjectAt(x, y);
    return object ? object->GetId() : -1;
}

int CEditorInterface::GetSelectedObject() {
    return g_ActRoom ? g_ActRoom->GetSelectedObject() : -1;
}

bool CEditorInterface::HasEditableShape(int index) {
    CRoomObject* object = Object(index);
    if (!object)
        return false;
    // Among critters only the snake class goes on to the lock test; any other critter is refused
    // even when its shape is not locked.
    if (object->IsCritter() && object->GetCritClass() != cc_snake)
        return false;
    return !object->IsShapeLocked();
}

bool CEditorInterface::CanObjectBeMoved(int index, int dx, int dy) {
    CRoomObject* object = Object(index);
    // The shift is relative but CanPlaceObject takes a position: an object at (4, 7) with the
    // shift (-1, 0) is tested at (3, 7).
    return object && g_ActRoom->CanPlaceObject(object, object->GetX() + dx, object->GetY() + dy);
}

bool CEditorInterface::IsCritter(int index) {
    CRoomObject* object = Object(index);
    return object && object->IsCritter();
}

bool CEditorInterface::IsStar(int index) {
    CRoomObject* object = Object(index);
    // A star has no flag of its own here: it is known by weight none together with a 1 by 1 shape.
    // The shape pointer is tested before its sizes are read, since an object may have no shape.
    return object && object->GetWeight() == ow_none && object->GetShape() && object->GetShape()->GetXSize() == 1 &&
           object->GetShape()->GetYSize() == 1;
}

int CEditorInterface::GetObjectXPos(int index) {
    CRoomObject* object = Object(index);
    return object ? object->GetX() : -1;
}

int CEditorInterface::GetObjectYPos(int index) {
    CRoomObject* object = Object(index);
    return object ? object->GetY() : -1;
}

int CEditorInterface::GetObjectXSize(int index) {
    CRoomObject* object = Object(index);
    // An object without a shape reports size 0, the same as a bad index. CreateNewObject counts
    // such an object as 1 by 1 instead.
    return object && object->GetShape() ? object->GetShape()->GetXSize() : 0;
}

int CEditorInterface::GetObjectYSize(int index) {
    CRoomObject* object = Object(index);
    return object && object->GetShape() ? object->GetShape()->GetYSize() : 0;
}

bool CEditorInterface::IsPositionLocked(int index) {
    CRoomObject* object = Object(index);
    return object && object->IsPositionLocked();
}

bool CEditorInterface::IsShapeLocked(int index) {
    CRoomObject* object = Object(index);
    return object && object->IsShapeLocked();
}

bool CEditorInterface::IsDangerous(int index) {
    CRoomObject* object = Object(index);
    return object && object->dangerous;
}

bool CEditorInterface::IsGoalObject(int index) {
    CRoomObject* object = Object(index);
    return object && object->goal;
}

int CEditorInterface::GetRandSeed(int index) {
    CRoomObject* object = Object(index);
    // 0 is also a seed that SetRandSeed can store, so the result alone does not reveal a bad
    // index.
    return object ? object->randSeed : 0;
}

std::string CEditorInterface::GetObjectType(int index) {
    CRoomObject* object = Object(index);
    // A missing object goes through the same conversion as a real one, so the host gets the text
    // for rot_undef. The cast gives both branches one enumeration type. The other text getters
    // follow the same pattern with their own fallback value.
    return RoomObjectTypeToStr(object ? ERoomObjectType(object->GetType()) : rot_undef);
}

std::string CEditorInterface::GetObjectWeight(int index) {
    CRoomObject* object = Object(index);
    return ObjectWeightToStr(object ? EObjectWeight(object->GetWeight()) : ow_undef);
}

std::string CEditorInterface::GetCritterType(int index) {
    CCritter* critter = AsCritter(Object(index));
    // A bad index and an object that is not a critter give the same text, the one for ct_undef.
    return CritterTypeToStr(critter ? ECritterType(critter->GetCritType()) : ct_undef);
}

std::string CEditorInterface::GetCritterClass(int index) {
    CCritter* critter = AsCritter(Object(index));
    return CritterClassToStr(critter ? ECritterClass(critter->GetCritClass()) : cc_undef);
}

std::string CEditorInterface::GetCritterLookDir(int index) {
    CCritter* critter = AsCritter(Object(index));
    return DirectionToStr(critter ? EDirection(critter->GetLookDir()) : dir_none);
}

std::string CEditorInterface::GetCritterStickDir(int index) {
    CCritter* critter = AsCritter(Object(index));
    return DirectionToStr(critter ? EDirection(critter->GetStickDir()) : dir_none);
}

std::string CEditorInterface::GetObjectMaterial(int index) {
    CRoomObject* object = Object(index);
    // The fallback is ma_default rather than an undefined value, so a missing object reads like
    // one with the default material.
    return MaterialToStr(object ? EMaterial(object->material) : ma_default);
}

std::string CEditorInterface::GetObjectCustomMaterial(int index) {
    CRoomObject* object = Object(index);
    return object ? object->customMaterial : std::string();
}

std::string CEditorInterface::GetObjName(int index) {
    CRoomObject* object = Object(index);
    return object ? object->GetName() : std::string();
}

std::string CEditorInterface::GetObjScriptFileName(int index) {
    CRoomObject* object = Object(index);
    return object ? object->GetScriptFileName() : std::string();
}

std::string CEditorInterface::GetShapeIdent(int index) {
    CRoomObject* object = Object(index);
    return object && object->GetShape() ? object->GetShape()->GetIdent() : std::string();
}

std::string CEditorInterface::IntToObjectWeight(int weight) {
    return ObjectWeightToStr(WeightOfCode(weight));
}

int CEditorInterface::ObjectWeightToInt(const std::string& name) {
    // ow_normal is left out of the search because its code, 1, is also the fallback. The name for
    // ow_normal and an unknown name therefore both give 1, and a result of 1 does not prove that
    // the name was known.
    for (const SWeightCode& entry : kWeightCodes)
        if (entry.weight != ow_normal && ObjectWeightToStr(entry.weight) == name)
            return entry.code;
    return 1;
}

// ---- edits ----

void CEditorInterface::SetObjectAsSelected(int index) {
    if (!g_ActRoom)
        return;
    // The old selection goes first, so selecting replaces it rather than adding to it.
    g_ActRoom->DeselectAllObjects();
    g_ActRoom->SelectObject(index);
    RefreshView();
}

void CEditorInterface::AddFieldToObject(int index, int x, int y) {
    // Object(index) serves only as the check for a room and a valid index. Nothing is redrawn and
    // no beam is updated after a single field; ObjectShapeEditingComplete does that work once for
    // a whole series of edits.
    if (Object(index))
        g_ActRoom->AddFieldToObject(index, x, y);
}

bool CEditorInterface::RemoveFieldFromObject(int index, int x, int y) {
    // Without a room the answer is true, the same as for an object that was kept.
    if (!g_ActRoom)
        return true;
    // False means that the object was not kept. The history's initial copy is then renewed at
    // once; otherwise the renewal is left to ObjectShapeEditingComplete.
    const bool kept = g_ActRoom->RemoveFieldFromObject(index, x, y);
    g_ActRoom->UpdateBeams(false);
    if (!kept)
        ResetHistoryInitial();
    return kept;
}

void CEditorInterface::ObjectShapeEditingComplete(int index) {
    if (!Object(index))
        return;
    // The order matters: the picture and the beams are brought up to date with the new shape
    // first, so that the initial copy of the history and the presented frame both show the
    // finished state.
    g_ActRoom->RefreshGrRepres(index);
    g_ActRoom->UpdateBeams(false);
    ResetHistoryInitial();
    RefreshView();
}

void CEditorInterface::MoveObject(int index, int dx, int dy) {
    CRoomObject* object = Object(index);
    if (!object)
        return;
    // Turns the shift into a position. This method makes no test for free space itself;
    // CanObjectBeMoved answers that question for the same arguments.
    g_ActRoom->MoveObjectTo(object, object->GetX() + dx, object->GetY() + dy);
    g_ActRoom->UpdateBeams(false);
    RefreshView();
}

void CEditorInterface::MoveObjectTo(int index, int x, int y) {
    CRoomObject* object = Object(index);
    if (!object)
        return;
    // Unlike MoveObject, x and y are the new position in the room, not a shift.
    g_ActRoom->MoveObjectTo(object, x, y);
    g_ActRoom->UpdateBeams(false);
    RefreshView();
}

void CEditorInterface::RemoveObject(int index) {
    CRoomObject* object = Object(index);
    if (!object)
        return;
    // The beams are updated after the object has left, and the initial copy is taken after both,
    // so it records the room without the object. Don't use the pointer after this call.
    g_ActRoom->RemoveObject(object);
    g_ActRoom->UpdateBeams(false);
    ResetHistoryInitial();
    RefreshView();
}

int CEditorInterface::CreateNewItemAtCoords(int x, int y, int weight) {
    // The cell is checked here, so a click outside the room creates nothing and gives -1.
    if (!g_ActRoom || !g_ActRoom->IsInside(x, y))
        return -1;
    // The host's number is translated on the way in, for example -1 to ow_floating.
    const int index = g_ActRoom->CreateNewItemAtCoords(x, y, WeightOfCode(weight));
    g_ActRoom->UpdateBeams(false);
    ResetHistoryInitial();
    RefreshView();
    return index;
}

int CEditorInterface::CreateNewObject(const std::string& path) {
    if (!g_ActRoom)
        return -1;
    // The file is loaded as a separate room that lives only inside this method; if loading fails,
    // the active room has not been touched.
    std::unique_ptr<CRoom> source = CreateRoomFromFile(path);
    if (!source)
        return -1;
    // Done before the object is cloned, so the clone is taken from a refreshed source.
    source->GetGrRepres()->Refresh(!source->InGameMode(), source->GetTime());
    // Object files are room files: the frame first, then the object.
    constexpr int kObjectInFile = 1;
    const CRoomObject* original = source->GetObject(kObjectInFile);
    if (!original)
        return -1;
    // The clone is made for the active room. It has to be complete before the source goes, because
    // original points into that room.
    std::unique_ptr<CRoomObject> copy = CloneObject(*original, g_ActRoom.get());
    source.reset();
    // The clone has no place in this room yet, so it must not count as placed while the search
    // below tries positions with it.
    copy->SetPlaced(false);
    // Taken before the move, which leaves copy empty.
    CRoomObject* object = copy.get();
    g_ActRoom->AddObject(std::move(copy));
    const int w = object->GetShape() ? object->GetShape()->GetXSize() : 1;
    const int h = object->GetShape() ? object->GetShape()->GetYSize() : 1;
    // Tries positions row by row from (0, 0) and takes the first that fits. The limits keep the
    // whole shape inside: in a room 10 wide, a shape 3 wide is tried at x 0 to 7. A shape larger
    // than the room makes a limit negative, so no position is tried.
    for (int y = 0; y <= g_ActRoom->GetYSize() - h; ++y) {
        for (int x = 0; x <= g_ActRoom->GetXSize() - w; ++x) {
            object->SetXY(x, y);
            if (g_ActRoom->CanPlaceObject(object)) {
                g_ActRoom->PlaceObject(object);
                g_ActRoom->UpdateBeams(false);
                ResetHistoryInitial();
                RefreshView();
                return object->GetId();
            }
        }
    }
    // Nothing fitted. The clone was already added to the room, so it has to be taken out again
    // before the failure is reported.
    g_ActRoom->RemoveObject(object);
    return -1;
}

void CEditorInterface::SetObjectWeight(int index, const std::string& name) {
    CRoomObject* object = Object(index);
    if (!object)
        return;
    // Objects of weight none stay out of the grid: a change to or from it must move the object
    // between the two kinds of place.
    const bool placed = object->IsPlaced();
    if (placed)
        g_ActRoom->UnplaceObject(object);
    // Must stay between the two steps: the object leaves its place under the old weight and takes
    // the new one under the new weight.
    object->SetWeight(StrToObjectWeight(name));
    if (placed)
        g_ActRoom->PlaceObject(object);
    Rebuild(object);
    RefreshView();
}

void CEditorInterface::SetCritterLookDir(int index, const std::string& dir) {
    CRoomObject* object = Object(index);
    if (!object)
        return;
    // An object that is no critter keeps its state, yet is still rebuilt and redrawn.
    if (CCritter* critter = object->AsCritter())
        critter->SetLookDir(StrToDirection(dir));
    Rebuild(object);
    RefreshView();
}

void CEditorInterface::SetCritterStickDir(int index, const std::string& dir) {
    CRoomObject* object = Object(index);
    if (!object)
        return;
    if (CCritter* critter = object->AsCritter())
        critter->SetStickDir(StrToDirection(dir));
    Rebuild(object);
    RefreshView();
}

void CEditorInterface::SetDangerous(int index, bool on) {
    CRoomObject* object = Object(index);
    if (!object)
        return;
    object->dangerous = on;
    Rebuild(object);
    RefreshView();
}

void CEditorInterface::SetRandSeed(int index, int seed) {
    CRoomObject* object = Object(index);
    if (!object)
        return;
    object->randSeed = seed;
    Rebuild(object);
    // Purged so that room sprites cached under the old seed are not used again. The cache may not
    // exist, hence the test.
    if (g_SpriteCache)
        g_SpriteCache->PurgeGroup(sg_room);
    RefreshView();
}

void CEditorInterface::SetObjectMaterial(int index, const std::string& name) {
    // This setter and those after it up to SetShapeLocked only store the value; they neither
    // rebuild the representation nor redraw the view.
    if (CRoomObject* object = Object(index))
        object->material = StrToMaterial(name);
}

void CEditorInterface::SetObjectCustomMaterial(int index, const std::string& text) {
    if (CRoomObject* object = Object(index))
        object->customMaterial = text;
}

void CEditorInterface::SetObjName(int index, const std::string& text) {
    if (CRoomObject* object = Object(index))
        object->SetName(text);
}

void CEditorInterface::SetObjScriptFileName(int index, const std::string& text) {
    if (CRoomObject* object = Object(index))
        object->SetScriptFileName(text);
}

void CEditorInterface::SetPositionLocked(int index, bool on) {
    if (CRoomObject* object = Object(index))
        object->PositionLocked(on);
}

void CEditorInterface::SetGoalObject(int index, bool on) {
    if (CRoomObject* object = Object(index))
        object->goal = on;
}

void CEditorInterface::SetShapeLocked(int index, bool on) {
    if (CRoomObject* object = Object(index))
        object->ShapeLocked(on);
}

void CEditorInterface::DisplayTestedShift(int index, int dx, int dy) {
    // The shift counts from the object's own position: at (5, 2), a shift of (2, 0) tests (7, 2).
    if (CRoomObject* object = Object(index))
        object->SetTestedXY(object->GetX() + dx, object->GetY() + dy);
    RefreshView();
}

void CEditorInterface::CancelDispayingOfTestedShift(int index) {
    if (CRoomObject* object = Object(index))
        object->ResetTestedPos();
    RefreshView();
}

// ---- beams ----

int CEditorInterface::GetBeamAtPos(int index, int x, int y, int dir) {
    CRoomObject* object = Object(index);
    // The host gives room coordinates, while beams are kept relative to their object. For an
    // object at (10, 4), the cell (11, 4) is looked up as (1, 0). The direction is part of the
    // search too.
    return object ? object->FindBeam(x - object->GetX(), y - object->GetY(), dir) : -1;
}

int CEditorInterface::CreateBeamAtPos(int index, int type, int x, int y, int dir) {
    CRoomObject* object = Object(index);
    // A type or direction that names no value is refused like a bad index: it would be stored and saved.
    if (!object || !NamesAValue(type, bt_count) || !NamesAValue(dir, dir_count))
        return -1;
    // Stored relative to the object, so a beam needs no change when its object moves.
    const int beam = object->AddBeam(type, x - object->GetX(), y - object->GetY(), dir);
    g_ActRoom->UpdateBeams(false);
    RefreshView();
    return beam;
}

void CEditorInterface::RemoveBeam(int index, int beam) {
    CRoomObject* object = Object(index);
    // Beam is called here only to check the object and the index.
    if (!Beam(object, beam))
        return;
    object->RemoveBeam(beam);
    g_ActRoom->UpdateBeams(false);
    RefreshView();
}

void CEditorInterface::SetBeamAsSelected(int index, int beam) {
    CRoomObject* object = Object(index);
    if (!object)
        return;
    // The old selection is dropped before the index is checked, so an index that names no beam,
    // such as -1, clears the selection.
    object->DeselectBeams();
    if (Beam(object, beam))
        object->SelectBeam(beam);
    RefreshView();
}

std::string CEditorInterface::GetBeamType(int index, int beam) {
    const SBeamEmitor* emitor = Beam(Object(index), beam);
    return BeamTypeToStr(emitor ? EBeamType(emitor->type) : bt_undef);
}

std::string CEditorInterface::GetBeamDir(int index, int beam) {
    const SBeamEmitor* emitor = Beam(Object(index), beam);
    return DirectionToStr(emitor ? EDirection(emitor->dir) : dir_none);
}

int CEditorInterface::GetBeamXPos(int index, int beam) {
    const SBeamEmitor* emitor = Beam(Object(index), beam);
    // Relative to the object, unlike the coordinates that GetBeamAtPos takes. A beam at 1 on an
    // object at 10 lies in room column 11. 0 is a valid offset as well as the answer for a missing
    // beam.
    return emitor ? emitor->x : 0;
}

int CEditorInterface::GetBeamYPos(int index, int beam) {
    const SBeamEmitor* emitor = Beam(Object(index), beam);
    return emitor ? emitor->y : 0;
}

int CEditorInterface::GetBeamActLength(int index, int beam) {
    const SBeamEmitor* emitor = Beam(Object(index), beam);
    return emitor ? emitor->al : 0;
}

bool CEditorInterface::SetBeamDir(int index, int beam, const std::string& dirName) {
    CRoomObject* object = Object(index);
    const SBeamEmitor* emitor = Beam(object, beam);
    if (!emitor)
        return false;
    // The test below looks in the beam's own cell for the new direction, so turning a beam can't
    // make it coincide with another beam of the same object.
    const int dir = StrToDirection(dirName);
    // The beam itself counts: turning it to its own direction is refused too.
    if (object->FindBeam(emitor->x, emitor->y, dir) != -1)
        return false;
    object->SetBeamDir(beam, dir);
    g_ActRoom->UpdateBeams(false);
    RefreshView();
    return true;
}
