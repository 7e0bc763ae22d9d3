// The drawable side of a room: cell size, background rectangles, bubbles and the water surface.
#pragma once

#include <cstdint>
#include <string>

#include "graphics/cell_view.h"  // the default cell size g_CellDX, g_CellDY that it sets

class CAnimableFloat;
class CDataStream;
class CRoom;

// The grid's fade level, shared by the room drawing and the room: the grid shows while it is not 0.
extern CAnimableFloat g_FadeValue;

class CRoomGrRepresentation {
public:
    CRoomGrRepresentation(int cellWidth, int cellHeight, CRoom* room);
    CRoomGrRepresentation(const CRoomGrRepresentation& other, CRoom* room);
    // Reads its keyed block, whose header the caller has just read.
    CRoomGrRepresentation(CDataStream& s, CRoom* room);
    virtual ~CRoomGrRepresentation();
    CRoomGrRepresentation(const CRoomGrRepresentation&) = delete;
    CRoomGrRepresentation& operator=(const CRoomGrRepresentation&) = delete;

    virtual void SaveToStream(CDataStream& s, const std::string& name);

    // What the rules of play ask of the room's drawing.
    void FitCellSizeToWindow(int width, int height, bool flagA, bool flagB);
    void Refresh(bool dummy, int time);
    void BuildBackground();
    void BuildMissingObjectTrees();
    void PreloadCritterSprites();
    void UpdateBubbles();
    void StepSubtitleBox();
    void FadeInObjects(int period);
    void FadeOutObjects(int period);
    // Pixel position in the room view of the room's top-left corner.
    int GetWindowPixelX() const;
    int GetWindowPixelY() const;

    int32_t dX = 30;
    int32_t dY = 30;
    // While set, objects show their dummy representations and every rebuild builds dummies.
    bool dmyGrRepres = false;
};

// The grid overlay's fade (the room's grid view key).
void FadeInGrid(int startTime, int period);
void FadeOutGrid(int startTime, int period);
