// The items of the bonus gallery: the story videos built into the game and the list in
// "Texts/Bonuses.txt" of further videos, picture puzzles, making-of slideshows, extra rooms and
// feature texts, each unlocked by the stars gained on the campaign map.
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <string>
#include <vector>

#include "menus/main_menu/main_dlg.h"

// The kinds of SBonusItem (main_dlg.h), as the list file names them.
using EBonusKind = SBonusItem::EKind;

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

// Wrapping widths of the descriptions, in pixels of the menu's text font.
inline constexpr int kRoomTextWidth = 480;
inline constexpr int kFeatureTextWidth = 602;

inline constexpr char kBonusListFile[] = "Texts/Bonuses.txt";
inline constexpr char kThumbnailHighlightFile[] = "Graphics/Iface/Thumbnail/over.png";

// The kind that the first letter of a kind word names (either case); k_unknown for any other.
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
    EBonusKind kind = SBonusItem::k_unknown;
    std::string name;
    std::string text;
    // The size line (puzzles) or the description (rooms and features); empty for other kinds.
    std::string extraLine;
};

// Reads the list file's entries in file order. A puzzle without a size line is dropped; a stream
// that ends before the extra line of a puzzle, room or feature ends the list there. Carriage
// returns are dropped.
std::vector<SBonusListEntry> ReadBonusList(std::istream& in);
