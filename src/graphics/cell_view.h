// The cell size and look of the room being shown, as the element tree needs them.
//
// Art is drawn for a cell size named in its path ("x30") and scaled to the cell size of the room on
// screen. The room's graphic representation owns these values; until it installs a provider, the
// mirrored globals g_CellDX and g_CellDY (30 at start) answer and the VR look is off.
#pragma once

#include <cstdint>

// The cell size in pixels of a room that names none, and of the view before any room.
inline constexpr int kDefaultCellSize = 30;

struct SCellView {
    int dX = kDefaultCellSize;
    int dY = kDefaultCellSize;
    bool vReality = false;
};

extern int32_t g_CellDX;
extern int32_t g_CellDY;

// The active room's cell size and VR flag, or the globals with the VR look off when no room is active.
SCellView GetCellView();
// Installed by the room's graphic representation; null restores the globals.
using CellViewProvider = SCellView (*)();
void SetCellViewProvider(CellViewProvider provider);
