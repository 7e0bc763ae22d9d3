// A font with the colour text is drawn in.
#pragma once

#include <memory>
#include <string>

#include "data/color.h"
#include "framework/font.h"

class CTextStyle {
public:
    // A descriptor that does not load gives the system font "SansSerif" at size 14.
    CTextStyle(const std::string& fontFile, const CColor& color);
    virtual ~CTextStyle();

    int GetTextWidth(const std::string& text) const;
    int GetTextHeight() const;

    std::unique_ptr<Sexy::Font> font;
    CColor color;
};
