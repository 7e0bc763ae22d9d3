// A 3x3 row-major matrix laid out like the framework's, so that framework calls take it unchanged.
// Points are column vectors. Every operation but operator* multiplies onto the left (M <- N M), so a
// sequence of calls applies to points in the order of the calls.
#pragma once

#include "framework/matrix.h"

// Degrees to radians, as the float the angle arithmetic is defined with.
inline constexpr float kDegToRad = 0.017453292f;

class CTransform2D {
public:
    Sexy::Matrix3 matrix;  // identity

    void LoadIdentity() { matrix.LoadIdentity(); }
    void Translate(float tx, float ty);
    void RotateRad(float a);
    void RotateDeg(float d) { RotateRad(d * kDegToRad); }
    void Scale(float sx, float sy);
    void Scale(float s) { Scale(s, s); }
    // M b, M unchanged.
    CTransform2D operator*(const CTransform2D& b) const;

    float& At(int row, int column) { return matrix.m[row][column]; }
    float At(int row, int column) const { return matrix.m[row][column]; }
    void Apply(float x, float y, float& outX, float& outY) const;
};
