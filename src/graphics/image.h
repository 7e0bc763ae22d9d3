// The game's image: an owned framework memory image with the pixel operations of procedural art.
//
// Pixels are 0xAARRGGBB words, row-major, stride = width. Colour arguments tint the copied pixels
// (channels outside 0..255 are clamped for the framework); draw mode 0 is normal, 1 additive.
// Every operation that writes pixels stays inside this image, whatever rectangle it is given.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "data/color.h"
#include "framework/image.h"
#include "graphics/transform2d.h"
#include "platform/files.h"

class CImage {
public:
    CImage();
    // A new image of the other's size holding a copy of its pixels.
    CImage(const CImage& other);
    CImage& operator=(const CImage&) = delete;
    virtual ~CImage();

    // Replaces the owned image by the file's; false (and no image) when it does not load. The flag is
    // the loader's and passed through. Image names come from rooms, scripts and packets (sprites,
    // sprite sets, backgrounds, builders) or are the engine's own inside the game's folders, so a name
    // is content's unless the caller says otherwise: one that leaves the folders (a full path, a ".."
    // above the working folder) is a missing file.
    bool Load(const std::string& name, bool flag, platform::ENameOrigin origin = platform::ENameOrigin::Content);
    void Create(int width, int height);
    // Null when no image is held.
    uint32_t* GetBits();
    const uint32_t* GetBits() const;
    void BitsChanged();
    int GetWidth() const;
    int GetHeight() const;
    bool IsEmpty() const { return GetWidth() <= 0 || GetHeight() <= 0; }

    void FillRect(int x, int y, int w, int h, const CColor& color, int drawMode);
    void Blt(CImage* src, int x, int y, const CColor& color, int drawMode);
    void BltF(CImage* src, float x, float y, const CColor& color, int drawMode);
    void BltTransform(CImage* src, const CTransform2D& m, const CColor& color, int drawMode, bool smooth);
    void BltTransformRect(CImage* src, int srcX, int srcY, int srcW, int srcH, const CTransform2D& m,
                          const CColor& color, int drawMode, bool smooth);
    // Whole source into (x, y, w, h), filtered. The two-pass form stretches into a scratch image first
    // and copies that unfiltered, applying colour and mode in both passes.
    void BltStretched(CImage* src, int x, int y, int w, int h, const CColor& color, int drawMode, bool twoPass);
    // The source rectangle (x, y, w, h) stretched over the whole of this image, filtered.
    void BltStretchedFromRect(CImage* src, int x, int y, int w, int h, const CColor& color, int drawMode);
    // Whole source at (x, y); only the part inside this image is drawn.
    void BltClipped(CImage* src, int x, int y, const CColor& color, int drawMode);

    // Pixel access to an array laid out like this image; positions outside it are ignored / false.
    void SetBitsPixel(int x, int y, uint32_t* bits, const CColor& c) const;
    bool GetBitsPixel(int x, int y, const uint32_t* bits, CColor* out) const;

    // Height maps: for each source pixel, this pixel stays when its red is smaller, else the source
    // pixel is written (on equal red the source wins).
    void ComposeMinRed(CImage* src, int x, int y);
    // Each covered pixel becomes this pixel Multiply source pixel, then Scale(f).
    void BlendScaled(CImage* src, int x, int y, float f);
    // Colour from the other image, own alpha inverted; nothing when the sizes differ.
    void SetColorInvertAlpha(CImage* other);
    // Own colour, alpha = 255 minus the other's alpha; nothing when the other is smaller.
    void SetInvertedAlphaFrom(CImage* other);
    // 1 2 1 / 2 4 2 / 1 2 1 over interior pixels; the border rows and columns stay.
    void Blur();

    // The loaded image of a packed file, decoded from memory; an image file from disk when no
    // packet holds the name. Null when neither gives an image; the caller owns the result.
    static CImage* GetImageFromPacket(const std::string& name, bool flag,
                                      platform::ENameOrigin origin = platform::ENameOrigin::Content);

    Sexy::MemoryImage* GetMemoryImage() { return image_.get(); }
    const Sexy::MemoryImage* GetMemoryImage() const { return image_.get(); }
    // Takes over an image (null allowed).
    void Adopt(std::unique_ptr<Sexy::MemoryImage> image) { image_ = std::move(image); }

private:
    std::unique_ptr<Sexy::MemoryImage> image_;
};

// A new image loaded from the file, or null when the loader gives none; the caller owns it.
CImage* CImage_GetImageAdopt(const std::string& name, bool flag);

// The framework colour of a game colour: channels clamped to 0..255.
Sexy::Color ToSexyColor(const CColor& c);
