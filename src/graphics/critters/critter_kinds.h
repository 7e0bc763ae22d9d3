// The built-in critter kinds: the folders and numbers their element trees are built from.
//
// Every critter tree has the same shape (root container; body container with the body sprite set
// and, for some kinds, a face; an additive glow sprite); the kinds differ only in these values.
#pragma once

#include <string>

struct SCritterKind {
    int critType;
    const char* folder;  // below "Graphics/Critters/x30/"
    const char* glow;
    // The body container scales its children from the art's cell size to the room's.
    bool fitToCell;
    const char* body;  // the snail's gets "-l" or "-r" by its look direction
    int bodyFrames;
    int vrBodyFrames;
    bool vrBodyHasOwnFolder;
    float bodyPeriod;  // 0: the body set is not animated at build time
    const char* face;  // null: no face element
    bool vrFaceHasOwnFolder;
    const char* sit;  // crabs only
    int sitFrames;
    int vrSitFrames;
    float blinkMax;
    float blinkMaxActive;  // the blink maximum when the critter is active at build time
    bool sidedBody;
};

// Null for kinds without a built-in tree (fish swarm, snake, seagull and any other value).
const SCritterKind* FindCritterKind(int critType);

inline constexpr const char* kCritterArtRoot = "Graphics/Critters/x30/";
inline constexpr int kCritterArtCell = 30;

// "Graphics/Critters/x30/<folder>/<name>", with "VR-" before the name when asked.
std::string CritterPath(const char* folder, const std::string& name, bool vr);
