// The events that the rules raise to the room scripts (the script table "Enums"), with their ids.
#pragma once

enum EScriptEvent {
    se_move_begin = 0,          // "OnMoveBegin": objectId, dir, duration
    se_move_end = 1,            // "OnMoveEnd": objectId, animDir
    se_move_start = 2,          // "OnMoveStart": objectId, dir
    se_move_stop = 3,           // "OnMoveStop": objectId, previous animDir
    se_fall_begin = 4,          // "OnFallBegin": objectId, dir, duration
    se_fall_end = 5,            // "OnFallEnd": objectId, animDir
    se_fall_start = 6,          // "OnFallStart": objectId, dir
    se_fall_stop = 7,           // "OnFallStop": objectId, previous animDir
    se_init = 8,                // "OnInit": objectId
    se_disappear = 9,           // "OnDisappear": objectId
    se_star_collect = 10,       // "OnStarCollect": star, collector
    se_water_entered = 11,      // "OnWaterEntered": objectId
    se_water_left = 12,         // "OnWaterLeft": objectId
    se_check_movement = 13,     // "CheckMovement"
    se_successful_move = 14,    // "OnSuccessfullMoveAttempt": objectId, dir
    se_unsuccessful_move = 15,  // "OnUnsuccessfullMoveAttempt": objectId, dir
    se_activate = 16,           // "OnActivate": objectId
    se_deactivate = 17,         // "OnDeactivate": objectId
    se_leaving_move = 18,       // "OnLeavingMove"
    se_turn = 19,               // "OnTurn"
    se_death = 20,              // "OnDeath": objectId, 1
    se_stable_state = 21,       // "OnStableState"
    se_quiet_state = 22,        // "OnQuietState"
    se_load = 23,               // "OnLoad"
    se_start = 24,              // "OnStart"
    se_undo = 25,               // "OnUndo"
    se_restart = 26,            // "OnRestart"
    se_quit = 27,               // "OnQuit"
    se_lost = 28,               // "OnLost"
    se_talk_begin = 29,         // "OnTalkBegin"
    se_talk_end = 30,           // "OnTalkEnd"
    se_idle_chit_chat = 31,     // "OnIdleChitChat"
    se_generic_star = 32,       // "OnGenericStar": collector
    se_generic_exit = 33,       // "OnGenericExit"
    se_generic_death = 34,      // "OnGenericDeath": victim, active critter or -1
    se_count
};
