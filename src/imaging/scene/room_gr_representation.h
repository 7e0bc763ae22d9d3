// The drawable side of a room: cell size, background rectangles, bubbles and the water surface.
#pragma once

#include <cstdint>
#include <string>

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

    int32_t dX = 30;
    int32_t dY = 30;
};
