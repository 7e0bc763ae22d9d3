// The items of the bonus gallery: the story videos built into the game and the list in
// "Texts/Bonuses.txt" of further videos, picture puzzles, making-of slideshows, extra rooms and
// feature texts, each unlocked by the stars gained on the campaign map.
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <string>
#include <vector>

class CImage;

enum EBonusKind : int32_t {
    bk_video = 0,
    bk_puzzle = 1,
    bk_making_of = 2,
    bk_room = 3,
    bk_feature = 4,
    // A line whose kind word is not known: kept in the list, shown nowhere, counted in no kind.
    bk_unknown = 5,
};
inline constexpr int kCountedBonusKinds = 5;

// One item of the gallery, copied by value into the dialog's lists. The images are observed
// here: the dialog owns them (the feature items share the features tab icon, which it owns as
// a tab icon).
struct SBonusItem {
    int32_t kind = bk_unknown;
    // The video, puzzle, making-of folder or room name; also the key under which the item is
    // unlocked and marked solved.
    std::string name;
    // Built-in videos: the localized label; items of the file: the rest of the item's line.
    std::string text;
    // Puzzles: one line, the grid size; rooms and features: the description wrapped into lines.
    std::vector<std::string> lines;
    CImage* image = nullptr;
    // Puzzles: the picture of the solved puzzle.
    CImage* solvedImage = nullptr;
};

// The story videos, in the order the gallery shows them.
struct SStoryVideo {
    const char* name;
    const char* labelKey;
};
inline constexpr SStoryVideo kStoryVideos[] = {
    {"intro", "VIDEOLABEL_INTRO"},
    {"wakeup-virgil", "VIDEOLABEL_VIRGIL"},
    {"wakeup-colt", "VIDEOLABEL_COLT"},
    {"wakeup-kingC", "VIDEOLABEL_KINGC"},
    {"wakeup-shelby01", "VIDEOLABEL_SHELBY1"},
    {"wakeup-shelby02", "VIDEOLABEL_SHELBY2"},
    {"wakeup-T", "VIDEOLABEL_T"},
    {"labenter", "VIDEOLABEL_LABENTER"},
    {"outro", "VIDEOLABEL_OUTRO"},
};

// Thumbnail ids start at these bases, one run per kind; an id minus its base is the index of the
// thumbnail in its list.
inline constexpr int kVideoThumbBase = 1000;
inline constexpr int kPuzzleThumbBase = 2000;
inline constexpr int kMakingOfThumbBase = 3000;
inline constexpr int kRoomThumbBase = 4000;
inline constexpr int kThumbIdRange = 1000;

// Wrapping widths of the descriptions, in pixels of the menu's text font.
inline constexpr int kRoomTextWidth = 480;
inline constexpr int kFeatureTextWidth = 602;

inline constexpr char kBonusListFile[] = "Texts/Bonuses.txt";
inline constexpr char kThumbnailHighlightFile[] = "Graphics/Iface/Thumbnail/over.png";

// The kind that the first letter of a kind word names (either case); bk_unknown for any other.
EBonusKind BonusKindOfWord(const std::string& kindWord);

// The thumbnail picture of an item, and the solved picture of a puzzle ("" for other kinds):
// below "Bonuses/Thumbs/", the name up to its last '.' with ".jpg".
std::string BonusThumbnailFile(EBonusKind kind, const std::string& name);
std::string BonusSolvedThumbnailFile(const std::string& name);

// The grid of a puzzle item's size line: the numbers before and after the first lower-case 'x'
// or '*', read as atoi reads them. A line without a separator is no size line at all (the item
// is dropped); a size that cannot be cut (fewer than 1 column or row, as "x" or "0x3") is a size
// line, but the puzzle does not start.
bool HasGridSeparator(const std::string& line);
bool ParseGridSize(const std::string& line, int& columns, int& rows);

// Splits a text into lines no wider than `width`: each line but the last is the longest run of
// whole words, with the blanks that follow them, that fits. A word wider than the limit on its
// own takes a line of its own.
std::vector<std::string> WrapBonusText(const std::string& text, int width,
                                       const std::function<int(const std::string&)>& textWidth);

// One item line of the list file and, for puzzles, rooms and features, the line that follows.
struct SBonusListEntry {
    EBonusKind kind = bk_unknown;
    std::string name;
    std::string text;
    // The size line (puzzles) or the description (rooms and features); empty for other kinds.
    std::string extraLine;
};

// Reads the list file's entries in file order. A puzzle without a size line is dropped; a stream
// that ends before the extra line of a puzzle, room or feature ends the list there. Carriage
// returns are dropped.
std::vector<SBonusListEntry> ReadBonusList(std::istream& in);
