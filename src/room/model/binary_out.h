// Little-endian writers of the room export records.
#pragma once

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>

namespace binary {

// The lowest byte goes first: 0x01020304 is written as 04 03 02 01.
inline void WriteU32(std::ostream& out, uint32_t v) {
    const char bytes[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF)};
    out.write(bytes, 4);
}
inline void WriteI32(std::ostream& out, int32_t v) {
    // The conversion keeps the two's complement bits, so -1 becomes four FF bytes.
    WriteU32(out, uint32_t(v));
}
inline void WriteU8(std::ostream& out, uint8_t v) {
    out.put(char(v));
}
inline void WriteF32(std::ostream& out, float v) {
    uint32_t bits;
    // Copies the bit pattern instead of converting the value: 1.0f goes out as 00 00 80 3F.
    std::memcpy(&bits, &v, 4);
    WriteU32(out, bits);
}
// The bytes and a terminating 0.
inline void WriteCString(std::ostream& out, const std::string& s) {
    // A zero byte inside the string would look like its end to a reader.
    out.write(s.data(), std::streamsize(s.size()));
    out.put('\0');
}

}  // namespace binary
