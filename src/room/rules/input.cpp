// The room's keyboard, mouse and wheel: a pending direction, mouse steering and critter selection.
// The update cycle turns them into moves when the room is at rest.
#include <array>

#include "app/sound/room_sound.h"
#include "imaging/scene/room_gr_representation.h"
#include "menus/profile/profile.h"
#include "room/active_room.h"
#include "room/rules/rules_support.h"

using namespace rules;

// Turns key, mouse and wheel events into steering state: arrows set pendingDir, a press away from
// any critter sets mouseHeld, and freshInput marks a new or ended request. MoveSnail uses
// freshInput to choose between turning round and crawling on. The mouse position is kept here as a
// room cell, written by MouseMove and read by MouseDown and GetMouseDirection.
int32_t g_MouseCellX = 0;
int32_t g_MouseCellY = 0;
// Number of letters matched so far, from 0 to 15. It is global, so it does not restart with a new
// room object.
int32_t g_KeySequenceStep = 0;

namespace {

// Windows virtual-key codes of the room keys.
enum ERoomKey {
    key_tab = 9,
    key_enter = 13,
    key_space = 32,
    key_left = 37,
    key_up = 38,
    key_right = 39,
    key_down = 40,
    key_1 = 49,
    key_8 = 56,
    key_d = 68,
    key_g = 71,
};

// The fifteen letters of the hidden sequence that counts the room as solved and stops the statistics.
constexpr std::array<char, 15> kHiddenSequence = {'Q', 'U', 'E', 'L', 'P', 'I', 'N', 'S',
                                                  'O', 'L', 'V', 'E', 'S', 'I', 'T'};
// A solved room's end screen waits a moment; the sequence marks the room as solved that long ago.
constexpr int kHiddenSolvedAgo = 50;

constexpr int kGridFadeIn = 70, kGridFadeOut = 35;
constexpr int kDummyFadeIn = 70, kDummyFadeOut = 35;

// A missing callback counts as a bonus that is not available.
bool BonusAvailable(const char* name) {
    return g_RoomServices.isBonusAvailable && g_RoomServices.isBonusAvailable(name);
}

// Callers test the result as a condition, so dir_none must stay zero.
int ArrowDirection(int key) {
    switch (key) {
        case key_left:
            return dir_left;
        case key_up:
            return dir_up;
        case key_right:
            return dir_right;
        case key_down:
            return dir_down;
        default:
            return dir_none;
    }
}

// The critter types of the digit keys 1 to 6.
constexpr int kDigitCritter[6] = {ct_small_fish, ct_big_fish, ct_small_crab, ct_big_crab, ct_seahorse, ct_sea_turtle};

}  // namespace

// Searches in object order without looking at whether the critter is placed or alive; KeyDown
// checks that. Key code 51, the digit 3, gives index 2 and so the first small crab.
CCritter* CRoom::CritterOfDigitKey(int key) const {
    const int digit = key - key_1;
    if (digit >= 0 && digit < 6) {
        for (auto& o : objects)
            if (o->IsCritter() && o->GetCritType() == kDigitCritter[digit])
                return o->AsCritter();
        return nullptr;
    }
    if (digit == 6)
        return GetCritterByChar('a');
    if (digit == 7) {
        int seen = 0;
        // The counter rises only for snails because the type test comes first, so this finds the
        // second snail in the list.
        for (auto& o : objects)
            if (o->IsCritter() && o->GetCritType() == ct_snail && ++seen == 2)
                return o->AsCritter();
    }
    return nullptr;
}

// Returns true when the key was used up by the sequence, and KeyDown then ignores it. None of the
// letters is a room key, so the normal keys keep working.
bool CRoom::AdvanceHiddenSequence(int key) {
    const size_t step = size_t(g_KeySequenceStep);
    const auto letterAt = [](size_t i) { return int(kHiddenSequence[i]); };
    if (step == 0) {
        if (key == letterAt(0)) {
            g_KeySequenceStep = 1;
            return true;
        }
        return false;
    }
    // Once complete, the last letter completes it again.
    const size_t next = step < kHiddenSequence.size() ? step : kHiddenSequence.size() - 1;
    // A wrong key only resets the count and is not tried as a new first letter: after Q, a second
    // Q clears the progress and a third starts again.
    if (key != letterAt(next)) {
        g_KeySequenceStep = 0;
        return false;
    }
    g_KeySequenceStep = int(next + 1);
    if (size_t(g_KeySequenceStep) == kHiddenSequence.size()) {
        if (g_ActProfile)
            g_ActProfile->LockStatistics();
        // The floor of 1 keeps the time positive, as negative means unsolved: at tick 200 this
        // gives 150, at tick 30 it gives 1 instead of -20.
        solvedTime = std::max(gameTime - kHiddenSolvedAgo, 1);
    }
    return true;
}

// Used after a change of critter, so that a held key or button does not carry on steering the new
// one.
void CRoom::ResetSteering() {
    pendingDir = dir_none;
    mouseHeld = false;
    freshInput = true;
}

void CRoom::KeyDown(int key, bool shift, bool, bool) {
    if (AdvanceHiddenSequence(key))
        return;
    // Repeated key messages for a held arrow do not renew freshInput. A snail told to go back
    // therefore turns once and then crawls on, instead of turning again and again.
    if (const int dir = ArrowDirection(key)) {
        if (pendingDir != dir)
            freshInput = true;
        pendingDir = dir;
        return;
    }
    switch (key) {
        case key_tab:
            ActivateRecentCritter();
            ResetSteering();
            return;
        case key_space:
            if (shift)
                ActivatePreviousCritter(true);
            else
                ActivateNextCritter(true);
            ResetSteering();
            return;
        case key_enter:
            if (intro)
                solvedTime = gameTime;
            else if (roomSound)
                roomSound->StopDlg(true, false);
            return;
        case key_g:
            if (!controlDisabled && BonusAvailable("grid")) {
                if (IsGridVisible())
                    FadeOutGrid(gameTime, kGridFadeOut);
                else
                    FadeInGrid(gameTime, kGridFadeIn);
            }
            return;
        // The objects stay faded in while the key is held; KeyUp fades them out.
        case key_d:
            if (!controlDisabled && grRepres && BonusAvailable("dummy"))
                grRepres->FadeInObjects(kDummyFadeIn);
            return;
        default:
            break;
    }
    if (key >= key_1 && key <= key_8) {
        CCritter* c = CritterOfDigitKey(key);
        if (c && c != activeCritter && c->IsPlaced() && c->IsAlive())
            SetActiveCritter(c);
    }
}

void CRoom::KeyUp(int key, bool, bool, bool) {
    if (const int dir = ArrowDirection(key)) {
        // Only the arrow in force is cleared. With left held, then right pressed, releasing left
        // keeps the critter going right.
        if (pendingDir == dir)
            pendingDir = dir_none;
        freshInput = true;
        return;
    }
    if (key == key_d && !controlDisabled && grRepres && BonusAvailable("dummy"))
        grRepres->FadeOutObjects(kDummyFadeOut);
}

void CRoom::MouseMove(int px, int py, int, int, int) {
    const CRoomGrRepresentation* rep = g_ActRoom ? g_ActRoom->GetGrRepres() : nullptr;
    const int dX = rep ? rep->dX : g_CellDX, dY = rep ? rep->dY : g_CellDY;
    const int originX = grRepres ? grRepres->GetWindowPixelX() : 0,
              originY = grRepres ? grRepres->GetWindowPixelY() : 0;
    // A cell size of zero would divide by zero, so the last known cell is kept. With cells 30
    // pixels wide, 95 pixels from the origin is cell 3.
    if (dX != 0 && dY != 0) {
        g_MouseCellX = (px - originX) / dX;
        g_MouseCellY = (py - originY) / dY;
    }
    // A blocked snail tries again as the mouse moves along.
    if (IsClass(activeCritter, cc_snail))
        g_LastFailedCritter = nullptr;
}

void CRoom::MouseDown(int px, int py, int a, int b, int c, int) {
    freshInput = true;
    // The cell must be current before the lookup below, as the press may come without a preceding
    // move.
    MouseMove(px, py, a, b, c);
    CCritter* clicked = GetCritterAt(g_MouseCellX, g_MouseCellY);
    if (clicked) {
        SetActiveCritter(clicked);
        mouseHeld = false;
        pendingDir = dir_none;
    } else {
        mouseHeld = true;
    }
}

void CRoom::MouseUp(int px, int py, int a, int b, int c, int) {
    mouseHeld = false;
    freshInput = true;
    MouseMove(px, py, a, b, c);
}

void CRoom::MouseWheel(int delta, int, int, int) {
    CCritter* c = activeCritter;
    if (delta > 0) {
        // Running past the last live critter leaves null, which wraps round to the first; the
        // other branch wraps the opposite way.
        NextLiveCritter(c);
        if (!c)
            c = FirstLiveCritter();
    } else {
        PrevLiveCritter(c);
        if (!c)
            c = LastLiveCritter();
    }
    SetActiveCritter(c);
    ResetSteering();
}

// Returns the main direction and puts a fallback in second, which stays dir_none except for a fish
// with the mouse diagonal to it.
int CRoom::GetMouseDirection(int& second) {
    second = dir_none;
    CCritter* c = activeCritter;
    if (!c || !c->IsPlaced())
        return dir_none;
    const int x = c->GetX(), y = c->GetY(), x2 = x + ShapeW(c), y2 = y + ShapeH(c);
    const int mx = g_MouseCellX, my = g_MouseCellY;
    if (c->GetCritClass() == cc_snail) {
        // Along the surface; a mouse on the snail itself keeps it going the way it looks.
        switch (c->stickDir) {
            // For a snail one cell wide at column 4, a mouse in column 4 gives left when it looks
            // left and right when it looks right. On a ceiling the test is mirrored, because
            // looking right there means crawling left.
            case dir_down:
                return (c->lookDir == dir_left ? mx >= x2 : mx >= x) ? dir_right : dir_left;
            case dir_up:
                return (c->lookDir == dir_right ? mx >= x2 : mx >= x) ? dir_right : dir_left;
            case dir_left:
                return (c->lookDir == dir_left ? my >= y2 : my >= y) ? dir_down : dir_up;
            case dir_right:
                return (c->lookDir == dir_right ? my >= y2 : my >= y) ? dir_down : dir_up;
            default:
                return dir_none;
        }
    }
    // Sideways goes before vertical. For a fish in columns 4 to 6 with its top in row 2, a mouse
    // at column 9, row 0 gives right, with up as second.
    int dir = dir_none;
    if (mx < x)
        dir = dir_left;
    else if (mx >= x2)
        dir = dir_right;
    else if (my < y)
        return dir_up;
    else if (my >= y2)
        return dir_down;
    else
        return dir_none;
    // A fish tries the vertical part when the horizontal step fails.
    if (c->GetCritClass() == cc_fish) {
        if (my < y)
            second = dir_up;
        else if (my >= y2)
            second = dir_down;
    }
    return dir;
}
