// Fonts: a descriptor file names a TrueType file and a pixel size, rendered by FreeType with
// cached glyphs. Text is Windows-1252 bytes.
//
// Descriptor format, one "key value" a line ("#" starts a comment):
//   file DejaVuSans-Bold.ttf      (a path relative to the descriptor, an absolute path, or a font name
//                                  looked up among the system's TrueType folders)
//   size 18
#pragma once

#include <memory>
#include <string>

namespace Sexy {

class Font {
public:
    virtual ~Font() = default;
    virtual int GetAscent() const = 0;
    virtual int GetHeight() const = 0;
    virtual int StringWidth(const std::string& text) const = 0;
    virtual std::unique_ptr<Font> Duplicate() const = 0;
};

class Image;
struct Color;
struct Rect;

// A font made from a descriptor file. When the descriptor or its TrueType file does not load,
// IsLoaded() is false and the font measures and draws nothing.
class ImageFont : public Font {
public:
    explicit ImageFont(const std::string& descriptorPath);
    ~ImageFont() override;
    bool IsLoaded() const;
    int GetAscent() const override;
    int GetHeight() const override;
    int StringWidth(const std::string& text) const override;
    std::unique_ptr<Font> Duplicate() const override;

    struct Face;  // shared FreeType face and glyph cache

private:
    friend class SysFont;
    friend void DrawText(Image&, const Font&, const std::string&, float, float, const Color&, const Rect&, int);
    ImageFont() = default;
    std::shared_ptr<Face> mFace;
};

// The built-in fallback font: a sans-serif face of the system at the given size. "SansSerif" is
// always available.
class SysFont : public ImageFont {
public:
    SysFont(const std::string& faceName, int pointSize, bool bold = false);
};

// Draws text with its baseline at y into an image (used by Graphics::DrawString).
// Fonts other than ImageFont draw nothing.
void DrawText(Image& dest, const Font& font, const std::string& text, float x, float y, const Color& color,
              const Rect& clip, int drawMode = 0);

}  // namespace Sexy
