// The emitter list of a room object. Indices from scripts and the editor are checked: an index that
// names no emitter changes nothing.
#include "graphics/representation/gr_representation.h"
#include "room/model/room_object.h"

int CRoomObject::AddBeam(int beamType, int x, int y, int dir) {
    dir = ValidDirection(dir);
    if (FindBeam(x, y, dir) != -1)
        return -1;
    beams.emplace_back(beamType, x, y, dir);
    grRepres->Rebuild();
    return int(beams.size()) - 1;
}

void CRoomObject::RemoveBeam(int i) {
    if (i < 0 || i >= GetBeamsCount())
        return;
    beams.erase(beams.begin() + i);
    grRepres->Rebuild();
}

int CRoomObject::FindBeam(int x, int y, int dir) const {
    for (size_t i = 0; i < beams.size(); ++i)
        if (beams[i].x == x && beams[i].y == y && beams[i].dir == dir)
            return int(i);
    return -1;
}

void CRoomObject::SelectBeam(int i) {
    if (i >= 0 && i < GetBeamsCount())
        beams[size_t(i)].selected = true;
}

void CRoomObject::DeselectBeams() {
    for (SBeamEmitor& beam : beams)
        beam.selected = false;
}

void CRoomObject::SetBeamDir(int i, int dir) {
    if (i < 0 || i >= GetBeamsCount())
        return;
    beams[size_t(i)].dir = ValidDirection(dir);
    grRepres->Rebuild();
}

void CRoomObject::ShiftBeams(int dx, int dy) {
    for (SBeamEmitor& beam : beams) {
        beam.x += dx;
        beam.y += dy;
    }
}

void CRoomObject::RemoveBeamsAt(int x, int y) {
    std::erase_if(beams, [&](const SBeamEmitor& beam) { return beam.x == x && beam.y == y; });
}
