// Reading PNG and JPEG files into memory images, and writing PNG.
#include <png.h>
#include <stdio.h>  // jpeglib.h needs FILE and size_t declared first

#include <jpeglib.h>

#include <csetjmp>
#include <cstring>
#include <filesystem>

#include "framework/image.h"
#include "platform/files.h"
#include "platform/missing_files.h"
#include "platform/paths.h"

namespace Sexy {

namespace {

// Limits that keep damaged or hostile files from asking for absurd memory.
constexpr uint32_t kMaxSide = 16384;
constexpr uint64_t kMaxPixels = uint64_t(1) << 26;  // 256 MiB of pixels
// The whole file is read before it is decoded. A compressed picture within kMaxPixels takes less than
// its 256 MiB of pixels; the game's largest images are a few megabytes.
constexpr size_t kMaxFileBytes = size_t(1) << 28;

// Both the sides and the area must pass: 16384 x 4096 is exactly 2^26 pixels and is accepted,
// while 16384 x 16384 has legal sides but 2^28 pixels and is refused. The 64-bit parameters keep
// the product from wrapping.
bool AcceptableSize(uint64_t width, uint64_t height) {
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
}

bool LooksLikePng(const unsigned char* data, size_t size) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return size >= 8 && std::memcmp(data, kSignature, 8) == 0;
}

// FF D8 is the start-of-image marker that opens a JPEG stream.
bool LooksLikeJpeg(const unsigned char* data, size_t size) {
    return size >= 3 && data[0] == 0xFF && data[1] == 0xD8;
}

std::unique_ptr<MemoryImage> DecodePng(const unsigned char* data, size_t size) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    // libpng refuses a png_image whose version field is not set, and expects the rest of the
    // structure to be zero.
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data, size))
        return nullptr;
    // Only the header has been read so far, so an oversized picture is turned away before its
    // pixels are allocated. The successful begin call left libpng state behind, which has to be
    // freed on this path.
    if (!AcceptableSize(png.width, png.height)) {
        png_image_free(&png);
        return nullptr;
    }
    // BGRA bytes are 0xAARRGGBB words on this little-endian target; 8-bit output is not
    // premultiplied, so the colour under alpha 0 survives.
    png.format = PNG_FORMAT_BGRA;
    auto image = std::make_unique<MemoryImage>(int(png.width), int(png.height));
    // A row stride of 0 means tightly packed rows, which is how MemoryImage is filled here. The
    // null background is allowed because the output format keeps its alpha.
    if (!png_image_finish_read(&png, nullptr, image->GetBits(), 0, nullptr)) {
        png_image_free(&png);
        return nullptr;
    }
    return image;
}

// base must stay the first member: libjpeg hands back a pointer to it, and JpegFail casts that
// pointer to the whole structure to reach jump.
struct JpegErrors {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// libjpeg requires error_exit not to return. The jump lands in the setjmp branch of DecodeJpeg,
// which cleans up and returns null.
void JpegFail(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}
// Swallows warnings and trace messages, so recoverable damage is neither printed nor treated as a
// failure.
void JpegQuiet(j_common_ptr, int) {}

// Everything the decoder changes after setjmp lives behind this pointer, not in locals.
struct JpegState {
    jpeg_decompress_struct info;
    JpegErrors errors;
    std::unique_ptr<MemoryImage> image;
};

std::unique_ptr<MemoryImage> DecodeJpeg(const unsigned char* data, size_t size) {
    // make_unique zeroes the structure, so jpeg_destroy_decompress finds a null memory manager and
    // does nothing if the jump comes before the decoder is created.
    const auto state = std::make_unique<JpegState>();
    jpeg_decompress_struct& info = state->info;
    info.err = jpeg_std_error(&state->errors.base);
    state->errors.base.error_exit = JpegFail;
    state->errors.base.emit_message = JpegQuiet;
    // Has to be armed before the first libjpeg call that can fail. Any later fatal error resumes
    // here with a nonzero result, and a partly filled image is released together with state.
    if (setjmp(state->errors.jump)) {
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || !AcceptableSize(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    // Must be set between reading the header, which picks a default colour space, and starting the
    // decompressor, which acts on the choice.
    info.out_color_space = JCS_EXT_BGRA;  // 0xFFRRGGBB words
    // Budget for libjpeg's own working buffers, 2^26 * 4 = 268435456 bytes; a progressive file
    // holds coefficients for the whole picture there.
    info.mem->max_memory_to_use = long(kMaxPixels) * 4;
    jpeg_start_decompress(&info);
    state->image = std::make_unique<MemoryImage>(int(info.output_width), int(info.output_height));
    while (info.output_scanline < info.output_height) {
        // The offset is counted in pixels before the cast to bytes: in a picture 100 wide,
        // scanline 2 starts at pixel 200. jpeg_read_scanlines advances output_scanline, which ends
        // the loop.
        JSAMPROW row =
            reinterpret_cast<JSAMPROW>(state->image->GetBits() + size_t(info.output_scanline) * info.output_width);
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return std::move(state->image);
}

// Compares the whole extension, ignoring case, so "a.PNG" matches. An unknown one such as
// "menu.old" does not, and LoadImageFile then treats the name as having no extension.
bool HasImageExtension(const std::string& name) {
    const std::string ext = std::filesystem::path(name).extension().string();
    for (const char* known : {".png", ".jpg", ".jpeg"})
        if (ext.size() == std::strlen(known) && strncasecmp(ext.c_str(), known, ext.size()) == 0)
            return true;
    return false;
}

}  // namespace

// The leading bytes choose the decoder, not the file name, so JPEG data stored under a .png name
// still decodes. Null is returned for empty or unrecognised data.
std::unique_ptr<MemoryImage> DecodeImage(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    if (!bytes || size == 0)
        return nullptr;
    if (LooksLikePng(bytes, size))
        return DecodePng(bytes, size);
    if (LooksLikeJpeg(bytes, size))
        return DecodeJpeg(bytes, size);
    return nullptr;
}

std::unique_ptr<MemoryImage> LoadImageFile(const std::string& name) {
    std::vector<std::string> candidates;
    if (HasImageExtension(name))
        candidates = {name};
    else
        candidates = {name + ".png", name + ".jpg", name};
    // The first candidate that exists settles the result: if "bg.png" is there but cannot be read
    // or decoded, "bg.jpg" is not tried. Only when no candidate exists is the name reported as
    // missing.
    for (const std::string& candidate : candidates) {
        if (!platform::FileExists(candidate))
            continue;
        const auto bytes = platform::ReadWholeFile(candidate, kMaxFileBytes);
        if (!bytes)
            return nullptr;
        return DecodeImage(bytes->data(), bytes->size());
    }
    platform::ReportMissingFile(name);
    return nullptr;
}

bool WritePng(const Image& image, const std::string& path) {
    if (image.GetWidth() <= 0 || image.GetHeight() <= 0)
        return false;
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.GetWidth());
    png.height = png_uint_32(image.GetHeight());
    png.format = PNG_FORMAT_BGRA;
    png_alloc_size_t bytes = 0;
    // With no output buffer libpng merely computes the encoded size and stores it in bytes; the
    // second call below does the writing.
    if (!png_image_write_get_memory_size(png, bytes, 0, image.GetBits(), 0, nullptr))
        return false;
    std::string encoded(bytes, '\0');
    if (!png_image_write_to_memory(&png, encoded.data(), &bytes, 0, image.GetBits(), 0, nullptr))
        return false;
    // The write call sets bytes to the length actually produced. The file is touched only after
    // encoding has succeeded.
    encoded.resize(bytes);
    return platform::SaveFileAtomically(path, encoded);
}

}  // namespace Sexy
