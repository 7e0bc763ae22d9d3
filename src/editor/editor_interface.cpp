// Lifetime, the hosted application, input, the undo store and game mode.
#include "editor/editor_interface.h"

#include <cstdint>

#include "app/app.h"
#include "app/board.h"
#include "app/sound/room_sound.h"
#include "framework/widget_manager.h"
#include "framework/window_display.h"
#include "graphics/representation/gr_repres_database.h"
#include "room/active_room.h"
#include "room/history/room_history.h"
#include "room/model/room.h"

bool g_EditorHosted = false;

namespace {

constexpr int kKeyBackspace = 8;

// The room view is drawn in software into a screen image of the rendering size, presented through a texture of
// the same size, so a size is memory. The largest displays, 8K ones, are 7680 x 4320 pixels: a side up to 8192 and
// that many pixels in all (a frame of 133 MB) serve any host window, and bound what an absurd size would take.
constexpr int kMaxRenderingSide = 8192;
constexpr int64_t kMaxRenderingPixels = int64_t(7680) * 4320;

bool IsValidRenderingSize(int width, int height) {
    return width > 0 && height > 0 && width <= kMaxRenderingSide && height <= kMaxRenderingSide &&
           int64_t(width) * height <= kMaxRenderingPixels;
}

}  // namespace

CEditorInterface::CEditorInterface() = default;

// The host closes the application first; whatever is still held goes with the object.
CEditorInterface::~CEditorInterface() = default;

std::unique_ptr<CRoom> CEditorInterface::SwapActive(std::unique_ptr<CRoom> room) {
    // The old room leaves g_ActRoom before anything can delete it: its sound player's end may
    // still reach for the active room.
    std::unique_ptr<CRoom> old = std::move(g_ActRoom);
    g_ActRoom = std::move(room);
    return old;
}

void CEditorInterface::AdoptActiveRoomForEditing() {
    gameMode = false;
    editedStore.reset();
    editedRoom = g_ActRoom.get();
    gameStore.reset();
    gameRoom = nullptr;
    if (editedRoom)
        editedRoom->LeaveGameMode(true, false);
}

void CEditorInterface::ResetHistoryInitial() {
    g_RoomHistory.SetInitial();
    initialFromEditedRoom = !gameMode && gameStore != nullptr;
}

void CEditorInterface::RefreshView() {
    if (!app || !app->GetBoard())
        return;
    app->GetBoard()->MarkDirty();
    app->DrawScreen();
}

void CEditorInterface::FollowActiveRoom() {
    // Only the room that the room view replaced can differ; the other one is held here.
    if (gameMode)
        gameRoom = g_ActRoom.get();
    else
        editedRoom = g_ActRoom.get();
}

void CEditorInterface::CreateApp(int window, int hostValue) {
    if (app)
        return;
    g_EditorHosted = true;
    // Standalone (both values 0) this returns once the application has quit, with none left.
    app = StartHostedApp(window, hostValue);
}

void CEditorInterface::CloseApp() {
    if (gameMode) {
        gameStore = SwapActive(nullptr);
        gameStore.reset();
    } else {
        gameStore.reset();
        SwapActive(nullptr).reset();
    }
    editedStore.reset();
    editedRoom = nullptr;
    gameRoom = nullptr;
    gameMode = false;
    // The store keeps its length; every entry goes.
    for (auto& room : undoRooms)
        room.reset();
    grRepresDb.reset();
    CloseHostedApp(std::move(app));
}

void CEditorInterface::PerformAppMainLoopPass() {
    if (!app)
        return;
    ::PerformAppMainLoopPass(*app);
    FollowActiveRoom();
}

void CEditorInterface::RedrawApp() {
    if (app)
        app->Redraw();
}

int CEditorInterface::GetRenderingSizeX() {
    return app ? app->mWidth : 0;
}
int CEditorInterface::GetRenderingSizeY() {
    return app ? app->mHeight : 0;
}

void CEditorInterface::SetRenderingSize(int width, int height) {
    if (!app || !IsValidRenderingSize(width, height))
        return;
    // The host's window keeps its top-left corner and takes the new size.
    if (app->mDDInterface)
        app->mDDInterface->SetWindowSize(width, height);
    app->mWidth = width;
    app->mHeight = height;
    app->ReinitDisplay();
    if (app->mWidgetManager)
        app->mWidgetManager->SetSize(width, height);
    if (CBoard* board = app->GetBoard())
        board->Resize(0, 0, width, height);
    RefreshView();
}

void CEditorInterface::MouseMove(int x, int y, bool shift, bool control, bool alt) {
    if (CBoard* board = app ? app->GetBoard() : nullptr)
        board->HandleMouseMove(x, y, shift, control, alt);
    FollowActiveRoom();
}

void CEditorInterface::MouseDown(int x, int y, int clicks, bool shift, bool control, bool alt) {
    if (CBoard* board = app ? app->GetBoard() : nullptr)
        board->HandleMouseDown(x, y, clicks, shift, control, alt);
    FollowActiveRoom();
}

void CEditorInterface::MouseUp(int x, int y, int clicks, bool shift, bool control, bool alt) {
    if (CBoard* board = app ? app->GetBoard() : nullptr)
        board->HandleMouseUp(x, y, clicks, shift, control, alt);
    FollowActiveRoom();
}

void CEditorInterface::MouseWheel(int delta, bool shift, bool control, bool alt) {
    if (CBoard* board = app ? app->GetBoard() : nullptr)
        board->HandleMouseWheel(delta, shift, control, alt);
    FollowActiveRoom();
}

void CEditorInterface::KeyDown(int key, bool shift, bool control, bool alt) {
    CBoard* board = app ? app->GetBoard() : nullptr;
    if (!board)
        return;
    // In edit mode the room view's step back would replace the edited room by a played state.
    if (key == kKeyBackspace && !gameMode)
        return;
    board->HandleKeyDown(key, shift, control, alt);
    // A step back deletes the played room and makes a rebuilt one active.
    FollowActiveRoom();
}

void CEditorInterface::KeyUp(int key, bool shift, bool control, bool alt) {
    if (CBoard* board = app ? app->GetBoard() : nullptr)
        board->HandleKeyUp(key, shift, control, alt);
    FollowActiveRoom();
}

// Typed characters are not forwarded.
void CEditorInterface::KeyChar(int) {}

void CEditorInterface::ReloadScriptsDlgs() {
    if (!g_ActRoom)
        return;
    g_ActRoom->LoadScripts();
    if (CRoomSound* sound = g_ActRoom->GetRoomSound()) {
        sound->LoadDialogFile(sound->dlgFileName, true);
        sound->LoadGenericDialogs();
    }
}

// ---- undo store ----

void CEditorInterface::CreateUndo() {
    if (!editedRoom)
        return;
    // The states that Undo swapped out cannot be redone after a new edit.
    for (; undoPos > 0 && !undoRooms.empty(); --undoPos)
        undoRooms.pop_front();
    undoPos = 0;
    undoRooms.push_front(std::make_unique<CRoom>(*editedRoom));
    if (int(undoRooms.size()) > kMaxUndoDepth)
        undoRooms.pop_back();
}

bool CEditorInterface::Undo() {
    // In game mode the exchanged room would be both stored and played.
    if (gameMode || undoPos >= int(undoRooms.size()) || !undoRooms[size_t(undoPos)])
        return false;
    std::unique_ptr<CRoom>& slot = undoRooms[size_t(undoPos)];
    slot = SwapActive(std::move(slot));
    editedRoom = g_ActRoom.get();
    ++undoPos;
    RefreshView();
    return undoPos < int(undoRooms.size());
}

bool CEditorInterface::Redo() {
    if (gameMode || undoPos <= 0 || !undoRooms[size_t(undoPos - 1)])
        return false;
    --undoPos;
    std::unique_ptr<CRoom>& slot = undoRooms[size_t(undoPos)];
    slot = SwapActive(std::move(slot));
    editedRoom = g_ActRoom.get();
    RefreshView();
    return undoPos > 0;
}

// ---- game mode ----

void CEditorInterface::InitGameMode() {
    if (gameMode || !g_ActRoom)
        return;
    editedRoom = g_ActRoom.get();
    if (!gameStore) {
        RestartGameMode();
    } else {
        editedStore = SwapActive(std::move(gameStore));
        gameMode = true;
        // Stepping back in the resumed room must start from a room of its own layout.
        // The renewed history holds no step of the resumed play, so its next move must make one:
        // it may not share an undo step the history no longer has.
        if (initialFromEditedRoom) {
            g_RoomHistory.SetInitial();
            CRoom& room = *g_ActRoom;
            room.snapshotTaken = room.moveMade = room.worldChanged = false;
            room.plainMoveCredit = 0;
        }
        initialFromEditedRoom = false;
    }
    RefreshView();
}

void CEditorInterface::CloseGameMode() {
    if (!gameMode)
        return;
    gameMode = false;
    gameStore = SwapActive(std::move(editedStore));
    gameRoom = gameStore.get();
    editedRoom = g_ActRoom.get();
    RefreshView();
}

void CEditorInterface::RestartGameMode() {
    if (!editedRoom)
        return;
    auto copy = std::make_unique<CRoom>(*editedRoom);
    if (gameMode) {
        SwapActive(std::move(copy)).reset();
    } else {
        gameStore.reset();
        editedStore = SwapActive(std::move(copy));
        gameMode = true;
    }
    gameRoom = g_ActRoom.get();
    gameRoom->LoadScripts();
    g_RoomHistory.SetInitial();
    initialFromEditedRoom = false;
    gameRoom->EnterGameMode(false, false, false, false);
    RefreshView();
}

void CEditorInterface::PausedGameMode(bool paused) {
    // The edited room never enters game mode.
    if (!gameMode || !g_ActRoom)
        return;
    if (paused)
        g_ActRoom->LeaveGameMode(false, false);
    else
        g_ActRoom->EnterGameMode(false, false, false, true);
    RefreshView();
}
