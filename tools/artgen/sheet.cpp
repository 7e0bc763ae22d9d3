/*
 * Lays out PNG frames from the given paths in labelled, wrapping rows and writes them as one
 * enlarged image. A first pass loads the frames and measures the sheet, because the surface needs
 * its size up front; a second pass draws them and releases each one. Both passes must wrap by the
 * same rule, or frames would land outside the measured area.
 */
#include "sheet.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "output.h"
#include "surface.h"

namespace artgen {
namespace {

struct Row {
    std::string name;
    // Owning cairo references, held from the loading pass until the drawing pass destroys them; a
    // copied Row would share the same pointers.
    std::vector<cairo_surface_t*> frames;
};

constexpr int kMaxWidth = 1500;  // long folders wrap onto further lines
constexpr int kZoom = 3;
constexpr size_t kMaxFrames = 10;

}  // namespace

bool WriteContactSheet(const std::string& outPng, const std::vector<std::string>& folders) {
    constexpr int kGap = 4, kLabel = 12;
    std::vector<Row> rows;
    int width = 0, height = 0;
    for (const std::string& folder : folders) {
        Row row{folder, {}};
        std::vector<std::filesystem::path> files;
        if (std::filesystem::is_directory(folder)) {
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                if (entry.path().extension() == ".png")
                    files.push_back(entry.path());
        } else if (std::filesystem::exists(folder)) {
            files.push_back(folder);
        }
        // Directory order is unspecified. Paths compare as text, so 10.png sorts before 2.png
        // unless the numbers are padded.
        std::sort(files.begin(), files.end());
        // Long animations are shown by evenly spread samples.
        if (files.size() > kMaxFrames) {
            std::vector<std::filesystem::path> samples;
            // Multiplying before dividing spreads the picks and keeps both ends: 36 files give
            // indexes 0, 3, 7, 11, 15, 19, 23, 27, 31 and 35.
            for (size_t k = 0; k < kMaxFrames; ++k)
                samples.push_back(files[k * (files.size() - 1) / (kMaxFrames - 1)]);
            files = std::move(samples);
        }
        int rowWidth = kGap, lineHeight = 0;
        height += kLabel;
        for (const auto& file : files) {
            cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
            // A failed load returns an error surface rather than null, so the status decides; the
            // file is skipped and takes no space.
            if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
                cairo_surface_destroy(s);
                continue;
            }
            int w = cairo_image_surface_get_width(s) * kZoom + kGap;
            // The second condition lets a frame wider than the limit have a line to itself. Frames
            // 60 pixels wide take 184 each, so eight reach 1476 and the ninth wraps.
            if (rowWidth + w > kMaxWidth && rowWidth > kGap) {
                height += lineHeight + kGap;
                rowWidth = kGap;
                lineHeight = 0;
            }
            row.frames.push_back(s);
            rowWidth += w;
            width = std::max(width, rowWidth);
            lineHeight = std::max(lineHeight, cairo_image_surface_get_height(s) * kZoom);
        }
        height += lineHeight + kGap;
        rows.push_back(std::move(row));
    }
    // Width grows only when a frame loads, so 0 means there is nothing to draw and no surface to
    // release.
    if (width == 0 || height == 0)
        return false;
    Surface sheet(width, height);
    Context context = sheet.Context();
    cairo_t* cr = context.get();
    cairo_set_source_rgb(cr, 0.05, 0.22, 0.3);
    cairo_paint(cr);
    cairo_set_font_size(cr, 10);
    int y = 0;
    for (const Row& row : rows) {
        cairo_set_source_rgb(cr, 0.9, 0.9, 0.8);
        cairo_move_to(cr, kGap, y + 10);
        cairo_show_text(cr, row.name.c_str());
        y += kLabel;
        int x = kGap, rowHeight = 0;
        for (cairo_surface_t* s : row.frames) {
            int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
            // The same test as in the measuring pass, with x in the part of rowWidth.
            if (x + w * kZoom + kGap > kMaxWidth && x > kGap) {
                x = kGap;
                y += rowHeight + kGap;
                rowHeight = 0;
            }
            cairo_save(cr);
            // The tile is filled before scaling, hence the zoomed size; it shows through the
            // frame's transparent pixels.
            cairo_rectangle(cr, x, y, w * kZoom, h * kZoom);
            cairo_set_source_rgb(cr, 0.08, 0.3, 0.4);
            cairo_fill(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, kZoom, kZoom);
            cairo_set_source_surface(cr, s, 0, 0);
            // The filter belongs to the current source pattern, so it has to follow
            // cairo_set_source_surface. Nearest keeps the enlarged pixels sharp.
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
            cairo_paint(cr);
            cairo_restore(cr);
            x += w * kZoom + kGap;
            rowHeight = std::max(rowHeight, h * kZoom);
            cairo_surface_destroy(s);
        }
        y += rowHeight + kGap;
    }
    return sheet.WritePng(outPng);
}

}  // namespace artgen
