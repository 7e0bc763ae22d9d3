/*
 * Makes and reads small images for the graphics tests and gives each cache test the same start.
 * The constructor points the global caches at the fixture's own members and resets the load flags,
 * cell size and view provider, so settings changed by one test don't reach the next.
 */
#include "graphics_fixture.h"

#include <filesystem>

#include "framework/image.h"

namespace gfxtest {

std::unique_ptr<CImage> SolidImage(int w, int h, uint32_t argb) {
    auto image = std::make_unique<CImage>();
    image->Create(w, h);
    uint32_t* bits = image->GetBits();
    for (int i = 0; i < w * h; ++i)
        bits[i] = argb;
    // The pixels were written directly, so the image has to be told that they changed.
    image->BitsChanged();
    return image;
}

void WriteSolidPng(const std::string& path, int w, int h, uint32_t argb) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    auto image = SolidImage(w, h, argb);
    // ASSERT_TRUE returns from the function on failure, which is why this helper returns nothing.
    ASSERT_TRUE(Sexy::WritePng(*image->GetMemoryImage(), path)) << path;
}

uint32_t PixelAt(const Sexy::Image& image, int x, int y) {
    return image.GetBits()[size_t(y) * size_t(image.GetWidth()) + size_t(x)];
}

uint32_t PixelAt(const CImage& image, int x, int y) {
    return PixelAt(*image.GetMemoryImage(), x, y);
}

void SaveForViewing(const Sexy::Image& image, const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(QP2_BUILD_DIR) / "frames" / "graphics";
    std::filesystem::create_directories(folder);
    Sexy::WritePng(image, (folder / (name + ".png")).string());
}

CacheTest::CacheTest() {
    g_SpriteCache = &spriteCache;
    g_SpriteSetCache = &setCache;
    g_SkipImageLoading = false;
    g_ImageLoadFailed = false;
    g_SmoothAnimations = false;
    g_CellDX = g_CellDY = kDefaultCellSize;
    SetCellViewProvider(nullptr);
}

CacheTest::~CacheTest() {
    g_CellDX = g_CellDY = kDefaultCellSize;
    SetCellViewProvider(nullptr);
}

}  // namespace gfxtest
