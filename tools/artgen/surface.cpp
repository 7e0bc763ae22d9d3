/*
 * Holds a Cairo ARGB image and gives direct access to its pixels. The methods here that read
 * pixels call Flush first, so that pending drawing has reached memory, and those that write them
 * call MarkDirty afterwards, so that Cairo does not go on with stale content. Row does neither,
 * which leaves both calls to whoever uses its pointer.
 */
#include "surface.h"

#include <cstring>
#include <stdexcept>

namespace artgen {

Surface::Surface(int width, int height)
    : mWidth(width), mHeight(height), mSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {
    // Cairo reports a failed creation through the surface's status and not by a null pointer, so
    // the status has to be asked for.
    if (cairo_surface_status(mSurface.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot create an image of " + std::to_string(width) + "x" + std::to_string(height));
}

Context Surface::Context() const {
    return artgen::Context(cairo_create(mSurface.get()));
}

uint32_t* Surface::Row(int y) {
    unsigned char* data = cairo_image_surface_get_data(mSurface.get());
    // Rows are found by the stride, as Cairo may pad them beyond width * 4 bytes.
    return reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * cairo_image_surface_get_stride(mSurface.get()));
}

const uint32_t* Surface::Row(int y) const {
    return const_cast<Surface*>(this)->Row(y);
}

Surface Surface::Copy() const {
    Flush();
    Surface copy(mWidth, mHeight);
    for (int y = 0; y < mHeight; ++y)
        std::memcpy(copy.Row(y), Row(y), static_cast<size_t>(mWidth) * 4);
    copy.MarkDirty();
    return copy;
}

Surface Surface::Mirrored() const {
    Flush();
    Surface out(mWidth, mHeight);
    for (int y = 0; y < mHeight; ++y) {
        const uint32_t* src = Row(y);
        uint32_t* dst = out.Row(y);
        for (int x = 0; x < mWidth; ++x)
            dst[x] = src[mWidth - 1 - x];
    }
    out.MarkDirty();
    return out;
}

void Surface::KeepWhere(const std::function<bool(int, int)>& keep) {
    Flush();
    for (int y = 0; y < mHeight; ++y) {
        uint32_t* row = Row(y);
        for (int x = 0; x < mWidth; ++x)
            if (!keep(x, y))
                row[x] = 0;
    }
    MarkDirty();
}

bool Surface::WritePng(const std::string& path) const {
    Flush();
    return cairo_surface_write_to_png(mSurface.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace artgen
