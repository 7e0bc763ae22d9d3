// The display: the window (opened, or adopted from a host by its X11 window id), the frame that
// everything is drawn into in software, and its presentation with the software gamma ramp.
// Without a usable video system the display is headless: the frame exists, nothing is shown.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/image.h"
#include "framework/rect.h"

namespace Sexy {

struct DisplayMode {
    int mWidth = 0;
    int mHeight = 0;
    int mRefreshRate = 0;
    bool operator==(const DisplayMode&) const = default;
};

struct ScreenMetrics {
    int mScreenWidth = 0;
    int mScreenHeight = 0;
    // Thickness of the window frame beside and above the client area.
    int mFrameWidth = 0;
    int mFrameHeight = 0;
};

// The gamma offset runs from kMinGammaOffset (darkest) over 0 (unchanged) to kMaxGammaOffset.
inline constexpr int kMinGammaOffset = -30000;
inline constexpr int kMaxGammaOffset = 30000;
// The channel ramp of an offset: the exponent 2^(-offset / 30000) applied to each channel.
std::array<uint8_t, 256> GammaRamp(int gammaOffset);

class DDInterface {
public:
    struct Config {
        int mWidth = 800;
        int mHeight = 600;
        bool mWindowed = true;
        // Preferred top-left corner of an own window; negative centres it.
        int mX = -1;
        int mY = -1;
        // An X11 window to draw into instead of opening one; 0 for none.
        uint64_t mHostWindow = 0;
        std::string mCaption;  // Windows-1252
        bool mResizable = true;
        // The smallest size an own window offers the window manager; 0 for no limit.
        int mMinWidth = 0;
        int mMinHeight = 0;
    };

    DDInterface();
    ~DDInterface();
    DDInterface(const DDInterface&) = delete;
    DDInterface& operator=(const DDInterface&) = delete;

    // Opens or adopts the window; returns whether one exists (false: headless).
    bool Init(const Config& config);
    // Closes an own window, lets go of an adopted one, and stops the video system.
    void Shutdown();
    bool HasWindow() const;
    bool IsHostWindow() const { return mConfig.mHostWindow != 0; }

    // The frame (opaque 0xAARRGGBB at the display size).
    MemoryImage& GetScreenImage() { return mScreen; }
    // What a present puts into the window: what changed in the frame since the last present (the
    // window keeps the rest), or everything, when the window system has lost what the window showed.
    enum class Repaint { kChanged, kWhole };
    // Shows the frame in the window, through the gamma ramp.
    void Present(Repaint repaint = Repaint::kChanged);
    // Re-creates the frame and its presentation at a new size and window state. A full screen that becomes a window
    // is placed with its top-left corner at (x, y) (negative: centred).
    void Reconfigure(int width, int height, bool windowed, int x = -1, int y = -1);

    // Re-creates the frame and its presentation at a new size and leaves the window as it is: for a window that the
    // window manager resized. A frame of another size than the window is letterboxed into it.
    void ResizeFrame(int width, int height);
    // Resizes the window itself, own or adopted (the frame is resized by Reconfigure).
    void SetWindowSize(int width, int height);
    void SetCaption(const std::string& captionCp1252);
    void SetGammaOffset(int gammaOffset);
    // The frame's pixel as it reaches the window.
    uint32_t PresentedColor(uint32_t argb) const;
    void SetCursor(int cursorKind);
    int GetCursor() const { return mCursor; }

    // Sizes offered by the primary screen, in the order the system lists them.
    std::vector<DisplayMode> GetDisplayModes() const;
    ScreenMetrics GetScreenMetrics() const;
    // Refreshes a second of the screen that shows the window; 0 when the system does not tell.
    int GetRefreshRate() const;
    // The window's top-left corner on the screen; (-1, -1) without a window.
    Point GetWindowPosition() const;
    // The window system's id of the window, to tell its events from others'.
    uint32_t GetWindowEventId() const;
    // The X11 id of the window (own or adopted); 0 when unknown.
    uint64_t GetNativeWindow() const;

private:
    struct Backend;

    void RecreateTexture();
    // Presents through the window's own surface where the renderer is the software one; false when
    // the renderer has to present.
    bool PresentIntoWindowSurface(Repaint repaint);

    Config mConfig;
    MemoryImage mScreen;
    std::unique_ptr<Backend> mBackend;
    int mGammaOffset = 0;
    std::array<uint8_t, 256> mGammaRamp{};
    int mCursor = 0;
};

}  // namespace Sexy
