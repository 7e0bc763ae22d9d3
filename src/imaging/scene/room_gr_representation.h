// The drawable side of a room: cell size, background rectangles, bubbles and the water surface.
#pragma once

#include <cstdint>
#include <string>

class CDataStream;
class CRoom;

// Default cell size in pixels, used wherever no room is active.
extern int32_t g_CellDX;
extern int32_t g_CellDY;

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
