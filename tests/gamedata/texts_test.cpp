// The game's texts and maps fit its rooms: every mission of a map has its room file and title,
// the text tables read without losing a line, and every dialogue a room's script starts has lines
// spoken by critters that are in that room.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "data/data_file.h"
#include "data/text_table.h"
#include "game_data.h"
#include "room/model/critter.h"
#include "room/model/room.h"
#include "room_fixtures.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty list, the same as an empty file, so callers that
// need content check the size. Blank lines are kept as entries, but a final newline adds none.
std::vector<std::string> Lines(const std::string& file) {
    std::ifstream in(gamedata::DataFolder() / file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Splits at the first whitespace: "ROOM Welcome" returns "ROOM" and leaves "Welcome" in *rest.
// Nested calls peel off one field after another.
std::string FirstWord(const std::string& line, std::string* rest = nullptr) {
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (rest) {
        // getline starts right behind the word, so the separating spaces are cut off below. After
        // a line of a single word the stream is already at its end and *rest keeps what it held,
        // so pass in an empty string.
        std::getline(words, *rest);
        const size_t b = rest->find_first_not_of(' ');
        *rest = b == std::string::npos ? "" : rest->substr(b);
    }
    return word;
}

// The missions (ROOM and INTRO lines) of a campaign map, in file order.
std::vector<std::string> MapRooms(const std::string& mapFile) {
    std::vector<std::string> rooms;
    for (const std::string& line : Lines(mapFile)) {
        std::string rest;
        const std::string word = FirstWord(line, &rest);
        if (word == "ROOM" || word == "INTRO")
            rooms.push_back(rest);
    }
    return rooms;
}

// roomFolder must end in a slash, since the room's path is built as roomFolder + room name +
// ".txt".
struct SCampaign {
    const char* map;
    const char* roomFolder;
};

const SCampaign kCampaigns[] = {
    {"Rooms/_room_map.txt", "Rooms/"},
    {"Custom/Campaigns/Kelp/map.txt", "Custom/Campaigns/Kelp/Rooms/"},
};

TEST(CampaignMaps, NameOnlyRoomsThatExist) {
    for (const SCampaign& c : kCampaigns) {
        const std::vector<std::string> rooms = MapRooms(c.map);
        // A map that is missing or has no ROOM or INTRO lines would give an empty list, and the
        // loop below would then check nothing.
        EXPECT_GE(rooms.size(), 2u) << c.map;
        for (const std::string& room : rooms) {
            EXPECT_TRUE(fs::exists(gamedata::DataFolder() / (std::string(c.roomFolder) + room + ".txt")))
                << c.map << ": " << room;
        }
    }
}

TEST(TextTables, ReadEveryLineAndTitleEveryMission) {
    // The tables are loaded by paths relative to the data folder, while Lines() adds that folder
    // itself.
    test::ScopedWorkingDir inData(gamedata::DataFolder());
    CTextTable table;
    // The loader's count is held against the raw line count, so a line it does not count, even a
    // blank one, fails here.
    EXPECT_EQ(table.LoadStringTable("Texts/StringTable.txt"), int(Lines("Texts/StringTable.txt").size()));
    EXPECT_EQ(table.LoadRoomTable("Texts/RoomTable.txt"), int(Lines("Texts/RoomTable.txt").size()));
    EXPECT_EQ(table.GetText("small_fish_tltp"), "Guppy, the small fish (1)");
    std::set<std::string> missions;
    for (const std::string& room : MapRooms("Rooms/_room_map.txt")) {
        missions.insert(room);
        EXPECT_FALSE(table.GetRoomTitle(room).empty()) << room;
    }
    // The reverse direction: the second word of each table line must be a mission of the map, so a
    // title left over from a removed room is caught.
    for (const std::string& line : Lines("Texts/RoomTable.txt")) {
        std::string rest;
        FirstWord(line, &rest);
        EXPECT_TRUE(missions.count(FirstWord(rest))) << line << " is no mission of the campaign";
    }
    EXPECT_EQ(table.GetRoomType("Welcome"), 'i');
    EXPECT_EQ(table.GetRoomType("Ubercritter"), 'f');
}

// The dialogues a room script starts by name: the word after AUTO_DLG, START_DLG, START_DEATH_DLG.
std::set<std::string> StartedDialogues(const std::string& scriptFile) {
    std::set<std::string> names;
    for (const std::string& line : Lines(scriptFile)) {
        std::istringstream words(line);
        // previous starts empty on each line, so a name counts only when it follows its macro on
        // the same line: "START_DLG welcome" gives "welcome".
        for (std::string w, previous; words >> w; previous = w)
            if (previous == "AUTO_DLG" || previous == "START_DLG" || previous == "START_DEATH_DLG")
                names.insert(w);
    }
    return names;
}

// WithParamInterface adds just the parameter, because RoomTest already brings the testing::Test
// base. The parameter is a room file's path relative to the data folder.
class RoomDialogue : public RoomTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(RoomDialogue, LinesAreSpokenByItsCrittersAndCoverItsScript) {
    CFileStrDataStream s;
    ASSERT_TRUE(s.Load((gamedata::DataFolder() / GetParam()).string()));
    std::string type, key, value;
    // Takes the first item off the stream, so the room's constructor reads from the one after it.
    s.ReadItem(type, key, value);
    CRoom room(s);
    // The stand-in sound player keeps no file name; the room file names it.
    std::string dialogueFile, scriptFile;
    for (const std::string& line : Lines(GetParam())) {
        std::string rest;
        const std::string word = FirstWord(line, &rest);
        // Peels off the type, then the key, which is matched by its beginning only; whatever
        // follows the key is the file's path.
        if (word == "string" && FirstWord(rest).rfind("dlgFileName", 0) == 0)
            FirstWord(rest, &dialogueFile);
        if (word == "string" && FirstWord(rest).rfind("scriptName", 0) == 0)
            FirstWord(rest, &scriptFile);
    }
    if (dialogueFile.empty())
        GTEST_SKIP() << "no dialogue";
    std::set<std::string> dialogues;
    const std::vector<std::string> lines = Lines(dialogueFile);
    ASSERT_FALSE(lines.empty()) << dialogueFile;
    for (const std::string& line : lines) {
        std::string rest;
        const std::string lineKey = FirstWord(line, &rest);
        std::string text;
        const std::string speaker = FirstWord(rest, &text);
        // Each line is a key, a one-letter speaker and the text. The assertion also guarantees
        // that speaker[0] below is a real character.
        ASSERT_EQ(speaker.size(), 1u) << line;
        EXPECT_TRUE(room.GetCritterByChar(speaker[0])) << line << ": nobody in the room speaks as " << speaker;
        EXPECT_FALSE(text.empty()) << line;
        // The key up to its first '-' names the dialogue, so "welcome-1" and "welcome-2" both
        // count as "welcome"; a key without '-' is taken whole.
        dialogues.insert(lineKey.substr(0, lineKey.find('-')));
    }
    if (scriptFile.empty())
        return;
    for (const std::string& name : StartedDialogues(scriptFile)) {
        EXPECT_TRUE(dialogues.count(name)) << scriptFile << " starts " << name << ", which has no lines";
    }
}

std::vector<std::string> CampaignRooms() {
    std::vector<std::string> rooms;
    for (const std::string& file : gamedata::RoomFiles())
        if (file.rfind("Rooms/", 0) == 0)
            rooms.push_back(file);
    return rooms;
}

INSTANTIATE_TEST_SUITE_P(GameData, RoomDialogue, ::testing::ValuesIn(CampaignRooms()), [](const auto& info) {
    std::string name = info.param;
    // Test names may not hold slashes or dots: "Rooms/Welcome.txt" becomes "Rooms_Welcome_txt".
    for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
});

// Generic and idle lines are spoken by the character their key names.
TEST(CharacterDialogue, GenericAndIdleLinesNameTheirSpeakers) {
    const std::map<std::string, char> letters = {{"Guppy", 'g'},  {"Flounder", 'f'}, {"Colt", 'c'},  {"T", 't'},
                                                 {"Virgil", 'v'}, {"King", 'k'},     {"Shelby", 's'}};
    for (const auto& [name, letter] : letters) {
        const std::vector<std::string> lines = Lines("Texts/Rooms/Generic" + name + ".txt");
        ASSERT_GE(lines.size(), 3u) << name;
        for (const std::string& line : lines) {
            std::string rest;
            // The key need only begin with the character's name, but the speaker must be exactly
            // its letter: a "GenericGuppy" line has to be spoken by "g".
            EXPECT_EQ(FirstWord(line, &rest).rfind("Generic" + name, 0), 0u) << line;
            EXPECT_EQ(FirstWord(rest), std::string(1, letter)) << line;
        }
    }
    // Only the key is checked here, as idle lines do not carry a character's name in it.
    for (const std::string& line : Lines("Texts/Rooms/IdleChitChat.txt")) {
        EXPECT_EQ(FirstWord(line).rfind("IdleChitChat", 0), 0u) << line;
    }
}

}  // namespace
