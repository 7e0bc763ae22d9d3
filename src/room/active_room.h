// The active room: the one room that the game, the editor and the scripts work on.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class CRoom;

// Owned here; replacing it deletes the old room. The end of the process leaves it alone.
extern std::unique_ptr<CRoom>& g_ActRoom;
// Quiet ticks after which the room raises the idle event; drawn anew for every room.
extern int32_t g_IdleLimit;

// A room built from a room file (packets first, then the disk), not made active; null when the
// file is missing or its room has no valid size.
std::unique_ptr<CRoom> CreateRoomFromFile(const std::string& path);
// Makes the file's room active; on failure an empty 30 x 20 room is active and the result is false.
bool LoadRoomFile(const std::string& path);
void NewActRoom(int xSize, int ySize, int cellWidth, int cellHeight);
// A copy of the base room with the state of a saved-position file, or null when the file is
// missing, damaged, of a version outside the accepted window or written from another room.
std::unique_ptr<CRoom> LoadRoomState(const std::string& path, const CRoom& base);
// 4000 plus two whole draws from [0, 1000).
void DrawIdleLimit();
