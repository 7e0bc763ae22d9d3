// The interface's input: presses on its controls, critter icons and pearls, the release that
// performs a pressed control, and its keys. What it does not take goes on to the room.
#include "app/board.h"
#include "app/game_interface.h"
#include "framework/key_codes.h"
#include "menus/profile/room_stats.h"
#include "room/active_room.h"
#include "room/model/critter.h"
#include "room/model/move_replay.h"
#include "room/model/room.h"

namespace {

// The button row's slots; slot 3 stays free.
struct SButtonSlot {
    CGameInterface::EControl control;
    int slot;
};
// Must agree with kButtons in the drawing file, which places the visible buttons by the same
// slots.
constexpr SButtonSlot kButtonSlots[] = {
    {CGameInterface::gc_undo, 0},
    {CGameInterface::gc_restart, 1},
    {CGameInterface::gc_options, 2},
    {CGameInterface::gc_exit, 4},
};

// The replay column, top to bottom, by its offset from the view's middle in 40-pixel steps.
struct SReplaySlot {
    CGameInterface::EControl control;
    int k;
};
constexpr SReplaySlot kReplaySlots[] = {
    {CGameInterface::gc_faster, -1},
    {CGameInterface::gc_play_pause, 0},
    {CGameInterface::gc_slower, 1},
};

// PressCritter compares with exactly these counts. A count of 2 or -2 does nothing to a critter,
// though its icon still takes the press.
constexpr int kLeftClick = 1;
constexpr int kRightClick = -1;
constexpr int kKeyR = 'R';

}  // namespace

// Only marks the control and plays the click; the action follows in MouseUp. The click count is
// not passed in, so either mouse button works.
bool CGameInterface::PressControl(const SInterfaceLayout& l, int pressX) {
    const int y = board->GetLastMouseY();
    for (const SButtonSlot& b : kButtonSlots) {
        // Undo has no meaning while the moves replay themselves.
        if (b.control == gc_undo && l.moveReplay)
            continue;
        if (IsOverButton(l, b.slot, pressX, y)) {
            pressed[b.control] = true;
            PlayInterfaceSound(kClickSound);
            return true;
        }
    }
    // The replay controls exist only during a replay. Otherwise the press is left for the critter
    // icons, which MouseDown tries next.
    if (!l.moveReplay)
        return false;
    const int x = board->GetLastMouseX();
    for (const SReplaySlot& r : kReplaySlots)
        if (IsOverReplayControl(l, r.k, x, y)) {
            pressed[r.control] = true;
            PlayInterfaceSound(kClickSound);
            return true;
        }
    return false;
}

bool CGameInterface::PressCritter(const SInterfaceLayout& l, int clickCount) {
    CRoom* room = g_ActRoom.get();
    if (!room)
        return false;
    // The same position and hit test as for the hover ring in drawing, so the icon that lights up
    // is the one that takes the press.
    const int x = board->GetLastMouseX(), y = board->GetLastMouseY();
    for (size_t i = 0; i < room->critters.size(); ++i) {
        if (!IsOverCritterIcon(l, int(i), x, y))
            continue;
        CCritter* critter = room->critters[i];
        if (clickCount == kLeftClick) {
            // A critter that is dead, not placed or already active cannot be chosen. The press is
            // still taken, so it does not reach the room behind the icon.
            if (critter->IsPlaced() && !critter->IsDead() && critter != room->GetActiveCritter()) {
                room->SetActiveCritter(critter);
                PlayInterfaceSound(kClickSound);
            }
        } else if (clickCount == kRightClick) {
            const int index = critter->index;
            // The mark has to be set before ActivateNextCritter is called, because the room skips
            // disabled critters when it chooses.
            SetCritterDisabled(index, !IsCritterDisabled(index));
            if (critter == room->GetActiveCritter()) {
                room->ActivateNextCritter(true);
                // No other critter could take over: the only one is never locked out.
                if (room->GetActiveCritter() == critter) {
                    SetCritterDisabled(index, false);
                    return true;
                }
            }
            PlayInterfaceSound(kClickSound);
        }
        return true;
    }
    return false;
}

// Works in two presses: the first selects a pearl, and another on the selected one loads it with
// the left button or deletes it with the right. With pearl 0 selected, a press on pearl 2 only
// makes 2 current.
bool CGameInterface::PressPearl(const SInterfaceLayout& l, int clickCount) {
    const int pearl = PearlAt(l, board->GetLastMouseX(), board->GetLastMouseY());
    CRoomStats* record = CurrentRecord();
    if (pearl < 0 || !record)
        return false;
    if (pearl == record->currentSave) {
        if (clickCount > 0)
            LoadPosition();
        else if (clickCount < 0)
            DeletePosition();
    } else if (!AnimationRuns()) {
        // The selection stays as it is while a save, load or delete animation runs; the press is
        // taken all the same.
        record->currentSave = pearl;
    }
    return true;
}

bool CGameInterface::MouseDown(int x, int, int clickCount) {
    // Taken without effect, so that a click on the menu, or before the first draw, does not move
    // anything in the room.
    if (menuShown || !imagesLoaded)
        return true;
    // With the controls off nothing is drawn to press, so every press goes on to the room.
    if (!controlsOn || !board)
        return false;
    const SInterfaceLayout l = ComputeLayout(false);
    if (PressControl(l, x))
        return true;
    // During a replay neither critter icons nor pearls are drawn, so they must not react either.
    if (l.moveReplay)
        return false;
    if (PressCritter(l, clickCount) || PressPearl(l, clickCount))
        return true;
    if (IsOverSaveControl(l, board->GetLastMouseX(), board->GetLastMouseY())) {
        SavePosition();
        return true;
    }
    return false;
}

bool CGameInterface::MouseUp(int, int, int) {
    if (menuShown)
        return true;
    // One release performs one control, the first in the order of EControl. The place of the
    // release does not matter: moving off the button does not cancel it.
    for (int c = 0; c < gc_count; ++c)
        if (pressed[size_t(c)]) {
            // Cleared before the action. When the action opens the menu, later releases return
            // above without reaching this loop, and the button would stay pressed.
            pressed[size_t(c)] = false;
            Perform(EControl(c));
            return true;
        }
    return false;
}

bool CGameInterface::MouseWheel(int delta) {
    if (!menuShown)
        return false;
    MenuWheel(delta);
    return true;
}

// Speeds double and halve, as in 1, 2, 4. The tests come first, so a press at either end changes
// nothing and the speed never falls below 1 by halving.
void CGameInterface::ChangeReplaySpeed(bool faster) {
    if (faster && g_ReplaySpeed < kMaxMoveReplaySpeed)
        g_ReplaySpeed *= 2;
    else if (!faster && g_ReplaySpeed > 1)
        g_ReplaySpeed /= 2;
}

void CGameInterface::PlayOrPauseReplay() {
    // A replay that has come to a stop short of a solution plays again from its first move.
    if (g_ReplayRunning && g_ActRoom && g_ActRoom->HasReplayedAllMovesUnsolved())
        Restart();
    g_ReplayRunning = !g_ReplayRunning;
}

void CGameInterface::Perform(EControl control) {
    switch (control) {
        case gc_undo:
            if (board)
                board->UndoMove();
            break;
        case gc_restart:
            Restart();
            break;
        case gc_options:
            ShowMenu();
            break;
        case gc_exit:
            LeaveRoom();
            break;
        case gc_faster:
            ChangeReplaySpeed(true);
            break;
        case gc_slower:
            ChangeReplaySpeed(false);
            break;
        case gc_play_pause:
            PlayOrPauseReplay();
            break;
        case gc_count:
            break;
    }
}

bool CGameInterface::KeyDown(int key, bool shift, bool control, bool alt) {
    if (menuShown) {
        MenuKeyDown(key, shift, control, alt);
        return true;
    }
    // A replay step of -1 means that no move replay is going on.
    const bool moveReplay = g_ReplayStep != -1;
    switch (key) {
        case Sexy::KEYCODE_BACK:
            // The key counts as taken even with the controls off, so the room does not get it; R,
            // F2 and F3 behave the same.
            if (controlsOn && board)
                board->UndoMove();
            return true;
        case Sexy::KEYCODE_ESCAPE:
            // Not tied to controlsOn: an intro room, which has no buttons, can be left this way.
            LeaveRoom();
            return true;
        case Sexy::KEYCODE_SPACE:
            if (moveReplay)
                PlayOrPauseReplay();
            // Outside a replay the space bar and the arrow keys are reported as not taken and go
            // on to the room.
            return moveReplay;
        case Sexy::KEYCODE_LEFT:
        case Sexy::KEYCODE_DOWN:
        case Sexy::KEYCODE_SUBTRACT:
            if (moveReplay)
                ChangeReplaySpeed(false);
            return moveReplay;
        case Sexy::KEYCODE_UP:
        case Sexy::KEYCODE_RIGHT:
        case Sexy::KEYCODE_ADD:
            if (moveReplay)
                ChangeReplaySpeed(true);
            return moveReplay;
        case kKeyR:
            if (controlsOn)
                Restart();
            return true;
        case Sexy::KEYCODE_F2:
            if (controlsOn)
                SavePosition();
            return true;
        case Sexy::KEYCODE_F3:
            if (controlsOn)
                LoadPosition();
            return true;
        default:
            return false;
    }
}

bool CGameInterface::KeyUp(int key, bool shift, bool control, bool alt) {
    if (!menuShown)
        return false;
    MenuKeyUp(key, shift, control, alt);
    return true;
}
