// One laser emitter on a cell of a room object.
#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "data/enums.h"

class CDataStream;

struct SBeamSpark {
    float x = 0, y = 0;    // room pixels
    float vx = 0, vy = 0;  // pixels per tick
    int32_t endTime = -1;  // -1: the slot is free
    int32_t startTime = 0;
};

struct SBeamEmitor {
    static constexpr int kEndSparks = 12;
    static constexpr int kSparkSlots = 24;  // end sparks first, then back sparks

    int32_t type = bt_undef;
    int32_t x = 0;  // relative to the object's position
    int32_t y = 0;
    int32_t dir = dir_none;
    int32_t al = 0;     // beam length in cells, computed by the beam update
    int32_t prevl = 1;  // length before the last change; the drawing animates from it
    bool selected = false;
    bool soundPending = false;
    std::array<SBeamSpark, kSparkSlots> sparks{};

    SBeamEmitor() = default;
    SBeamEmitor(int beamType, int px, int py, int direction) : type(beamType), x(px), y(py), dir(direction) {}

    void Load(CDataStream& s);
    void Save(CDataStream& s) const;
    void ExportBinary(std::ostream& out) const;
};

// "x;y;dir;" for every emitter in order.
void GetBeamsIdent(std::string& out, const std::vector<SBeamEmitor>& beams);
