// The frames of the danger glow, generated from a shape and a cell size.
#pragma once

#include <memory>
#include <string>

class CShape;
class CSpriteSet;

inline constexpr int kDangerGlowFrames = 8;

// (W + 2) x (H + 2) cells per frame: the shape with a border of one cell.
std::unique_ptr<CSpriteSet> GenerateDangerGlow(const CShape& shape, int cellWidth, int cellHeight);
// The cache name "dng/x<cw>/x<ch>/<shape ident>".
std::string DangerGlowName(const CShape& shape, int cellWidth, int cellHeight);
