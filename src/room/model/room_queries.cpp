// What the rules, the scripts, the editor and the interface ask of a room, and the bookkeeping of
// moves, timed actions, solving and losing.
#include <algorithm>

#include "graphics/animator.h"
#include "graphics/representation/gr_representation.h"
#include "imaging/scene/room_gr_representation.h"
#include "menus/profile/room_counters.h"
#include "room/model/critter.h"
#include "room/model/move_replay.h"
#include "room/model/room.h"
#include "room/rules/script_events.h"
#include "scripting/script_host.h"

namespace {

// Waits of the room after deaths.
constexpr int kDyingWaitTicks = 30;
// Passed both to each death animation and to the as_dead motion started in the same tick, so the
// room stays in that motion as long as the animations last.
constexpr int kDeathAnimTicks = 150;

// One kind of look: StartLook leaves a critter alone in either listed state and otherwise puts it
// into the start state for the given ticks. Since start is also one of the two states, asking
// again during the turn does not begin its 25 ticks anew.
struct SLook {
    int from1, from2;  // the states in which the look does not start again
    int start, duration;
};
constexpr SLook kLookAtPlayer{as_turning_to_player, as_looking_at_player, as_turning_to_player, 25};
constexpr SLook kLookAtBg{as_turning_to_bg, as_looking_at_bg, as_turning_to_bg, 25};
constexpr int kLookBackTicks = 15;

// Takes null so that lookups can hand their result straight in. Being alive is not enough: a live
// critter that is no longer placed is left out of the counts and of the cycling.
bool IsLive(const CCritter* c) {
    return c && c->IsLiveCritter() && c->IsPlaced();
}

CCritter* CritterOfIndex(const CRoom& room, int objectIndex) {
    CRoomObject* object = room.GetObject(objectIndex);
    return object ? object->AsCritter() : nullptr;
}

// The critter letters of scripts and recorded solutions, and which of that kind they name.
struct SCritterLetter {
    char letter;
    int critType;
    // Zero-based position among the objects of critType, in object order.
    int nth;
};
// The letters 'a' and 's' both name the first snail, 'b' the second.
constexpr SCritterLetter kCritterLetters[] = {
    {'g', ct_small_fish, 0}, {'f', ct_big_fish, 0},   {'c', ct_seahorse, 0},
    {'t', ct_sea_turtle, 0}, {'v', ct_small_crab, 0}, {'k', ct_big_crab, 0},
    {'a', ct_snail, 0},      {'s', ct_snail, 0},      {'b', ct_snail, 1},
};

}  // namespace

CRoomObject* CRoom::FirstObject() const {
    return GetObject(0);
}

// The index counts all objects of the room; GetCritterByIndex takes a position in the critters
// list instead, and the two numbers must not be mixed.
CCritter* CRoom::GetCritter(int index) const {
    CRoomObject* object = GetObject(index);
    return object && object->IsCritter() ? object->AsCritter() : nullptr;
}

// Looks at object 0 alone, so the wall has to stay first in the object list; a wall at another
// index is not found.
CRoomObject* CRoom::GetWall() const {
    CRoomObject* first = GetObject(0);
    return first && first->IsWall() ? first : nullptr;
}

// Steps a cursor. An object that does not belong to the room ends the walk with null, and the end
// of the walk relies on GetObject giving null for an index equal to the count.
void CRoom::NextObject(CRoomObject*& object) const {
    const int i = IndexOfObject(object);
    object = i < 0 ? nullptr : GetObject(i + 1);
}

CRoomObject* CRoom::FirstPlacedObject() const {
    for (const auto& object : objects)
        if (object->IsPlaced())
            return object.get();
    return nullptr;
}

void CRoom::NextPlacedObject(CRoomObject*& object) const {
    // The index is taken before the cursor is cleared, because the same reference carries the
    // input and the result.
    const int start = IndexOfObject(object);
    object = nullptr;
    if (start < 0)
        return;
    for (int i = start + 1; i < GetObjectsCount(); ++i) {
        if (objects[size_t(i)]->IsPlaced()) {
            object = objects[size_t(i)].get();
            return;
        }
    }
}

CRoomObject* CRoom::GetObject(const std::string& objectName) const {
    for (const auto& object : objects)
        if (object->GetName() == objectName)
            return object.get();
    return nullptr;
}

// Tests the rectangle around the shape, not its filled cells: a shape 3 wide at x = 5 is hit for x
// from 5 to 7, even over an empty cell. Where several objects overlap, the first in object order
// wins.
CRoomObject* CRoom::GetNonCollidingObjectAt(int x, int y) const {
    for (const auto& object : objects) {
        if (!object->IsPlaced() || object->IsColliding() || !object->GetShape())
            continue;
        const int dx = x - object->GetX(), dy = y - object->GetY();
        if (dx >= 0 && dx < object->GetShape()->GetXSize() && dy >= 0 && dy < object->GetShape()->GetYSize())
            return object.get();
    }
    return nullptr;
}

CCritter* CRoom::GetCritterByIndex(int n) const {
    if (n < 0 || n >= int(critters.size()))
        return nullptr;
    return critters[size_t(n)];
}

int CRoom::GetCritterIndex(const CCritter* critter) const {
    const auto it = std::find(critters.begin(), critters.end(), critter);
    return it == critters.end() ? -1 : int(it - critters.begin());
}

int CRoom::CountLiveCritters() const {
    return int(std::count_if(critters.begin(), critters.end(), IsLive));
}

CCritter* CRoom::FirstLiveCritter() const {
    const auto it = std::find_if(critters.begin(), critters.end(), IsLive);
    return it == critters.end() ? nullptr : *it;
}

// Null as input starts at the first live critter, and null comes back after the last one, so a
// caller that wants to go round calls again with that null. The critter passed in need not be
// live, which lets the selection move on from one that has just died.
void CRoom::NextLiveCritter(CCritter*& critter) const {
    if (CountLiveCritters() == 0) {
        critter = nullptr;
        return;
    }
    if (!critter) {
        critter = FirstLiveCritter();
        return;
    }
    // A critter missing from the list has index -1, which makes the search start at position 0.
    const int from = GetCritterIndex(critter);
    critter = nullptr;
    for (size_t i = size_t(from + 1); i < critters.size(); ++i) {
        if (IsLive(critters[i])) {
            critter = critters[i];
            return;
        }
    }
}

CCritter* CRoom::LastLiveCritter() const {
    const auto it = std::find_if(critters.rbegin(), critters.rend(), IsLive);
    return it == critters.rend() ? nullptr : *it;
}

// The mirror of NextLiveCritter: null starts at the last live critter, and null comes back once
// none is left before the given one.
void CRoom::PrevLiveCritter(CCritter*& critter) const {
    if (CountLiveCritters() == 0) {
        critter = nullptr;
        return;
    }
    if (!critter) {
        critter = LastLiveCritter();
        return;
    }
    const int from = GetCritterIndex(critter);
    critter = nullptr;
    for (int i = from - 1; i >= 0; --i) {
        if (IsLive(critters[size_t(i)])) {
            critter = critters[size_t(i)];
            return;
        }
    }
}

// Counts through the objects without asking whether they are placed or live, so a letter keeps
// naming the same critter after a death. For 'b' the first snail is seen as number 0 and passed
// over, and the second, number 1, is returned.
CCritter* CRoom::GetCritterByChar(char letter) const {
    const auto entry = std::find_if(std::begin(kCritterLetters), std::end(kCritterLetters),
                                    [letter](const SCritterLetter& e) { return e.letter == letter; });
    if (entry == std::end(kCritterLetters))
        return nullptr;
    int seen = 0;
    for (const auto& object : objects) {
        if (object->GetCritType() != entry->critType)
            continue;
        if (seen++ == entry->nth)
            return object->AsCritter();
    }
    return nullptr;
}

// Gives -1 for an unknown letter as well as for a critter the room does not have.
int CRoom::GetCritterIdByChar(char letter) const {
    const CCritter* critter = GetCritterByChar(letter);
    return critter ? critter->GetId() : -1;
}

namespace {

void StartLook(const CRoom& room, int objectIndex, const SLook& look) {
    CCritter* critter = CritterOfIndex(room, objectIndex);
    if (!critter)
        return;
    CGrRepresentation* repres = critter->GetGrRepres();
    if (repres->animState == look.from1 || repres->animState == look.from2)
        return;
    repres->StartAnimStateDir(look.start, dir_none, look.duration, room.GetTime());
}

// The end of a look: the held state turns back, the turning one simply ends.
void EndLook(const CRoom& room, int objectIndex, int turning, int held, int turningBack) {
    CCritter* critter = CritterOfIndex(room, objectIndex);
    if (!critter)
        return;
    CGrRepresentation* repres = critter->GetGrRepres();
    // A critter in a state other than these two has gone on to something else, and its animation
    // is left as it is.
    if (repres->animState == held)
        repres->StartAnimStateDir(turningBack, dir_none, kLookBackTicks, room.GetTime());
    else if (repres->animState == turning)
        repres->StartAnimStateDir(as_none, dir_none, 0, room.GetTime());
}

}  // namespace

void CRoom::LookAtPlayer(int objectIndex) {
    StartLook(*this, objectIndex, kLookAtPlayer);
}

void CRoom::LookFromPlayer(int objectIndex) {
    EndLook(*this, objectIndex, as_turning_to_player, as_looking_at_player, as_turning_from_player);
}

void CRoom::LookAtBg(int objectIndex) {
    StartLook(*this, objectIndex, kLookAtBg);
}

void CRoom::LookFromBg(int objectIndex) {
    EndLook(*this, objectIndex, as_turning_to_bg, as_looking_at_bg, as_turning_from_bg);
}

// A negative waterLevel switches the check off. With waterLevel 4, an object that cannot leave
// water is refused for y up to 4 and admitted from 5; a sea turtle that passes the first test is
// refused only up to y = 2, since y + 2 is compared.
bool CRoom::CanTryToEnter(CRoomObject* object, int x, int y) const {
    (void)x;
    if (waterLevel < 0)
        return true;
    if (!object->CanLeaveWater() && y <= waterLevel)
        return false;
    if (object->GetCritType() == ct_sea_turtle && y + 2 <= waterLevel)
        return false;
    return true;
}

// The first loss counts: later calls keep its time and raise no second event. A solved time is
// withdrawn, so the room is not solved and lost at once.
void CRoom::MarkLost() {
    if (lostTime >= 0)
        return;
    // Set before the event is raised, so a script handler that leads back here stops at the check
    // above.
    lostTime = gameTime;
    solvedTime = -1;
    if (g_ScriptHost)
        g_ScriptHost->RaiseScriptEvent(se_lost, {});
}

// The sign is tested first because a negative step, meaning no replay, would turn into a huge
// size_t and pass the comparison.
bool CRoom::HasReplayedAllMoves() const {
    return g_ReplayStep >= 0 && size_t(g_ReplayStep) >= movesRecord.size();
}

// Waits for motionKind 0, so the effects of the last move can still solve the room before the
// replay is judged a failure.
bool CRoom::HasReplayedAllMovesUnsolved() const {
    return HasReplayedAllMoves() && motionKind == 0 && HowLongIsRoomSolved() < 0;
}

bool CRoom::IsGridVisible() const {
    return g_FadeValue.GetValue() != 0.0f;
}

// Replayed moves raise the counter too, but outside of play they reach neither the statistics nor
// the record; otherwise a replay would lengthen the very text whose size ends it.
void CRoom::RecordMove(CCritter* critter, int direction) {
    ++moves;
    if (g_ReplayStep != -1)
        return;
    CountRoomStatistic(ERoomCounter::moves);
    // Each critter owns a run of kMoveCharsPerCritter codes: critter 2 with direction 1 gets
    // kFirstMoveChar + 2 * kMoveCharsPerCritter + 1. A code outside the range is not recorded,
    // though the move has already been counted.
    const int code = kFirstMoveChar + kMoveCharsPerCritter * critter->critterNumber + direction;
    if (code >= kFirstMoveChar && code <= kLastMoveChar)
        movesRecord += char(code);
}

// Replaces the current motion and stores absolute times: 30 ticks begun at game time 200 end at
// 230. The direction is left from before; StartMotionDir sets it.
void CRoom::StartMotion(int kind, int duration, CRoomObject* object) {
    motionKind = kind;
    motionStart = gameTime;
    motionEnd = gameTime + duration;
    motionObject = object;
}

void CRoom::StartMotionDir(int kind, int direction, int duration, CRoomObject* object) {
    StartMotion(kind, duration, object);
    motionDir = direction;
}

// One wait covers all critters dying at the moment, and each call that finds one starts the wait
// afresh from the current time.
void CRoom::StartCritterAnimWait() {
    const bool dying = std::any_of(critters.begin(), critters.end(), [](const CCritter* c) {
        return c->IsPlaced() && c->GetGrRepres()->animState == as_dying;
    });
    if (dying)
        StartMotion(as_dying, kDyingWaitTicks, nullptr);
}

void CRoom::StartDeathAnimations() {
    bool started = false;
    for (CCritter* critter : critters) {
        CGrRepresentation* repres = critter->GetGrRepres();
        // A critter already in as_dead is passed over so that its animation does not restart, and
        // one with an animation still running is left for a later call.
        if (!critter->IsPlaced() || !critter->IsDead() || repres->animState == as_dead ||
            repres->animEndTime > gameTime)
            continue;
        repres->StartAnimStateDir(as_dead, dir_none, kDeathAnimTicks, gameTime);
        started = true;
    }
    if (started)
        StartMotion(as_dead, kDeathAnimTicks, nullptr);
}

// Keeps the last two different critters that moved; the toggle is true when slot A was written
// last. From a false toggle, X goes into A, a repeated X changes nothing, Y goes into B, and X
// again goes to A, so the slot not written last holds the critter before.
void CRoom::RememberMovedCritter() {
    if (!prevCritterToggle && prevCritterB != activeCritter) {
        prevCritterA = activeCritter;
        prevCritterToggle = true;
    } else if (prevCritterToggle && prevCritterA != activeCritter) {
        prevCritterB = activeCritter;
        prevCritterToggle = false;
    }
}

// Stars still in the room are counted as the placed objects that do not collide, so any other
// object of that sort would raise the total.
int CRoom::GetTotalStars() const {
    return collectedStars + int(std::count_if(objects.begin(), objects.end(), [](const auto& object) {
               return object->IsPlaced() && !object->IsColliding();
           }));
}
