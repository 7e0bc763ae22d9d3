// Shared set-up of the graphics tests: the two caches as the application makes them, a private
// working folder for art files, and small image helpers.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "graphics/cell_view.h"
#include "graphics/image.h"
#include "graphics/load_flags.h"
#include "graphics/sprite.h"
#include "graphics/sprite_set.h"
#include "support/temp_dir.h"

namespace gfxtest {

// A w x h image filled with one packed colour.
std::unique_ptr<CImage> SolidImage(int w, int h, uint32_t argb);
// Writes a solid PNG below the working folder, creating its folders.
void WriteSolidPng(const std::string& path, int w, int h, uint32_t argb);
uint32_t PixelAt(const CImage& image, int x, int y);
uint32_t PixelAt(const Sexy::Image& image, int x, int y);
// Writes the image below the build folder's "frames/" for looking at it.
void SaveForViewing(const Sexy::Image& image, const std::string& name);

class CacheTest : public ::testing::Test {
protected:
    CacheTest();
    ~CacheTest() override;

    test::TempDir dir;
    test::ScopedWorkingDir workingDir{dir.path()};
    CSpriteCache spriteCache;
    CSpriteSetCache setCache;
};

}  // namespace gfxtest
