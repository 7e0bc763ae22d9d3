// Rooms: construction, copying, destruction, the grid and the object list.
#include "room/model/room.h"

#include <algorithm>

#include "app/sound/room_sound.h"
#include "graphics/representation/gr_representation.h"
#include "imaging/scene/room_gr_representation.h"
#include "room/history/room_history.h"
#include "room/model/critter.h"
#include "room/model/move_replay.h"
#include "room/model/selection.h"

// Builds, copies and tears down rooms, and keeps the grid in step with the object list. The list
// owns the objects, while the grid, the critter list and the critter pointers only observe them
// and have to be refreshed when the list changes. An object enters the list through AddObject and
// the grid through PlaceObject. Its position or shape should change only between UnplaceObject and
// PlaceObject, or be followed by RebuildGrid. The globals for the replay and the last refused move
// are shared by all rooms.
CCritter* g_LastFailedCritter = nullptr;
int32_t g_LastFailedDir = dir_none;
int32_t g_LastFailedDir2 = dir_none;
int32_t g_ReplayStep = -1;
int32_t g_ReplaySpeed = 1;
bool g_ReplayRunning = true;

namespace {

// The order in which the critter list takes the critter kinds; other kinds stay out of it.
constexpr ECritterType kCritterListOrder[] = {ct_small_fish, ct_big_fish,   ct_small_crab, ct_big_crab,
                                              ct_seahorse,   ct_sea_turtle, ct_snail};

}  // namespace

// Both limits are included: sides of 1 and 1024 pass, 0 and 1025 do not.
bool CRoom::IsValidSize(int x, int y) {
    return x >= kMinSide && y >= kMinSide && x <= kMaxSide && y <= kMaxSide;
}

// A size that is not valid leaves both sides at 0. The grid is then the border alone, 16 x 16
// cells, so cell lookups still work and HasValidSize tells the caller.
CRoom::CRoom(int width, int height, int cellWidth, int cellHeight) {
    g_RoomHistory.AddRoom();
    SetDefaults();
    if (IsValidSize(width, height)) {
        xSize = width;
        ySize = height;
    }
    AllocateGrid();
    InitGrRepres(cellWidth, cellHeight);
}

CRoom::CRoom(CDataStream& s) {
    g_RoomHistory.AddRoom();
    SetDefaults();
    Load(s);
    InitGrRepres(kDefaultCellSize, kDefaultCellSize);
}

// The clones are new objects, so nothing that points at an object can be copied as it is: the grid
// and the critter list are rebuilt, and single pointers are translated by list position. The idle
// ticks, the pending direction, the input flags and the removed objects are not taken over and
// start at their defaults.
CRoom::CRoom(const CRoom& other)
    : fileName(other.fileName),
      scriptName(other.scriptName),
      autoEnterNextRoom(other.autoEnterNextRoom),
      successVideo(other.successVideo),
      xSize(other.xSize),
      ySize(other.ySize),
      waterLevel(other.waterLevel),
      gameMode(other.gameMode),
      gameTime(other.gameTime),
      gameTimeF(other.gameTimeF),
      solvedTime(other.solvedTime),
      lostTime(other.lostTime),
      collectedStars(other.collectedStars),
      moves(other.moves),
      maxMoves(other.maxMoves),
      movesRecord(other.movesRecord),
      motionKind(other.motionKind),
      motionStart(other.motionStart),
      motionEnd(other.motionEnd),
      motionDir(other.motionDir),
      controlDisabled(other.controlDisabled),
      endDisabled(other.endDisabled),
      goal(other.goal),
      intro(other.intro),
      imgBehindInterface(other.imgBehindInterface),
      musicFileName(other.musicFileName),
      prevCritterToggle(other.prevCritterToggle),
      snapshotTaken(other.snapshotTaken),
      moveMade(other.moveMade),
      worldChanged(other.worldChanged),
      plainMoveCredit(other.plainMoveCredit),
      solveCountdown(other.solveCountdown) {
    g_RoomHistory.AddRoom();
    AllocateGrid();
    if (other.grRepres)
        grRepres = std::make_unique<CRoomGrRepresentation>(*other.grRepres, this);
    if (other.roomSound)
        roomSound = std::make_unique<CRoomSound>(*other.roomSound, this);
    // The clones must keep the order of the source list, because the pointer mapping below depends
    // on it: an active critter at index 4 there becomes objects[4] here.
    objects.reserve(other.objects.size());
    for (const auto& object : other.objects)
        objects.push_back(CloneObject(*object, this));
    // Pointers are mapped by position in the list: scripts may have changed the objects' ids.
    const int motionIndex = other.IndexOfObject(other.motionObject);
    motionObject = motionIndex >= 0 ? objects[size_t(motionIndex)].get() : nullptr;
    activeCritter = CritterAtIndexOf(other, other.activeCritter);
    prevCritterA = CritterAtIndexOf(other, other.prevCritterA);
    prevCritterB = CritterAtIndexOf(other, other.prevCritterB);
    PutPlacedObjectsIntoGrid();
    RebuildCritterList();
    selections.reserve(other.selections.size());
    for (const auto& selection : other.selections)
        selections.push_back(std::make_unique<CSelection>(*selection));
    // One memory serves all rooms, so making a copy also forgets a refused move of the source
    // room.
    g_LastFailedCritter = nullptr;
}

// Matches the AddRoom call that each constructor makes. The observers are emptied before the
// objects they point at are destroyed, and the graphic representation goes last, so it still
// exists while objects and selections are torn down.
CRoom::~CRoom() {
    g_RoomHistory.ReleaseRoom();
    roomSound.reset();
    grid.clear();
    critters.clear();
    activeCritter = prevCritterA = prevCritterB = nullptr;
    motionObject = nullptr;
    objects.clear();
    selections.clear();
    grRepres.reset();
}

// Works only once the objects have been cloned in order. A null pointer, or one that is not in the
// other room's list, gives null.
CCritter* CRoom::CritterAtIndexOf(const CRoom& other, const CCritter* otherCritter) {
    const int i = other.IndexOfObject(otherCritter);
    return i >= 0 ? objects[size_t(i)]->AsCritter() : nullptr;
}

// Leaves the size, the grid, the objects, the critter list and the selections alone; the callers
// deal with those.
void CRoom::SetDefaults() {
    fileName.clear();
    scriptName.clear();
    autoEnterNextRoom = false;
    successVideo.clear();
    waterLevel = -1;
    gameMode = false;
    gameTime = 0;
    idleTicks = 0;
    gameTimeF = 0;
    solvedTime = -1;
    lostTime = -1;
    collectedStars = 0;
    moves = 0;
    maxMoves = 0;
    movesRecord.clear();
    motionKind = 0;
    motionStart = 0;
    motionEnd = 0;
    motionDir = dir_none;
    motionObject = nullptr;
    controlDisabled = false;
    endDisabled = false;
    goal = rgt_standard;
    intro = false;
    imgBehindInterface.clear();
    // An existing sound player is kept; only a room without one gets a new one.
    if (!roomSound)
        roomSound = std::make_unique<CRoomSound>(this);
    musicFileName.clear();
    activeCritter = nullptr;
    prevCritterA = prevCritterB = nullptr;
    prevCritterToggle = false;
    pendingDir = dir_none;
    mouseHeld = false;
    freshInput = false;
    snapshotTaken = moveMade = worldChanged = false;
    plainMoveCredit = 0;
    solveCountdown = -1;
    g_LastFailedCritter = nullptr;
}

// Does nothing when a representation exists, so the cell size of the first one stays.
void CRoom::InitGrRepres(int cellWidth, int cellHeight) {
    if (!grRepres)
        grRepres = std::make_unique<CRoomGrRepresentation>(cellWidth, cellHeight, this);
}

// Forgets all cell contents as well, so objects must be put back afterwards. A room of 10 x 5 gets
// 26 x 21 = 546 cells.
void CRoom::AllocateGrid() {
    grid.assign(size_t(xSize + 2 * kBorder) * size_t(ySize + 2 * kBorder), nullptr);
}

CRoomObject* CRoom::GetObjectAt(int x, int y) const {
    if (!IsInGrid(x, y))
        return nullptr;
    // Rows follow each other, and both coordinates are moved by the border to start at 0. In a
    // room 10 wide, cell (0, 0) is at 8 x 26 + 8 = 216.
    return grid[size_t(y + kBorder) * size_t(xSize + 2 * kBorder) + size_t(x + kBorder)];
}

CCritter* CRoom::GetCritterAt(int x, int y) const {
    CRoomObject* object = GetObjectAt(x, y);
    return object ? object->AsCritter() : nullptr;
}

// Continues the wall outward from each edge cell it holds, through the 8 border cells beyond.
// Value is the wall itself to fill them or null to clear them. The four corner blocks of the
// border are not touched here.
void CRoom::SpreadWallIntoBorder(CRoomObject* wall, CRoomObject* value) {
    for (int y = 0; y < ySize; ++y) {
        if (GetObjectAt(0, y) == wall)
            for (int x = -kBorder; x < 0; ++x)
                Cell(x, y) = value;
        if (GetObjectAt(xSize - 1, y) == wall)
            for (int x = xSize; x < xSize + kBorder; ++x)
                Cell(x, y) = value;
    }
    for (int x = 0; x < xSize; ++x) {
        if (GetObjectAt(x, 0) == wall)
            for (int y = -kBorder; y < 0; ++y)
                Cell(x, y) = value;
        if (GetObjectAt(x, ySize - 1) == wall)
            for (int y = ySize; y < ySize + kBorder; ++y)
                Cell(x, y) = value;
    }
}

// Zero fields of the shape are holes and leave their cells as they are. Other cells are
// overwritten whatever they hold: where shapes overlap the last writer stays, and clearing one
// object also empties the shared cells.
void CRoom::SetShapeCells(const CRoomObject* object, CRoomObject* value) {
    const CShape* shape = object->GetShape();
    if (!shape)
        return;
    const SPos& p = object->GetPos();
    for (int j = 0; j < shape->GetYSize(); ++j)
        for (int i = 0; i < shape->GetXSize(); ++i)
            if (shape->GetField(i, j) != 0 && IsInGrid(p.x + i, p.y + j))
                Cell(p.x + i, p.y + j) = value;
}

void CRoom::PutIntoGrid(CRoomObject* object) {
    // A shapeless object takes no cells, and so spreads into no border either.
    if (!object->GetShape())
        return;
    // The shape goes in first, since the spreading finds the wall by reading the edge cells.
    SetShapeCells(object, object);
    if (object->IsWall())
        SpreadWallIntoBorder(object, object);
}

// The reverse order of PutIntoGrid: the border is cleared while the edge cells still name the
// wall. With the shape cleared first, no edge cell would match and the border would keep its
// pointers.
void CRoom::RemoveFromGrid(CRoomObject* object) {
    if (object->IsWall())
        SpreadWallIntoBorder(object, nullptr);
    SetShapeCells(object, nullptr);
}

// Compares addresses and never reads the object, so its present position and shape do not matter.
// The cast only matches the type of the cells.
void CRoom::ScrubFromGrid(const CRoomObject* object) {
    std::replace(grid.begin(), grid.end(), const_cast<CRoomObject*>(object), static_cast<CRoomObject*>(nullptr));
}

void CRoom::ClearGrid() {
    std::fill(grid.begin(), grid.end(), nullptr);
}

void CRoom::PutPlacedObjectsIntoGrid() {
    for (const auto& object : objects)
        if (object->IsPlaced() && object->IsColliding())
            PutIntoGrid(object.get());
}

void CRoom::RebuildGrid() {
    ClearGrid();
    PutPlacedObjectsIntoGrid();
}

// An object that does not collide is marked as placed too, but takes no cells.
void CRoom::PlaceObject(CRoomObject* object) {
    object->SetPlaced(true);
    if (object->IsColliding())
        PutIntoGrid(object);
}

void CRoom::PlaceObjectXY(CRoomObject* object, int x, int y) {
    object->SetXY(x, y);
    PlaceObject(object);
}

// Call it before changing the position or shape, because the cells to clear are worked out from
// the present ones.
void CRoom::UnplaceObject(CRoomObject* object) {
    object->SetPlaced(false);
    if (object->IsColliding())
        RemoveFromGrid(object);
}

void CRoom::MoveObjectTo(CRoomObject* object, int x, int y) {
    UnplaceObject(object);
    PlaceObjectXY(object, x, y);
    // Taking the object out may have emptied cells that another object also covers; the rebuild
    // gives them back.
    RebuildGrid();
    // The situation has changed: a refused move may be tried again.
    g_LastFailedCritter = nullptr;
}

// Takes ownership of the raw pointer; the caller must not delete it.
void CRoom::AddObject(CRoomObject* object) {
    AddObject(std::unique_ptr<CRoomObject>(object));
}

// The id is the count before the object is appended, and so equals its index: the fourth object
// gets 3. The object is neither put into the grid nor entered in the critter list here.
void CRoom::AddObject(std::unique_ptr<CRoomObject> object) {
    object->SetId(GetObjectsCount());
    object->room = this;
    objects.push_back(std::move(object));
}

CRoomObject* CRoom::GetObject(int i) const {
    if (i < 0 || i >= GetObjectsCount())
        return nullptr;
    return objects[size_t(i)].get();
}

int CRoom::IndexOfObject(const CRoomObject* object) const {
    if (!object)
        return -1;
    // The object is only compared, never read: callers ask about objects that may have left the
    // room. The search starts where the last one ended, so that walks over the objects (such as
    // NextPlacedObject) take one pass of the room in all, not one pass a step.
    const size_t count = objects.size();
    for (size_t step = 0; step < count; ++step) {
        // The remainder wraps the search round and keeps an old hint valid after the list has
        // shrunk. With six objects and the hint at 5, the order is 5, 0, 1, 2, 3, 4. An empty list
        // never gets here, so there is no division by zero.
        const size_t i = (indexHint + step) % count;
        if (objects[i].get() == object) {
            indexHint = i;
            return int(i);
        }
    }
    return -1;
}

// Numbers go by kind first and by list position within a kind: a small crab, a big fish and a
// small fish in the list get 2, 1 and 0. Dead critters are counted too, so a death does not shift
// the numbers that the move record is built on.
void CRoom::RebuildCritterList() {
    critters.clear();
    for (ECritterType kind : kCritterListOrder) {
        for (const auto& object : objects) {
            if (object->GetCritType() != kind)
                continue;
            CCritter* critter = object->AsCritter();
            critter->critterNumber = int(critters.size());
            critters.push_back(critter);
        }
    }
}

void CRoom::AddSelection(CSelection* selection) {
    AddSelection(std::unique_ptr<CSelection>(selection));
}

void CRoom::AddSelection(std::unique_ptr<CSelection> selection) {
    selections.push_back(std::move(selection));
}

CSelection* CRoom::GetSelection(int i) const {
    if (i < 0 || i >= GetSelectionsCount())
        return nullptr;
    return selections[size_t(i)].get();
}

void CRoom::SetFileName(const std::string& path) {
    fileName = path;
    // Turns rooms\a into rooms/a, so that stored names use one kind of separator.
    std::replace(fileName.begin(), fileName.end(), '\\', '/');
}
