// String functions shared by the whole program. Text is bytes; case folding is ASCII only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// h = h * 65599 + c modulo 2^32 over the bytes, each taken as a signed 8-bit value.
uint32_t StringHash(const std::string& text);
// Same length and equal bytes after ASCII lower-casing.
bool EqualNoCase(const std::string& a, const std::string& b);
void ToLower(std::string& text);
// Removes spaces (0x20 only; tabs stay) from both ends, in place.
void TrimSpaces(std::string& text);
// The same on a view of text that the caller keeps alive.
std::string_view TrimSpacesView(std::string_view text);
// printf-style formatting; the result is cut below one million characters.
std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Takes the text up to the first separator off the front of `source` and returns it without the
// separator; with no separator the whole source is returned and source becomes empty.
std::string PopToken(std::string& source, char separator);
// The text without its carriage returns, so that CR LF line ends read as LF.
std::string WithoutCarriageReturns(std::string text);
// Every `c` replaced by `replacement`, in place.
void ReplaceChar(std::string& text, char c, const std::string& replacement);
