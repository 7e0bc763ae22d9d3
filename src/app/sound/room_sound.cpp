// The room's effect sounds: impacts by material or weight, deaths, starfish, custom sounds and the
// critters' movement loops.
#include "app/sound/room_sound.h"

#include <map>
#include <string>

#include "app/settings.h"
#include "app/sound/sound_system.h"
#include "data/enums.h"
#include "data/string_utils.h"
#include "framework/random.h"
#include "graphics/representation/gr_representation.h"
#include "imaging/scene/room_gr_representation.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "room/model/critter.h"
#include "room/model/room.h"

namespace {

constexpr char kImpactFolder[] = "Sounds/Impacts/materials/";
constexpr char kWaterLevelFolder[] = "Sounds/Impacts/waterlevel/";
constexpr float kEffectPitchVariation = 0.1f;

// Effect sounds loaded when a room enters play; they stay loaded for the whole run.
const char* const kEffectSounds[] = {
    "Sounds/Starfish/starfish.wav",     "Sounds/Smallcrab/fall.wav",        "Sounds/Smallcrab/movement.wav",
    "Sounds/Smallcrab/push.wav",        "Sounds/Smallcrab/activate.wav",    "Sounds/BigCrab/fall.wav",
    "Sounds/BigCrab/move1.wav",         "Sounds/BigCrab/move2.wav",         "Sounds/BigCrab/activate.wav",
    "Sounds/Snail/quickmove.wav",       "Sounds/Snail/slowmove.wav",        "Sounds/Seahorse/seahorsemove.wav",
    "Sounds/Death/death1.wav",          "Sounds/Death/death2.wav",          "Sounds/Death/laserDeathFish1.wav",
    "Sounds/Death/laserDeathFish2.wav", "Sounds/Death/laserDeathFish3.wav", "Sounds/Death/laserDeathFish4.wav",
};

// LoadEffect and PlaySound ask this before they touch g_SoundSystem, so past it the pointer is set
// and the system has not failed.
bool Available() {
    return g_SoundSystem && !g_SoundSystem->IsFailed();
}

// Falls back to the default while no settings exist, so effects can be played without them.
int EffectsVolume() {
    return g_Settings ? g_Settings->sfxVolume : kDefaultSfxVolume;
}

// Numbered variants "%04d.ogg" or "%04d.wav" of a folder, counted up to the first gap, once per
// folder for the whole run (files on disk only).
int CountVariants(const std::string& dir) {
    // A count of 0 is kept too, so a folder that was empty when first asked about stays empty for
    // the run, and files added later go unnoticed.
    static std::map<std::string, int> counts;
    auto it = counts.find(dir);
    if (it != counts.end())
        return it->second;
    int n = 0;
    // Either extension fills a number. With 0000.ogg, 0001.wav and 0003.ogg on disk the count is
    // 2, because 0002 is the gap.
    while (platform::FileExists(dir + FormatString("%04d.ogg", n)) ||
           platform::FileExists(dir + FormatString("%04d.wav", n)))
        ++n;
    counts[dir] = n;
    return n;
}

// Maps any integer to an existing variant, so callers can pass an object's id as it is. The
// extension stays "xxx", which the loader resolves to the .ogg or .wav file.
std::string VariantName(const std::string& dir, int variant) {
    const int count = CountVariants(dir);
    // Also keeps the remainder below from dividing by zero.
    if (count == 0)
        return std::string();
    // The second remainder brings negative variants into range: with 3 files, 7 gives 1, and -1
    // gives -1, then 2, so file 0002.
    const int n = ((variant % count) + count) % count;
    return dir + FormatString("%04d.xxx", n);
}

// Every effect is named inside the game's folders, and a room file (an object's custom material) or a
// script (a custom effect) names some: one that leaves the folders is a missing sound.
int LoadEffect(const std::string& name, bool roomFlag) {
    // The name is checked before the sound system sees it; a refused name gives the same -1 as
    // having no sound system.
    if (!Available() || !platform::ContentNameOpens(name))
        return -1;
    return g_SoundSystem->LoadSoundFile(name, roomFlag, kSoundCategoryEffects);
}

// Movement sound kinds, kept on the critter while their loop plays: silence, and per critter type
// the loops it has. A type without any gets kNoMoveSounds.
constexpr int kMoveSilence = 0;
// Differs from silence: silence ends a running loop, while this value makes PlayCritterMoveSound
// leave the critter untouched.
constexpr int kNoMoveSounds = -1;
// The numbers overlap between critter types (1 is a crab's push, a snail's quick move and the
// seahorse's move), so a kind means something only together with its type.
enum ECrabMoveSound { crab_push = 1, crab_move = 2, crab_activate = 3 };
enum ESnailMoveSound { snail_quick = 1, snail_slow = 2 };
constexpr int kSeahorseMove = 1;

// The movement sound kind of a critter type in an animation state.
int MoveSoundKind(int critType, int state) {
    // Several states share a kind on purpose: the loop restarts only when the kind changes, so a
    // state moved to another group changes when sounds restart.
    switch (critType) {
        case ct_small_crab:
        case ct_big_crab:
            switch (state) {
                case as_pushing:
                case as_jumping_up_pushing:
                case as_jumping_side_pushing:
                case as_jumping_off_pushing:
                    return crab_push;
                case as_moving_freely:
                case as_jumping_up:
                case as_jumping_side:
                case as_jumping_off:
                case as_jumping_down:
                    return crab_move;
                case as_activated:
                    return crab_activate;
                default:
                    return kMoveSilence;
            }
        case ct_snail:
            if (state == as_moving_freely || state == as_rotating_outer)
                return snail_quick;
            return state == as_rotating_inner ? snail_slow : kMoveSilence;
        case ct_seahorse:
            return state == as_moving_freely ? kSeahorseMove : kMoveSilence;
        default:
            return kNoMoveSounds;
    }
}

// Expects a kind that MoveSoundKind returned for the same type, and not silence: the last branch
// of a type takes whatever the earlier ones did not match.
std::string MoveSoundName(int critType, int kind) {
    switch (critType) {
        case ct_small_crab:
            return kind == crab_push   ? "Sounds/Smallcrab/push.wav"
                   : kind == crab_move ? "Sounds/Smallcrab/movement.wav"
                                       : "Sounds/Smallcrab/activate.wav";
        case ct_big_crab:
            if (kind == crab_activate)
                return "Sounds/BigCrab/activate.wav";
            // Either movement sound, chosen anew each time the kind starts.
            return int(Sexy::RandomUnit() * 2) == 0 ? "Sounds/BigCrab/move2.wav" : "Sounds/BigCrab/move1.wav";
        case ct_snail:
            return kind == snail_quick ? "Sounds/Snail/quickmove.wav" : "Sounds/Snail/slowmove.wav";
        case ct_seahorse:
            return "Sounds/Seahorse/seahorsemove.wav";
        default:
            return std::string();
    }
}

}  // namespace

// Plays only what is already loaded and never loads by itself, so callers run LoadEffect first.
// Returns the handle of the playing sound, or -1.
int CRoomSound::PlaySound(const std::string& name, int volume, int, float pitchVariation, bool loop, bool keep) {
    if (!Available())
        return -1;
    // Streams are searched first, so a name known as both plays as the stream.
    int id = g_SoundSystem->FindStream(name);
    if (id == -1)
        id = g_SoundSystem->FindBuffer(name);
    if (id == -1)
        return -1;
    float pitch = 1.0f;
    // Without variation no random number is drawn, and the pitch is exactly 1.
    if (pitchVariation != 0) {
        // Two draws, a then b, in this order: a triangular spread over 1 +- variation.
        const double a = Sexy::RandomUnit();
        const double b = Sexy::RandomUnit();
        // With a variation of 0.1, a = 0.25 and b = 0.75 give 1 + 0.075 - 0.025 = 1.05; equal
        // draws cancel out to 1.
        pitch = float(1.0 + pitchVariation * b - pitchVariation * a);
    }
    return g_SoundSystem->PlayBuffer(id, volume, loop, keep, 0, 0, 0, pitch);
}

// Asks only that a sound system exists, not that it has a working device, so its handles can still
// be queried after a failure.
bool CRoomSound::IsPlaying(int handle) const {
    return g_SoundSystem && g_SoundSystem->IsPlaying(handle);
}

void CRoomSound::CustomObjectEffect(CRoomObject* object, const std::string& name) {
    if (!object || name.empty())
        return;
    // The result can be ignored: a name that is not loaded is not found by PlaySound, which then
    // returns -1.
    LoadEffect(name, false);
    PlaySound(name, EffectsVolume(), object->GetId(), 0, false, false);
}

// Only the default material looks at weight and virtual reality; the others take their folder from
// the table, indexed by material number. The table has 13 entries, so it must grow with ma_count
// and keep the order of the materials. An empty result means no impact sound.
std::string CRoomSound::GetMaterialFolder(int material, int weight, bool virtualReality) {
    static const char* const kFolders[] = {
        nullptr,  nullptr,         "metal",   "plastic", "wood",  "bone",          "container",
        "common", "light_virtual", "organic", "alien",   "steel", "heavy_virtual",
    };
    if (material == ma_default) {
        if (weight == ow_heavy)
            return virtualReality ? "heavy_virtual" : "steel";
        return virtualReality ? "light_virtual" : "common";
    }
    if (material < 0 || material >= ma_count || !kFolders[material])
        return std::string();
    return kFolders[material];
}

std::string CRoomSound::GetImpactSoundName(int material, int weight, int variant) const {
    // A room without a graphic representation counts as an ordinary one.
    const bool vr = room && room->GetGrRepres() && room->GetGrRepres()->IsVR();
    const std::string folder = GetMaterialFolder(material, weight, vr);
    if (folder.empty())
        return std::string();
    // Counted per folder, so that the virtual-reality and the ordinary folder each name their own files.
    return VariantName(std::string(kImpactFolder) + folder + "/", variant);
}

std::string CRoomSound::GetWaterLevelSoundName(int weight, int variant) {
    return VariantName(std::string(kWaterLevelFolder) + (weight == ow_heavy ? "heavy" : "light") + "/", variant);
}

void CRoomSound::ObjectEffect(CRoomObject* object, int effect) {
    if (!object)
        return;
    // The kind comes from the object itself: a room file can give a plain object the critter type.
    const int critType = object->GetCritType();
    std::string name;
    switch (effect) {
        // A crab's own fall sound wins over its material, and a custom material over the folders.
        // The object's id picks the variant, so an object sounds the same at each impact: id 7
        // with 3 files takes 0001.
        case ef_fall_hit:
            if (critType == ct_small_crab)
                name = "Sounds/Smallcrab/fall.wav";
            else if (critType == ct_big_crab)
                name = "Sounds/BigCrab/fall.wav";
            else if (object->material == ma_custom)
                name = object->customMaterial;
            else
                name = GetImpactSoundName(object->material, object->GetWeight(), object->GetId());
            break;
        case ef_death_by_laser:
            // A draw of 0.6 gives 1 + int(2.4) = 3, so laserDeathFish3.wav.
            if (object->GetCritClass() == cc_fish) {
                name = FormatString("Sounds/Death/laserDeathFish%d.wav", 1 + int(Sexy::RandomUnit() * 4));
                break;
            }
            // Anything but a fish dies by laser with the ordinary death sounds.
            [[fallthrough]];
        case ef_death:
            name = int(Sexy::RandomUnit() * 2) == 0 ? "Sounds/Death/death1.wav" : "Sounds/Death/death2.wav";
            break;
        case ef_star:
            name = "Sounds/Starfish/starfish.wav";
            break;
        case ef_water_surface:
            name = GetWaterLevelSoundName(object->GetWeight(), object->GetId());
            break;
        default:
            break;
    }
    // Reached with no name for an unlisted effect number, an empty custom material, or a folder
    // without files.
    if (name.empty())
        return;
    LoadEffect(name, false);
    PlaySound(name, EffectsVolume(), object->GetId(), kEffectPitchVariation, false, false);
}

// Can be called repeatedly with the same state: the critter remembers its kind and handle, and
// only a change of kind stops one loop and starts the next.
void CRoomSound::PlayCritterMoveSound(CRoomObject* critter, int state) {
    if (!critter || !critter->IsCritter())
        return;
    const int critType = critter->GetCritType();
    const int kind = MoveSoundKind(critType, state);
    // A crab going from moving freely to jumping up stays at crab_move, so its loop plays on. The
    // kind is stored even if the sound failed to start, so a missing file is not tried again until
    // the kind changes.
    if (kind == kNoMoveSounds || kind == critter->moveSoundKind)
        return;
    // Must come before the handle is overwritten: a loop does not end by itself, and this field is
    // what it is stopped by.
    if (critter->moveSound != -1 && g_SoundSystem)
        g_SoundSystem->Stop(critter->moveSound, 0);
    // Cleared before the return for silence, so a stopped handle is not stopped a second time.
    critter->moveSound = -1;
    critter->moveSoundKind = kind;
    if (kind == kMoveSilence)
        return;
    const std::string name = MoveSoundName(critType, kind);
    LoadEffect(name, false);
    // Loops play at half the effects volume, rounded down, and without pitch variation.
    critter->moveSound = PlaySound(name, EffectsVolume() / 2, critter->GetId(), 0, true, false);
}

void CRoomSound::PreloadEffectSounds() {
    for (const char* name : kEffectSounds)
        LoadEffect(name, false);
}

void CRoomSound::PreloadImpactSounds() {
    // The weight passed below matters only to ma_default; a named material has one folder whatever
    // the weight.
    for (int material = ma_li_metal; material <= ma_he_virtual; ++material) {
        const std::string first = GetImpactSoundName(material, ow_normal, 0);
        if (first.empty())
            continue;
        // Relies on VariantName wrapping around: with 3 files, variants 0 to 2 are loaded and
        // variant 3 yields the first name again. Variant 0 is exempt from the test, or the loop
        // would end before loading anything.
        for (int variant = 0;; ++variant) {
            const std::string name = GetImpactSoundName(material, ow_normal, variant);
            if (variant > 0 && name == first)
                break;
            LoadEffect(name, false);
        }
    }
}

// Loads with the room flag set, unlike the shared effects, since these names belong to this room's
// objects.
void CRoomSound::PreloadCustomObjectSounds() {
    if (!room)
        return;
    for (int i = 0; i < room->GetObjectsCount(); ++i) {
        CRoomObject* object = room->GetObject(i);
        if (object && object->material == ma_custom && !object->customMaterial.empty())
            LoadEffect(object->customMaterial, true);
    }
}
