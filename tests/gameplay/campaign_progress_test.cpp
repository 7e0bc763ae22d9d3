// A new player's progress through the game as it ships, by clicks and keys alone: a profile made in
// the main menu, the intro room and the first missions started from the map and solved with their
// recorded solutions, the stars and hints that follow, a key that opens a cluster and a joker
// dragged onto a mission. The game is then started again in the same folders: everything is read
// back, and a right click on a solved mission replays its solution without counting an attempt.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/board.h"
#include "app/screen_mode.h"
#include "framework/button_widget.h"
#include "framework/dialog.h"
#include "framework/widget_manager.h"
#include "game_driver.h"
#include "gamedata/game_data.h"
#include "launcher/game_start.h"
#include "menus/campaign/campaign.h"
#include "menus/main_menu/main_dlg.h"
#include "menus/main_menu/main_menu.h"
#include "menus/main_menu/menu_ids.h"
#include "menus/profile/profile.h"
#include "platform/clock.h"
#include "room/active_room.h"
#include "room/model/move_replay.h"
#include "room/model/room.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

using gameplay::FramesUntil;

// The first joker of the sample gallery comes with the sixth star.
constexpr int kStarsForAJoker = 6;
constexpr int kSpaceKey = 32, kEscapeKey = 27;

class CampaignProgress : public gameplay::GameInHome {
protected:
    static Sexy::WidgetManager& Input(CGame& game) { return *game.GetApp().mWidgetManager; }
    static void Click(CGame& game, int x, int y, int clicks = 1) {
        Input(game).MouseMove(x, y);
        Input(game).MouseDown(x, y, clicks);
        Input(game).MouseUp(x, y, clicks);
    }
    static void ClickOn(CGame& game, const Sexy::Widget& widget) {
        const Sexy::Point p = widget.GetAbsPos();
        Click(game, p.mX + widget.mWidth / 2, p.mY + widget.mHeight / 2);
    }
    static void Press(CGame& game, int key) {
        game.GetBoard().HandleKeyDown(key, false, false, false);
        gameplay::Frame(game);
        game.GetBoard().HandleKeyUp(key, false, false, false);
        gameplay::Frame(game);
    }
    static void Settle(CGame& game, CMainDlg& dlg) {
        FramesUntil(game, [&] { return !dlg.IsInTransition(); });
        gameplay::Frame(game);
    }
    // Frames on the map, answering each hint it shows by its button; the hints' texts.
    std::vector<std::string> AnswerHints(CGame& game, int frames) {
        std::vector<std::string> texts;
        for (int i = 0; i < frames; ++i) {
            gameplay::Frame(game);
            if (auto* box = dynamic_cast<Sexy::Dialog*>(game.GetApp().GetDialog(0)); box && box->mYesButton) {
                texts.push_back(box->mDialogLines);
                ClickOn(game, *box->mYesButton);
            }
        }
        hintsSeen.insert(hintsSeen.end(), texts.begin(), texts.end());
        return texts;
    }
    // Plays the rooms the map starts until `node` is passed, each with its recorded solution.
    void PlayUntilPassed(CGame& game, CMissionNode& node) {
        CBoard& board = game.GetBoard();
        while (!node.IsPassed()) {
            ASSERT_TRUE(
                FramesUntil(game, [&] { return board.GetMode() == sm_room && g_ActRoom && gameplay::AtRest(); }))
                << node.name << " does not start";
            const std::string roomFile = g_ActRoom->GetFileName();
            played.push_back(roomFile);
            const gamedata::SSolution* solution = nullptr;
            for (const gamedata::SSolution& s : solutions)
                if (EqualNoCase(s.room, roomFile))
                    solution = &s;
            ASSERT_NE(solution, nullptr) << roomFile;
            for (const std::string& word : solution->keys)
                ASSERT_TRUE(gameplay::PlayWord(game, word)) << word;
            ASSERT_TRUE(FramesUntil(game, [&] { return board.GetMode() == sm_campaign && !g_ActRoom; }))
                << roomFile << " is not left";
            g_Campaign->Evaluate();
        }
    }
    static CMissionNode& Node(const std::string& name) {
        CMissionNode* node = g_Campaign->FindNode(name);
        EXPECT_NE(node, nullptr) << name;
        return *node;
    }
    static bool OnScreen(CGame& game, const CMissionNode& node) {
        const CBoard& board = game.GetBoard();
        return node.GetScreenX() > 0 && node.GetScreenY() > 0 && node.GetScreenX() < board.mWidth &&
               node.GetScreenY() < board.mHeight;
    }

    const std::vector<gamedata::SSolution> solutions = gamedata::ReadSolutions();
    std::vector<std::string> played;
    std::vector<std::string> hintsSeen;
};

TEST_F(CampaignProgress, ANewPlayersProgressSurvivesARestartAndARightClickReplaysASolution) {
    test::ScopedWorkingDir inGame(fs::path(QP2_BUILD_DIR) / "game");
    std::string jokerMission, keyMission;
    int starsGained = 0;
    {
        CGame game{SLaunchOptions()};
        CBoard& board = game.GetBoard();
        ASSERT_TRUE(gameplay::ReachedTheMenu(game));
        CMainDlg& dlg = *g_MainMenu->GetDialog();
        // No profile yet: the menu asks for a name.
        ASSERT_EQ(dlg.GetPage(), pg_new_profile);
        for (char c : std::string("Newcomer"))
            Input(game).KeyChar(c);
        ClickOn(game, *dlg.GetControl(mc_confirm_create));
        Settle(game, dlg);
        ASSERT_EQ(dlg.GetPage(), pg_main);
        ASSERT_EQ(ActiveProfileName(), "Newcomer");
        ASSERT_FALSE(g_ActProfile->IsViewingOnly());

        // Start takes a new player straight into the first mission, its intro room first.
        ClickOn(game, *dlg.GetControl(mc_start));
        CMissionNode& first = *g_Campaign->clusters.front()->root;
        ASSERT_FALSE(first.intros.empty());
        PlayUntilPassed(game, first);
        ASSERT_GE(played.size(), 2u);
        EXPECT_NE(played[0].find(first.intros[0]), std::string::npos) << played[0];
        EXPECT_FALSE(AnswerHints(game, 300).empty()) << "no hint after the first mission";

        // The next missions, each clicked on the map, until a key has opened a cluster and the
        // stars have earned a joker.
        std::vector<CMissionNode*> nodes;
        for (const auto& cluster : g_Campaign->clusters)
            cluster->root->CollectNodes(nodes);
        for (CMissionNode* node : nodes) {
            if (g_Campaign->starsGained >= kStarsForAJoker && !keyMission.empty())
                break;
            if (node->IsPassed())
                continue;
            ASSERT_TRUE(node->IsAccessible()) << node->name;
            ASSERT_TRUE(OnScreen(game, *node)) << node->name;
            Click(game, node->GetScreenX(), node->GetScreenY());
            PlayUntilPassed(game, *node);
            AnswerHints(game, 300);
            for (const std::string& key : node->keys)
                if (g_Campaign->FindCluster(key) && g_Campaign->FindCluster(key)->IsUnlocked())
                    keyMission = node->name;
        }
        ASSERT_FALSE(keyMission.empty()) << "no key opened a cluster";
        ASSERT_GE(g_Campaign->starsGained, kStarsForAJoker);
        ASSERT_GE(g_Campaign->jokerCount, 1);
        EXPECT_GE(hintsSeen.size(), 3u);

        // The joker, dragged from its slot onto the next mission that opens something.
        CMissionNode* target = nullptr;
        for (CMissionNode* node : nodes)
            if (!node->IsPassed() && node->IsAccessible() && (!node->children.empty() || !node->keys.empty())) {
                target = node;
                break;
            }
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(OnScreen(game, *target));
        ASSERT_FALSE(target->children.empty());
        EXPECT_FALSE(target->children.front()->IsAccessible());
        gameplay::Frame(game);  // the star counter and the jokers are drawn
        Input(game).MouseMove(10, 10);
        Input(game).MouseDown(10, 10, 1);
        ASSERT_EQ(g_Campaign->draggedJoker, 1);
        Input(game).MouseMove(target->GetScreenX(), target->GetScreenY());
        Input(game).MouseUp(target->GetScreenX(), target->GetScreenY(), 1);
        ASSERT_EQ(g_Campaign->jokerPlacements.count(1), 1u);
        EXPECT_EQ(g_Campaign->jokerPlacements.at(1), target);
        EXPECT_TRUE(target->children.front()->IsAccessible());
        jokerMission = target->name;
        starsGained = g_Campaign->starsGained;
        EXPECT_EQ(board.GetMode(), sm_campaign);
    }  // the game ends: the profile and the settings are saved

    CGame game{SLaunchOptions()};
    ASSERT_TRUE(gameplay::ReachedTheMenu(game));
    ASSERT_EQ(ActiveProfileName(), "Newcomer");
    CMainDlg& dlg = *g_MainMenu->GetDialog();
    ASSERT_EQ(dlg.GetPage(), pg_main);
    ClickOn(game, *dlg.GetControl(mc_start));
    CBoard& board = game.GetBoard();
    ASSERT_TRUE(FramesUntil(game, [&] { return board.GetMode() == sm_campaign; }));
    gameplay::Frame(game);
    // The first mission is passed, so nothing is started; the hints seen stay seen.
    EXPECT_EQ(g_ActRoom, nullptr);
    const std::vector<std::string> seenBefore = hintsSeen;
    for (const std::string& hint : AnswerHints(game, 300))
        EXPECT_EQ(std::find(seenBefore.begin(), seenBefore.end(), hint), seenBefore.end()) << "shown again: " << hint;
    EXPECT_EQ(g_Campaign->starsGained, starsGained);
    for (const std::string& key : Node(keyMission).keys)
        EXPECT_TRUE(g_Campaign->FindCluster(key)->IsUnlocked()) << key;
    ASSERT_EQ(g_Campaign->jokerPlacements.count(1), 1u);
    EXPECT_EQ(g_Campaign->jokerPlacements.at(1)->name, jokerMission);

    // A right click on the first mission replays its best solution, paused until Space.
    CMissionNode& first = *g_Campaign->clusters.front()->root;
    const CRoomStats* record = first.GetStats();
    ASSERT_NE(record, nullptr);
    const int attempts = record->attempts;
    ASSERT_TRUE(OnScreen(game, first));
    Click(game, first.GetScreenX(), first.GetScreenY(), -1);
    ASSERT_TRUE(FramesUntil(game, [&] { return board.GetMode() == sm_room && g_ActRoom; }));
    EXPECT_NE(g_ReplayStep, -1);
    EXPECT_EQ("*" + g_ActRoom->movesRecord, record->bestSolution);
    // The paused replay's clock stands still, so its critters never come to rest: press at once.
    Press(game, kSpaceKey);
    EXPECT_TRUE(FramesUntil(game, [] { return g_ActRoom && g_ActRoom->HowLongIsRoomSolved() >= 0; }))
        << "the replay does not solve the room";
    Press(game, kEscapeKey);
    ASSERT_TRUE(FramesUntil(game, [&] { return board.GetMode() == sm_campaign && !g_ActRoom; }));
    EXPECT_EQ(g_ReplayStep, -1);
    EXPECT_EQ(first.GetStats()->attempts, attempts);
}

}  // namespace
