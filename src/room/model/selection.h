// A named, coloured polygon laid over the room grid. Vertices are in cell units; hit tests work in
// pixels with the active room's cell size.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "data/color.h"
#include "data/pos.h"

class CDataStream;

class CSelection {
public:
    CSelection(const std::string& name, const CColor& color);
    CSelection(const CSelection& other);
    explicit CSelection(CDataStream& s);
    CSelection& operator=(const CSelection&) = delete;

    void UpdateBounds();
    bool PixelIn(int px, int py) const;
    // Is the centre of cell (x, y) inside.
    bool FieldIn(int x, int y) const;
    // Index of the vertex nearest to p (cells) when nearer than 6 pixels, else -1.
    int GetPointAt(const SPosF& p) const;
    void GetNearestEdge(int px, int py, int& index, float& distance) const;
    void Move(int dx, int dy);
    // Vertex operations ignore an index that names no vertex (AddPointTo accepts the count).
    void MovePoint(int index, const SPosF& p);
    void AddPointTo(int index, const SPosF& p);
    void RemovePoint(int index);
    void CreateMedVertex(int index);
    void GetVerticesText(std::string& out) const;
    void ComputeOutlineParams();

    void Save(CDataStream& s) const;
    void Load(CDataStream& s);
    void ExportBinary(std::ostream& out) const;

    int VertexCount() const { return int(vertices.size()); }

    std::vector<SPosF> vertices;
    bool closed = false;
    std::string name;
    CColor color;
    bool showBorder = true;
    bool showFill = false;
    int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;  // pixel bounds of the vertices
    float perimeter = 0;
    int32_t outlineCount = 0;
    std::vector<float> outlineFractions;  // per vertex, the share of the perimeter up to it
};
