// The cells a room object covers: a small rectangle of flags relative to the object's position.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

class CDataStream;

class CShape {
public:
    // The largest side accepted; larger or negative sizes give an empty shape.
    static constexpr int32_t kMaxSide = 4096;

    CShape(int w, int h);
    CShape(const CShape& other) = default;
    // Reads the keyed block whose header the caller has just read.
    explicit CShape(CDataStream& s);
    virtual ~CShape() = default;
    CShape& operator=(const CShape&) = default;

    int32_t GetXSize() const { return xSize; }
    int32_t GetYSize() const { return ySize; }
    bool IsInside(int x, int y) const { return x >= 0 && x < xSize && y >= 0 && y < ySize; }
    // 0 for a cell outside the shape.
    int GetField(int x, int y) const { return IsInside(x, y) ? cells[size_t(y) * size_t(xSize) + size_t(x)] : 0; }
    // True for an empty rectangle; false as soon as one cell lies outside or is clear.
    bool IsRectFilled(int x, int y, int w, int h) const;
    // Sets a cell, growing the shape to contain it; growing left or up moves the old cells.
    void SetField(int x, int y);
    void ClearField(int x, int y);
    void FillRect(int x, int y, int w, int h);
    void ClearRect(int x, int y, int w, int h);
    // Old cell (x, y) moves to (x + offsetX, y + offsetY); with clamp, cells beyond the old area
    // repeat its nearest edge cell.
    void Resize(int w, int h, int offsetX, int offsetY, bool clamp);
    // Shrinks to the bounding box of the set cells; dx, dy receive the offset applied.
    void Crop(int& dx, int& dy);
    void SetFieldsFromText(const std::string& text);
    void GetFieldsText(std::string& out) const;
    // "w;h;cells", the key of shared representations and generated image names.
    std::string GetIdent() const;

    void Load(CDataStream& s);
    virtual void Save(CDataStream& s);
    void SaveToStream(CDataStream& s, const std::string& key);
    // The bare form of object states older than version 0.07: width, height, cell text.
    void ReadOldState(CDataStream& s);
    void ExportBinary(std::ostream& out) const;

private:
    void Allocate(int w, int h);

    int32_t xSize = 0;
    int32_t ySize = 0;
    std::vector<uint8_t> cells;  // row after row, 1 = set
};
