// The bonus gallery's list file, its thumbnails, grid sizes and wrapped descriptions.
#include <gtest/gtest.h>

#include <sstream>

#include "menus/main_menu/bonus_items.h"

namespace {

// Runs the reader on a string instead of a file. Line ends reach ReadBonusList exactly as the case
// spells them, "\r\n" as well as "\n".
std::vector<SBonusListEntry> Read(const std::string& text) {
    std::istringstream in(text);
    return ReadBonusList(in);
}

// Every character is 10 pixels wide.
int TenEach(const std::string& text) {
    // A limit of 80 therefore holds eight characters, blanks and tabs included.
    return int(text.size()) * 10;
}

}  // namespace

TEST(BonusList, ItemLinesAndTheirExtraLines) {
    // Eleven lines give seven entries: the puzzle, the room and the feature each take the line
    // after them as their extra line, and the empty line is skipped.
    const auto entries = Read(
        "rescue VIDEO Rescue movie\r\n"
        "Crab p The crab puzzle\r\n"
        "4x3\r\n"
        "lab.ogg v\n"
        "\n"
        "Wreck R A sunken ship\n"
        "Deep below the waves.\n"
        "Ink m\n"
        "StepMeter feature Step meter\n"
        "Counts your moves.\n"
        "odd Q what is this\n");
    // An ASSERT, because the indexing below would run past the end of a shorter vector.
    ASSERT_EQ(entries.size(), 7u);
    EXPECT_EQ(entries[0].kind, SBonusItem::k_video);
    EXPECT_EQ(entries[0].name, "rescue");
    // This line ended in "\r\n", and no carriage return may be left in the text.
    EXPECT_EQ(entries[0].text, "Rescue movie");
    EXPECT_EQ(entries[1].kind, SBonusItem::k_puzzle);
    EXPECT_EQ(entries[1].text, "The crab puzzle");
    EXPECT_EQ(entries[1].extraLine, "4x3");
    EXPECT_EQ(entries[2].name, "lab.ogg");
    EXPECT_EQ(entries[2].text, "") << "a kind word at the end of the line leaves no text";
    EXPECT_EQ(entries[3].kind, SBonusItem::k_room) << "the kind letter counts in either case";
    EXPECT_EQ(entries[3].extraLine, "Deep below the waves.");
    EXPECT_EQ(entries[4].kind, SBonusItem::k_making_of);
    EXPECT_EQ(entries[5].kind, SBonusItem::k_feature);
    EXPECT_EQ(entries[5].extraLine, "Counts your moves.");
    // A kind word that matches nothing still yields an entry, with its text kept.
    EXPECT_EQ(entries[6].kind, SBonusItem::k_unknown);
    EXPECT_EQ(entries[6].text, "what is this");
}

TEST(BonusList, PuzzlesWithoutASizeLineAreDroppedAndACutFileEndsTheList) {
    // A and B go together with their size lines, so "43" and "4X3" do not turn up as items of
    // their own. D has no line after it and yields no entry.
    const auto entries = Read(
        "A p first\n43\n"
        "B p second\n4X3\n"
        "C p third\n5*4\n"
        "D r a room without its description");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "C");
    EXPECT_EQ(entries[0].extraLine, "5*4");
}

TEST(BonusThumbnails, FilesByKindWithTheNamesExtensionReplaced) {
    EXPECT_EQ(BonusThumbnailFile(SBonusItem::k_video, "rescue"), "Bonuses/Thumbs/Video/rescue.jpg");
    EXPECT_EQ(BonusThumbnailFile(SBonusItem::k_video, "lab.ogg"), "Bonuses/Thumbs/Video/lab.jpg");
    // Only what follows the last dot is replaced; a name without a dot just gets ".jpg" added.
    EXPECT_EQ(BonusThumbnailFile(SBonusItem::k_puzzle, "a.b.c"), "Bonuses/Thumbs/Puzzle/a.b.jpg");
    EXPECT_EQ(BonusSolvedThumbnailFile("Crab"), "Bonuses/Thumbs/PuzzleSolved/Crab.jpg");
    EXPECT_EQ(BonusThumbnailFile(SBonusItem::k_making_of, "Ink"), "Bonuses/Thumbs/MakingOf/Ink.jpg");
    EXPECT_EQ(BonusThumbnailFile(SBonusItem::k_room, "Wreck"), "Bonuses/Thumbs/Rooms/Wreck.jpg");
    // A feature has no thumbnail, which an empty path expresses.
    EXPECT_EQ(BonusThumbnailFile(SBonusItem::k_feature, "StepMeter"), "");
}

TEST(BonusGrid, SizesThatCanBeCutStartAPuzzle) {
    struct Case {
        const char* line;
        bool valid;
        int columns, rows;
    };
    // Blanks before a number are skipped and anything after the second number is ignored. Both
    // numbers must be above zero.
    const Case cases[] = {
        {"4x3", true, 4, 3},  {"5*4", true, 5, 4}, {" 6x 2", true, 6, 2},  {"3x4x5", true, 3, 4}, {"x", false, 0, 0},
        {"0x3", false, 0, 3}, {"4x", false, 4, 0}, {"-2x3", false, -2, 3}, {"43", false, 0, 0},   {"4X3", false, 0, 0},
    };
    for (const Case& c : cases) {
        // No case expects -9, so the checks below also prove that both outputs are written when
        // the line is refused: "4x" returns false but leaves 4 and 0.
        int columns = -9, rows = -9;
        EXPECT_EQ(ParseGridSize(c.line, columns, rows), c.valid) << c.line;
        EXPECT_EQ(columns, c.columns) << c.line;
        EXPECT_EQ(rows, c.rows) << c.line;
    }
}

TEST(BonusText, WrapsAtTheLastWordThatFits) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(WrapBonusText("short text", 200, TenEach), Lines{"short text"});
    // "aaa bbb " measures exactly 80 and still fits; with "ccc" it would be 110.
    EXPECT_EQ(WrapBonusText("aaa bbb ccc ddd", 80, TenEach), (Lines{"aaa bbb ", "ccc ddd"}))
        << "a line keeps the blanks before the next word";
    EXPECT_EQ(WrapBonusText("aaa  bbb", 50, TenEach), (Lines{"aaa  ", "bbb"}));
    // Empty text gives no line at all, not one empty line.
    EXPECT_EQ(WrapBonusText("", 80, TenEach), Lines{});
    EXPECT_EQ(WrapBonusText("abcdefghijkl xy", 50, TenEach), (Lines{"abcdefghijkl ", "xy"}))
        << "a word wider than the limit gets a line of its own";
    EXPECT_EQ(WrapBonusText("abcdefghijkl", 50, TenEach), Lines{"abcdefghijkl"});
    EXPECT_EQ(WrapBonusText("ab\tcd", 30, TenEach), (Lines{"ab\t", "cd"})) << "tabs separate words too";
}

// An item's name is joined to its kind's folder: a full path or a ".." that climbs out of it is no item.
TEST(BonusList, ANameThatLeavesItsFolderIsNoItem) {
    // What counts is where the path ends up: "a/../../x" goes down one folder and up two, while
    // "a/../b" stays inside. A backslash separates folders as a slash does.
    const auto entries = Read(
        "../../../etc/x v\n"
        "/dev/zero v\n"
        "a/../../x m\n"
        "..\\x v\n"
        "a/../b v\n");
    ASSERT_EQ(entries.size(), 1u);
    // The name is kept as written, not shortened to "b".
    EXPECT_EQ(entries[0].name, "a/../b");
}
