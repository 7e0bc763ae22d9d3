/*
 * Converts between Windows-1252 and UTF-8 one character at a time by way of code points, and
 * compares text with only ASCII letters folded. Input that can't be converted becomes "?" and the
 * conversion goes on.
 */
#include "platform/text_encoding.h"

#include <algorithm>

namespace platform {
namespace {
// Code points of 0x80..0x9F in Windows-1252; 0 marks the five undefined bytes.
constexpr char32_t kHighTable[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                     0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Picks the length by the size of the code point: 0x20AC takes three bytes, E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}
}  // namespace

// Outside 0x80..0x9F the byte value is the code point itself.
char32_t Cp1252ToCodePoint(unsigned char c) {
    if (c >= 0x80 && c < 0xA0 && kHighTable[c - 0x80] != 0)
        return kHighTable[c - 0x80];
    return c;
}

char CodePointToCp1252(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp < 0x100))
        return char(cp);
    // The zeros in the table can't match, because code point 0 has already returned above.
    for (int i = 0; i < 32; ++i)
        if (kHighTable[i] == cp)
            return char(0x80 + i);
    // Lets the undefined bytes survive a round trip: 0x81 becomes code point 0x81 and then 0x81
    // again.
    if (cp >= 0x80 && cp < 0xA0)
        return char(cp);
    return '?';
}

std::string Cp1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        AppendUtf8(out, Cp1252ToCodePoint(static_cast<unsigned char>(c)));
    return out;
}

std::string Utf8ToCp1252(std::string_view text) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The number of continuation bytes, read from the top bits of the lead byte; -1 for a byte
        // that can't start a sequence.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // For a longer sequence this catches a text that ends too early; for a single byte the
        // added 1 keeps the test false.
        if (extra < 0 || i + extra >= text.size() + (extra == 0 ? 1 : 0)) {
            out += '?';
            ++i;
            continue;
        }
        // The mask keeps the payload of the lead byte. E2 82 AC has extra = 2 and mask 0x0F: 0x2,
        // then 0x82, then 0x20AC, which gives byte 0x80.
        char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        out += ok ? CodePointToCp1252(cp) : '?';
        // After a broken sequence only the lead byte is skipped, so a valid character right behind
        // it is still read.
        i += ok ? extra + 1 : 1;
    }
    return out;
}

char AsciiToLower(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

std::string AsciiToLower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = AsciiToLower(c);
    return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AsciiToLower(a[i]) != AsciiToLower(b[i]))
            return false;
    return true;
}

// Folding to lower case puts "_" before the letters, and a text sorts before its own extensions.
bool LessIgnoringCase(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return AsciiToLower(x) < AsciiToLower(y); });
}

}  // namespace platform
