/*
 * Each transform starts as an identity matrix, gets its few entries set and is multiplied onto the
 * left of the current matrix, which Apply then uses to map points.
 */
#include "framework/matrix.h"

#include <cmath>

namespace Sexy {

void Matrix3::LoadIdentity() {
    *this = Matrix3();
}

Matrix3 Matrix3::operator*(const Matrix3& b) const {
    Matrix3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = m[i][0] * b.m[0][j] + m[i][1] * b.m[1][j] + m[i][2] * b.m[2][j];
    return r;
}

void Matrix3::Translate(float tx, float ty) {
    Matrix3 n;
    n.m[0][2] = tx;
    n.m[1][2] = ty;
    *this = n * *this;
}

void Matrix3::RotateRad(float a) {
    Matrix3 n;
    const float c = std::cos(a), s = std::sin(a);
    // With a = pi/2, c is 0 and s is 1, so Apply takes (1, 0) to (0, -1).
    n.m[0][0] = c;
    n.m[0][1] = s;
    n.m[1][0] = -s;
    n.m[1][1] = c;
    *this = n * *this;
}

void Matrix3::Scale(float sx, float sy) {
    Matrix3 n;
    n.m[0][0] = sx;
    n.m[1][1] = sy;
    *this = n * *this;
}

void Matrix3::Apply(float x, float y, float& outX, float& outY) const {
    outX = m[0][0] * x + m[0][1] * y + m[0][2];
    outY = m[1][0] * x + m[1][1] * y + m[1][2];
}

}  // namespace Sexy
