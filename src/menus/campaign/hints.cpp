// The hints of the built-in campaign: short explanations of its rules, each shown once per profile,
// in a fixed order of precedence.
#include <array>
#include <functional>

#include "app/settings.h"
#include "data/text_table.h"
#include "menus/campaign/campaign.h"
#include "menus/profile/profile.h"

namespace {
// Stars of the whole built-in campaign.
constexpr int kAllStars = 80;
// Compared with the campaign's gained stars, so the joker hint can appear from the sixth star on.
constexpr int kStarsForJoker = 6;
// The three bonus rooms' best stars are summed against this: 2 + 2 + 1 = 5 still brings the
// warning, 6 does not.
constexpr int kBonusStars = 6;

const std::array kLockRooms = {"CrabProblem", "WaterGates",         "SeahorseAndStar", "Stopper",
                               "CrabJourney", "SeahorseInTroubles", "FishsHook"};
const std::array kNewClusterRooms = {"ScrapYardStart", "TropicalIslandsPrelude", "IceTutorial0"};
const std::array kFinalRooms = {"GetTheKeycard", "GetTheAlienDNA", "GetThePassword",
                                "LabLevel1",     "LabLevel2",      "LabLevel3"};

// A solved lock, and the rooms whose accessibility decides which text explains it.
struct SLockRule {
    // The room whose solution makes this rule the deciding one.
    const char* solved;
    // Unused places are null and are skipped when the rule is evaluated.
    std::array<const char*, 2> alsoOpen;
};
const std::array kLockRules = {
    SLockRule{"CrabProblem", {"WaterGates", nullptr}},        SLockRule{"WaterGates", {"CrabProblem", nullptr}},
    SLockRule{"CrabJourney", {"SeahorseAndStar", "Stopper"}}, SLockRule{"SeahorseAndStar", {"CrabJourney", "Stopper"}},
    SLockRule{"Stopper", {"CrabJourney", "SeahorseAndStar"}}, SLockRule{"FishsHook", {"SeahorseInTroubles", nullptr}},
    SLockRule{"SeahorseInTroubles", {"FishsHook", nullptr}},
};

// What the rules may ask about. It holds references, so it must not outlive the campaign or the
// profile; FindNextHint builds one for each search.
struct SHintContext {
    const CCampaign& campaign;
    CProfile& profile;

    bool R(const char* room) const { return profile.IsRoomSolved(room); }
    // A room that the campaign does not contain counts as not accessible, so a rule naming it
    // simply does not apply.
    bool A(const char* room) const {
        const CMissionNode* node = campaign.FindNode(room);
        return node && node->IsAccessible();
    }
    // An unknown room yields 0, the same as one without stars, so callers that need to tell them
    // apart must ask something else as well.
    int S(const char* room) const {
        const CMissionNode* node = campaign.FindNode(room);
        return node ? node->GetBestStars() : 0;
    }
    int T(const char* room) const {
        const CMissionNode* node = campaign.FindNode(room);
        return node ? node->GetRoomStars() : 0;
    }
    template <size_t N>
    bool AnyAccessible(const std::array<const char*, N>& rooms) const {
        for (const char* room : rooms)
            if (A(room))
                return true;
        return false;
    }
};

// Pairs the key under which the profile remembers the hint with the test that picks its text.
// Changing a key makes profiles that have seen the hint show it again.
struct SHintRule {
    const char* key;
    // The text key when the rule applies, null when it does not.
    std::function<const char*(const SHintContext&)> text;
};

// The order is the precedence: the search stops at the first unseen rule that applies.
// "totalVictory" must stay ahead of "victory", whose condition also holds whenever the total
// victory's does.
const SHintRule kHintRules[] = {
    {"new",
     [](const SHintContext& c) {
         // The later tutorial is tested first, as a player who has solved tutorial4 would
         // otherwise get the text for tutorial0. This rule always yields a text, so an unseen
         // "new" comes before everything else.
         return c.R("tutorial4")   ? "CAMPHINT_FIRST_OPT3"
                : c.R("tutorial0") ? "CAMPHINT_FIRST_OPT2"
                                   : "CAMPHINT_FIRST_OPT1";
     }},
    {"locks", [](const SHintContext& c) { return c.R("tutorial4") ? "CAMPHINT_UNLOCK1" : nullptr; }},
    {"firstStarSeenFailed",
     [](const SHintContext& c) {
         // Applies once either room is solved while both still have 0 best stars; a single star in
         // one of them rules the hint out.
         return (c.R("StarTutorial0") || c.R("CoralReefPrelude")) && c.S("StarTutorial0") == 0 &&
                        c.S("CoralReefPrelude") == 0
                    ? "CAMPHINT_FIRST_STAR_FAIL"
                    : nullptr;
     }},
    {"firstStarTaken",
     [](const SHintContext& c) { return c.campaign.starsGained >= 1 ? "CAMPHINT_GOLD_STARFISH" : nullptr; }},
    {"firstStarFailed",
     [](const SHintContext& c) {
         return c.campaign.starsTotal > c.campaign.starsGained ? "CAMPHINT_DARK_STARFISH" : nullptr;
     }},
    {"joker",
     [](const SHintContext& c) { return c.campaign.starsGained >= kStarsForJoker ? "CAMPHINT_JOKER" : nullptr; }},
    {"bonusUnlocked", [](const SHintContext& c) { return c.R("StarCrossroad") ? "CAMPHINT_BONUS_MISSION" : nullptr; }},
    {"bonusSeen",
     [](const SHintContext& c) {
         return c.T("ThreeStars") > 0 && c.T("StarCave") > 0 && c.T("TorpedoBoat") > 0 &&
                        c.S("ThreeStars") + c.S("StarCave") + c.S("TorpedoBoat") < kBonusStars
                    ? "CAMPHINT_BONUS_WARNING"
                    : nullptr;
     }},
    {"lockFound", [](const SHintContext& c) { return c.AnyAccessible(kLockRooms) ? "CAMPHINT_LOCK_FOUND" : nullptr; }},
    {"lockUnlocked",
     [](const SHintContext& c) -> const char* {
         // The first solved lock in table order decides, and later ones are not looked at. If just
         // CrabJourney is solved, with SeahorseAndStar accessible but Stopper not, the result is
         // OPT2.
         for (const SLockRule& lock : kLockRules)
             if (c.R(lock.solved)) {
                 bool option = true;
                 for (const char* room : lock.alsoOpen)
                     if (room)
                         option = option && c.A(room);
                 return option ? "CAMPHINT_UNLOCKED_OPT1" : "CAMPHINT_UNLOCKED_OPT2";
             }
         return nullptr;
     }},
    {"clusterUnlocked",
     [](const SHintContext& c) { return c.AnyAccessible(kNewClusterRooms) ? "CAMPHINT_NEW_CLUSTER" : nullptr; }},
    {"finalSeen", [](const SHintContext& c) { return c.AnyAccessible(kFinalRooms) ? "CAMPHINT_FINAL" : nullptr; }},
    {"totalVictory",
     [](const SHintContext& c) {
         return c.R("Ubercritter") && c.campaign.starsGained == kAllStars ? "CAMPHINT_TOTAL_VICTORY" : nullptr;
     }},
    {"victory", [](const SHintContext& c) { return c.R("Ubercritter") ? "CAMPHINT_VICTORY" : nullptr; }},
};
}  // namespace

// Finds at most one hint and changes nothing in the profile; marking it seen is left to the
// caller. The outputs are cleared first, so an empty seenKey means that there is no profile or no
// rule left to show.
void CCampaign::FindNextHint(std::string& seenKey, std::string& textKey, std::vector<std::string>& alsoSeen) {
    seenKey.clear();
    textKey.clear();
    alsoSeen.clear();
    if (!g_ActProfile)
        return;
    const SHintContext context{*this, *g_ActProfile};
    for (const SHintRule& rule : kHintRules) {
        if (g_ActProfile->IsHintSeen(rule.key))
            continue;
        if (const char* text = rule.text(context)) {
            seenKey = rule.key;
            textKey = text;
            // The total victory is the victory as well: the plain one never follows it.
            if (seenKey == "totalVictory")
                alsoSeen.push_back("victory");
            return;
        }
    }
}

// Shows one hint and relies on the dialog's answer, through DialogButtonDepress, to ask for the
// next. The chain ends when FindNextHint returns an empty key.
void CCampaign::ShowNextHint() {
    if (!IsDefault())
        return;
    // Comes before the search because the rules read star counts and room accessibility.
    Evaluate();
    std::string seenKey, textKey;
    std::vector<std::string> alsoSeen;
    FindNextHint(seenKey, textKey, alsoSeen);
    if (seenKey.empty())
        return;
    // The key is seen before the message opens: its answer shows the next hint at once.
    g_ActProfile->MarkHintSeen(seenKey);
    for (const std::string& key : alsoSeen)
        g_ActProfile->MarkHintSeen(key);
    // Without a text table the key itself is shown.
    if (host && host->HasMainDialog())
        host->ShowMessage(g_TextTable ? g_TextTable->GetText(textKey) : textKey, kHintDialog, this);
}

// The pressed button is ignored, so any answer has the same effect: a hint leads to the next hint,
// and a sending failure turns automatic sending off.
void CCampaign::DialogButtonDepress(int dialogId, int) {
    if (dialogId == kHintDialog) {
        ShowNextHint();
    } else if (dialogId == kSendingDialog) {
        // Ends the sending that ShowSendingMessage had left active while its message was open.
        sendingActive = false;
        if (g_Settings)
            g_Settings->autoSend = false;
        messageOpen = false;
    }
}
