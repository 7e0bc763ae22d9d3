// The folded result of an element's transforms: a matrix and a colour of multiplied factors.
#pragma once

#include "data/color.h"
#include "graphics/transform2d.h"

// 1/255 as the float the colour factors are defined with.
inline constexpr float kColorFactor = 0.003921569f;

// Truncation toward zero of a colour product; a product that is not finite gives 0 and a huge one
// saturates, so that broken factors cannot produce undefined conversions.
int32_t TruncColorChannel(double value);

class CGrTransformAcc {
public:
    CGrTransformAcc() = default;

    virtual const CTransform2D& GetResultingMatrix() const { return matrix; }
    virtual const CColor& GetResultingColor() const { return color; }

    void LoadIdentity() {
        matrix.LoadIdentity();
        color = CColor(255, 255, 255, 255);
    }
    // Matrix this * other; colour: other's channels times this colour's channels as factors.
    CGrTransformAcc operator*(const CGrTransformAcc& other) const;
    // Multiplies every channel by its factor, truncating each product.
    void MultiplyColor(float r, float g, float b, float a);

    CTransform2D matrix;
    CColor color = CColor(255, 255, 255, 255);
};
