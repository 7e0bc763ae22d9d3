// The critters' frame folders and stills, in the normal and the virtual-reality look.
#include "crab.h"
#include "fish.h"
#include "jobs.h"
#include "output.h"
#include "seahorse.h"
#include "snail.h"
#include "turtle.h"

namespace artgen {
namespace {

// Describes each critter and look as a set of frame counts and hands that set to a shared writer,
// so the differences between the fish and the turtle are mostly data here, not drawing code. Each
// art function builds its critter, writes the folders, then saves a glow sized from the critter's
// own width and height. AddCritterJobs only puts functions in the job list; nothing is drawn until
// a job is called.
const std::string kCritters = "Graphics/Critters/x30/";

void SmallFishArt(Output& out) {
    Fish fish(Fish::Small());
    FishFolders normal;
    normal.kind = "SmallFish";
    normal.lookFace = 36;
    WriteFishFolders(out, fish, normal);
    FishFolders vr;
    vr.kind = "SmallFish";
    vr.prefix = "VR-";
    vr.look = Look::Hologram;
    vr.idle = 12;
    vr.turn = 7;
    // Frames count from 0, so 10 frames are 0 to 9: 0 to 5 turn towards the player and 6 to 9 turn
    // back. These four values describe one folder and have to change together.
    vr.turnPlayer = 10;
    vr.toPlayerEnd = 5;
    vr.fromPlayerStart = 6;
    vr.fromPlayerEnd = 9;
    vr.lookBody = 12;
    vr.lookFace = 12;
    vr.lookFaceTalk = 12;
    vr.background = false;
    WriteFishFolders(out, fish, vr);
    out.SavePng(kCritters + "SmallFish/s-skel.png", fish.Skeleton(Look::Painted));
    out.SavePng(kCritters + "SmallFish/VR-s-skel.png", fish.Skeleton(Look::Hologram));
    out.SavePng(kCritters + "SmallFish/s-glow.png", GlowImage(fish.Width() + 12, fish.Height() + 12));
}

void BigFishArt(Output& out) {
    Fish fish(Fish::Big());
    // The game asks for this folder as "Turn-Turn-pl" and as "Turn-turn-pl"; names are found without regard
    // to case, so one folder serves both.
    FishFolders normal;
    normal.kind = "BigFish";
    normal.turnPlayer = 20;
    normal.toPlayerEnd = 9;
    normal.fromPlayerStart = 10;
    normal.fromPlayerEnd = 19;
    normal.lookFace = 1;
    WriteFishFolders(out, fish, normal);
    FishFolders vr;
    vr.kind = "BigFish";
    vr.prefix = "VR-";
    vr.look = Look::Hologram;
    vr.idle = 13;
    vr.turn = 7;
    vr.turnPlayer = 11;
    vr.toPlayerEnd = 4;
    vr.fromPlayerStart = 5;
    vr.fromPlayerEnd = 9;
    vr.lookBody = 12;
    vr.lookFace = 1;
    vr.lookFaceTalk = 12;
    vr.background = false;
    WriteFishFolders(out, fish, vr);
    out.SavePng(kCritters + "BigFish/b-skel.png", fish.Skeleton(Look::Painted));
    out.SavePng(kCritters + "BigFish/VR-b-skel.png", fish.Skeleton(Look::Hologram));
    out.SavePng(kCritters + "BigFish/b-glow.png", GlowImage(fish.Width() + 12, fish.Height() + 12));
}

void TurtleArt(Output& out) {
    Turtle turtle;
    // The sea turtle has one look for both kinds of room.
    FishFolders folders;
    folders.kind = "Turtle";
    folders.turnPlayer = 19;
    // The turn towards the player and the turn back share frame 9, which is the middle one of the
    // 19 frames 0 to 18.
    folders.toPlayerEnd = 9;
    folders.fromPlayerStart = 9;
    folders.fromPlayerEnd = 18;
    folders.lookFace = 1;
    folders.background = false;
    folders.turnPlayerFolder = "Turn-turn-pl";
    WriteFishFolders(out, turtle, folders);
    out.SavePng(kCritters + "Turtle/turtle-glow.png", GlowImage(turtle.Width() + 12, turtle.Height() + 12));
}

}  // namespace

void AddCritterJobs(std::vector<Job>& jobs) {
    jobs.push_back({"small fish", SmallFishArt});
    jobs.push_back({"big fish", BigFishArt});
    jobs.push_back({"sea turtle", TurtleArt});
    jobs.push_back({"seahorse", WriteSeahorseArt});
    // The lambda supplies the second argument, since a job is called with the Output alone.
    jobs.push_back({"small crab", [](Output& out) { WriteCrabArt(out, Crab::Small()); }});
    jobs.push_back({"big crab", [](Output& out) { WriteCrabArt(out, Crab::Big()); }});
    jobs.push_back({"snail", WriteSnailArt});
}

}  // namespace artgen
