// The operations every critter animation is made of, shared by the per-kind state tables.
#pragma once

#include <string>

class CGrRepresentation;
class CCritter;

// How a table row's period follows from the state's duration.
enum EPeriodKind { pk_fixed, pk_duration, pk_backwards };

// A body animation: a folder below the kind's folder with a frame range for the ordinary and the VR
// look, played by a restarting "set" or by a phase-keeping "change".
struct SBodyAnim {
    const char* name;
    int from, to;
    int vrFrom, vrTo;
    bool restart;
    bool cyclic;
    EPeriodKind periodKind;
    float period;   // for pk_fixed; 0 is a stopped animation
    float offset;   // phase shown by a stopped animation
    bool vrFolder;  // false: the VR look plays the ordinary folder
};

namespace critter_anim {

struct SContext {
    CGrRepresentation& repr;
    CCritter& critter;
    int state, dir, duration, startTime;
    bool vr;
};

// Plays the body animation from "<folder>/[VR-]<name><suffix>".
void PlayBody(const SContext& c, const char* folder, const SBodyAnim& anim, const std::string& suffix = "");
// The movement translation from (tx, ty) to its cell over the duration.
void SlideFrom(const SContext& c, float tx, float ty);
// From the previous cell, one step of dir back.
void SlideFromPrevious(const SContext& c);
// The translation stops where it is put: no animator, at its cell.
void StandInCell(const SContext& c);
void SetFlip(const SContext& c, float sx);
void GlowOn(const SContext& c);
void GlowOff(const SContext& c);
// The body fades out and a skeleton sprite is left behind on the bottom layer.
void StartDying(const SContext& c, const std::string& skeletonImage);
// The skeleton fades out in the last third of the state; nothing without a skeleton.
void FadeSkeleton(const SContext& c);
bool IsActive(const CCritter& critter);
// Keeps the critter's movement sound in step with the state (the room's sound player decides).
void PlayMoveSound(const SContext& c);

}  // namespace critter_anim

// The per-family state builders.
void BuildFishState(const critter_anim::SContext& c);
void BuildCrabState(const critter_anim::SContext& c);
void BuildSnailState(const critter_anim::SContext& c);
void SetSnailRotation(CGrRepresentation& repr, const CCritter& snail);
// A crab folder's frame count for the kind and look; its kind folder.
int CrabFrames(const char* name, bool big, bool vr);
const char* CrabFolder(int critType);
