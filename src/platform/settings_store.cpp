/*
 * Keeps named settings in memory and moves them to and from a line-based text file. Load replaces
 * the values held with those it can parse, and Save writes the whole map back, so a line that Load
 * dropped is gone from the file after the next Save. The setters and Remove change memory only
 * until Save is called. Escape with Unescape, and the writing in Save with ParseValue, are two
 * halves of one format and have to change together.
 */
#include "platform/settings_store.h"

#include <charconv>
#include <cstdlib>
#include <sstream>

#include "platform/files.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

// File format: a header line, then one value a line: name, a tab, a kind letter (n number,
// s string, b binary), a tab and the value. Strings escape "\", tab and line ends; binary is hex.
constexpr char kHeader[] = "quelpin2 settings 1";

// Used for names as well as string values, since a raw tab or line end in either would break the
// split that Load makes. The backslash is doubled so that a backslash followed by "t" in the text
// is not read back as a tab.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Reverses Escape. An unknown escape refuses the whole text instead of keeping a part of it; a raw
// tab passes through unchanged.
std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // Moves on to the letter after the backslash; a backslash that ends the text has none.
        if (++i >= text.size())
            return std::nullopt;
        switch (text[i]) {
            case '\\':
                out += '\\';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            default:
                return std::nullopt;
        }
    }
    return out;
}

// Takes both letter cases, although Save writes lower case; -1 marks any other character.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<SettingsStore::Value> ParseValue(char kind, std::string_view text) {
    switch (kind) {
        case 'n': {
            uint32_t number = 0;
            // Parsing has to use up the whole text: "12x" stops early and is refused, as are an
            // empty text, a sign and 4294967296, which is one past the range.
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
            if (ec != std::errc() || end != text.data() + text.size())
                return std::nullopt;
            return SettingsStore::Value(number);
        }
        case 's': {
            auto s = Unescape(text);
            if (!s)
                return std::nullopt;
            return SettingsStore::Value(*s);
        }
        // Two digits make one byte, the high half first: "3f" gives 3 * 16 + 15 = 63. An empty
        // text is a valid value of no bytes.
        case 'b': {
            if (text.size() % 2 != 0)
                return std::nullopt;
            std::vector<uint8_t> bytes;
            for (size_t i = 0; i < text.size(); i += 2) {
                int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
                if (hi < 0 || lo < 0)
                    return std::nullopt;
                bytes.push_back(static_cast<uint8_t>(hi * 16 + lo));
            }
            return SettingsStore::Value(std::move(bytes));
        }
        default:
            return std::nullopt;
    }
}

}  // namespace

// A variable that is set but empty counts as not set. With neither variable usable the path is
// relative to the working directory.
fs::path SettingsStore::DefaultPath(const std::string& appName) {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    fs::path base;
    if (xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = fs::path(home) / ".config";
    } else {
        base = ".";
    }
    return base / appName / "settings.txt";
}

SettingsStore::SettingsStore(fs::path file) : file_(std::move(file)) {}

// The old values go first, so a file that can't be read or has another header leaves the store
// empty.
void SettingsStore::Load() {
    values_.clear();
    auto content = ReadWholeFile(file_.string(), 1 << 20);
    if (!content)
        return;
    // Only raw carriage returns are at stake here: those inside values are stored as a backslash
    // and "r" and come back in Unescape.
    std::istringstream in(StripCarriageReturns(*content));
    std::string line;
    if (!std::getline(in, line) || line != kHeader)
        return;
    while (std::getline(in, line)) {
        size_t tab1 = line.find('\t');
        // The shortest valid line has a name of one character and an empty value: name, tab, kind
        // and tab are 4 characters, which is tab1 + 3 with tab1 = 1. The check also keeps the
        // indexing and the substr below in range.
        if (tab1 == std::string::npos || tab1 == 0 || line.size() < tab1 + 3 || line[tab1 + 2] != '\t')
            continue;
        // Unescaped only after the split, so a tab within the name can't be taken for the
        // separator.
        auto name = Unescape(std::string_view(line).substr(0, tab1));
        if (!name)
            continue;
        char kind = line[tab1 + 1];
        std::string_view value = std::string_view(line).substr(tab1 + 3);
        // When a name occurs twice, the later valid line wins.
        if (auto parsed = ParseValue(kind, value))
            values_[*name] = std::move(*parsed);
    }
}

bool SettingsStore::Save() const {
    std::string out = std::string(kHeader) + "\n";
    static const char* hex = "0123456789abcdef";
    // The map is sorted by name, so equal contents give an identical file.
    for (const auto& [name, value] : values_) {
        out += Escape(name);
        if (const auto* n = std::get_if<uint32_t>(&value)) {
            out += "\tn\t" + std::to_string(*n);
        } else if (const auto* s = std::get_if<std::string>(&value)) {
            out += "\ts\t" + Escape(*s);
        } else {
            out += "\tb\t";
            for (uint8_t b : std::get<std::vector<uint8_t>>(value)) {
                out += hex[b >> 4];
                out += hex[b & 15];
            }
        }
        out += '\n';
    }
    return SaveFileAtomically(file_.string(), out, 0600);
}

// The getters don't convert between kinds: a name held as a string gives nullopt here, just like
// an absent one.
std::optional<uint32_t> SettingsStore::GetNumber(const std::string& name) const {
    auto it = values_.find(name);
    if (it == values_.end())
        return std::nullopt;
    if (const auto* n = std::get_if<uint32_t>(&it->second))
        return *n;
    return std::nullopt;
}

std::optional<std::string> SettingsStore::GetString(const std::string& name) const {
    auto it = values_.find(name);
    if (it == values_.end())
        return std::nullopt;
    if (const auto* s = std::get_if<std::string>(&it->second))
        return *s;
    return std::nullopt;
}

std::optional<std::vector<uint8_t>> SettingsStore::GetBinary(const std::string& name) const {
    auto it = values_.find(name);
    if (it == values_.end())
        return std::nullopt;
    if (const auto* b = std::get_if<std::vector<uint8_t>>(&it->second))
        return *b;
    return std::nullopt;
}

// Replaces an earlier value of the name whatever its kind was.
void SettingsStore::SetNumber(const std::string& name, uint32_t value) {
    values_[name] = value;
}
void SettingsStore::SetString(const std::string& name, const std::string& value) {
    values_[name] = value;
}
void SettingsStore::SetBinary(const std::string& name, const std::vector<uint8_t>& value) {
    values_[name] = value;
}
void SettingsStore::Remove(const std::string& name) {
    values_.erase(name);
}

}  // namespace platform
