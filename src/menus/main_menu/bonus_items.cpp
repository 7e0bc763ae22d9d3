#include "menus/main_menu/bonus_items.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <sstream>

#include "platform/files.h"

namespace {

constexpr char kThumbsFolder[] = "Bonuses/Thumbs/";
constexpr char kThumbExtension[] = ".jpg";
constexpr char kBlanks[] = " \t";

// The kind letters of the list file.
struct SKindLetter {
    char letter;
    EBonusKind kind;
};
constexpr SKindLetter kKindLetters[] = {
    {'v', SBonusItem::k_video}, {'p', SBonusItem::k_puzzle},  {'m', SBonusItem::k_making_of},
    {'r', SBonusItem::k_room},  {'f', SBonusItem::k_feature},
};

// The thumbnail sub-folder of each kind that has thumbnails.
const char* ThumbFolderOf(EBonusKind kind) {
    switch (kind) {
        case SBonusItem::k_video:
            return "Video/";
        case SBonusItem::k_puzzle:
            return "Puzzle/";
        case SBonusItem::k_making_of:
            return "MakingOf/";
        case SBonusItem::k_room:
            return "Rooms/";
        default:
            return nullptr;
    }
}

std::string WithoutExtension(const std::string& name) {
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// The leading decimal number of a text as atoi reads it (blanks and a sign first), 0 for none;
// a number beyond the range of int saturates instead of overflowing.
int LeadingNumber(const std::string& text) {
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    return int(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

bool ReadLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line))
        return false;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

bool KindHasExtraLine(EBonusKind kind) {
    return kind == SBonusItem::k_puzzle || kind == SBonusItem::k_room || kind == SBonusItem::k_feature;
}

}  // namespace

EBonusKind BonusKindOfWord(const std::string& kindWord) {
    if (kindWord.empty())
        return SBonusItem::k_unknown;
    const char letter = char(std::tolower(static_cast<unsigned char>(kindWord[0])));
    for (const SKindLetter& k : kKindLetters)
        if (k.letter == letter)
            return k.kind;
    return SBonusItem::k_unknown;
}

std::string BonusThumbnailFile(EBonusKind kind, const std::string& name) {
    const char* folder = ThumbFolderOf(kind);
    if (!folder)
        return std::string();
    return std::string(kThumbsFolder) + folder + WithoutExtension(name) + kThumbExtension;
}

std::string BonusSolvedThumbnailFile(const std::string& name) {
    return std::string(kThumbsFolder) + "PuzzleSolved/" + WithoutExtension(name) + kThumbExtension;
}

bool HasGridSeparator(const std::string& line) {
    return line.find_first_of("x*") != std::string::npos;
}

bool ParseGridSize(const std::string& line, int& columns, int& rows) {
    const size_t separator = line.find_first_of("x*");
    if (separator == std::string::npos) {
        columns = rows = 0;
        return false;
    }
    columns = LeadingNumber(line.substr(0, separator));
    rows = LeadingNumber(line.substr(separator + 1));
    return columns >= 1 && rows >= 1;
}

std::vector<std::string> WrapBonusText(const std::string& text, int width,
                                       const std::function<int(const std::string&)>& textWidth) {
    constexpr size_t kEnd = std::string::npos;
    // The start of the word after the one at `from`: past the next run of blanks.
    auto nextWordStart = [](const std::string& t, size_t from) -> size_t {
        const size_t blanks = t.find_first_of(kBlanks, from);
        if (blanks == std::string::npos)
            return kEnd;
        return t.find_first_not_of(kBlanks, blanks);
    };
    std::vector<std::string> lines;
    std::string rest = text;
    while (!rest.empty()) {
        size_t last = 0;
        size_t p = 0;
        while (last != kEnd && textWidth(p == kEnd ? rest : rest.substr(0, p)) <= width) {
            last = p;
            if (p != kEnd)
                p = nextWordStart(rest, last);
        }
        // A first word wider than the limit still makes a line of its own, so the text shrinks.
        if (last == 0)
            last = p;
        if (last == kEnd) {
            lines.push_back(rest);
            rest.clear();
        } else {
            lines.push_back(rest.substr(0, last));
            rest.erase(0, last);
        }
    }
    return lines;
}

std::vector<SBonusListEntry> ReadBonusList(std::istream& in) {
    std::vector<SBonusListEntry> entries;
    std::string line;
    while (ReadLine(in, line)) {
        std::istringstream words(line);
        std::string name, kindWord;
        if (!(words >> name))
            continue;  // a blank line
        if (!(words >> kindWord))
            continue;  // a name alone is no item
        SBonusListEntry entry;
        entry.name = name;
        entry.kind = BonusKindOfWord(kindWord);
        // The text starts after the one character that follows the kind word.
        const size_t kindEnd = line.find(kindWord, line.find(name) + name.size()) + kindWord.size();
        if (kindEnd + 1 < line.size())
            entry.text = line.substr(kindEnd + 1);
        if (KindHasExtraLine(entry.kind)) {
            if (!ReadLine(in, entry.extraLine))
                break;
            if (entry.kind == SBonusItem::k_puzzle && !HasGridSeparator(entry.extraLine))
                continue;
        }
        // The name is joined to its kind's folder to find the item's files: one that leaves that
        // folder names files that are missing, and is no item.
        if (!platform::ContentNameOpens(entry.name))
            continue;
        entries.push_back(std::move(entry));
    }
    return entries;
}
