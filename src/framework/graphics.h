// The drawing context: a destination image with colour, draw mode, colorize flag, font, a float
// translation and a clip rectangle. Fills and lines blend; images are tinted only with colorize on.
#pragma once

#include <string>
#include <vector>

#include "framework/color.h"
#include "framework/image.h"
#include "framework/matrix.h"
#include "framework/rect.h"

namespace Sexy {

class Font;

class Graphics {
public:
    explicit Graphics(Image* dest);
    Graphics(const Graphics&) = default;
    Graphics& operator=(const Graphics&) = default;

    Image* GetDestImage() const { return mDestImage; }

    void SetColor(const Color& color) { mColor = color; }
    const Color& GetColor() const { return mColor; }
    void SetDrawMode(int mode) { mDrawMode = mode; }
    int GetDrawMode() const { return mDrawMode; }
    void SetColorizeImages(bool on) { mColorizeImages = on; }
    bool GetColorizeImages() const { return mColorizeImages; }
    void SetFont(Font* font) { mFont = font; }
    Font* GetFont() const { return mFont; }

    // The clip in destination coordinates, intersected with the destination image.
    void SetClipRect(int x, int y, int w, int h);
    void SetClipRect(const Rect& rect) { SetClipRect(rect.mX, rect.mY, rect.mWidth, rect.mHeight); }
    // Intersects the clip with a rectangle given in translated coordinates.
    void ClipRect(int x, int y, int w, int h);
    void ClearClipRect();
    // The clip in destination coordinates.
    const Rect& GetClipRect() const { return mClipRect; }
    // Saves the state (clip, translation, colour, draw mode, colorize flag, font) on a stack of
    // this context; PopState restores the last saved one (nothing when none is saved).
    void PushState();
    void PopState();
    void Translate(float x, float y) {
        mTransX += x;
        mTransY += y;
    }

    void FillRect(int x, int y, int w, int h);
    void FillRect(const Rect& rect) { FillRect(rect.mX, rect.mY, rect.mWidth, rect.mHeight); }
    // One-pixel outline covering (x, y) to (x + w, y + h).
    void DrawRect(int x, int y, int w, int h);
    // One pixel wide, both end points drawn.
    void DrawLine(int x1, int y1, int x2, int y2);

    void DrawImage(const Image* image, int x, int y);
    void DrawImage(const Image* image, int x, int y, const Rect& srcRect);
    // DrawImage of an image whose every pixel the caller knows to be opaque. Uncoloured in the normal
    // mode its rows are copied, as the blend would write them, and a pending fill of the destination
    // that it covers whole is taken back; otherwise it is DrawImage.
    void DrawOpaqueImage(const Image* image, int x, int y);
    void DrawImageF(const Image* image, float x, float y);
    // The source rectangle scaled into the destination rectangle (filtered).
    void DrawImage(const Image* image, const Rect& destRect, const Rect& srcRect);
    void DrawImageRect(const Image* image, int destX, int destY, int destW, int destH, int srcX, int srcY, int srcW,
                       int srcH) {
        DrawImage(image, Rect(destX, destY, destW, destH), Rect(srcX, srcY, srcW, srcH));
    }
    // Bilinear matrix draw about the source rectangle's centre, plus the translation.
    // Pixel centres lie on integers here: at scale 1 an integer placement of an odd-sized image,
    // or a half-integer one of an even-sized image, copies exactly.
    void DrawImageMatrix(const Image* image, const Matrix3& matrix, float x, float y);
    void DrawImageMatrix(const Image* image, const Matrix3& matrix, const Rect& srcRect, float x, float y);

    // A nine-part image box: the source rectangle is cut into thirds each way; the corners are
    // drawn at their own size, the edges stretched along the sides and the middle both ways to
    // fill `destRect`. A destination smaller than the corners squeezes them evenly.
    void DrawImageBox(const Rect& destRect, const Image* image);
    void DrawImageBox(const Rect& srcRect, const Rect& destRect, const Image* image);

    // Text with its baseline at y, in the current colour and font.
    void DrawString(const std::string& text, int x, int y);

    // Read and written directly by the game's drawing wrapper.
    float mTransX = 0;
    float mTransY = 0;
    Rect mClipRect;

private:
    struct State {
        float mTransX = 0;
        float mTransY = 0;
        Rect mClipRect;
        Color mColor;
        int mDrawMode = kDrawModeNormal;
        bool mColorizeImages = false;
        Font* mFont = nullptr;
    };

    std::vector<State> mStateStack;
    Image* mDestImage = nullptr;
    Color mColor = Color(255, 255, 255, 255);
    int mDrawMode = kDrawModeNormal;
    bool mColorizeImages = false;
    Font* mFont = nullptr;
};

// Prepares the software rasteriser before the first matrix draw. The rasteriser works out its
// steps per draw and keeps no tables, so this does nothing and may be called any number of times.
void InitSoftwareTriangleTable();

}  // namespace Sexy
