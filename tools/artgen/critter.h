// Critters drawn in layers: a body and a face that the game draws on top of each other. Both images of a
// pair have the same size and split one drawing between them, pixel by pixel: every pixel belongs to the
// face region or to the body, and the other image is exactly 0x00000000 there. The head inside the face
// region never moves with the body's animation, so any body frame fits any face frame.
#pragma once

#include <string>

#include "paint.h"
#include "surface.h"

namespace artgen {

class Output;

// Which way a critter faces, in degrees: 0 right (the stored direction), 90 towards the player,
// 180 left, -90 away from the player into the room.
struct Pose {
    double phase = 0;  // position in the idle cycle: fin beat, tail, breathing
    double beat = 1;   // strength of fin and tail movement
    double push = 0;   // 0 relaxed, 1 pressing against something in front
    double yaw = 0;
    double mouth = 0;  // 0 closed, 1 wide open
    double lid = 0;    // 0 open, 1 closed
};

enum class View { Side, Front, Back };

class LayeredCritter {
public:
    virtual ~LayeredCritter() = default;
    virtual int Width() const = 0;  // art size at 30-pixel cells, even
    virtual int Height() const = 0;
    // Drawings are centred on the origin; the side view faces right.
    virtual void DrawSide(Pen& pen, const Pose& pose) const = 0;
    virtual void DrawFront(Pen& pen, const Pose& pose) const = 0;
    virtual void DrawBack(Pen& pen, const Pose& pose) const { DrawFront(pen, pose); }
    // Whether a point (centred coordinates) belongs to the face in the given view.
    virtual bool InFace(View view, double x, double y) const = 0;
};

// The whole critter in any pose, turns included (the side view narrows and gives way to the front or back).
// scale enlarges the picture (and its image) for portraits and title pictures; margin widens the image by
// so many art pixels on every side, for pictures outside the rooms where fins need not stop at the cells.
Surface RenderCritter(const LayeredCritter& critter, const Pose& pose, Look look, double scale = 1.0, int margin = 0);
// One layer of a still view.
Surface RenderBody(const LayeredCritter& critter, View view, const Pose& pose, Look look);
Surface RenderFace(const LayeredCritter& critter, View view, const Pose& pose, Look look);

// The frame folders of a fish-like critter (small fish, big fish, sea turtle): idle, push, turns and the
// looks at the player and at the room. Frame counts are those the game loads.
struct FishFolders {
    std::string kind;    // "SmallFish"
    std::string prefix;  // "" or "VR-"
    Look look = Look::Painted;
    int idle = 36;             // Idle-body, Idle-face-talk, Push-body, Push-face-talk
    int turn = 13;             // Turn
    int turnPlayer = 22;       // Turn-Turn-pl
    int toPlayerEnd = 10;      // last frame of the turn towards the player
    int fromPlayerStart = 11;  // first frame of the turn back
    int fromPlayerEnd = 21;    // last frame of the turn back
    int lookBody = 36;         // look-to-pl-body
    int lookFace = 1;          // look-to-pl-face
    int lookFaceTalk = 36;     // look-to-pl-face-talk
    bool background = true;    // writes Turn-bg (57 frames)
    std::string turnPlayerFolder = "Turn-Turn-pl";
};

void WriteFishFolders(Output& out, const LayeredCritter& critter, const FishFolders& folders);

// A warm halo drawn additively behind the active critter, and other single images.
Surface GlowImage(int width, int height);

}  // namespace artgen
