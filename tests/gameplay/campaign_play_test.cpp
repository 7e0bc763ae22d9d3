// The whole built-in campaign played through the game as it ships: the launcher's start, the logo,
// the map and every mission in map order, each solved key by key through the room view with its
// recorded solution and left back to the map. Every picture, sound or film that the game asks for on
// the way must be in the data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/board.h"
#include "app/logo_screen.h"
#include "app/screen_mode.h"
#include "app/slideshow.h"
#include "game_driver.h"
#include "gamedata/game_data.h"
#include "graphics/representation/gr_representation.h"
#include "launcher/game_start.h"
#include "menus/campaign/campaign.h"
#include "menus/profile/profile.h"
#include "platform/clock.h"
#include "platform/missing_files.h"
#include "room/active_room.h"
#include "room/model/room.h"
#include "room/model/room_object.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

using gameplay::AtRest;
using gameplay::FramesUntil;

class CampaignPlay : public gameplay::GameInHome {
protected:
    void SetUp() override {
        GameInHome::SetUp();
        platform::SetMissingFileObserver([this](const std::string& name) {
            if (!IsProbeOfAnotherForm(name))
                missing.insert(name);
        });
    }
    void TearDown() override {
        platform::SetMissingFileObserver({});
        GameInHome::TearDown();
    }

    // Frames of a sprite set are looked for as PNG first and then as JPEG: a miss of one form while
    // the other is there is a probe, not a missing file.
    static bool IsProbeOfAnotherForm(const std::string& name) {
        const fs::path path(name);
        const std::string other = path.extension() == ".png" ? ".jpg" : path.extension() == ".jpg" ? ".png" : "";
        return !other.empty() && fs::exists(fs::path(path).replace_extension(other));
    }

    const gamedata::SSolution* SolutionOf(const std::string& roomFile) const {
        for (const gamedata::SSolution& s : solutions)
            if (EqualNoCase(s.room, roomFile))
                return &s;
        return nullptr;
    }

    std::set<std::string> missing;
    const std::vector<gamedata::SSolution> solutions = gamedata::ReadSolutions();
};

TEST_F(CampaignPlay, EveryMissionIsSolvedThroughTheGameWithNoFileMissing) {
    test::ScopedWorkingDir inGame(fs::path(QP2_BUILD_DIR) / "game");
    SLaunchOptions options;
    CGame game(options);
    CBoard& board = game.GetBoard();
    ASSERT_EQ(board.GetMode(), sm_logo);
    ASSERT_TRUE(g_Campaign && !g_Campaign->clusters.empty());

    ASSERT_TRUE(gameplay::ReachedTheMenu(game)) << "the logo does not hand over to the menu";
    EXPECT_TRUE(CLogoScreen::WasVideoPlayed());

    ASSERT_TRUE(g_ActProfile->SetActiveProfile("Tester", true));
    g_Campaign->Refresh();
    board.SetMode(sm_campaign);
    ASSERT_EQ(board.GetMode(), sm_campaign);

    std::vector<CMissionNode*> nodes;
    for (const auto& cluster : g_Campaign->clusters)
        cluster->root->CollectNodes(nodes);
    ASSERT_FALSE(nodes.empty());

    std::set<std::string> played;
    for (CMissionNode* node : nodes) {
        SCOPED_TRACE(node->name);
        g_Campaign->Evaluate();
        if (node->IsPassed())
            continue;
        ASSERT_TRUE(node->IsAccessible()) << "the mission is not open after the ones before it";
        g_Campaign->QueueMission(node);
        // The mission and the intros queued before it, each played with its recorded solution.
        while (!node->IsPassed()) {
            ASSERT_TRUE(FramesUntil(game, [&] { return board.GetMode() == sm_room && g_ActRoom && AtRest(); }))
                << "the mission does not start";
            const std::string roomFile = g_ActRoom->GetFileName();
            const gamedata::SSolution* solution = SolutionOf(roomFile);
            ASSERT_NE(solution, nullptr) << roomFile << " has no recorded solution";
            played.insert(roomFile);
            for (const std::string& word : solution->keys)
                ASSERT_TRUE(gameplay::PlayWord(game, word)) << "unknown key word " << word;
            ASSERT_TRUE(FramesUntil(game, [&] { return board.GetMode() == sm_campaign && !g_ActRoom; }))
                << roomFile << " is not left after its solution";
            g_Campaign->Evaluate();
        }
    }
    // Winning the last room ends the campaign with the end film, and the victory message after it.
    const CSlideshow* film = board.GetSlideshow();
    ASSERT_NE(film, nullptr);
    EXPECT_FALSE(film->IsIdle()) << "winning the campaign plays no film";
    EXPECT_FALSE(film->GetSubtitles().empty()) << "the film that plays is not the end film";
    EXPECT_GE(played.size(), nodes.size());
    EXPECT_TRUE(missing.empty()) << "the game asked for files the data lacks, the first: " << *missing.begin();
    for (const std::string& name : missing)
        ADD_FAILURE() << "missing: " << name;
}

}  // namespace
