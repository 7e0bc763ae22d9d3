// Turning an edited room into a played one and back.
#include "app/sound/room_sound.h"
#include "app/sound/sound_system.h"
#include "data/string_utils.h"
#include "graphics/representation/gr_representation.h"
#include "imaging/scene/room_gr_representation.h"
#include "room/history/session_recorder.h"
#include "room/model/selection.h"
#include "room/rules/rules_support.h"

using namespace rules;

// Starts play in a fixed order: control, motion state, pictures and sounds, then the script
// events. Without force, a room already in game mode is left untouched.
void CRoom::EnterGameMode(bool force, bool keepGraphics, bool fromHistory, bool resume) {
    if (gameMode && !force)
        return;
    gameMode = true;
    const bool replaying = IsReplayingSession() || g_ReplayStep != -1;
    // Replays steer the critters themselves; nobody is under the player's control.
    if (replaying)
        SetActiveCritter(nullptr);
    else if (!activeCritter && !controlDisabled)
        SetActiveCritter(FirstLiveCritter());
    else if (!activeCritter && lostTime < 0)
        activeCritter = FirstLiveCritter();  // a script holds control: no change events now
    // A position taken from the history starts with no pending changes and no move credit.
    if (fromHistory) {
        snapshotTaken = moveMade = worldChanged = false;
        plainMoveCredit = 0;
    }
    // The next tick settles the freshly entered room: first falls, beams and goal checks.
    motionKind = as_init;
    // Equal start and end times make this a motion of zero length that is already over, and it has
    // no mover.
    motionStart = motionEnd = gameTime;
    motionObject = nullptr;

    if (grRepres) {
        grRepres->FitCellSizeToWindow(g_RoomViewLayout.width, g_RoomViewLayout.height, g_RoomViewLayout.flagA,
                                      g_RoomViewLayout.flagB);
        // Kept graphics need only their background built; otherwise everything is refreshed.
        // Objects still without a tree get one in both cases.
        if (keepGraphics)
            grRepres->BuildBackground();
        else
            grRepres->Refresh(false, gameTime);
        grRepres->BuildMissingObjectTrees();
        grRepres->PreloadCritterSprites();
    }
    if (roomSound) {
        roomSound->PreloadEffectSounds();
        roomSound->PreloadImpactSounds();
        roomSound->PreloadCustomObjectSounds();
        if (!replaying && g_SoundSystem && !g_SoundSystem->IsFailed())
            roomSound->OpenDialogueStreams();
    }
    // Scripts may change the object list while they handle an event, so the size is read again on
    // each pass.
    for (size_t n = 0; n < objects.size(); ++n)
        Raise(se_init, {double(n)});
    for (size_t n = 0; n < critters.size(); ++n)
        if (IsLive(critters[n]))
            StartAnim(critters[n], as_none, dir_none, 0, gameTime);
    // Raised after the se_init events, so scripts see the objects initialised first. Replays,
    // history positions and resumed games do not count as a new start.
    if (!replaying && !fromHistory && !resume)
        Raise(se_start);
    for (auto& s : selections)
        if (EqualNoCase(s->name, "goal"))
            s->ComputeOutlineParams();
}

// Only the mode flag and, unless keepGraphics is set, the pictures change here; motion and critter
// selection stay as they are.
void CRoom::LeaveGameMode(bool force, bool keepGraphics) {
    if (!gameMode && !force)
        return;
    gameMode = false;
    if (!keepGraphics && grRepres)
        grRepres->Refresh(false, gameTime);
}
