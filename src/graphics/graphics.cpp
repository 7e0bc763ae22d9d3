/*
 * Forwards drawing calls to the framework context last handed in, and skips them while there is
 * none. Colour set here may exceed 255 per channel; DrawImageMatrix later reads it back from the
 * context and spreads the excess over additive passes. The tooltip works across draws: ShowToolTip
 * records a request and its starting update, and DrawToolTip, called later in the same draw, turns
 * the updates passed since then into a fade.
 */
#include "graphics/graphics.h"

#include <algorithm>
#include <cmath>

#include "app/board.h"

CGraphics* g_Graphics = nullptr;

namespace {

// Indexed by ETextStyle, so the order here must follow the enum.
constexpr const char* kStyleFonts[ts_count] = {
    "Graphics/Fonts/ComicSansMS12.txt",
    "Graphics/Fonts/ComicSansMS18Bold.txt",
    "Graphics/Fonts/ComicSansMS10Bold.txt",
};

// Tooltip placement relative to the mouse, in pixels.
constexpr int kToolTipEdgeMargin = 32;
constexpr int kToolTipFlipOffset = 12;

bool IsFinite(const CTransform2D& m) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (!std::isfinite(m.At(r, c)))
                return false;
    return true;
}

}  // namespace

CGraphics::CGraphics(CBoardView* view) : view_(view) {
    g_Graphics = this;
    Sexy::InitSoftwareTriangleTable();
    for (int i = 0; i < ts_count; ++i)
        styles_[size_t(i)] = std::make_unique<CTextStyle>(kStyleFonts[i], CColor(255, 255, 255, 255));
}

CGraphics::~CGraphics() {
    // A CGraphics constructed later has taken the pointer over, and it must stay installed when
    // this one goes.
    if (g_Graphics == this)
        g_Graphics = nullptr;
}

void CGraphics::SetColor(const CColor& color) {
    // Channels above 255 are kept: DrawImageMatrix turns them into extra passes. Negative tints mean
    // nothing and become 0.
    if (g_)
        g_->SetColor(
            Sexy::Color(std::max(color.r, 0), std::max(color.g, 0), std::max(color.b, 0), std::max(color.a, 0)));
}

void CGraphics::SetColorizeImages(bool on) {
    if (g_)
        g_->SetColorizeImages(on);
}

void CGraphics::SetDrawMode(int mode) {
    if (g_)
        g_->SetDrawMode(mode);
}

void CGraphics::SetTranslation(float x, float y) {
    if (!g_)
        return;
    g_->mTransX = x;
    g_->mTransY = y;
}

void CGraphics::GetClipRect(int* x, int* y, int* w, int* h) const {
    Sexy::Rect clip = g_ ? g_->mClipRect : Sexy::Rect();
    int tx = g_ ? int(g_->mTransX + 0.5f) : 0;
    int ty = g_ ? int(g_->mTransY + 0.5f) : 0;
    if (x)
        *x = clip.mX - tx;
    if (y)
        *y = clip.mY - ty;
    if (w)
        *w = clip.mWidth;
    if (h)
        *h = clip.mHeight;
}

// Can only narrow the clip. Both rectangles are compared in translated coordinates, then the
// translation is added back with the same rounding as in GetClipRect, so repeated calls do not
// make the clip drift.
void CGraphics::ClipRect(int x, int y, int w, int h) {
    if (!g_)
        return;
    Sexy::Rect current;
    GetClipRect(&current.mX, &current.mY, &current.mWidth, &current.mHeight);
    Sexy::Rect clip = current.Intersection(Sexy::Rect(x, y, w, h));
    int tx = int(g_->mTransX + 0.5f);
    int ty = int(g_->mTransY + 0.5f);
    // An empty intersection stays empty: the framework would widen a zero rectangle to nothing anyway.
    g_->SetClipRect(clip.mX + tx, clip.mY + ty, clip.mWidth, clip.mHeight);
}

void CGraphics::FillRect(int x, int y, int w, int h) {
    if (g_)
        g_->FillRect(x, y, w, h);
}

void CGraphics::DrawLine(int x1, int y1, int x2, int y2) {
    if (g_)
        g_->DrawLine(x1, y1, x2, y2);
}

void CGraphics::DrawRect(int x, int y, int w, int h) {
    if (g_)
        g_->DrawRect(x, y, w, h);
}

void CGraphics::DrawImage(CImage* image, int x, int y) {
    if (g_ && image && image->GetMemoryImage())
        g_->DrawImage(image->GetMemoryImage(), x, y);
}

void CGraphics::DrawImageF(CImage* image, float x, float y) {
    if (g_ && image && image->GetMemoryImage() && std::isfinite(x) && std::isfinite(y))
        g_->DrawImageF(image->GetMemoryImage(), x, y);
}

void CGraphics::DrawImageRect(CImage* image, int destX, int destY, int destW, int destH, int srcX, int srcY, int srcW,
                              int srcH) {
    if (g_ && image && image->GetMemoryImage())
        g_->DrawImageRect(image->GetMemoryImage(), destX, destY, destW, destH, srcX, srcY, srcW, srcH);
}

void CGraphics::DrawImageStretched(CImage* image, int x, int y, int w, int h) {
    if (g_ && image && image->GetMemoryImage())
        g_->DrawImageRect(image->GetMemoryImage(), x, y, w, h, 0, 0, image->GetWidth(), image->GetHeight());
}

// Colour, draw mode and colorizing are saved after the early returns and restored at the end, so
// the caller's context is unchanged. The inner loop spreads the colour excess, the outer one the
// alpha excess, and each alpha pass starts again from the full colour.
void CGraphics::DrawImageMatrix(CImage* image, const CTransform2D& m, float x, float y) {
    if (!g_ || !image || !image->GetMemoryImage() || image->IsEmpty())
        return;
    if (!IsFinite(m) || !std::isfinite(x) || !std::isfinite(y))
        return;
    const Sexy::Color savedColor = g_->GetColor();
    const int savedMode = g_->GetDrawMode();
    const bool savedColorize = g_->GetColorizeImages();
    g_->SetColorizeImages(true);

    // The framework centres pixels on integers. An image of even width (height) has its centre on a
    // pixel edge, so it moves by half a pixel to land on the grid: at scale 1 every image is copied
    // exactly. Each axis is judged by its own size, so an odd-by-even image is not blurred either.
    const float halfX = image->GetWidth() % 2 == 0 ? 0.5f : 0.0f;
    const float halfY = image->GetHeight() % 2 == 0 ? 0.5f : 0.0f;
    // Only the very first draw uses the caller's mode; all later ones add to it, including the
    // first draw of a second alpha pass.
    bool first = true;
    int alpha = savedColor.mAlpha;
    for (int alphaPass = 0; alphaPass < kMaxOverBrightPasses; ++alphaPass) {
        int r = savedColor.mRed, g = savedColor.mGreen, b = savedColor.mBlue;
        for (int pass = 0; pass < kMaxOverBrightPasses; ++pass) {
            if (!first)
                g_->SetDrawMode(Sexy::kDrawModeAdditive);
            g_->SetColor(
                ToSexyColor(CColor(std::min(r, 255), std::min(g, 255), std::min(b, 255), std::min(alpha, 255))));
            g_->DrawImageMatrix(image->GetMemoryImage(), m.matrix, x - halfX, y - halfY);
            first = false;
            // Takes off what this pass has drawn without going below 0. A red of 600 is drawn as
            // 255, 255 and 90; green and blue at 255 are 0 from the second pass on.
            r = std::max(r, 255) - 255;
            g = std::max(g, 255) - 255;
            b = std::max(b, 255) - 255;
            if (r <= 0 && g <= 0 && b <= 0)
                break;
        }
        alpha = std::max(alpha, 255) - 255;
        if (alpha <= 0)
            break;
    }

    g_->SetColorizeImages(savedColorize);
    g_->SetColor(savedColor);
    g_->SetDrawMode(savedMode);
}

// Leaves its colour and font set in the context. The framework wants the baseline, hence the added
// ascent. A text 101 wide starts 50 pixels left of x when centred and 101 when right-aligned.
void CGraphics::DrawString(const std::string& text, CTextStyle* style, int x, int y, int align) {
    if (!g_ || !style || !style->font)
        return;
    g_->SetColor(ToSexyColor(style->color));
    g_->SetFont(style->font.get());
    int offset = 0;
    if (align != ta_left) {
        offset = style->font->StringWidth(text);
        if (align == ta_center)
            offset /= 2;
    }
    g_->DrawString(text, x - offset, y + style->font->GetAscent());
}

CTextStyle* CGraphics::GetTextStyle(int index) const {
    if (index < 0 || index >= ts_count)
        return nullptr;
    return styles_[size_t(index)].get();
}

void CGraphics::SetTextStyleColor(int index, const CColor& color) {
    if (CTextStyle* style = GetTextStyle(index))
        style->color = color;
}

// The request is marked before the comparison, so repeating the same tooltip in each draw keeps it
// visible without restarting its clock. The delay counts view updates, and a new delay with
// unchanged text and colour is ignored.
void CGraphics::ShowToolTip(const std::string& text, const CColor& color, int delay) {
    toolTipShown_ = true;
    if (text == toolTipText_ && !(color != toolTipColor_))
        return;
    toolTipText_ = text;
    toolTipColor_ = color;
    toolTipStart_ = view_ ? view_->GetUpdateCount() : 0;
    toolTipDelay_ = delay;
}

void CGraphics::DrawToolTip() {
    if (!toolTipShown_ || toolTipText_.empty()) {
        // Forgetting the text makes the same tooltip count as new when it is next asked for, so it
        // waits and fades in again.
        toolTipText_.clear();
        return;
    }
    CTextStyle* style = GetTextStyle(ts_normal);
    if (!view_ || !g_ || !style || !style->font)
        return;
    // The tooltip waits one delay, then fades in over the next. A delay of 0 shows it at once.
    float t = 1;
    // With a delay of 20, t is 0 up to update 20, 0.5 at update 30 and 1 from update 40.
    if (toolTipDelay_ > 0)
        t = float(view_->GetUpdateCount() - toolTipStart_) / float(toolTipDelay_) - 1;
    t = std::clamp(t, 0.0f, 1.0f);
    const int fade = int(t * 255);
    if (fade < 1)
        return;

    const int h = style->font->GetHeight();
    const int w = style->font->StringWidth(toolTipText_);
    const int mx = view_->GetLastMouseX(), my = view_->GetLastMouseY();
    // In a view 800 wide, a text 100 wide flips from mouse x 668 on: at 700 it is placed from 588.
    const int px = mx >= view_->GetViewWidth() - w - kToolTipEdgeMargin ? mx - w - kToolTipFlipOffset : mx;
    const int py = my >= view_->GetViewHeight() - h - kToolTipEdgeMargin ? my - h - kToolTipFlipOffset : my;

    g_->SetDrawMode(Sexy::kDrawModeNormal);
    g_->SetColor(Sexy::Color(0, 0, 0, fade / 2));
    g_->FillRect(px + 6, py + 9, w + 8, h + 2);

    CColor textColor = toolTipColor_;
    // Widened to 64 bits because a large alpha times fade could overflow 32.
    textColor.a = int32_t(int64_t(toolTipColor_.a) * fade / 255);
    style->color = textColor;
    DrawString(toolTipText_, style, px + 10, py + 10, ta_left);
    g_->SetColor(ToSexyColor(textColor));
    g_->DrawRect(px + 8, py + 11, w + 3, h - 3);
}
