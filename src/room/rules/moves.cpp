// The rule book of one critter step, by critter class: fish swim and turn, snails crawl along the
// surface they cling to, crabs walk, climb one-cell steps and jump down one-cell drops.
#include "graphics/representation/gr_representation.h"
#include "room/rules/rules_support.h"

using namespace rules;

namespace {

// Base durations of the steps, in ticks before the speed scaling.
constexpr int kFishTurn = 36;
constexpr int kStepFree = 15;
constexpr int kStepPushing = 25;
constexpr int kClimbFree = 20;
constexpr int kClimbPushing = 30;
constexpr int kBigCrabExtra = 10;
constexpr int kSnailTurn = 30;
constexpr int kSnailInnerCorner = 25;
constexpr int kSnailOuterCorner = 30;
// Not scaled by the game speed.
constexpr int kSnailStraight = 20;

// Forward direction of a snail by the side it clings to, for lookDir left (1) and right (2).
constexpr int kSnailForward[2][dir_count] = {
    {dir_none, dir_up, dir_down, dir_right, dir_left},
    {dir_none, dir_down, dir_up, dir_left, dir_right},
};

bool IsRowEmpty(const CRoom& room, int x, int width, int y) {
    for (int i = 0; i < width; ++i)
        if (room.GetObjectAt(x + i, y))
            return false;
    return true;
}

}  // namespace

int CRoom::SnailForward(const CCritter& snail) {
    const int look = snail.lookDir == dir_right ? 1 : 0;
    return kSnailForward[look][ValidDir(snail.stickDir)];
}

int CRoom::ScaledDuration(const CCritter* critter, int base) const {
    // Scripted moves run at the pace of the order chain's last digit.
    if (controlDisabled)
        return ((critter ? critter->orderDigit : 1) + 1) / 2 * base;
    return (5 - GameSpeedSetting()) * base / 3;
}

bool CRoom::CritterMoveAttempt(CCritter* c, int dir, bool /*unused*/, bool countMove) {
    if (!c)
        return false;
    dir = ValidDir(dir);
    if (dir == dir_none)
        return false;
    if (c == activeCritter)
        RememberMovedCritter();
    bool moved = false;
    switch (c->GetCritClass()) {
        case cc_fish:
            moved = MoveFish(c, dir, countMove);
            break;
        case cc_snail:
            moved = MoveSnail(c, dir, countMove);
            break;
        case cc_crab:
            moved = MoveCrab(c, dir, countMove);
            break;
        default:
            break;
    }
    // Any step, the player's or a script's, may clear the way for a move refused before.
    if (moved)
        g_LastFailedCritter = nullptr;
    return moved;
}

bool CRoom::MoveFish(CCritter* c, int dir, bool countMove) {
    if (dir == Opposite(c->lookDir)) {
        // A turn is shown but not counted.
        c->lookDir = dir;
        const int duration = ScaledDuration(c, kFishTurn);
        StartMotionDir(as_turning, dir, duration, c);
        StartAnim(c, as_turning, dir, duration, gameTime);
        return true;
    }
    bool pushed = false;
    if (!CanTryToEnter(c, c->GetX() + DX(dir), c->GetY() + DY(dir)) || !CanCritterMove(c, dir, false, pushed))
        return false;
    if (pushed)
        worldChanged = true;
    const int duration = ScaledDuration(c, pushed ? kStepPushing : kStepFree);
    StartMove(dir, pushed ? as_pushing : as_moving_freely, duration, c, false);
    if (countMove)
        RecordMove(c, dir);
    if (dir == dir_up || dir == dir_down) {
        // What rests on the fish, or is pressed under it, follows in the same time.
        for (auto& o : objects)
            if (o->IsPlaced()) {
                o->falling = false;
                o->moveMark = false;
            }
        bool died = false;
        if (TestFall(dir, died)) {
            worldChanged = true;
            StartMove(dir, as_pushed, duration, c, false);
        }
        UpdateFloatGroups();
    }
    return true;
}

bool CRoom::MoveSnail(CCritter* c, int dir, bool countMove) {
    const int forward = SnailForward(*c);
    const int back = Opposite(forward);
    if (dir == back && freshInput) {
        freshInput = false;
        c->lookDir = Opposite(c->lookDir);
        const int duration = ScaledDuration(c, kSnailTurn);
        StartMotionDir(as_turning, c->lookDir, duration, c);
        StartAnim(c, as_turning, c->lookDir, duration, gameTime);
        return true;
    }
    // Any other direction means: go on along the surface.
    freshInput = false;
    if (forward == dir_none || !ObjectStickedToSnail(c))
        return false;
    const int side = ValidDir(c->stickDir);
    const int fx = c->GetX() + kDX[forward], fy = c->GetY() + kDY[forward];
    const int ax = fx + kDX[side], ay = fy + kDY[side];

    if (CRoomObject* ahead = GetObjectAt(fx, fy)) {
        // Inner corner: climb onto the obstacle's face without leaving the cell.
        if (ahead->IsCritter())
            return false;
        c->stickDir = forward;
        const int duration = ScaledDuration(c, kSnailInnerCorner);
        StartMotion(as_rotating_inner, duration, c);
        StartAnim(c, as_rotating_inner, dir_none, duration, gameTime);
    } else if (CRoomObject* diagonal = GetObjectAt(ax, ay)) {
        // Straight on: the surface goes on under the next cell.
        if (diagonal->IsCritter())
            return false;
        MoveObjectTo(c, fx, fy);
        StartMotionDir(as_moving_freely, forward, kSnailStraight, c);
        StartAnim(c, as_moving_freely, forward, kSnailStraight, gameTime);
    } else {
        // Outer corner: around the edge, clinging to the face it came along.
        MoveObjectTo(c, ax, ay);
        c->stickDir = back;
        const int duration = ScaledDuration(c, kSnailOuterCorner);
        StartMotion(as_rotating_outer, duration, c);
        StartAnim(c, as_rotating_outer, dir_none, duration, gameTime);
    }
    if (countMove)
        RecordMove(c, c->lookDir);
    return true;
}

bool CRoom::MoveCrab(CCritter* c, int dir, bool countMove) {
    if (!IsHorizontal(dir))
        return false;
    const int extra = c->GetCritType() == ct_big_crab ? kBigCrabExtra : 0;
    bool pushed = false;
    if (CanCritterMove(c, dir, false, pushed)) {
        if (pushed)
            worldChanged = true;
        const int duration = ScaledDuration(c, (pushed ? kStepPushing : kStepFree) + extra);
        StartMove(dir, pushed ? as_pushing : as_moving_freely, duration, c, false);
        if (countMove)
            RecordMove(c, dir);
        // A drop of exactly one row: the crab jumps off and lands when this step ends.
        const int below = c->GetY() + ShapeH(c);
        if (IsRowEmpty(*this, c->GetX(), ShapeW(c), below) && !IsRowEmpty(*this, c->GetX(), ShapeW(c), below + 1)) {
            const int jump = pushed ? as_jumping_off_pushing : as_jumping_off;
            motionKind = jump;
            if (CGrRepresentation* r = c->GetGrRepres())
                r->animState = as_none;
            StartAnim(c, jump, dir, duration, gameTime);
        }
        return true;
    }
    return StartCrabClimb(c, dir, extra, countMove);
}

bool CRoom::StartCrabClimb(CCritter* c, int dir, int extra, bool countMove) {
    bool pushed = false;
    if (!CanCritterMove(c, dir_up, false, pushed))
        return false;
    const int stepX = dir == dir_left ? c->GetX() - 1 : c->GetX() + ShapeW(c);
    const CRoomObject* step = GetObjectAt(stepX, c->GetY() + ShapeH(c) - 1);
    if (!step || step->moveMark)
        return false;

    for (auto& o : objects)
        if (o->IsPlaced())
            o->StorePos();
    const int state = pushed ? as_jumping_up_pushing : as_jumping_up;
    if (pushed)
        worldChanged = true;
    const int duration = ScaledDuration(c, (pushed ? kClimbPushing : kClimbFree) + extra);
    // The lift; the active crab's own animation is started below, with the sideways direction.
    StartMove(dir_up, state, duration, c, true);
    if (pushed) {
        bool died = false;
        if (TestFall(dir_up, died))
            StartMove(dir_up, state, duration, c, false);
    }
    if (CanCritterMove(c, dir, true, pushed)) {
        StartMotionDir(state, dir, duration, c);
        StartAnim(c, state, dir, duration, gameTime);
        if (countMove)
            RecordMove(c, dir);
        return true;
    }
    // The sideways half cannot follow: undo the lift.
    for (auto& o : objects)
        if (o->IsPlaced()) {
            o->RestorePos();
            if (CGrRepresentation* r = o->GetGrRepres())
                r->animState = as_none;
        }
    worldChanged = false;
    StartMotion(as_none, 0, nullptr);
    RebuildGrid();
    return false;
}

bool CRoom::ContinueCrabClimb() {
    CCritter* c = motionObject ? motionObject->AsCritter() : nullptr;
    if (!IsLive(c))
        return false;
    const int dir = motionDir;
    const int extra = c->GetCritType() == ct_big_crab ? kBigCrabExtra : 0;
    bool pushed = false;
    if (!CanCritterMove(c, dir, true, pushed))
        return false;
    if (pushed)
        worldChanged = true;
    const int duration = ScaledDuration(c, (pushed ? kClimbPushing : kClimbFree) + extra);
    StartMove(dir, pushed ? as_jumping_side_pushing : as_jumping_side, duration, c, false);
    return true;
}
