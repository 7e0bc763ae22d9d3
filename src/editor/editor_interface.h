// The one object through which the room editor host drives the library.
//
// Ownership: the active room is owned by g_ActRoom; the interface owns the edited room while the
// game-mode copy is active and the kept game-mode copy while the edited room is active, plus the
// undo copies and the representation database. No room is held twice. Every operation that the
// host can call at a wrong moment (no room, a bad index, the wrong mode) does nothing and gives
// its failure value (false, -1, "").
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

class CGrRepresDatabase;
class CQuelpin2App;
class CRoom;
class CRoomObject;
class CSelection;

// Set by CreateApp, never cleared: the script runtime keeps its assertion dialogs in the editor.
extern bool g_EditorHosted;

class CEditorInterface {
public:
    static constexpr int kMaxUndoDepth = 25;

    CEditorInterface();
    virtual ~CEditorInterface();
    CEditorInterface(const CEditorInterface&) = delete;
    CEditorInterface& operator=(const CEditorInterface&) = delete;

    // Application, main loop, rendering size, input.
    void CreateApp(int window, int hostValue);
    void CloseApp();
    void PerformAppMainLoopPass();
    void RedrawApp();
    int GetRenderingSizeX();
    int GetRenderingSizeY();
    void SetRenderingSize(int width, int height);
    void MouseMove(int x, int y, bool shift, bool control, bool alt);
    void MouseDown(int x, int y, int clicks, bool shift, bool control, bool alt);
    void MouseUp(int x, int y, int clicks, bool shift, bool control, bool alt);
    void MouseWheel(int delta, bool shift, bool control, bool alt);
    void KeyDown(int key, bool shift, bool control, bool alt);
    void KeyUp(int key, bool shift, bool control, bool alt);
    void KeyChar(int character);
    void ReloadScriptsDlgs();

    // Undo store.
    void CreateUndo();
    bool Undo();
    bool Redo();
    int GetUndoCount() const { return int(undoRooms.size()); }
    int GetUndoPos() const { return undoPos; }

    // Game mode.
    void InitGameMode();
    void CloseGameMode();
    void RestartGameMode();
    void PausedGameMode(bool paused);
    bool InGameMode() const { return gameMode; }
    CRoom* GetEditedRoom() const { return editedRoom; }
    CRoom* GetGameRoom() const { return gameRoom; }

    // Room files and properties.
    bool LoadRoom(const std::string& path);
    bool SaveRoom(const std::string& path);
    bool ExportRoom(const std::string& path, int format);
    void CreateRoom(int xSize, int ySize, int cellWidth, int cellHeight);
    void ResizeRoom(int xSize, int ySize, int dx, int dy);
    std::string GetRoomName();
    int GetRoomXSize();
    int GetRoomYSize();
    int GetWaterLevel();
    void SetWaterLevel(int level);
    int GetRoomDX();
    int GetRoomDY();
    void SetRoomDX(int dx);
    void SetRoomDY(int dy);
    bool GetAutoEnterNextRoom();
    void SetAutoEnterNextRoom(bool on);
    int GetRoomMaxMoves();
    void SetRoomMaxMoves(int moves);
    bool IsRoomVR();
    void SetRoomVR(bool on);
    int GetGameTime();
    void SetGameTime(int time);
    std::string GetRoomGoal();
    void SetRoomGoal(const std::string& goal);
    std::string GetRoomScriptName();
    void SetRoomScriptName(const std::string& name);
    std::string GetRoomMusicFileName();
    void SetRoomMusicFileName(const std::string& name);
    std::string GetRoomSuccessVideoFileName();
    void SetRoomSuccessVideoFileName(const std::string& name);
    std::string GetRoomImgBehindInterfaceName();
    void SetRoomImgBehindInterfaceName(const std::string& name);
    std::string GetRoomDlgFileName();
    void SetRoomDlgFileName(const std::string& name);
    bool FieldInsideOfTheRoom(int x, int y);
    std::string CerateCampaignPacket(const std::string& name);
    std::string CerateMissionPacket(const std::string& name);

    // Objects and critters.
    int GetObjectAtPos(int x, int y);
    int GetSelectedObject();
    bool HasEditableShape(int index);
    bool CanObjectBeMoved(int index, int dx, int dy);
    bool IsCritter(int index);
    bool IsStar(int index);
    int GetObjectXPos(int index);
    int GetObjectYPos(int index);
    int GetObjectXSize(int index);
    int GetObjectYSize(int index);
    bool IsPositionLocked(int index);
    bool IsShapeLocked(int index);
    bool IsDangerous(int index);
    bool IsGoalObject(int index);
    int GetRandSeed(int index);
    std::string GetObjectType(int index);
    std::string GetObjectWeight(int index);
    std::string GetCritterType(int index);
    std::string GetCritterClass(int index);
    std::string GetCritterLookDir(int index);
    std::string GetCritterStickDir(int index);
    std::string GetObjectMaterial(int index);
    std::string GetObjectCustomMaterial(int index);
    std::string GetObjName(int index);
    std::string GetObjScriptFileName(int index);
    std::string GetShapeIdent(int index);
    static std::string IntToObjectWeight(int weight);
    static int ObjectWeightToInt(const std::string& name);
    void SetObjectAsSelected(int index);
    void AddFieldToObject(int index, int x, int y);
    bool RemoveFieldFromObject(int index, int x, int y);
    void ObjectShapeEditingComplete(int index);
    void MoveObject(int index, int dx, int dy);
    void MoveObjectTo(int index, int x, int y);
    void RemoveObject(int index);
    int CreateNewItemAtCoords(int x, int y, int weight);
    int CreateNewObject(const std::string& path);
    void SetObjectWeight(int index, const std::string& name);
    void SetCritterLookDir(int index, const std::string& dir);
    void SetCritterStickDir(int index, const std::string& dir);
    void SetDangerous(int index, bool on);
    void SetRandSeed(int index, int seed);
    void SetObjectMaterial(int index, const std::string& name);
    void SetObjectCustomMaterial(int index, const std::string& text);
    void SetObjName(int index, const std::string& text);
    void SetObjScriptFileName(int index, const std::string& text);
    void SetPositionLocked(int index, bool on);
    void SetGoalObject(int index, bool on);
    void SetShapeLocked(int index, bool on);
    void DisplayTestedShift(int index, int dx, int dy);
    void CancelDispayingOfTestedShift(int index);

    // Beams.
    int GetBeamAtPos(int index, int x, int y, int dir);
    int CreateBeamAtPos(int index, int type, int x, int y, int dir);
    void RemoveBeam(int index, int beam);
    void SetBeamAsSelected(int index, int beam);
    std::string GetBeamType(int index, int beam);
    std::string GetBeamDir(int index, int beam);
    int GetBeamXPos(int index, int beam);
    int GetBeamYPos(int index, int beam);
    int GetBeamActLength(int index, int beam);
    bool SetBeamDir(int index, int beam, const std::string& dir);

    // Background rectangles.
    int GetNumOfBgRects();
    std::string GetBgRect(int index);
    void ChangeBgRect(int index, const std::string& text);
    void RemoveBgRect(int index);
    void MoveBgRectUp(int index);
    void MoveBgRectDown(int index);

    // Selections.
    void NewSelection(const std::string& name, int red, int green, int blue, int alpha);
    void DeleteSelection(int index);
    int GetSelectionCount();
    int GetSelectionAt(int x, int y);
    std::string GetSelectionName(int index);
    void SetSelectionName(int index, const std::string& name);
    int GetSelectionIndByName(const std::string& name);
    void SelectionPushBackPoint(int index, int x, int y);
    void SelectionAddPointTo(int index, int vertex, int x, int y);
    void SelectionRemovePoint(int index, int vertex);
    void SelectionMovePoint(int index, int vertex, int x, int y);
    int SelectionGetPointAt(int index, int x, int y);
    int SelectionGetPointCount(int index);
    void SelectionSetColor(int index, int red, int green, int blue, int alpha);
    void SelectionOpen(int index);
    void SelectionClose(int index);
    bool SelectionClosed(int index);
    int SelectionGetNearestEdge(int index, int x, int y);
    float SelectionGetNearestEdgeDist(int index, int x, int y);
    void SelectionCreateMedVertex(int index, int edge);
    void SelectionShowBorder(int index, bool on);
    void SelectionShowFill(int index, bool on);
    bool SelectionBorderVisible(int index);
    bool SelectionFillVisible(int index);
    bool SelectionPixelIn(int index, int x, int y);
    void SelectionMove(int index, int dx, int dy);

    // Graphic representations and elements.
    void NewGrRepres(int index, bool shared);
    void RefreshGrRepres(int index);
    void RefreshRoomGrRepres();
    bool HasMainElemNonGenPart(int index);
    bool IsGrRepresShared(int index);
    void SetGrRepresShared(int index, bool shared);
    bool DmyGrRepres();
    void UseDmyGrRepres(bool on);
    void FlushGroups();
    std::string GetSubtitleColor(int index);
    void SetSubtitleColor(int index, const std::string& text);
    void CreateGeneratedGrRepres(int index, const std::string& command);
    int CreateGrElemCont(int index, const std::string& parent, int layer, const std::string& commands);
    int CreateGrElemSprt(int index, const std::string& parent, int layer, bool additive, const std::string& fileName,
                         const std::string& secondName);
    int CreateGrElemSSet(int index, const std::string& parent, int layer, bool additive, const std::string& path,
                         int first, int last, int step, const std::string& name);
    int GetElemType(int index, const std::string& path);
    int GetElemNongenChildrenCount(int index, const std::string& path);
    int GetElemLayer(int index, const std::string& path);
    bool GetElemDrawingAditive(int index, const std::string& path);
    std::string GetElemFileName(int index, const std::string& path);
    int GetElemFrom(int index, const std::string& path);
    int GetElemTo(int index, const std::string& path);
    int GetElemStep(int index, const std::string& path);
    std::string GetElemIdent(int index, const std::string& path);
    std::string GetElemConstrCommands(int index, const std::string& path);
    static int GetDXYx(const std::string& path);
    static int GetDXYy(const std::string& path);

    // Representation database.
    void BuildGrRepresDb(const std::string& folder);
    bool LoadGrRepresDb(const std::string& file);
    bool SaveGrRepresDb(const std::string& file);
    int GrRepresDbGetNum();
    int GrRepresDbGetNumSh(const std::string& ident);
    void GrRepresDbChangeRepres(int index, const std::string& ident, int position);
    std::string GrRepresDbGetFileNames(const std::string& ident, int position);

private:
    // Marks the room view dirty and presents a frame at once; nothing without an application.
    void RefreshView();
    // The object of the active room at the index, null for a bad index or without a room.
    CRoomObject* Object(int index) const;
    CSelection* Selection(int index) const;
    // Edit mode with the edited room active; a kept game copy is dropped. For a room just made.
    void AdoptActiveRoomForEditing();
    // Makes room the active room and hands back the one that was active.
    static std::unique_ptr<CRoom> SwapActive(std::unique_ptr<CRoom> room);
    // The room history's initial copy becomes a copy of the active room as it now is.
    void ResetHistoryInitial();

    // Editing operations and input keep editedRoom and gameRoom on the active room when the room
    // view replaced it (a step back, a restart).
    void FollowActiveRoom();

    std::unique_ptr<CQuelpin2App> app;
    bool gameMode = false;
    CRoom* editedRoom = nullptr;  // observes: g_ActRoom in edit mode, editedStore in game mode
    CRoom* gameRoom = nullptr;    // observes: g_ActRoom in game mode, gameStore in edit mode
    std::unique_ptr<CRoom> editedStore;
    std::unique_ptr<CRoom> gameStore;
    std::deque<std::unique_ptr<CRoom>> undoRooms;  // front: newest
    int undoPos = 0;
    std::unique_ptr<CGrRepresDatabase> grRepresDb;
    // Set when an edit renewed the history's initial copy from the edited room while a played
    // copy was kept: resuming that copy must renew it again from the copy.
    bool initialFromEditedRoom = false;
};
