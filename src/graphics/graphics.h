// The game's drawing context: a thin wrapper over the framework's, with the game's three text
// styles, over-bright colours drawn in extra additive passes, and the room view's tooltip.
//
// Every draw handler first hands in its framework context with SetGraphics. Outside a draw (no
// context yet) every drawing operation does nothing, so code may reach g_Graphics at any time.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "data/color.h"
#include "framework/graphics.h"
#include "graphics/image.h"
#include "graphics/text_style.h"
#include "graphics/transform2d.h"

class CBoardView;

// Text style indices.
enum ETextStyle { ts_normal = 0, ts_big_bold = 1, ts_small_bold = 2, ts_count = 3 };

// Text alignment of DrawString: the left edge, the centre or the right edge lies at x.
enum ETextAlign { ta_left = -1, ta_center = 0, ta_right = 1 };

class CGraphics {
public:
    // Sets g_Graphics to itself. The view is observed, not owned (null allowed: no tooltip).
    explicit CGraphics(CBoardView* view);
    CGraphics(const CGraphics&) = delete;
    CGraphics& operator=(const CGraphics&) = delete;
    virtual ~CGraphics();

    void SetGraphics(Sexy::Graphics* g) { g_ = g; }
    Sexy::Graphics* GetGraphics() const { return g_; }

    void SetColor(const CColor& color);
    void SetColorizeImages(bool on);
    void SetDrawMode(int mode);
    void SetTranslation(float x, float y);
    // The clip in translated coordinates.
    void GetClipRect(int* x, int* y, int* w, int* h) const;
    void ClipRect(int x, int y, int w, int h);

    void FillRect(int x, int y, int w, int h);
    void DrawLine(int x1, int y1, int x2, int y2);
    void DrawRect(int x, int y, int w, int h);
    void DrawImage(CImage* image, int x, int y);
    void DrawImageF(CImage* image, float x, float y);
    void DrawImageRect(CImage* image, int destX, int destY, int destW, int destH, int srcX, int srcY, int srcW,
                       int srcH);
    void DrawImageStretched(CImage* image, int x, int y, int w, int h);
    // Draws once per 255 of each colour channel above 255 (later passes additive). A matrix or
    // position that is not finite draws nothing.
    void DrawImageMatrix(CImage* image, const CTransform2D& m, float x, float y);
    // y is the top of the text; align as ETextAlign.
    void DrawString(const std::string& text, CTextStyle* style, int x, int y, int align);

    CTextStyle* GetTextStyle(int index) const;
    void SetTextStyleColor(int index, const CColor& color);

    // Asks for a tooltip in this draw; the fade restarts only when text or colour change.
    void ShowToolTip(const std::string& text, const CColor& color, int delay);
    // The room view clears the request at the start of each draw.
    void ClearToolTipRequest() { toolTipShown_ = false; }
    void DrawToolTip();
    const std::string& GetToolTipText() const { return toolTipText_; }

    // Upper bound of the passes per loop of DrawImageMatrix: colours far above 255 saturate anyway.
    static constexpr int kMaxOverBrightPasses = 8;

private:
    Sexy::Graphics* g_ = nullptr;
    std::array<std::unique_ptr<CTextStyle>, ts_count> styles_;
    std::string toolTipText_;
    CColor toolTipColor_;
    int toolTipStart_ = -1;
    bool toolTipShown_ = false;
    int toolTipDelay_ = 0;
    CBoardView* view_ = nullptr;
};

extern CGraphics* g_Graphics;
