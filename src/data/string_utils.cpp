/*
 * Implements byte-wise text helpers for hashing, case folding, trimming, formatting and splitting.
 * They keep no state between calls; some edit the caller's string in place, others return a new
 * one.
 */
#include "data/string_utils.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "platform/text_encoding.h"

namespace {
constexpr uint32_t kHashFactor = 65599;
// Formatted texts are kept below this many characters.
constexpr size_t kMaxFormattedLength = 1000000;
}  // namespace

uint32_t StringHash(const std::string& text) {
    uint32_t h = 0;
    // "ab" gives 97, then 97 * 65599 + 98 = 6363201. The signed cast makes byte 0xFF count as -1
    // on every platform, whether plain char is signed or not.
    for (char c : text)
        h = h * kHashFactor + uint32_t(int32_t(static_cast<signed char>(c)));
    return h;
}

bool EqualNoCase(const std::string& a, const std::string& b) {
    return platform::EqualsIgnoreCase(a, b);
}

void ToLower(std::string& text) {
    for (char& c : text)
        c = platform::AsciiToLower(c);
}

std::string_view TrimSpacesView(std::string_view text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

void TrimSpaces(std::string& text) {
    std::string_view trimmed = TrimSpacesView(text);
    text = std::string(trimmed);
}

std::string FormatString(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    // The measuring pass uses up its va_list, so it works on a copy and args stays fresh for the
    // writing pass.
    va_copy(copy, args);
    int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string out;
    if (needed > 0) {
        // A needed length of 2000000 is cut to 999999; the buffer's extra byte holds the
        // terminator.
        size_t length = std::min(size_t(needed), kMaxFormattedLength - 1);
        std::vector<char> buffer(length + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        out.assign(buffer.data(), length);
    }
    va_end(args);
    return out;
}

std::string PopToken(std::string& source, char separator) {
    size_t cut = source.find(separator);
    std::string token;
    if (cut == std::string::npos) {
        token.swap(source);
        return token;
    }
    token = source.substr(0, cut);
    // The separator goes too: "a,b" gives "a" and leaves "b". After "a," the source is empty, just
    // as after a last token without separator.
    source.erase(0, cut + 1);
    return token;
}

void ReplaceChar(std::string& text, char c, const std::string& replacement) {
    if (text.find(c) == std::string::npos)
        return;
    std::string out;
    out.reserve(text.size() + replacement.size());
    for (char ch : text) {
        if (ch == c)
            out += replacement;
        else
            out.push_back(ch);
    }
    text.swap(out);
}

std::string WithoutCarriageReturns(std::string text) {
    std::erase(text, '\r');
    return text;
}
