// Every room file of the game reads with the room model and writes back to the same text, and the
// editor's critter object files give each critter the kind, class, weight and shape its art and
// rules expect.
#include <gtest/gtest.h>

#include "data/data_file.h"
#include "game_data.h"
#include "room/model/critter.h"
#include "room/model/room.h"
#include "room/model/shape.h"
#include "room_fixtures.h"

namespace {

std::unique_ptr<CRoom> ReadRoom(const std::string& file, std::string* body = nullptr) {
    CFileStrDataStream s;
    if (!s.Load((gamedata::DataFolder() / file).string()))
        return nullptr;
    if (body)
        *body = s.GetText();
    std::string type, key, value;
    if (!s.ReadItem(type, key, value) || type != "CRoom")
        return nullptr;
    return std::make_unique<CRoom>(s);
}

class RoomFile : public RoomTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(RoomFile, ReadsAndWritesBackTheSameText) {
    std::string body;
    std::unique_ptr<CRoom> room = ReadRoom(GetParam(), &body);
    ASSERT_TRUE(room) << GetParam();
    ASSERT_TRUE(room->HasValidSize());
    EXPECT_FALSE(room->critters.empty()) << "a room without a critter cannot be played";
    CStrDataStream out;
    room->SaveToStream(out, "actRoom");
    EXPECT_EQ(gamedata::ComparableLines(out.GetText()), gamedata::ComparableLines(body));
}

INSTANTIATE_TEST_SUITE_P(GameData, RoomFile, ::testing::ValuesIn(gamedata::RoomFiles()), [](const auto& info) {
    std::string name = info.param;
    for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
});

struct SCritterFile {
    const char* file;
    int critType;
    int critClass;
    int weight;
    int width;
    int height;
};

// The shapes are those the critter art is drawn for.
const SCritterFile kCritterFiles[] = {
    {"Objects/Critters/SmallFish.txt", ct_small_fish, cc_fish, ow_swim, 3, 1},
    {"Objects/Critters/BigFish.txt", ct_big_fish, cc_fish, ow_swim, 4, 2},
    {"Objects/Critters/Seahorse.txt", ct_seahorse, cc_fish, ow_swim, 1, 2},
    {"Objects/Critters/SeaTurtle.txt", ct_sea_turtle, cc_fish, ow_swim, 3, 2},
    {"Objects/Critters/SmallCrab.txt", ct_small_crab, cc_crab, ow_normal, 1, 1},
    {"Objects/Critters/BigCrab.txt", ct_big_crab, cc_crab, ow_normal, 2, 1},
    {"Objects/Critters/Snail.txt", ct_snail, cc_snail, ow_normal, 1, 1},
};

class CritterObjectFiles : public RoomTest {};

TEST_F(CritterObjectFiles, ObjectOneIsTheCritterWithItsKindAndShape) {
    for (const SCritterFile& f : kCritterFiles) {
        SCOPED_TRACE(f.file);
        std::unique_ptr<CRoom> room = ReadRoom(f.file);
        ASSERT_TRUE(room);
        ASSERT_EQ(room->GetObjectsCount(), 2);
        EXPECT_TRUE(room->GetObject(0)->IsWall());
        CCritter* critter = room->GetObject(1)->AsCritter();
        ASSERT_TRUE(critter);
        EXPECT_EQ(critter->GetCritType(), f.critType);
        EXPECT_EQ(critter->GetCritClass(), f.critClass);
        EXPECT_EQ(critter->GetWeight(), f.weight);
        const CShape& shape = *critter->GetShape();
        EXPECT_EQ(shape.GetXSize(), f.width);
        EXPECT_EQ(shape.GetYSize(), f.height);
        EXPECT_TRUE(shape.IsRectFilled(0, 0, f.width, f.height));
        EXPECT_FALSE(critter->GetName().empty());
    }
}

}  // namespace
