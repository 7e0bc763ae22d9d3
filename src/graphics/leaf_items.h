// The keyed items that both image leaves, a sprite and a sprite set, store alike: the additive
// flag, the cell size the image was drawn for, and the image path.
#pragma once

#include <cstdint>
#include <string>

class CDataStream;

// Where a leaf keeps those items, and the key its path is stored under.
struct SLeafItems {
    const char* pathKey;
    std::string& path;
    int32_t& dX;
    int32_t& dY;
    bool& drawAditive;
};

// Takes one item read from a keyed stream; false when it is none of the leaf's items. A path that
// names a cell size overrides the cell size stored before it.
bool ReadLeafItem(CDataStream& stream, const std::string& type, const std::string& key, const std::string& text,
                  const SLeafItems& leaf);
