// Which bonus items and features the player has reached, and the bonus items the active profile
// has done, kept in its "bonus_stats.bin".
#include "menus/campaign/campaign.h"
#include "menus/main_menu/bonus_progress.h"
#include "menus/main_menu/main_dlg.h"
#include "menus/profile/profile.h"

namespace {

SBonusProgress ProgressOf(const std::vector<SBonusItem>& items, const std::vector<SBonusItem>& storyVideos,
                          int starsGained) {
    return SBonusProgress{&items, &storyVideos, starsGained, g_Campaign && g_Campaign->IsDefault()};
}

// The file of the active profile, or empty when the profile may not write its statistics.
std::string WritableBonusStatsFile() {
    if (!g_ActProfile || !g_ActProfile->CanWrite())
        return std::string();
    return g_ActProfile->GetProfileFolder() + kBonusStatsFile;
}

}  // namespace

bool CMainDlg::IsBonusAvailable(const std::string& name, bool /*flag*/) {
    return IsBonusAvailableFor(ProgressOf(mBonusItems, mVideoItems, mStarsGained), name);
}

bool CMainDlg::IsVideoAvailable(const std::string& name) {
    return IsVideoAvailableFor(ProgressOf(mBonusItems, mVideoItems, mStarsGained), g_ActProfile, name);
}

int CMainDlg::CountJokers() {
    return CountJokersFor(ProgressOf(mBonusItems, mVideoItems, mStarsGained));
}

void CMainDlg::LoadBonusStats() {
    mSolvedBonuses.clear();
    // The solved items belong to the built-in campaign's gallery.
    if (!g_ActProfile || g_ActProfile->GetName().empty() || !g_Campaign || !g_Campaign->IsDefault())
        return;
    mSolvedBonuses = ReadBonusStatsFile(g_ActProfile->GetProfileFolder() + kBonusStatsFile);
}

void CMainDlg::SaveBonusStats() {
    const std::string file = WritableBonusStatsFile();
    if (!file.empty())
        MergeIntoBonusStatsFile(file, mSolvedBonuses, nullptr);
}

bool CMainDlg::IsBonusUnlocked(const std::string& name) const {
    return mSolvedBonuses.count(name) != 0;
}

void CMainDlg::SetBonusUnlocked(const std::string& name, bool done) {
    if (done) {
        if (mSolvedBonuses.insert(name).second)
            SaveBonusStats();
        return;
    }
    if (mSolvedBonuses.erase(name) == 0)
        return;
    const std::string file = WritableBonusStatsFile();
    if (!file.empty())
        MergeIntoBonusStatsFile(file, mSolvedBonuses, &name);
}
