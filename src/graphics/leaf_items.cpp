/*
 * Sorts one keyed item into the leaf's own fields, which it reaches through the references in
 * SLeafItems.
 */
#include "graphics/leaf_items.h"

#include "data/data_stream.h"
#include "data/folders.h"

bool ReadLeafItem(CDataStream& stream, const std::string& type, const std::string& key, const std::string& text,
                  const SLeafItems& leaf) {
    if (type.empty())
        return false;
    // Only the first letter of the type counts; the key then decides within that type.
    switch (type[0]) {
        case 'b':
            if (key != "drawAditive")
                return false;
            leaf.drawAditive = stream.ParseBool(text);
            return true;
        case 'i':
            if (key == "dX")
                leaf.dX = stream.ParseInt(text);
            else if (key == "dY")
                leaf.dY = stream.ParseInt(text);
            else
                return false;
            return true;
        case 's':
            if (key != leaf.pathKey)
                return false;
            leaf.path = stream.ParseString(text);
            // Stream order matters here: a dX or dY item read after the path replaces what the
            // path gave.
            GetDXYFromPath(leaf.path, leaf.dX, leaf.dY);
            return true;
        default:
            return false;
    }
}
