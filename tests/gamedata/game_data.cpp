/*
 * Lists the room files under the data folder, parses the recorded solutions and reduces room text
 * to lines that can be compared. Both parsers trim a line before looking at how it starts, so
 * indentation and carriage returns do not affect the outcome.
 */
#include "game_data.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace gamedata {

namespace fs = std::filesystem;

fs::path DataFolder() {
    return fs::path(QP2_SOURCE_DIR) / "data";
}

std::vector<std::string> RoomFiles() {
    std::vector<std::string> files;
    const fs::path root = DataFolder();
    for (const char* folder : {"Rooms", "Objects", "Custom", "Bonuses"}) {
        if (!fs::exists(root / folder))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const fs::path& p = entry.path();
            // Room files are the .txt files of a "Rooms" or "Objects" folder; the campaign maps
            // ("_room_map.txt", "map.txt") and mission descriptions live beside them.
            const std::string parent = p.parent_path().filename().string();
            const std::string name = p.filename().string();
            if (p.extension() != ".txt" || name == "map.txt" || name.front() == '_' || name == "placeholder.txt")
                continue;
            // Three places qualify: directly in a Rooms folder, any room.txt, or one folder below
            // Objects, as in Objects/Critters/Snail.txt. A file directly in Objects does not.
            if (parent != "Rooms" && name != "room.txt" && p.parent_path().parent_path().filename() != "Objects")
                continue;
            files.push_back(fs::relative(p, root).generic_string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

namespace {

std::string Trim(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return "";
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

}  // namespace

// A line starting with neither keys nor check opens a new room, named by its first word alone.
// Later keys lines add to that room's list; those before the first room are ignored. A file that
// cannot be opened gives an empty list.
std::vector<SSolution> ReadSolutions() {
    std::ifstream in(fs::path(QP2_SOURCE_DIR) / "tests/gamedata/solutions.txt");
    std::vector<SSolution> out;
    std::string line;
    while (std::getline(in, line)) {
        const std::string t = Trim(line);
        if (t.empty() || t[0] == '#')
            continue;
        std::istringstream words(t);
        std::string first;
        words >> first;
        if (first == "keys" || first == "check") {
            if (out.empty())
                continue;
            if (first == "keys") {
                for (std::string w; words >> w;)
                    out.back().keys.push_back(w);
            } else {
                // The rest of the line stays one entry, so "check touch a b" is stored as "touch a
                // b".
                std::string rest;
                std::getline(words, rest);
                out.back().checks.push_back(Trim(rest));
            }
        } else {
            out.push_back({first, {}, {}});
        }
    }
    return out;
}

std::vector<std::string> ComparableLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    int skipDepth = 0;
    bool skipping = false;
    while (std::getline(in, line)) {
        const std::string t = Trim(line);
        if (t.empty() || t[0] == '/')
            continue;
        // Found by its type name at the start of the trimmed line; the header itself is dropped
        // too.
        if (!skipping && t.rfind("CRoomGrRepresentation ", 0) == 0) {
            skipping = true;
            skipDepth = 0;
            continue;
        }
        if (skipping) {
            // Only braces alone on their line count. The depths for {, {, }, } are 1, 2, 1, 0, and
            // the last brace ends the block. The opening brace must be the first line kept after
            // the header, or the depth is still 0 and skipping stops there.
            skipDepth += t == "{" ? 1 : t == "}" ? -1 : 0;
            if (skipDepth == 0)
                skipping = false;
            continue;
        }
        lines.push_back(t);
    }
    return lines;
}

}  // namespace gamedata
