/*
 * Writes and reads a background rectangle as a block of keyed values and works out which part of
 * its image it shows. Save leaves out fields at their default and Load changes only the fields it
 * meets, so a rectangle comes back whole only when Load starts from a newly constructed one. The
 * key texts in Save and in the lookups that Load uses must stay equal.
 */
#include "imaging/scene/bg_rect.h"

#include "data/data_stream.h"
#include "data/folders.h"

namespace {

const CColor kWhite{255, 255, 255, 255};

void WriteNonZeroPos(CDataStream& s, const char* key, const SPos& p) {
    if (p.x != 0 || p.y != 0)
        s.WriteSPos(key, p);
}

void WriteNonUnitFloat(CDataStream& s, const char* key, float v) {
    // The 1.0 has to match the float defaults in SBgRect: if a default changed, an omitted field
    // would load as a different value.
    if (v != 1.0f)
        s.WriteFloat(key, v);
}

// Returns null for an unknown key, which Load then ignores.
SPos* PosField(SBgRect& r, const std::string& key) {
    if (key == "pos")
        return &r.pos;
    if (key == "size")
        return &r.size;
    if (key == "srcPos")
        return &r.srcPos;
    if (key == "srcSize")
        return &r.srcSize;
    return nullptr;
}

float* FloatField(SBgRect& r, const std::string& key) {
    if (key == "density")
        return &r.density;
    if (key == "flatten")
        return &r.flatten;
    if (key == "glSize")
        return &r.glSize;
    if (key == "speed")
        return &r.speed;
    if (key == "mvSpeed")
        return &r.mvSpeed;
    return nullptr;
}

}  // namespace

void SBgRect::Save(CDataStream& s) const {
    s.BeginBlock("SBgRect", "bgRect");
    WriteNonZeroPos(s, "pos", pos);
    WriteNonZeroPos(s, "size", size);
    WriteNonZeroPos(s, "srcPos", srcPos);
    WriteNonZeroPos(s, "srcSize", srcSize);
    if (!imgName.empty())
        s.WriteString("imgName", imgName);
    if (!maskName.empty())
        s.WriteString("maskName", maskName);
    if (type != 0)
        s.WriteInt("type", type);
    if (ripple)
        s.WriteBool("ripple", ripple);
    WriteNonUnitFloat(s, "density", density);
    WriteNonUnitFloat(s, "flatten", flatten);
    WriteNonUnitFloat(s, "glSize", glSize);
    WriteNonUnitFloat(s, "speed", speed);
    if (color != kWhite)
        s.WriteColor("color", color);
    WriteNonUnitFloat(s, "mvSpeed", mvSpeed);
    if (mvDirection != dir_left)
        s.WriteDirection("mvDirection", mvDirection);
    s.EndBlock();
}

void SBgRect::Load(CDataStream& s) {
    std::string type_, key, value;
    while (s.ReadItem(type_, key, value)) {
        // Only the first letter of the type selects the parser. Items with another letter or an
        // unknown key are passed over, so extra fields do not stop the loading.
        const char kind = type_.empty() ? '\0' : type_[0];
        switch (kind) {
            case 'C':
                if (key == "color")
                    s.ParseColor(value, color);
                break;
            case 'E':
                if (key == "mvDirection")
                    mvDirection = StrToDirection(value);
                break;
            case 'b':
                if (key == "ripple")
                    ripple = s.ParseBool(value);
                break;
            case 'f':
                if (float* f = FloatField(*this, key))
                    *f = s.ParseFloat(value);
                break;
            case 'i':
                if (key == "type")
                    type = s.ParseInt(value);
                break;
            case 's':
                if (key == "imgName")
                    imgName = s.ParseString(value);
                else if (key == "maskName")
                    maskName = s.ParseString(value);
                else if (SPos* p = PosField(*this, key))
                    *p = s.ParseSPos(value);
                break;
            case 'S':
                if (SPos* p = PosField(*this, key))
                    *p = s.ParseSPos(value);
                break;
            default:
                break;
        }
    }
}

SSrcPart ComputeSrcPart(const SBgRect& rect, int w, int h) {
    int32_t dx = 20, dy = 20;
    GetDXYFromPath(rect.imgName, dx, dy);
    SSrcPart p;
    // Adding 0.5 rounds to the nearest pixel: 33 hundredths of a 30-pixel cell are 9.9 and give
    // 10.
    p.x = int(rect.srcPos.x * double(dx) * 0.01 + 0.5);
    p.y = int(rect.srcPos.y * double(dy) * 0.01 + 0.5);
    p.w = int(rect.srcSize.x * double(dx) * 0.01 + 0.5);
    p.h = int(rect.srcSize.y * double(dy) * 0.01 + 0.5);
    // The default size of 0 selects the full width, as does a size larger than the image.
    if (p.w <= 0 || p.w > w)
        p.w = w;
    if (p.h <= 0 || p.h > h)
        p.h = h;
    if (p.x < 0)
        p.x = 0;
    if (p.y < 0)
        p.y = 0;
    // A part that sticks out is replaced by the whole image, not cut: x 80 with width 40 in an
    // image 100 wide gives 0 and 100. An offset without a size ends here too.
    if (p.x + p.w > w || p.y + p.h > h)
        p = SSrcPart{0, 0, w, h};
    return p;
}
