// The sample game's data folder as the tests see it: its room files and their recorded solutions.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace gamedata {

// data/ of the source tree.
std::filesystem::path DataFolder();

// Every room file of the game, relative to the data folder with "/" separators: the campaign's
// rooms, the custom missions and campaigns, and the editor's object files.
std::vector<std::string> RoomFiles();

// A room and how to solve it. Keys are words: L, R, U, D (arrow keys) with an optional count
// ("R3" is Right three times), the digits 1 to 8 (critter keys), Tab, Space and Enter.
struct SSolution {
    std::string room;
    std::vector<std::string> keys;
    // Marks the rules cannot know from the file alone: "intro" (the room's script makes it an
    // intro), "touch <critter> <object>" (the script solves the room when they meet).
    std::vector<std::string> checks;
};

// tests/gamedata/solutions.txt, in file order.
std::vector<SSolution> ReadSolutions();

// The text of a room file the way a reader sees it: comment lines and blank lines dropped, spaces
// trimmed at both ends of each line, and the room's graphic representation block left out (its
// keys belong to the room drawing, which these tests do not run).
std::vector<std::string> ComparableLines(const std::string& text);

}  // namespace gamedata
