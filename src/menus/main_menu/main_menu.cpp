// The main menu holder: the dialog's life on the room view, the background and the menu music.
#include "menus/main_menu/main_menu.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/board.h"
#include "app/picture_puzzle.h"
#include "app/settings.h"
#include "app/sound/sound_system.h"
#include "framework/blend.h"
#include "framework/copy_span.h"
#include "framework/image.h"
#include "framework/raster.h"
#include "framework/widget_manager.h"
#include "graphics/graphics.h"
#include "graphics/sprite_set.h"
#include "menus/main_menu/main_dlg.h"

CMainMenu* g_MainMenu = nullptr;

namespace {

constexpr const char* kMenuMusic = "Music/menu.ogg";
constexpr const char* kBackgroundFolder = "Graphics/Menu/background";
// Behind a menu without a background picture.
const CColor kFlatBackground(29, 54, 74, 255);

// The background's frame count and picture size are taken on the first draw and kept for the rest
// of the run (taken again only for another background set).
struct SBackgroundMetrics {
    const CSpriteSet* measured = nullptr;
    bool taken = false;
    int frameCount = 0;
    bool hasFrames = false;
    float width = 0;
    float height = 0;
};
SBackgroundMetrics g_BackgroundMetrics;

// What a stretch leaves in the pixels it does not touch: a filtered sample of alpha 0 is always
// 0x00000000, so no sample equals it.
constexpr uint32_t kUntouched = 0x00FFFFFFu;

// The cross-fade compares its two pictures in pieces of this many pixels of a row, which start at
// multiples of it.
constexpr int kFadePiece = 64;

int FadePiecesOfRow(int width) {
    return (width + kFadePiece - 1) / kFadePiece;
}

// Calls visit(pixel, piece, count) for each piece of the rows of `area` in a screen `width` pixels
// wide: `count` pixels from the index `pixel`, cut at multiples of kFadePiece, and the index of the
// piece among all rows' pieces.
template <typename Visit>
void ForEachFadePiece(const Sexy::Rect& area, int width, Visit&& visit) {
    const size_t pieces = size_t(FadePiecesOfRow(width));
    for (int row = area.mY; row < area.mY + area.mHeight; ++row)
        for (int left = area.mX; left < area.mX + area.mWidth;) {
            const int piece = left / kFadePiece;
            const int right = std::min((piece + 1) * kFadePiece, area.mX + area.mWidth);
            visit(size_t(row) * size_t(width) + size_t(left), size_t(row) * pieces + size_t(piece), right - left);
            left = right;
        }
}

// The smallest rectangle holding every pixel that differs from kUntouched.
Sexy::Rect TouchedRect(const Sexy::MemoryImage& image) {
    const int w = image.GetWidth(), h = image.GetHeight();
    int left = w, right = 0, top = h, bottom = 0;
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = image.GetBits() + size_t(y) * size_t(w);
        const auto touched = [](uint32_t p) { return p != kUntouched; };
        const uint32_t* first = std::find_if(row, row + w, touched);
        if (first == row + w)
            continue;
        const uint32_t* last =
            std::find_if(std::make_reverse_iterator(row + w), std::make_reverse_iterator(row), touched).base();
        left = std::min(left, int(first - row));
        right = std::max(right, int(last - row));
        top = std::min(top, y);
        bottom = y + 1;
    }
    return top < bottom ? Sexy::Rect(left, top, right - left, bottom - top) : Sexy::Rect(0, 0, 0, 0);
}

}  // namespace

// A frame of the background as a stretch onto the screen leaves it: the sample of every pixel the
// stretch touches, and the rectangle of those pixels (an axis-aligned draw touches a rectangle).
// Blending the samples gives the very pixels of stretching the frame again, for the cost of a blit;
// the frames are never drawn into.
struct CMainMenu::SStretchedFrame {
    const Sexy::Image* frame = nullptr;
    Sexy::Rect place, clip;
    float transX = 0, transY = 0;
    Sexy::MemoryImage samples;
    Sexy::Rect touched;
    // Every touched sample is opaque: a plain copy of them covers whatever the screen held there.
    bool opaque = false;
    int64_t lastUse = 0;
    // Which stretch the samples are: a new number whenever they are made again.
    int64_t made = 0;
};

CMainMenu::CMainMenu(CBoard* board, CSpriteSet* background) : mBoard(board), mBackground(background) {
    g_MainMenu = this;
}

CMainMenu::~CMainMenu() {
    Release();
    if (g_MainMenu == this)
        g_MainMenu = nullptr;
}

std::unique_ptr<CMainMenu> CreateMainMenu(CBoard* board) {
    CSpriteSet* background = g_SpriteSetCache ? g_SpriteSetCache->LoadDirectory(kBackgroundFolder) : nullptr;
    return std::make_unique<CMainMenu>(board, background);
}

void CMainMenu::DetachDialog() {
    if (!mShown)
        return;
    mShown = false;
    if (mBoard)
        mBoard->RemoveWidget(mDialog.get());
}

void CMainMenu::Show() {
    if (mShown)
        return;
    mShown = true;
    if (!mDialog)
        mDialog = std::make_unique<CMainDlg>(this);
    if (mBoard)
        mBoard->AddWidget(mDialog.get());
}

void CMainMenu::Open() {
    Show();
    mDialog->Open(nullptr);
    mUpdateCounter = 0;
}

void CMainMenu::HideDialog() {
    if (mDialog)
        mDialog->SetVisible(false);
}

void CMainMenu::GoToCampaignMap() {
    DetachDialog();
    if (!mBoard)
        return;
    if (Sexy::WidgetManager* manager = mBoard->GetWidgetManager())
        manager->SetFocus(mBoard);
    mBoard->SetMode(sm_campaign);
}

void CMainMenu::Quit() {
    DetachDialog();
    if (mBoard)
        mBoard->SetMode(sm_quit);
}

void CMainMenu::StartPicturePuzzle(const std::string& imageFile, const std::string& bonusKey, int gridX, int gridY) {
    HideDialog();
    g_PuzzleGridX = gridX;
    g_PuzzleGridY = gridY;
    g_PuzzleImageFile = imageFile;
    g_PuzzleBonusKey = bonusKey;
    if (mBoard)
        mBoard->SetMode(sm_puzzle);
}

void CMainMenu::Release() {
    DetachDialog();
    for (auto& stretched : mStretched)
        stretched.reset();
    if (mBackground && g_SpriteSetCache)
        g_SpriteSetCache->Release(mBackground, false);
    mBackground = nullptr;
    mDialog.reset();
}

void CMainMenu::Enter(int /*previousMode*/) {
    Open();
}

void CMainMenu::ViewResized() {
    if (mShown && mDialog)
        mDialog->LayoutPage();
}

void CMainMenu::Update() {
    ++mUpdateCounter;
    // Asked on every update: the music that already plays goes on, and a volume of 0 stops it.
    if (g_SoundSystem && g_Settings)
        g_SoundSystem->PlayMusic(kMenuMusic, true, g_Settings->musicVolume);
    // A still background causes no redraws of its own.
    if (mBackground && mBackground->GetFramesCount() >= 2 && mBoard)
        mBoard->MarkDirty();
}

void CMainMenu::Draw(Sexy::Graphics* /*g*/) {
    SBackgroundMetrics& metrics = g_BackgroundMetrics;
    if (!metrics.taken || metrics.measured != mBackground) {
        metrics = SBackgroundMetrics{};
        metrics.taken = true;
        metrics.measured = mBackground;
        metrics.frameCount = mBackground ? mBackground->GetFramesCount() : 0;
        metrics.hasFrames = metrics.frameCount != 0;
        if (metrics.hasFrames) {
            if (const CImage* first = mBackground->GetFrame(0)) {
                metrics.width = float(first->GetWidth());
                metrics.height = float(first->GetHeight());
            }
        }
    }
    if (mDialog && !mDialog->mVisible)
        mDialog->SetVisible(true);
    if (!g_Graphics || !mBoard)
        return;

    const int viewWidth = mBoard->mWidth;
    const int viewHeight = mBoard->mHeight;
    if (!metrics.hasFrames || !mBackground || metrics.width <= 0 || metrics.height <= 0) {
        g_Graphics->SetColor(kFlatBackground);
        g_Graphics->FillRect(0, 0, viewWidth, viewHeight);
        return;
    }

    // Each frame lasts 50 updates; the overlay rises to half opacity at the midpoint, where the
    // two frames swap roles, so the picture cross-fades linearly from one frame to the next.
    const int n = metrics.frameCount;
    const float t = n >= 2 ? float(mUpdateCounter % (kUpdatesPerFrame * n)) * 0.02f : 0.0f;
    const int i = int(t);
    const float f = t - float(i);
    const int next = (i + 1) % n;
    const int baseFrame = f > 0.5f ? next : i;
    const int overlayFrame = f > 0.5f ? i : next;
    const float alpha = f < 1.0f - f ? f : 1.0f - f;

    // "Cover": the picture fills the view and overflows it on one axis, centred.
    const float w0 = metrics.width;
    const float h0 = metrics.height;
    int x = 0, y = 0, w = viewWidth, h = viewHeight;
    if (w0 / h0 > float(viewWidth) / float(viewHeight)) {
        w = int(float(viewHeight) / h0 * w0);
        x = (viewWidth - w) / 2;
    } else {
        h = int(float(viewWidth) / w0 * h0);
        y = (viewHeight - h) / 2;
    }

    CImage* base = mBackground->GetFrame(baseFrame);
    CImage* overlay = mBackground->GetFrame(overlayFrame);
    const int fade = int(alpha * 255.0f);
    if (base && overlay && CrossFade(base, overlay, x, y, w, h, fade))
        return;
    if (base)
        DrawStretched(base, x, y, w, h);
    if (overlay) {
        g_Graphics->SetColorizeImages(true);
        g_Graphics->SetColor(CColor(255, 255, 255, fade));
        DrawStretched(overlay, x, y, w, h);
        g_Graphics->SetColorizeImages(false);
    }
}

// The kept stretch of a frame at a place on the screen, made when the frame comes into the
// cross-fade or the screen, its place, clip or translation change. Null where the frame is drawn
// as it is: at its own size a frame is copied, which costs no more than blending its samples would.
CMainMenu::SStretchedFrame* CMainMenu::Stretched(CImage* image, int x, int y, int w, int h) {
    Sexy::Graphics* g = g_Graphics->GetGraphics();
    Sexy::Image* screen = g ? g->GetDestImage() : nullptr;
    const Sexy::Image* frame = image ? image->GetMemoryImage() : nullptr;
    if (!screen || !frame || (w == frame->GetWidth() && h == frame->GetHeight()))
        return nullptr;
    const Sexy::Rect place(x, y, w, h);
    const auto fits = [&](const SStretchedFrame& s) {
        return s.frame == frame && s.place == place && s.clip == g->mClipRect && s.transX == g->mTransX &&
               s.transY == g->mTransY && s.samples.GetWidth() == screen->GetWidth() &&
               s.samples.GetHeight() == screen->GetHeight();
    };
    auto found = std::find_if(mStretched.begin(), mStretched.end(), [&](const auto& s) { return s && fits(*s); });
    if (found == mStretched.end()) {
        found = std::min_element(mStretched.begin(), mStretched.end(), [](const auto& a, const auto& b) {
            return (a ? a->lastUse : -1) < (b ? b->lastUse : -1);
        });
        if (!*found)
            *found = std::make_unique<SStretchedFrame>();
        SStretchedFrame& s = **found;
        s.frame = frame;
        s.place = place;
        s.clip = g->mClipRect;
        s.transX = g->mTransX;
        s.transY = g->mTransY;
        s.made = ++mStretchedUses;
        // The samples of the frame this one held are written over: a screen's worth of memory is
        // not taken and given back twice a second.
        if (s.samples.GetWidth() != screen->GetWidth() || s.samples.GetHeight() != screen->GetHeight())
            s.samples.Create(screen->GetWidth(), screen->GetHeight());
        std::fill_n(s.samples.GetBits(), size_t(screen->GetWidth()) * size_t(screen->GetHeight()), kUntouched);
        // The same stretch as the screen's, clip and translation included, so every sample is the one
        // the screen's stretch would blend.
        Sexy::Graphics sampler(&s.samples);
        sampler.mTransX = g->mTransX;
        sampler.mTransY = g->mTransY;
        sampler.mClipRect = g->mClipRect;
        sampler.DrawImage(frame, place, Sexy::Rect(0, 0, frame->GetWidth(), frame->GetHeight()));
        s.touched = TouchedRect(s.samples);
        s.opaque = !s.touched.IsEmpty() && Sexy::IsOpaque(s.samples, s.touched);
    }
    SStretchedFrame& s = **found;
    s.lastUse = ++mStretchedUses;
    return &s;
}

// As g_Graphics->DrawImageStretched, through the frame's kept samples.
void CMainMenu::DrawStretched(CImage* image, int x, int y, int w, int h) {
    SStretchedFrame* kept = Stretched(image, x, y, w, h);
    if (!kept) {
        g_Graphics->DrawImageStretched(image, x, y, w, h);
        return;
    }
    const SStretchedFrame& s = *kept;
    Sexy::Graphics* g = g_Graphics->GetGraphics();
    Sexy::Image& screen = *g->GetDestImage();
    if (s.opaque && !g->GetColorizeImages() && g->GetDrawMode() == Sexy::kDrawModeNormal)
        Sexy::CoverPendingFill(screen, s.touched.Intersection(g->mClipRect));
    Sexy::BlitRect(screen, g->mClipRect, s.samples, s.touched, s.touched.mX, s.touched.mY,
                   g->GetColorizeImages() ? Sexy::Tint(g->GetColor()) : Sexy::Tint(), g->GetDrawMode());
}

// The base frame and the overlay at `fade` over it in one pass. Both cover the same pixels and are
// opaque, so the base is copied, and where the two agree the fade gives the base's own pixels:
// only the pieces where they differ are blended, the very pixels of drawing one over the other.
// False where this does not apply; the frames are then drawn one after the other.
bool CMainMenu::CrossFade(CImage* base, CImage* overlay, int x, int y, int w, int h, int fade) {
    Sexy::Graphics* g = g_Graphics->GetGraphics();
    if (!g || g->GetColorizeImages() || g->GetDrawMode() != Sexy::kDrawModeNormal)
        return false;
    const SStretchedFrame* under = Stretched(base, x, y, w, h);
    const SStretchedFrame* over = Stretched(overlay, x, y, w, h);
    if (!under || !over || under == over || !under->opaque || !over->opaque || under->touched != over->touched)
        return false;
    Sexy::Image& screen = *g->GetDestImage();
    const Sexy::Rect drawn = under->touched.Intersection(g->mClipRect).Intersection(Sexy::Bounds(screen));
    Sexy::CoverPendingFill(screen, drawn);
    if (drawn.IsEmpty())
        return true;
    const int width = screen.GetWidth();
    const uint32_t* a = under->samples.GetBits();
    const uint32_t* b = over->samples.GetBits();
    const std::array<int64_t, 2> pair = {std::min(under->made, over->made), std::max(under->made, over->made)};
    if (mFadeDiffersOf != pair) {
        // Found once for each pair of frames, over every piece they touch.
        mFadeDiffersOf = pair;
        mFadeDiffers.assign(size_t(screen.GetHeight()) * size_t(FadePiecesOfRow(width)), 0);
        ForEachFadePiece(under->touched, width, [&](size_t pixel, size_t piece, int count) {
            mFadeDiffers[piece] = std::memcmp(a + pixel, b + pixel, size_t(count) * sizeof(uint32_t)) != 0;
        });
    }
    uint32_t* out = screen.GetBits();
    const uint32_t alpha = uint32_t(std::clamp(fade, 0, 255));
    ForEachFadePiece(drawn, width, [&](size_t pixel, size_t piece, int count) {
        Sexy::CopySpan(out + pixel, a + pixel, count);
        if (mFadeDiffers[piece])
            Sexy::FadeOpaqueSpan(out + pixel, b + pixel, count, alpha);
    });
    return true;
}

bool CMainMenu::MouseWheel(int delta) {
    if (mDialog)
        mDialog->MouseWheel(delta, false, false, false);
    return true;
}

bool CMainMenu::KeyDown(int key, bool shift, bool control, bool alt) {
    if (mDialog)
        mDialog->KeyDown(key, shift, control, alt);
    return true;
}

bool CMainMenu::KeyUp(int key, bool shift, bool control, bool alt) {
    if (mDialog)
        mDialog->KeyUp(key, shift, control, alt);
    return true;
}
