/*
 * Cuts "|"-separated text into numbers and builds such text again. The reader shrinks one view of
 * the caller's text with each field, so that text must outlive it. The writer ends each field with
 * a separator and drops the last in Close.
 */
#include "editor/field_text.h"

#include <charconv>
#include <cstdint>

namespace editor {
namespace {

constexpr char kSeparator = '|';

// from_chars takes no leading "+".
std::string_view WithoutPlus(std::string_view field) {
    // "+7" becomes "7"; "+-7" keeps its plus, so parsing fails instead of giving -7.
    if (!field.empty() && field.front() == '+' && field.size() > 1 && field[1] != '-')
        field.remove_prefix(1);
    return field;
}

}  // namespace

std::string_view CFieldReader::Next() {
    const size_t end = rest.find(kSeparator);
    std::string_view field = rest.substr(0, end);
    // "a||b" gives "a", "" and "b".
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return field;
}

int CFieldReader::NextInt() {
    const std::string_view field = WithoutPlus(Next());
    int64_t value = 0;
    std::from_chars(field.data(), field.data() + field.size(), value);
    // Parsing in 64 bits makes 3000000000 visible here as too large, so it gives 0 instead of
    // wrapping.
    if (value > INT32_MAX || value < INT32_MIN)
        return 0;
    return int(value);
}

float CFieldReader::NextFloat() {
    const std::string_view field = WithoutPlus(Next());
    float value = 0;
    const auto result = std::from_chars(field.data(), field.data() + field.size(), value);
    return result.ec == std::errc() ? value : 0.0f;
}

CFieldWriter& CFieldWriter::Add(std::string_view field) {
    text.append(field);
    text.push_back(kSeparator);
    return *this;
}

CFieldWriter& CFieldWriter::Add(int value) {
    return Add(std::string_view(std::to_string(value)));
}

CFieldWriter& CFieldWriter::Add(float value) {
    constexpr int kSignificantDigits = 6;
    char buffer[32];
    // Six digits with sign, point and exponent, as in "-1.23457e-38", fit easily in 32 bytes.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, kSignificantDigits);
    return Add(std::string_view(buffer, size_t(result.ptr - buffer)));
}

std::string CFieldWriter::Close() {
    // Call once, last: this cuts the final character, whatever it is.
    if (!text.empty())
        text.pop_back();
    return text;
}

}  // namespace editor
