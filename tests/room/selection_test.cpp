/*
 * Checks a polygon whose vertices are kept in cells while its bounds, hit tests and lengths work
 * in pixels, at 30 pixels to a cell. Most tests start from the square made by Square, two cells or
 * 60 pixels wide, and compare against values worked out by hand. The last two cover the text form,
 * which is read back, and the binary form, which is compared byte by byte.
 */
#include "room/model/selection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "data/data_stream.h"

namespace {

// Inserting at VertexCount() appends, so the corners keep the order of the list.
CSelection Square() {
    CSelection s("area", CColor());
    for (SPosF p : {SPosF(0, 0), SPosF(2, 0), SPosF(2, 2), SPosF(0, 2)})
        s.AddPointTo(s.VertexCount(), p);
    return s;
}

TEST(Selection, HitTestsWorkInPixelsOfThirtyPixelCells) {
    const CSelection square = Square();
    EXPECT_TRUE(square.FieldIn(1, 1));   // pixel 45, 45
    EXPECT_FALSE(square.FieldIn(2, 1));  // pixel 75, 45
    EXPECT_TRUE(square.PixelIn(59, 30));
    EXPECT_FALSE(square.PixelIn(61, 30));  // beyond the bounds
    EXPECT_FALSE(square.PixelIn(-1, 30));

    // Pixel (30, 30) lies on this line, but two vertices enclose no area.
    CSelection line("line", CColor());
    line.AddPointTo(0, SPosF(0, 0));
    line.AddPointTo(1, SPosF(5, 5));
    EXPECT_FALSE(line.PixelIn(30, 30));

    CSelection triangle("tri", CColor());
    for (SPosF p : {SPosF(0, 0), SPosF(4, 0), SPosF(0, 4)})
        triangle.AddPointTo(triangle.VertexCount(), p);
    EXPECT_TRUE(triangle.FieldIn(0, 0));
    EXPECT_TRUE(triangle.FieldIn(2, 0));
    // The centre, pixel (75, 75), is inside the bounds of 120 by 120 but beyond the slanted edge,
    // where x + y is 120. A test of the bounds alone would accept it.
    EXPECT_FALSE(triangle.FieldIn(2, 2));
}

TEST(Selection, PicksVerticesWithinSixPixels) {
    const CSelection square = Square();
    // 0.15 of a cell is 4.5 pixels and within reach; 0.25 is 7.5 pixels and too far.
    EXPECT_EQ(square.GetPointAt(SPosF(2.15f, 2)), 2);
    EXPECT_EQ(square.GetPointAt(SPosF(2.25f, 2)), -1);
    EXPECT_EQ(CSelection("empty", CColor()).GetPointAt(SPosF(0, 0)), -1);
}

TEST(Selection, VertexEditsKeepTheBoundsAndIgnoreBadIndices) {
    CSelection s = Square();
    s.CreateMedVertex(3);  // between the last and the first vertex, appended
    ASSERT_EQ(s.VertexCount(), 5);
    EXPECT_EQ(s.vertices[4], SPosF(0, 1));
    // The shift is in pixels: 15 and 30 move the vertices by half a cell and a whole cell, and the
    // bounds follow.
    s.Move(15, 30);
    EXPECT_EQ(s.vertices[0], SPosF(0.5f, 1));
    EXPECT_EQ(s.minX, 15);
    EXPECT_EQ(s.maxY, 90);

    for (int bad : {-1, 5, 99}) {
        s.MovePoint(bad, SPosF(9, 9));
        s.RemovePoint(bad);
        s.CreateMedVertex(bad);
    }
    // An index equal to the count appends, so 5 is valid here while 6 would leave a gap and is
    // ignored.
    s.AddPointTo(6, SPosF(9, 9));
    EXPECT_EQ(s.VertexCount(), 5);
    s.AddPointTo(5, SPosF(9, 9));
    EXPECT_EQ(s.VertexCount(), 6);

    CSelection none("none", CColor());
    // Empty bounds are inside out, largest minimum and smallest maximum, so the first vertex
    // replaces both.
    EXPECT_EQ(none.minX, 2147483647);
    EXPECT_EQ(none.maxX, -2147483647 - 1);
}

TEST(Selection, OutlineParametersShareThePerimeter) {
    CSelection s = Square();
    s.ComputeOutlineParams();
    EXPECT_FLOAT_EQ(s.perimeter, 240);
    ASSERT_EQ(s.outlineCount, 4);
    // A fraction is the length before the vertex over the perimeter: 60 / 240 for vertex 1 and 180
    // / 240 for vertex 3.
    EXPECT_FLOAT_EQ(s.outlineFractions[1], 0.25f);
    EXPECT_FLOAT_EQ(s.outlineFractions[3], 0.75f);

    CSelection point("p", CColor());
    point.AddPointTo(0, SPosF(1, 1));
    point.AddPointTo(1, SPosF(1, 1));
    point.ComputeOutlineParams();
    EXPECT_EQ(point.perimeter, 0);
    EXPECT_EQ(point.outlineFractions[1], 0);  // no division by a zero perimeter
}

TEST(Selection, NearestEdgeAndVerticesText) {
    const CSelection square = Square();
    int index = 9;
    float distance = 0;
    square.GetNearestEdge(70, 30, index, distance);
    // Edge 1 runs from vertex 1 to vertex 2 along x = 60, ten pixels from the point.
    EXPECT_EQ(index, 1);
    EXPECT_FLOAT_EQ(distance, 10);

    CSelection s("t", CColor());
    s.AddPointTo(0, SPosF(1.5f, 2));
    std::string text = "x";
    s.GetVerticesText(text);
    // The text is appended to what the string already holds, with nothing between the coordinates.
    EXPECT_EQ(text, "x1.52");
}

TEST(Selection, TextFormNeedsTypeAndKeyAndKeepsVertexOrder) {
    CSelection s = Square();
    s.closed = true;
    s.color = CColor(1, 2, 3, 4);
    CStrDataStream out;
    s.Save(out);
    std::string type, key, value;
    // The item's type and key must be read first; the constructor then takes the body from the
    // same stream.
    ASSERT_TRUE(out.ReadItem(type, key, value));
    EXPECT_EQ(type, "CSelection");
    EXPECT_EQ(key, "");
    const CSelection read(out);
    EXPECT_EQ(read.name, "area");
    EXPECT_EQ(read.vertices, s.vertices);
    EXPECT_TRUE(read.closed);
    EXPECT_EQ(read.color, s.color);

    CStrDataStream wrong;
    // The name has the wrong type and is ignored, but the vertex after it is still read.
    wrong.SetText("CSelection \n{\nint name 5\nSPosF vertex 1;2\n}\n");
    wrong.ReadItem(type, key, value);
    const CSelection unnamed(wrong);
    EXPECT_EQ(unnamed.name, "");
    EXPECT_EQ(unnamed.VertexCount(), 1);
}

TEST(Selection, BinaryRecordHoldsNameAndFloatVertices) {
    CSelection s("ab", CColor());
    s.AddPointTo(0, SPosF(1.0f, -2.0f));
    std::ostringstream out;
    s.ExportBinary(out);
    // The name with its closing zero, a four-byte count of 1, then 1.0 and -2.0 as four-byte
    // floats, low byte first. The length 15 is given because the literal contains zeros.
    EXPECT_EQ(out.str(), std::string("ab\0\x01\0\0\0\0\0\x80\x3f\0\0\0\xc0", 15));
}

}  // namespace
