/*
 * Covers CStrDataStream, a text buffer that is appended to by writers and consumed by readers from
 * a separate position. It has two forms: keyed lines of type, key and value inside nested blocks,
 * read with ReadItem and then the Parse methods, and bare state values, read back by typed Read
 * calls in the order they were written. The tests fix the exact text, the lenient parsing rules
 * and the behaviour at block ends, at the end of the text and on damaged data.
 */
#include "data/data_stream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

struct Item {
    std::string type, key, value;
};

// Stops at the first false from ReadItem, which means a closing brace, a divider or the end of the
// text; the caller can't tell which. The reader stays usable, so a test may go on reading after a
// brace.
std::vector<Item> ReadAllItems(CStrDataStream& s) {
    std::vector<Item> items;
    Item item;
    while (s.ReadItem(item.type, item.key, item.value))
        items.push_back(item);
    return items;
}

TEST(DataStream, KeyedWriterProducesTheIndentedForm) {
    CStrDataStream s;
    s.BeginBlock("CRoom", "actRoom");
    s.WriteInt("xSize", 30);
    // The expected text has no trace of this comment: WriteComment adds nothing to the output.
    s.WriteComment("saving CRoomObject contents");
    s.BeginBlock("CRoomObject", "obj1");
    s.WriteBool("placed", true);
    // The divider separates the fields of a base class from those of the derived class, so that
    // each loader stops at its own part.
    s.WriteInheritanceDivider();
    s.WriteString("name", "");
    s.EndBlock();
    s.EndBlock();
    EXPECT_EQ(s.GetText(),
              "CRoom actRoom\n{\n   int xSize 30\n   CRoomObject obj1\n   {\n      bool placed true\n      =\n"
              "      string name \n   }\n}\n");
}

TEST(DataStream, KeyedValuesOfEveryTypeRoundTrip) {
    CStrDataStream s;
    s.BeginBlock("CThing", "");
    s.WriteInt("i", -123456);
    // The largest unsigned value shows that the text is written without a sign; as a signed number
    // it would read -1.
    s.WriteLint("seed", 0xFFFFFFFFu);
    s.WriteFloat("f", 0.070103f);
    s.WriteFloat("inf", std::numeric_limits<float>::infinity());
    s.WriteBool("b", true);
    s.WriteSPos("p", SPos(3, -2));
    s.WriteSPosF("pf", SPosF(1.5f, -0.25f));
    s.WriteString("s", "  a\\b\nc\t ");
    s.WriteColor("c", CColor(1, 2, 300, -4));
    s.WriteObjectWeight("weight", ow_heavy);
    s.WriteMaterial("material", ma_he_virtual);
    s.WriteAnimatorType("type", at_sinus);
    s.EndBlock();

    std::string type, key, value;
    // The block header is an item of its own, with the class name as type. The next read passes
    // over the opening brace, so the loop below collects just the fields.
    ASSERT_TRUE(s.ReadItem(type, key, value));
    EXPECT_EQ(type, "CThing");
    EXPECT_EQ(key, "");
    std::vector<Item> items = ReadAllItems(s);
    // Must stop the test on a mismatch, because the checks below index the items by position.
    ASSERT_EQ(items.size(), 12u);
    EXPECT_EQ(s.ParseInt(items[0].value), -123456);
    EXPECT_EQ(items[1].value, "4294967295");
    EXPECT_EQ(s.ParseLint(items[1].value), 0xFFFFFFFFu);
    EXPECT_EQ(s.ParseFloat(items[2].value), 0.070103f);
    EXPECT_EQ(items[3].value, "1.#INF");
    EXPECT_TRUE(std::isinf(s.ParseFloat(items[3].value)));
    EXPECT_TRUE(s.ParseBool(items[4].value));
    EXPECT_EQ(s.ParseSPos(items[5].value), SPos(3, -2));
    EXPECT_EQ(s.ParseSPosF(items[6].value), SPosF(1.5f, -0.25f));
    // A keyed string loses its outer spaces (the value starts at its first word, Normalize trims the end).
    EXPECT_EQ(s.ParseString(items[7].value), "a\\b\nc\t");
    CColor c;
    s.ParseColor(items[8].value, c);
    EXPECT_EQ(c, CColor(1, 2, 300, 4));  // colours lose their signs
    // Enum items carry the name of the enum as their type, and their value is a text that the
    // matching StrTo function turns back.
    EXPECT_EQ(items[9].type, "EObjectWeight");
    EXPECT_EQ(StrToObjectWeight(items[9].value), ow_heavy);
    EXPECT_EQ(StrToMaterial(items[10].value), ma_he_virtual);
    EXPECT_EQ(StrToAnimatorType(items[11].value), at_sinus);
}

// Bare values carry no type or key, so the reads must follow the writes exactly; one read too many
// or too few would shift all later values.
TEST(DataStream, StateValuesRoundTripInOrder) {
    CStrDataStream s;
    s.WriteInt(-7);
    s.WriteFloat(1e-5f);
    s.WriteFloat(std::numeric_limits<float>::infinity());
    s.WriteBool(true);
    s.WriteBool(false);
    s.WriteSPos(SPos(-1, 9));
    s.WriteSPosF(SPosF(2.5f, 1e6f));
    // Unlike the keyed form, a bare string keeps its outer spaces.
    s.WriteString("  kept spaces \\ and\nline ");
    s.WriteColor(CColor(10, 20, 30, 40));
    const char raw[] = {'\0', '\r', '\n', 'x'};
    s.WriteBlock(raw, 4);
    s.WriteInt(5);  // a bare line directly after a raw block

    EXPECT_EQ(s.ReadInt(), -7);
    EXPECT_EQ(s.ReadFloat(), 1e-5f);
    EXPECT_EQ(s.ReadFloat(), std::numeric_limits<float>::infinity());
    EXPECT_TRUE(s.ReadBool());
    EXPECT_FALSE(s.ReadBool());
    EXPECT_EQ(s.ReadSPos(), SPos(-1, 9));
    EXPECT_EQ(s.ReadSPosF(), SPosF(2.5f, 1e6f));
    EXPECT_EQ(s.ReadString(), "  kept spaces \\ and\nline ");
    CColor c;
    s.ReadColor(c);
    EXPECT_EQ(c, CColor(10, 20, 30, 40));
    void* data = nullptr;
    int32_t size = 0;
    s.ReadBlock(data, size);
    // ReadBlock hands over an array that the caller must release with delete[].
    std::unique_ptr<char[]> owned(static_cast<char*>(data));
    ASSERT_EQ(size, 4);
    EXPECT_EQ(std::string(owned.get(), 4), std::string(raw, 4));
    EXPECT_EQ(s.ReadInt(), 5);
    // Exhausted: the values of an empty line.
    EXPECT_EQ(s.ReadInt(), 0);
    EXPECT_EQ(s.ReadString(), "");
    EXPECT_EQ(s.ReadSPos(), SPos(0, 0));
}

TEST(DataStream, FloatTexts) {
    struct Case {
        float value;
        const char* text;
    };
    // Six significant digits are kept, so pi is cut to 3.14159. The exponent form begins at 1e6
    // and below 0.0001, with at least two exponent digits; 123456 and 0.0001 are still written
    // plainly.
    const Case cases[] = {
        {0.070103f, "0.070103"}, {1.0f, "1"},     {-2.5f, "-2.5"},  {1e-5f, "1e-05"}, {0.0001f, "0.0001"},
        {123456.0f, "123456"},   {1e6f, "1e+06"}, {1e20f, "1e+20"}, {0.0f, "0"},      {3.14159265f, "3.14159"},
    };
    for (const Case& c : cases) {
        CStrDataStream s;
        s.WriteFloat(c.value);
        EXPECT_EQ(s.GetText(), std::string(c.text) + "\n") << c.text;
    }
}

TEST(DataStream, ParseRules) {
    CStrDataStream s;
    struct IntCase {
        const char* text;
        int32_t value;
    };
    // Leading blanks and a sign are accepted, and parsing ends at the first other character. Too
    // large values wrap modulo 2^32 instead of being clamped: 4294967295 becomes -1, 4294967296
    // becomes 0 and 2147483648 becomes INT32_MIN.
    const IntCase ints[] = {
        {"42", 42},        {"  -17x", -17},           {"+8", 8},     {"", 0},    {"abc", 0}, {"4294967295", -1},
        {"4294967296", 0}, {"2147483648", INT32_MIN}, {"12 34", 12}, {"\t9", 9},
    };
    for (const IntCase& c : ints)
        EXPECT_EQ(s.ParseInt(c.text), c.value) << '"' << c.text << '"';

    struct FloatCase {
        const char* text;
        float value;
    };
    // Only positive infinity has a text of its own: "-1.#INF" and "1.#QNAN" give their digits.
    const FloatCase floats[] = {
        {"1.5", 1.5f},    {" -2e3", -2000.0f}, {"7.", 7.0f},       {".25", 0.25f},    {"1e", 1.0f},
        {"3.5abc", 3.5f}, {"", 0.0f},          {"x1", 0.0f},       {"inf", 0.0f},     {"nan", 0.0f},
        {"0x10", 0.0f},   {"1E+02", 100.0f},   {"1e-005", 1e-5f},  {"+4", 4.0f},      {"1e99", INFINITY},
        {"1e-99", 0.0f},  {"1,5", 1.0f},       {"-1.#INF", -1.0f}, {"1.#QNAN", 1.0f}, {"1.#INFx", 1.0f},
    };
    for (const FloatCase& c : floats)
        EXPECT_EQ(s.ParseFloat(c.text), c.value) << '"' << c.text << '"';
    EXPECT_TRUE(std::isinf(s.ParseFloat("1.#INF")));
    EXPECT_EQ(s.ParseSPosF("1.#INF;2"), SPosF(1.0f, 2.0f));  // only the plain rule inside a pair

    EXPECT_FALSE(s.ParseBool("1"));
    EXPECT_FALSE(s.ParseBool("True"));
    EXPECT_TRUE(s.ParseBool("true"));

    // Without a separator the one number fills both coordinates; with a separator and nothing
    // behind it, the second is 0.
    EXPECT_EQ(s.ParseSPos("5"), SPos(5, 5));
    EXPECT_EQ(s.ParseSPos("3;-2"), SPos(3, -2));
    EXPECT_EQ(s.ParseSPos("3;"), SPos(3, 0));

    struct ColorCase {
        const char* text;
        CColor expected;
    };
    // Each run of digits supplies one component, and the rest of a number is passed over up to the
    // next comma: 1.9 gives 1, and the 9 doesn't become the second component. A minus sign is
    // lost, a fifth number is ignored, and components without a number keep what the caller had.
    const ColorCase colors[] = {
        {"(1, 2, 3, 4)", CColor(1, 2, 3, 4)},   {"(1, 2, 3)", CColor(1, 2, 3, 99)},  // alpha keeps its value
        {"(1.9, 2, 3, 4)", CColor(1, 2, 3, 4)}, {"(-5, 6, 7, 8, 9)", CColor(5, 6, 7, 8)}, {"", CColor(11, 22, 33, 99)},
    };
    for (const ColorCase& c : colors) {
        // Four distinct starting values make it visible which components were left alone.
        CColor color(11, 22, 33, 99);
        s.ParseColor(c.text, color);
        EXPECT_EQ(color, c.expected) << c.text;
    }
}

TEST(DataStream, StringEscapes) {
    // Only the backslash and the newline are escaped; carriage return and tab pass through.
    EXPECT_EQ(EscapeString("a\\b\nc\r\t"), "a\\\\b\\nc\r\t");
    EXPECT_EQ(UnescapeString("a\\\\b\\nc"), "a\\b\nc");
    EXPECT_EQ(UnescapeString("x\\ty"), "xy");  // unknown escapes vanish
    EXPECT_EQ(UnescapeString("end\\"), "end");
    // Two backslashes before a plain n are the hard case: unescaping must consume pairs from left
    // to right, or the second backslash and the n would be taken for a newline.
    const std::string all = "\\\\n\n\\\\\\";
    EXPECT_EQ(UnescapeString(EscapeString(all)), all);
}

TEST(DataStream, ReadItemSkipsBlankAndCommentLinesAndSplitsWords) {
    CStrDataStream s;
    // A single slash at the start of a line is enough to make it a comment. Outer spaces are
    // dropped, but the double space inside the value must survive.
    s.SetText("   \n// comment\n   /also a comment\n  int   key   two  words  \n\n{\nstring k\n}\nbool x true\n");
    std::vector<Item> items = ReadAllItems(s);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].type, "int");
    EXPECT_EQ(items[0].key, "key");
    EXPECT_EQ(items[0].value, "two  words");
    EXPECT_EQ(items[1].type, "string");  // the "{" line is passed over
    EXPECT_EQ(items[1].value, "");
    // "}" ended the loop; the reader goes on after it.
    Item next;
    ASSERT_TRUE(s.ReadItem(next.type, next.key, next.value));
    EXPECT_EQ(next.key, "x");
}

TEST(DataStream, BlocksDividersAndSkipping) {
    CStrDataStream s;
    s.SetText(
        "CRoom actRoom\n{\nCEmpty e\n{\n}\nCUnknown u\n{\nint a 1\nCInner i\n{\nint b 2\n}\n}\nint after 3\n"
        "=== anything\nint derived 4\n}\n");
    Item item;
    ASSERT_TRUE(s.ReadItem(item.type, item.key, item.value));
    EXPECT_EQ(item.type, "CRoom");
    ASSERT_TRUE(s.ReadItem(item.type, item.key, item.value));
    EXPECT_EQ(item.type, "CEmpty");
    EXPECT_FALSE(s.ReadItem(item.type, item.key, item.value));  // the empty block's loader ends at once
    ASSERT_TRUE(s.ReadItem(item.type, item.key, item.value));
    EXPECT_EQ(item.type, "CUnknown");
    // Called right after the header was read, as a loader does with a class it doesn't know. The
    // inner block's closing brace must not end the skip, so nesting has to be counted; reading
    // resumes at "after".
    s.SkipBlock();
    ASSERT_TRUE(s.ReadItem(item.type, item.key, item.value));
    EXPECT_EQ(item.key, "after");
    // Any line that starts with the equals sign acts as a divider, whatever follows it. It is
    // consumed, so the next read yields the first derived field.
    EXPECT_FALSE(s.ReadItem(item.type, item.key, item.value));  // divider ends a base loader
    ASSERT_TRUE(s.ReadItem(item.type, item.key, item.value));
    EXPECT_EQ(item.key, "derived");
    EXPECT_FALSE(s.ReadItem(item.type, item.key, item.value));
    EXPECT_FALSE(s.ReadItem(item.type, item.key, item.value));  // end of text

    CStrDataStream one;
    one.SetText("int a 1\nint b 2\n");
    one.SkipBlock();  // not at a block: one line
    ASSERT_TRUE(one.ReadItem(item.type, item.key, item.value));
    EXPECT_EQ(item.key, "b");

    CStrDataStream cut;
    cut.SetText("CX x\n{\nint a 1\n");
    cut.ReadItem(item.type, item.key, item.value);
    cut.SkipBlock();  // stops at the end of a text that ends inside the block
    EXPECT_TRUE(cut.AtEnd());
}

TEST(DataStream, EmptyTextAndBoolForms) {
    CStrDataStream s;
    Item item;
    EXPECT_FALSE(s.ReadItem(item.type, item.key, item.value));
    EXPECT_EQ(s.ReadInt(), 0);

    CStrDataStream bare;
    bare.SetText("true\n1\n");
    // Bare booleans follow the opposite rule from ParseBool: "1" is true here and "true" is not.
    EXPECT_FALSE(bare.ReadBool());
    EXPECT_TRUE(bare.ReadBool());
}

TEST(DataStream, KeyedWriteAfterReadingNormalizesAgainFromTheReadPosition) {
    CStrDataStream s;
    s.WriteInt("a", 1);
    s.WriteInt("b", 2);
    Item item;
    ASSERT_TRUE(s.ReadItem(item.type, item.key, item.value));
    EXPECT_EQ(item.key, "a");
    // Writing appends at the end and leaves the read position alone, so b is still next and a
    // isn't seen again.
    s.WriteInt("c", 3);  // appended; clears the normalized mark
    std::vector<Item> rest = ReadAllItems(s);
    ASSERT_EQ(rest.size(), 2u);
    EXPECT_EQ(rest[0].key, "b");
    EXPECT_EQ(rest[1].key, "c");
}

TEST(DataStream, ClearRewindsForReuse) {
    CStrDataStream s;
    s.WriteInt(1);
    s.WriteInt(2);
    EXPECT_EQ(s.ReadInt(), 1);
    // After the first read the position is 2. If it were kept, the new text "9\n" would already be
    // used up and ReadInt would return 0.
    s.Clear();
    EXPECT_EQ(s.GetText(), "");
    s.WriteInt(9);
    EXPECT_EQ(s.ReadInt(), 9);
}

TEST(DataStream, DamagedRawBlocks) {
    // In turn: no text, no leading number, a size beyond the bytes that follow, a negative size,
    // and a size too large for 32 bits.
    const char* damaged[] = {"", "x12", "10abc", "-3abc", "99999999999999abc"};
    for (const char* text : damaged) {
        CStrDataStream s;
        s.SetText(text);
        // Both outputs start with values that can't be a correct result, so the checks prove that
        // ReadBlock sets them on failure too.
        void* data = reinterpret_cast<void*>(1);
        int32_t size = -1;
        s.ReadBlock(data, size);
        EXPECT_EQ(data, nullptr) << text;
        EXPECT_EQ(size, 0) << text;
    }
    CStrDataStream empty;
    empty.WriteBlock(nullptr, 0);
    void* data = nullptr;
    int32_t size = -1;
    empty.ReadBlock(data, size);
    std::unique_ptr<char[]> owned(static_cast<char*>(data));
    // A valid block of size 0 still gives a pointer, which sets it apart from a damaged block and
    // has to be released like any other.
    EXPECT_NE(data, nullptr);
    EXPECT_EQ(size, 0);
}

}  // namespace
