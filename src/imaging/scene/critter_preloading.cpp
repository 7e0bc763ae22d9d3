// The sprite sets that the built-in critter representations ask for, per critter type: loaded in
// one go when a room enters play, so that no frame folder is read in the middle of play. Folder
// names are cache keys and keep their letter case ("Turn-Turn-pl" and "Turn-turn-pl" differ).
#include <span>

#include "data/enums.h"
#include "graphics/sprite_set.h"
#include "imaging/scene/room_gr_representation.h"
#include "room/model/critter.h"
#include "room/model/room.h"

namespace {

// One request for a run of frames, given once for the plain look and once for VR. The two runs are
// numbered separately because the VR folders often have fewer frames: "Turn" of the small fish
// asks for 0 to 12, "VR-Turn" for 0 to 6.
struct SCritterLoad {
    const char* folder;
    int first, last;
    const char* vrFolder;
    int vrFirst, vrLast;
};

// A folder may stand in several rows with different ranges; each row is a request of its own, such
// as the whole of "Turn-Turn-pl" and then its two halves. The "Turn-bg" rows name the same folder
// and range for both looks.
constexpr SCritterLoad kSmallFishLoads[] = {
    {"Turn", 0, 12, "VR-Turn", 0, 6},
    {"Turn-Turn-pl", 0, 20, "VR-Turn-Turn-pl", 0, 9},
    {"Idle-face", 0, 0, "VR-Idle-face", 0, 0},
    {"Idle-face-talk", 0, 35, "VR-Idle-face-talk", 0, 11},
    {"Idle-body", 0, 35, "VR-Idle-body", 0, 11},
    {"Push-face", 0, 0, "VR-Push-face", 0, 0},
    {"Push-face-talk", 0, 35, "VR-Push-face-talk", 0, 11},
    {"Push-body", 0, 35, "VR-Push-body", 0, 11},
    {"Turn-Turn-pl", 0, 10, "VR-Turn-Turn-pl", 0, 5},
    {"Turn-Turn-pl", 11, 21, "VR-Turn-Turn-pl", 6, 9},
    {"look-to-pl-body", 0, 35, "VR-look-to-pl-body", 0, 11},
    {"look-to-pl-face", 0, 35, "VR-look-to-pl-face", 0, 11},
    {"look-to-pl-face-talk", 0, 35, "VR-look-to-pl-face-talk", 0, 11},
    {"Turn-bg", 0, 10, "Turn-bg", 0, 10},
    {"Turn-bg", 46, 56, "Turn-bg", 46, 56},
    {"Turn-bg", 10, 46, "Turn-bg", 10, 46},
};

// Both spellings occur in this table: "Turn-Turn-pl" for the whole turn and "Turn-turn-pl" for its
// halves, 0 to 9 and 10 to 19. Unifying them would change which folder is requested.
constexpr SCritterLoad kBigFishLoads[] = {
    {"Turn", 0, 12, "VR-Turn", 0, 6},
    {"Turn-Turn-pl", 0, 19, "VR-Turn-Turn-pl", 0, 10},
    {"Idle-face", 0, 0, "VR-Idle-face", 0, 0},
    {"Idle-face-talk", 0, 35, "VR-Idle-face-talk", 0, 12},
    {"Idle-body", 0, 35, "VR-Idle-body", 0, 12},
    {"Push-face", 0, 0, "VR-Push-face", 0, 0},
    {"Push-face-talk", 0, 35, "VR-Push-face-talk", 0, 12},
    {"Push-body", 0, 35, "VR-Push-body", 0, 12},
    {"Turn-turn-pl", 0, 9, "VR-Turn-turn-pl", 0, 4},
    {"Turn-turn-pl", 10, 19, "VR-Turn-turn-pl", 5, 9},
    {"look-to-pl-body", 0, 35, "VR-look-to-pl-body", 0, 11},
    {"look-to-pl-face", 0, 0, "VR-look-to-pl-face", 0, 0},
    {"look-to-pl-face-talk", 0, 35, "VR-look-to-pl-face-talk", 0, 11},
    {"Turn-bg", 0, 10, "Turn-bg", 0, 10},
    {"Turn-bg", 46, 56, "Turn-bg", 46, 56},
    {"Turn-bg", 10, 46, "Turn-bg", 10, 46},
};

// The VR columns repeat the plain ones, so the turtle asks for the same sets in both looks. Its
// two half turns share frame 9.
constexpr SCritterLoad kTurtleLoads[] = {
    {"Turn", 0, 12, "Turn", 0, 12},
    {"Turn-turn-pl", 0, 18, "Turn-turn-pl", 0, 18},
    {"Idle-face", 0, 0, "Idle-face", 0, 0},
    {"Idle-face-talk", 0, 35, "Idle-face-talk", 0, 35},
    {"Idle-body", 0, 35, "Idle-body", 0, 35},
    {"Push-face", 0, 0, "Push-face", 0, 0},
    {"Push-face-talk", 0, 35, "Push-face-talk", 0, 35},
    {"Push-body", 0, 35, "Push-body", 0, 35},
    {"Turn-turn-pl", 0, 9, "Turn-turn-pl", 0, 9},
    {"Turn-turn-pl", 9, 18, "Turn-turn-pl", 9, 18},
    {"look-to-pl-body", 0, 35, "look-to-pl-body", 0, 35},
    {"look-to-pl-face", 0, 0, "look-to-pl-face", 0, 0},
    {"look-to-pl-face-talk", 0, 35, "look-to-pl-face-talk", 0, 35},
};

constexpr SCritterLoad kSeahorseLoads[] = {
    {"Idle", 0, 35, "VR-Idle", 0, 11},
    {"Turn", 0, 12, "VR-Turn", 0, 6},
    {"Select", 0, 18, "VR-Select", 0, 8},
};

// "Jump-2" goes on from the frame where "Jump-1" ends, 12 in the plain look and 6 in VR, so its
// range must not be renumbered from 0.
constexpr SCritterLoad kSmallCrabLoads[] = {
    {"Walk", 0, 11, "VR-Walk", 0, 5},
    {"Walk-talk", 0, 11, "VR-Walk-talk", 0, 5},
    {"Sit", 0, 10, "VR-Sit", 0, 6},
    {"Push", 0, 11, "VR-Push", 0, 5},
    {"Push-talk", 0, 11, "VR-Push-talk", 0, 5},
    {"Jump-1", 0, 12, "VR-Jump-1", 0, 6},
    {"Jump-2", 12, 24, "VR-Jump-2", 6, 12},
    {"Sit", 0, 10, "VR-Sit", 0, 6},
    {"talk", 0, 14, "VR-talk", 0, 5},
    {"talk-inactive", 0, 14, "VR-talk-inactive", 0, 7},
    {"turn-to-pl", 0, 11, "VR-turn-to-pl", 0, 5},
    {"talk-to-pl", 0, 11, "VR-talk-to-pl", 0, 7},
    {"turn-from-pl", 0, 11, "VR-turn-from-pl", 0, 5},
};

// Close to the small crab's table but not interchangeable with it: "sit-talk" takes the place of
// "talk-inactive", "talk" ends at 13 instead of 14, and "VR-Sit" at 5 instead of 6.
constexpr SCritterLoad kBigCrabLoads[] = {
    {"Walk", 0, 11, "VR-Walk", 0, 5},
    {"Walk-talk", 0, 11, "VR-Walk-talk", 0, 5},
    {"Sit", 0, 10, "VR-Sit", 0, 5},
    {"Push", 0, 11, "VR-Push", 0, 5},
    {"Push-talk", 0, 11, "VR-Push-talk", 0, 5},
    {"Jump-1", 0, 12, "VR-Jump-1", 0, 6},
    {"Jump-2", 12, 24, "VR-Jump-2", 6, 12},
    {"Sit", 0, 10, "VR-Sit", 0, 5},
    {"talk", 0, 13, "VR-talk", 0, 5},
    {"sit-talk", 0, 12, "VR-sit-talk", 0, 5},
    {"turn-to-pl", 0, 11, "VR-turn-to-pl", 0, 5},
    {"talk-to-pl", 0, 11, "VR-talk-to-pl", 0, 7},
    {"turn-from-pl", 0, 11, "VR-turn-from-pl", 0, 5},
};

// Left and right have folders of their own, so a change to one side usually needs its twin. The
// two idle-talk rows write their VR prefix in lower case, unlike the rest. In VR the half turns
// share frame 5, while the plain halves split between 8 and 9.
constexpr SCritterLoad kSnailLoads[] = {
    {"Walk-l", 0, 17, "VR-Walk-l", 0, 11},
    {"Walk-l-talk", 0, 17, "VR-Walk-l-talk", 0, 11},
    {"Walk-r", 0, 17, "VR-Walk-r", 0, 11},
    {"Walk-r-talk", 0, 17, "VR-Walk-r-talk", 0, 11},
    {"idle-talk-r", 0, 17, "vr-idle-talk-r", 0, 8},
    {"idle-talk-l", 0, 17, "vr-idle-talk-l", 0, 8},
    {"Inner-l", 0, 17, "VR-Inner-l", 0, 8},
    {"Inner-l-talk", 0, 17, "VR-Inner-l-talk", 0, 8},
    {"Inner-r", 0, 17, "VR-Inner-r", 0, 8},
    {"Inner-r-talk", 0, 17, "VR-Inner-r-talk", 0, 8},
    {"Outer-l", 0, 36, "VR-Outer-l", 0, 12},
    {"Outer-l-talk", 0, 36, "VR-Outer-l-talk", 0, 12},
    {"Outer-r", 0, 36, "VR-Outer-r", 0, 12},
    {"Outer-r-talk", 0, 36, "VR-Outer-r-talk", 0, 12},
    {"look-to-pl-face-l-talk", 0, 0, "VR-look-to-pl-face-l-talk", 0, 0},
    {"look-to-pl-face-l-talk", 0, 35, "VR-look-to-pl-face-l-talk", 0, 11},
    {"look-to-pl-face-r-talk", 0, 0, "VR-look-to-pl-face-r-talk", 0, 0},
    {"look-to-pl-face-r-talk", 0, 35, "VR-look-to-pl-face-r-talk", 0, 11},
    {"Turn-turn-pl-l", 0, 17, "VR-Turn-turn-pl-l", 0, 10},
    {"Turn-turn-pl-r", 0, 17, "VR-Turn-turn-pl-r", 0, 10},
    {"Turn-l", 0, 12, "VR-Turn-l", 0, 6},
    {"Turn-r", 0, 12, "VR-Turn-r", 0, 6},
    {"Turn-turn-pl-l", 0, 8, "VR-Turn-turn-pl-l", 0, 5},
    {"Turn-turn-pl-l", 9, 17, "VR-Turn-turn-pl-l", 5, 10},
    {"Turn-turn-pl-r", 0, 8, "VR-Turn-turn-pl-r", 0, 5},
    {"Turn-turn-pl-r", 9, 17, "VR-Turn-turn-pl-r", 5, 10},
};

// The span only points at a table and owns nothing, so the rows must live as long as the program,
// as the constexpr arrays above do.
struct SCritterLoads {
    ECritterType type;
    const char* kindFolder;
    std::span<const SCritterLoad> loads;
};

// A critter type that is not listed here gets nothing preloaded. The lookup doesn't stop at the
// first match, so a type listed twice would have both tables loaded.
constexpr SCritterLoads kCritterLoads[] = {
    {ct_small_fish, "SmallFish", kSmallFishLoads},
    {ct_big_fish, "BigFish", kBigFishLoads},
    {ct_sea_turtle, "Turtle", kTurtleLoads},
    {ct_seahorse, "Seahorse", kSeahorseLoads},
    {ct_small_crab, "SmallCrab", kSmallCrabLoads},
    {ct_big_crab, "BigCrab", kBigCrabLoads},
    {ct_snail, "Snail", kSnailLoads},
};

// The closing slash is needed because the kind folder is appended directly, giving for example
// "Graphics/Critters/x30/SmallFish/VR-Turn".
constexpr const char* kCritterArtRoot = "Graphics/Critters/x30/";

}  // namespace

// Walks the room's critters, finds the table of each one's type and requests every row of it. The
// results go into heldSpriteSets, one entry per row and critter: two small fish with 16 rows each
// add 32 entries, repeated sets included.
void CRoomGrRepresentation::PreloadCritterSprites() {
    if (preloaded)
        return;
    // Set before the checks below, so a call without a room or a sprite set cache uses up the
    // attempt too. Both have to be in place before the first call, and critters that join later
    // are not covered.
    preloaded = true;
    if (!room || !g_SpriteSetCache)
        return;
    const bool vr = vReality;
    for (const CCritter* critter : room->critters) {
        if (!critter)
            continue;
        for (const SCritterLoads& kind : kCritterLoads) {
            if (kind.type != critter->GetCritType())
                continue;
            const std::string base = std::string(kCritterArtRoot) + kind.kindFolder + "/";
            for (const SCritterLoad& load : kind.loads) {
                const std::string folder = base + (vr ? load.vrFolder : load.folder);
                // Folder, first and last must all follow the same flag, since a plain range could
                // ask a VR folder for frames it doesn't have.
                heldSpriteSets.push_back(g_SpriteSetCache->GetOrLoad(folder, vr ? load.vrFirst : load.first,
                                                                     vr ? load.vrLast : load.last, 1));
            }
        }
    }
}
