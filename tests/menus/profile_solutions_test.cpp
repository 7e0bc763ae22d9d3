// Choosing the profile's solutions that the online service should receive.
#include <gtest/gtest.h>

#include "build_settings.h"
#include "campaign_host_double.h"
#include "data/blob.h"
#include "menus/online/collect_solutions.h"
#include "menus/profile/profile.h"

namespace {

// Fills a profile with room records and checks which of them CollectSolutionsToSend picks against
// a list of results already held. The collector is given no profile, so it reaches this one
// through g_ActProfile, which must point at it during the test and be cleared before it dies.
class SolutionsToSendTest : public ::testing::Test {
protected:
    void SetUp() override { g_ActProfile = &profile; }
    void TearDown() override { g_ActProfile = nullptr; }
    void Solved(const std::string& room, int stars, int moves) {
        CRoomStats* r = profile.GetRoomStats(room, true, false);
        r->bestStars = stars;
        r->bestSolveMoves = moves;
        r->bestSolution = "*" + room;
    }
    // Lines and items run in parallel, one pair per room. Both vectors are reused between calls,
    // so the collector has to empty them first.
    std::vector<std::string> Sent(const std::vector<SRoomListEntry>& held) {
        CollectSolutionsToSend(held, lines, items);
        EXPECT_EQ(lines.size(), items.size());
        std::vector<std::string> names;
        for (const SSolutionItem& item : items)
            names.push_back(item.roomName);
        return names;
    }

    CProfile profile{nullptr};
    std::vector<std::string> lines;
    std::vector<SSolutionItem> items;
};

TEST_F(SolutionsToSendTest, MoreStarsOrFewerMovesAtEqualStarsAreSent) {
    struct SCase {
        int stars, moves;
        const char* reason;  // null: not sent
    };
    // Cave is held with 50 moves at 3 stars; the held entry names moves before stars, the reverse
    // of this table. So 4 stars win despite 60 moves, 49 moves win at 3 stars, an equal result
    // stays, and 2 stars lose even with 10 moves.
    const SCase cases[] = {{4, 60, "STARS_GAINED"}, {3, 49, "LESS_MOVES"}, {3, 50, nullptr}, {2, 10, nullptr}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.moves);
        profile.ClearRoomStats();
        Solved("Cave.txt", c.stars, c.moves);
        const std::vector<std::string> sent = Sent({{"Other", 1, 1}, {"Cave", 50, 3}});
        if (!c.reason) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        EXPECT_EQ(sent, (std::vector<std::string>{"Cave"}));
        EXPECT_EQ(lines[0], std::string(" - ") + c.reason);  // no text table: empty texts, the key itself
    }
}

TEST_F(SolutionsToSendTest, BonusRoomsAndRoomsWithoutASolutionStayBehind) {
    Solved("Bonuses/Extra.txt", 1, 1);
    Solved("Abc.txt", 1, 1);  // ".txt" only from the fifth character on
    Solved("cave.txt", 1, 1);
    profile.GetRoomStats("Unsolved.txt", true, false);
    EXPECT_EQ(Sent({{"Cave", 1, 1}}), (std::vector<std::string>{"Abc.txt", "cave"}));  // names compare exactly
    EXPECT_EQ(lines[1], " - NEWLY_SOLVED");
    // The second item is "cave"; its decrypted text keeps the leading asterisk of the stored
    // solution.
    const auto plain = DecryptBlob(qp2::build::kResultPhrase, items[1].encryptedSolution);
    ASSERT_TRUE(plain);
    EXPECT_EQ(std::string(plain->begin(), plain->end()), "*cave.txt");
}

}  // namespace
