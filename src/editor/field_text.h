// The "|"-separated texts through which the host exchanges records, read and written without
// regard to the host's locale.
#pragma once

#include <string>
#include <string_view>

namespace editor {

// Cuts fields off the front of a text: each field runs up to the next "|", which goes with it;
// without a "|" the field is the rest. Past the end every field is empty.
class CFieldReader {
public:
    explicit CFieldReader(std::string_view text) : rest(text) {}
    std::string_view Next();
    // The field's leading number (an optional sign first); 0 when it has none.
    int NextInt();
    float NextFloat();

private:
    std::string_view rest;
};

// Appends fields, each followed by "|" unless it is the last.
class CFieldWriter {
public:
    CFieldWriter& Add(std::string_view field);
    CFieldWriter& Add(int value);
    // Up to six significant digits, as "%g" writes them in the C locale (1.0 gives "1").
    CFieldWriter& Add(float value);
    CFieldWriter& Add(bool value) { return Add(std::string_view(value ? "true" : "false")); }
    // Ends the last field without a separator.
    std::string Close();
    // Keeps the separator after the last field.
    std::string CloseWithSeparator() const { return text; }

private:
    std::string text;
};

}  // namespace editor
