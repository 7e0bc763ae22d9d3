// Undo over real play: the rules take the snapshots, the history steps back through them.
#include <gtest/gtest.h>

#include "data/data_stream.h"
#include "room/active_room.h"
#include "room/history/room_history.h"
#include "room_fixtures.h"
#include "rules_rooms.h"
#include "support/temp_dir.h"

using namespace rooms;

namespace {

class UndoPlayTest : public RulesTest {
protected:
    // Plays the room with the art of the game's data folder, so that trees read back from a
    // state keep their images.
    CRoom& PlayWithArt(const std::vector<std::string>& rows, const std::vector<SPiece>& legend) {
        fixtures::WriteArtOf(Play(rows, legend));
        g_ActRoom.reset();
        doubles::RenewCaches();
        return Play(rows, legend);
    }
    test::TempDir art;
    test::ScopedWorkingDir inArt{art.path()};
};

TEST_F(UndoPlayTest, EveryUndoStepAfterPushesFallsAndAStarEqualsTheStateRecordedThen) {
    const std::vector<SPiece> legend = {Critter('F', ct_big_fish, dir_right), Item('a', ow_normal), Item('b', ow_heavy),
                                        Item('*', ow_none)};
    const std::vector<std::string> start = {"##########",  //
                                            "#F.a.....#",  //
                                            "#.###....#",  //
                                            "#...b...*#",  //
                                            "##########"};
    CRoom& room = PlayWithArt(start, legend);
    for (int dir : {dir_right, dir_right, dir_right, dir_right, dir_down, dir_left, dir_right, dir_right, dir_right,
                    dir_right, dir_down, dir_right, dir_right})
        Press(room, dir);
    ASSERT_EQ(g_ActRoom.get(), &room);
    EXPECT_EQ(room.collectedStars, 1);

    // The states as the snapshots recorded them, the newest first.
    const int kept = g_RoomHistory.GetSnapshotsCount();
    ASSERT_GE(kept, 3);  // the first move, the push, the push off the ledge
    EXPECT_NE(g_RoomHistory.GetSnapshot(0).GetText(), g_RoomHistory.GetSnapshot(1).GetText());
    std::vector<std::string> recorded;
    for (int k = 0; k < kept; ++k)
        recorded.push_back(g_RoomHistory.GetSnapshot(k).GetText());

    for (int k = 0; k < kept; ++k) {
        EXPECT_EQ(g_RoomHistory.StepBack(1), k + 1 < kept);
        EXPECT_EQ(fixtures::StateText(*g_ActRoom), recorded[size_t(k)]) << "step " << k;
        Settle(*g_ActRoom);  // the restored room plays on from there without moving by itself
        EXPECT_EQ(fixtures::StateText(*g_ActRoom).substr(recorded[size_t(k)].find('\n')),
                  recorded[size_t(k)].substr(recorded[size_t(k)].find('\n')))
            << "step " << k;
    }
    EXPECT_EQ(Draw(*g_ActRoom, legend), start);
    EXPECT_EQ(g_ActRoom->collectedStars, 0);
    EXPECT_EQ(g_ActRoom->GetNMoves(), 0);
}

}  // namespace
