// Integer rectangles of the framework.
#pragma once

namespace Sexy {

struct Rect {
    int mX = 0, mY = 0, mWidth = 0, mHeight = 0;

    Rect() = default;
    Rect(int x, int y, int w, int h) : mX(x), mY(y), mWidth(w), mHeight(h) {}

    // The common part of both; (0, 0, 0, 0) when they do not overlap.
    Rect Intersection(const Rect& other) const;
    bool Contains(int x, int y) const { return x >= mX && y >= mY && x < mX + mWidth && y < mY + mHeight; }
    bool IsEmpty() const { return mWidth <= 0 || mHeight <= 0; }
    bool operator==(const Rect&) const = default;
};

struct Point {
    int mX = 0, mY = 0;
    bool operator==(const Point&) const = default;
};

}  // namespace Sexy
