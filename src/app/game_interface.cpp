// The interface's lifetime, its per-frame update and the room actions of its buttons and keys.
#include "app/game_interface.h"

#include "app/board.h"
#include "app/save_failures.h"
#include "app/settings.h"
#include "app/sound/sound_system.h"
// The owned images and sprite sets are deleted here.
#include "graphics/image.h"
#include "graphics/sprite_set.h"
#include "imaging/scene/room_gr_representation.h"
#include "menus/campaign/campaign.h"
#include "menus/profile/profile.h"
#include "room/active_room.h"
#include "room/history/room_history.h"
#include "room/history/session_recorder.h"
#include "room/model/move_replay.h"
#include "room/model/room.h"

namespace {

// The save animation flies its pearl one pixel per this many steps.
constexpr int kSaveFlightPixelsPerStep = 6;

}  // namespace

// The newest interface becomes the global one, replacing any earlier pointer.
CGameInterface::CGameInterface(CBoard* owner) : board(owner) {
    g_GameInterface = this;
}

CGameInterface::~CGameInterface() {
    // Cleared only if it still points here, so destroying an older interface after a newer one was
    // made leaves the newer one reachable.
    if (g_GameInterface == this)
        g_GameInterface = nullptr;
}

void CGameInterface::Reset() {
    pressed.fill(false);
    saveAnim = SAnimation();
    loadAnim = SAnimation();
    deleteAnim = SAnimation();
    updateCounter = 0;
    deletedPearl = -1;
    critterMarks.clear();
    controlsOn = true;
    // Update counts down only above 0 and stops at 0, so -1 stays distinct from a fade that has
    // run out.
    fadeCounter = -1;
    fadeLength = 0;
    // A room that enters play is fitted to the view as it is now.
    relayoutRequest = false;
}

void CGameInterface::Enter(int) {
    Reset();
}

void CGameInterface::Update() {
    ++updateCounter;
    // Each animation counts from its total down to 0, one per update, and rests there.
    for (SAnimation* anim : {&saveAnim, &loadAnim, &deleteAnim})
        if (anim->left > 0)
            --anim->left;
    if (fadeCounter > 0)
        --fadeCounter;
    if (!relayoutRequest)
        return;
    // Cleared before the work, so one request gives one layout; it is also used up when there is
    // no room, and the menu page is still laid out.
    relayoutRequest = false;
    if (CRoomGrRepresentation* repres = g_ActRoom ? g_ActRoom->GetGrRepres() : nullptr) {
        repres->FitCellSizeToWindow(board ? board->GetViewWidth() : 0, board ? board->GetViewHeight() : 0, true, false);
        repres->Refresh(repres->DmyGrRepres(), g_ActRoom->GetTime());
    }
    LayOutMenuPage();
}

void CGameInterface::PlayInterfaceSound(const char* file) {
    if (!g_SoundSystem || !g_Settings)
        return;
    // A file that cannot be loaded gives -1 and is passed over silently.
    const int id = g_SoundSystem->LoadSoundFile(file, false, kSoundCategoryInterface);
    if (id != -1)
        g_SoundSystem->PlayBuffer(id, g_Settings->sfxVolume, false, false, 0, 0, 0, 1.0f);
}

// ---- room actions ----

bool CGameInterface::ProfileMayWrite() {
    // Saving and deleting positions ask this; loading does not, so a profile that is only viewed
    // can still load.
    return g_ActProfile && !g_ActProfile->IsViewingOnly() && !g_ActProfile->IsStatisticsLocked();
}

CRoomStats* CGameInterface::CurrentRecord() {
    return g_ActProfile ? g_ActProfile->GetCurrentRoomStats() : nullptr;
}

void CGameInterface::LeaveRoom() {
    if (g_Campaign)
        g_Campaign->LeaveRoom(false, false);
    // Both kinds of replay end here, even when there is no campaign to leave the room.
    g_ReplayStep = -1;
    DeleteSessionRecorder();
}

void CGameInterface::Restart() {
    const bool replaying = g_ReplayStep != -1;
    std::string moves;
    // Copied before the restart, which can replace the room and its record; the copy is put on the
    // new room below.
    if (replaying && g_ActRoom)
        moves = g_ActRoom->movesRecord;
    if (g_Campaign)
        g_Campaign->RestartRoom();
    if (!replaying)
        return;
    // The replay starts again from its first move, paused, on the new room.
    g_ReplayStep = 0;
    g_ReplaySpeed = 1;
    // True means paused here: the board steps a move replay only while this flag is false.
    g_ReplayRunning = true;
    if (g_ActRoom)
        g_ActRoom->movesRecord = moves;
}

void CGameInterface::SavePosition() {
    if (g_ReplayStep != -1 || AnimationRuns() || !ProfileMayWrite() || !g_ActRoom)
        return;
    const CRoomStats* record = CurrentRecord();
    if (!record)
        return;
    const SInterfaceLayout l = ComputeLayout(false);
    const int count = record->GetSavedPositionCount();
    const float d = PearlSpacing(l, float(count));
    // The row is full.
    if (d < kMinPearlSpacing)
        return;
    // The flight's length in pixels, to the slot after the existing pearls. With width 1000,
    // margin 10, pearl width 40, 3 pearls and spacing 50 it is 1000 - 220 - 10 - 50 = 720, giving
    // 120 flight steps before the fade steps are added.
    const int distance = l.width - (PearlWidth() / 2 + l.marginX + int(float(count) * d) + 40) - l.marginX - 50;
    // A position that could not be written gets no pearl.
    const bool saved = g_RoomHistory.SaveNewPosition();
    // Noted for success and failure alike, hence before the return.
    NoteSaveResult(ESaveKind::position, saved);
    if (!saved)
        return;
    saveAnim.total = saveAnim.left = distance / kSaveFlightPixelsPerStep + kSaveFadeSteps;
    PlayInterfaceSound(kSaveSound);
}

void CGameInterface::LoadPosition() {
    if (g_ReplayStep != -1 || AnimationRuns())
        return;
    const CRoomStats* record = CurrentRecord();
    // The selection must be an existing index: with 3 positions 0 to 2 pass, while 3 and the
    // unselected -1 are refused.
    if (!record || record->currentSave < 0 || record->currentSave >= record->GetSavedPositionCount())
        return;
    loadAnim.total = loadAnim.left = kLoadSteps;
    PlayInterfaceSound(kLoadSound);
    g_RoomHistory.LoadSavedPosition(record->currentSave, true);
}

void CGameInterface::DeletePosition() {
    if (g_ReplayStep != -1 || AnimationRuns() || !ProfileMayWrite())
        return;
    CRoomStats* record = CurrentRecord();
    if (!record || record->currentSave < 0 || record->currentSave >= record->GetSavedPositionCount())
        return;
    deleteAnim.total = deleteAnim.left = kDeleteSteps;
    // Kept apart from the selection, which is cleared below while the animation still runs.
    deletedPearl = record->currentSave;
    PlayInterfaceSound(kDeleteSound);
    g_RoomHistory.DeleteSavedPosition(deletedPearl);
    // The old index no longer fits the shortened list: after deleting 2 of 0 to 2 it would lie
    // past the end. Loading and deleting are refused until another position is selected.
    record->currentSave = -1;
}
