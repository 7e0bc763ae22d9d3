/*
 * Turns a descriptor or a face name into a FreeType face, then measures and draws text with it,
 * one byte per glyph. The public constructors get their face from Face::Open; when that yields
 * nothing the font keeps a null face, measures 0 and draws nothing. Glyphs are rendered on demand
 * into a table that a font shares with its duplicates, so measuring a string also readies its
 * glyphs for drawing. Measuring and drawing add up the same whole-pixel advances, so StringWidth
 * is exactly how far the pen moves in DrawText.
 */
#include "framework/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <vector>

#include "framework/blend.h"
#include "framework/font_files.h"
#include "framework/image.h"
#include "framework/rect.h"
#include "platform/files.h"
#include "platform/text_encoding.h"

namespace Sexy {

namespace {

// A descriptor is a few lines naming a TrueType file and a size.
constexpr size_t kMaxDescriptorBytes = 64 * 1024;
// The whole font file is read into memory; the game's and the system's fonts are a few megabytes at
// most, those of many scripts some tens.
constexpr size_t kMaxFontFileBytes = size_t(64) << 20;
constexpr int kMinPixelSize = 1;
constexpr int kMaxPixelSize = 512;

constexpr const char* kFallbackRegular = "DejaVuSans.ttf";
constexpr const char* kFallbackBold = "DejaVuSans-Bold.ttf";

// 26.6 fixed point to whole pixels.
int RoundPixels(long v) {
    // Adding half a pixel (32 of 64) rounds to the nearest: 95 gives 1, while 96, which is 1.5
    // pixels, gives 2.
    return int((v + 32) >> 6);
}
int CeilPixels(long v) {
    // Any started pixel counts as a whole one: 64 gives 1 and 65 gives 2.
    return int((v + 63) >> 6);
}

struct Descriptor {
    std::string file;
    int size = 0;
};

// "key value" lines; "#" starts a comment; unknown keys are ignored.
std::optional<Descriptor> ReadDescriptor(const std::string& path) {
    const auto text = platform::ReadWholeFile(path, kMaxDescriptorBytes);
    if (!text)
        return std::nullopt;
    Descriptor d;
    size_t pos = 0;
    while (pos < text->size()) {
        size_t end = text->find('\n', pos);
        if (end == std::string::npos)
            end = text->size();
        std::string line = text->substr(pos, end - pos);
        // For a last line without a newline this lands past the end of the text, which ends the
        // loop.
        pos = end + 1;
        if (const size_t hash = line.find('#'); hash != std::string::npos)
            line.resize(hash);
        const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
        line.erase(line.begin(), std::find_if(line.begin(), line.end(), notSpace));
        // Trimming the end also removes the carriage return of a CRLF line. It guarantees too that
        // a blank still found inside the line has a value after it, so the substr for the value
        // never starts at npos.
        line.erase(std::find_if(line.rbegin(), line.rend(), notSpace).base(), line.end());
        const size_t space = line.find_first_of(" \t");
        if (space == std::string::npos)
            continue;
        const std::string key = platform::AsciiToLower(line.substr(0, space));
        std::string value = line.substr(line.find_first_not_of(" \t", space));
        if (key == "file") {
            d.file = value;
        } else if (key == "size") {
            int size = 0;
            const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), size);
            // The number must fill the whole value: "18" passes, while "18px" stops at the p and
            // rejects the whole descriptor.
            if (ec != std::errc() || ptr != value.data() + value.size())
                return std::nullopt;
            d.size = size;
        }
    }
    // A missing size line leaves 0, which falls below the minimum and is refused here along with
    // sizes out of range.
    if (d.file.empty() || d.size < kMinPixelSize || d.size > kMaxPixelSize)
        return std::nullopt;
    return d;
}

}  // namespace

// Held by shared_ptr from each font that uses it, so the FreeType objects and glyphs last until
// the last duplicate is gone.
struct ImageFont::Face {
    struct Glyph {
        bool rendered = false;
        int advance = 0;
        int left = 0, top = 0, width = 0, rows = 0;
        std::vector<uint8_t> coverage;  // rows x width, 0..255
    };

    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::string fontBytes;  // FreeType reads the face from this buffer for as long as it lives
    int ascent = 0;
    int height = 0;
    std::array<Glyph, 256> glyphs;

    // The face goes before the library that made it. Members are destroyed after this body, so
    // fontBytes is still there while FreeType closes the face.
    ~Face() {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }

    static std::shared_ptr<Face> Open(const std::filesystem::path& file, int pixelSize) {
        auto bytes = platform::ReadWholeFile(file.string(), kMaxFontFileBytes);
        if (!bytes || bytes->empty())
            return nullptr;
        auto f = std::make_shared<Face>();
        // The bytes move to their final place before FreeType is given a pointer to them;
        // fontBytes must not be changed afterwards. From here on, each early return destroys f,
        // whose destructor releases whatever was already opened.
        f->fontBytes = std::move(*bytes);
        if (FT_Init_FreeType(&f->library) != 0)
            return nullptr;
        if (FT_New_Memory_Face(f->library, reinterpret_cast<const FT_Byte*>(f->fontBytes.data()),
                               FT_Long(f->fontBytes.size()), 0, &f->face) != 0)
            return nullptr;
        // Fonts with fixed bitmap sizes only are refused, since any pixel size may be asked for. A
        // width of 0 tells FreeType to use the same value as the height.
        if (!FT_IS_SCALABLE(f->face) || FT_Set_Pixel_Sizes(f->face, 0, FT_UInt(pixelSize)) != 0)
            return nullptr;
        const FT_Size_Metrics& metrics = f->face->size->metrics;
        f->ascent = CeilPixels(metrics.ascender);
        f->height = CeilPixels(metrics.height);
        return f;
    }

    // Glyphs are rendered once per byte, on first use.
    const Glyph& Get(unsigned char c) {
        Glyph& g = glyphs[c];
        if (g.rendered)
            return g;
        // Set before loading, so a byte that fails to load is not tried again: it stays an empty
        // glyph with advance 0.
        g.rendered = true;
        if (FT_Load_Char(face, FT_ULong(platform::Cp1252ToCodePoint(c)), FT_LOAD_RENDER) != 0)
            return g;
        const FT_GlyphSlot slot = face->glyph;
        g.advance = RoundPixels(slot->advance.x);
        const FT_Bitmap& bitmap = slot->bitmap;
        // A space has an advance but no bitmap, so it returns here with its advance already stored
        // and moves the pen without drawing.
        if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0)
            return g;
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.width = int(bitmap.width);
        g.rows = int(bitmap.rows);
        g.coverage.resize(size_t(g.width) * g.rows);
        const int levels = bitmap.num_grays > 1 ? bitmap.num_grays - 1 : 255;
        for (int y = 0; y < g.rows; ++y)
            for (int x = 0; x < g.width; ++x) {
                // Rows in FreeType's buffer lie pitch bytes apart, which may exceed the width; the
                // copy is packed, so DrawText can step by g.width.
                const int v = bitmap.buffer[y * bitmap.pitch + x];
                g.coverage[size_t(y) * g.width + x] = uint8_t(v * 255 / levels);
            }
        return g;
    }
};

ImageFont::ImageFont(const std::string& descriptorPath) {
    const auto descriptor = ReadDescriptor(descriptorPath);
    if (!descriptor)
        return;
    if (const auto file = LocateFontFile(descriptor->file, descriptorPath))
        mFace = Face::Open(*file, descriptor->size);
}

ImageFont::~ImageFont() = default;

bool ImageFont::IsLoaded() const {
    return mFace != nullptr;
}
int ImageFont::GetAscent() const {
    return mFace ? mFace->ascent : 0;
}
int ImageFont::GetHeight() const {
    return mFace ? mFace->height : 0;
}

int ImageFont::StringWidth(const std::string& text) const {
    if (!mFace)
        return 0;
    int width = 0;
    for (unsigned char c : text)
        width += mFace->Get(c).advance;
    return width;
}

std::unique_ptr<Font> ImageFont::Duplicate() const {
    // A duplicate shares the face and its glyph cache.
    std::unique_ptr<ImageFont> copy(new ImageFont());
    // The copy is a plain ImageFont even when made from a SysFont, as the face is all the state
    // there is.
    copy->mFace = mFace;
    return copy;
}

SysFont::SysFont(const std::string& faceName, int pointSize, bool bold) {
    // The size is used as pixels. Unlike a descriptor's size, one out of range is clamped: 0
    // becomes 1 and 600 becomes 512.
    const int size = std::clamp(pointSize, kMinPixelSize, kMaxPixelSize);
    // A face of that name when the system has one, else the sans-serif face that is always there.
    std::vector<std::string> candidates;
    if (!platform::EqualsIgnoreCase(faceName, "SansSerif") && !faceName.empty()) {
        if (bold)
            candidates.push_back(faceName + "-Bold.ttf");
        candidates.push_back(faceName + ".ttf");
    }
    candidates.push_back(bold ? kFallbackBold : kFallbackRegular);
    candidates.push_back(kFallbackRegular);
    // The first candidate that opens wins, and a file that is found but does not load gives way to
    // the next. Bold "Foo" tries Foo-Bold.ttf, Foo.ttf, then the bold and regular fallbacks.
    for (const std::string& name : candidates) {
        if (const auto file = FindSystemFont(name))
            mFace = Face::Open(*file, size);
        if (mFace)
            return;
    }
}

void DrawText(Image& dest, const Font& font, const std::string& text, float x, float y, const Color& color,
              const Rect& clip, int drawMode) {
    const auto* imageFont = dynamic_cast<const ImageFont*>(&font);
    if (!imageFont || !imageFont->IsLoaded() || color.mAlpha <= 0)
        return;
    // Limiting the clip to the image keeps the row writes below inside its pixels, whatever clip
    // the caller passes.
    const Rect area = clip.Intersection(Rect(0, 0, dest.GetWidth(), dest.GetHeight()));
    if (area.IsEmpty())
        return;
    ImageFont::Face& face = *imageFont->mFace;
    const Tint tint(color);
    std::vector<uint32_t> row;
    long long penX = std::lround(x);
    const long long baseline = std::lround(y);
    for (unsigned char c : text) {
        const ImageFont::Face::Glyph& g = face.Get(c);
        // The pen is kept in 64 bits and clamped here, so a very long text or a far-off start
        // cannot overflow the int coordinates.
        const Rect box = Rect(int(std::clamp<long long>(penX + g.left, -(1 << 30), 1 << 30)),
                              int(std::clamp<long long>(baseline - g.top, -(1 << 30), 1 << 30)), g.width, g.rows)
                             .Intersection(area);
        // Advanced before the empty check, so that spaces and clipped glyphs still move the pen.
        penX += g.advance;
        if (box.IsEmpty())
            continue;
        row.resize(size_t(box.mWidth));
        // Columns of the glyph cut off at the left; the advance just added is taken back. With the
        // pen at 10, left 2, advance 9 and a clip from 15, this is 15 - (19 - 9 + 2) = 3.
        const int gx = box.mX - int(penX - g.advance + g.left);
        const int gy = box.mY - int(baseline - g.top);
        for (int j = 0; j < box.mHeight; ++j) {
            // Coverage becomes the alpha of white pixels, and the text colour comes in through the
            // tint.
            const uint8_t* coverage = g.coverage.data() + size_t(gy + j) * g.width + gx;
            for (int i = 0; i < box.mWidth; ++i)
                row[size_t(i)] = (uint32_t(coverage[i]) << 24) | 0x00FFFFFF;
            BlendSpan(dest.GetBits() + size_t(box.mY + j) * dest.GetWidth() + box.mX, row.data(), box.mWidth, tint,
                      drawMode);
        }
    }
}

}  // namespace Sexy
