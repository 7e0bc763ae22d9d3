/*
 * Feeds a surface to libjpeg row by row, repacking 32-bit pixels as RGB bytes.
 */
#include "jpeg.h"

#include <jpeglib.h>
#include <cstdio>
#include <vector>

namespace artgen {

bool WriteJpeg(const Surface& image, const std::string& path, int quality) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // Set before jpeg_create_compress, which already reports its errors through this handler.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(image.Width());
    info.image_height = static_cast<JDIMENSION>(image.Height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space and would reset the quality, hence this order.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    image.Flush();
    std::vector<unsigned char> row(static_cast<size_t>(image.Width()) * 3);
    // jpeg_write_scanlines advances next_scanline, so the loop needs no increment.
    while (info.next_scanline < info.image_height) {
        const uint32_t* pixels = image.Row(static_cast<int>(info.next_scanline));
        // The picture is opaque; any transparency is laid over black.
        for (int x = 0; x < image.Width(); ++x) {
            // Each cast keeps the low eight bits: 0xFF204060 becomes 0x20, 0x40, 0x60.
            row[x * 3 + 0] = static_cast<unsigned char>(pixels[x] >> 16);
            row[x * 3 + 1] = static_cast<unsigned char>(pixels[x] >> 8);
            row[x * 3 + 2] = static_cast<unsigned char>(pixels[x]);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Closing writes out buffered bytes, so a full disk may show only here.
    return std::fclose(file) == 0;
}

}  // namespace artgen
