// One tick of the room: timers and presentation first, then the rules of play as a small state
// machine around the timed action (the motion).
//
// While a step or a fall animates, the rules wait. When it ends the room settles: end events, stars,
// beams, deaths, exits and goals, then whatever follows from the new position (a climb's second
// half, a crab's landing, falls, death animations). Only a room at rest takes the next move, from
// the player, a move replay or a recorded session.
#include "app/settings.h"
#include "app/sound/room_sound.h"
#include "framework/random.h"
#include "graphics/representation/gr_representation.h"
#include "imaging/scene/room_gr_representation.h"
#include "lua_utils/script_utils.h"
#include "menus/profile/room_counters.h"
#include "room/active_room.h"
#include "room/history/room_history.h"
#include "room/history/session_recorder.h"
#include "room/model/move_replay.h"
#include "room/rules/rules_support.h"
#include "scripting/script_host.h"

using namespace rules;

namespace {

// Plain moves merged into one undo step after a kept snapshot.
constexpr int kKeptSnapshotCredit = 8;
constexpr int kCrabLandingTicks = 20;
constexpr int kFallTicks = 5;

}  // namespace

void CRoom::Update() {
    TickScripts();
    TickIdleChitChat();
    if (solveCountdown != -1 && --solveCountdown == 0)
        solvedTime = gameTime;
    ++gameTime;
    if (g_ReplayStep == -1)
        CountRoomStatistic(ERoomCounter::playTime);
    if (g_SessionRecorder)
        g_SessionRecorder->Tick();
    if (roomSound)
        roomSound->ProcessFinishedTalks();
    UpdateSpeechAndSoundWaits();
    if (!IsReplayingSession() && g_ReplayStep == -1) {
        UpdateBeamParticles(gameTime);
        if (grRepres)
            grRepres->UpdateBubbles();
    }
    if (grRepres)
        grRepres->StepSubtitleBox();
    UpdateAttentionStates();

    // The editor and a paused room run no rules; their animations still end.
    if (!gameMode || RunRules())
        EndOfTick();
    DestroyRemovedObjects();
}

void CRoom::CountUndo() {
    if (g_ReplayStep == -1)
        CountRoomStatistic(ERoomCounter::undos);
}

void CRoom::TickIdleChitChat() {
    const int amount = GetChatAmount();
    if (amount == chat_off || (roomSound && !roomSound->GetCurrentDlg().empty()))
        return;
    // Rare chit-chat waits two and a half times as long.
    const float factor = amount == chat_rare ? 2.5f : 1.0f;
    ++idleTicks;
    if (float(g_IdleLimit) * factor > float(idleTicks))
        return;
    Raise(se_idle_chit_chat);
    idleTicks = 0;
    const double u1 = Sexy::RandomUnit();
    const double u2 = Sexy::RandomUnit();
    g_IdleLimit = int32_t((1.25 + 0.25 * u1 + 0.25 * u2) * double(g_IdleLimit));
}

void CRoom::UpdateSpeechAndSoundWaits() {
    for (size_t n = 0; n < objects.size(); ++n) {
        CRoomObject* o = objects[n].get();
        if (o->speechSound == -1 || IsSoundPlaying(o->speechSound))
            continue;
        o->speechSound = -1;
        if (o->IsCritter() && o->GetGrRepres())
            o->GetGrRepres()->SetFaceState(fcs_none);
    }
    if (g_ScriptHost)
        for (int handle : g_ScriptHost->GetAwaitedSounds())
            if (handle != 0 && !IsSoundPlaying(handle))
                g_ScriptHost->NotifySoundEnd(handle);
}

void CRoom::UpdateAttentionStates() {
    for (size_t n = 0; n < critters.size(); ++n) {
        CCritter* c = critters[n];
        if (!IsLive(c) || AnimEndOf(c) > gameTime)
            continue;
        if (AnimStateOf(c) == as_turning_to_player)
            StartAnim(c, as_looking_at_player, dir_none, 0, gameTime);
        else if (AnimStateOf(c) == as_turning_to_bg)
            StartAnim(c, as_looking_at_bg, dir_none, 0, gameTime);
    }
}

bool CRoom::RunRules() {
    if (controlDisabled)
        RunOrderChains();

    // Rules run only once the room is at rest: a move changes the grid at once and is animated afterwards.
    if (motionKind != as_none && motionKind != as_init && gameTime < motionEnd)
        return false;
    if (motionKind != as_none && SettleAfterMotion() == settle_end_tick)
        return false;

    if (!intro)
        RunAutomaticExits();
    if (motionKind != as_none)
        return true;
    StartDeathAnimations();
    if (motionKind != as_none)
        return true;
    TakeNextMove();
    return true;
}

void CRoom::RunOrderChains() {
    for (size_t n = 0; n < objects.size(); ++n) {
        CRoomObject* o = objects[n].get();
        if (o->IsPlaced())
            o->RunOrderChain(gameTime);
    }
}

CRoom::ESettleOutcome CRoom::SettleAfterMotion() {
    const int kind = motionKind;
    Raise(se_stable_state);
    RaiseMotionEndEvents(kind);
    TestMoveGoal();
    if (kind == as_dead)
        TakeDeadOutOfPlay();

    CollectStars();
    UpdateBeams(true);
    KillNearDangerous();
    if (motionKind != as_dying) {
        StartCritterAnimWait();
        if (motionKind == as_dying) {
            UpdateBeams(false);
            return settle_end_tick;
        }
    }
    if (!intro)
        RemoveLeftObjects();
    if (TestGoalsAndMoveLimit())
        return settle_end_tick;

    // The second half of a crab's climb follows the lift; when it cannot, the room settles as usual.
    if ((kind == as_jumping_up || kind == as_jumping_up_pushing) && ContinueCrabClimb())
        return settle_go_on;
    return SettleFalls(kind);
}

void CRoom::RaiseMotionEndEvents(int kind) {
    for (size_t n = 0; n < objects.size(); ++n) {
        CRoomObject* o = objects[n].get();
        if (!o->IsPlaced())
            continue;
        const int state = AnimStateOf(o);
        if (kind == as_falling ? state == as_falling : IsMovingState(state))
            Raise(kind == as_falling ? se_fall_end : se_move_end, {double(o->GetId()), double(AnimDirOf(o))});
    }
}

void CRoom::TakeDeadOutOfPlay() {
    // Each removal can hand control on and raise events: start the scan again after each one.
    for (bool removed = true; removed;) {
        removed = false;
        for (size_t n = 0; n < objects.size() && !removed; ++n) {
            CRoomObject* o = objects[n].get();
            if (!o->IsPlaced() || !o->IsCritter() || o->IsLiveCritter())
                continue;
            o->SetPlaced(false);
            if (o->GetWeight() != ow_none)
                RemoveFromGrid(o);
            if (!activeCritter || activeCritter == o)
                ActivateNextCritter(false);
            removed = true;
        }
    }
}

CRoom::ESettleOutcome CRoom::SettleFalls(int kind) {
    if (kind != as_falling)
        for (auto& o : objects)
            if (o->IsPlaced())
                o->falling = false;

    bool crushed = false;
    if ((kind == as_jumping_off || kind == as_jumping_off_pushing) && IsLive(motionObject) &&
        CanPlaceObject(motionObject, motionObject->GetX(), motionObject->GetY() + 1)) {
        TestFall(dir_down, crushed);
        if (!crushed) {
            // The crab lands one row lower, with whatever falls along. A swimming critter is never
            // marked by the fall test itself, so the crab is marked here.
            const int walkDir = motionDir;
            CRoomObject* crab = motionObject;
            crab->moveMark = true;
            worldChanged = true;
            StartMove(dir_down, as_falling, kCrabLandingTicks, crab, false);
            StartAnim(crab, as_jumping_down, walkDir, kCrabLandingTicks, gameTime);
            StartMotionDir(as_jumping_down, walkDir, kCrabLandingTicks, crab);
            UpdateFloatGroups();
            for (auto& o : objects)
                if (o->IsPlaced())
                    o->falling = false;
            UpdateBeams(false);
            return settle_end_tick;
        }
    }
    if (!crushed)
        SettleOneFallStep(crushed);
    if (crushed) {
        StartCritterAnimWait();
        if (motionKind == as_dying) {
            UpdateBeams(false);
            return settle_end_tick;
        }
    }
    return settle_go_on;
}

void CRoom::SettleOneFallStep(bool& crushed) {
    const bool down = TestFall(dir_down, crushed);
    if (down) {
        worldChanged = true;
        StartMove(dir_down, as_falling, kFallTicks, motionObject, false);
    }
    // A crushed critter stops everything else: the death wait follows.
    if (crushed)
        return;
    const bool up = TestFall(dir_up, crushed);
    if (up) {
        worldChanged = true;
        StartMove(dir_up, as_falling, kFallTicks, motionObject, false);
    }
    if (!down && !up)
        motionKind = as_none;
    UpdateFloatGroups();
}

void CRoom::RunAutomaticExits() {
    for (size_t n = 0; n < critters.size(); ++n) {
        CCritter* c = critters[n];
        if (!IsLive(c))
            continue;
        if (const int dir = GetExitDirection(c)) {
            CritterMoveAttempt(c, dir, false, false);
            worldChanged = true;
        }
    }
}

// ---- the next move ----

bool CRoom::TakeReplayedMove(CCritter*& c, int& dir) {
    if (size_t(g_ReplayStep) >= movesRecord.size())
        return false;
    const int code = int(static_cast<unsigned char>(movesRecord[size_t(g_ReplayStep)])) - kFirstMoveChar;
    c = code >= 0 ? GetCritterByIndex(code / kMoveCharsPerCritter) : nullptr;
    dir = code >= 0 ? code % kMoveCharsPerCritter : dir_none;
    // A character that names no critter, or one that could never advance, ends the replay. Fish and
    // crab characters always advance: one without a direction is passed over without a move.
    const auto stop = [this] { g_ReplayStep = int32_t(movesRecord.size()); };
    if (!c) {
        stop();
        return false;
    }
    switch (c->GetCritClass()) {
        case cc_fish:
            // A fish facing the other way spends this attempt turning and uses the character again.
            if (!IsHorizontal(dir) || c->lookDir == dir)
                ++g_ReplayStep;
            break;
        case cc_crab:
            ++g_ReplayStep;
            break;
        case cc_snail:
            if (!IsHorizontal(dir)) {
                stop();
                return false;
            }
            if (c->lookDir == dir) {
                dir = SnailForward(*c);
                ++g_ReplayStep;
            } else {
                dir = Opposite(SnailForward(*c));
            }
            break;
        default:
            stop();
            return false;
    }
    return true;
}

bool CRoom::TakeSessionMove(CCritter*& c, int& dir) {
    if (g_SessionRecorder->GetReplayAction() != ra_critter_move)
        return false;
    c = GetCritterByIndex(g_SessionRecorder->GetReplayCritter());
    dir = g_SessionRecorder->GetReplayDirection();
    g_SessionRecorder->NextRecord();
    return c != nullptr;
}

void CRoom::MergeUndoSnapshot() {
    if (!snapshotTaken) {
        moveMade = worldChanged = false;
        return;
    }
    if (!moveMade) {
        g_RoomHistory.DropNewest();
    } else {
        // A move that changed the world is an undo step of its own; plain moves share one in nine.
        if (worldChanged)
            plainMoveCredit = 0;
        if (plainMoveCredit == 0) {
            plainMoveCredit = kKeptSnapshotCredit;
        } else {
            --plainMoveCredit;
            g_RoomHistory.DropNewest();
        }
    }
    snapshotTaken = moveMade = worldChanged = false;
}

bool CRoom::TakePlayerMove(CCritter*& c, int& dir, int& dir2) {
    c = activeCritter;
    const CRoomObject* first = objects.empty() ? nullptr : objects[0].get();
    const bool dummyShown = first && first->GetGrRepres() && first->GetGrRepres()->dmyOverlay;
    if (!IsLive(c) || (AnimStateOf(c) != as_none && AnimEndOf(c) > gameTime) || controlDisabled || lostTime != -1 ||
        dummyShown)
        return false;
    dir = pendingDir;
    if (dir == dir_none && mouseHeld)
        dir = GetMouseDirection(dir2);
    return true;
}

void CRoom::TakeNextMove() {
    CCritter* c = nullptr;
    int dir = dir_none, dir2 = dir_none;
    const bool moveReplay = g_ReplayStep != -1;
    const bool sessionReplay = !moveReplay && IsReplayingSession();
    if (!moveReplay)
        MergeUndoSnapshot();  // in a session replay too, so that recorded undos take the same steps
    bool have = false;
    if (moveReplay)
        have = TakeReplayedMove(c, dir);
    else if (sessionReplay)
        have = TakeSessionMove(c, dir);
    else
        have = TakePlayerMove(c, dir, dir2);
    if (!have || !c || dir == dir_none)
        return;
    if (c == g_LastFailedCritter && dir == g_LastFailedDir && dir2 == g_LastFailedDir2)
        return;

    idleTicks = 0;
    if (!controlDisabled && !moveReplay) {
        g_RoomHistory.Snapshot();
        snapshotTaken = true;
    }
    // Replayed moves are fresh input: a snail's recorded turn is a turn again.
    if (moveReplay || sessionReplay)
        freshInput = true;
    // A snail's move is recorded as what it did: backwards for a turn, else forwards.
    const int snailForward = c->GetCritClass() == cc_snail ? SnailForward(*c) : dir_none;
    bool moved = CritterMoveAttempt(c, dir, false, true);
    if (!moved && dir2 != dir_none && CritterMoveAttempt(c, dir2, false, true)) {
        moved = true;
        dir = dir2;
    }
    if (!moved) {
        g_LastFailedCritter = c;
        g_LastFailedDir = dir;
        g_LastFailedDir2 = dir2;
        Raise(se_unsuccessful_move, {double(c->GetId()), double(dir)});
        return;
    }
    g_LastFailedCritter = nullptr;
    Raise(se_successful_move, {double(c->GetId()), double(dir)});
    if (g_SessionRecorder) {
        const int recorded =
            snailForward == dir_none ? dir : (motionKind == as_turning ? Opposite(snailForward) : snailForward);
        g_SessionRecorder->RecordCritterMove(c->critterNumber, recorded);
    }
    moveMade = true;
}

void CRoom::EndOfTick() {
    for (size_t n = 0; n < objects.size(); ++n) {
        CRoomObject* o = objects[n].get();
        if (o->IsPlaced())
            o->EndAnimStateIfDue(gameTime);
    }
    UpdateBeams(false);
}
