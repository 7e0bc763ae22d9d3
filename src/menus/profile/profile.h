// The active player profile: its folder below "Profiles", the list of all profiles, the room
// statistics records of the current campaign, the seen campaign hints and the name panel.
//
// While the profile is viewing-only or its statistics are locked it changes no file: nothing is
// counted, saved positions are neither made nor removed and the statistics are not written.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "menus/profile/room_stats.h"

class CCampaignHost;

class CProfile {
public:
    // Update steps the name panel takes to slide fully in or out.
    static constexpr int kPanelSlideSteps = 25;

    // The host is observed (null allowed: no redraw requests, panel at a view width of 0, and no
    // statistics written).
    explicit CProfile(CCampaignHost* host);
    ~CProfile();
    CProfile(const CProfile&) = delete;
    CProfile& operator=(const CProfile&) = delete;

    // The profile's name (its folder's name below "Profiles"); empty when none is active.
    const std::string& GetName() const { return name; }
    bool IsViewingOnly() const { return viewingOnly; }
    bool IsStatisticsLocked() const { return statisticsLocked; }
    // Set by the room's own keys; lasts for the rest of the session.
    void LockStatistics() { statisticsLocked = viewingOnly = true; }
    // Counting and writing are allowed: a named profile without either mark.
    bool CanWrite() const { return !name.empty() && !viewingOnly && !statisticsLocked; }

    std::string GetProfileFolder() const;
    std::string GetSessionsFolder() const;
    std::string GetSavesFolder() const;

    void RefreshProfileNames();
    const std::vector<std::string>& GetProfileNames() const { return profileNames; }
    bool HasProfileName(const std::string& candidate) const;
    // A name that can be a folder of its own below "Profiles": not empty, not "." or "..", and
    // without separators.
    static bool IsValidProfileName(const std::string& candidate);
    // Saves the old profile's statistics and loads the new one's. An empty name deactivates;
    // an invalid name is refused (false).
    bool SetActiveProfile(const std::string& newName, bool chosenInMenu);
    bool DeleteProfile(const std::string& victim);

    // Records. Names compare without regard to case. A lookup for a mission clears the record's
    // intro mark; a lookup for an intro room marks only the record that it creates.
    CRoomStats* GetRoomStats(const std::string& room, bool create, bool introMark);
    bool IsRoomSolved(const std::string& room);
    bool HasRoomStats(const std::string& room);
    CRoomStats* GetCurrentRoomStats() { return currentRecord; }
    void SetCurrentRoomStats(CRoomStats* record) { currentRecord = record; }
    const std::vector<std::unique_ptr<CRoomStats>>& GetRecords() const { return records; }
    void ClearRoomStats();

    // Saved positions of the current record.
    // The key of a record's room: the campaign's prefix, separators as "_", no ".txt".
    std::string GetRoomKey(const CRoomStats& record) const;
    // The path of a saved position of the current room: by list index (fromList) or by number.
    std::string GetSaveFileName(int index, bool fromList) const;
    void ScanSavedPositions(CRoomStats* record);

    // Statistics files (profile_stats.cpp).
    // The statistics file of the current campaign, below the profile folder.
    std::string GetStatsFileName() const;
    // False when the statistics or their check file could not be written; a profile that may not
    // write has nothing to save and gives true.
    bool SaveStats();
    // Reads the statistics of the current campaign. With the backup flag only the backup is read;
    // otherwise the file, the backup and the check file are reconciled (profile_stats.cpp).
    void LoadStats(bool useBackup);
    // Records with a solution among those the file holds (intro records are not written).
    int CountWrittenSolutions() const;

    // Seen campaign hints, kept in memory for the profile and written when it may write.
    bool IsHintSeen(const std::string& key);
    void MarkHintSeen(const std::string& key);

    // The name panel over the campaign map (profile_panel.cpp).
    void UpdateProfilePanel();
    void ShowProfilePanel(bool show, bool animate);
    void DrawProfilePanel();
    bool ProfilePanelMouseDown(int x, int y, int clicks, bool shift, bool control, bool alt);
    bool IsProfilePanelShown() const { return panelShown; }
    int GetPanelSlide() const { return panelSlide; }

private:
    void LoadSeenHints();
    void RedrawHost();
    int PanelLineHeight() const;

    CCampaignHost* host = nullptr;
    int panelTick = 0;
    int panelSlide = 0;
    bool panelShown = false;
    std::vector<std::string> profileNames;
    std::string name;
    bool viewingOnly = true;
    bool statisticsLocked = false;
    std::vector<std::unique_ptr<CRoomStats>> records;
    // The statistics file the records were read from; empty before the first load.
    std::string statsFile;
    CRoomStats* currentRecord = nullptr;
    std::set<std::string> seenHints;
    bool seenHintsLoaded = false;
};

// The folder of all profiles, created: "Profiles" below the working folder unless another was set.
std::string GetProfilesFolder();
// Places the profiles elsewhere (a portable install, a test); empty restores the default.
void SetProfilesFolder(const std::string& folder);

// Null when no profile is active.
extern CProfile* g_ActProfile;
// The active profile's name; empty without a profile.
std::string ActiveProfileName();
