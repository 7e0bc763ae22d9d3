// Draws from the framework's generator for the procedural effects of the room drawing. Each helper
// takes its outputs one statement at a time, in the order the effects are defined with, so that a
// seed gives the same picture whatever the compiler does with operand order.
#pragma once

#include "framework/random.h"

// U(r): the output shifted right by 11 bits, times 2^-20; in [0, 1).
inline double RandomUnit() {
    const uint32_t r = Sexy::Random();
    return double(r >> 11) * (1.0 / 1048576.0);
}

// amp*U4 - amp*U1 + frac*(amp*U2 - amp*U3), U1..U4 in call order: a drift of up to amp.
inline double RandomSpread(double amp, double frac) {
    const double u1 = RandomUnit();
    const double u2 = RandomUnit();
    const double u3 = RandomUnit();
    const double u4 = RandomUnit();
    return amp * u4 - amp * u1 + frac * (amp * u2 - amp * u3);
}

// 0.5 + 0.3*U4 + 0.3*U1 + frac*0.3*(U2 - U3).
inline double RandomScale(double frac) {
    const double u1 = RandomUnit();
    const double u2 = RandomUnit();
    const double u3 = RandomUnit();
    const double u4 = RandomUnit();
    return 0.5 + 0.3 * u4 + 0.3 * u1 + frac * 0.3 * (u2 - u3);
}

// 15*(U4 - U1) + frac*25*(U2 - U3) degrees.
inline double RandomAngle(double frac) {
    const double u1 = RandomUnit();
    const double u2 = RandomUnit();
    const double u3 = RandomUnit();
    const double u4 = RandomUnit();
    return 15 * (u4 - u1) + frac * 25 * (u2 - u3);
}
