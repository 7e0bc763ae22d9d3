// Drawing helpers shared by the widgets: fades, faded overlays, colour blends and the built-in font.
//
// A fade is a double 0..1 that a widget's Update moves by a fixed step; an overlay is drawn with
// image colouring on in the colour (255, 255, 255, trunc(fade x 255)).
#pragma once

#include <memory>

#include "framework/color.h"
#include "framework/rect.h"

namespace Sexy {

class Font;
class Graphics;
class Image;

// The process-wide "SansSerif" 10 that widgets without a font of their own draw with.
Font& DefaultWidgetFont();
// A copy of `font` (its Duplicate), or null.
std::unique_ptr<Font> CopyFont(const Font* font);

// The overlay alpha of a fade: trunc(fade x 255), within 0..255.
int FadeAlpha(double fade);
// Moves the fade by `step` towards 1 (`rising`) or 0; returns whether it changed.
bool StepFade(double& fade, double step, bool rising);
// Each of red, green and blue is from x (1 - t) + to x t, truncated; alpha 255.
Color BlendColor(const Color& from, const Color& to, double t);

// The image at (x, y) at the fade's alpha (nothing at alpha 0).
void DrawFaded(Graphics* g, const Image* image, int x, int y, double fade);
// The image stretched over `dest` at the fade's alpha.
void DrawStretchedFaded(Graphics* g, const Image* image, const Rect& dest, double fade);
// The image as a nine-part box over `dest` at the fade's alpha.
void DrawImageBoxFaded(Graphics* g, const Image* image, const Rect& dest, double fade);

}  // namespace Sexy
