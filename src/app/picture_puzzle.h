// The sliding picture puzzle of the bonus gallery: a picture cut into a grid of pieces, shuffled
// over the grid's cells. Pieces next to each other in their right relative position are joined and
// move as one group; the player drags groups until every piece is home.
//
// Times count the room view's updates (its update counter).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CBoard;
class CImage;

// Chosen by the main menu before it switches the room view to the puzzle.
extern std::string g_PuzzleImageFile;
extern std::string g_PuzzleBonusKey;
extern int32_t g_PuzzleGridX;
extern int32_t g_PuzzleGridY;

struct SPuzzlePiece {
    int32_t homeX = 0, homeY = 0;
    int32_t x = 0, y = 0;
    int32_t targetX = 0, targetY = 0;
    std::unique_ptr<CImage> image;
    // Work mark: the group number while grouping; during a drag 1 = will move, -1 = blocked.
    int32_t mark = 0;
    bool inSolvedGroup = false;
    bool dragged = false;
    int32_t dragOffsetX = 0, dragOffsetY = 0;
};

class CPicturePuzzle {
public:
    // Sets the puzzle up from the globals above; IsLoaded tells whether that succeeded.
    explicit CPicturePuzzle(CBoard* board);
    ~CPicturePuzzle();
    CPicturePuzzle(const CPicturePuzzle&) = delete;
    CPicturePuzzle& operator=(const CPicturePuzzle&) = delete;

    bool IsLoaded() const { return loaded; }
    bool IsPuzzleSolved() const { return solved; }

    void Draw();
    void MouseMove(int x, int y);
    // clickCount -1 is the right button.
    void MouseDown(int x, int y, int clickCount);
    void MouseUp(int x, int y, int clickCount);
    void KeyDown(int key);

    // False for a picture that cannot be loaded or a grid it cannot be cut into.
    bool Load(const std::string& file, int columns, int rows);
    void Shuffle();
    void ReshuffleMarked();
    bool IsJoined(const SPuzzlePiece& piece, int dx, int dy) const;
    bool ComputeDrop();
    bool ApplyDrop();
    bool IsSolved();
    bool CheckSolvedGroup();

    int GetColumns() const { return columns; }
    int GetRows() const { return rows; }
    int GetLeft() const { return left; }
    int GetTop() const { return top; }
    int GetCellWidth() const { return cellWidth; }
    int GetCellHeight() const { return cellHeight; }
    // The piece in a cell, and a piece by its home index.
    int PieceAt(int x, int y) const { return cells[size_t(y * columns + x)]; }
    const SPuzzlePiece& GetPiece(int index) const { return pieces[size_t(index)]; }
    // Puts a piece into a cell (the piece there goes to the first's old cell): for set-ups.
    void SwapPieces(int a, int b);

private:
    int Now() const;
    bool InGrid(int x, int y) const { return x >= 0 && y >= 0 && x < columns && y < rows; }
    void ClearMarks();
    // Gives the group of the piece (flood fill over joins) the mark.
    void MarkGroup(int index, int mark);
    bool GroupTouchesAllBorders(int mark) const;
    void PlaceInCell(int index, int x, int y);
    bool ShiftDisplaced(int dx, int dy);
    void DrawPiece(const SPuzzlePiece& piece, int px, int py);
    void DrawHint();

    bool solved = false;
    int32_t solvedTime = 0;
    int32_t lastActivity = 0;
    // Whether the player has taken a piece yet: the instruction shows until then.
    bool pressedOnce = false;
    int32_t groupTime = 0;
    bool loaded = false;
    CBoard* board = nullptr;
    std::string pictureFile;
    std::vector<SPuzzlePiece> pieces;
    std::vector<int32_t> cells;
    int32_t left = 0, top = 0;
    int32_t cellWidth = 0, cellHeight = 0;
    int32_t columns = 0, rows = 0;
    int32_t pressX = 0, pressY = 0;
    bool dragging = false;
    int32_t mouseX = 0, mouseY = 0;
};
