// The room view's input: by screen mode to the screen's object, in room play to the in-room
// interface and the room, plus the keys the room view handles itself (session replay controls,
// undo, and the debug overlay keys of the editor).
#include "app/board.h"
#include "app/board_screen.h"
#include "app/picture_puzzle.h"
#include "app/slideshow.h"
#include "framework/key_codes.h"
#include "framework/widget_manager.h"
#include "room/active_room.h"
#include "room/history/room_history.h"
#include "room/history/session_recorder.h"
#include "room/model/room.h"
#include "scripting/script_host.h"

namespace {

// The overlay mode of each debug key (held with Control and Shift).
struct SDebugKey {
    // A key code, compared with the code KeyDown passes on, not a typed character; KeyChar ignores
    // its input.
    int key;
    int overlayMode;
};
// The first entry turns the overlay off; the others each select one view. DebugKeys scans the
// whole table, so a key should stand in it only once: of two entries for one key the later would
// win.
constexpr SDebugKey kDebugKeys[] = {
    {'Z', CScriptHost::dv_off},
    {'X', CScriptHost::dv_locals},
    {'C', CScriptHost::dv_globals},
    {'V', CScriptHost::dv_ignored},
};

// The room takes mouse presses as a button number and a click count.
constexpr int kRoomButtonLeft = 1;
constexpr int kRoomButtonRight = 2;
constexpr int kRoomButtonMiddle = 3;

// The sign of the click count carries the button. The middle value is tested first so that it is
// recognised whatever its sign; of the rest, a negative count is the right button and zero or more
// the left. A count of 2 thus gives 1 (left).
int RoomButtonOf(int clickCount) {
    if (clickCount == Sexy::kMiddleClickCount)
        return kRoomButtonMiddle;
    return clickCount < 0 ? kRoomButtonRight : kRoomButtonLeft;
}

// Packs the modifiers into bits: shift is 1, control 2, alt 4, so shift with alt gives 5.
int ModifiersOf(bool shift, bool control, bool alt) {
    return (shift ? 1 : 0) | (control ? 2 : 0) | (alt ? 4 : 0);
}

// The handlers use g_ActRoom without a further test once this has returned true, so it must be
// asked before they touch the room.
bool RoomInputOpen() {
    return g_ActRoom && !IsReplayingSession();
}

// Any step but -1 counts, so a move replay that is paused, or still at step 0, also keeps input
// from the room.
bool MoveReplayRuns() {
    return g_ReplayStep != -1;
}

}  // namespace

// ---- widget operations ----

void CBoard::KeyChar(char) {}

// Modifiers are read from the widget manager when the event arrives. Without a manager they all
// count as released, and the key is still handled.
void CBoard::KeyDown(Sexy::KeyCode key) {
    const Sexy::WidgetManager* m = GetWidgetManager();
    HandleKeyDown(int(key), m && m->IsShiftDown(), m && m->IsControlDown(), m && m->IsAltDown());
}

void CBoard::KeyUp(Sexy::KeyCode key) {
    const Sexy::WidgetManager* m = GetWidgetManager();
    HandleKeyUp(int(key), m && m->IsShiftDown(), m && m->IsControlDown(), m && m->IsAltDown());
}

void CBoard::MouseMove(int x, int y) {
    const Sexy::WidgetManager* m = GetWidgetManager();
    HandleMouseMove(x, y, m && m->IsShiftDown(), m && m->IsControlDown(), m && m->IsAltDown());
}

// A drag is handled as a plain move; the room is not told of a held button, since HandleMouseMove
// passes 0 for it.
void CBoard::MouseDrag(int x, int y) {
    MouseMove(x, y);
}

// The click count goes on unchanged because it also tells the button, which RoomButtonOf works out
// later.
void CBoard::MouseDownClicks(int x, int y, int clickCount) {
    Widget::MouseDownClicks(x, y, clickCount);
    const Sexy::WidgetManager* m = GetWidgetManager();
    HandleMouseDown(x, y, clickCount, m && m->IsShiftDown(), m && m->IsControlDown(), m && m->IsAltDown());
}

void CBoard::MouseUpClicks(int x, int y, int clickCount) {
    Widget::MouseUpClicks(x, y, clickCount);
    const Sexy::WidgetManager* m = GetWidgetManager();
    HandleMouseUp(x, y, clickCount, m && m->IsShiftDown(), m && m->IsControlDown(), m && m->IsAltDown());
}

void CBoard::MouseWheel(int delta) {
    const Sexy::WidgetManager* m = GetWidgetManager();
    HandleMouseWheel(delta, m && m->IsShiftDown(), m && m->IsControlDown(), m && m->IsAltDown());
}

// ---- handlers ----

void CBoard::HandleMouseMove(int x, int y, bool shift, bool control, bool alt) {
    // Stored before any test, so the last position stays current during a slideshow and in modes
    // that ignore moves.
    lastMouseX = x;
    lastMouseY = y;
    if (SlideshowActive())
        return;
    switch (mode) {
        case sm_campaign:
            if (CBoardScreen* screen = ScreenOfMode(mode))
                screen->MouseMove(x, y);
            break;
        case sm_puzzle:
            if (puzzle)
                puzzle->MouseMove(x, y);
            break;
        case sm_room:
            // During a move replay the interface gets no moves from here either, whereas
            // HandleMouseDown still offers it presses.
            if (!RoomInputOpen() || MoveReplayRuns())
                break;
            // The interface is asked first, even with its menu shown, so the menu itself can
            // follow the mouse. The room gets the move only if the interface did not take it and
            // no menu is shown.
            if (roomInterface && (roomInterface->MouseMove(x, y) || roomInterface->IsMenuShown()))
                break;
            g_ActRoom->MouseMove(x, y, 0, ModifiersOf(shift, control, alt), 0);
            break;
        default:
            break;
    }
}

void CBoard::HandleMouseDown(int x, int y, int clickCount, bool shift, bool control, bool alt) {
    if (SlideshowActive()) {
        slideshow->MouseDown();
        return;
    }
    switch (mode) {
        case sm_logo:
        case sm_campaign:
            if (CBoardScreen* screen = ScreenOfMode(mode))
                screen->MouseDown(x, y, clickCount);
            break;
        case sm_puzzle:
            // The puzzle may close itself (and so be deleted) in here.
            if (puzzle)
                puzzle->MouseDown(x, y, clickCount);
            break;
        case sm_room:
            // In a session replay a press anywhere, with any button, works the replay. It is
            // caught before RoomInputOpen, which is false during such a replay and would drop it.
            if (g_ActRoom && IsReplayingSession()) {
                ReplayPress();
                break;
            }
            if (!RoomInputOpen())
                break;
            // The interface may leave or restart the room in here, and g_ActRoom is not tested
            // again below. A handler that removes the room must therefore return true.
            if (roomInterface && roomInterface->MouseDown(x, y, clickCount))
                break;
            // Tested only after the interface had its turn, so the interface can still be pressed
            // during a move replay while the room stays out of reach. The button is passed twice
            // for a press; a release passes 0 in the second place.
            if (!MoveReplayRuns())
                g_ActRoom->MouseDown(x, y, RoomButtonOf(clickCount), RoomButtonOf(clickCount),
                                     ModifiersOf(shift, control, alt), Sexy::ClicksOfClickCount(clickCount));
            break;
        default:
            break;
    }
}

void CBoard::HandleMouseUp(int x, int y, int clickCount, bool shift, bool control, bool alt) {
    if (SlideshowActive())
        return;
    switch (mode) {
        case sm_campaign:
            if (CBoardScreen* screen = ScreenOfMode(mode))
                screen->MouseUp(x, y, clickCount);
            break;
        case sm_puzzle:
            if (puzzle)
                puzzle->MouseUp(x, y, clickCount);
            break;
        case sm_room:
            if (!RoomInputOpen())
                break;
            // As with a press, an interface that takes the release must return true, or the room
            // gets it as well.
            if (roomInterface && roomInterface->MouseUp(x, y, clickCount))
                break;
            if (!MoveReplayRuns())
                g_ActRoom->MouseUp(x, y, RoomButtonOf(clickCount), 0, ModifiersOf(shift, control, alt),
                                   Sexy::ClicksOfClickCount(clickCount));
            break;
        default:
            break;
    }
}

void CBoard::HandleMouseWheel(int delta, bool shift, bool control, bool alt) {
    if (SlideshowActive())
        return;
    switch (mode) {
        case sm_main_menu:
            if (mainMenu)
                mainMenu->MouseWheel(delta);
            break;
        case sm_room:
            if (!RoomInputOpen() || MoveReplayRuns())
                break;
            // The wheel follows the rule of mouse moves: a shown menu blocks the room even when
            // the interface did not use the turn.
            if (roomInterface && (roomInterface->MouseWheel(delta) || roomInterface->IsMenuShown()))
                break;
            g_ActRoom->MouseWheel(delta, 0, ModifiersOf(shift, control, alt), 0);
            break;
        default:
            break;
    }
}

void CBoard::HandleKeyDown(int key, bool shift, bool control, bool alt) {
    // The player takes every key; not even the debug keys pass.
    if (SlideshowActive()) {
        slideshow->KeyDown(key);
        return;
    }
    switch (mode) {
        case sm_logo:
        case sm_main_menu:
        case sm_campaign:
            if (CBoardScreen* screen = ScreenOfMode(mode))
                screen->KeyDown(key, shift, control, alt);
            break;
        case sm_puzzle:
            if (puzzle)
                puzzle->KeyDown(key);
            break;
        case sm_room:
            // Without a room there is nothing to play, and no debug keys either.
            if (!g_ActRoom)
                return;
            // The two kinds of replay differ here: a session replay has keys of its own and
            // bypasses the interface, while a move replay goes through RoomKeyDown.
            if (IsReplayingSession())
                ReplayKeyDown(key);
            else
                RoomKeyDown(key, shift, control, alt);
            break;
        default:
            break;
    }
    // Reached whether or not the key was used above, so a debug combination also goes to the
    // current screen or the room. The room may be gone by now; DebugKeys does not need it.
    DebugKeys(key, shift, control);
}

void CBoard::HandleKeyUp(int key, bool shift, bool control, bool alt) {
    if (SlideshowActive())
        return;
    switch (mode) {
        case sm_main_menu:
        case sm_campaign:
            if (CBoardScreen* screen = ScreenOfMode(mode))
                screen->KeyUp(key, shift, control, alt);
            break;
        case sm_room:
            // Releases are dropped in both kinds of replay, before the interface is asked.
            if (!RoomInputOpen() || MoveReplayRuns())
                break;
            if (roomInterface && (roomInterface->KeyUp(key, shift, control, alt) || roomInterface->IsMenuShown()))
                break;
            g_ActRoom->KeyUp(key, shift, control, alt);
            break;
        default:
            break;
    }
}

// ---- room play ----

void CBoard::RoomKeyDown(int key, bool shift, bool control, bool alt) {
    // With an interface, undo by Backspace is not handled here: the interface sees each key first,
    // and the room gets what it declines, unless a move replay runs.
    if (roomInterface) {
        if (!roomInterface->KeyDown(key, shift, control, alt) && !MoveReplayRuns())
            g_ActRoom->KeyDown(key, shift, control, alt);
        return;
    }
    // Only reached without an interface. The key is used up here and never gets to the room.
    if (key == Sexy::KEYCODE_BACK) {
        UndoMove();
        return;
    }
    g_ActRoom->KeyDown(key, shift, control, alt);
}

void CBoard::UndoMove() {
    // A room being edited has no moves to undo: stepping back would replace it by a played state.
    if (MoveReplayRuns() || !g_ActRoom || !g_ActRoom->InGameMode())
        return;
    // The undo is itself an event of the recorded session, written before the step is taken.
    if (g_SessionRecorder && g_SessionRecorder->IsRecording())
        g_SessionRecorder->RecordEvent(sc_undo);
    // Counted before the step, because StepBack can put another room into g_ActRoom.
    if (g_ActRoom)
        g_ActRoom->CountUndo();
    g_RoomHistory.StepBack(1);
}

// Shared by the mouse and the space key. While the session runs it toggles between playing and
// paused; once finished, it moves on to the next session.
void CBoard::ReplayPress() {
    CSessionRecorder* recorder = g_SessionRecorder;
    if (!recorder)
        return;
    if (recorder->IsReplayFinished()) {
        recorder->PlayNextSession();
        // Asked again after PlayNextSession: if no session is being replayed now, the view goes to
        // the map; otherwise the room is restarted so that the new session begins from the room's
        // start.
        if (!IsReplayingSession())
            SetMode(sm_campaign);
        else if (g_BoardServices.restartRoom)
            g_BoardServices.restartRoom();
        return;
    }
    recorder->SetPlaying(!recorder->IsPlaying());
    recorder->UpdateStatusText();
}

// Only the speed keys break out of the switch and reach the text update; the other cases return.
void CBoard::ReplayKeyDown(int key) {
    CSessionRecorder* recorder = g_SessionRecorder;
    if (!recorder)
        return;
    switch (key) {
        case Sexy::KEYCODE_SPACE:
            ReplayPress();
            return;
        case Sexy::KEYCODE_ESCAPE:
            if (g_BoardServices.leaveRoom)
                g_BoardServices.leaveRoom(false, false);
            // `recorder` must not be used after this, which is why the case returns instead of
            // breaking.
            DeleteSessionRecorder();
            return;
        case Sexy::KEYCODE_LEFT:
        case Sexy::KEYCODE_DOWN:
        case Sexy::KEYCODE_SUBTRACT:
            // Halves down to 1 and no further: 8 becomes 4, 2, then 1, which fails the test and
            // stays.
            if (g_GameSpeedFactor >= 2)
                g_GameSpeedFactor /= 2;
            break;
        case Sexy::KEYCODE_UP:
        case Sexy::KEYCODE_RIGHT:
        case Sexy::KEYCODE_ADD:
            // The test comes before the doubling. Starting from 1, the speed keeps within the
            // limit if that is a power of two; a limit of 6 would let 4 go on to 8.
            if (g_GameSpeedFactor < kMaxSessionReplaySpeed)
                g_GameSpeedFactor *= 2;
            break;
        case 'P':
            // Ends the replay but keeps the room as the replay has brought it, unlike Escape,
            // which leaves the room.
            DeleteSessionRecorder();
            if (g_ActRoom)
                g_ActRoom->ActivateNextCritter(false);
            return;
        default:
            return;
    }
    recorder->UpdateSpeedText();
}

void CBoard::DebugKeys(int key, bool shift, bool control) {
    // Shift and Control are both required, along with the editor flag and a script host.
    if (!editorFlag || !shift || !control || !g_ScriptHost)
        return;
    for (const SDebugKey& k : kDebugKeys)
        if (k.key == key)
            g_ScriptHost->debugViewMode = k.overlayMode;
}
