// The number texts of data files, the same on every machine: no locale, no hexadecimal, no "inf".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace data {

// White space as the C library knows it in the "C" locale: space, \t, \n, \v, \f, \r.
bool IsWhiteSpace(char c);
// A decimal digit, '0' to '9'.
bool IsDigit(char c);

// Leading white space, an optional sign, then decimal digits up to the first other character.
// The digits accumulate modulo 2^32, so an unsigned value written as a lint comes back as the same
// 32 bits; no digits give 0.
uint32_t ParseIntText(std::string_view text);

// Leading white space, then the longest decimal floating-point number (sign, digits, point,
// exponent); 0 when there is none. Values beyond the float range become infinities.
float ParseFloatText(std::string_view text);
// The same into a double, for headers whose digits must not be rounded to float first.
double ParseDoubleText(std::string_view text);

// Six significant digits, trailing zeros dropped, exponent notation below 1e-4 and from 1e6 on
// with at least two exponent digits. Positive infinity is "1.#INF", negative "-1.#INF", NaN "1.#QNAN".
std::string FormatFloatText(float value);
// Six decimals, as printf's "%f" writes them.
std::string FormatFixedText(double value);

}  // namespace data
