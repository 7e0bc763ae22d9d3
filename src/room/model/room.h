// A puzzle room: the cell grid, the objects in it, the clocks, counters and the controlled critter.
//
// The grid holds (xSize + 16) x (ySize + 16) cells, the room plus a border of 8 cells on every side,
// so that walls can reach beyond the edge. Invariant: a cell holds the placed, colliding object whose
// shape covers it, or null; objects of weight ow_none never enter the grid. The room owns its
// objects, selections, graphic representation and sound player; the critter list and the critter
// pointers only observe objects of the same room.
//
// The class is spread over files by topic: model/room.cpp (lifetime and grid), room_file.cpp (the
// keyed file and the export record), room_state.cpp (dynamic state), room_queries.cpp,
// room_editing.cpp, room_loading.cpp (the active room), and the rules of play in rules/.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "data/enums.h"
#include "data/pos.h"
#include "room/rules/reach_graph.h"

class CCritter;
class CDataStream;
class CRoomGrRepresentation;
class CRoomObject;
class CRoomSound;
class CSelection;
class CStrDataStream;

class CRoom {
public:
    // Sizes a room may have; anything outside is refused by loading and resizing.
    static constexpr int32_t kMinSide = 1;
    static constexpr int32_t kMaxSide = 1024;
    static constexpr int32_t kBorder = 8;
    // Objects a room file may hold; a file with more is refused like one of no valid size. Rooms made
    // by hand hold a few hundred. A game pass grows about linearly with the objects (a room of 32,767
    // small crabs, or of every kind mixed, runs its passes in 0.15 to 0.2 s once in play; entering
    // play takes 0.5 and 2 s), except the lists of what holds each object, which grow with the
    // objects times the height of the stacks they stand in: with this limit and kMaxSide, a pass of
    // the worst room (32 columns of 1,022 fixed items) takes about a second and 300 MB, and 28,800
    // items that fall 120 rows together take about a minute of such passes to come to rest
    // (bench_board_frame's RoomOfCrabs, MixedRoom and Stacks benchmarks).
    static constexpr int32_t kMaxObjects = 32768;
    // The border cells on each side of the grid.
    static bool IsValidSize(int xSize, int ySize);

    CRoom(int xSize, int ySize, int cellWidth, int cellHeight);
    // Reads a room block whose header the caller has just read. A block whose sizes are not valid
    // gives a room of size 0 x 0 without objects (see HasValidSize).
    explicit CRoom(CDataStream& s);
    CRoom(const CRoom& other);
    virtual ~CRoom();
    CRoom& operator=(const CRoom&) = delete;

    // Keyed items of the room, its objects and selections (without the block lines).
    virtual void Save(CDataStream& s);

    // Bound to scripts: a room that is already built keeps its state (the constructors set the
    // defaults themselves, see SetDefaults).
    void Init() {}
    void InitGrRepres(int cellWidth, int cellHeight);
    bool HasValidSize() const { return IsValidSize(xSize, ySize); }

    // Grid.
    bool IsInside(int x, int y) const { return x >= 0 && x < xSize && y >= 0 && y < ySize; }
    CRoomObject* GetObjectAt(int x, int y) const;
    // The critter in the cell; null for an empty cell and for other objects.
    CCritter* GetCritterAt(int x, int y) const;
    bool PosIsFree(int x, int y) const { return GetObjectAt(x, y) == nullptr; }
    // The three cell-kind questions make no test: scripts have always been told false.
    bool PosIsWall(int, int) const { return false; }
    bool PosIsItem(int, int) const { return false; }
    bool PosIsCritter(int, int) const { return false; }
    void PutIntoGrid(CRoomObject* object);
    void RemoveFromGrid(CRoomObject* object);
    // Clears every cell that holds the object, wherever it is now (for objects about to go).
    void ScrubFromGrid(const CRoomObject* object);
    void ClearGrid();
    void RebuildGrid();
    void PlaceObject(CRoomObject* object);
    void PlaceObjectXY(CRoomObject* object, int x, int y);
    void UnplaceObject(CRoomObject* object);
    void MoveObjectTo(CRoomObject* object, int x, int y);

    // Objects.
    void AddObject(CRoomObject* object);
    void AddObject(std::unique_ptr<CRoomObject> object);
    int GetObjectsCount() const { return int(objects.size()); }
    CRoomObject* GetObject(int index) const;
    CRoomObject* GetObject(const std::string& name) const;
    // Position of the object in the list, -1 when it is not this room's.
    int IndexOfObject(const CRoomObject* object) const;
    void RebuildCritterList();
    void AddSelection(CSelection* selection);
    void AddSelection(std::unique_ptr<CSelection> selection);

    // The room file.
    void SaveToStream(CDataStream& s, const std::string& name);
    void Load(CDataStream& s);
    bool Export(std::ostream& out);
    void SetFileName(const std::string& path);
    const std::string& GetFileName() const { return fileName; }

    // Dynamic state. False when the scripts' part is not their whole state (see SaveScriptState);
    // the state is written and loads all the same.
    bool SaveState(CDataStream& s, int objectFlag);
    void LoadState(CDataStream& s);
    // Whether a state can be read into a copy of this room: the layout is whole and its objects
    // are this room's. Reads only a private copy of the text; nothing else changes.
    bool StateFits(const CStrDataStream& state) const;
    // A saved position; false, and the file left as it was, when it cannot be written or the
    // scripts' state is not whole.
    bool SaveRoomState(const std::string& path);
    void LoadScripts();

    // Accessors bound to scripts.
    bool InGameMode() const { return gameMode; }
    int GetTime() const { return gameTime; }
    int GetMaxMoves() const { return maxMoves; }
    int GetNMoves() const { return moves; }
    int GetXSize() const { return xSize; }
    int GetYSize() const { return ySize; }
    int GetWaterLevel() const { return waterLevel; }
    void SetWaterLevel(int level) { waterLevel = level; }
    CRoomGrRepresentation* GetGrRepres() const { return grRepres.get(); }
    CRoomSound* GetRoomSound() const { return roomSound.get(); }
    CCritter* GetActiveCritter() const { return activeCritter; }
    bool ControlDisabled() const { return controlDisabled; }
    void DisableControl() { controlDisabled = true; }
    void EnableControl() { controlDisabled = false; }
    bool EndDisabled() const { return endDisabled; }
    void DisableEnd() { endDisabled = true; }
    void EnableEnd() { endDisabled = false; }
    void SetAsIntro() { intro = true; }

    // Queries.
    CRoomObject* FirstObject() const;
    void NextObject(CRoomObject*& object) const;
    // The object of that index when it is a critter; null otherwise or out of range.
    CCritter* GetCritter(int index) const;
    // The first object when it is a wall; null otherwise or for an empty room.
    CRoomObject* GetWall() const;
    CRoomObject* FirstPlacedObject() const;
    void NextPlacedObject(CRoomObject*& object) const;
    CRoomObject* GetNonCollidingObjectAt(int x, int y) const;
    CCritter* GetCritterByIndex(int n) const;
    int GetCritterIndex(const CCritter* critter) const;
    int CountLiveCritters() const;
    CCritter* FirstLiveCritter() const;
    void NextLiveCritter(CCritter*& critter) const;
    CCritter* LastLiveCritter() const;
    void PrevLiveCritter(CCritter*& critter) const;
    CCritter* GetCritterByChar(char letter) const;
    // The object index of GetCritterByChar's critter, -1 when none.
    int GetCritterIdByChar(char letter) const;
    void LookAtPlayer(int objectIndex);
    void LookFromPlayer(int objectIndex);
    void LookAtBg(int objectIndex);
    void LookFromBg(int objectIndex);
    bool CanTryToEnter(CRoomObject* object, int x, int y) const;
    int HowLongIsRoomSolved() const { return solvedTime < 0 ? -1 : gameTime - solvedTime; }
    int HowLongIsRoomLost() const { return lostTime < 0 ? -1 : gameTime - lostTime; }
    // A move replay runs and has taken the last move of movesRecord.
    bool HasReplayedAllMoves() const;
    // Moreover the room is at rest and unsolved: nothing further will happen in it.
    bool HasReplayedAllMovesUnsolved() const;
    void SetSolved(int delay) { solvedTime = gameTime + delay; }
    void MarkLost();
    void BreakControl() {
        pendingDir = dir_none;
        mouseHeld = false;
    }
    void ShiftContent(int dx, int dy) {}
    bool IsGridVisible() const;

    // Progress bookkeeping of the rules.
    void RecordMove(CCritter* critter, int direction);
    void StartMotion(int kind, int duration, CRoomObject* object);
    void StartMotionDir(int kind, int direction, int duration, CRoomObject* object);
    void StartCritterAnimWait();
    void StartDeathAnimations();
    void RememberMovedCritter();
    int GetTotalStars() const;

    // Editing.
    void DeselectAllObjects();
    void SelectObject(int objectIndex);
    int GetSelectedObject() const;
    void AddFieldToObject(int objectIndex, int x, int y);
    int CreateNewItemAtCoords(int x, int y, int weight);
    void CreateWalls(bool frame, bool fill);
    void RefreshGrRepres(int objectIndex);
    // False, changing nothing, for a size that is not valid.
    bool Resize(int newWidth, int newHeight, int dx, int dy);
    void SetGoal(int newGoal);
    int GetSelectionIndByName(const std::string& selectionName) const;
    // The first selection with a vertex near the point (in cells).
    int GetSelectionAt(const SPosF& point) const;
    void UpdateSelectionBounds();
    void DeleteSelection(int selectionIndex);
    int GetSelectionsCount() const { return int(selections.size()); }
    CSelection* GetSelection(int i) const;

    // Rules of play (rules/).
    void UpdateBeams(bool killing);
    // Tries to move or turn the critter; true when something started. The flag has no effect.
    bool CritterMoveAttempt(CCritter* critter, int dir, bool flag, bool countMove);
    void EnterGameMode(bool force, bool keepGraphics, bool fromHistory, bool resume);
#include "room/rules/room_rules.inc"

    std::string fileName;
    std::string scriptName;
    bool autoEnterNextRoom = false;
    std::string successVideo;
    int32_t xSize = 0;
    int32_t ySize = 0;
    std::vector<CRoomObject*> grid;  // observes; see the invariant above
    int32_t waterLevel = -1;
    bool gameMode = false;
    int32_t gameTime = 0;
    int32_t idleTicks = 0;
    float gameTimeF = 0;
    int32_t solvedTime = -1;
    int32_t lostTime = -1;
    int32_t collectedStars = 0;
    int32_t moves = 0;
    int32_t maxMoves = 0;
    std::string movesRecord;
    int32_t motionKind = 0;  // an EAnimState; 0 = no timed action
    int32_t motionStart = 0;
    int32_t motionEnd = 0;
    int32_t motionDir = dir_none;
    CRoomObject* motionObject = nullptr;
    bool controlDisabled = false;
    bool endDisabled = false;
    int32_t goal = rgt_standard;
    bool intro = false;
    std::unique_ptr<CRoomGrRepresentation> grRepres;
    std::string imgBehindInterface;
    std::unique_ptr<CRoomSound> roomSound;
    std::string musicFileName;
    std::vector<std::unique_ptr<CRoomObject>> objects;  // index = position
    mutable size_t indexHint = 0;                       // where IndexOfObject looks first
    std::vector<CCritter*> critters;                    // in critterNumber order
    std::vector<std::unique_ptr<CSelection>> selections;
    CCritter* activeCritter = nullptr;
    CCritter* prevCritterA = nullptr;
    CCritter* prevCritterB = nullptr;
    bool prevCritterToggle = false;
    int32_t pendingDir = dir_none;
    bool mouseHeld = false;
    bool freshInput = false;
    bool snapshotTaken = false;
    bool moveMade = false;
    bool worldChanged = false;
    int32_t plainMoveCredit = 0;
    int32_t solveCountdown = -1;
    // Objects removed during a tick; scripts may still hold them, so they go at the tick's end.
    std::vector<std::unique_ptr<CRoomObject>> removedObjects;

private:
    // Every field of the table at its default, and no failed move remembered.
    void SetDefaults();
    void AllocateGrid();
    CRoomObject*& Cell(int x, int y) {
        return grid[size_t(y + kBorder) * size_t(xSize + 2 * kBorder) + size_t(x + kBorder)];
    }
    bool IsInGrid(int x, int y) const {
        return x >= -kBorder && x < xSize + kBorder && y >= -kBorder && y < ySize + kBorder;
    }
    void SpreadWallIntoBorder(CRoomObject* wall, CRoomObject* value);
    // Sets the cells that the object's shape covers where it stands, as far as they are in the grid.
    void SetShapeCells(const CRoomObject* object, CRoomObject* value);
    void PutPlacedObjectsIntoGrid();
    // Both note in overfull an object block beyond kMaxObjects, which they skip.
    void ReadObjectList(CDataStream& s, bool& overfull);
    void ReadObject(CDataStream& s, const std::string& type, bool& overfull);
    CCritter* CritterAtIndexOf(const CRoom& other, const CCritter* otherCritter);
};

// The last player move attempt that failed (critter, direction, second direction); null: none.
extern CCritter* g_LastFailedCritter;
extern int32_t g_LastFailedDir;
extern int32_t g_LastFailedDir2;
// Position of the next character of movesRecord to replay; -1 in normal play.
extern int32_t g_ReplayStep;
