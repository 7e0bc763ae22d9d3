/*
 * Holds one provider pointer, asked afresh on each call; the globals are read only while it is
 * null.
 */
#include "graphics/cell_view.h"

int32_t g_CellDX = kDefaultCellSize;
int32_t g_CellDY = kDefaultCellSize;

namespace {
CellViewProvider g_provider = nullptr;
}  // namespace

SCellView GetCellView() {
    if (g_provider)
        return g_provider();
    return SCellView{g_CellDX, g_CellDY, false};
}

void SetCellViewProvider(CellViewProvider provider) {
    g_provider = provider;
}
