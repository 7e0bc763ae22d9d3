// A drawing context over an image in memory, with the game's drawing wrapper and a room view double.
#pragma once

#include <memory>

#include "app/board.h"
#include "framework/graphics.h"
#include "graphics/graphics.h"
#include "graphics_fixture.h"

namespace gfxtest {

class FakeBoardView : public CBoardView {
public:
    int GetViewWidth() const override { return width; }
    int GetViewHeight() const override { return height; }
    int GetLastMouseX() const override { return mouseX; }
    int GetLastMouseY() const override { return mouseY; }
    int GetUpdateCount() const override { return updates; }

    int width = 200, height = 100, mouseX = 20, mouseY = 20, updates = 0;
};

// A room view of no size, with the pointer at its corner and no updates counted.
struct NoBoardView : FakeBoardView {
    NoBoardView() { width = height = mouseX = mouseY = 0; }
};

class DrawTest : public CacheTest {
protected:
    explicit DrawTest(int w = 64, int h = 64) : screen(w, h), context(&screen), graphics(&board) {
        graphics.SetGraphics(&context);
    }
    // Opaque black everywhere.
    void ClearScreen() {
        uint32_t* bits = screen.GetBits();
        for (int i = 0; i < screen.GetWidth() * screen.GetHeight(); ++i)
            bits[i] = 0xFF000000u;
    }
    uint32_t Screen(int x, int y) const { return PixelAt(screen, x, y); }
    int CountNonBlack() const {
        int count = 0;
        for (int i = 0; i < screen.GetWidth() * screen.GetHeight(); ++i)
            count += screen.GetBits()[i] != 0xFF000000u;
        return count;
    }

    Sexy::MemoryImage screen;
    Sexy::Graphics context;
    FakeBoardView board;
    CGraphics graphics;
};

}  // namespace gfxtest
