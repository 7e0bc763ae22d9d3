/*
 * Loads the font for a text style, falling back to a system font, and measures text with it.
 */
#include "graphics/text_style.h"

namespace {
constexpr const char* kFallbackFace = "SansSerif";
constexpr int kFallbackSize = 14;
}  // namespace

CTextStyle::CTextStyle(const std::string& fontFile, const CColor& textColor) : color(textColor) {
    auto loaded = std::make_unique<Sexy::ImageFont>(fontFile);
    if (loaded->IsLoaded())
        font = std::move(loaded);
    else
        font = std::make_unique<Sexy::SysFont>(kFallbackFace, kFallbackSize);
}

CTextStyle::~CTextStyle() = default;

int CTextStyle::GetTextWidth(const std::string& text) const {
    // `font` is a public member and may be empty; text then measures 0.
    return font ? font->StringWidth(text) : 0;
}

int CTextStyle::GetTextHeight() const {
    return font ? font->GetHeight() : 0;
}
