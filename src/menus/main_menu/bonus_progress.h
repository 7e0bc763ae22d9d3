// Which bonus items and features the player has reached, and the per-profile file of the bonus
// items done (the solved picture puzzles), "bonus_stats.bin" in the profile's folder.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "menus/main_menu/bonus_items.h"

class CProfile;

inline constexpr char kBonusStatsFile[] = "/bonus_stats.bin";

// What decides availability: the gallery's items in unlock order, the built-in story videos, the
// stars gained, and whether the campaign held by the room view is the built-in one.
struct SBonusProgress {
    const std::vector<SBonusItem>* items = nullptr;
    const std::vector<SBonusItem>* storyVideos = nullptr;
    int starsGained = 0;
    bool builtInCampaign = false;
};

// Under the built-in campaign an item of the list at position i is available while i is below the
// stars gained (a name not in the list never is); under any other campaign, or none, every name
// is available but the jokers ("joker..." in any case).
bool IsBonusAvailableFor(const SBonusProgress& progress, const std::string& name);
// A story video by the room that shows it (the profile's records decide, null profile: none);
// a video of the list one position further than other items (i <= stars gained). Nothing while
// "enableVideoGallery" is not available.
bool IsVideoAvailableFor(const SBonusProgress& progress, CProfile* profile, const std::string& name);
// The last n of the run of available "Joker1", "Joker2", ...
int CountJokersFor(const SBonusProgress& progress);
// The first item named so without regard to case, or the list's end.
std::vector<SBonusItem>::const_iterator FindBonusItemIn(const std::vector<SBonusItem>& items, const std::string& name);

// The names the file holds; empty when it is missing or does not verify.
std::set<std::string> ReadBonusStatsFile(const std::string& path);
// Writes the names the file holds together with `solved`, less `removed` (when not null): a set
// that was never read (a custom campaign's gallery) cannot drop what the file knew. False when
// the file could not be written.
bool MergeIntoBonusStatsFile(const std::string& path, const std::set<std::string>& solved, const std::string* removed);
