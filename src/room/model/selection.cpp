/*
 * Keeps an editable polygon in cell units, answers hit tests in pixels and reads and writes it.
 * The vertices are the source of everything else: each editing method and Load end in
 * UpdateBounds, and PixelIn trusts those bounds to reject distant pixels. Code that changes the
 * vertices directly, or changes the cell size, has to call UpdateBounds itself. The outline
 * figures are refreshed separately, by ComputeOutlineParams alone.
 */
#include "room/model/selection.h"

#include <cmath>
#include <limits>
#include <sstream>

#include "data/data_stream.h"
#include "data/geometry.h"
#include "graphics/cell_view.h"
#include "room/model/binary_out.h"

namespace {

constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();
// A vertex is picked within this many pixels (measured with the cell width).
constexpr float kPickRadiusPixels = 6.0f;

float PointDistance(float px, float py, float x, float y) {
    return std::sqrt((px - x) * (px - x) + (py - y) * (py - y));
}

// The active room's cell size in pixels, or the default one when no room is active.
int CellDX() {
    return GetCellView().dX;
}
int CellDY() {
    return GetCellView().dY;
}

}  // namespace

CSelection::CSelection(const std::string& selectionName, const CColor& selectionColor)
    : name(selectionName), color(selectionColor) {
    UpdateBounds();
}

// The outline figures are not copied and stay at their defaults until ComputeOutlineParams runs on
// the copy; the bounds are worked out anew with the current cell size.
CSelection::CSelection(const CSelection& other)
    : vertices(other.vertices),
      closed(other.closed),
      name(other.name),
      color(other.color),
      showBorder(other.showBorder),
      showFill(other.showFill) {
    UpdateBounds();
}

CSelection::CSelection(CDataStream& s) {
    Load(s);
}

void CSelection::UpdateBounds() {
    // The limits start reversed, so the first vertex sets all four, and a polygon without vertices
    // keeps minimum above maximum, a box that holds no pixel. At a cell width of 20, a vertex at x
    // = 1.5 counts as pixel 30.
    minX = minY = kIntMax;
    maxX = maxY = kIntMin;
    const float dX = float(CellDX()), dY = float(CellDY());
    for (const SPosF& v : vertices) {
        const int32_t px = TruncToInt32(dX * v.x), py = TruncToInt32(dY * v.y);
        minX = std::min(minX, px);
        maxX = std::max(maxX, px);
        minY = std::min(minY, py);
        maxY = std::max(maxY, py);
    }
}

// Counts the edges that cross the pixel's row to its right; an odd number means inside. For a
// square from 0 to 40 and pixel (20, 20), only the right side counts, which gives 1.
bool CSelection::PixelIn(int px, int py) const {
    if (vertices.size() < 3)
        return false;
    if (px < minX || px > maxX || py < minY || py > maxY)
        return false;
    const float dX = float(CellDX()), dY = float(CellDY());
    auto relative = [&](const SPosF& v) {
        // Widened to 64 bits before subtracting, so the difference cannot wrap and the products
        // below have room.
        return std::pair<int64_t, int64_t>(int64_t(TruncToInt32(dX * v.x)) - px, int64_t(TruncToInt32(dY * v.y)) - py);
    };
    int crossings = 0;
    // Beginning with the last vertex includes the closing edge, whatever the closed flag says.
    auto [prevX, prevY] = relative(vertices.back());
    for (const SPosF& v : vertices) {
        const auto [curX, curY] = relative(v);
        // One end must be strictly greater than 0 and the other at most 0, so a vertex lying
        // exactly on the row is not counted twice where the outline passes through it. Comparing
        // products finds the side without a division.
        if (prevY > 0 && curY <= 0 && prevY * curX > prevX * curY)
            ++crossings;
        else if (prevY <= 0 && curY > 0 && prevX * curY > prevY * curX)
            ++crossings;
        prevX = curX;
        prevY = curY;
    }
    return crossings % 2 == 1;
}

bool CSelection::FieldIn(int x, int y) const {
    const int dX = CellDX(), dY = CellDY();
    return PixelIn(dX * x + dX / 2, dY * y + dY / 2);
}

int CSelection::GetPointAt(const SPosF& p) const {
    int best = -1;
    float bestDistance = 0;
    for (size_t i = 0; i < vertices.size(); ++i) {
        const float d = PointDistance(p.x, p.y, vertices[i].x, vertices[i].y);
        if (best < 0 || d < bestDistance) {
            best = int(i);
            bestDistance = d;
        }
    }
    // The distance is in cells, so the pixel radius is divided by the cell width: at 24 pixels it
    // is 0.25 of a cell. A vertex at exactly that distance is not picked, and of equally near ones
    // the lowest index is kept.
    if (best < 0 || !(bestDistance < kPickRadiusPixels / float(CellDX())))
        return -1;
    return best;
}

// Takes pixels and returns a distance in pixels. Edge i runs from vertex i to the next, the last
// one back to vertex 0, which is the numbering CreateMedVertex expects. With fewer than 3 vertices
// the distance is 0 too, so test the index for -1 first.
void CSelection::GetNearestEdge(int px, int py, int& index, float& distance) const {
    index = -1;
    distance = 0;
    if (vertices.size() < 3)
        return;
    const float dX = float(CellDX()), dY = float(CellDY());
    const size_t n = vertices.size();
    for (size_t i = 0; i < n; ++i) {
        const SPosF& a = vertices[i];
        const SPosF& b = vertices[(i + 1) % n];
        float t = 0;
        const float d = GetPointSegmentDistanceEx(float(px), float(py), dX * a.x, dY * a.y, dX * b.x, dY * b.y, t);
        if (index < 0 || d < distance) {
            index = int(i);
            distance = d;
        }
    }
}

// The shift comes in pixels: 10 pixels at a cell width of 20 move each vertex by 0.5.
void CSelection::Move(int dx, int dy) {
    const float fx = float(dx) / float(CellDX()), fy = float(dy) / float(CellDY());
    for (SPosF& v : vertices) {
        v.x += fx;
        v.y += fy;
    }
    UpdateBounds();
}

void CSelection::MovePoint(int index, const SPosF& p) {
    if (index < 0 || index >= VertexCount())
        return;
    vertices[size_t(index)] = p;
    UpdateBounds();
}

void CSelection::AddPointTo(int index, const SPosF& p) {
    if (index < 0 || index > VertexCount())
        return;
    vertices.insert(vertices.begin() + index, p);
    UpdateBounds();
}

void CSelection::RemovePoint(int index) {
    if (index < 0 || index >= VertexCount())
        return;
    vertices.erase(vertices.begin() + index);
    UpdateBounds();
}

// Splits the edge that starts at index. For the last of 4 vertices, index 3, the partner wraps to
// vertex 0 and the new point goes in at position 4, the end.
void CSelection::CreateMedVertex(int index) {
    if (index < 0 || index >= VertexCount())
        return;
    const SPosF& a = vertices[size_t(index)];
    const SPosF& b = vertices[size_t(index + 1) % vertices.size()];
    // Computed into its own value before the insertion, which can move the storage and leave a and
    // b dangling.
    const SPosF mid((a.x + b.x) / 2, (a.y + b.y) / 2);
    vertices.insert(vertices.begin() + index + 1, mid);
    UpdateBounds();
}

// Appends to out without clearing it; the classic locale keeps the decimal point the same under
// any global locale.
void CSelection::GetVerticesText(std::string& out) const {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    for (const SPosF& v : vertices)
        text << v.x << v.y;
    out += text.str();
}

// The fractions are measured in pixels. A rectangle of 40 by 20 has perimeter 120 and fractions 0,
// 1/3, 1/2 and 5/6; the closing edge counts in the perimeter but has no entry of its own. Call
// this again after a change of vertices or cell size.
void CSelection::ComputeOutlineParams() {
    outlineFractions.clear();
    outlineCount = VertexCount();
    perimeter = 0;
    if (outlineCount == 0)
        return;
    const float dX = float(CellDX()), dY = float(CellDY());
    auto edge = [&](size_t i, size_t j) {
        const float ex = dX * (vertices[j].x - vertices[i].x), ey = dY * (vertices[j].y - vertices[i].y);
        return std::sqrt(ex * ex + ey * ey);
    };
    const size_t n = vertices.size();
    for (size_t i = 0; i < n; ++i)
        perimeter += edge(i, (i + 1) % n);
    outlineFractions.assign(n, 0.0f);
    // A degenerate outline of length 0 keeps every fraction at 0.
    if (perimeter == 0)
        return;
    for (size_t i = 1; i < n; ++i)
        outlineFractions[i] = outlineFractions[i - 1] + edge(i - 1, i) / perimeter;
}

void CSelection::Save(CDataStream& s) const {
    s.BeginBlock("CSelection", "");
    s.WriteString("name", name);
    s.WriteColor("color", color);
    s.WriteBool("closed", closed);
    s.WriteBool("showBorder", showBorder);
    s.WriteBool("showFill", showFill);
    for (const SPosF& v : vertices)
        s.WriteSPosF("vertex", v);
    s.EndBlock();
}

// Vertices are appended in stream order to those already present, so load into a fresh selection.
// Items that are absent leave their fields unchanged, and unknown ones are skipped.
void CSelection::Load(CDataStream& s) {
    std::string type, key, value;
    while (s.ReadItem(type, key, value)) {
        if (type == "string" && key == "name")
            name = s.ParseString(value);
        else if (type == "CColor" && key == "color")
            s.ParseColor(value, color);
        else if (type == "bool" && key == "closed")
            closed = s.ParseBool(value);
        else if (type == "bool" && key == "showBorder")
            showBorder = s.ParseBool(value);
        else if (type == "bool" && key == "showFill")
            showFill = s.ParseBool(value);
        else if (type == "SPosF" && key == "vertex")
            vertices.push_back(s.ParseSPosF(value));
    }
    UpdateBounds();
}

// Writes the vertices in cell units; colour, flags and bounds are left out.
void CSelection::ExportBinary(std::ostream& out) const {
    binary::WriteCString(out, name);
    binary::WriteU32(out, uint32_t(vertices.size()));
    for (const SPosF& v : vertices) {
        binary::WriteF32(out, v.x);
        binary::WriteF32(out, v.y);
    }
}
