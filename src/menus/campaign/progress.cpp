// The progress rules: which missions may be played, which clusters are open, the star totals and
// the jokers, all worked out afresh from the active profile's records.
#include "menus/campaign/campaign.h"
#include "menus/profile/profile.h"

// Looked up afresh on each call; the result is null when there is no active profile, so callers
// test it before use.
CRoomStats* CMissionNode::GetStats() const {
    return g_ActProfile ? g_ActProfile->GetRoomStats(GetRecordName(), false, intro) : nullptr;
}

bool CMissionNode::IsSolved() const {
    const CRoomStats* record = GetStats();
    return record && record->bestAttempt > 0;
}

bool CMissionNode::HasJoker() const {
    const CRoomStats* record = GetStats();
    return record && record->joker != 0;
}

// A placed joker counts as a pass without a solution: with bestAttempt 0 and joker 2 the mission
// is passed, so its children open, yet IsSolved stays false.
bool CMissionNode::IsPassed() const {
    const CRoomStats* record = GetStats();
    return record && (record->bestAttempt > 0 || record->joker != 0);
}

int CMissionNode::GetBestStars() const {
    const CRoomStats* record = GetStats();
    return record ? record->bestStars : 0;
}

int CMissionNode::GetRoomStars() const {
    const CRoomStats* record = GetStats();
    return record ? record->starsInRoom : 0;
}

// Only the direct parent is asked, and one whose room is missing does not block its children.
// Without a parent, the cluster's lock matters only when this node is the root of a cluster that
// belongs to a campaign.
bool CMissionNode::IsAccessible() const {
    if (!parent)
        return !cluster || !cluster->campaign || cluster->root.get() != this || cluster->IsUnlocked();
    return parent->IsPassed() || !parent->roomExists;
}

bool CMissionNode::IsHiddenCandidate() const {
    return !IsPassed() && roomExists && !IsAccessible();
}

// Each key names the cluster it counts for, which need not be this mission's own. The counters are
// only added to, so they must be zeroed before a pass; a name that matches no cluster is skipped.
void CMissionNode::CountKeys() {
    if (cluster && cluster->campaign)
        for (const std::string& key : keys) {
            CCampaignCluster* target = cluster->campaign->FindCluster(key);
            if (!target)
                continue;
            ++target->keysTotal;
            // An obtained key is counted as reachable too, which keeps obtained <= reachable <=
            // total.
            if (IsPassed() || !roomExists) {
                ++target->keysReachable;
                ++target->keysObtained;
            } else if (IsAccessible()) {
                ++target->keysReachable;
            }
        }
    for (const auto& child : children)
        child->CountKeys();
}

// Stops at the first mission that is not accessible and leaves out everything below it. Adds to
// the arguments, so the caller sets them to 0 first.
void CMissionNode::SumStars(int& total, int& gained) const {
    if (!IsAccessible())
        return;
    total += GetRoomStars();
    gained += GetBestStars();
    for (const auto& child : children)
        child->SumStars(total, gained);
}

void CCampaign::Evaluate() {
    // A missing room counts as passed, so a file that vanished changes the key counts: repeat
    // until a pass finds every file as the previous one did.
    for (bool stable = false; !stable;) {
        // All clusters are zeroed before any is counted, since a mission in one cluster may hold a
        // key for another.
        for (const auto& cluster : clusters)
            cluster->keysTotal = cluster->keysReachable = cluster->keysObtained = 0;
        stable = true;
        // The check stands left of the && so that it still runs for the remaining roots after one
        // has returned false.
        for (const auto& cluster : clusters)
            if (cluster->root)
                stable = cluster->root->CheckRoomFiles() && stable;
        for (const auto& cluster : clusters)
            if (cluster->root)
                cluster->root->CountKeys();
    }
    starsGained = starsTotal = 0;
    std::vector<CMissionNode*> nodes;
    for (const auto& cluster : clusters)
        if (cluster->root) {
            cluster->root->SumStars(starsTotal, starsGained);
            cluster->root->CollectNodes(nodes);
        }
    jokerCount = 0;
    if (host && host->HasMainDialog()) {
        // The star sums go to the host before the jokers are counted, because under the built-in
        // campaign the number of jokers depends on the stars gained.
        host->RefreshBonusCounts(starsGained, starsTotal);
        jokerCount = host->CountJokers();
    }
    if (jokerCount > 0)
        jokerPlacements.clear();
    for (CMissionNode* node : nodes) {
        CRoomStats* record = node->GetStats();
        if (!record || record->joker == 0)
            continue;
        // Clearing the joker leaves the key counts above valid, as a solved mission is passed
        // without it. A joker numbered beyond jokerCount, such as 3 when 2 are available, stays in
        // the record but gets no placement.
        if (node->IsSolved())
            record->joker = 0;  // solving a mission returns its joker
        else if (record->joker >= 1 && record->joker <= jokerCount)
            jokerPlacements[record->joker] = node;
    }
}

// Resets only the fades and key counters; the profile's records are not touched, and the next
// Evaluate counts the keys again.
void CCampaignCluster::ResetProgress() {
    if (root) {
        std::vector<CMissionNode*> nodes;
        root->CollectNodes(nodes);
        for (CMissionNode* node : nodes) {
            node->fadeState = CMissionNode::nf_initial;
            node->fadeStart = 0;
        }
    }
    keysTotal = keysReachable = keysObtained = 0;
    fadeStart = 0;
    fadeState = cf_initial;
}
