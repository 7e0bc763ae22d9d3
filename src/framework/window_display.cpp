#include "framework/window_display.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "framework/copy_span.h"
#include "framework/cursor.h"
#include "framework/window_stretch.h"
#include "platform/text_encoding.h"

namespace Sexy {

struct DDInterface::Backend {
    static constexpr int kCursorCount = kCursorKindCount;

    bool mVideoStarted = false;
    SDL_Window* mWindow = nullptr;
    bool mAdopted = false;
    SDL_Renderer* mRenderer = nullptr;
    SDL_Texture* mTexture = nullptr;
    std::array<SDL_Cursor*, kCursorCount> mCursors{};
    // The software renderer presents the window's own surface; the frame is put there directly.
    bool mSoftware = false;
    // The window surface as last presented into, and what it shows.
    SDL_Surface* mSurface = nullptr;
    void* mSurfacePixels = nullptr;
    int mSurfaceWidth = 0, mSurfaceHeight = 0;
    bool mSurfaceShown = false;
    FrameStretch mStretch;
};

std::array<uint8_t, 256> GammaRamp(int gammaOffset) {
    gammaOffset = std::clamp(gammaOffset, kMinGammaOffset, kMaxGammaOffset);
    std::array<uint8_t, 256> ramp{};
    double exponent = std::pow(2.0, -double(gammaOffset) / double(kMaxGammaOffset));
    for (int i = 0; i < 256; ++i) {
        double value = 255.0 * std::pow(double(i) / 255.0, exponent);
        ramp[size_t(i)] = uint8_t(std::clamp(int(std::lround(value)), 0, 255));
    }
    return ramp;
}

namespace {

// The desktop of the display that shows the window (the first display before there is a window).
SDL_Rect DesktopBounds(SDL_Window* window) {
    SDL_Rect bounds{0, 0, 0, 0};
    const int display = window ? std::max(SDL_GetWindowDisplayIndex(window), 0) : 0;
    if (SDL_GetDisplayBounds(display, &bounds) != 0)
        bounds = SDL_Rect{0, 0, 0, 0};
    return bounds;
}

// The frame is opaque, so its pixels are also pixels of a format without alpha and with the
// channels in the same places. A window of that format takes them from a texture of its own format
// by a plain copy, where any other texture format is converted pixel by pixel at every present.
Uint32 TextureFormat(SDL_Window* window) {
    return SDL_GetWindowPixelFormat(window) == SDL_PIXELFORMAT_RGB888 ? SDL_PIXELFORMAT_RGB888
                                                                      : SDL_PIXELFORMAT_ARGB8888;
}

}  // namespace

DDInterface::DDInterface() : mBackend(std::make_unique<Backend>()) {
    mGammaRamp = GammaRamp(0);
}

DDInterface::~DDInterface() {
    Shutdown();
}

bool DDInterface::Init(const Config& config) {
    Shutdown();
    mConfig = config;
    mConfig.mWidth = std::max(config.mWidth, 1);
    mConfig.mHeight = std::max(config.mHeight, 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "display: no video system (%s); running without a window\n", SDL_GetError());
        mScreen.Create(mConfig.mWidth, mConfig.mHeight);
        return false;
    }
    mBackend->mVideoStarted = true;
    // A stored size comes from a settings file that anyone may have written: an own window is never
    // made larger than the desktop, whose frame would only be memory that no one sees.
    if (const SDL_Rect desktop = DesktopBounds(nullptr); config.mHostWindow == 0 && desktop.w > 0 && desktop.h > 0) {
        mConfig.mWidth = std::min(mConfig.mWidth, desktop.w);
        mConfig.mHeight = std::min(mConfig.mHeight, desktop.h);
    }
    mScreen.Create(mConfig.mWidth, mConfig.mHeight);

    SDL_Window* window = nullptr;
    if (config.mHostWindow != 0) {
        window = SDL_CreateWindowFrom(reinterpret_cast<const void*>(uintptr_t(config.mHostWindow)));
        mBackend->mAdopted = window != nullptr;
    } else {
        Uint32 flags = SDL_WINDOW_SHOWN;
        if (config.mResizable)
            flags |= SDL_WINDOW_RESIZABLE;
        if (!config.mWindowed)
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        int x = config.mX >= 0 ? config.mX : int(SDL_WINDOWPOS_CENTERED);
        int y = config.mY >= 0 ? config.mY : int(SDL_WINDOWPOS_CENTERED);
        int width = mScreen.GetWidth(), height = mScreen.GetHeight();
        // Full screen is the window manager's to grant. Where none runs, the window keeps the place and size it was
        // made with while SDL presents at the desktop's: a full screen window is made over the desktop.
        if (const SDL_Rect desktop = DesktopBounds(nullptr); !config.mWindowed && desktop.w > 0 && desktop.h > 0) {
            x = desktop.x;
            y = desktop.y;
            width = desktop.w;
            height = desktop.h;
        }
        window = SDL_CreateWindow(platform::Cp1252ToUtf8(config.mCaption).c_str(), x, y, width, height, flags);
    }
    if (!window) {
        std::fprintf(stderr, "display: no window (%s); running without one\n", SDL_GetError());
        return false;
    }
    mBackend->mWindow = window;
    if (!mBackend->mAdopted && config.mMinWidth > 0 && config.mMinHeight > 0)
        SDL_SetWindowMinimumSize(window, config.mMinWidth, config.mMinHeight);
    if (mBackend->mAdopted)
        SDL_SetWindowTitle(window, platform::Cp1252ToUtf8(config.mCaption).c_str());
    // The frame is drawn in software already: presenting it needs no graphics driver, neither
    // for the renderer nor for the window surface below it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    mBackend->mRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!mBackend->mRenderer)
        mBackend->mRenderer = SDL_CreateRenderer(window, -1, 0);
    if (!mBackend->mRenderer)
        std::fprintf(stderr, "display: no renderer (%s); frames are not shown\n", SDL_GetError());
    SDL_RendererInfo info{};
    mBackend->mSoftware = mBackend->mRenderer && SDL_GetRendererInfo(mBackend->mRenderer, &info) == 0 &&
                          (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    RecreateTexture();
    SetCursor(mCursor);
    return true;
}

void DDInterface::Shutdown() {
    Backend& b = *mBackend;
    if (b.mTexture)
        SDL_DestroyTexture(b.mTexture);
    if (b.mRenderer)
        SDL_DestroyRenderer(b.mRenderer);
    for (SDL_Cursor*& cursor : b.mCursors) {
        if (cursor)
            SDL_FreeCursor(cursor);
        cursor = nullptr;
    }
    // An adopted window belongs to the host: SDL only lets go of it.
    if (b.mWindow)
        SDL_DestroyWindow(b.mWindow);
    if (b.mVideoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    b = Backend{};
}

bool DDInterface::HasWindow() const {
    return mBackend->mWindow != nullptr;
}

void DDInterface::RecreateTexture() {
    Backend& b = *mBackend;
    b.mSurfaceShown = false;
    if (b.mTexture)
        SDL_DestroyTexture(b.mTexture);
    b.mTexture = nullptr;
    if (!b.mRenderer)
        return;
    b.mTexture = SDL_CreateTexture(b.mRenderer, TextureFormat(b.mWindow), SDL_TEXTUREACCESS_STREAMING,
                                   mScreen.GetWidth(), mScreen.GetHeight());
    if (b.mTexture)
        SDL_SetTextureBlendMode(b.mTexture, SDL_BLENDMODE_NONE);
    // Letterboxes the frame in a full screen of another size; mouse positions arrive in frame
    // coordinates.
    SDL_RenderSetLogicalSize(b.mRenderer, mScreen.GetWidth(), mScreen.GetHeight());
}

void DDInterface::Reconfigure(int width, int height, bool windowed, int x, int y) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    mConfig.mWidth = width;
    mConfig.mHeight = height;
    mConfig.mWindowed = windowed;
    mScreen.Create(width, height);
    Backend& b = *mBackend;
    if (b.mWindow && !b.mAdopted) {
        const bool wasFullScreen = (SDL_GetWindowFlags(b.mWindow) & SDL_WINDOW_FULLSCREEN) != 0;
        if (windowed) {
            SDL_SetWindowFullscreen(b.mWindow, 0);
            SDL_SetWindowSize(b.mWindow, width, height);
            if (wasFullScreen)
                SDL_SetWindowPosition(b.mWindow, x >= 0 ? x : int(SDL_WINDOWPOS_CENTERED),
                                      y >= 0 ? y : int(SDL_WINDOWPOS_CENTERED));
        } else {
            // As in Init: the window covers the desktop itself, with or without a window manager.
            if (const SDL_Rect desktop = DesktopBounds(b.mWindow); !wasFullScreen && desktop.w > 0 && desktop.h > 0) {
                SDL_SetWindowPosition(b.mWindow, desktop.x, desktop.y);
                SDL_SetWindowSize(b.mWindow, desktop.w, desktop.h);
            }
            SDL_SetWindowFullscreen(b.mWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
    }
    RecreateTexture();
}

void DDInterface::ResizeFrame(int width, int height) {
    mConfig.mWidth = std::max(width, 1);
    mConfig.mHeight = std::max(height, 1);
    mScreen.Create(mConfig.mWidth, mConfig.mHeight);
    RecreateTexture();
}

bool DDInterface::PresentIntoWindowSurface(Repaint repaint) {
    Backend& b = *mBackend;
    const int width = mScreen.GetWidth(), height = mScreen.GetHeight();
    if (!b.mSoftware || width < 2 || height < 2)
        return false;
    SDL_Surface* surface = SDL_GetWindowSurface(b.mWindow);
    // The frame's pixels are the surface's only in a format of 32 bits with the channels in its places.
    if (!surface || SDL_MUSTLOCK(surface) || surface->pitch % 4 != 0 ||
        (surface->format->format != SDL_PIXELFORMAT_RGB888 && surface->format->format != SDL_PIXELFORMAT_ARGB8888))
        return false;
    const bool whole = repaint == Repaint::kWhole || !b.mSurfaceShown || surface != b.mSurface ||
                       surface->pixels != b.mSurfacePixels || surface->w != b.mSurfaceWidth ||
                       surface->h != b.mSurfaceHeight;
    if (whole) {
        // The bars around a letterboxed frame, as the renderer clears them.
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, 255));
        b.mStretch.Reset();
        b.mSurface = surface;
        b.mSurfacePixels = surface->pixels;
        b.mSurfaceWidth = surface->w;
        b.mSurfaceHeight = surface->h;
        b.mSurfaceShown = true;
    }
    const std::vector<Rect>& written =
        b.mStretch.Stretch(mScreen.GetBits(), width, height, mGammaOffset != 0 ? &mGammaRamp : nullptr,
                           static_cast<uint32_t*>(surface->pixels), surface->pitch / 4,
                           LetterboxRect(width, height, surface->w, surface->h));
    if (whole) {
        SDL_UpdateWindowSurface(b.mWindow);
    } else if (!written.empty()) {
        std::vector<SDL_Rect> rects;
        rects.reserve(written.size());
        for (const Rect& r : written)
            rects.push_back(SDL_Rect{r.mX, r.mY, r.mWidth, r.mHeight});
        SDL_UpdateWindowSurfaceRects(b.mWindow, rects.data(), int(rects.size()));
    }
    return true;
}

void DDInterface::Present(Repaint repaint) {
    if (PresentIntoWindowSurface(repaint))
        return;
    Backend& b = *mBackend;
    // The renderer writes the whole window surface below.
    b.mSurfaceShown = false;
    if (!b.mTexture)
        return;
    void* texturePixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(b.mTexture, nullptr, &texturePixels, &pitch) != 0)
        return;
    const int width = mScreen.GetWidth();
    for (int y = 0; y < mScreen.GetHeight(); ++y) {
        const uint32_t* from = mScreen.GetBits() + size_t(y) * size_t(width);
        auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(texturePixels) + size_t(y) * size_t(pitch));
        if (mGammaOffset == 0) {
            CopySpan(to, from, width);
        } else {
            for (int x = 0; x < width; ++x)
                to[x] = PresentedColor(from[x]);
        }
    }
    SDL_UnlockTexture(b.mTexture);
    // Only a window of another size than the frame shows the bars around the letterboxed frame.
    int outputWidth = 0, outputHeight = 0;
    const bool scaled = SDL_GetRendererOutputSize(b.mRenderer, &outputWidth, &outputHeight) != 0 ||
                        outputWidth != mScreen.GetWidth() || outputHeight != mScreen.GetHeight();
    if (scaled) {
        SDL_SetRenderDrawColor(b.mRenderer, 0, 0, 0, 255);
        SDL_RenderClear(b.mRenderer);
    }
    // A scaled frame is filtered, or thin strokes vanish from a smaller window; a frame of the
    // window's own size reaches it pixel for pixel.
    SDL_SetTextureScaleMode(b.mTexture, scaled ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_RenderCopy(b.mRenderer, b.mTexture, nullptr, nullptr);
    SDL_RenderPresent(b.mRenderer);
}

uint32_t DDInterface::PresentedColor(uint32_t argb) const {
    return ThroughRamp(argb, mGammaRamp);
}

void DDInterface::SetWindowSize(int width, int height) {
    if (mBackend->mWindow && width > 0 && height > 0)
        SDL_SetWindowSize(mBackend->mWindow, width, height);
}

void DDInterface::SetCaption(const std::string& captionCp1252) {
    mConfig.mCaption = captionCp1252;
    if (mBackend->mWindow)
        SDL_SetWindowTitle(mBackend->mWindow, platform::Cp1252ToUtf8(captionCp1252).c_str());
}

void DDInterface::SetGammaOffset(int gammaOffset) {
    mGammaOffset = std::clamp(gammaOffset, kMinGammaOffset, kMaxGammaOffset);
    mGammaRamp = GammaRamp(mGammaOffset);
    mBackend->mSurfaceShown = false;
}

void DDInterface::SetCursor(int cursorKind) {
    mCursor = cursorKind;
    Backend& b = *mBackend;
    if (!b.mWindow || cursorKind < 0 || cursorKind >= Backend::kCursorCount)
        return;
    static constexpr SDL_SystemCursor kShapes[Backend::kCursorCount] = {
        SDL_SYSTEM_CURSOR_ARROW,    // pointer
        SDL_SYSTEM_CURSOR_HAND,     // hand
        SDL_SYSTEM_CURSOR_SIZEALL,  // dragging
        SDL_SYSTEM_CURSOR_IBEAM,    // text
    };
    SDL_Cursor*& cursor = b.mCursors[size_t(cursorKind)];
    if (!cursor)
        cursor = SDL_CreateSystemCursor(kShapes[cursorKind]);
    if (cursor)
        SDL_SetCursor(cursor);
}

std::vector<DisplayMode> DDInterface::GetDisplayModes() const {
    std::vector<DisplayMode> modes;
    if (!mBackend->mVideoStarted)
        return modes;
    int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(0, i, &mode) == 0)
            modes.push_back({mode.w, mode.h, mode.refresh_rate});
    }
    return modes;
}

int DDInterface::GetRefreshRate() const {
    if (!mBackend->mWindow)
        return 0;
    const int display = SDL_GetWindowDisplayIndex(mBackend->mWindow);
    SDL_DisplayMode mode;
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0)
        return 0;
    return std::max(mode.refresh_rate, 0);
}

ScreenMetrics DDInterface::GetScreenMetrics() const {
    ScreenMetrics metrics;
    SDL_DisplayMode desktop;
    if (mBackend->mVideoStarted && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        metrics.mScreenWidth = desktop.w;
        metrics.mScreenHeight = desktop.h;
    } else {
        metrics.mScreenWidth = mScreen.GetWidth();
        metrics.mScreenHeight = mScreen.GetHeight();
    }
    int top = 0, left = 0, bottom = 0, right = 0;
    if (mBackend->mWindow && SDL_GetWindowBordersSize(mBackend->mWindow, &top, &left, &bottom, &right) == 0) {
        metrics.mFrameWidth = left;
        metrics.mFrameHeight = top;
    }
    return metrics;
}

Point DDInterface::GetWindowPosition() const {
    Point pos{-1, -1};
    if (mBackend->mWindow)
        SDL_GetWindowPosition(mBackend->mWindow, &pos.mX, &pos.mY);
    return pos;
}

uint32_t DDInterface::GetWindowEventId() const {
    return mBackend->mWindow ? SDL_GetWindowID(mBackend->mWindow) : 0;
}

uint64_t DDInterface::GetNativeWindow() const {
    if (!mBackend->mWindow)
        return 0;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(mBackend->mWindow, &info))
        return 0;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem == SDL_SYSWM_X11)
        return uint64_t(info.info.x11.window);
#endif
    return 0;
}

}  // namespace Sexy
