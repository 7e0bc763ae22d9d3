// The typed stream that every persistent or copied piece of state is written to and read from.
//
// Two forms share one text. The keyed form has indented lines of a type word, a key and a value,
// grouped in named blocks; readers walk it with ReadItem and ignore keys they do not know. The state
// form has one bare value a line, written and read by the same sequence of slots on both sides.
// Classes never format numbers or names themselves, so the text format is defined here alone.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "data/color.h"
#include "data/enums.h"
#include "data/pos.h"

// The data version writers set before saving.
inline constexpr float g_DataFileVersion = 0.070103f;

class CDataStream {
public:
    virtual ~CDataStream() = default;

    // Data version of the text; 0 at construction, set by file loads and by writers.
    float version = 0;

    virtual void Clear() = 0;
    // The next keyed item; false at a block's "}", at an inheritance divider and at the end.
    virtual bool ReadItem(std::string& type, std::string& key, std::string& value) = 0;
    virtual int32_t ReadInt() = 0;
    virtual int32_t ParseInt(const std::string& text) = 0;
    virtual uint32_t ParseLint(const std::string& text) = 0;
    virtual float ReadFloat() = 0;
    virtual float ParseFloat(const std::string& text) = 0;
    virtual bool ReadBool() = 0;
    virtual bool ParseBool(const std::string& text) = 0;
    virtual SPos ReadSPos() = 0;
    virtual SPos ParseSPos(const std::string& text) = 0;
    virtual SPosF ReadSPosF() = 0;
    virtual SPosF ParseSPosF(const std::string& text) = 0;
    virtual std::string ReadString() = 0;
    virtual std::string ParseString(const std::string& text) = 0;
    virtual void ReadColor(CColor& color) = 0;
    virtual void ParseColor(const std::string& text, CColor& color) = 0;
    // Skips one line, or a whole block when that line is "{".
    virtual void SkipBlock() = 0;
    virtual void WriteComment(const std::string& text) = 0;
    virtual void WriteInheritanceDivider() = 0;
    virtual void BeginBlock(const std::string& type, const std::string& name) = 0;
    virtual void EndBlock() = 0;
    virtual void WriteInt(int32_t value) = 0;
    virtual void WriteInt(const std::string& key, int32_t value) = 0;
    virtual void WriteLint(const std::string& key, uint32_t value) = 0;
    virtual void WriteFloat(float value) = 0;
    virtual void WriteFloat(const std::string& key, float value) = 0;
    virtual void WriteBool(bool value) = 0;
    virtual void WriteBool(const std::string& key, bool value) = 0;
    virtual void WriteSPos(const SPos& value) = 0;
    virtual void WriteSPos(const std::string& key, const SPos& value) = 0;
    virtual void WriteSPosF(const SPosF& value) = 0;
    virtual void WriteSPosF(const std::string& key, const SPosF& value) = 0;
    virtual void WriteString(const std::string& value) = 0;
    virtual void WriteString(const std::string& key, const std::string& value) = 0;
    virtual void WriteObjectWeight(const std::string& key, EObjectWeight value) = 0;
    virtual void WriteRoomObjectType(const std::string& key, ERoomObjectType value) = 0;
    virtual void WriteCritterClass(const std::string& key, ECritterClass value) = 0;
    virtual void WriteCritterType(const std::string& key, ECritterType value) = 0;
    virtual void WriteDirection(const std::string& key, EDirection value) = 0;
    virtual void WriteFallSpeed(const std::string& key, EFallSpeed value) = 0;
    virtual void WriteBeamType(const std::string& key, EBeamType value) = 0;
    virtual void WriteColor(const CColor& value) = 0;
    virtual void WriteColor(const std::string& key, const CColor& value) = 0;
    virtual void WriteAnimatorType(const std::string& key, EAnimatorType value) = 0;
    virtual void WriteRmGoalType(const std::string& key, ERmGoalType value) = 0;
    virtual void WriteMaterial(const std::string& key, EMaterial value) = 0;
    // A raw block: the byte count in decimal followed directly by the bytes. The caller owns the
    // buffer ReadBlock returns, a char array (delete[] static_cast<char*>(data)); a damaged count or a
    // block cut short gives null and size 0. A block whose first byte is a digit cannot be read back.
    virtual void ReadBlock(void*& data, int32_t& size) = 0;
    virtual void WriteBlock(const void* data, int32_t size) = 0;
};

// The stream over a text held in memory.
//
// The text is a string with a read offset: writes append at the end, reads go on from the offset.
// Keyed reads first bring the unread rest into reading form once (Normalize); a keyed write makes
// the next keyed read do so again from where reading stands.
class CStrDataStream : public CDataStream {
public:
    CStrDataStream();
    ~CStrDataStream() override;

    // Empties the text and rewinds; version, indentation and the normalized mark stay.
    void Clear() override;
    bool ReadItem(std::string& type, std::string& key, std::string& value) override;
    int32_t ReadInt() override;
    int32_t ParseInt(const std::string& text) override;
    uint32_t ParseLint(const std::string& text) override;
    float ReadFloat() override;
    float ParseFloat(const std::string& text) override;
    bool ReadBool() override;
    bool ParseBool(const std::string& text) override;
    SPos ReadSPos() override;
    SPos ParseSPos(const std::string& text) override;
    SPosF ReadSPosF() override;
    SPosF ParseSPosF(const std::string& text) override;
    std::string ReadString() override;
    std::string ParseString(const std::string& text) override;
    void ReadColor(CColor& color) override;
    void ParseColor(const std::string& text, CColor& color) override;
    void SkipBlock() override;
    void WriteComment(const std::string& text) override;
    void WriteInheritanceDivider() override;
    void BeginBlock(const std::string& type, const std::string& name) override;
    void EndBlock() override;
    void WriteInt(int32_t value) override;
    void WriteInt(const std::string& key, int32_t value) override;
    void WriteLint(const std::string& key, uint32_t value) override;
    void WriteFloat(float value) override;
    void WriteFloat(const std::string& key, float value) override;
    void WriteBool(bool value) override;
    void WriteBool(const std::string& key, bool value) override;
    void WriteSPos(const SPos& value) override;
    void WriteSPos(const std::string& key, const SPos& value) override;
    void WriteSPosF(const SPosF& value) override;
    void WriteSPosF(const std::string& key, const SPosF& value) override;
    void WriteString(const std::string& value) override;
    void WriteString(const std::string& key, const std::string& value) override;
    void WriteObjectWeight(const std::string& key, EObjectWeight value) override;
    void WriteRoomObjectType(const std::string& key, ERoomObjectType value) override;
    void WriteCritterClass(const std::string& key, ECritterClass value) override;
    void WriteCritterType(const std::string& key, ECritterType value) override;
    void WriteDirection(const std::string& key, EDirection value) override;
    void WriteFallSpeed(const std::string& key, EFallSpeed value) override;
    void WriteBeamType(const std::string& key, EBeamType value) override;
    void WriteColor(const CColor& value) override;
    void WriteColor(const std::string& key, const CColor& value) override;
    void WriteAnimatorType(const std::string& key, EAnimatorType value) override;
    void WriteRmGoalType(const std::string& key, ERmGoalType value) override;
    void WriteMaterial(const std::string& key, EMaterial value) override;
    void ReadBlock(void*& data, int32_t& size) override;
    void WriteBlock(const void* data, int32_t size) override;

    // The whole text (read or not), for owners that load, save or copy it directly.
    const std::string& GetText() const;
    // Replaces the text, rewinds and marks it as not yet in reading form.
    void SetText(std::string text);
    // The part not read yet.
    std::string_view UnreadText() const;
    bool AtEnd() const { return readPos_ >= text_.size(); }

protected:
    // Indentation for the next line; clears the normalized mark.
    void WriteIndent();
    // Trims spaces off the unread lines, drops blank and comment lines, and makes that the text.
    void Normalize();

private:
    static constexpr int16_t kDefaultIndentWidth = 3;

    std::string_view ReadLine();
    void WriteKeyed(const char* type, const std::string& key, const std::string& valueText);
    void WriteBare(const std::string& valueText);

    std::string text_;
    size_t readPos_ = 0;
    int32_t indentLevel_ = 0;
    int16_t indentWidth_ = kDefaultIndentWidth;
    bool normalized_ = false;
    // Comments are not written and the inheritance divider is a single "=".
    bool compact_ = true;
};

std::string EscapeString(const std::string& text);
std::string UnescapeString(const std::string& text);
