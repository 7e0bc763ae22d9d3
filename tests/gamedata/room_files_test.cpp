// Every room file of the game reads with the room model and writes back to the same text, and the
// editor's critter object files give each critter the kind, class, weight and shape its art and
// rules expect.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/data_file.h"
#include "game_data.h"
#include "graphics/load_flags.h"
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
    // The art lies in the built game folder, not here: pictures that objects name are taken by name
    // only, as a reader that fails to load one would drop the representation naming it.
    const bool skipping = g_SkipImageLoading;
    g_SkipImageLoading = true;
    auto room = std::make_unique<CRoom>(s);
    g_SkipImageLoading = skipping;
    return room;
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

// What a room's file draws each named object with: a picture file, a construction command or, for
// neither, the engine's picture for its weight.
struct SObjectLook {
    std::string name;
    std::string picture;
    std::string command;
    bool critter = false;  // drawn by the engine as its kind
};

std::vector<SObjectLook> ObjectLooks(const std::string& body) {
    std::vector<SObjectLook> looks;
    std::istringstream in(body);
    std::string line;
    const auto valueOf = [&](const std::string& key) {
        const size_t at = line.find(key);
        return at == std::string::npos ? std::string() : line.substr(at + key.size());
    };
    while (std::getline(in, line)) {
        if (line.rfind("   CRoomObject", 0) == 0)
            looks.emplace_back();
        else if (line.rfind("   CCritter", 0) == 0)
            looks.push_back({"", "", "", true});
        else if (looks.empty())
            continue;
        else if (line.rfind("      string name ", 0) == 0)
            looks.back().name = valueOf("string name ");
        else if (line.find("string fileName ") != std::string::npos)
            looks.back().picture = valueOf("string fileName ");
        else if (line.find("string constrCmd ") != std::string::npos)
            looks.back().command = valueOf("string constrCmd ");
    }
    return looks;
}

// The words of the lines the characters speak in a room, in lower case.
std::set<std::string> SpokenWords(const std::string& body) {
    std::set<std::string> words;
    const size_t at = body.find("string dlgFileName ");
    if (at == std::string::npos)
        return words;
    const std::string file = body.substr(at + 19, body.find_first_of("\r\n", at) - at - 19);
    std::ifstream dialogue(gamedata::DataFolder() / file);
    // A line is its key, the speaker's letter and the text.
    std::string key, speaker, text;
    while (dialogue >> key >> speaker && std::getline(dialogue, text)) {
        std::string word;
        for (char c : text + ' ') {
            if (std::isalpha(static_cast<unsigned char>(c))) {
                word += char(std::tolower(static_cast<unsigned char>(c)));
            } else if (!word.empty()) {
                words.insert(word);
                word.clear();
            }
        }
    }
    return words;
}

// The names of the room's legend below its drawing ("//   o  log"), in lower case.
std::set<std::string> LegendNames(const std::string& body) {
    std::set<std::string> names;
    std::istringstream in(body);
    for (std::string line; std::getline(in, line);) {
        if (line.size() > 8 && line.rfind("//   ", 0) == 0 && line[5] != ' ' && line.compare(6, 2, "  ") == 0) {
            std::string name = line.substr(8);
            for (char& c : name)
                c = char(std::tolower(static_cast<unsigned char>(c)));
            names.insert(name);
        }
    }
    return names;
}

// A thing the characters talk about, or that the room's legend names, looks like what it is called:
// it has a picture of its own, or it is a stone, which the generated stone recipe draws. The engine's
// pictures for the weights are an ice floe, an iron post and seaweed, and only things called so may
// use them.
TEST_P(RoomFile, WhatTheDialogueNamesHasArtOfItsOwn) {
    std::string body;
    ASSERT_TRUE(ReadRoom(GetParam(), &body));
    static const std::set<std::string> kStones = {"pebble", "rock", "stone", "boulder"};
    static const std::set<std::string> kEngineDrawn = {"ice", "float", "steel", "post", "kelp", "seaweed"};
    const std::set<std::string> spoken = SpokenWords(body), legend = LegendNames(body);
    for (const SObjectLook& look : ObjectLooks(body)) {
        std::string name = look.name;
        for (char& c : name)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        // Starfish are drawn by the engine, from their names.
        if (look.critter || name.empty() || name.rfind("star", 0) == 0)
            continue;
        if (!spoken.count(name) && (kEngineDrawn.count(name) || !legend.count(name)))
            continue;
        SCOPED_TRACE(look.name);
        if (look.command.rfind("Stone(", 0) == 0)
            EXPECT_TRUE(kStones.count(name)) << "drawn as a stone";
        else
            EXPECT_FALSE(look.picture.empty()) << "drawn with the engine's picture for its weight";
    }
}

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
