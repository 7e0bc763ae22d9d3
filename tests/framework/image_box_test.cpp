/*
 * Draws through Graphics into small in-memory frames and reads the result back. The two box tests
 * use a source whose nine parts carry numbers, so a single probed pixel tells which part landed
 * there. The last test draws nothing and follows clip, translation and colour through nested saved
 * states.
 */
#include <gtest/gtest.h>

#include "framework/graphics.h"
#include "framework/image.h"

namespace {

using Sexy::Graphics;
using Sexy::MemoryImage;
using Sexy::Rect;

// A 6 x 6 image in nine parts of 2 x 2, part (column c, row r) coloured 0xFF0000(r * 3 + c + 1).
MemoryImage NinePartImage() {
    MemoryImage image(6, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            image.GetBits()[y * 6 + x] = 0xFF000000u | uint32_t((y / 2) * 3 + (x / 2) + 1);
    return image;
}

// Keeps only the lowest byte, the part number 1 to 9, so 0 means that no part was drawn there.
uint32_t Part(const MemoryImage& frame, int x, int y) {
    return frame.GetBits()[y * frame.GetWidth() + x] & 0xFF;
}

TEST(ImageBox, CornersKeepTheirSizeEdgesAndMiddleStretch) {
    const MemoryImage box = NinePartImage();
    MemoryImage frame(40, 30);
    Graphics g(&frame);
    g.Translate(5, 5);
    // After the translation the box covers x 5 to 24 and y 5 to 16. The 2 x 2 corners thus end at
    // x 6 and start again at x 23, which the probes check from both sides.
    g.DrawImageBox(Rect(0, 0, 20, 12), &box);
    struct Probe {
        int x, y;
        uint32_t part;
    };
    for (const Probe& p : {Probe{5, 5, 1}, Probe{6, 6, 1}, Probe{7, 5, 2}, Probe{22, 6, 2}, Probe{23, 5, 3},
                           Probe{24, 6, 3}, Probe{5, 7, 4}, Probe{6, 14, 4}, Probe{14, 10, 5}, Probe{24, 14, 6},
                           Probe{5, 15, 7}, Probe{14, 16, 8}, Probe{24, 16, 9}}) {
        EXPECT_EQ(Part(frame, p.x, p.y), p.part) << p.x << "," << p.y;
    }
    EXPECT_EQ(frame.GetBits()[4 * 40 + 4], 0u);  // nothing outside
    EXPECT_EQ(frame.GetBits()[17 * 40 + 25], 0u);
}

TEST(ImageBox, TooSmallADestinationSqueezesTheCorners) {
    const MemoryImage box = NinePartImage();
    MemoryImage frame(10, 10);
    Graphics g(&frame);
    // Two corner columns need 4 pixels and only 3 exist, while the height of 6 holds all three
    // rows at their own size.
    g.DrawImageBox(Rect(0, 0, 3, 6), &box);
    EXPECT_EQ(Part(frame, 0, 0), 1u);
    EXPECT_EQ(Part(frame, 2, 0), 3u);  // no middle column left
    EXPECT_EQ(Part(frame, 0, 2), 4u);
    EXPECT_EQ(frame.GetBits()[3], 0u);
}

TEST(ImageBox, ClipAndStateAreRestoredInOrder) {
    MemoryImage frame(20, 20);
    Graphics g(&frame);
    g.SetClipRect(2, 2, 10, 10);
    g.PushState();
    g.Translate(3, 3);
    // The current translation applies, giving (3, 3, 4, 4), which lies wholly inside the outer
    // clip and so is not cut.
    g.ClipRect(0, 0, 4, 4);
    g.SetColor(Sexy::Color(1, 2, 3));
    EXPECT_EQ(g.GetClipRect(), Rect(3, 3, 4, 4));
    g.PushState();
    g.ClearClipRect();
    g.PopState();
    EXPECT_EQ(g.GetClipRect(), Rect(3, 3, 4, 4));
    g.PopState();
    EXPECT_EQ(g.GetClipRect(), Rect(2, 2, 10, 10));
    EXPECT_EQ(g.mTransX, 0.0f);
    EXPECT_EQ(g.GetColor(), Sexy::Color::White);
    g.PopState();  // nothing saved: no change
    EXPECT_EQ(g.GetClipRect(), Rect(2, 2, 10, 10));
}

}  // namespace
