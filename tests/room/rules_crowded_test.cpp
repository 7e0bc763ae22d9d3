// The fall rules in a crowded room: what they keep between ticks grows with the objects and what
// holds them, not with the square of the objects.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>

#include "graphics/representation/gr_representation.h"
#include "room/active_room.h"
#include "room/rules/rules_support.h"
#include "rules_rooms.h"
#include "support/memory_use.h"

namespace {

// 4,000 one-cell items stacked 100 high in 40 columns, half of them under water: every weight
// that falls or floats, so that both fall directions have many holders.
constexpr int kColumns = 40;
constexpr int kRows = 100;
constexpr int kWeights[] = {ow_normal, ow_heavy, ow_floating, ow_neutral, ow_normal};
// One flag per pair of objects for each side would be 4 x 4,000 x 4,000 bytes (64 MB). The holder
// lists of this room take about 1.5 MB.
constexpr size_t kAllowedGrowth = 8u << 20;

std::unique_ptr<CRoom> CrowdedRoom() {
    auto room = std::make_unique<CRoom>(kColumns + 2, kRows + 4, 30, 30);
    room->CreateWalls(true, false);
    room->waterLevel = 2 + kRows / 2;
    for (int x = 1; x <= kColumns; ++x)
        for (int row = 0; row < kRows; ++row) {
            auto item = std::make_unique<CRoomObject>(room.get());
            item->SetType(rot_item);
            item->SetWeight(kWeights[size_t(x + row) % std::size(kWeights)]);
            item->CreateShape(1, 1);
            item->GetShape()->SetField(0, 0);
            CRoomObject* placed = item.get();
            room->AddObject(std::move(item));
            room->PlaceObjectXY(placed, x, kRows + 2 - row);
        }
    return room;
}

class CrowdedRoomTest : public RulesTest {};

TEST_F(CrowdedRoomTest, FallTestsKeepMemoryThatGrowsWithTheHolders) {
    g_ActRoom = CrowdedRoom();
    CRoom& room = *g_ActRoom;
    room.EnterGameMode(false, false, false, false);
    const size_t before = test::LiveHeapBytes();
    for (int tick = 0; tick < 3; ++tick) {
        room.motionKind = as_moving_freely;
        room.motionStart = room.motionEnd = room.gameTime;
        room.Update();
    }
    const size_t after = test::LiveHeapBytes();
    EXPECT_LT(after > before ? after - before : 0, kAllowedGrowth);
    // Both directions were tested: the bottom item is held from below by the floor.
    const CRoomObject* bottom = room.GetObjectAt(1, kRows + 2);
    ASSERT_NE(bottom, nullptr);
    EXPECT_FALSE(bottom->restsOn[hold_down].empty());
}

}  // namespace
