// Pictures the campaign map needs that follow from the map file itself: the sea floor under every cluster
// carved with the cluster's missions, made ready for the built-in campaign.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "surface.h"

namespace artgen {

class Output;

// The sea floor the map lies on, and the two carving brushes (red channel: white floor, darker deeper).
// With stones false, the same floor without its stones: what the mission hollows are carved into, so
// that no stone lies across a hollow.
Surface SeaFloorImage(bool stones = true);
Surface HollowBrush();
Surface GrooveBrush();

// Reads the campaign map (the game's map file format) and writes "Graphics/Campaign/Clusters/<cluster>.png"
// and "<cluster>_first.png" for each of its clusters. Returns false when the file cannot be read or parsed.
bool WriteClusterImages(Output& out, const std::filesystem::path& mapFile);

}  // namespace artgen
