/*
 * Composes each elementary matrix with the stored one through a shared 3x3 product.
 */
#include "graphics/transform2d.h"

#include <cmath>

namespace {
using M3 = float[3][3];

// Returns a fresh matrix, so the target can be an operand without being overwritten while it is
// still read.
Sexy::Matrix3 Product(const M3& a, const M3& b) {
    Sexy::Matrix3 result;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            result.m[r][c] = a[r][0] * b[0][c] + a[r][1] * b[1][c] + a[r][2] * b[2][c];
    return result;
}

void MultiplyOntoLeft(Sexy::Matrix3& target, const M3& n) {
    target = Product(n, target.m);
}
}  // namespace

void CTransform2D::Translate(float tx, float ty) {
    const M3 n = {{1, 0, tx}, {0, 1, ty}, {0, 0, 1}};
    MultiplyOntoLeft(matrix, n);
}

void CTransform2D::RotateRad(float a) {
    float c = std::cos(a), s = std::sin(a);
    // With y growing downward a positive angle turns counter-clockwise: a quarter turn takes (1,
    // 0) to (0, -1).
    const M3 n = {{c, s, 0}, {-s, c, 0}, {0, 0, 1}};
    MultiplyOntoLeft(matrix, n);
}

void CTransform2D::Scale(float sx, float sy) {
    const M3 n = {{sx, 0, 0}, {0, sy, 0}, {0, 0, 1}};
    MultiplyOntoLeft(matrix, n);
}

CTransform2D CTransform2D::operator*(const CTransform2D& b) const {
    CTransform2D result;
    result.matrix = Product(matrix.m, b.matrix.m);
    return result;
}

// The bottom row is not read, so there is no perspective divide.
void CTransform2D::Apply(float x, float y, float& outX, float& outY) const {
    const auto& m = matrix.m;
    outX = m[0][0] * x + m[0][1] * y + m[0][2];
    outY = m[1][0] * x + m[1][1] * y + m[1][2];
}
