/*
 * Reads and writes one emitter as a keyed text block, and derives a short binary record and an
 * identity string from it. Load and Save must agree on the keys, as unknown ones are skipped
 * without notice.
 */
#include "room/model/beam_emitor.h"

#include "data/data_stream.h"
#include "room/model/binary_out.h"
#include "room/model/room_object.h"

void SBeamEmitor::Load(CDataStream& s) {
    std::string type_, key, value;
    while (s.ReadItem(type_, key, value)) {
        // The first letter of the item's type selects the group of keys to compare.
        if (type_.starts_with('E')) {
            if (key == "type")
                type = StrToBeamType(value);
            else if (key == "dir")
                dir = ValidDirection(StrToDirection(value));
        } else if (type_.starts_with('S')) {
            if (key == "pos") {
                const SPos p = s.ParseSPos(value);
                x = p.x;
                y = p.y;
            }
        } else if (type_.starts_with('i')) {
            if (key == "al")
                al = s.ParseInt(value);
            else if (key == "prevl")
                prevl = s.ParseInt(value);
        }
    }
    // Neither flag is saved, so a loaded emitter starts with both off.
    selected = false;
    soundPending = false;
}

void SBeamEmitor::Save(CDataStream& s) const {
    s.BeginBlock("SBeamEmitor", "beam");
    s.WriteSPos("pos", SPos(x, y));
    s.WriteBeamType("type", EBeamType(type));
    s.WriteDirection("dir", EDirection(dir));
    s.WriteInt("al", al);
    s.WriteInt("prevl", prevl);
    s.EndBlock();
}

// Twelve bytes: the type and the beam lengths are not exported.
void SBeamEmitor::ExportBinary(std::ostream& out) const {
    binary::WriteI32(out, x);
    binary::WriteI32(out, y);
    binary::WriteI32(out, dir);
}

// Emitters that differ only in type give the same text, while another order gives a different one.
void GetBeamsIdent(std::string& out, const std::vector<SBeamEmitor>& beams) {
    out.clear();
    for (const SBeamEmitor& b : beams)
        out += std::to_string(b.x) + ";" + std::to_string(b.y) + ";" + std::to_string(b.dir) + ";";
}
