/*
 * Compares drawing a stretched picture through a StretchedLayer with drawing it directly by
 * Graphics::DrawImage, and demands equal pixels. Each check prepares two equal frames, gives both
 * Graphics the same state, draws one each way and compares the whole frames, so pixels outside the
 * picture count too. Layers are kept over several draws, which covers reuse as well as the first
 * draw. The tests vary opacity, clip, translation, position and size, a fill that is still
 * waiting, and draw states for which no layer is kept.
 */
#include "framework/stretched_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "framework/graphics.h"

namespace Sexy {
namespace {

// A picture with every alpha from clear to opaque, or opaque everywhere.
MemoryImage Picture(int w, int h, bool opaque) {
    MemoryImage image(w, h);
    for (int i = 0; i < w * h; ++i) {
        // 37 is odd, so i * 37 % 256 takes all 256 values within 256 pixels. The pictures here
        // have 23 x 17 = 391, enough for the full range.
        const uint32_t alpha = opaque ? 255u : uint32_t(i * 37 % 256);
        image.GetBits()[i] = (alpha << 24) | (uint32_t(i * 0x0A1B2C + 0x102030) & 0xFFFFFF);
    }
    return image;
}

// An opaque frame with something drawn on it already.
MemoryImage Frame(int w, int h) {
    MemoryImage frame(w, h);
    // The product outgrows 24 bits in the larger frames, but the OR holds the alpha at 0xFF
    // whatever spills into it.
    for (int i = 0; i < w * h; ++i)
        frame.GetBits()[i] = 0xFF000000u | uint32_t(i * 0x030507);
    return frame;
}

std::vector<uint32_t> Pixels(const MemoryImage& image) {
    // Two pointers cannot be read as uint32_t elements, so the braces choose the constructor that
    // copies a range.
    return {image.GetBits(), image.GetBits() + size_t(image.GetWidth()) * size_t(image.GetHeight())};
}

// One draw to compare: which picture to use, the translation and clip set on the Graphics, and the
// target rectangle passed to the draw. The text names the case in a failure.
struct SCase {
    const char* what;
    bool opaque;
    float transX, transY;
    Rect clip, dest;
};

TEST(StretchedLayer, EveryFrameIsTheDirectStretchBitForBit) {
    constexpr int kW = 53, kH = 41;
    // Rect(-6, -3, 66, 49) reaches from x -6 to 59 and y -3 to 45, past every edge of the 53 x 41
    // frame. The last case shrinks 23 x 17 to 9 x 7, and the third has a fractional translation,
    // where a rounding difference would show.
    const SCase cases[] = {
        {"an opaque picture covering the frame", true, 0, 0, Rect(0, 0, kW, kH), Rect(-6, -3, 66, 49)},
        {"a translucent picture", false, 0, 0, Rect(0, 0, kW, kH), Rect(-6, -3, 66, 49)},
        {"inside part of the frame, translated and clipped", false, 3.4f, 2.6f, Rect(5, 4, 30, 25), Rect(2, 1, 40, 31)},
        {"shrunk to less than half", true, 0, 0, Rect(0, 0, kW, kH), Rect(4, 4, 9, 7)},
    };
    const MemoryImage opaque = Picture(23, 17, true), translucent = Picture(23, 17, false);
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const MemoryImage& picture = c.opaque ? opaque : translucent;
        const Rect whole(0, 0, picture.GetWidth(), picture.GetHeight());
        // Lives outside the frame loop, so the second pass draws with what the first one left in
        // it. The frames are made anew each time.
        StretchedLayer layer;
        for (int frameNumber = 0; frameNumber < 2; ++frameNumber) {
            MemoryImage expected = Frame(kW, kH), drawn = Frame(kW, kH);
            Graphics direct(&expected), viaLayer(&drawn);
            for (Graphics* g : {&direct, &viaLayer}) {
                g->mTransX = c.transX;
                g->mTransY = c.transY;
                g->SetClipRect(c.clip);
            }
            direct.DrawImage(&picture, c.dest, whole);
            layer.Draw(viaLayer, picture, c.dest);
            EXPECT_TRUE(layer.HasLayer());
            EXPECT_EQ(Pixels(drawn), Pixels(expected)) << "frame " << frameNumber;
            // Drawing must leave the caller's translation as it was, or whatever is drawn next
            // with the same Graphics would shift.
            EXPECT_EQ(viaLayer.mTransX, c.transX);
        }
    }
}

// A frame whose black fill waits (as the widget manager leaves it) comes out as if it had been
// filled first: only a whole opaque cover may take the fill back.
TEST(StretchedLayer, OnAFrameWaitingForItsFillDrawsAsOnAFilledOne) {
    constexpr int kW = 53, kH = 41;
    // Just the first case hides every pixel of the fill. The others need the black: through the
    // translucent picture, in row 0 above the clip, and in column 52, because the picture is 52
    // wide in a frame of 53.
    const SCase cases[] = {
        {"an opaque picture covering the frame", true, 0, 0, Rect(0, 0, kW, kH), Rect(-6, -3, 66, 49)},
        {"a translucent picture covering the frame", false, 0, 0, Rect(0, 0, kW, kH), Rect(-6, -3, 66, 49)},
        {"an opaque picture inside a smaller clip", true, 0, 0, Rect(0, 1, kW, kH - 1), Rect(-6, -3, 66, 49)},
        {"an opaque picture on part of the frame", true, 0, 0, Rect(0, 0, kW, kH), Rect(0, 0, kW - 1, kH)},
    };
    const MemoryImage opaque = Picture(23, 17, true), translucent = Picture(23, 17, false);
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const MemoryImage& picture = c.opaque ? opaque : translucent;
        const Rect whole(0, 0, picture.GetWidth(), picture.GetHeight());
        StretchedLayer layer;
        for (int frameNumber = 0; frameNumber < 2; ++frameNumber) {
            MemoryImage expected = Frame(kW, kH), drawn = Frame(kW, kH);
            expected.FillRect(Bounds(expected), Color(0, 0, 0), kDrawModeNormal);
            // The same black as the fill made at once on the expected frame. The pattern beneath
            // it differs from black, so a fill lost too early shows up in the comparison.
            drawn.DeferFill(0xFF000000u);
            Graphics direct(&expected), viaLayer(&drawn);
            direct.SetClipRect(c.clip);
            viaLayer.SetClipRect(c.clip);
            direct.DrawImage(&picture, c.dest, whole);
            layer.Draw(viaLayer, picture, c.dest);
            EXPECT_EQ(Pixels(drawn), Pixels(expected)) << "frame " << frameNumber;
        }
    }
}

TEST(StretchedLayer, AMovedPictureIsFilteredAgainAndAColouredDrawBypassesTheLayer) {
    const MemoryImage picture = Picture(23, 17, false);
    const Rect whole(0, 0, picture.GetWidth(), picture.GetHeight());
    StretchedLayer layer;
    // One layer serves all three draws. The first step changes just the position and the second
    // just the size, so neither may reuse a result that fits the earlier rectangle.
    for (const Rect& dest : {Rect(0, 0, 40, 30), Rect(3, 2, 40, 30), Rect(3, 2, 44, 33)}) {
        MemoryImage expected = Frame(48, 36), drawn = Frame(48, 36);
        Graphics direct(&expected), viaLayer(&drawn);
        direct.DrawImage(&picture, dest, whole);
        layer.Draw(viaLayer, picture, dest);
        EXPECT_EQ(Pixels(drawn), Pixels(expected)) << dest.mX << "," << dest.mY << " " << dest.mWidth;
    }

    for (const bool additive : {false, true}) {
        SCOPED_TRACE(additive ? "additive" : "coloured");
        // A new layer for each state, so HasLayer shows whether this very draw made one. The
        // pixels must match all the same.
        StretchedLayer coloured;
        MemoryImage expected = Frame(48, 36), drawn = Frame(48, 36);
        Graphics direct(&expected), viaLayer(&drawn);
        for (Graphics* g : {&direct, &viaLayer}) {
            if (additive) {
                g->SetDrawMode(kDrawModeAdditive);
            } else {
                g->SetColorizeImages(true);
                g->SetColor(Color(200, 100, 50, 128));
            }
        }
        direct.DrawImage(&picture, Rect(1, 1, 40, 30), whole);
        coloured.Draw(viaLayer, picture, Rect(1, 1, 40, 30));
        EXPECT_FALSE(coloured.HasLayer());
        EXPECT_EQ(Pixels(drawn), Pixels(expected));
    }
}

}  // namespace
}  // namespace Sexy
