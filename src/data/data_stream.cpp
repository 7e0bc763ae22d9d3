/*
 * Turns typed values into text appended to one string, and back again by moving a read offset
 * through it. Keyed values go out through WriteKeyed and single-line bare values through
 * WriteBare. On the way in, ReadLine hands out one line at a time; ReadItem splits a keyed line
 * into three words that callers pass to the Parse functions, while the bare readers take the line
 * as the value itself. ReadBlock alone works on bytes, because a raw block may hold line ends.
 * ReadLine returns views into the string, so each must be used up before the text is written to,
 * replaced or normalized.
 */
#include "data/data_stream.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "data/number_text.h"
#include "data/string_utils.h"

namespace {

constexpr char kBlockOpen[] = "{";
constexpr char kBlockClose[] = "}";
constexpr char kDivider[] = "=";
// The one non-finite text a reader turns back into its value. Negative infinity and NaN are written
// as "-1.#INF" and "1.#QNAN" but read by the plain rule (-1 and 1), so no file can bring a NaN in.
constexpr std::string_view kInfinityText = "1.#INF";

// The longest 64-bit value takes 20 characters, sign included, so 24 bytes suffice and the
// conversion cannot run out of room. No NUL is written, hence the string is built up to
// result.ptr.
std::string IntText(int64_t value) {
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string SPosText(const SPos& pos) {
    return IntText(pos.x) + ";" + IntText(pos.y);
}

std::string SPosFText(const SPosF& pos) {
    return data::FormatFloatText(pos.x) + ";" + data::FormatFloatText(pos.y);
}

std::string ColorText(const CColor& color) {
    return "(" + IntText(color.r) + ", " + IntText(color.g) + ", " + IntText(color.b) + ", " + IntText(color.a) + ")";
}

float FloatFromText(std::string_view text) {
    // Only an exact match counts as infinity, so it is tested before the numeric parser sees the
    // text.
    if (text == kInfinityText)
        return std::numeric_limits<float>::infinity();
    return data::ParseFloatText(text);
}

// Cuts "x;y" at its first ";"; without one both halves are the whole text.
std::pair<std::string_view, std::string_view> SplitPair(std::string_view text) {
    // "12;-4" gives "12" and "-4", "7" gives "7" twice, and "1;2;3" leaves "2;3" in the second
    // half. The halves point into the caller's text, which must outlive them.
    size_t cut = text.find(';');
    if (cut == std::string_view::npos)
        return {text, text};
    return {text.substr(0, cut), text.substr(cut + 1)};
}

}  // namespace

CStrDataStream::CStrDataStream() = default;
CStrDataStream::~CStrDataStream() = default;

const std::string& CStrDataStream::GetText() const {
    return text_;
}

void CStrDataStream::SetText(std::string text) {
    text_ = std::move(text);
    readPos_ = 0;
    normalized_ = false;
}

std::string_view CStrDataStream::UnreadText() const {
    // The clamp matters because substr throws when its start lies beyond the end. The view is
    // valid only until the text changes.
    return std::string_view(text_).substr(std::min(readPos_, text_.size()));
}

void CStrDataStream::Clear() {
    text_.clear();
    readPos_ = 0;
}

// ---- reading ----

std::string_view CStrDataStream::ReadLine() {
    // The end of the text yields an empty line, the same result as a blank one; callers that must
    // tell them apart ask AtEnd first.
    if (readPos_ >= text_.size()) {
        readPos_ = text_.size();
        return {};
    }
    size_t end = text_.find('\n', readPos_);
    // The offset moves past the line end while the returned line excludes it. For "5\n7" the first
    // call returns "5" and leaves the offset at 2; the second returns "7" and leaves it at 3, the
    // size, since no line end follows.
    size_t next = end == std::string::npos ? text_.size() : end + 1;
    if (end == std::string::npos)
        end = text_.size();
    std::string_view line(text_.data() + readPos_, end - readPos_);
    readPos_ = next;
    return line;
}

void CStrDataStream::Normalize() {
    if (normalized_)
        return;
    // The result is built in a second string because the lines being copied are views into text_.
    // What was read before this point is not carried over, so the offset restarts at 0.
    std::string rebuilt;
    rebuilt.reserve(text_.size() - std::min(readPos_, text_.size()));
    while (!AtEnd()) {
        std::string_view line = TrimSpacesView(ReadLine());
        // A single leading slash is enough to make a line a comment, so no type word may begin
        // with one.
        if (line.empty() || line.front() == '/')
            continue;
        rebuilt.append(line);
        rebuilt.push_back('\n');
    }
    text_ = std::move(rebuilt);
    readPos_ = 0;
    normalized_ = true;
}

bool CStrDataStream::ReadItem(std::string& type, std::string& key, std::string& value) {
    type.clear();
    key.clear();
    value.clear();
    Normalize();
    if (AtEnd())
        return false;
    std::string_view line = ReadLine();
    // The item that heads a block is returned first; the next call steps over the "{" and returns
    // the first item inside. For an empty block that line is "}", which ends it at once. The
    // closing line is consumed, so the caller's next read continues after the block.
    if (line == kBlockOpen)
        line = ReadLine();
    if (line == kBlockClose || (!line.empty() && line.front() == kDivider[0]))
        return false;
    if (line.empty())  // a "{" that ends the text
        return false;
    // Words: type, key, then the value from the first character of the third word to the end.
    type.push_back(line[0]);
    // The count goes up at each change from white space to text. In "int size 5 6", "size" starts
    // word 1 and "5" starts word 2, where the rest, "5 6", becomes the value with its inner blank
    // kept. A line of one or two words still succeeds, with the missing parts empty.
    int word = 0;
    bool previousWhite = data::IsWhiteSpace(line[0]);
    for (size_t i = 1; i < line.size(); ++i) {
        char c = line[i];
        bool white = data::IsWhiteSpace(c);
        if (!white && previousWhite)
            ++word;
        previousWhite = white;
        if (word >= 2) {
            value.assign(line.substr(i));
            break;
        }
        if (!white)
            (word == 0 ? type : key).push_back(c);
    }
    return true;
}

void CStrDataStream::SkipBlock() {
    Normalize();
    // Called right after a block's heading item, the first line is "{" and depth goes to 1; inner
    // blocks raise and lower it until the matching "}" brings it back to 0. Any other first line
    // leaves depth at 0 or below, so just that line is skipped.
    int depth = 0;
    while (!AtEnd()) {
        std::string_view line = ReadLine();
        if (line == kBlockOpen)
            ++depth;
        else if (line == kBlockClose)
            --depth;
        if (depth <= 0)
            break;
    }
}

int32_t CStrDataStream::ReadInt() {
    return ParseInt(std::string(ReadLine()));
}

int32_t CStrDataStream::ParseInt(const std::string& text) {
    return int32_t(data::ParseIntText(text));
}

uint32_t CStrDataStream::ParseLint(const std::string& text) {
    return data::ParseIntText(text);
}

float CStrDataStream::ReadFloat() {
    return ParseFloat(std::string(ReadLine()));
}

float CStrDataStream::ParseFloat(const std::string& text) {
    return FloatFromText(text);
}

bool CStrDataStream::ReadBool() {
    // The bare form stores a flag as 1 or 0, while the keyed form uses the words true and false.
    // The two readers are therefore not interchangeable; any other text reads as false.
    return ReadLine() == "1";
}

bool CStrDataStream::ParseBool(const std::string& text) {
    return text == "true";
}

SPos CStrDataStream::ReadSPos() {
    return ParseSPos(std::string(ReadLine()));
}

SPos CStrDataStream::ParseSPos(const std::string& text) {
    auto [x, y] = SplitPair(text);
    return SPos(int32_t(data::ParseIntText(x)), int32_t(data::ParseIntText(y)));
}

SPosF CStrDataStream::ReadSPosF() {
    return ParseSPosF(std::string(ReadLine()));
}

SPosF CStrDataStream::ParseSPosF(const std::string& text) {
    auto [x, y] = SplitPair(text);
    return SPosF(data::ParseFloatText(x), data::ParseFloatText(y));
}

std::string CStrDataStream::ReadString() {
    return UnescapeString(std::string(ReadLine()));
}

std::string CStrDataStream::ParseString(const std::string& text) {
    return UnescapeString(text);
}

void CStrDataStream::ReadColor(CColor& color) {
    ParseColor(std::string(ReadLine()), color);
}

void CStrDataStream::ParseColor(const std::string& text, CColor& color) {
    // "(255, 128, 0, 64)" is collected digit by digit: brackets and blanks are passed over, and
    // each comma stores the number gathered so far. Components the text doesn't reach keep the
    // value the caller had in them.
    int32_t* components[] = {&color.r, &color.g, &color.b, &color.a};
    size_t index = 0;
    std::string token;
    auto store = [&] {
        // The index keeps counting past the fourth component, so surplus numbers are ignored
        // instead of written out of bounds.
        if (index < std::size(components))
            *components[index] = int32_t(data::ParseIntText(token));
        ++index;
        token.clear();
    };
    for (char c : text) {
        if ((c >= '0' && c <= '9') || c == '.')
            token.push_back(c);
        else if (c == ',')
            store();
    }
    // The last number has no comma after it and is stored here.
    if (!token.empty())
        store();
}

void CStrDataStream::ReadBlock(void*& data, int32_t& size) {
    data = nullptr;
    size = 0;
    // Steps over any white space before the count.
    while (!AtEnd() && data::IsWhiteSpace(text_[readPos_]))
        ++readPos_;
    size_t i = readPos_;
    bool negative = i < text_.size() && text_[i] == '-';
    if (i < text_.size() && (text_[i] == '+' || text_[i] == '-'))
        ++i;
    size_t digitsStart = i;
    uint64_t count = 0;
    constexpr uint64_t kMaxCount = uint64_t(std::numeric_limits<int32_t>::max());
    while (i < text_.size() && text_[i] >= '0' && text_[i] <= '9') {
        // Stopping at one above the limit keeps a very long run of digits from overflowing, yet
        // still marks the count as too large.
        count = std::min(count * 10 + uint64_t(text_[i] - '0'), kMaxCount + 1);
        ++i;
    }
    // i never passes the end, so the subtraction cannot wrap. For "3abc" the count is 3, i is 1
    // and exactly 3 bytes remain, which is accepted; "4abc" is refused.
    bool damaged = i == digitsStart || negative || count > kMaxCount || count > text_.size() - i;
    if (damaged) {
        // A damaged count leaves nothing sensible to read after it.
        readPos_ = text_.size();
        return;
    }
    // A count of 0 still gives a non-null buffer, which the caller has to free as well. The
    // unique_ptr holds the memory until it is handed over by release.
    auto buffer = std::make_unique<char[]>(count);
    std::memcpy(buffer.get(), text_.data() + i, count);
    readPos_ = i + count;
    data = buffer.release();
    size = int32_t(count);
}

// ---- writing ----

void CStrDataStream::WriteIndent() {
    // At level 2 with width 3 this adds 6 blanks. Negative levels, as after an EndBlock too many,
    // count as 0 rather than turning into a huge unsigned length.
    text_.append(size_t(std::max(indentLevel_, 0)) * size_t(std::max<int16_t>(indentWidth_, 0)), ' ');
    normalized_ = false;
}

void CStrDataStream::WriteKeyed(const char* type, const std::string& key, const std::string& valueText) {
    // The key must be one non-empty word, since ReadItem splits at white space: with an empty key,
    // the value would come back as the key.
    WriteIndent();
    text_.append(type);
    text_.push_back(' ');
    text_.append(key);
    text_.push_back(' ');
    text_.append(valueText);
    text_.push_back('\n');
}

void CStrDataStream::WriteBare(const std::string& valueText) {
    text_.append(valueText);
    text_.push_back('\n');
}

void CStrDataStream::WriteComment(const std::string& text) {
    if (compact_)
        return;
    WriteIndent();
    text_.append("// ");
    text_.append(text);
    text_.push_back('\n');
}

void CStrDataStream::WriteInheritanceDivider() {
    WriteIndent();
    // ReadItem looks only at the first character, so both spellings stop it.
    text_.append(compact_ ? kDivider : "========");
    text_.push_back('\n');
}

void CStrDataStream::BeginBlock(const std::string& type, const std::string& name) {
    WriteIndent();
    text_.append(type);
    text_.push_back(' ');
    text_.append(name);
    text_.push_back('\n');
    WriteIndent();
    text_.append(kBlockOpen);
    text_.push_back('\n');
    ++indentLevel_;
}

void CStrDataStream::EndBlock() {
    // Lowered before writing, so that "}" lines up with the heading and the "{" of its block.
    --indentLevel_;
    WriteIndent();
    text_.append(kBlockClose);
    text_.push_back('\n');
}

void CStrDataStream::WriteInt(int32_t value) {
    WriteBare(IntText(value));
}

void CStrDataStream::WriteInt(const std::string& key, int32_t value) {
    WriteKeyed("int", key, IntText(value));
}

void CStrDataStream::WriteLint(const std::string& key, uint32_t value) {
    // The helper takes a 64-bit value, so numbers above the signed 32-bit range stay positive:
    // 4294967295 is written as such.
    WriteKeyed("lint", key, IntText(value));
}

void CStrDataStream::WriteFloat(float value) {
    WriteBare(data::FormatFloatText(value));
}

void CStrDataStream::WriteFloat(const std::string& key, float value) {
    WriteKeyed("float", key, data::FormatFloatText(value));
}

void CStrDataStream::WriteBool(bool value) {
    WriteBare(value ? "1" : "0");
}

void CStrDataStream::WriteBool(const std::string& key, bool value) {
    WriteKeyed("bool", key, value ? "true" : "false");
}

void CStrDataStream::WriteSPos(const SPos& value) {
    WriteBare(SPosText(value));
}

void CStrDataStream::WriteSPos(const std::string& key, const SPos& value) {
    WriteKeyed("SPos", key, SPosText(value));
}

void CStrDataStream::WriteSPosF(const SPosF& value) {
    WriteBare(SPosFText(value));
}

void CStrDataStream::WriteSPosF(const std::string& key, const SPosF& value) {
    WriteKeyed("SPosF", key, SPosFText(value));
}

void CStrDataStream::WriteString(const std::string& value) {
    WriteBare(EscapeString(value));
}

void CStrDataStream::WriteString(const std::string& key, const std::string& value) {
    WriteKeyed("string", key, EscapeString(value));
}

void CStrDataStream::WriteObjectWeight(const std::string& key, EObjectWeight value) {
    // Enum values are stored by name, so the names are part of the file format.
    WriteKeyed("EObjectWeight", key, ObjectWeightToStr(value));
}

void CStrDataStream::WriteRoomObjectType(const std::string& key, ERoomObjectType value) {
    WriteKeyed("ERoomObjectType", key, RoomObjectTypeToStr(value));
}

void CStrDataStream::WriteCritterClass(const std::string& key, ECritterClass value) {
    WriteKeyed("ECritterClass", key, CritterClassToStr(value));
}

void CStrDataStream::WriteCritterType(const std::string& key, ECritterType value) {
    WriteKeyed("ECritterType", key, CritterTypeToStr(value));
}

void CStrDataStream::WriteDirection(const std::string& key, EDirection value) {
    WriteKeyed("EDirection", key, DirectionToStr(value));
}

void CStrDataStream::WriteFallSpeed(const std::string& key, EFallSpeed value) {
    WriteKeyed("EFallSpeed", key, FallSpeedToStr(value));
}

void CStrDataStream::WriteBeamType(const std::string& key, EBeamType value) {
    WriteKeyed("EBeamType", key, BeamTypeToStr(value));
}

void CStrDataStream::WriteColor(const CColor& value) {
    WriteBare(ColorText(value));
}

void CStrDataStream::WriteColor(const std::string& key, const CColor& value) {
    WriteKeyed("CColor", key, ColorText(value));
}

void CStrDataStream::WriteAnimatorType(const std::string& key, EAnimatorType value) {
    WriteKeyed("EAnimatorType", key, GetAnimatorTypeName(value));
}

void CStrDataStream::WriteRmGoalType(const std::string& key, ERmGoalType value) {
    WriteKeyed("ERmGoalType", key, RmGoalTypeToStr(value));
}

void CStrDataStream::WriteMaterial(const std::string& key, EMaterial value) {
    WriteKeyed("EMaterial", key, MaterialToStr(value));
}

void CStrDataStream::WriteBlock(const void* data, int32_t size) {
    size = std::max(size, 0);
    // No line end follows the count or the bytes; ReadBlock finds the end from the count alone.
    text_.append(IntText(size));
    if (size > 0)
        text_.append(static_cast<const char*>(data), size_t(size));
}

// ---- string escapes ----

std::string EscapeString(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Doubling the backslash keeps a literal backslash followed by "n" distinct from an
        // escaped line end. Escaping line ends keeps a string on the one line its reader takes.
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else
            out.push_back(c);
    }
    return out;
}

std::string UnescapeString(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '\\') {
            out.push_back(c);
            continue;
        }
        // Unknown escapes, and a backslash that ends the text, give nothing.
        if (++i >= text.size())
            break;
        if (text[i] == '\\')
            out.push_back('\\');
        else if (text[i] == 'n')
            out.push_back('\n');
    }
    return out;
}
