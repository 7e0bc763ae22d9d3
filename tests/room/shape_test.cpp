/*
 * Checks CShape mostly through its text form, "width;height;cells", whose cells run row by row
 * from the top left. Tests build a shape from such text, change it, and compare the whole result,
 * so a cell that lands in the wrong place shows as well as a wrong size. The last test passes a
 * shape through a stream and then writes it out as bytes.
 */
#include "room/model/shape.h"

#include <gtest/gtest.h>

#include <sstream>

#include "data/data_stream.h"

namespace {

CShape FromIdent(int w, int h, const std::string& cells) {
    CShape shape(w, h);
    shape.SetFieldsFromText(cells);
    return shape;
}

TEST(Shape, SetFieldGrowsTheShapeAndKeepsOldCellsInPlace) {
    struct Case {
        int x, y;
        std::string ident;
    };
    const Case cases[] = {
        {0, 0, "1;1;1"},       // inside
        {-1, 0, "2;1;11"},     // left: the old cell moves to x = 1
        {3, 0, "4;1;1001"},    // right
        {0, -2, "1;3;101"},    // above
        {1, 1, "2;2;1001"},    // right and below
        {-1, -1, "2;2;1001"},  // left and above
    };
    for (const Case& c : cases) {
        CShape shape = FromIdent(1, 1, "1");
        shape.SetField(c.x, c.y);
        EXPECT_EQ(shape.GetIdent(), c.ident) << c.x << "," << c.y;
    }
}

TEST(Shape, CropResizeAndRectangles) {
    CShape empty(3, 3);
    int dx = 7, dy = 7;
    empty.Crop(dx, dy);
    EXPECT_EQ(empty.GetIdent(), "0;0;");
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);

    // dx and dy give the shift of the cells: the one at (1, 1) ends at (0, 0), hence -1 and -1.
    CShape centre = FromIdent(3, 3, "000010000");
    centre.Crop(dx, dy);
    EXPECT_EQ(centre.GetIdent(), "1;1;1");
    EXPECT_EQ(dx, -1);
    EXPECT_EQ(dy, -1);

    CShape clamped = FromIdent(2, 2, "1111");
    // The old cells go to offset (1, 1); true fills the new border from the nearest old cell,
    // false leaves it 0.
    clamped.Resize(4, 4, 1, 1, true);
    EXPECT_EQ(clamped.GetIdent(), "4;4;1111111111111111");
    CShape plain = FromIdent(2, 2, "1111");
    plain.Resize(4, 4, 1, 1, false);
    EXPECT_EQ(plain.GetIdent(), "4;4;0000011001100000");

    CShape grown(1, 1);
    grown.FillRect(-1, 0, 3, 2);
    EXPECT_EQ(grown.GetIdent(), "3;2;111111");
    grown.ClearRect(2, 1, 5, 5);
    EXPECT_EQ(grown.GetIdent(), "3;2;111110");
    EXPECT_TRUE(grown.IsRectFilled(0, 0, 3, 1));
    EXPECT_FALSE(grown.IsRectFilled(0, 0, 4, 1));  // one cell outside
    EXPECT_TRUE(grown.IsRectFilled(5, 5, 0, 3));   // empty rectangle
    EXPECT_EQ(grown.GetField(-1, 0), 0);
    EXPECT_EQ(grown.GetField(9, 9), 0);
}

TEST(Shape, RefusesSizesItCannotHold) {
    for (auto [w, h] : {std::pair{-1, 2}, {2, -5}, {CShape::kMaxSide + 1, 1}, {1 << 30, 1 << 30}}) {
        CShape shape(w, h);
        EXPECT_EQ(shape.GetIdent(), "0;0;") << w << "x" << h;
    }
    CShape shape(1, 1);
    // A cell too far out leaves the shape unchanged.
    shape.SetField(CShape::kMaxSide + 10, 0);
    EXPECT_EQ(shape.GetIdent(), "1;1;0");
}

TEST(Shape, TextFormRoundTripsAndExportsRawCells) {
    CShape shape = FromIdent(3, 2, "101011");
    CStrDataStream s;
    shape.SaveToStream(s, "shape");
    std::string type, key, value;
    // The item's header must be read before the constructor takes the rest.
    ASSERT_TRUE(s.ReadItem(type, key, value));
    EXPECT_EQ(type, "CShape");
    CShape read(s);
    EXPECT_EQ(read.GetIdent(), "3;2;101011");

    std::ostringstream out;
    read.ExportBinary(out);
    // The length is explicit because of the zero bytes: 4 + 4 + 6 cells = 14.
    EXPECT_EQ(out.str(), std::string("\x03\0\0\0\x02\0\0\0\x01\0\x01\0\x01\x01", 14));
}

}  // namespace
