// The menu dialog drawn alone, for tests that read its pixels.
#pragma once

#include <algorithm>
#include <cstdint>

#include "framework/graphics.h"
#include "framework/image.h"
#include "graphics/graphics.h"
#include "menus/main_menu/main_dlg.h"

// The pixel 20 in from the bottom left of the dialog drawn over white: clear of every page's texts
// and controls, it shows the panel alone.
inline uint32_t PanelPixelOverWhite(CMainDlg& dlg) {
    Sexy::MemoryImage drawn(dlg.mWidth, dlg.mHeight);
    std::fill_n(drawn.GetBits(), dlg.mWidth * dlg.mHeight, 0xFFFFFFFFu);
    Sexy::Graphics* previous = g_Graphics->GetGraphics();
    Sexy::Graphics g(&drawn);
    dlg.Draw(&g);
    g_Graphics->SetGraphics(previous);
    return drawn.GetBits()[(dlg.mHeight - 20) * dlg.mWidth + 20];
}
