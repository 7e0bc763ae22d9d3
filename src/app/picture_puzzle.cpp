/*
 * Cuts a picture into a grid and runs the puzzle of dragging joined groups of pieces until all are
 * home. The constructor loads the picture, then shuffles it or, if its bonus is already unlocked,
 * leaves it solved. Pieces store their cell and cells stores the reverse; the two must stay exact
 * inverses. A press picks up a group, each move recomputes where it would land, and the release
 * applies that only if it is legal. The mark field is scratch space shared by group search, drop
 * computation and highlighting.
 */
#include "app/picture_puzzle.h"

#include <algorithm>
#include <cmath>

#include "app/board.h"
#include "app/board_screen.h"
#include "data/text_table.h"
#include "framework/key_codes.h"
#include "framework/random.h"
#include "graphics/graphics.h"
#include "graphics/image.h"

// The constructor takes picture and grid from these, so they must be set first; with the zero grid
// sizes Load fails. The bonus key is read again on solving and must not change while a puzzle is
// open.
std::string g_PuzzleImageFile;
std::string g_PuzzleBonusKey;
int32_t g_PuzzleGridX = 0;
int32_t g_PuzzleGridY = 0;

namespace {

constexpr int kDirections[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
const CColor kWhite(255, 255, 255, 255);

// A puzzle open with its bonus already unlocked counts as solved this long ago.
constexpr int kSolvedAtStartAge = 80;
// Updates after solving before a click leaves the puzzle.
constexpr int kLeaveDelay = 100;
constexpr int kFlashUpdates = 40;
constexpr int kBevelWidth = 4;
constexpr int kBevelAlpha = 192;
constexpr int kHintIdleUpdates = 751;
constexpr int kHintSolvedUpdates = 251;
constexpr int kHintMargin = 24;
// Updates from the dimmest to the brightest of a hint's pulse.
constexpr int kHintPulseHalf = 100;
// The band behind the solved puzzle's words, as high as this many lines of their text.
constexpr int kSolvedBandLines = 2;
constexpr int kSolvedBandAlpha = 160;

size_t DrawIndex(size_t count) {
    return size_t(Sexy::RandomUnit() * double(count));
}

const std::string& Text(const char* key) {
    static const std::string none;
    return g_TextTable ? g_TextTable->GetText(key) : none;
}

}  // namespace

CPicturePuzzle::CPicturePuzzle(CBoard* owner) : board(owner) {
    lastActivity = Now();
    loaded = Load(g_PuzzleImageFile, g_PuzzleGridX, g_PuzzleGridY);
    if (!loaded)
        return;
    if (g_BoardServices.isBonusUnlocked && g_BoardServices.isBonusUnlocked(g_PuzzleBonusKey)) {
        // Load left the pieces at home. Dating the solve 80 updates back skips the 40-update flash
        // and lets a click leave after 21 updates instead of 101.
        solved = true;
        solvedTime = Now() - kSolvedAtStartAge;
    } else {
        Shuffle();
    }
}

CPicturePuzzle::~CPicturePuzzle() = default;

// Times in this class count board updates; without a board the clock stands at 0.
int CPicturePuzzle::Now() const {
    return board ? board->GetUpdateCount() : 0;
}

bool CPicturePuzzle::Load(const std::string& file, int columnCount, int rowCount) {
    pictureFile = file;
    // The engine names the picture: its folder joined to a bonus item's name, which the bonus list
    // keeps inside that folder.
    std::unique_ptr<CImage> picture(CImage::GetImageFromPacket(file, true, platform::ENameOrigin::Engine));
    if (!picture || picture->IsEmpty() || !board)
        return false;
    const int viewWidth = board->GetViewWidth(), viewHeight = board->GetViewHeight();
    if (picture->GetWidth() > viewWidth || picture->GetHeight() > viewHeight) {
        // The larger ratio decides, so both sides fit and the proportions stay: 1600 by 900 in a
        // view of 800 by 600 gives r = 2 and a picture of 800 by 450.
        const float r =
            std::max(float(picture->GetWidth()) / float(viewWidth), float(picture->GetHeight()) / float(viewHeight));
        auto scaled = std::make_unique<CImage>();
        scaled->Create(int(float(picture->GetWidth()) / r), int(float(picture->GetHeight()) / r));
        scaled->BltStretched(picture.get(), 0, 0, scaled->GetWidth(), scaled->GetHeight(), kWhite, 0, false);
        picture = std::move(scaled);
    }
    // A grid of no cells, or of cells smaller than a pixel, cannot be cut.
    if (columnCount <= 0 || rowCount <= 0 || columnCount > picture->GetWidth() || rowCount > picture->GetHeight())
        return false;
    columns = columnCount;
    rows = rowCount;
    // Whole pixels only: 803 pixels in 4 columns give cells of 200, and the last 3 pixels are cut
    // off. The centring below therefore uses the grid's size, not the picture's.
    cellWidth = picture->GetWidth() / columns;
    cellHeight = picture->GetHeight() / rows;
    left = (viewWidth - cellWidth * columns) / 2;
    top = (viewHeight - cellHeight * rows) / 2;
    pieces = std::vector<SPuzzlePiece>(size_t(columns * rows));
    cells.assign(size_t(columns * rows), 0);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            const int i = y * columns + x;
            SPuzzlePiece& piece = pieces[size_t(i)];
            piece.homeX = piece.x = x;
            piece.homeY = piece.y = y;
            cells[size_t(i)] = i;
            piece.image = std::make_unique<CImage>();
            piece.image->Create(cellWidth, cellHeight);
            // The negative offset brings this piece's part to the origin of its own image: with
            // cells of 50 by 40, cell (2, 1) draws the picture at (-100, -40).
            piece.image->BltClipped(picture.get(), -cellWidth * x, -cellHeight * y, kWhite, 0);
        }
    }
    return true;
}

// Writes both directions of the map but leaves the old cell pointing at the piece, so callers must
// give each vacated cell a new piece.
void CPicturePuzzle::PlaceInCell(int index, int x, int y) {
    SPuzzlePiece& piece = pieces[size_t(index)];
    piece.x = x;
    piece.y = y;
    cells[size_t(y * columns + x)] = index;
}

void CPicturePuzzle::SwapPieces(int a, int b) {
    const int ax = pieces[size_t(a)].x, ay = pieces[size_t(a)].y;
    PlaceInCell(a, pieces[size_t(b)].x, pieces[size_t(b)].y);
    PlaceInCell(b, ax, ay);
}

// Deals each piece a cell from those still free. The last entry replaces the drawn one before the
// list shrinks, so no cell is dealt twice.
void CPicturePuzzle::Shuffle() {
    std::vector<int> free(cells.size());
    for (size_t i = 0; i < free.size(); ++i)
        free[i] = int(i);
    for (size_t i = 0; i < pieces.size(); ++i) {
        const size_t k = DrawIndex(free.size());
        PlaceInCell(int(i), free[k] % columns, free[k] / columns);
        free[k] = free.back();
        free.pop_back();
    }
}

// Deals the marked pieces' cells among those same pieces, so the rest of the grid stays put. A
// round that changes nothing is repeated; with fewer than two pieces that would never end, hence
// the early return.
void CPicturePuzzle::ReshuffleMarked() {
    for (;;) {
        std::vector<int> marked, freeCells;
        for (size_t i = 0; i < pieces.size(); ++i) {
            if (pieces[i].mark > 0) {
                marked.push_back(int(i));
                freeCells.push_back(pieces[i].y * columns + pieces[i].x);
            }
        }
        if (marked.size() < 2)
            return;
        bool changed = false;
        while (!freeCells.empty()) {
            const size_t c = DrawIndex(freeCells.size());
            const size_t p = DrawIndex(marked.size());
            const int cell = freeCells[c];
            const SPuzzlePiece& piece = pieces[size_t(marked[p])];
            // Must come before the placing, which overwrites the piece's old cell.
            changed = changed || piece.y * columns + piece.x != cell;
            PlaceInCell(marked[p], cell % columns, cell / columns);
            freeCells[c] = freeCells.back();
            freeCells.pop_back();
            marked[p] = marked.back();
            marked.pop_back();
        }
        if (changed)
            return;
    }
}

// Neighbours are joined when their homes differ by the same step as their cells, wherever they
// lie: a piece with home (2, 1) in cell (0, 0) is joined to the one in cell (1, 0) only if that
// one's home is (3, 1).
bool CPicturePuzzle::IsJoined(const SPuzzlePiece& piece, int dx, int dy) const {
    const int x = piece.x + dx, y = piece.y + dy;
    if (!InGrid(x, y))
        return false;
    const SPuzzlePiece& other = pieces[size_t(PieceAt(x, y))];
    return other.homeX == piece.homeX + dx && other.homeY == piece.homeY + dy;
}

void CPicturePuzzle::ClearMarks() {
    for (SPuzzlePiece& piece : pieces)
        piece.mark = 0;
}

// Spreads the mark from one piece across joined sides. Pieces count as seen once queued, so none
// is queued twice, and older marks are overwritten without being consulted.
void CPicturePuzzle::MarkGroup(int index, int mark) {
    std::vector<bool> seen(pieces.size(), false);
    std::vector<int> open = {index};
    seen[size_t(index)] = true;
    while (!open.empty()) {
        SPuzzlePiece& piece = pieces[size_t(open.back())];
        open.pop_back();
        piece.mark = mark;
        for (const auto& d : kDirections) {
            if (!IsJoined(piece, d[0], d[1]))
                continue;
            const int next = PieceAt(piece.x + d[0], piece.y + d[1]);
            if (!seen[size_t(next)]) {
                seen[size_t(next)] = true;
                open.push_back(next);
            }
        }
    }
}

// Tests homes, not cells. Joined pieces share one offset from home, so a joined group that spans
// the grid both ways can only lie at offset zero, in its right place.
bool CPicturePuzzle::GroupTouchesAllBorders(int mark) const {
    bool topRow = false, bottomRow = false, leftColumn = false, rightColumn = false;
    for (const SPuzzlePiece& piece : pieces) {
        if (piece.mark != mark)
            continue;
        topRow = topRow || piece.homeY == 0;
        bottomRow = bottomRow || piece.homeY == rows - 1;
        leftColumn = leftColumn || piece.homeX == 0;
        rightColumn = rightColumn || piece.homeX == columns - 1;
    }
    return topRow && bottomRow && leftColumn && rightColumn;
}

// Looks for a joined group in place that reaches all four borders and records it in inSolvedGroup.
// Each start gets a new number, so groups already tried are skipped. Marks are wiped before and
// after, so callers cannot keep theirs across this call.
bool CPicturePuzzle::CheckSolvedGroup() {
    ClearMarks();
    int group = 0;
    bool found = false;
    for (size_t i = 0; i < pieces.size() && !found; ++i) {
        const SPuzzlePiece& piece = pieces[i];
        if (piece.mark != 0 || piece.x != piece.homeX || piece.y != piece.homeY)
            continue;
        MarkGroup(int(i), ++group);
        found = GroupTouchesAllBorders(group);
    }
    for (SPuzzlePiece& piece : pieces)
        piece.inSolvedGroup = found && piece.mark == group;
    ClearMarks();
    return found;
}

void CPicturePuzzle::MouseDown(int x, int y, int clickCount) {
    mouseX = x - left;
    mouseY = y - top;
    lastActivity = Now();
    // Tested before the division, which rounds toward zero: at -5 with cells of 50 the column
    // would be 0, and a press beside the picture would take a piece.
    if (mouseX < 0 || mouseY < 0)
        return;
    dragging = true;
    pressedOnce = true;
    pressX = mouseX;
    pressY = mouseY;
    const int cx = mouseX / cellWidth, cy = mouseY / cellHeight;
    if (!InGrid(cx, cy))
        return;
    const int clicked = PieceAt(cx, cy);
    // A click count of -1 scatters the group under the pointer, even in a solved puzzle. If that
    // breaks the frame, groupTime returns to 0 so that completing it again flashes anew.
    if (clickCount == -1) {
        ClearMarks();
        MarkGroup(clicked, 1);
        ReshuffleMarked();
        ClearMarks();
        solved = false;
        if (!CheckSolvedGroup())
            groupTime = 0;
        else if (groupTime == 0)
            groupTime = Now();
        return;
    }
    if (solved) {
        // Leaving deletes this puzzle: nothing may follow the switch.
        if (Now() > solvedTime + kLeaveDelay && board)
            board->SetMode(sm_main_menu);
        return;
    }
    ClearMarks();
    MarkGroup(clicked, 1);
    for (SPuzzlePiece& piece : pieces) {
        if (piece.mark != 1)
            continue;
        piece.dragged = true;
        // Draw adds the pointer to this offset, so the piece does not jump when taken. With cells
        // 50 wide, column 2 pressed at 130 gives -30; with the pointer at 180 the piece is drawn
        // at 150.
        piece.dragOffsetX = piece.x * cellWidth - pressX;
        piece.dragOffsetY = piece.y * cellHeight - pressY;
    }
    // The whole picture's frame cannot be picked up.
    const bool wholeFrame = GroupTouchesAllBorders(1);
    ClearMarks();
    if (wholeFrame) {
        dragging = false;
        for (SPuzzlePiece& piece : pieces)
            piece.dragged = false;
    }
}

void CPicturePuzzle::MouseMove(int x, int y) {
    mouseX = x - left;
    mouseY = y - top;
    ComputeDrop();
    if (dragging) {
        if (board)
            board->MarkDirty();
        lastActivity = Now();
    }
}

// Computes the drop afresh for the release point, because ApplyDrop relies on its targets and
// marks. An illegal drop changes no cell, so clearing the dragged flags puts the group back where
// it was.
void CPicturePuzzle::MouseUp(int x, int y, int) {
    mouseX = x - left;
    mouseY = y - top;
    if (ComputeDrop())
        ApplyDrop();
    for (SPuzzlePiece& piece : pieces) {
        piece.dragged = false;
        piece.mark = 0;
    }
    dragging = false;
    if (CheckSolvedGroup() && groupTime == 0)
        groupTime = Now();
    if (board)
        board->MarkDirty();
}

void CPicturePuzzle::KeyDown(int key) {
    // Leaving deletes this puzzle: nothing may follow the switch.
    if (key == Sexy::KEYCODE_ESCAPE && board)
        board->SetMode(sm_main_menu);
}

// The pieces a moving group displaces take the cells it vacates, along the move's axis.
bool CPicturePuzzle::ShiftDisplaced(int dx, int dy) {
    // A diagonal move has no single line to shift along, so its overlap stands and the drop is
    // refused.
    if (dx != 0 && dy != 0)
        return false;
    if (dx == 0 && dy == 0)
        return true;
    const bool horizontal = dy == 0;
    const int lines = horizontal ? rows : columns;
    const int length = horizontal ? columns : rows;
    const bool backwards = (horizontal ? dx : dy) < 0;
    for (int line = 0; line < lines; ++line) {
        std::vector<int> vacated;
        size_t next = 0;
        for (int step = 0; step < length; ++step) {
            // Walks in the direction of the move, so vacated cells are met before the pieces that
            // need them. When a group in cells 0 to 2 moves right by 2, cells 0 and 1 fall free,
            // and the pieces in 3 and 4 take them in that order.
            const int along = backwards ? length - 1 - step : step;
            const int x = horizontal ? along : line, y = horizontal ? line : along;
            SPuzzlePiece& piece = pieces[size_t(PieceAt(x, y))];
            if (piece.dragged && piece.mark == 0) {
                vacated.push_back(along);
            } else if (!piece.dragged && piece.mark == 1 && next < vacated.size()) {
                piece.targetX = horizontal ? vacated[next] : x;
                piece.targetY = horizontal ? y : vacated[next];
                ++next;
            }
        }
    }
    return true;
}

// Works out where the dragged pieces and those they displace would go, without moving any. Targets
// hold the result; mark is 1 for pieces landed on and -1 for those shown as blocking. With nothing
// dragged it just clears the marks and succeeds.
bool CPicturePuzzle::ComputeDrop() {
    if (cellWidth <= 0 || cellHeight <= 0)
        return false;
    // Rounds the drag to the nearest cell. The added 1000 cells keep the dividend positive: with
    // cells of 50, a drag of -30 gives 49995 / 50 - 1000 = -1, where -5 / 50 would give 0.
    const int dx = (cellWidth * 1000 - pressX + cellWidth / 2 + mouseX) / cellWidth - 1000;
    const int dy = (cellHeight * 1000 - pressY + cellHeight / 2 + mouseY) / cellHeight - 1000;
    ClearMarks();
    bool outside = false, overlap = false, torn = false;
    for (SPuzzlePiece& piece : pieces) {
        if (!piece.dragged)
            continue;
        piece.targetX = piece.x + dx;
        piece.targetY = piece.y + dy;
        if (!InGrid(piece.targetX, piece.targetY)) {
            outside = true;
            continue;
        }
        SPuzzlePiece& displaced = pieces[size_t(PieceAt(piece.targetX, piece.targetY))];
        displaced.mark = 1;
        if (!displaced.dragged) {
            // A plain swap at first. When the group also lands on its own cells, this cell may
            // still be in use, and ShiftDisplaced must assign the targets anew.
            displaced.targetX = piece.x;
            displaced.targetY = piece.y;
        } else {
            overlap = true;
        }
    }
    if (!outside && overlap && ShiftDisplaced(dx, dy))
        overlap = false;
    if (!outside && !overlap) {
        for (size_t i = 0; i < pieces.size(); ++i) {
            SPuzzlePiece& piece = pieces[i];
            if (piece.mark != 1 || piece.dragged)
                continue;
            for (const auto& d : kDirections) {
                if (!IsJoined(piece, d[0], d[1]))
                    continue;
                const SPuzzlePiece& other = pieces[size_t(PieceAt(piece.x + d[0], piece.y + d[1]))];
                // A displaced group must travel whole, so each joined neighbour needs the same
                // shift. The mark is tested first because an unmarked piece's target may be stale.
                if (other.mark == 1 && other.targetX == piece.targetX + d[0] && other.targetY == piece.targetY + d[1])
                    continue;
                torn = true;
                MarkGroup(int(i), -1);
                break;
            }
        }
    }
    // A refused drop shows no landing highlight; the -1 marks remain for the red tint.
    if (torn || outside)
        for (SPuzzlePiece& piece : pieces)
            if (piece.mark > 0)
                piece.mark = 0;
    if (outside || overlap)
        for (SPuzzlePiece& piece : pieces)
            if (piece.dragged)
                piece.mark = -1;
    return !outside && !overlap && !torn;
}

// Needs a ComputeDrop that has just succeeded: the targets are then the very cells the moving
// pieces hold now, so none ends up empty or doubled.
bool CPicturePuzzle::ApplyDrop() {
    // Targets first, cells after: the moving pieces trade cells among themselves.
    std::vector<int> moving;
    for (size_t i = 0; i < pieces.size(); ++i)
        if (pieces[i].dragged || pieces[i].mark == 1)
            moving.push_back(int(i));
    for (int i : moving)
        PlaceInCell(i, pieces[size_t(i)].targetX, pieces[size_t(i)].targetY);
    return IsSolved();
}

// More than a test: when all pieces are first found home, it stamps the time and reports the bonus
// as unlocked. The solved flag keeps later releases from repeating this until a scramble clears
// it.
bool CPicturePuzzle::IsSolved() {
    for (const SPuzzlePiece& piece : pieces)
        if (piece.x != piece.homeX || piece.y != piece.homeY)
            return false;
    if (!solved) {
        solvedTime = Now();
        solved = true;
        if (g_BoardServices.setBonusUnlocked)
            g_BoardServices.setBonusUnlocked(g_PuzzleBonusKey);
    }
    return true;
}

// ---- drawing ----

void CPicturePuzzle::Draw() {
    if (!board || !g_Graphics)
        return;
    board->ClearToBlack();
    // Resting pieces go first, so the group in hand is drawn over them.
    for (const bool draggedPass : {false, true}) {
        for (const SPuzzlePiece& piece : pieces) {
            if (piece.dragged != draggedPass)
                continue;
            if (draggedPass)
                DrawPiece(piece, left + mouseX + piece.dragOffsetX, top + mouseY + piece.dragOffsetY);
            else
                DrawPiece(piece, left + piece.x * cellWidth, top + piece.y * cellHeight);
        }
    }
    DrawHint();
}

void CPicturePuzzle::DrawPiece(const SPuzzlePiece& piece, int px, int py) {
    g_Graphics->SetColorizeImages(false);
    g_Graphics->DrawImage(piece.image.get(), px, py);

    // A side is open where the joined neighbour is not; a solved frame has no open outer edge.
    const bool outer = piece.inSolvedGroup;
    const bool openLeft = !IsJoined(piece, -1, 0) && !(outer && piece.x == 0);
    const bool openRight = !IsJoined(piece, 1, 0) && !(outer && piece.x == columns - 1);
    const bool openTop = !IsJoined(piece, 0, -1) && !(outer && piece.y == 0);
    const bool openBottom = !IsJoined(piece, 0, 1) && !(outer && piece.y == rows - 1);
    const int lastX = px + cellWidth - 1, lastY = py + cellHeight - 1;
    for (int k = 0; k < kBevelWidth; ++k) {
        // The four lines fade inwards with alphas 192, 144, 96 and 48. Where two open sides meet,
        // each line is k shorter at that end, which mitres the corner; beside a joined side it
        // runs on into the next piece.
        const int alpha = kBevelAlpha - k * kBevelAlpha / kBevelWidth;
        const int y0 = py + (openTop ? k : 0), y1 = lastY - (openBottom ? k : 0);
        const int x0 = px + (openLeft ? k : 0), x1 = lastX - (openRight ? k : 0);
        g_Graphics->SetColor(CColor(255, 255, 255, alpha));
        if (openLeft)
            g_Graphics->DrawLine(px + k, y0, px + k, y1);
        if (openTop)
            g_Graphics->DrawLine(x0, py + k, x1, py + k);
        g_Graphics->SetColor(CColor(0, 0, 0, alpha));
        if (openRight)
            g_Graphics->DrawLine(lastX - k, y0, lastX - k, y1);
        if (openBottom)
            g_Graphics->DrawLine(x0, lastY - k, x1, lastY - k);
    }

    if (!piece.dragged && piece.mark == 1) {
        g_Graphics->SetColor(CColor(255, 255, 255, 128));
        g_Graphics->FillRect(px, py, cellWidth, cellHeight);
    } else if (piece.mark == -1 && !piece.inSolvedGroup) {
        g_Graphics->SetColor(CColor(255, 0, 0, 128));
        g_Graphics->FillRect(px, py, cellWidth, cellHeight);
    }

    const int now = Now();
    int alpha = -1;
    CColor flash;
    if (solved && solvedTime >= 11 && now - solvedTime < kFlashUpdates) {
        // Rises for 20 updates and falls for 20, with its peak at alpha 96: after 10 updates t is
        // 0.25 and alpha 48.
        const double t = (now - solvedTime) * 0.025;
        const double v = t < 0.5 ? 2 * t : 2 - 2 * t;
        alpha = int(v * 96);
        flash = CColor(255, 255, 192, alpha);
    } else if (!solved && groupTime >= 1 && now - groupTime < kFlashUpdates && piece.inSolvedGroup) {
        // Fainter and lopsided: up to alpha 32 in 10 updates, then down over 30. After 25 updates
        // t is 0.625 and alpha 16.
        const double t = (now - groupTime) * 0.025;
        const double v = t < 0.25 ? 4 * t : (0.75 - (t - 0.25)) * 1.3333334;
        alpha = int(v * 32);
        flash = CColor(255, 255, 128, alpha);
    }
    if (alpha >= 0) {
        g_Graphics->SetDrawMode(1);
        g_Graphics->SetColor(flash);
        g_Graphics->FillRect(px, py, cellWidth, cellHeight);
        g_Graphics->SetDrawMode(0);
    }
}

void CPicturePuzzle::DrawHint() {
    const int now = Now();
    const int viewWidth = board->GetViewWidth(), viewHeight = board->GetViewHeight();
    if (solved) {
        if (now - solvedTime < kHintSolvedUpdates)
            return;
        // The words that end the puzzle stand out in the middle of the picture, on a dark band across it.
        CTextStyle* style = g_Graphics->GetTextStyle(ts_big_bold);
        if (!style)
            return;
        const int elapsed = now - solvedTime - (kHintSolvedUpdates - 1);
        const int alpha = 223 - int(std::cos(elapsed * 0.03141593) * 32);
        const int lineHeight = style->GetTextHeight();
        const int y = viewHeight / 2 - lineHeight / 2;
        g_Graphics->SetColor(CColor(0, 0, 0, kSolvedBandAlpha));
        g_Graphics->FillRect(0, viewHeight / 2 - kSolvedBandLines * lineHeight / 2, viewWidth,
                             kSolvedBandLines * lineHeight);
        const std::string& text = Text("PUZZLE_HINT");
        g_Graphics->SetTextStyleColor(ts_big_bold, CColor(0, 0, 0, alpha));
        g_Graphics->DrawString(text, style, viewWidth / 2 + 2, y + 2, ta_center);
        g_Graphics->SetTextStyleColor(ts_big_bold, CColor(255, 255, 128, alpha));
        g_Graphics->DrawString(text, style, viewWidth / 2, y, ta_center);
        return;
    }
    // The instruction is there from the start until the first piece is taken, and again after a while without a
    // move.
    const int idle = now - lastActivity;
    // Moves during a drag also reset lastActivity, so a long drag does not bring the instruction
    // back.
    if (pressedOnce && idle < kHintIdleUpdates)
        return;
    CTextStyle* style = g_Graphics->GetTextStyle(ts_normal);
    if (!style)
        return;
    // The opening instruction starts at the brightest of its pulse; the one after a pause fades in.
    const int elapsed = pressedOnce ? idle - (kHintIdleUpdates - 1) : idle + kHintPulseHalf;
    // Swings between about 96 and 224 in 200 updates. At idle 0 before any press, elapsed is 100
    // and the cosine -1, hence the bright start.
    const int alpha = 160 - int(std::cos(elapsed * 0.03141593) * 64);
    const int y = viewHeight - kHintMargin;
    const std::string& text = Text("PUZZLE_HINT_2");
    g_Graphics->SetTextStyleColor(ts_normal, CColor(0, 0, 0, alpha));
    g_Graphics->DrawString(text, style, viewWidth / 2 + 1, y + 1, ta_center);
    g_Graphics->SetTextStyleColor(ts_normal, CColor(255, 255, 128, alpha));
    g_Graphics->DrawString(text, style, viewWidth / 2, y, ta_center);
}
