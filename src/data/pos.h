// Grid and sub-cell positions.
#pragma once

// Pairs two coordinates of one type, zero by default. Equality is exact, so SPosF values that
// differ only by rounding compare unequal.
template <typename T>
struct SPosT {
    T x{};
    T y{};

    SPosT() = default;
    SPosT(T px, T py) : x(px), y(py) {}
    bool operator==(const SPosT& o) const { return x == o.x && y == o.y; }
    bool operator!=(const SPosT& o) const { return !(*this == o); }
    SPosT operator+(const SPosT& o) const { return SPosT(x + o.x, y + o.y); }
    SPosT operator-(const SPosT& o) const { return SPosT(x - o.x, y - o.y); }
};

using SPos = SPosT<int>;
using SPosF = SPosT<float>;
