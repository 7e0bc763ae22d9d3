/*
 * Decides what the player has unlocked from a snapshot of items, stars and campaign, and reads and
 * writes the set of finished bonus items. Most questions come down to an item's position in the
 * list compared with the stars gained. Videos must first pass the gallery feature's own check,
 * then follow either a room rule or their list position. The statistics file is handled
 * separately: saving reads it again and merges, so names already stored survive.
 */
#include "menus/main_menu/bonus_progress.h"

#include <cstdint>

#include "data/data_file.h"
#include "data/string_utils.h"
#include "menus/profile/profile.h"

namespace {

constexpr char kJokerPrefix[] = "joker";
constexpr char kJokerName[] = "Joker";
constexpr char kVideoGalleryFeature[] = "enableVideoGallery";

// What unlocks a story video: a room the profile has a record of, or has solved, or a bonus item
// of the same name that is available.
struct SStoryVideoRule {
    const char* video;
    const char* room;
    // When true, a record of the room will do, even if it was never solved.
    bool recordIsEnough;
    bool orBonusItem;
};
constexpr SStoryVideoRule kStoryVideoRules[] = {
    {"intro", "Tutorial0", true, false},
    {"labenter", "Ubercritter", true, true},
    {"outro", "Ubercritter", false, true},
    {"wakeup-colt", "SaveTheSeahorse", false, false},
    {"wakeup-kingC", "SaveTheBigCrab1", false, false},
    {"wakeup-shelby01", "SaveTheSnail", false, false},
    {"wakeup-shelby02", "SaveTheSecondSnail", false, false},
    {"wakeup-T", "SaveTheTurtle", false, false},
    {"wakeup-virgil", "SaveTheSmallCrab", false, false},
};

bool IsJokerName(const std::string& name) {
    // sizeof counts the terminating zero, so n is 5.
    constexpr size_t n = sizeof(kJokerPrefix) - 1;
    return name.size() >= n && EqualNoCase(name.substr(0, n), kJokerPrefix);
}

bool IsStoryVideoName(const SBonusProgress& progress, const std::string& name) {
    if (!progress.storyVideos)
        return false;
    for (const SBonusItem& video : *progress.storyVideos)
        if (video.name == name)
            return true;
    return false;
}

// The first rule for the name decides. The bonus item is tried before the profile, so "outro" can
// be unlocked with a null profile.
bool StoryVideoUnlocked(const SBonusProgress& progress, CProfile* profile, const std::string& name) {
    for (const SStoryVideoRule& rule : kStoryVideoRules) {
        if (!EqualNoCase(name, rule.video))
            continue;
        if (rule.orBonusItem && IsBonusAvailableFor(progress, rule.video))
            return true;
        if (!profile)
            return false;
        return rule.recordIsEnough ? profile->HasRoomStats(rule.room) : profile->IsRoomSolved(rule.room);
    }
    return false;
}

}  // namespace

std::vector<SBonusItem>::const_iterator FindBonusItemIn(const std::vector<SBonusItem>& items, const std::string& name) {
    for (auto it = items.begin(); it != items.end(); ++it)
        if (EqualNoCase(it->name, name))
            return it;
    return items.end();
}

bool IsBonusAvailableFor(const SBonusProgress& progress, const std::string& name) {
    if (!progress.builtInCampaign)
        return !IsJokerName(name);
    if (!progress.items)
        return false;
    const auto it = FindBonusItemIn(*progress.items, name);
    if (it == progress.items->end())
        return false;
    // The item at index 0 needs 1 star, the one at index 5 needs 6.
    return it - progress.items->begin() < progress.starsGained;
}

// Story names are matched here with exact case, and a story video never falls through to the star
// rule below.
bool IsVideoAvailableFor(const SBonusProgress& progress, CProfile* profile, const std::string& name) {
    if (!IsBonusAvailableFor(progress, kVideoGalleryFeature))
        return false;
    if (IsStoryVideoName(progress, name))
        return StoryVideoUnlocked(progress, profile, name);
    if (!progress.items)
        return false;
    // A video at index 5 opens with 5 stars, where another kind of item there would need 6. If a
    // name occurs twice as a video, the first one decides.
    for (size_t i = 0; i < progress.items->size(); ++i) {
        const SBonusItem& item = (*progress.items)[i];
        // Videos come one position earlier than the other items.
        if (item.kind == SBonusItem::k_video && item.name == name)
            return int64_t(i) <= progress.starsGained;
    }
    return false;
}

// Stops at the first gap: with Joker1 and Joker3 available but not Joker2 the result is 1. Outside
// the built-in campaign Joker1 is already refused, so the result is 0.
int CountJokersFor(const SBonusProgress& progress) {
    int n = 0;
    while (IsBonusAvailableFor(progress, kJokerName + std::to_string(n + 1)))
        ++n;
    return n;
}

std::set<std::string> ReadBonusStatsFile(const std::string& path) {
    std::set<std::string> names;
    CFileStrDataStream s;
    if (!s.LoadVersioned(path))
        return names;
    const int32_t count = s.ReadInt();
    // The end test stops the loop when the stored count exceeds the data; a negative count reads
    // nothing.
    for (int32_t i = 0; i < count && !s.AtEnd(); ++i)
        names.insert(s.ReadString());
    return names;
}

bool MergeIntoBonusStatsFile(const std::string& path, const std::set<std::string>& solved, const std::string* removed) {
    std::set<std::string> names = ReadBonusStatsFile(path);
    names.insert(solved.begin(), solved.end());
    // Erasing comes after the merge, so the removed name goes even if the file or `solved` holds
    // it: {a, b} on file, solved {c} and removed b leave {a, c}.
    if (removed)
        names.erase(*removed);
    CFileStrDataStream s;
    s.version = g_DataFileVersion;
    s.WriteInt(int32_t(names.size()));
    for (const std::string& name : names)
        s.WriteString(name);
    return s.SaveVersioned(path, true);
}
