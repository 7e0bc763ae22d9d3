// Owned Cairo image surfaces and the few pixel operations the generator needs beyond Cairo's drawing.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace artgen {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

// A transparent ARGB image with premultiplied pixels (Cairo's own format).
class Surface {
public:
    Surface(int width, int height);

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    cairo_surface_t* Get() const { return mSurface.get(); }

    // A fresh drawing context whose origin is the image's top-left corner.
    std::unique_ptr<cairo_t, ContextDeleter> Context() const;

    // Pixel access; Flush before reading what Cairo drew, MarkDirty after writing.
    uint32_t* Row(int y);
    const uint32_t* Row(int y) const;
    void Flush() const { cairo_surface_flush(mSurface.get()); }
    void MarkDirty() { cairo_surface_mark_dirty(mSurface.get()); }

    Surface Copy() const;
    Surface Mirrored() const;  // left and right exchanged

    // Keeps the pixels for which keep(x, y) holds and clears every other one to 0x00000000.
    void KeepWhere(const std::function<bool(int, int)>& keep);

    bool WritePng(const std::string& path) const;

private:
    int mWidth;
    int mHeight;
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> mSurface;
};

using Context = std::unique_ptr<cairo_t, ContextDeleter>;

}  // namespace artgen
