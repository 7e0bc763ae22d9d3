/*
 * Converts between numbers and their text in data files without consulting the locale. The
 * floating-point parsers share one path: white space is skipped, FindNumber measures the longest
 * valid number, and from_chars converts just that part. Integers are accumulated digit by digit
 * instead. Formatting goes through to_chars, with infinities and NaN written by hand.
 */
#include "data/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace data {
namespace {

constexpr int kSignificantDigits = 6;
constexpr int kFixedDecimals = 6;

std::string_view SkipWhiteSpace(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && IsWhiteSpace(text[i]))
        ++i;
    return text.substr(i);
}

// The longest prefix of `text` that is a decimal floating-point number, without a "+" sign (which
// from_chars refuses); `negative` tells whether it carried a "-".
struct NumberSpan {
    std::string_view digits;
    bool negative = false;
    bool exponentNegative = false;
};

// The sign is kept apart from the digits. "-.5abc" gives ".5" and negative; "." or "-" alone has
// no mantissa digit and gives an empty span.
NumberSpan FindNumber(std::string_view text) {
    NumberSpan span;
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        span.negative = text[i] == '-';
        ++i;
    }
    size_t start = i;
    size_t mantissaDigits = 0;
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
        ++mantissaDigits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        return NumberSpan{};
    size_t end = i;
    // An exponent counts only when a digit follows: "2e+x" is read as 2, because end still points
    // behind the mantissa.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        bool expNegative = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            expNegative = text[j] == '-';
            ++j;
        }
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j]))
                ++j;
            end = j;
            span.exponentNegative = expNegative;
        }
    }
    span.digits = text.substr(start, end - start);
    return span;
}

template <typename T>
T ParseFloating(std::string_view text) {
    NumberSpan span = FindNumber(SkipWhiteSpace(text));
    if (span.digits.empty())
        return T(0);
    T value = 0;
    auto [ptr, ec] =
        std::from_chars(span.digits.data(), span.digits.data() + span.digits.size(), value, std::chars_format::general);
    (void)ptr;
    // from_chars reports overflow and underflow with the same code and leaves value untouched, so
    // the exponent's sign decides: as a float, "1e50" becomes infinity and "1e-50" zero.
    if (ec == std::errc::result_out_of_range)
        value = span.exponentNegative ? T(0) : std::numeric_limits<T>::infinity();
    else if (ec != std::errc())
        value = 0;
    return span.negative ? -value : value;
}

}  // namespace

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// "-1" gives 4294967295, the bits of a signed -1, and "4294967296" wraps to 0. Unsigned arithmetic
// makes both well defined.
uint32_t ParseIntText(std::string_view text) {
    text = SkipWhiteSpace(text);
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    uint32_t value = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i)
        value = value * 10u + uint32_t(text[i] - '0');
    return negative ? 0u - value : value;
}

float ParseFloatText(std::string_view text) {
    return ParseFloating<float>(text);
}

double ParseDoubleText(std::string_view text) {
    return ParseFloating<double>(text);
}

// 0.5 gives "0.5" and 1234567 gives "1.23457e+06". The longest results take about a dozen
// characters, so the buffer suffices and the error code is not looked at.
std::string FormatFloatText(float value) {
    if (std::isnan(value))
        return "1.#QNAN";
    if (std::isinf(value))
        return value > 0 ? "1.#INF" : "-1.#INF";
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, kSignificantDigits);
    return std::string(buffer, result.ptr);
}

std::string FormatFixedText(double value) {
    if (!std::isfinite(value))
        return std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf");
    // The largest double has 309 digits before the point; sign, point and six decimals still fit.
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, kFixedDecimals);
    return std::string(buffer, result.ptr);
}

}  // namespace data
