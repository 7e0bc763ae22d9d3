/*
 * Stores a grid of cells as one byte each, row after row, with cell (x, y) at y * xSize + x. The
 * methods keep the length of the cell array equal to xSize * ySize, so the size changes only
 * together with the cells, in Allocate and Resize. Filling outside the grid enlarges it, clearing
 * never shrinks it, and Crop cuts it to the filled part. Growth to the left or top renumbers the
 * existing cells, so coordinates held from before no longer fit.
 */
#include "room/model/shape.h"

#include <algorithm>

#include "data/data_stream.h"
#include "room/model/binary_out.h"

namespace {

// Zero sides are accepted, which makes the empty shape valid.
bool IsAcceptedSize(int w, int h) {
    return w >= 0 && h >= 0 && w <= CShape::kMaxSide && h <= CShape::kMaxSide;
}

}  // namespace

CShape::CShape(int w, int h) {
    Allocate(w, h);
}

CShape::CShape(CDataStream& s) {
    Load(s);
}

// Clears the cells even when the size stays the same. A size out of range gives an empty 0 by 0
// shape rather than an error.
void CShape::Allocate(int w, int h) {
    if (!IsAcceptedSize(w, h))
        w = h = 0;
    xSize = w;
    ySize = h;
    cells.assign(size_t(w) * size_t(h), 0);
}

// A rectangle reaching outside the grid is not filled; one with no width or height counts as
// filled, since no cell is looked at.
bool CShape::IsRectFilled(int x, int y, int w, int h) const {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (!IsInside(i, j) || GetField(i, j) != 1)
                return false;
    return true;
}

void CShape::SetField(int x, int y) {
    if (IsInside(x, y)) {
        cells[size_t(y) * size_t(xSize) + size_t(x)] = 1;
        return;
    }
    int width = xSize, height = ySize, offsetX = 0, offsetY = 0;
    if (x < 0) {
        // Growing to the left moves the old cells right: with 3 columns and x = -2 the width
        // becomes 5, old column 0 lands at 2, and the new cell is column 0.
        width = xSize - x;
        offsetX = -x;
        x = 0;
    } else if (x >= xSize) {
        width = x + 1;
    }
    if (y < 0) {
        height = ySize - y;
        offsetY = -y;
        y = 0;
    } else if (y >= ySize) {
        height = y + 1;
    }
    // An oversized request is dropped here because Resize would answer it with an empty grid and
    // lose the shape.
    if (!IsAcceptedSize(width, height))
        return;
    Resize(width, height, offsetX, offsetY, false);
    cells[size_t(y) * size_t(xSize) + size_t(x)] = 1;
}

void CShape::ClearField(int x, int y) {
    if (IsInside(x, y))
        cells[size_t(y) * size_t(xSize) + size_t(x)] = 0;
}

void CShape::FillRect(int x, int y, int w, int h) {
    if (w <= 0 || h <= 0)
        return;
    // Two opposite corners inside are enough for the whole rectangle to be inside.
    if (!(IsInside(x, y) && IsInside(x + w - 1, y + h - 1))) {
        int width = xSize, height = ySize, offsetX = 0, offsetY = 0;
        if (x < 0) {
            width = xSize - x;
            offsetX = -x;
            x = 0;
        }
        // Runs after x was moved to 0, so it works in the new columns: 4 columns with x = -1 and w
        // = 7 first become 5 wide, then 7.
        if (x + w - 1 >= width)
            width = x + w;
        if (y < 0) {
            height = ySize - y;
            offsetY = -y;
            y = 0;
        }
        if (y + h - 1 >= height)
            height = y + h;
        if (!IsAcceptedSize(width, height))
            return;
        Resize(width, height, offsetX, offsetY, false);
    }
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            cells[size_t(j) * size_t(xSize) + size_t(i)] = 1;
}

void CShape::ClearRect(int x, int y, int w, int h) {
    // The rectangle is cut to the grid, so parts outside are ignored and an empty overlap clears
    // nothing.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, xSize), y1 = std::min(y + h, ySize);
    for (int j = y0; j < y1; ++j)
        for (int i = x0; i < x1; ++i)
            cells[size_t(j) * size_t(xSize) + size_t(i)] = 0;
}

// The offset is the place where old cell (0, 0) lands. With clamp, new cells outside the old grid
// repeat its nearest edge: going from 3 to 5 columns at offset 0, columns 3 and 4 copy column 2.
void CShape::Resize(int w, int h, int offsetX, int offsetY, bool clamp) {
    if (!IsAcceptedSize(w, h))
        w = h = 0;
    std::vector<uint8_t> resized(size_t(w) * size_t(h), 0);
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            int sx = i - offsetX, sy = j - offsetY;
            if (clamp && xSize > 0 && ySize > 0) {
                sx = std::clamp(sx, 0, xSize - 1);
                sy = std::clamp(sy, 0, ySize - 1);
            }
            resized[size_t(j) * size_t(w) + size_t(i)] = uint8_t(GetField(sx, sy));
        }
    }
    // The members change only after the copy is complete, because GetField still reads the old
    // grid through them.
    cells = std::move(resized);
    xSize = w;
    ySize = h;
}

// Returns the shift applied to the cells: if the first filled column is 2, dx is -2 and old column
// 2 is now 0. An owner can subtract the shift from its position to keep the filled cells in place.
// A shape with no filled cell becomes 0 by 0 with no shift.
void CShape::Crop(int& dx, int& dy) {
    int minX = xSize, minY = ySize, maxX = -1, maxY = -1;
    for (int j = 0; j < ySize; ++j) {
        for (int i = 0; i < xSize; ++i) {
            if (GetField(i, j) == 0)
                continue;
            minX = std::min(minX, i);
            maxX = std::max(maxX, i);
            minY = std::min(minY, j);
            maxY = std::max(maxY, j);
        }
    }
    if (maxX < 0) {
        dx = dy = 0;
        Allocate(0, 0);
        return;
    }
    dx = -minX;
    dy = -minY;
    const int w = maxX - minX + 1, h = maxY - minY + 1;
    if (dx != 0 || dy != 0 || w != xSize || h != ySize)
        Resize(w, h, dx, dy, false);
}

// The size must be set beforehand. Text that is too short leaves the remaining cells 0, surplus
// text is ignored, and any character but '1' means 0.
void CShape::SetFieldsFromText(const std::string& text) {
    Allocate(xSize, ySize);
    const size_t n = std::min(cells.size(), text.size());
    for (size_t k = 0; k < n; ++k)
        cells[k] = text[k] == '1' ? 1 : 0;
}

void CShape::GetFieldsText(std::string& out) const {
    out.clear();
    out.reserve(cells.size());
    for (uint8_t c : cells)
        out += c == 1 ? '1' : '0';
}

// The sizes tell apart shapes with equal cell text: 1001 gives "2;2;1001" as a square and
// "4;1;1001" as a row.
std::string CShape::GetIdent() const {
    std::string fields;
    GetFieldsText(fields);
    return std::to_string(xSize) + ";" + std::to_string(ySize) + ";" + fields;
}

void CShape::Load(CDataStream& s) {
    int w = 0, h = 0;
    std::string text, type, key, value;
    while (s.ReadItem(type, key, value)) {
        if (type.starts_with('i') && key == "xSize")
            w = s.ParseInt(value);
        else if (type.starts_with('i') && key == "ySize")
            h = s.ParseInt(value);
        else if (type.starts_with('s') && key == "fields")
            text = s.ParseString(value);
    }
    // Applied after the loop, so the items may come in any order; a missing size counts as 0 and
    // empties the shape.
    Allocate(w, h);
    SetFieldsFromText(text);
}

void CShape::Save(CDataStream& s) {
    s.WriteComment("saving CShape contents");
    s.WriteInt("xSize", xSize);
    s.WriteInt("ySize", ySize);
    std::string fields;
    GetFieldsText(fields);
    s.WriteString("fields", fields);
}

void CShape::SaveToStream(CDataStream& s, const std::string& key) {
    s.BeginBlock("CShape", key);
    Save(s);
    s.EndBlock();
}

// Reads by position, without keys: width, height, then the cell text.
void CShape::ReadOldState(CDataStream& s) {
    const int w = s.ReadInt();
    const int h = s.ReadInt();
    const std::string text = s.ReadString();
    Allocate(w, h);
    SetFieldsFromText(text);
}

void CShape::ExportBinary(std::ostream& out) const {
    binary::WriteI32(out, xSize);
    binary::WriteI32(out, ySize);
    out.write(reinterpret_cast<const char*>(cells.data()), std::streamsize(cells.size()));
}
