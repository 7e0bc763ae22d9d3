// Room files, room properties and editor-made packets.
#include <algorithm>
#include <sstream>

#include "app/app.h"
#include "app/board.h"
#include "app/sound/room_sound.h"
#include "data/data_file.h"
#include "data/enums.h"
#include "data/packet_tools.h"
#include "editor/editor_interface.h"
#include "graphics/cell_view.h"
#include "imaging/scene/room_gr_representation.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "room/active_room.h"
#include "room/model/room.h"

namespace {

// The one export form so far.
constexpr int kExportFormat = 0;
// Grids that the binary export record has a code for.
constexpr std::pair<int, int> kExportGrids[] = {{21, 16}, {25, 19}, {32, 24}};

}  // namespace

// Adoption and the view refresh run whether or not the load succeeds. A false result therefore
// does not mean that nothing changed: by then the game mode has been closed and the board's sound
// folder may already be the new one.
bool CEditorInterface::LoadRoom(const std::string& path) {
    // The played copy goes first: loading deletes the active room, which must be the edited one.
    if (gameMode)
        CloseGameMode();
    // This comes ahead of LoadRoomFile, so the board already points at the new room's sounds while
    // the room is being read. Without an app or a board the step is skipped and the load still
    // goes on.
    if (app && app->GetBoard())
        app->GetBoard()->SetRoomSoundFolder(CBoard::RoomSoundFolderOf(path));
    const bool loaded = LoadRoomFile(path);
    AdoptActiveRoomForEditing();
    RefreshView();
    return loaded;
}

// With no active room this returns false before the path is used. Otherwise the result is that of
// the final Save, and the room has been renamed by then.
bool CEditorInterface::SaveRoom(const std::string& path) {
    CFileStrDataStream file;
    file.version = g_DataFileVersion;
    if (!g_ActRoom)
        return false;
    g_ActRoom->SaveToStream(file, "actRoom");
    // The room takes the new name even when the write fails.
    g_ActRoom->SetFileName(path);
    return file.Save(path);
}

bool CEditorInterface::ExportRoom(const std::string& path, int format) {
    if (!g_ActRoom || format != kExportFormat)
        return false;
    // Width and height are compared as a pair, so 25 by 19 is accepted while 25 by 16 is refused,
    // although both numbers occur in the table.
    const std::pair<int, int> grid{g_ActRoom->GetXSize(), g_ActRoom->GetYSize()};
    // A grid without an export code leaves an existing file alone.
    if (std::find(std::begin(kExportGrids), std::end(kExportGrids), grid) == std::end(kExportGrids))
        return false;
    // The whole record is built in memory before the path is opened for writing, so an Export that
    // fails halfway leaves a file already at that path as it was.
    std::ostringstream record(std::ios::binary);
    if (!g_ActRoom->Export(record))
        return false;
    return platform::SaveFileAtomically(platform::ResolvePathForWriting(path).string(), record.str());
}

// The sizes are checked before anything is touched: a refused call leaves the current room, and a
// running game, as they are. Nothing is returned, so a caller has to read the room's size back to
// learn the outcome.
void CEditorInterface::CreateRoom(int xSize, int ySize, int cellWidth, int cellHeight) {
    if (!CRoom::IsValidSize(xSize, ySize) || !CRoomGrRepresentation::IsValidCellSize(cellWidth) ||
        !CRoomGrRepresentation::IsValidCellSize(cellHeight))
        return;
    // The game closes first, as in LoadRoom, so that NewActRoom replaces the edited room and not
    // the played copy.
    if (gameMode)
        CloseGameMode();
    NewActRoom(xSize, ySize, cellWidth, cellHeight);
    AdoptActiveRoomForEditing();
    RefreshView();
}

// A refused resize changes neither beams nor view. After a successful one the beams are updated
// before the redraw, because they were worked out for the old grid.
void CEditorInterface::ResizeRoom(int xSize, int ySize, int dx, int dy) {
    if (!g_ActRoom || !g_ActRoom->Resize(xSize, ySize, dx, dy))
        return;
    g_ActRoom->UpdateBeams(false);
    RefreshView();
}

std::string CEditorInterface::GetRoomName() {
    return g_ActRoom ? g_ActRoom->GetFileName() : std::string();
}
// The value -1 stands for "no active room"; GetRoomYSize and GetWaterLevel answer the same way.
int CEditorInterface::GetRoomXSize() {
    return g_ActRoom ? g_ActRoom->GetXSize() : -1;
}
int CEditorInterface::GetRoomYSize() {
    return g_ActRoom ? g_ActRoom->GetYSize() : -1;
}
int CEditorInterface::GetWaterLevel() {
    return g_ActRoom ? g_ActRoom->GetWaterLevel() : -1;
}

void CEditorInterface::SetWaterLevel(int level) {
    if (!g_ActRoom)
        return;
    g_ActRoom->SetWaterLevel(level);
    RefreshView();
}

// Without a room the default cell width is returned, so the caller gets a usable number where the
// grid sizes would give -1.
int CEditorInterface::GetRoomDX() {
    return g_ActRoom ? g_ActRoom->GetGrRepres()->GetDX() : g_CellDX;
}
int CEditorInterface::GetRoomDY() {
    return g_ActRoom ? g_ActRoom->GetGrRepres()->GetDY() : g_CellDY;
}

// An invalid width is dropped and the old one stays. The representation is refreshed at the room's
// current time before the view, so the redraw already uses the new width. SetRoomDY follows the
// same order.
void CEditorInterface::SetRoomDX(int dx) {
    if (!g_ActRoom || !CRoomGrRepresentation::IsValidCellSize(dx))
        return;
    g_ActRoom->GetGrRepres()->SetDX(dx);
    g_ActRoom->GetGrRepres()->Refresh(false, g_ActRoom->GetTime());
    RefreshView();
}

void CEditorInterface::SetRoomDY(int dy) {
    if (!g_ActRoom || !CRoomGrRepresentation::IsValidCellSize(dy))
        return;
    g_ActRoom->GetGrRepres()->SetDY(dy);
    g_ActRoom->GetGrRepres()->Refresh(false, g_ActRoom->GetTime());
    RefreshView();
}

bool CEditorInterface::GetAutoEnterNextRoom() {
    return g_ActRoom && g_ActRoom->autoEnterNextRoom;
}

void CEditorInterface::SetAutoEnterNextRoom(bool on) {
    if (g_ActRoom)
        g_ActRoom->autoEnterNextRoom = on;
}

int CEditorInterface::GetRoomMaxMoves() {
    return g_ActRoom ? g_ActRoom->GetMaxMoves() : 0;
}

void CEditorInterface::SetRoomMaxMoves(int moves) {
    if (!g_ActRoom)
        return;
    g_ActRoom->maxMoves = moves;
    RefreshView();
}

bool CEditorInterface::IsRoomVR() {
    return g_ActRoom && g_ActRoom->GetGrRepres()->IsVR();
}

void CEditorInterface::SetRoomVR(bool on) {
    if (!g_ActRoom)
        return;
    g_ActRoom->GetGrRepres()->SetRoomVR(on);
    RefreshView();
}

int CEditorInterface::GetGameTime() {
    return g_ActRoom ? g_ActRoom->GetTime() : 0;
}

void CEditorInterface::SetGameTime(int time) {
    if (!g_ActRoom)
        return;
    // Both clocks must change together. If the time went from 500 to 20 in gameTime alone, the
    // next advance would carry on from the old fine time near 500.
    g_ActRoom->gameTime = time;
    g_ActRoom->gameTimeF = float(time);  // the clock advances from the fine time
    g_ActRoom->GetGrRepres()->Refresh(false, time);
    RefreshView();
}

// With no room the answer is the text of the standard goal, not an empty string.
std::string CEditorInterface::GetRoomGoal() {
    return RmGoalTypeToStr(g_ActRoom ? ERmGoalType(g_ActRoom->goal) : rgt_standard);
}

void CEditorInterface::SetRoomGoal(const std::string& goal) {
    if (g_ActRoom)
        g_ActRoom->SetGoal(StrToRmGoalType(goal));
}

std::string CEditorInterface::GetRoomScriptName() {
    return g_ActRoom ? g_ActRoom->scriptName : std::string();
}

void CEditorInterface::SetRoomScriptName(const std::string& name) {
    if (g_ActRoom)
        g_ActRoom->scriptName = name;
}

std::string CEditorInterface::GetRoomMusicFileName() {
    return g_ActRoom ? g_ActRoom->musicFileName : std::string();
}

void CEditorInterface::SetRoomMusicFileName(const std::string& name) {
    if (g_ActRoom)
        g_ActRoom->musicFileName = name;
}

std::string CEditorInterface::GetRoomSuccessVideoFileName() {
    return g_ActRoom ? g_ActRoom->successVideo : std::string();
}

void CEditorInterface::SetRoomSuccessVideoFileName(const std::string& name) {
    if (g_ActRoom)
        g_ActRoom->successVideo = name;
}

std::string CEditorInterface::GetRoomImgBehindInterfaceName() {
    return g_ActRoom ? g_ActRoom->imgBehindInterface : std::string();
}

void CEditorInterface::SetRoomImgBehindInterfaceName(const std::string& name) {
    if (g_ActRoom)
        g_ActRoom->imgBehindInterface = name;
}

// The test covers both the room and its sound object, so an empty result can mean no room, no
// sound object or an empty name.
std::string CEditorInterface::GetRoomDlgFileName() {
    return g_ActRoom && g_ActRoom->GetRoomSound() ? g_ActRoom->GetRoomSound()->dlgFileName : std::string();
}

void CEditorInterface::SetRoomDlgFileName(const std::string& name) {
    if (g_ActRoom && g_ActRoom->GetRoomSound())
        g_ActRoom->GetRoomSound()->dlgFileName = name;
}

bool CEditorInterface::FieldInsideOfTheRoom(int x, int y) {
    return g_ActRoom && g_ActRoom->IsInside(x, y);
}

// Shared packet tools are used when they exist; otherwise a temporary set lives just for this
// call. No active room is needed, and the mission variant works alike.
std::string CEditorInterface::CerateCampaignPacket(const std::string& name) {
    if (g_PacketTools)
        return g_PacketTools->CreateCampaignPacket(name);
    CPacketTools tools;
    return tools.CreateCampaignPacket(name);
}

std::string CEditorInterface::CerateMissionPacket(const std::string& name) {
    if (g_PacketTools)
        return g_PacketTools->CreateMissionPacket(name);
    CPacketTools tools;
    return tools.CreateMissionPacket(name);
}
