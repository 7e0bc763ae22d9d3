/*
 * Draws images at the strength of a fade and computes the values behind it. StepFade moves the
 * fade, and the three faded draws hand it to WithFadeColour, which turns it into an alpha through
 * FadeAlpha and sets the graphics state around the call. A null image, a null context or an alpha
 * of 0 draws nothing.
 */
#include "framework/widget_look.h"

#include <algorithm>

#include "framework/font.h"
#include "framework/graphics.h"

namespace Sexy {

namespace {

constexpr int kDefaultFontSize = 10;

// Runs `draw` with image colouring on in the fade's colour, restoring the context afterwards.
template <class Draw>
void WithFadeColour(Graphics* g, double fade, Draw&& draw) {
    const int alpha = FadeAlpha(fade);
    if (!g || alpha <= 0)
        return;
    const Color oldColour = g->GetColor();
    const bool oldColorize = g->GetColorizeImages();
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255, alpha));
    draw();
    g->SetColor(oldColour);
    g->SetColorizeImages(oldColorize);
}

}  // namespace

Font& DefaultWidgetFont() {
    static SysFont font("SansSerif", kDefaultFontSize);
    return font;
}

std::unique_ptr<Font> CopyFont(const Font* font) {
    return font ? font->Duplicate() : nullptr;
}

int FadeAlpha(double fade) {
    // Truncates before it clamps: 0.5 gives 127, and 2.0 gives 510, cut to 255.
    return std::clamp(int(fade * 255), 0, 255);
}

bool StepFade(double& fade, double step, bool rising) {
    const double old = fade;
    fade = rising ? std::min(1.0, fade + step) : std::max(0.0, fade - step);
    // The clamp makes a finished fade report false: 0.95 rising by 0.1 gives 1.0 and true, the
    // next step false.
    return fade != old;
}

Color BlendColor(const Color& from, const Color& to, double t) {
    // For example, 100 to 200 at t = 0.25 gives 125.
    const auto mix = [t](int a, int b) { return int(a * (1.0 - t) + b * t); };
    return Color(mix(from.mRed, to.mRed), mix(from.mGreen, to.mGreen), mix(from.mBlue, to.mBlue), 255);
}

void DrawFaded(Graphics* g, const Image* image, int x, int y, double fade) {
    if (image)
        WithFadeColour(g, fade, [&] { g->DrawImage(image, x, y); });
}

void DrawStretchedFaded(Graphics* g, const Image* image, const Rect& dest, double fade) {
    if (image)
        WithFadeColour(g, fade, [&] { g->DrawImage(image, dest, Rect(0, 0, image->GetWidth(), image->GetHeight())); });
}

void DrawImageBoxFaded(Graphics* g, const Image* image, const Rect& dest, double fade) {
    if (image)
        WithFadeColour(g, fade, [&] { g->DrawImageBox(dest, image); });
}

}  // namespace Sexy
