// The proof that the puzzles are real: every room of the game is played from its file with the
// real rules, key by key as a player would press them, and must end solved, with no critter lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "game_data.h"
#include "room/active_room.h"
#include "room/model/critter.h"
#include "room/model/room.h"
#include "rules_rooms.h"
#include "support/temp_dir.h"

namespace {

constexpr int kEnterKey = 13;
constexpr int kTabKey = 9;
constexpr int kSpaceKey = 32;
// The time the room gets after the last key to walk its critters out and settle.
constexpr int kTicksToFinish = 3000;

int DirectionOf(char letter) {
    switch (letter) {
        case 'L':
            return dir_left;
        case 'R':
            return dir_right;
        case 'U':
            return dir_up;
        case 'D':
            return dir_down;
        default:
            return dir_none;
    }
}

void TapKey(CRoom& room, int key) {
    rooms::Settle(room);
    room.KeyDown(key, false, false, false);
    room.KeyUp(key, false, false, false);
    rooms::Settle(room);
}

// Plays one key word of a solution.
void Play(CRoom& room, const std::string& word) {
    if (word == "Enter")
        return TapKey(room, kEnterKey);
    if (word == "Tab")
        return TapKey(room, kTabKey);
    if (word == "Space")
        return TapKey(room, kSpaceKey);
    if (word.size() == 1 && word[0] >= '1' && word[0] <= '8')
        return TapKey(room, word[0]);
    const int dir = DirectionOf(word[0]);
    ASSERT_NE(dir, dir_none) << "unknown key word " << word;
    const int count = word.size() > 1 ? std::stoi(word.substr(1)) : 1;
    for (int i = 0; i < count && room.lostTime < 0; ++i)
        rooms::Press(room, dir);
}

bool Solved(const CRoom& room) {
    return room.HowLongIsRoomSolved() >= 0 && room.lostTime < 0;
}

class RecordedSolution : public RulesTest, public ::testing::WithParamInterface<gamedata::SSolution> {};

TEST_P(RecordedSolution, SolvesItsRoom) {
    const gamedata::SSolution& solution = GetParam();
    test::ScopedWorkingDir inData(gamedata::DataFolder());
    ASSERT_TRUE(LoadRoomFile(solution.room));
    CRoom& room = *g_ActRoom;
    for (const std::string& check : solution.checks)
        if (check == "intro")
            room.SetAsIntro();
    room.EnterGameMode(false, false, false, false);
    rooms::Settle(room);
    ASSERT_FALSE(Solved(room)) << "the room is solved before the first key";
    ASSERT_LT(room.lostTime, 0);

    for (const std::string& word : solution.keys) {
        Play(room, word);
        ASSERT_LT(room.lostTime, 0) << "lost at key " << word << " after " << room.moves << " moves";
        if (HasFatalFailure())
            return;
    }
    for (int i = 0; i < kTicksToFinish && !Solved(room); ++i)
        room.Update();
    EXPECT_TRUE(Solved(room)) << room.moves << " moves made, " << room.CountLiveCritters() << " critters in the room";
    EXPECT_LT(room.lostTime, 0);
    if (room.maxMoves > 0) {
        EXPECT_LE(room.moves, room.maxMoves);
    }
}

std::string NameOf(const ::testing::TestParamInfo<gamedata::SSolution>& info) {
    std::string name = info.param.room;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(GameData, RecordedSolution, ::testing::ValuesIn(gamedata::ReadSolutions()), NameOf);

// Every room file of the campaigns and missions has its recorded solution.
TEST(RecordedSolutions, CoverEveryRoom) {
    std::vector<std::string> solved;
    for (const auto& s : gamedata::ReadSolutions())
        solved.push_back(s.room);
    for (const std::string& file : gamedata::RoomFiles()) {
        if (file.rfind("Objects/", 0) != 0) {
            EXPECT_NE(std::find(solved.begin(), solved.end(), file), solved.end()) << file << " has no solution";
        }
    }
}

}  // namespace
