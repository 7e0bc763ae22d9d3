// The crabs: a small orange crab in one cell and a big crimson crab across two, both walking sideways,
// with eyes on stalks that look the way the crab faces.
#pragma once

#include "paint.h"
#include "surface.h"

#include <string>

namespace artgen {

class Output;

struct CrabLooks {
    std::string kind;      // folder name
    std::string skeleton;  // skeleton image name
    int width = 40, height = 48;
    double bodyWidth = 11, bodyHeight = 7;  // half sizes of the shell
    int legsPerSide = 3;
    double claw = 1.0;
    Rgb shell, claws, spots;
    bool spotted = false;
    // Frame counts that differ between the kinds.
    int talk = 15, sitTalk = 15, vrSit = 7, vrTalkSit = 8;
    std::string sitTalkFolder = "talk-inactive";
};

struct Crab {
    static CrabLooks Small();
    static CrabLooks Big();
};

void WriteCrabArt(Output& out, const CrabLooks& looks);
// The crab standing, for its icon.
Surface CrabPortrait(const CrabLooks& looks, double scale = 1.0);

}  // namespace artgen
