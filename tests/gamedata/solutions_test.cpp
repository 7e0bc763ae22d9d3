// The proof that the puzzles are real: every room of the game is played from its file with the
// real rules, key by key as a player would press them, and must end solved, with no critter lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>

#include "game_data.h"
#include "room/active_room.h"
#include "room/model/critter.h"
#include "room/model/room.h"
#include "room/model/room_object.h"
#include "room/model/shape.h"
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

// The room as rows of characters, for failure messages: '#' walls, each object by the first
// letter of its name (capital for critters), '?' for an unnamed one.
std::string Picture(const CRoom& room) {
    std::string out;
    for (int y = 0; y < room.GetYSize(); ++y) {
        for (int x = 0; x < room.GetXSize(); ++x) {
            const CRoomObject* o = room.GetObjectAt(x, y);
            char c = '.';
            if (o && o->IsWall())
                c = '#';
            else if (o)
                c = o->GetName().empty()
                        ? '?'
                        : char(o->IsCritter() ? std::toupper(static_cast<unsigned char>(o->GetName()[0]))
                                              : std::tolower(static_cast<unsigned char>(o->GetName()[0])));
            out += c;
        }
        out += '\n';
    }
    return out;
}

// Whether some cell of a touches some cell of b side by side.
bool Touching(const CRoomObject& a, const CRoomObject& b) {
    static constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    const CShape& sa = *a.GetShape();
    const CShape& sb = *b.GetShape();
    for (int j = 0; j < sa.GetYSize(); ++j)
        for (int i = 0; i < sa.GetXSize(); ++i)
            if (sa.GetField(i, j))
                for (const auto& step : kSteps) {
                    const int bx = a.GetX() + i + step[0] - b.GetX(), by = a.GetY() + j + step[1] - b.GetY();
                    if (sb.GetField(bx, by))
                        return true;
                }
    return false;
}

// What a touch room's script does: the room is solved once the two named objects touch.
void ApplyTouchCheck(CRoom& room, const std::string& check) {
    std::istringstream words(check);
    std::string kind, first, second;
    words >> kind >> first >> second;
    if (kind != "touch")
        return;
    const CRoomObject* a = room.GetObject(first);
    const CRoomObject* b = room.GetObject(second);
    ASSERT_TRUE(a && b) << check;
    if (a->IsPlaced() && b->IsPlaced() && Touching(*a, *b))
        room.SetSolved(0);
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
    // A laser that shines into rock, or into its own housing, guards nothing.
    for (const auto& object : room.objects)
        for (const SBeamEmitor& beam : object->beams)
            EXPECT_GT(beam.al, 0) << "a laser of " << (object->GetName().empty() ? "the rock" : object->GetName())
                                  << " at " << beam.x << ";" << beam.y << " shines into nothing:\n"
                                  << Picture(room);

    for (const std::string& word : solution.keys) {
        Play(room, word);
        ASSERT_LT(room.lostTime, 0) << "lost at key " << word << " after " << room.moves << " moves:\n"
                                    << Picture(room);
        if (HasFatalFailure())
            return;
    }
    for (const std::string& check : solution.checks)
        ApplyTouchCheck(room, check);
    for (int i = 0; i < kTicksToFinish && !Solved(room); ++i)
        room.Update();
    EXPECT_TRUE(Solved(room)) << room.moves << " moves made, " << room.CountLiveCritters() << " critters in the room:\n"
                              << Picture(room);
    EXPECT_LT(room.lostTime, 0);
    // The recorded solutions are the best ones: they bring home every starfish.
    EXPECT_EQ(room.collectedStars, room.GetTotalStars()) << "a starfish is left behind";
    if (room.maxMoves > 0) {
        EXPECT_LE(room.moves, room.maxMoves);
    }
}

// The moves a player made are kept in the room's move record; the campaign's "watch the solution"
// replays it. Replaying the record of a played solution solves the room again.
TEST_P(RecordedSolution, ItsMoveRecordReplaysToASolvedRoom) {
    const gamedata::SSolution& solution = GetParam();
    test::ScopedWorkingDir inData(gamedata::DataFolder());
    ASSERT_TRUE(LoadRoomFile(solution.room));
    g_ActRoom->EnterGameMode(false, false, false, false);
    for (const std::string& word : solution.keys)
        Play(*g_ActRoom, word);
    const std::string record = g_ActRoom->movesRecord;
    const int moves = g_ActRoom->moves;
    if (record.empty())
        GTEST_SKIP() << "solved without a move";

    ASSERT_TRUE(LoadRoomFile(solution.room));
    CRoom& room = *g_ActRoom;
    room.movesRecord = record;
    g_ReplayStep = 0;
    room.EnterGameMode(false, false, false, false);
    for (int i = 0; i < 100000 && size_t(g_ReplayStep) < record.size() && room.lostTime < 0; ++i)
        room.Update();
    rooms::Settle(room);
    for (const std::string& check : solution.checks)
        ApplyTouchCheck(room, check);
    for (int i = 0; i < kTicksToFinish && !Solved(room); ++i)
        room.Update();
    EXPECT_EQ(size_t(g_ReplayStep), record.size());
    EXPECT_EQ(room.moves, moves);
    EXPECT_TRUE(Solved(room)) << Picture(room);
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
