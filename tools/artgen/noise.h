// Smooth value noise that tiles with a given period, for stone, sand and ice textures.
#pragma once

#include <cmath>
#include <cstdint>

namespace artgen {

inline double Hash(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / static_cast<double>(0xFFFFFF);
}

// Noise in [0, 1] over a lattice of `period` cells that repeats every period cells in both directions.
inline double TileNoise(double x, double y, int period, uint32_t seed) {
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    double fx = x - x0, fy = y - y0;
    auto wrap = [period](int v) { return ((v % period) + period) % period; };
    auto at = [&](int ix, int iy) { return Hash(wrap(ix), wrap(iy), seed); };
    double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    double a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    double b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

// Several octaves; (u, v) in [0, 1) over one tile.
inline double TileFbm(double u, double v, int basePeriod, int octaves, uint32_t seed) {
    double sum = 0, weight = 0, amplitude = 1;
    int period = basePeriod;
    for (int o = 0; o < octaves; ++o) {
        sum += amplitude * TileNoise(u * period, v * period, period, seed + o * 101);
        weight += amplitude;
        amplitude *= 0.5;
        period *= 2;
    }
    return sum / weight;
}

}  // namespace artgen

namespace artgen {

// Cells around scattered points, tiling with `period` cells: the distances to the nearest and the second
// nearest point, and which cell is nearest. Stones and cobbles are drawn from it.
struct Cells {
    double nearest = 9, second = 9;
    int cell = 0;
    double dx = 0, dy = 0;  // from the nearest point to the sample
};

inline Cells TileCells(double u, double v, int period, uint32_t seed) {
    Cells c;
    double x = u * period, y = v * period;
    int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            int gx = cx + i, gy = cy + j;
            int wx = ((gx % period) + period) % period, wy = ((gy % period) + period) % period;
            double px = gx + 0.15 + 0.7 * Hash(wx, wy, seed), py = gy + 0.15 + 0.7 * Hash(wx, wy, seed + 1);
            double d = std::hypot(x - px, y - py);
            if (d < c.nearest) {
                c.second = c.nearest;
                c.nearest = d;
                c.cell = wy * period + wx;
                c.dx = x - px;
                c.dy = y - py;
            } else if (d < c.second) {
                c.second = d;
            }
        }
    return c;
}

}  // namespace artgen
