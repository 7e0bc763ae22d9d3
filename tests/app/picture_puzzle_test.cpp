// The picture puzzle in the room view's puzzle mode, over a small generated picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "app/board.h"
#include "app/board_screen.h"
#include "app/picture_puzzle.h"
#include "app_fixture.h"
#include "framework/image.h"
#include "framework/key_codes.h"
#include "framework/random.h"
#include "graphics/image.h"

namespace {

constexpr int kCell = 30;

class PuzzleTest : public test::AppTest {
protected:
    void SetUp() override {
        test::AppTest::SetUp();
        Start();
        board->SetMainMenu(std::make_unique<CBoardScreen>());
        g_BoardServices.setBonusUnlocked = [this](const std::string& key) { unlocked.push_back(key); };
        g_PuzzleBonusKey = "Puzzle1";
    }
    void TearDown() override {
        g_BoardServices = SBoardServices();
        test::AppTest::TearDown();
    }

    // A picture of columns x rows cells of 30 pixels, each cell a colour of its own.
    std::string Picture(int columns, int rows) {
        Sexy::MemoryImage image(columns * kCell, rows * kCell);
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                image.GetBits()[y * image.GetWidth() + x] =
                    0xFF000000u | uint32_t((x / kCell) * 60) << 16 | uint32_t((y / kCell) * 80) << 8 | 0x40;
        const std::string path = (config.path() / "picture.png").string();
        EXPECT_TRUE(Sexy::WritePng(image, path));
        return path;
    }
    CPicturePuzzle* Open(int columns, int rows) {
        g_PuzzleImageFile = Picture(columns, rows);
        g_PuzzleGridX = columns;
        g_PuzzleGridY = rows;
        board->SetMode(sm_puzzle);
        return board->GetPuzzle();
    }
    // Puts the pieces into the cells in this order (home indexes, row-major).
    static void Arrange(CPicturePuzzle& puzzle, const std::vector<int>& order) {
        for (int cell = 0; cell < int(order.size()); ++cell) {
            const int x = cell % puzzle.GetColumns(), y = cell / puzzle.GetColumns();
            if (puzzle.PieceAt(x, y) != order[size_t(cell)])
                puzzle.SwapPieces(puzzle.PieceAt(x, y), order[size_t(cell)]);
        }
    }
    static std::vector<int> Cells(const CPicturePuzzle& puzzle) {
        std::vector<int> cells;
        for (int y = 0; y < puzzle.GetRows(); ++y)
            for (int x = 0; x < puzzle.GetColumns(); ++x)
                cells.push_back(puzzle.PieceAt(x, y));
        return cells;
    }
    // A left-button drag from the centre of a cell by (dx, dy) pixels.
    void Drag(CPicturePuzzle& puzzle, int cellX, int cellY, int dx, int dy) {
        const int x = puzzle.GetLeft() + cellX * kCell + kCell / 2, y = puzzle.GetTop() + cellY * kCell + kCell / 2;
        board->HandleMouseDown(x, y, 1, false, false, false);
        board->HandleMouseMove(x + dx, y + dy, false, false, false);
        board->HandleMouseUp(x + dx, y + dy, 1, false, false, false);
    }

    // Pixels of the hints' pale yellow in the rows [top, bottom) of the frame as last drawn.
    int HintPixels(int top, int bottom) const {
        const Sexy::MemoryImage& frame = *app->GetScreenImage();
        int count = 0;
        for (int y = std::max(top, 0); y < std::min(bottom, frame.GetHeight()); ++y)
            for (int x = 0; x < frame.GetWidth(); ++x) {
                const uint32_t p = frame.GetBits()[y * frame.GetWidth() + x];
                const int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
                count += r > 80 && r == g && std::abs(2 * b - r) <= 4;
            }
        return count;
    }

    std::vector<std::string> unlocked;
};

TEST_F(PuzzleTest, ASetUpThatFailsLeavesTheMode) {
    struct Case {
        int columns, rows;
    };
    // No columns or rows, or more of them than the picture has pixels.
    for (const Case& c : {Case{0, 3}, Case{4, 0}, Case{121, 3}, Case{4, 91}}) {
        g_PuzzleImageFile = Picture(4, 3);
        g_PuzzleGridX = c.columns;
        g_PuzzleGridY = c.rows;
        board->SetMode(sm_puzzle);
        EXPECT_EQ(board->GetMode(), sm_room) << c.columns << "x" << c.rows;
        ASSERT_NE(board->GetPuzzle(), nullptr);
        EXPECT_FALSE(board->GetPuzzle()->IsLoaded());
    }
    g_PuzzleImageFile = "Graphics/no such picture.png";
    g_PuzzleGridX = 2;
    g_PuzzleGridY = 2;
    board->SetMode(sm_puzzle);
    EXPECT_EQ(board->GetMode(), sm_room);
}

TEST_F(PuzzleTest, ThePictureIsCutIntoCentredPiecesAndShuffled) {
    Sexy::SeedRandom(7);
    CPicturePuzzle* puzzle = Open(4, 3);
    ASSERT_NE(puzzle, nullptr);
    ASSERT_EQ(board->GetMode(), sm_puzzle);
    EXPECT_EQ(puzzle->GetCellWidth(), kCell);
    EXPECT_EQ(puzzle->GetLeft(), (app->mWidth - 4 * kCell) / 2);
    EXPECT_EQ(puzzle->GetTop(), (app->mHeight - 3 * kCell) / 2);
    const std::vector<int> cells = Cells(*puzzle);
    EXPECT_EQ(std::set<int>(cells.begin(), cells.end()).size(), 12u) << "every piece in one cell";
    EXPECT_NE(cells, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    // Each piece holds its own part of the picture.
    for (int i = 0; i < 12; ++i) {
        const SPuzzlePiece& piece = puzzle->GetPiece(i);
        EXPECT_EQ(piece.image->GetBits()[0] & 0xFFFFFF,
                  uint32_t(piece.homeX * 60) << 16 | uint32_t(piece.homeY * 80) << 8 | 0x40);
    }
    Pass();  // draws without a fault
}

// A joined pair dragged one cell left into an occupied cell: the displaced piece takes the cell
// the pair leaves on its right. That solves this puzzle and unlocks its bonus.
TEST_F(PuzzleTest, AGroupDisplacesThePiecesInItsWayAndSolvesThePuzzle) {
    CPicturePuzzle* puzzle = Open(4, 1);
    ASSERT_NE(puzzle, nullptr);
    Arrange(*puzzle, {2, 0, 1, 3});
    // Less than half a cell moves nothing.
    Drag(*puzzle, 1, 0, -14, 0);
    EXPECT_EQ(Cells(*puzzle), (std::vector<int>{2, 0, 1, 3}));
    Drag(*puzzle, 1, 0, -16, 0);
    EXPECT_EQ(Cells(*puzzle), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(puzzle->IsPuzzleSolved());
    EXPECT_EQ(unlocked, (std::vector<std::string>{"Puzzle1"}));

    // A click soon after stays; one more than 100 updates after the solution returns to the menu.
    board->HandleMouseDown(puzzle->GetLeft() + 5, puzzle->GetTop() + 5, 1, false, false, false);
    EXPECT_EQ(board->GetMode(), sm_puzzle);
    Passes(101);
    board->HandleMouseDown(puzzle->GetLeft() + 5, puzzle->GetTop() + 5, 1, false, false, false);
    EXPECT_EQ(board->GetMode(), sm_main_menu);
    EXPECT_EQ(board->GetPuzzle(), nullptr);
}

// A shuffled row put in order by drags alone: each drag brings the piece that belongs in the first
// wrong cell there. The bonus it unlocks stays unlocked when the picture is scrambled again, and the
// puzzle opens solved from then on.
TEST_F(PuzzleTest, ASeededPuzzleSolvedByDragsStaysUnlocked) {
    g_BoardServices.isBonusUnlocked = [this](const std::string& key) {
        return std::find(unlocked.begin(), unlocked.end(), key) != unlocked.end();
    };
    Sexy::SeedRandom(11);
    CPicturePuzzle* puzzle = Open(5, 1);
    ASSERT_NE(puzzle, nullptr);
    const std::vector<int> solved = {0, 1, 2, 3, 4};
    ASSERT_NE(Cells(*puzzle), solved);
    for (int drag = 0; drag < 10 && !puzzle->IsPuzzleSolved(); ++drag) {
        int cell = 0;
        while (puzzle->PieceAt(cell, 0) == cell)
            ++cell;
        const int from = puzzle->GetPiece(cell).x;
        Drag(*puzzle, from, 0, (cell - from) * kCell, 0);
    }
    EXPECT_EQ(Cells(*puzzle), solved);
    ASSERT_TRUE(puzzle->IsPuzzleSolved());
    EXPECT_EQ(unlocked, (std::vector<std::string>{"Puzzle1"}));

    // A right click scrambles the whole picture again; the bonus stays.
    board->HandleMouseDown(puzzle->GetLeft() + 5, puzzle->GetTop() + 5, -1, false, false, false);
    board->HandleMouseUp(puzzle->GetLeft() + 5, puzzle->GetTop() + 5, -1, false, false, false);
    EXPECT_FALSE(puzzle->IsPuzzleSolved());
    EXPECT_NE(Cells(*puzzle), solved);
    board->HandleKeyDown(Sexy::KEYCODE_ESCAPE, false, false, false);
    puzzle = Open(5, 1);
    ASSERT_NE(puzzle, nullptr);
    EXPECT_TRUE(puzzle->IsPuzzleSolved());
    EXPECT_EQ(Cells(*puzzle), solved);
    EXPECT_EQ(unlocked.size(), 1u);
}

TEST_F(PuzzleTest, DropsThatWouldTearOrOverlapAreRefused) {
    CPicturePuzzle* puzzle = Open(3, 3);
    ASSERT_NE(puzzle, nullptr);
    // The pair 0-1 is joined at the top left; 4 and 5 form a 2 x 2 block with 7 and 8 elsewhere.
    const std::vector<int> tornCase = {0, 1, 6, 3, 2, 5, 4, 8, 7};
    Arrange(*puzzle, tornCase);
    // Piece 6 dropped onto piece 1 would tear the pair 0-1 apart.
    Drag(*puzzle, 2, 0, -kCell, 0);
    EXPECT_EQ(Cells(*puzzle), tornCase);

    // A 2 x 2 block dragged diagonally by one cell.
    const std::vector<int> blockCase = {4, 5, 2, 7, 8, 0, 6, 3, 1};
    Arrange(*puzzle, blockCase);
    Drag(*puzzle, 0, 0, kCell, kCell);
    EXPECT_EQ(Cells(*puzzle), blockCase);
    EXPECT_FALSE(puzzle->IsPuzzleSolved());
}

// The instruction is there from the first frame until a piece is taken; the words of a solved puzzle stand large in
// the middle of the view, not in a corner.
TEST_F(PuzzleTest, TheInstructionShowsAtOnceAndTheSolvedWordsInTheMiddle) {
    CPicturePuzzle* puzzle = Open(4, 1);
    ASSERT_NE(puzzle, nullptr);
    const int height = app->GetScreenImage()->GetHeight();
    Pass();
    EXPECT_GT(HintPixels(height - 40, height), 0);
    Arrange(*puzzle, {2, 0, 1, 3});
    Drag(*puzzle, 1, 0, -14, 0);
    Pass();
    EXPECT_EQ(HintPixels(0, height), 0);

    Drag(*puzzle, 1, 0, -16, 0);
    ASSERT_TRUE(puzzle->IsPuzzleSolved());
    Passes(260);
    const int solvedWords = HintPixels(height / 2 - 30, height / 2 + 30);
    EXPECT_GT(solvedWords, 500) << "large and bright";
    EXPECT_EQ(HintPixels(0, height / 2 - 30) + HintPixels(height / 2 + 30, height), 0);
}

TEST_F(PuzzleTest, EscapeReturnsToTheMenuAndAnUnlockedPuzzleStartsSolved) {
    ASSERT_NE(Open(2, 2), nullptr);
    board->HandleKeyDown(Sexy::KEYCODE_ESCAPE, false, false, false);
    EXPECT_EQ(board->GetMode(), sm_main_menu);

    g_BoardServices.isBonusUnlocked = [](const std::string& key) { return key == "Puzzle1"; };
    CPicturePuzzle* puzzle = Open(2, 2);
    ASSERT_NE(puzzle, nullptr);
    EXPECT_TRUE(puzzle->IsPuzzleSolved());
    EXPECT_EQ(Cells(*puzzle), (std::vector<int>{0, 1, 2, 3}));
    // Counted as solved 80 updates ago: a click after 21 more leaves.
    Passes(21);
    board->HandleMouseDown(puzzle->GetLeft() + 1, puzzle->GetTop() + 1, 1, false, false, false);
    EXPECT_EQ(board->GetMode(), sm_main_menu);
}

}  // namespace
