// 3x3 matrices of the framework: row-major floats, points as column vectors.
#pragma once

namespace Sexy {

struct Matrix3 {
    // m[row][column]
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

    void LoadIdentity();
    Matrix3 operator*(const Matrix3& b) const;
    // Each of these multiplies onto the left (M <- N * M), so calls apply to points in call order.
    void Translate(float tx, float ty);
    void RotateRad(float a);
    void Scale(float sx, float sy);
    // Maps a point.
    void Apply(float x, float y, float& outX, float& outY) const;
};

}  // namespace Sexy
